#pragma once

#include <QByteArray>
#include <QList>
#include <QtQml/qqml.h>

#include <memory>
#include <vector>

class QObject;
class QQmlContext;

namespace velmoclient {
class ActionDispatcher;
}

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

// The client's own QML types: entities in "App.Entity", view models and
// adapters, and the style singletons "App.Colors", "App.Fonts", "App.Style".
void registerEntityTypes();
void registerViewTypes();
void registerStyleSingletons();
// All of the above and the docking module, once per process: what a
// document of the program needs to load outside the program.
void registerDocumentTypes();

// One of each QML action object over a dispatcher, in publishing order, and
// their publication as context properties under their QML names: for a
// document loaded outside the program (the program publishes its own).
std::vector<std::unique_ptr<QObject>> makeActionObjects(velmoclient::ActionDispatcher* dispatcher);
void publishActionObjects(const std::vector<std::unique_ptr<QObject>>& objects, QQmlContext* context);

} // namespace zorvan_desktopclient
