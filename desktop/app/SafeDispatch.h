#pragma once

#include <velmoclient/ActionDispatcher.h>

#include <QDebug>

#include <cxxabi.h>
#include <cstdlib>
#include <exception>
#include <typeinfo>

namespace zorvan_desktopclient {

// The log line of a dropped action; one copy for every action type.
inline void logDroppedAction(const std::type_info& type, const char* what)
{
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const char* shown = status == 0 && name != nullptr ? name : type.name();
    if (what != nullptr)
        qWarning() << "Action dropped, a handler failed:" << shown << what;
    else
        qWarning() << "Action dropped, a handler failed:" << shown;
    std::free(name);
}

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
        logDroppedAction(typeid(Action), e.what());
    } catch (...) {
        logDroppedAction(typeid(Action), nullptr);
    }
}

} // namespace zorvan_desktopclient
