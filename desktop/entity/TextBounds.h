#pragma once

// How long a text an entity holds may be, by what the text is. A table marks
// a text property with `text=<kind>`, and its generated setter keeps what it
// is given within the kind's bound, whoever sets it (an answer of the bridge
// through any reader, a file, QML): a longer text is logged and cut, or for a
// path emptied. The bounds lie past anything a matrix, a file or the bridge
// sends for such a field, so they only ever stop a damaged or hostile peer,
// whose text would otherwise reach the views whole (a text of millions of
// characters holds the GUI thread for seconds as it is laid out).

#include <QString>

namespace zorvan_desktopclient::textbounds {

enum class Kind {
    // An IPv4 or IPv6 address, a MAC address or a host name (at most 253
    // characters), with brackets and a port.
    Address,
    // A name of the intercom or of one of its resources: 4, 6 or 8
    // characters on the matrix; the intercom's own names may run longer.
    Name,
    // A description: 24 or 32 characters on the matrix.
    Description,
    // A short text of the bridge: a version, a keypanel model, a colour.
    Label,
    // A text the user reads in a dialog: the bridge's reason for a failure.
    Message,
    // A file path; Linux opens none longer than PATH_MAX (4096 bytes).
    Path,
};

constexpr qsizetype NameBound = 64;

constexpr qsizetype limit(Kind kind)
{
    switch (kind) {
    case Kind::Address:
        return 300;
    case Kind::Name:
    case Kind::Description:
        return NameBound;
    case Kind::Label:
        return 128;
    case Kind::Message:
    case Kind::Path:
        return 4096;
    }
    return 0;
}

inline bool exceeds(const QString& text, Kind kind)
{
    return text.size() > limit(kind);
}

// `text`, of a length past its kind's bound, as `entity`'s `property` may
// hold it, with a log line: cut to the bound (never inside a surrogate
// pair), or empty for a path, since a cut path names another file.
QString bounded(const QString& text, Kind kind, const char* entity, const char* property);

} // namespace zorvan_desktopclient::textbounds
