/*
 * Runs a TLS websocket server on a thread of its own while a test on another thread watches and
 * steers it. The constructor makes a key and certificate, installs the handlers, listens and only
 * then starts the loop thread. From there the handlers store what they see in Impl under its mutex
 * and wake waiting calls through one condition variable. In the other direction, sends and closes
 * copy the latest handle under the mutex and are posted to the loop. Separate plain-socket helpers
 * provide a port that never answers and one that refuses.
 */
#include "TestBridgeServer.h"

#include "SelfSignedCertificate.h"
#include "ServerConfig.h"
#include "api/BridgeCertificate.h"

#include <openssl/pem.h>
#include <openssl/x509.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// The bridge's own endpoint type: its TLS shutdown does not linger, so a
// close is seen at once.
using Server = BrimbleServer::Endpoint;

// Goes from PEM through the parsed certificate to its DER bytes, which are what gets hashed. Text
// without a readable certificate gives an empty string.
std::string fingerprintOfPem(const std::string& pem)
{
    BrimbleServer::BioPointer bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    X509* certificate = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr);
    if (certificate == nullptr)
        return {};
    unsigned char* der = nullptr;
    const int length = i2d_X509(certificate, &der);
    std::string fingerprint =
        length > 0 ? zorvan_desktopclient::BridgeCertificate::fingerprintOfDer(der, static_cast<std::size_t>(length))
                   : std::string();
    OPENSSL_free(der);
    X509_free(certificate);
    return fingerprint;
}

} // namespace

// The mutex guards frames, latest, opened and closed, which the loop thread writes and the test's
// thread reads. pem, fingerprint and port are set before the loop thread starts and only read
// afterwards, so they need no lock.
class TestBridgeServer::Impl {
public:
    Server server;
    std::thread loop;
    std::string pem;
    std::string fingerprint;
    int port = 0;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::deque<std::string> frames;
    websocketpp::connection_hdl latest;
    int opened = 0;
    std::optional<Close> closed;

    // The library's connection writes its state on its loop without the lock
    // that send() and close() read it under: those run on the loop too.
    template <typename Task>
    void onLoop(Task task)
    {
        asio::post(server.get_io_service(), std::move(task));
    }
    void sendUncheckedOnLoop(const websocketpp::connection_hdl& handle, const std::string& text);
};

TestBridgeServer::TestBridgeServer() : impl_(std::make_unique<Impl>())
{
    // The handlers keep this raw pointer; it stays valid because the destructor joins the loop
    // thread before impl_ is released.
    Impl* impl = impl_.get();
    BrimbleServer::BioPointer store(BIO_new(BIO_s_mem()));
    BrimbleServer::generateAndExportPemPrivateKey(store.get());
    impl->pem = std::string(BrimbleServer::PemText(store.get()));
    impl->fingerprint = fingerprintOfPem(std::string(BrimbleServer::CertificateBlock(impl->pem)));

    Server& server = impl->server;
    server.clear_access_channels(websocketpp::log::alevel::all);
    server.clear_error_channels(websocketpp::log::elevel::all);
    server.init_asio();
    server.set_reuse_addr(true);
    server.set_tls_init_handler([impl](websocketpp::connection_hdl) {
        auto context = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_server);
        asio::error_code ignored;
        context->use_certificate_chain(asio::buffer(impl->pem), ignored);
        context->use_private_key(asio::buffer(impl->pem), asio::ssl::context::pem, ignored);
        return context;
    });
    server.set_open_handler([impl](websocketpp::connection_hdl handle) {
        std::lock_guard<std::mutex> lock(impl->mutex);
        impl->latest = handle;
        ++impl->opened;
        impl->changed.notify_all();
    });
    server.set_close_handler([impl](websocketpp::connection_hdl handle) {
        Server::connection_ptr connection = impl->server.get_con_from_hdl(handle);
        std::lock_guard<std::mutex> lock(impl->mutex);
        impl->closed = Close{connection->get_remote_close_code(), connection->get_remote_close_reason()};
        impl->changed.notify_all();
    });
    server.set_message_handler([impl](websocketpp::connection_hdl, Server::message_ptr message) {
        std::lock_guard<std::mutex> lock(impl->mutex);
        impl->frames.push_back(message->get_payload());
        impl->changed.notify_all();
    });
    server.listen(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    asio::error_code ec;
    impl->port = server.get_local_endpoint(ec).port();
    server.start_accept();
    impl->loop = std::thread([impl] { impl->server.run(); });
}

TestBridgeServer::~TestBridgeServer()
{
    // stop() ends the loop without closing handshakes. Destroying a thread that is still joinable
    // would terminate the test program, so the join has to come before impl_ goes.
    impl_->server.stop();
    if (impl_->loop.joinable())
        impl_->loop.join();
}

int TestBridgeServer::port() const
{
    return impl_->port;
}

std::string TestBridgeServer::endpoint() const
{
    return "127.0.0.1:" + std::to_string(impl_->port);
}

std::string TestBridgeServer::certificateFingerprint() const
{
    return impl_->fingerprint;
}

int TestBridgeServer::openedConnections() const
{
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->opened;
}

bool TestBridgeServer::waitForConnections(int count, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(impl_->mutex);
    // opened only grows, so closed connections count too: after one client has come and gone, a
    // count of 1 is met at once.
    return impl_->changed.wait_for(lock, timeout, [&] { return impl_->opened >= count; });
}

std::optional<std::string> TestBridgeServer::nextFrame(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(impl_->mutex);
    if (!impl_->changed.wait_for(lock, timeout, [&] { return !impl_->frames.empty(); }))
        return std::nullopt;
    std::string frame = impl_->frames.front();
    impl_->frames.pop_front();
    return frame;
}

bool TestBridgeServer::receivesNothing(std::chrono::milliseconds wait)
{
    std::unique_lock<std::mutex> lock(impl_->mutex);
    // True if the queue stayed empty for the whole wait. A frame already queued gives false at
    // once and stays there for nextFrame().
    return !impl_->changed.wait_for(lock, wait, [&] { return !impl_->frames.empty(); });
}

void TestBridgeServer::send(const std::string& text)
{
    websocketpp::connection_hdl handle;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        handle = impl_->latest;
    }
    // The library's connection is used on its loop only (see onLoop).
    Impl* impl = impl_.get();
    // Handle and text are captured by value because the task may run after send() has returned.
    // With the error code overload, a connection that has gone drops the text instead of throwing
    // on the loop.
    impl->onLoop([impl, handle, text] {
        websocketpp::lib::error_code ec;
        impl->server.send(handle, text, websocketpp::frame::opcode::text, ec);
    });
}

void TestBridgeServer::sendUnchecked(const std::string& text)
{
    websocketpp::connection_hdl handle;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        handle = impl_->latest;
    }
    Impl* impl = impl_.get();
    impl->onLoop([impl, handle, text] { impl->sendUncheckedOnLoop(handle, text); });
}

void TestBridgeServer::Impl::sendUncheckedOnLoop(const websocketpp::connection_hdl& handle, const std::string& text)
{
    websocketpp::lib::error_code ec;
    Server::connection_ptr connection = server.get_con_from_hdl(handle, ec);
    if (ec || !connection)
        return;
    // A final text frame, unmasked as a server's are.
    std::string header(1, static_cast<char>(0x81));
    const std::uint64_t size = text.size();
    // A websocket length below 126 fits one byte; 126 announces two length bytes and 127 eight,
    // highest first. For 300 bytes the header is 0x81, 126, 1, 44, as 300 = 1 * 256 + 44.
    if (size < 126) {
        header.push_back(static_cast<char>(size));
    } else if (size <= 0xffff) {
        header.push_back(static_cast<char>(126));
        for (int shift = 8; shift >= 0; shift -= 8)
            header.push_back(static_cast<char>((size >> shift) & 0xff));
    } else {
        header.push_back(static_cast<char>(127));
        for (int shift = 56; shift >= 0; shift -= 8)
            header.push_back(static_cast<char>((size >> shift) & 0xff));
    }
    Server::message_ptr message = connection->get_message(websocketpp::frame::opcode::text, text.size());
    message->set_header(header);
    message->set_payload(text);
    // Marked as prepared, the message goes out as it stands; otherwise the library would build the
    // frame itself and check the text as UTF-8 on the way.
    message->set_prepared(true);
    connection->send(message);
}

void TestBridgeServer::closeConnections()
{
    websocketpp::connection_hdl handle;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        handle = impl_->latest;
    }
    Impl* impl = impl_.get();
    impl->onLoop([impl, handle] {
        websocketpp::lib::error_code ec;
        // going_away is code 1001. This only begins the closing handshake; the close handler
        // records the outcome later, so a test follows up with waitForClose().
        impl->server.close(handle, websocketpp::close::status::going_away, "test", ec);
    });
}

std::optional<TestBridgeServer::Close> TestBridgeServer::waitForClose(std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(impl_->mutex);
    // The wait's result is not needed: after a timeout without a close, closed is still empty.
    // Once set it remains, so later calls return the last close at once.
    impl_->changed.wait_for(lock, timeout, [&] { return impl_->closed.has_value(); });
    return impl_->closed;
}

namespace {

// Port 0 lets the kernel choose; getsockname() then tells which, in network byte order. The caller
// owns the returned descriptor.
int bindLoopback(int& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

} // namespace

SilentServer::SilentServer()
{
    listener_ = bindLoopback(port_);
    // The kernel completes connections into the backlog; nobody ever reads.
    ::listen(listener_, 16);
}

SilentServer::~SilentServer()
{
    ::close(listener_);
}

int closedLoopbackPort()
{
    int port = 0;
    ::close(bindLoopback(port));
    return port;
}
