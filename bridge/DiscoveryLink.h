#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace OrvelBridge {

// The core's one seam to matrix discovery: start on the first connection that
// asks, stop when none wants it, and query given addresses. While the matrix
// communication root is not part of the build it only keeps its state: no
// discovery request leaves the machine and no reply arrives.
class DiscoveryLink {
public:
    DiscoveryLink() = default;
    virtual ~DiscoveryLink() = default;
    DiscoveryLink(const DiscoveryLink&) = delete;
    DiscoveryLink& operator=(const DiscoveryLink&) = delete;

    // Starting a running discovery changes nothing.
    virtual void Start() { _running = true; }
    // Safe when discovery does not run.
    virtual void Stop() { _running = false; }
    // Unicast queries to the given IPv4 addresses.
    virtual void ExecuteNORKADiscovery(const std::vector<std::uint32_t>&) {}
    bool IsRunning() const { return _running; }

private:
    std::atomic<bool> _running{false};
};

} // namespace OrvelBridge
