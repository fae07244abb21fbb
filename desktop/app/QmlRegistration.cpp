#include "app/QmlRegistration.h"

#include "app/RegisteredTypes.h"
#include "docking/Docking.h"
#include "view/NameEntry.h"

#include <QQmlContext>
#include <QUrl>

namespace zorvan_desktopclient {

void registerEntityTypes()
{
#define ORVEL_QML_ENTITY(Class) qmlRegisterEntity<Class>();
#define ORVEL_QML_ENTITY_UNCREATABLE(Class) qmlRegisterEntityUncreatable<Class>();
#include "app/QmlEntityTypes.def"
#undef ORVEL_QML_ENTITY
#undef ORVEL_QML_ENTITY_UNCREATABLE
}

void registerViewTypes()
{
#define ORVEL_QML_VIEW_TYPE(module, name, Class) qmlRegisterType<Class>(module, 1, 0, name);
#include "app/QmlViewTypes.def"
#undef ORVEL_QML_VIEW_TYPE
    nameentry::registerQmlType();
}

void registerStyleSingletons()
{
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Colors.qml")), "App.Colors", 1, 0, "Colors");
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Fonts.qml")), "App.Fonts", 1, 0, "Fonts");
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Style.qml")), "App.Style", 1, 0, "Style");
}

void registerDocumentTypes()
{
    static const bool done = [] {
        registerStyleSingletons();
        registerEntityTypes();
        registerViewTypes();
        docking::registerQmlTypes();
        return true;
    }();
    (void)done;
}

std::vector<std::unique_ptr<QObject>> makeActionObjects(velmoclient::ActionDispatcher* dispatcher)
{
    std::vector<std::unique_ptr<QObject>> objects;
#define ORVEL_QML_ACTIONS(name, Class) objects.push_back(std::make_unique<Class>(dispatcher));
#include "app/QmlActionObjects.def"
#undef ORVEL_QML_ACTIONS
    return objects;
}

void publishActionObjects(const std::vector<std::unique_ptr<QObject>>& objects, QQmlContext* context)
{
    static const char* const names[] = {
#define ORVEL_QML_ACTIONS(name, Class) name,
#include "app/QmlActionObjects.def"
#undef ORVEL_QML_ACTIONS
    };
    for (std::size_t i = 0; i < objects.size() && i < std::size(names); ++i)
        context->setContextProperty(QString::fromLatin1(names[i]), objects[i].get());
}

} // namespace zorvan_desktopclient
