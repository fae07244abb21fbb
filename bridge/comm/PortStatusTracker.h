#pragma once

#include "Utility/Event.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

namespace Kelto::Message {
class MachineStatusRequest;
}

namespace OrvelComm {

// Per port, whether a device (a keypanel) is connected. Changes are
// announced through DeviceConnectivityChanged, raised after the tracker's own
// lock is released, on the thread that called Update (the transport thread).
class PortStatusTracker {
public:
    using DeviceConnectivityChanged = OrvelBridge::Event<std::function<void(uint16_t port, bool connected)>>;

    // Records the port devices of one machine status answer; answers about
    // other machine types are ignored.
    void Update(const Kelto::Message::MachineStatusRequest& answer);
    // Moves index to the next connected port above it, wrapping to the lowest
    // connected port; false (index unchanged) when no port is connected.
    bool UpdateNextConnectedPortIndex(uint16_t& index) const;
    void Reset();

    DeviceConnectivityChanged& GetDeviceConnectivityChangedEvent() { return deviceConnectivityChanged_; }

private:
    mutable std::mutex mutex_;
    std::map<uint16_t, bool> connected_;
    DeviceConnectivityChanged deviceConnectivityChanged_;
};

} // namespace OrvelComm
