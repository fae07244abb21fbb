#include "KeltoDeviceDiscovery.h"

#include "core/Logger.h"
#include "messages/ConnectionMessages.h"
#include "messages/KeltoMessageFactory.h"

#include <Poco/Net/NetworkInterface.h>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>
#include <boost/asio/post.hpp>

#include <array>
#include <atomic>
#include <condition_variable>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

namespace OrvelComm {

namespace asio = boost::asio;
using asio::ip::udp;
using MT = Kelto::KeltoProtocol::MessageType;

namespace {

void LogIfWorthy(Logger::Level level, const std::string& text)
{
    if (Logger::IsLogWorthy(level)) {
        Logger::Log(level, text);
    }
}

std::vector<DiscoveryInterface> SystemInterfaces()
{
    try {
        return KeltoDeviceDiscovery::ListInterfaces(Poco::Net::NetworkInterface::list(true, true));
    } catch (const std::exception& e) {
        Logger::Log(Logger::Warning, std::string("Discovery: unable to list the network interfaces: ") + e.what());
    }
    return {};
}

} // namespace

struct KeltoDeviceDiscovery::Impl {
    explicit Impl(DiscoveryOptions o) : options(std::move(o)), broadcastAddress(options.broadcastAddress) {}

    DiscoveryOptions options;
    std::atomic<uint32_t> broadcastAddress;
    asio::io_context io;
    std::unique_ptr<udp::socket> socket;
    std::thread listener;
    std::atomic<bool> listenerRunning{false};
    udp::endpoint sender;
    bool listenerReady = false;
    std::condition_variable readyCondition;
    std::mutex readyMutex;
    std::array<char, 1024> buffer{};
    std::atomic<uint16_t> boundPort{0};

    std::thread poll;
    std::atomic<bool> running{false};
    std::atomic<std::chrono::milliseconds::rep> pollPeriodMs{5000};
    std::mutex pollMutex;
    std::condition_variable pollCondition;
    bool pollStop = false;

    // Directed discoveries still held: each is joined once it has finished
    // (at the next query or count) and the rest by Stop and the destructor.
    struct Directed {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    std::mutex directedMutex;
    std::vector<Directed> directed;

    // Joins the finished ones; the caller holds directedMutex.
    void ReapDirectedLocked()
    {
        for (auto it = directed.begin(); it != directed.end();) {
            if (it->finished->load()) {
                it->thread.join();
                it = directed.erase(it);
            } else {
                ++it;
            }
        }
    }
};

KeltoDeviceDiscovery::KeltoDeviceDiscovery(DiscoveryOptions options) : impl_(std::make_unique<Impl>(std::move(options)))
{
}

KeltoDeviceDiscovery::~KeltoDeviceDiscovery()
{
    try {
        Stop();
    } catch (const std::exception& e) {
        Logger::Log(Logger::Warning, std::string("KeltoDeviceDiscovery cleanup exception: ") + e.what() + ")");
    }
}

void KeltoDeviceDiscovery::SetPollPeriod(std::chrono::milliseconds period)
{
    impl_->pollPeriodMs = std::max<std::chrono::milliseconds::rep>(period.count(), 1);
}

void KeltoDeviceDiscovery::SetBroadcastAddress(uint32_t address) { impl_->broadcastAddress = address; }

uint32_t KeltoDeviceDiscovery::GetBroadcastAddress() const { return impl_->broadcastAddress.load(); }

bool KeltoDeviceDiscovery::IsPolling() const { return impl_->running.load(); }

uint16_t KeltoDeviceDiscovery::GetListenPort() const { return impl_->boundPort.load(); }

void KeltoDeviceDiscovery::Start()
{
    LogIfWorthy(Logger::Debug, "Discovery starting...");
    StartListener();
    if (impl_->running.exchange(true)) {
        return;
    }
    if (impl_->poll.joinable()) {
        impl_->poll.join();
    }
    {
        std::lock_guard<std::mutex> lock(impl_->pollMutex);
        impl_->pollStop = false;
    }
    impl_->poll = std::thread([this] { PollWorker(); });
}

void KeltoDeviceDiscovery::StartListener()
{
    if (impl_->listenerRunning.exchange(true)) {
        return;
    }
    if (impl_->listener.joinable()) {
        impl_->listener.join();
    }
    impl_->listener = std::thread([this] { ListenWorker(); });
}

bool KeltoDeviceDiscovery::WaitUntilListenerReady(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(impl_->readyMutex);
    impl_->readyCondition.wait_for(lock, timeout, [this] { return impl_->listenerReady; });
    return impl_->listenerReady;
}

void KeltoDeviceDiscovery::ListenWorker()
{
    auto setReady = [this](bool ready) {
        {
            std::lock_guard<std::mutex> lock(impl_->readyMutex);
            impl_->listenerReady = ready;
        }
        impl_->readyCondition.notify_all();
    };
    try {
        impl_->socket = std::make_unique<udp::socket>(impl_->io);
        impl_->socket->open(udp::v4());
        impl_->socket->set_option(asio::socket_base::reuse_address(true));
        impl_->socket->bind(udp::endpoint(asio::ip::address_v4(impl_->options.listenAddress), impl_->options.listenPort));
        impl_->boundPort = impl_->socket->local_endpoint().port();
        ReceiveStart();
        LogIfWorthy(Logger::Debug, "Discovery: Listener signaling ready");
        setReady(true);
        impl_->io.run();
    } catch (const std::exception& e) {
        setReady(false);
        std::cerr << e.what() << std::endl;
    }
    if (impl_->socket) {
        boost::system::error_code ignored;
        impl_->socket->close(ignored);
        impl_->socket.reset();
    }
    impl_->boundPort = 0;
    setReady(false);
    LogIfWorthy(Logger::Debug, "Discovery: Listener ended");
    impl_->listenerRunning = false;
}

void KeltoDeviceDiscovery::PollWorker()
{
    if (!WaitUntilListenerReady(std::chrono::milliseconds(500))) {
        LogIfWorthy(Logger::Debug, "Discovery: Poll cancelled: listen thread not ready");
    } else {
        LogIfWorthy(Logger::Debug, "Discovery: Poll start");
        SendDiscoveryBroadcast();
        std::unique_lock<std::mutex> lock(impl_->pollMutex);
        for (;;) {
            const auto period = std::chrono::milliseconds(impl_->pollPeriodMs.load());
            if (impl_->pollCondition.wait_for(lock, period, [this] { return impl_->pollStop; })) {
                break;
            }
            lock.unlock();
            SendDiscoveryBroadcast();
            lock.lock();
        }
    }
    impl_->running = false;
    LogIfWorthy(Logger::Debug, "Discovery: Poll ended");
}

void KeltoDeviceDiscovery::SendDiscoveryBroadcast()
{
    LogIfWorthy(Logger::Debug, "Discovery: Sending NetworkBroadcast");
    Kelto::Message::NetworkBroadcast request;
    if (!request.Serialize()) {
        return;
    }
    Transmit(UdpEndpoint{impl_->broadcastAddress.load(), impl_->options.matrixPort}, request.GetData(),
             static_cast<unsigned long>(request.GetLength()));
}

std::vector<DiscoveryInterface> KeltoDeviceDiscovery::ListInterfaces(
    const std::vector<Poco::Net::NetworkInterface>& system)
{
    std::vector<DiscoveryInterface> interfaces;
    for (const auto& networkInterface : system) {
        // An entry without an IPv4 address (loopback's IPv6 one, an IPv6-only,
        // tunnel or container interface) has no address to send from; it is
        // left out alone, and the others after it are still listed.
        if (!networkInterface.supportsIPv4()) {
            continue;
        }
        try {
            DiscoveryInterface entry;
            entry.name = networkInterface.name();
            entry.isLoopback = networkInterface.isLoopback();
            entry.supportsIPv4 = true;
            entry.isUp = networkInterface.isUp();
            const Poco::Net::IPAddress& first = networkInterface.firstAddress(Poco::Net::IPAddress::IPv4);
            boost::system::error_code error;
            const auto address = asio::ip::make_address_v4(first.toString(), error);
            if (error) {
                continue;
            }
            entry.address = address.to_uint();
            interfaces.push_back(entry);
        } catch (const std::exception& e) {
            LogIfWorthy(Logger::Debug, "Discovery: interface " + networkInterface.name() + " left out: " + e.what());
        }
    }
    return interfaces;
}

std::vector<DiscoveryInterface> KeltoDeviceDiscovery::BroadcastSources(uint32_t target,
                                                                      const std::vector<DiscoveryInterface>& interfaces)
{
    if ((target >> 24) == 127) {
        return {DiscoveryInterface{"lo", 0x7F000001, true, true, true}};
    }
    std::vector<DiscoveryInterface> sources;
    for (const DiscoveryInterface& networkInterface : interfaces) {
        if (!networkInterface.isLoopback && networkInterface.supportsIPv4 && networkInterface.isUp) {
            sources.push_back(networkInterface);
        }
    }
    return sources;
}

void KeltoDeviceDiscovery::Transmit(const UdpEndpoint& endpoint, const unsigned char* data, unsigned long length)
{
    const auto interfaces = impl_->options.listInterfaces ? impl_->options.listInterfaces() : SystemInterfaces();
    const udp::endpoint target(asio::ip::address_v4(endpoint.address), endpoint.port);
    // A subnet's broadcast address (a setting) needs the option as much as
    // the limited broadcast does.
    const bool broadcast =
        endpoint.address == DiscoveryOptions::kLimitedBroadcast || endpoint.address == impl_->broadcastAddress.load();
    for (const DiscoveryInterface& networkInterface : BroadcastSources(endpoint.address, interfaces)) {
        // One interface that cannot send must not stop the others.
        try {
            udp::socket socket(impl_->io);
            socket.open(udp::v4());
            if (broadcast) {
                socket.set_option(asio::socket_base::broadcast(true));
            }
            socket.set_option(asio::socket_base::reuse_address(true));
            socket.bind(udp::endpoint(asio::ip::address_v4(networkInterface.address), 0));
            socket.send_to(asio::buffer(data, length), target);
        } catch (const std::exception& e) {
            LogIfWorthy(Logger::Warning,
                        "Discovery: unable to send on interface " + networkInterface.name + ": " + e.what());
        }
    }
}

void KeltoDeviceDiscovery::ExecuteNORKADiscovery(const std::vector<unsigned int>& addresses)
{
    LogIfWorthy(Logger::Debug, "Discovery starting...");
    StartListener();
    std::lock_guard<std::mutex> lock(impl_->directedMutex);
    impl_->ReapDirectedLocked();
    // Each ends within 500 ms of the listener being ready or not; Stop (and
    // so the destructor) joins those still running.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([this, finished, copy = addresses] {
        if (WaitUntilListenerReady(std::chrono::milliseconds(500))) {
            SendNORKADiscovery(copy);
        } else {
            LogIfWorthy(Logger::Warning, "NORKADiscovery: cancelled: listen thread not ready");
        }
        finished->store(true);
    });
    impl_->directed.push_back({std::move(thread), std::move(finished)});
}

std::size_t KeltoDeviceDiscovery::GetDirectedDiscoveryThreadCount()
{
    std::lock_guard<std::mutex> lock(impl_->directedMutex);
    impl_->ReapDirectedLocked();
    return impl_->directed.size();
}

void KeltoDeviceDiscovery::SendNORKADiscovery(const std::vector<unsigned int>& addresses)
{
    Kelto::Message::NORKADiscovery request;
    if (!request.Serialize()) {
        return;
    }
    const std::vector<unsigned char> bytes(request.GetData(), request.GetData() + request.GetLength());
    for (unsigned int address : addresses) {
        if (address == 0 || (address >> 24) == 127) {
            continue;
        }
        LogIfWorthy(Logger::Debug, "Discovery: Sending NORKADiscovery to " + AddressToString(address));
        TransmitFromListener(UdpEndpoint{address, impl_->options.matrixPort}, bytes);
    }
}

void KeltoDeviceDiscovery::TransmitFromListener(const UdpEndpoint& endpoint, const std::vector<unsigned char>& bytes)
{
    auto shared = std::make_shared<std::vector<unsigned char>>(bytes);
    const udp::endpoint target(asio::ip::address_v4(endpoint.address), endpoint.port);
    // Posted, so that the send and the pending receive use the socket on one thread.
    asio::post(impl_->io, [this, shared, target] {
        if (!impl_->socket || !impl_->socket->is_open()) {
            return;
        }
        impl_->socket->async_send_to(asio::buffer(*shared), target,
                                     [shared](const boost::system::error_code& error, size_t) {
                                         if (error && error != asio::error::operation_aborted) {
                                             Logger::Log(Logger::Critical,
                                                         "Discovery: sending NORKADiscovery failed (" +
                                                             error.message() + ")");
                                         }
                                     });
    });
}

void KeltoDeviceDiscovery::ReceiveStart()
{
    if (!impl_->socket || !impl_->socket->is_open()) {
        return;
    }
    impl_->socket->async_receive_from(
        asio::buffer(impl_->buffer), impl_->sender, [this](const boost::system::error_code& error, size_t bytes) {
            if (error == asio::error::operation_aborted) {
                return;
            }
            if (error) {
                // One failed receive (an ICMP error reported on the socket,
                // for one) must not end discovery: log it and listen on.
                Logger::Log(Logger::Critical, "Discovery receive failed! (" + error.message() + ")");
            } else {
                try {
                    ParseResponse(impl_->sender.address().to_v4().to_uint(), impl_->buffer.data(),
                                  static_cast<unsigned long>(bytes));
                } catch (const std::exception& e) {
                    Logger::Log(Logger::Critical, std::string("Discovery: handling an answer failed: ") + e.what());
                }
            }
            ReceiveStart();
        });
}

void KeltoDeviceDiscovery::ParseResponse(uint32_t sender, const char* data, unsigned long length)
{
    std::unique_ptr<Kelto::KeltoMessage> message = Kelto::KeltoMessageFactory::Create(data, length);
    // The discovery answers parse on construction; parsing again tells whether
    // the whole body was there.
    if (!message || !message->Deserialize()) {
        LogIfWorthy(Logger::Warning,
                    "Discovery: Unable to deserialize ping response (" + std::to_string(length) + " bytes)");
        return;
    }
    FrameDiscoveryData frame;
    if (message->GetMessageType() == MT::TRIGGER_NET_BCAST) {
        const auto& answer = static_cast<const Kelto::Message::NetworkBroadcast&>(*message);
        const auto device = static_cast<Kelto::KeltoProtocol::DeviceCode>(answer.GetDeviceType());
        LogIfWorthy(Logger::Debug, "Discovery: reply from " + AddressToString(sender) + " - " +
                                       Kelto::KeltoProtocol::GetDeviceCodeString(device) + " '" + answer.GetName() + "'");
        frame.DeviceType = device;
        frame.IsActive = answer.IsActive();
        frame.Name = answer.GetName();
        frame.Description = answer.GetDescription();
        frame.FrameID = answer.GetFrameID();
        frame.FrameCount = answer.GetFrameCount();
        frame.IP = sender;
        frame.PartnerIP = answer.GetIPPartner();
        frame.MaxSessions = answer.GetMaxSessions();
        frame.AvailableSessions = answer.GetAvailableSessions();
    } else if (message->GetMessageType() == MT::NORKA_DISCOVERY) {
        const auto& answer = static_cast<const Kelto::Message::NORKADiscovery&>(*message);
        frame.DeviceType = static_cast<Kelto::KeltoProtocol::DeviceCode>(answer.GetDeviceType());
        frame.FrameID = answer.GetFrameID();
        frame.FrameCount = answer.GetFrameCount();
        frame.Name = answer.GetName();
        frame.MAC = answer.GetMAC();
        frame.IP = answer.GetIP();
        frame.IsDefinitive = answer.IsDefinitive();
        if (answer.GetPartnerIP() && answer.GetPartnerMAC()) {
            frame.PartnerIP = *answer.GetPartnerIP();
            frame.PartnerMAC = *answer.GetPartnerMAC();
        }
        if (answer.GetPortCount() && answer.IsLicensed()) {
            frame.PortCount = *answer.GetPortCount();
            frame.IsLicensed = *answer.IsLicensed();
        }
    } else {
        LogIfWorthy(Logger::Warning, "Discovery: Unexpected ping response " + message->ToString());
        return;
    }
    deviceDataReceived_(frame);
}

void KeltoDeviceDiscovery::Stop()
{
    try {
        impl_->io.stop();
    } catch (const std::exception& e) {
        Logger::Log(Logger::Warning, std::string("KeltoDeviceDiscovery::Stop() exception: ") + e.what() + ")");
    }
    {
        std::lock_guard<std::mutex> lock(impl_->pollMutex);
        impl_->pollStop = true;
    }
    impl_->pollCondition.notify_all();
    if (impl_->listener.joinable()) {
        impl_->listener.join();
    }
    if (impl_->poll.joinable()) {
        impl_->poll.join();
    }
    std::vector<Impl::Directed> directed;
    {
        std::lock_guard<std::mutex> lock(impl_->directedMutex);
        directed.swap(impl_->directed);
    }
    for (auto& query : directed) {
        query.thread.join();
    }
    impl_->io.restart();
    LogIfWorthy(Logger::Debug, "Discovery stopped.");
}

} // namespace OrvelComm
