#pragma once

#include "FrameDiscoveryData.h"
#include "UdpEndpoint.h"
#include "Utility/Event.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Poco::Net {
class NetworkInterface;
}

namespace OrvelComm {

// One network interface as discovery sees it; the address in host byte order.
struct DiscoveryInterface {
    std::string name;
    uint32_t address = 0;
    bool isLoopback = false;
    bool supportsIPv4 = true;
    bool isUp = true;
};

// Where discovery listens and sends. The defaults are the matrices' ports
// and the limited broadcast address; tests use loopback and port 0.
struct DiscoveryOptions {
    static constexpr uint32_t kLimitedBroadcast = 0xFFFFFFFF;

    uint32_t listenAddress = 0; // any
    uint16_t listenPort = UdpEndpoint::kDiscoveryAnswerPort;
    uint16_t matrixPort = UdpEndpoint::kMatrixPort;
    // A loopback address (127.x.x.x) is sent to from loopback alone.
    uint32_t broadcastAddress = kLimitedBroadcast;
    // The interfaces to broadcast from; empty: the system's list.
    std::function<std::vector<DiscoveryInterface>()> listInterfaces;
};

// Finds matrix frames: broadcasts at start and then periodically out of every
// suitable interface, sends directed queries to the addresses a client names,
// and raises DeviceDataReceived for every answer, on the listener thread.
class KeltoDeviceDiscovery {
public:
    using DeviceDataReceivedEvent = OrvelBridge::Event<std::function<void(const FrameDiscoveryData&)>>;

    explicit KeltoDeviceDiscovery(DiscoveryOptions options = DiscoveryOptions());
    virtual ~KeltoDeviceDiscovery();
    KeltoDeviceDiscovery(const KeltoDeviceDiscovery&) = delete;
    KeltoDeviceDiscovery& operator=(const KeltoDeviceDiscovery&) = delete;

    void Start();
    // Stops listening and polling; Start may follow. Not from a handler.
    void Stop();
    // Listens if needed and queries each address (host byte order) from a
    // thread of its own; 0.0.0.0 and 127.x.x.x are skipped.
    void ExecuteNORKADiscovery(const std::vector<unsigned int>& addresses);
    // Directed queries whose threads are still held, after joining those
    // that have finished.
    std::size_t GetDirectedDiscoveryThreadCount();
    void SetPollPeriod(std::chrono::milliseconds period);
    // Where the next broadcasts go (host byte order).
    void SetBroadcastAddress(uint32_t address);
    uint32_t GetBroadcastAddress() const;
    DeviceDataReceivedEvent& GetDeviceDataReceivedEvent() { return deviceDataReceived_; }
    bool WaitUntilListenerReady(std::chrono::milliseconds timeout);
    void StartListener();
    bool IsPolling() const;
    // The bound listener port (useful when the options ask for port 0).
    uint16_t GetListenPort() const;

    virtual void SendDiscoveryBroadcast();
    virtual void SendNORKADiscovery(const std::vector<unsigned int>& addresses);
    // One datagram to the endpoint from each of BroadcastSources, each from a
    // fresh socket bound to that address.
    void Transmit(const UdpEndpoint& endpoint, const unsigned char* data, unsigned long length);
    // The interfaces a broadcast to `target` is sent from: every up,
    // non-loopback IPv4 one; for a loopback target only loopback (127.0.0.1),
    // so that nothing leaves the machine.
    static std::vector<DiscoveryInterface> BroadcastSources(uint32_t target,
                                                            const std::vector<DiscoveryInterface>& interfaces);
    // The IPv4 interfaces of the system's list (an entry per address), each
    // with its first IPv4 address.
    static std::vector<DiscoveryInterface> ListInterfaces(const std::vector<Poco::Net::NetworkInterface>& system);

protected:
    // One datagram to one endpoint from the listener socket (answers then
    // come back to the listener).
    virtual void TransmitFromListener(const UdpEndpoint& endpoint, const std::vector<unsigned char>& bytes);
    void ParseResponse(uint32_t sender, const char* data, unsigned long length);

private:
    struct Impl;
    void ListenWorker();
    void PollWorker();
    void ReceiveStart();

    std::unique_ptr<Impl> impl_;
    DeviceDataReceivedEvent deviceDataReceived_;
};

} // namespace OrvelComm
