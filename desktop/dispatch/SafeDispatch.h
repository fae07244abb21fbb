#pragma once

#include <velmoclient/ActionDispatcher.h>

#include <QDebug>

#include <cxxabi.h>
#include <chrono>
#include <cstdint>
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

// When set, told how long each action's dispatch took on the GUI thread
// (benchmarks and tracing name the slow ones with it).
using DispatchTimer = void (*)(const std::type_info& action, std::int64_t nanoseconds);
inline DispatchTimer& dispatchTimer()
{
    static DispatchTimer timer = nullptr;
    return timer;
}

// Dispatches one action; a handler that throws is logged and the action
// dropped, so a fault in one handler never unwinds into Qt's event loop or
// QML. Without a dispatcher (after shut-down) the action is dropped.
template <typename Action>
void dispatchSafely(const velmoclient::ActionDispatcher* dispatcher, const Action& action)
{
    if (dispatcher == nullptr)
        return;
    const DispatchTimer timer = dispatchTimer();
    const auto started = timer != nullptr ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point();
    try {
        dispatcher->dispatch(action);
    } catch (const std::exception& e) {
        logDroppedAction(typeid(Action), e.what());
    } catch (...) {
        logDroppedAction(typeid(Action), nullptr);
    }
    if (timer != nullptr)
        timer(typeid(Action), std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - started).count());
}

} // namespace zorvan_desktopclient
