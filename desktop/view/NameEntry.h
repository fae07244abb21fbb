#pragma once

// What a name field of the client keeps of a text: the rule the bridge keeps
// too (BrimbleUtilities::NameText), on Qt's texts, for the handlers and for
// the documents' fields (the QML singleton NameEntry of "App.NameEntry").

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace zorvan_desktopclient {
namespace nameentry {

struct Kept {
    QString text;
    QString leftOut; // the visible characters the field cannot hold
    bool hidden = false;
    bool cut = false;
};

// `text` kept to a field of `units` characters (UTF-16 units where the field
// is not asciiOnly): printable ASCII only where asciiOnly, never what no name
// shows, never a character split.
Kept keep(const QString& text, bool asciiOnly, int units);

// The same, the kept text alone; a text the field holds whole comes back as
// it is, uncopied.
QString kept(const QString& text, bool asciiOnly, int units);

// Makes NameEntry known to the documents (once per process).
void registerQmlType();

} // namespace nameentry

// The rule as the documents' name fields ask for it, once per edit.
class QmlNameEntry : public QObject {
    Q_OBJECT

public:
    explicit QmlNameEntry(QObject* parent = nullptr);

    // What a field of `units` keeps of `text` that the user typed or pasted
    // with the cursor at `cursor`: "text", the visible characters left out
    // ("dropped"), whether hidden ones went ("hidden"), whether it was cut
    // ("cut"), and where the cursor stands in the kept text ("cursor").
    Q_INVOKABLE QVariantMap entered(const QString& text, bool asciiOnly, int units, int cursor) const;
};

} // namespace zorvan_desktopclient
