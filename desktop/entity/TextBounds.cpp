/*
 * Holds a text to the limit of its kind and logs a warning whenever it has to change it. An
 * overlong path comes back as a null string, since a shortened path would name something else.
 */
#include "entity/TextBounds.h"

#include <QDebug>

namespace zorvan_desktopclient::textbounds {

QString bounded(const QString& text, Kind kind, const char* entity, const char* property)
{
    const qsizetype bound = limit(kind);
    if (text.size() <= bound)
        return text;
    if (kind == Kind::Path) {
        qWarning().noquote() << QStringLiteral("%1.%2: a path of %3 characters is longer than any; refused")
                                    .arg(QLatin1String(entity), QLatin1String(property))
                                    .arg(text.size());
        return QString();
    }
    // Cutting between the halves of a surrogate pair would leave a broken character, so the whole
    // pair goes: with a bound of 8 and a pair at 7 and 8, 7 units stay.
    qsizetype kept = bound;
    if (kept > 0 && text.at(kept - 1).isHighSurrogate() && text.at(kept).isLowSurrogate())
        --kept;
    qWarning().noquote() << QStringLiteral("%1.%2: a text of %3 characters cut to %4")
                                .arg(QLatin1String(entity), QLatin1String(property))
                                .arg(text.size())
                                .arg(kept);
    return text.left(kept);
}

} // namespace zorvan_desktopclient::textbounds
