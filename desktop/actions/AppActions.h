#pragma once

#include <QObject>

namespace velmoclient {
class ActionDispatcher;
}

namespace zorvan_desktopclient {

// QML's way to raise the application's own hooks.
class AppActions : public QObject {
    Q_OBJECT

public:
    AppActions(const velmoclient::ActionDispatcher* dispatcher, QObject* parent = nullptr);

    Q_INVOKABLE void application_Hook_Initalize() const;
    Q_INVOKABLE void application_Hook_Shutdown() const;

private:
    const velmoclient::ActionDispatcher* dispatcher_;
};

} // namespace zorvan_desktopclient
