#pragma once

#include "Utility/Event.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace OrvelComm {
struct FrameDiscoveryData;
}

namespace OrvelBridge {

// The core's one seam to matrix discovery: start on the first connection that
// asks, stop when none wants it, query given addresses, and hand on every
// reply. This base only keeps its state (tests put it in place of the real
// one); MatrixDiscoveryLink runs the matrix discovery of the communication
// root.
class DiscoveryLink {
public:
    using DeviceDataReceivedEvent = Event<std::function<void(const OrvelComm::FrameDiscoveryData&)>>;

    DiscoveryLink() = default;
    virtual ~DiscoveryLink() = default;
    DiscoveryLink(const DiscoveryLink&) = delete;
    DiscoveryLink& operator=(const DiscoveryLink&) = delete;

    // Starting a running discovery changes nothing.
    virtual void Start() { _running = true; }
    // Safe when discovery does not run.
    virtual void Stop() { _running = false; }
    // Unicast queries to the given IPv4 addresses (host byte order).
    virtual void ExecuteNORKADiscovery(const std::vector<std::uint32_t>&) {}
    // Where the broadcasts go from now on (IPv4, host byte order).
    virtual void SetBroadcastAddress(std::uint32_t address) { _broadcastAddress = address; }
    std::uint32_t GetBroadcastAddress() const { return _broadcastAddress; }
    // Raised on the discovery listener's thread for every reply.
    virtual DeviceDataReceivedEvent& GetDeviceDataReceivedEvent() { return _deviceDataReceived; }
    bool IsRunning() const { return _running; }

protected:
    void SetRunning(bool running) { _running = running; }

private:
    std::atomic<bool> _running{false};
    std::atomic<std::uint32_t> _broadcastAddress{0xFFFFFFFF};
    DeviceDataReceivedEvent _deviceDataReceived;
};

// The communication root (OrvelComm::OrvelCommunication) that the core holds
// for its life, seen through the discovery seam.
std::unique_ptr<DiscoveryLink> CreateMatrixDiscoveryLink();

} // namespace OrvelBridge
