#pragma once

#include <QByteArray>
#include <QList>
#include <QtQml/qqml.h>

namespace zorvan_desktopclient {

// The QML type name of a class: its meta-object's class name after the last
// colon ("zorvan_desktopclient::Port" gives "Port").
inline QByteArray qmlTypeNameOf(const char* className)
{
    const QList<QByteArray> parts = QByteArray(className).split(':');
    return parts.isEmpty() ? QByteArray() : parts.last();
}

// Registers T as a creatable type of "App.Entity" 1.0 under its class name.
template <typename T>
void qmlRegisterEntity()
{
    // QML keeps the name pointer; the names of registered types stay for the run.
    static const QByteArray name = qmlTypeNameOf(T::staticMetaObject.className());
    qmlRegisterType<T>("App.Entity", 1, 0, name.constData());
}

// Registers T in "App.Entity" 1.0 under its class name, as a type QML reads
// (list rows, references) but cannot create.
template <typename T>
void qmlRegisterEntityUncreatable()
{
    static const QByteArray name = qmlTypeNameOf(T::staticMetaObject.className());
    qmlRegisterUncreatableType<T>("App.Entity", 1, 0, name.constData(),
                                  QStringLiteral("%1 is made by the client, not by QML").arg(QLatin1String(name)));
}

} // namespace zorvan_desktopclient
