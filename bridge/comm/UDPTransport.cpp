#include "UDPTransport.h"

#include "core/Logger.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/udp.hpp>
#include <boost/asio/post.hpp>

#include <array>
#include <atomic>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <vector>

namespace OrvelComm {

namespace asio = boost::asio;
using asio::ip::udp;

UdpEndpoint UdpEndpoint::FromString(const std::string& address, uint16_t port)
{
    boost::system::error_code error;
    const auto parsed = asio::ip::make_address_v4(address, error);
    return UdpEndpoint{error ? 0U : parsed.to_uint(), port};
}

std::string UdpEndpoint::AddressString() const { return AddressToString(address); }

std::string AddressToString(uint32_t address) { return asio::ip::address_v4(address).to_string(); }

struct UDPTransport::Impl {
    Impl() : work(asio::make_work_guard(io)) {}

    std::unique_ptr<udp::socket> socket;
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work;
    std::atomic<bool> started{false};
    std::mutex readyMutex;
    std::condition_variable readyCondition;
    bool listenerReady = false;
    std::thread thread;
    std::atomic<std::thread::id> threadId{};
    std::atomic<uint16_t> localPort{0};
    udp::endpoint remote;
    std::array<char, 2048> buffer{};
    udp::endpoint sender;
};

UDPTransport::UDPTransport(const UdpEndpoint& remote) : remote_(remote), impl_(std::make_unique<Impl>())
{
    impl_->remote = udp::endpoint(asio::ip::address_v4(remote.address), remote.port);
}

UDPTransport::~UDPTransport()
{
    try {
        impl_->io.stop();
    } catch (const std::exception& e) {
        Logger::Log(Logger::Warning, std::string("UDPTransport cleanup exception: ") + e.what() + ")");
    }
    if (impl_->thread.joinable() && !IsTransportThread()) {
        impl_->thread.join();
    } else if (impl_->thread.joinable()) {
        impl_->thread.detach();
    }
    impl_->work.reset();
}

void UDPTransport::Start()
{
    if (impl_->started.exchange(true)) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(impl_->readyMutex);
        impl_->listenerReady = false;
    }
    if (impl_->thread.joinable()) {
        impl_->thread.join();
    }
    impl_->io.restart();
    impl_->thread = std::thread([this] { WorkerThread(); });
    WaitUntilListenerReady(std::chrono::milliseconds(1000));
}

void UDPTransport::Stop()
{
    impl_->io.stop();
    if (IsTransportThread()) {
        // A handler on the transport thread asked for the stop: the loop ends
        // when the handler returns; the thread is joined by the next Start,
        // Stop or the destructor.
        return;
    }
    if (impl_->thread.joinable()) {
        impl_->thread.join();
    }
    impl_->io.restart();
}

bool UDPTransport::WaitUntilListenerReady(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(impl_->readyMutex);
    impl_->readyCondition.wait_for(lock, timeout, [this] { return impl_->listenerReady; });
    return impl_->listenerReady;
}

uint16_t UDPTransport::GetLocalPort() const { return impl_->localPort.load(); }

bool UDPTransport::IsTransportThread() const { return impl_->threadId.load() == std::this_thread::get_id(); }

void UDPTransport::WorkerThread()
{
    impl_->threadId = std::this_thread::get_id();
    impl_->socket = std::make_unique<udp::socket>(impl_->io);
    try {
        impl_->socket->open(udp::v4());
        impl_->socket->bind(udp::endpoint(asio::ip::address_v4::any(), 0));
        impl_->localPort = impl_->socket->local_endpoint().port();
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
    }
    ReceiveStart();
    {
        std::lock_guard<std::mutex> lock(impl_->readyMutex);
        impl_->listenerReady = true;
    }
    impl_->readyCondition.notify_all();
    try {
        impl_->io.run();
    } catch (const std::exception& e) {
        Logger::Log(Logger::Critical, std::string("UDPTransport loop ended by an exception: ") + e.what());
    }
    boost::system::error_code ignored;
    impl_->socket->close(ignored);
    impl_->socket.reset();
    impl_->localPort = 0;
    {
        std::lock_guard<std::mutex> lock(impl_->readyMutex);
        impl_->listenerReady = false;
    }
    impl_->started = false;
}

void UDPTransport::ReceiveStart()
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
                Logger::Log(Logger::Critical, "UDPTransport receive failed! (" + error.message() + ")");
            } else if (impl_->sender == impl_->remote) {
                try {
                    ProcessReceivedData(impl_->buffer.data(), static_cast<unsigned long>(bytes));
                } catch (const std::exception& e) {
                    Logger::Log(Logger::Critical,
                                std::string("UDPTransport: datagram handling ended by an exception: ") + e.what());
                }
            }
            ReceiveStart();
        });
}

void UDPTransport::Transmit(const unsigned char* data, unsigned long length)
{
    auto bytes = std::make_shared<std::vector<unsigned char>>(data, data + length);
    asio::post(impl_->io, [this, bytes] {
        if (!impl_->socket || !impl_->socket->is_open()) {
            return;
        }
        impl_->socket->async_send_to(asio::buffer(*bytes), impl_->remote,
                                     [bytes](const boost::system::error_code& error, size_t sent) {
                                         if (error) {
                                             Logger::Log(Logger::Critical, "Sending message (" + std::to_string(sent) +
                                                                               " bytes) async failed!(" +
                                                                               error.message() + ")");
                                         }
                                     });
    });
}

} // namespace OrvelComm
