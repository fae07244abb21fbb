#include "docking/Docking.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

namespace zorvan_desktopclient {
namespace docking {

QUrl ViewFactory::titleBarDocument() const
{
    return QUrl(QStringLiteral("qrc:/docking/qml/DockTitleBar.qml"));
}

QUrl ViewFactory::tabBarDocument() const
{
    return QUrl(QStringLiteral("qrc:/docking/qml/DockTabBar.qml"));
}

QUrl ViewFactory::groupDocument() const
{
    return QUrl(QStringLiteral("qrc:/docking/qml/DockGroupFrame.qml"));
}

QUrl ViewFactory::floatingWindowDocument() const
{
    return QUrl(QStringLiteral("qrc:/docking/qml/DockFloatingWindow.qml"));
}

QUrl ViewFactory::separatorDocument() const
{
    return QUrl(QStringLiteral("qrc:/docking/qml/DockSeparator.qml"));
}

QObject* createChrome(QQmlEngine* engine, const QUrl& url, const char* handleName, QObject* handle)
{
    if (engine == nullptr)
        return nullptr;
    QQmlComponent component(engine, url);
    if (component.isError()) {
        qWarning() << "Docking chrome" << url << "does not load:" << component.errors();
        return nullptr;
    }
    QObject* object = component.beginCreate(engine->rootContext());
    if (object == nullptr) {
        qWarning() << "Docking chrome" << url << "was not created:" << component.errors();
        return nullptr;
    }
    object->setProperty(handleName, QVariant::fromValue(handle));
    component.completeCreate();
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

} // namespace docking
} // namespace zorvan_desktopclient
