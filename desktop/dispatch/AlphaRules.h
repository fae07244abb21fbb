#pragma once

#include "entity/TextBounds.h"

#include <QString>

#include <algorithm>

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

// Characters no name shows: control characters, line and paragraph
// separators, and the bidirectional marks, embeddings, overrides and isolates
// that would reorder how a name reads in the lists.
inline bool isHidden(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F
        || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || (c >= 0xD800 && c <= 0xDFFF);
}

// `text` without hidden characters, and, when `asciiOnly`, without anything
// outside printable ASCII; then cut to `units` UTF-16 units, never inside a
// surrogate pair.
inline QString kept(const QString& text, bool asciiOnly, int units)
{
    // Most names break no rule: they are returned as they are, uncopied.
    const auto plain = [asciiOnly](QChar c) {
        const char16_t u = c.unicode();
        return asciiOnly ? (u >= 0x20 && u <= 0x7E) : !(c.isSurrogate() || isHidden(u));
    };
    if (text.size() <= units && std::all_of(text.begin(), text.end(), plain))
        return text;
    QString out;
    out.reserve(qMin<qsizetype>(text.size(), units));
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text.at(i).unicode();
        qsizetype width = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            width = 2;
        }
        const bool allowed = asciiOnly ? (c >= 0x20 && c <= 0x7E) : !isHidden(c);
        if (allowed) {
            if (out.size() + width > units)
                break;
            out.append(text.constData() + i, width);
        }
        i += width;
    }
    return out;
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
