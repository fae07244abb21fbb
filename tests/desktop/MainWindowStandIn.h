#pragma once

#include <QObject>
#include <QQmlComponent>
#include <QQmlContext>

// Creates a test's host document and publishes it as `window` before the
// bindings of the documents it holds run: they read the main window by that
// name, and in the program it is there before any of them is made. Null, with
// the component's errors, when the host does not load.
inline QObject* createAsMainWindow(QQmlComponent& component, QQmlContext* context)
{
    QObject* host = component.beginCreate(context);
    if (host == nullptr)
        return nullptr;
    context->setContextProperty(QStringLiteral("window"), host);
    component.completeCreate();
    return host;
}
