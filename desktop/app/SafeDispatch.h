#pragma once

#include <velmoclient/ActionDispatcher.h>

#include <QDebug>
#include <QMetaType>

#include <exception>

namespace zorvan_desktopclient {

// Dispatches one action; a handler that throws is logged and the action
// dropped, so a fault in one handler never unwinds into Qt's event loop or
// QML. Without a dispatcher (after shut-down) the action is dropped.
template <typename Action>
void dispatchSafely(const velmoclient::ActionDispatcher* dispatcher, const Action& action)
{
    if (dispatcher == nullptr)
        return;
    try {
        dispatcher->dispatch(action);
    } catch (const std::exception& e) {
        qWarning() << "Action dropped, a handler failed:" << QMetaType::fromType<Action>().name() << e.what();
    } catch (...) {
        qWarning() << "Action dropped, a handler failed:" << QMetaType::fromType<Action>().name();
    }
}

} // namespace zorvan_desktopclient
