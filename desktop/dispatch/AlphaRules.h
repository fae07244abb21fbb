#pragma once

#include "entity/TextBounds.h"
#include "view/NameEntry.h"

#include <QString>

namespace zorvan_desktopclient::alpharules {

// What a name of the intercom may hold, whatever path its text comes by (a
// keystroke, a paste, the property editor, an answer of the bridge). Formats
// as the names editor numbers them: 0, 1, 2 the 4-, 6- and 8-character ASCII
// names, 3 the 8-character Unicode name (8 UTF-16 units, as the matrix holds
// it).
constexpr int Ascii4 = 0;
constexpr int Ascii6 = 1;
constexpr int Ascii8 = 2;
constexpr int Unicode8 = 3;

inline int lengthOf(int format)
{
    switch (format) {
    case Ascii4:
        return 4;
    case Ascii6:
        return 6;
    default:
        return 8;
    }
}

// `text` without hidden characters, and, when `asciiOnly`, without anything
// outside printable ASCII; then cut to `units` UTF-16 units, never inside a
// surrogate pair. The bridge keeps names by the same rule.
inline QString kept(const QString& text, bool asciiOnly, int units)
{
    return nameentry::kept(text, asciiOnly, units);
}

// A name the user entered, in the format's character set and length.
inline QString entered(const QString& text, int format)
{
    return kept(text, format != Unicode8, lengthOf(format));
}

// What the bridge sends is shown as sent: the intercom's own names may be
// longer than their format (the simulated intercom names its matrix "MTX01"
// in every size), and cutting them would also make the name cascade compare
// texts the intercom never had. Only what no name shows goes, and anything
// past a bound no name of an intercom reaches, against a hostile peer.
constexpr int ReceivedBound = static_cast<int>(textbounds::NameBound);

// A name the bridge sent: an 8-bit name may carry what the matrix's 8-bit
// text holds beyond ASCII, so only hidden characters go.
inline QString received(const QString& text, int /*format*/)
{
    return kept(text, false, ReceivedBound);
}

// A description the user entered: 32 characters of any text where the
// intercom has Unicode descriptions, else 24 ASCII characters.
inline QString enteredDescription(const QString& text, bool unicode32)
{
    return unicode32 ? kept(text, false, 32) : kept(text, true, 24);
}

// A description the bridge sent: hidden characters go, the rest is shown as
// sent within the same bound.
inline QString receivedDescription(const QString& text)
{
    return kept(text, false, ReceivedBound);
}

} // namespace zorvan_desktopclient::alpharules
