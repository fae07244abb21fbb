#include "FakeMatrix.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <stdexcept>

namespace OrvelTest {

namespace {

int OpenLoopbackSocket(uint16_t& port)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) {
        throw std::runtime_error("FakeMatrix: no socket");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        throw std::runtime_error("FakeMatrix: bind failed");
    }
    socklen_t length = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    timeval timeout{0, 20000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    return fd;
}

void SendFrom(int fd, const OrvelComm::UdpEndpoint& to, const Bytes& datagram)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(to.address);
    address.sin_port = htons(to.port);
    ::sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof(address));
}

} // namespace

FakeMatrix::FakeMatrix()
{
    socket_ = OpenLoopbackSocket(port_);
    uint16_t strangerPort = 0;
    stranger_ = OpenLoopbackSocket(strangerPort);
    thread_ = std::thread([this] { Run(); });
}

FakeMatrix::~FakeMatrix()
{
    stop_ = true;
    thread_.join();
    ::close(socket_);
    ::close(stranger_);
}

OrvelComm::UdpEndpoint FakeMatrix::GetEndpoint() const { return {INADDR_LOOPBACK, port_}; }

void FakeMatrix::OnRequest(uint16_t type, Responder responder)
{
    std::lock_guard<std::mutex> lock(mutex_);
    responders_[type] = std::move(responder);
}

void FakeMatrix::ClearResponder(uint16_t type)
{
    std::lock_guard<std::mutex> lock(mutex_);
    responders_.erase(type);
}

void FakeMatrix::SetDefaultResponder(Responder responder)
{
    std::lock_guard<std::mutex> lock(mutex_);
    defaultResponder_ = std::move(responder);
}

void FakeMatrix::UseConnectScript(const std::vector<uint16_t>& capabilities)
{
    OnRequest(218, [](const ReceivedRequest& r) { return Replies{AnswerTo(r, {}, false, false, 0x0042)}; });
    OnRequest(219, [](const ReceivedRequest& r) {
        const uint8_t operation = r.body.empty() ? 0 : r.body[0];
        if (operation == 26) {
            return Replies{AnswerTo(r, {26})};
        }
        return Replies{AnswerTo(r, Bodies::Identity(operation == 158 ? 173 : operation, 0))};
    });
    OnRequest(93, [capabilities](const ReceivedRequest& r) {
        return Replies{AnswerTo(r, Bodies::Capabilities(capabilities))};
    });
    OnRequest(220, [](const ReceivedRequest& r) { return Replies{AnswerTo(r, Bodies::IPParameters())}; });
    OnRequest(9, [](const ReceivedRequest& r) { return Replies{AnswerTo(r, Bodies::EmptyAlphas())}; });
    OnRequest(96, [](const ReceivedRequest& r) { return Replies{AnswerTo(r, {0x00, 0x00})}; });
    OnRequest(47, [](const ReceivedRequest& r) { return Replies{AnswerTo(r, {}, true, false)}; });
}

void FakeMatrix::SendToClient(const Bytes& datagram)
{
    OrvelComm::UdpEndpoint client;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        client = client_;
    }
    SendFrom(socket_, client, datagram);
}

void FakeMatrix::SendFromStranger(const Bytes& datagram)
{
    OrvelComm::UdpEndpoint client;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        client = client_;
    }
    SendFrom(stranger_, client, datagram);
}

void FakeMatrix::SendTo(const OrvelComm::UdpEndpoint& endpoint, const Bytes& datagram)
{
    SendFrom(socket_, endpoint, datagram);
}

std::vector<ReceivedRequest> FakeMatrix::Requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

size_t FakeMatrix::CountOf(uint16_t type) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    size_t count = 0;
    for (const auto& request : requests_) {
        count += request.type == type ? 1 : 0;
    }
    return count;
}

bool FakeMatrix::WaitForRequests(uint16_t type, size_t count, std::chrono::milliseconds timeout)
{
    return WaitFor(
        [type, count](const std::vector<ReceivedRequest>& requests) {
            size_t seen = 0;
            for (const auto& request : requests) {
                seen += request.type == type ? 1 : 0;
            }
            return seen >= count;
        },
        timeout);
}

bool FakeMatrix::WaitFor(const std::function<bool(const std::vector<ReceivedRequest>&)>& done,
                         std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(mutex_);
    return received_.wait_for(lock, timeout, [&] { return done(requests_); });
}

void FakeMatrix::ClearRequests()
{
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.clear();
}

void FakeMatrix::Run()
{
    Bytes buffer(4096);
    while (!stop_.load()) {
        sockaddr_in from{};
        socklen_t length = sizeof(from);
        const ssize_t got =
            ::recvfrom(socket_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (got <= 0) {
            continue;
        }
        ReceivedRequest request;
        if (!ParseRequest(Bytes(buffer.begin(), buffer.begin() + got), request)) {
            ++notFrames_;
            continue;
        }
        request.from = {ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)};
        Responder responder;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            client_ = request.from;
            requests_.push_back(request);
            const auto found = responders_.find(request.type);
            responder = found != responders_.end() ? found->second : defaultResponder_;
        }
        received_.notify_all();
        if (responder) {
            for (const Bytes& reply : responder(request)) {
                SendFrom(socket_, request.from, reply);
            }
        }
    }
}

} // namespace OrvelTest
