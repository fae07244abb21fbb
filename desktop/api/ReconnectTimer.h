#pragma once

#include <chrono>
#include <functional>
#include <memory>

class QObject;

namespace zorvan_desktopclient {

// The repeating tick that makes the bridge API client retry its connection.
// Tests drive it by hand; the program uses a QTimer on the GUI thread.
class ReconnectTimer {
public:
    virtual ~ReconnectTimer() = default;
    // Calls `tick` every `interval` on the owner's thread until destroyed.
    virtual void start(std::chrono::milliseconds interval, std::function<void()> tick) = 0;
};

// A QTimer child of `owner`.
std::unique_ptr<ReconnectTimer> makeQtReconnectTimer(QObject* owner);

} // namespace zorvan_desktopclient
