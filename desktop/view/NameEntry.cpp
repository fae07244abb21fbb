#include "view/NameEntry.h"

#include "utilities/NameText.h"

#include <QQmlEngine>

#include <algorithm>

namespace zorvan_desktopclient {
namespace nameentry {

namespace {

// UTF-8 of the text, a lone surrogate as the replacement character, which no
// name holds (Qt would make it a question mark, which a name may hold).
std::string toUtf8(const QString& text)
{
    QString whole;
    const QString* source = &text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool paired = c.isHighSurrogate() ? i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
                                                : !c.isLowSurrogate() || (i > 0 && text.at(i - 1).isHighSurrogate());
        if (!paired) {
            if (source == &text) {
                whole = text;
                source = &whole;
            }
            whole[i] = QChar(QChar::ReplacementCharacter);
        }
    }
    return source->toStdString();
}

} // namespace

Kept keep(const QString& text, bool asciiOnly, int units)
{
    const auto kept = BrimbleUtilities::NameText::Keep(toUtf8(text), asciiOnly, static_cast<std::size_t>(std::max(units, 0)));
    return Kept{QString::fromStdString(kept.text), QString::fromStdString(kept.leftOut), kept.hidden, kept.cut};
}

QString kept(const QString& text, bool asciiOnly, int units)
{
    // Most names are printable ASCII: no conversion for them.
    if (std::all_of(text.begin(), text.end(),
                    [](QChar c) { return BrimbleUtilities::NameText::IsHeld(c.unicode(), true); }))
        return text.size() <= units ? text : text.left(std::max(units, 0));
    const Kept k = keep(text, asciiOnly, units);
    return k.text == text ? text : k.text;
}

void registerQmlType()
{
    static const bool done = [] {
        qmlRegisterSingletonType<QmlNameEntry>("App.NameEntry", 1, 0, "NameEntry",
                                               [](QQmlEngine*, QJSEngine*) -> QObject* { return new QmlNameEntry; });
        return true;
    }();
    (void)done;
}

} // namespace nameentry

QmlNameEntry::QmlNameEntry(QObject* parent) : QObject(parent) {}

QVariantMap QmlNameEntry::entered(const QString& text, bool asciiOnly, int units, int cursor) const
{
    const nameentry::Kept whole = nameentry::keep(text, asciiOnly, units);
    // The cursor stands after what the field kept of the text before it.
    const qsizetype before = nameentry::keep(text.left(std::clamp<qsizetype>(cursor, 0, text.size())), asciiOnly, units)
                                 .text.size();
    return {{QStringLiteral("text"), whole.text},
            {QStringLiteral("dropped"), whole.leftOut},
            {QStringLiteral("hidden"), whole.hidden},
            {QStringLiteral("cut"), whole.cut},
            {QStringLiteral("cursor"), static_cast<int>(std::min(before, whole.text.size()))}};
}

} // namespace zorvan_desktopclient
