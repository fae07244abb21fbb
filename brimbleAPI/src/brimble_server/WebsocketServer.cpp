#include "WebsocketServer.h"

#include "ConnectionFlow.h"
#include "FrameParse.h"
#include "FramePayload.h"
#include "PeerCheck.h"
#include "SelfSignedCertificate.h"
#include "ServerConfig.h"
#include "ServerLog.h"
#include "TlsContext.h"

#include "messages/LoginMessages.h"
#include "messages/MessageText.h"
#include "messages/ZorvanMessage.h"
#include "utilities/JsonNesting.h"

#include <json/reader.h>
#include <json/value.h>

#include <algorithm>
#include <asio/steady_timer.hpp>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

using BrimbleServer::Endpoint;
using BrimbleServer::InlineParseLimit;
using BrimbleServer::ParsedFrame;
using BrimbleServer::ParseAndReleaseFrame;
using BrimbleServer::ParseFrame;
using BrimbleServer::ServerLog;
using Level = WebsocketServer::LogLevel;

namespace {

// How long close() lets peers finish their closing handshakes before their
// sockets are dropped; also a peer closed for the answers it does not read.
constexpr std::chrono::milliseconds CloseDeadline{2000};
// How often a connection that is not being read is checked for a peer that
// has reset or ended its socket: the library sees that only when it reads.
constexpr std::chrono::milliseconds DepartureCheckInterval{100};
// How often a frame whose sender waits for its writing is looked for.
constexpr std::chrono::milliseconds WrittenCheckInterval{5};

// Whether the peer of a socket has reset it or ended its side.
bool PeerHasLeft(int socket)
{
    tcp_info info{};
    socklen_t length = sizeof info;
    if (::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &length) != 0)
        return true;
    return info.tcpi_state != TCP_ESTABLISHED;
}

bool SameConnection(const WebsocketServer::ConnectionHandle& a, const WebsocketServer::ConnectionHandle& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

std::string TypeName(BrimbleAPI::MessageTypes type)
{
    std::ostringstream text;
    text << type;
    return text.str();
}

// Whether `text` is UTF-8, as a text frame must be (the library's check).
bool IsUtf8(const std::string& text)
{
    websocketpp::utf8_validator::validator validator;
    return BrimbleServer::ValidateUtf8(validator, text.data(), text.size()) && validator.complete();
}

// Compact, one line; written straight from the message's fields where it can.
std::string ToText(const BrimbleMessages::ZorvanMessage& message)
{
    return BrimbleMessages::ToCompactJson(message);
}

// One thread that parses the large frames, in the order they arrived.
class ParseThread {
public:
    using Task = std::function<void(Json::CharReader&)>;

    void Start()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (thread_.joinable())
            return;
        stop_ = false;
        thread_ = std::thread([this] { Loop(); });
    }
    // Drops what is still queued and joins.
    void Stop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
            tasks_.clear();
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }
    void Push(Task task)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            tasks_.push_back(std::move(task));
        }
        wake_.notify_one();
    }
    ~ParseThread() { Stop(); }

private:
    void Loop()
    {
        const std::unique_ptr<Json::CharReader> reader = BrimbleUtilities::NewJsonReader();
        for (;;) {
            Task task;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
                if (stop_)
                    return;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task(*reader);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace

// Posts to the loop from any thread for as long as the server exists.
class LoopPoster {
public:
    explicit LoopPoster(asio::io_context& io) : io_(&io) {}
    void Post(std::function<void()> task)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (io_ != nullptr)
            asio::post(*io_, std::move(task));
    }
    void Detach()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        io_ = nullptr;
    }

private:
    std::mutex mutex_;
    asio::io_context* io_;
};

class WebsocketServer::Impl {
public:
    explicit Impl(std::size_t maximumMessageSize);
    ~Impl();

    void Init();
    void Run(int port, bool allowRemote);
    void RunWithStream(int port, bool allowRemote, std::ostream& log);
    void Close();
    void Send(const ConnectionHandle& connection, const BrimbleMessages::ZorvanMessage& message,
        std::function<void()> written = nullptr);
    std::size_t Broadcast(const BrimbleMessages::ZorvanMessage& message);
    std::size_t NumConnections();
    void SetMaximumMessageSize(std::size_t bytes);
    void SetListenAddress(const std::string& address);

    // One open connection's share of the server (loop thread only).
    struct Flow {
        std::shared_ptr<BrimbleServer::RequestsInFlight> inFlight;
        std::size_t countLimit = 0;
        std::size_t answerLimit = 0;
        // Read while its handlers held as much as they may, in order.
        struct Held {
            MessagePointer message;
            std::size_t bytes;
        };
        std::deque<Held> held;
        // Reading stopped by us (only ever from within the library's read
        // handler, so that no read is outstanding when it is resumed).
        bool paused = false;
        // With no read outstanding, nothing else of the library holds the
        // connection: it would go without a close.
        Endpoint::connection_ptr keptOpen;
        // Its peer has left, or the server closes: read it to the end.
        bool readToEnd = false;
        // Its peer has reset or ended its socket: what it sent is not handed on.
        bool peerLeft = false;
        std::size_t leftUnhandled = 0;
        std::unique_ptr<asio::steady_timer> departureCheck;
        BrimbleServer::SentFrames sent;
        // Closed for the answers it does not take: nothing more is queued.
        bool givenUp = false;
        std::unique_ptr<asio::steady_timer> dropDeadline;
        // Senders waiting for their frame (by number) to be written.
        std::deque<std::pair<std::uint64_t, std::function<void()>>> whenWritten;
        std::unique_ptr<asio::steady_timer> writtenCheck;
    };

    template <typename Task>
    void Post(Task&& task)
    {
        asio::post(io_, std::forward<Task>(task));
    }

    // Declared first so that it outlives everything that may still log.
    ServerLog log_;

    asio::io_context io_;
    Endpoint endpoint_;
    std::vector<ConnectionHandle> open_;
    std::mutex connectionLock_;
    // The open list as senders see it, under a lock of its own: a disconnect
    // callback may send while the loop holds connectionLock_.
    std::vector<ConnectionHandle> sendable_;
    std::mutex sendableLock_;
    std::vector<ConnectCallback> connectCallbacks_;
    std::vector<DisconnectCallback> disconnectCallbacks_;
    std::map<BrimbleAPI::MessageTypes, std::vector<MessageCallback>> messageHandlers_;
    std::atomic<bool> allowRemote_{false};
    bool initialised_ = false;
    std::string_view pem_;
    BrimbleServer::BioPointer pemStore_;
    std::unique_ptr<BrimbleServer::TlsMaterial> tls_;

    std::atomic<std::size_t> maximumMessageSize_;
    std::atomic<std::size_t> requestsInFlight_{WebsocketServer::DefaultRequestsInFlight};
    std::atomic<std::size_t> unwrittenAnswerLimit_{WebsocketServer::DefaultUnwrittenAnswerLimit};
    std::atomic<bool> listening_{false};
    std::atomic<int> localPort_{0};
    asio::ip::address listenAddress_ = asio::ip::address_v6::any();

    // Whether a run() is under way, and which one: a close() posted to one run
    // must not act in a later one.
    std::mutex stateLock_;
    bool running_ = false;
    std::atomic<unsigned> generation_{0};

    // Connections that have not opened yet (TLS or websocket handshake under way);
    // touched on the loop thread only.
    std::vector<ConnectionHandle> pending_;
    bool closing_ = false; // loop thread only
    asio::steady_timer closeDeadline_{io_};
    std::unique_ptr<Json::CharReader> reader_;
    // Frames of each connection handed to the parse thread and not yet
    // delivered; while a connection has any, its later frames follow them there
    // so that its messages keep their order. Loop thread only.
    std::map<ConnectionHandle, std::size_t, std::owner_less<ConnectionHandle>> inParse_;
    std::map<ConnectionHandle, Flow, std::owner_less<ConnectionHandle>> flows_;
    std::shared_ptr<LoopPoster> poster_ = std::make_shared<LoopPoster>(io_);
    // Declared last: stopped first, before what its tasks use goes away.
    ParseThread parser_;

private:
    std::shared_ptr<asio::ssl::context> OnTls(ConnectionHandle connection);
    bool OnValidate(ConnectionHandle connection);
    void OnOpen(ConnectionHandle connection);
    void OnClose(ConnectionHandle connection);
    void OnFail(ConnectionHandle connection);
    void OnMessage(ConnectionHandle connection, Endpoint::message_ptr frame);
    void Deliver(const ConnectionHandle& connection, const ParsedFrame& frame, std::size_t frameBytes);
    std::string AnswerRefused(const ConnectionHandle& connection, const ParsedFrame& frame);
    void SendOnLoop(const ConnectionHandle& connection, const Endpoint::message_ptr& frame,
        std::function<void()> written = nullptr);
    void Dispatch(const ConnectionHandle& connection, Flow& flow, MessagePointer message, std::size_t frameBytes);
    std::size_t Pending(const ConnectionHandle& connection, const Flow& flow) const;
    bool PeerLeft(const ConnectionHandle& connection, Flow& flow);
    void PauseIfFull(const ConnectionHandle& connection, Flow& flow);
    void Refill(const ConnectionHandle& connection);
    void Resume(const ConnectionHandle& connection, Flow& flow);
    void ReadAgain(Flow& flow);
    void CheckDeparture(const ConnectionHandle& connection);
    void GiveUp(const ConnectionHandle& connection, Flow& flow, const Endpoint::connection_ptr& con,
        std::size_t waiting);
    void Drop(const ConnectionHandle& handle, const Endpoint::connection_ptr& connection);
    void DropLater(const ConnectionHandle& connection, Flow& flow);
    void CloseOnLoop();
    void DropRemainingConnections();
    void FinishCloseWhenDone();
    void ForgetPending(const ConnectionHandle& connection);
    void SetSendable(const ConnectionHandle& connection, bool sendable);
    void Queue(const ConnectionHandle& connection, Endpoint::message_ptr frame,
        std::function<void()> written = nullptr);
    void CheckWritten(const ConnectionHandle& connection);
    static void TellWritten(Flow& flow, bool all);
    Endpoint::message_ptr Frame(const ConnectionHandle& connection, std::string text);
    void Listen(int port);
};

WebsocketServer::Impl::Impl(std::size_t maximumMessageSize) : maximumMessageSize_(maximumMessageSize)
{
    endpoint_.get_alog().Attach(&log_);
    endpoint_.get_elog().Attach(&log_);

    endpoint_.init_asio(&io_);
    endpoint_.set_tls_init_handler([this](ConnectionHandle c) { return OnTls(c); });
    endpoint_.set_validate_handler([this](ConnectionHandle c) { return OnValidate(c); });
    endpoint_.set_open_handler([this](ConnectionHandle c) { OnOpen(c); });
    endpoint_.set_close_handler([this](ConnectionHandle c) { OnClose(c); });
    endpoint_.set_fail_handler([this](ConnectionHandle c) { OnFail(c); });
    // A reply under 8 KiB goes out as one TLS record in one write (the TLS
    // stream joins the frame header and payload); a larger one takes several
    // writes, and without this the short end of a later write could wait for
    // the peer's delayed ACK of the earlier one.
    endpoint_.set_tcp_post_init_handler([this](ConnectionHandle c) {
        websocketpp::lib::error_code ec;
        if (Endpoint::connection_ptr con = endpoint_.get_con_from_hdl(c, ec)) {
            asio::error_code ignored;
            con->get_raw_socket().set_option(asio::ip::tcp::no_delay(true), ignored);
        }
    });
    endpoint_.set_message_handler(
        [this](ConnectionHandle c, Endpoint::message_ptr frame) { OnMessage(c, std::move(frame)); });

    // Payloads may hold a login password: they never reach the log.
    using websocketpp::log::alevel;
    endpoint_.clear_access_channels(alevel::frame_header | alevel::frame_payload | alevel::message_payload);
    endpoint_.set_access_channels(alevel::disconnect);
    endpoint_.set_max_message_size(maximumMessageSize);

    // A dual-stack listener shows IPv4 peers as IPv4-mapped addresses.
    // (An IPv4 acceptor refuses the option; that is ignored.)
    endpoint_.set_tcp_pre_bind_handler([](const std::shared_ptr<asio::ip::tcp::acceptor>& acceptor) {
        asio::error_code ignored;
        acceptor->set_option(asio::ip::v6_only(false), ignored);
        return websocketpp::lib::error_code();
    });

    reader_ = BrimbleUtilities::NewJsonReader(); // comments allowed
}

WebsocketServer::Impl::~Impl()
{
    // Messages may outlive the server in a handler's hands.
    poster_->Detach();
}

void WebsocketServer::Impl::Init()
{
    if (initialised_)
        return;
    pemStore_.reset(BIO_new(BIO_s_mem()));
    if (pemStore_ && BrimbleServer::generateAndExportPemPrivateKey(pemStore_.get()))
        pem_ = BrimbleServer::PemText(pemStore_.get());
    else
        log_.Write(Level::Error, "Could not make the TLS key and certificate; connections will fail");
    tls_ = std::make_unique<BrimbleServer::TlsMaterial>(pem_);
    initialised_ = true;
}

void WebsocketServer::Impl::Listen(int port)
{
    asio::ip::address address;
    {
        std::lock_guard<std::mutex> lock(stateLock_);
        address = listenAddress_;
    }
    endpoint_.set_reuse_addr(true);
    websocketpp::lib::error_code ec;
    endpoint_.listen(asio::ip::tcp::endpoint(address, static_cast<unsigned short>(port)), ec);
    if (ec == asio::error::address_family_not_supported
        && address == asio::ip::address(asio::ip::address_v6::any())) {
        // No IPv6 on this machine: serve IPv4 alone.
        ec.clear();
        endpoint_.listen(asio::ip::tcp::endpoint(asio::ip::address_v4::any(), static_cast<unsigned short>(port)), ec);
    }
    if (!ec)
        endpoint_.start_accept(ec);
    if (ec) {
        websocketpp::lib::error_code ignored;
        if (endpoint_.is_listening())
            endpoint_.stop_listening(ignored);
        log_.Write(Level::Error, "Could not listen on port " + std::to_string(port) + ": " + ec.message());
        throw websocketpp::exception(ec);
    }
    asio::error_code aec;
    localPort_ = endpoint_.get_local_endpoint(aec).port();
    listening_ = true;
}

void WebsocketServer::Impl::Run(int port, bool allowRemote)
{
    if (port < 0 || port > 65535)
        throw std::invalid_argument("WebsocketServer::run: port out of range: " + std::to_string(port));
    Init();
    {
        std::lock_guard<std::mutex> lock(stateLock_);
        if (running_)
            throw std::logic_error("WebsocketServer::run: already running");
        running_ = true;
        ++generation_;
    }
    struct Finished {
        Impl& impl;
        ~Finished()
        {
            impl.parser_.Stop();
            impl.inParse_.clear();
            for (auto& entry : impl.flows_)
                TellWritten(entry.second, true);
            impl.flows_.clear();
            {
                // Nothing is sent once the loop has ended.
                std::lock_guard<std::mutex> lock(impl.sendableLock_);
                impl.sendable_.clear();
            }
            std::lock_guard<std::mutex> lock(impl.stateLock_);
            impl.running_ = false;
            impl.listening_ = false;
            impl.localPort_ = 0;
        }
    } finished{*this};

    allowRemote_ = allowRemote;
    closing_ = false;
    log_.SetStopping(false);
    io_.restart();
    inParse_.clear();
    flows_.clear();
    Listen(port);
    parser_.Start();
    log_.Write(Level::Information, "Listening on port " + std::to_string(localPort_.load()));
    if (allowRemote)
        log_.Write(Level::Warning,
            "Remote connections are allowed: any host can connect to port " + std::to_string(localPort_.load()));

    // Nothing a peer sends may end the loop: whatever escapes a handler is
    // logged and the loop goes on.
    for (;;) {
        try {
            io_.run();
            break;
        } catch (const std::exception& e) {
            log_.Write(Level::Error, std::string("Websocket loop: ") + e.what());
        } catch (...) {
            log_.Write(Level::Error, "Websocket loop: unknown exception");
        }
    }
}

void WebsocketServer::Impl::RunWithStream(int port, bool allowRemote, std::ostream& log)
{
    log << "WebsocketServer::run()..." << std::endl;
    // The stream lives only as long as this call; route lines back afterwards.
    struct Restore {
        ServerLog& log;
        WebsocketServer::LogSink previous;
        ~Restore() { log.SetSink(std::move(previous)); }
    } restore{log_, log_.StreamSink(log)};
    Run(port, allowRemote);
}

void WebsocketServer::Impl::Close()
{
    std::lock_guard<std::mutex> lock(stateLock_);
    if (!running_)
        return;
    const unsigned generation = generation_;
    Post([this, generation] {
        if (generation == generation_)
            CloseOnLoop();
    });
}

void WebsocketServer::Impl::CloseOnLoop()
{
    websocketpp::lib::error_code ec;
    closing_ = true;
    log_.SetStopping(true);
    listening_ = false;
    if (endpoint_.is_listening()) {
        endpoint_.stop_listening(ec);
        if (ec)
            log_.Write(Level::Warning, "Stopping the listener: " + ec.message());
    }

    // No connection stops being read from now on, and those that were are
    // read again, so that their peers' answers to the close arrive.
    for (auto& [handle, flow] : flows_) {
        flow.readToEnd = true;
        if (flow.paused && !flow.givenUp && !flow.dropDeadline)
            ReadAgain(flow);
    }

    std::vector<ConnectionHandle> open;
    {
        std::lock_guard<std::mutex> lock(connectionLock_);
        open = open_;
    }
    for (const ConnectionHandle& handle : open) {
        ec.clear();
        Endpoint::connection_ptr connection = endpoint_.get_con_from_hdl(handle, ec);
        if (ec || !connection || connection->get_state() != websocketpp::session::state::open)
            continue;
        connection->close(websocketpp::close::status::normal, "Shutdown socket close", ec);
        if (ec)
            log_.Write(Level::Warning, "Closing a connection: " + ec.message());
    }

    // A peer still in its handshake would hold run() until its handshake timer
    // fires: drop its socket now.
    const std::vector<ConnectionHandle> pending = pending_;
    for (const ConnectionHandle& handle : pending) {
        ec.clear();
        Endpoint::connection_ptr connection = endpoint_.get_con_from_hdl(handle, ec);
        if (ec || !connection || connection->get_state() == websocketpp::session::state::open)
            continue;
        asio::error_code aec;
        connection->get_raw_socket().close(aec);
    }

    // A peer that does not answer the close would hold run() for the library's
    // close and shutdown timeouts (up to 10 s): cut that short.
    closeDeadline_.expires_after(CloseDeadline);
    closeDeadline_.async_wait([this](const asio::error_code& error) {
        if (!error)
            DropRemainingConnections();
    });
    FinishCloseWhenDone();
}

void WebsocketServer::Impl::DropRemainingConnections()
{
    std::vector<ConnectionHandle> remaining = pending_;
    {
        std::lock_guard<std::mutex> lock(connectionLock_);
        remaining.insert(remaining.end(), open_.begin(), open_.end());
    }
    for (const ConnectionHandle& handle : remaining) {
        websocketpp::lib::error_code ec;
        Endpoint::connection_ptr connection = endpoint_.get_con_from_hdl(handle, ec);
        if (ec || !connection)
            continue;
        log_.Write(Level::Warning, "Dropping a connection that did not close in time");
        Drop(handle, connection);
    }
}

void WebsocketServer::Impl::Drop(const ConnectionHandle& handle, const Endpoint::connection_ptr& connection)
{
    asio::error_code ignored;
    connection->get_raw_socket().close(ignored);
    // A connection that is not being read has no operation to fail: a read on
    // the closed socket fails at once, and the library ends the connection.
    const auto found = flows_.find(handle);
    if (found != flows_.end() && found->second.paused)
        ReadAgain(found->second);
}

void WebsocketServer::Impl::DropLater(const ConnectionHandle& connection, Flow& flow)
{
    if (flow.dropDeadline)
        return;
    flow.dropDeadline = std::make_unique<asio::steady_timer>(io_);
    flow.dropDeadline->expires_after(CloseDeadline);
    const unsigned generation = generation_;
    flow.dropDeadline->async_wait([this, connection, generation](const asio::error_code& error) {
        if (error || generation != generation_ || flows_.find(connection) == flows_.end())
            return;
        websocketpp::lib::error_code ignored;
        if (const Endpoint::connection_ptr stuck = endpoint_.get_con_from_hdl(connection, ignored)) {
            log_.Write(Level::Information, "Dropping a closed connection that did not end in time");
            Drop(connection, stuck);
        }
    });
}

void WebsocketServer::Impl::FinishCloseWhenDone()
{
    if (!closing_)
        return;
    ForgetPending({}); // an empty handle: only drops the expired ones
    bool none = pending_.empty();
    if (none) {
        std::lock_guard<std::mutex> lock(connectionLock_);
        none = open_.empty();
    }
    if (none)
        closeDeadline_.cancel(); // nothing left to wait for: let run() return
}

void WebsocketServer::Impl::ForgetPending(const ConnectionHandle& connection)
{
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                       [&](const ConnectionHandle& h) { return h.expired() || SameConnection(h, connection); }),
        pending_.end());
}

std::shared_ptr<asio::ssl::context> WebsocketServer::Impl::OnTls(ConnectionHandle connection)
{
    pending_.push_back(connection);
    return BrimbleServer::MakeTlsContext(*tls_, log_);
}

bool WebsocketServer::Impl::OnValidate(ConnectionHandle connection)
{
    if (allowRemote_)
        return true;
    websocketpp::lib::error_code ec;
    Endpoint::connection_ptr con = endpoint_.get_con_from_hdl(connection, ec);
    if (ec || !con)
        return false;
    asio::error_code aec;
    const asio::ip::tcp::endpoint peer = con->get_raw_socket().remote_endpoint(aec);
    if (aec)
        return false; // the peer has gone
    if (BrimbleServer::IsAcceptedPeer(peer.address(), false))
        return true;
    log_.Write(Level::Warning,
        "Refused a connection from " + peer.address().to_string() + ": only loopback peers are accepted");
    return false;
}

void WebsocketServer::Impl::SetSendable(const ConnectionHandle& connection, bool sendable)
{
    std::lock_guard<std::mutex> lock(sendableLock_);
    sendable_.erase(std::remove_if(sendable_.begin(), sendable_.end(),
                        [&](const ConnectionHandle& h) { return h.expired() || SameConnection(h, connection); }),
        sendable_.end());
    if (sendable)
        sendable_.push_back(connection);
}

void WebsocketServer::Impl::OnOpen(ConnectionHandle connection)
{
    ForgetPending(connection);
    Flow flow;
    flow.countLimit = std::max<std::size_t>(1, requestsInFlight_.load());
    flow.answerLimit = unwrittenAnswerLimit_;
    const unsigned generation = generation_;
    flow.inFlight = std::make_shared<BrimbleServer::RequestsInFlight>(flow.countLimit, maximumMessageSize_.load(),
        [this, poster = poster_, connection, generation] {
            poster->Post([this, connection, generation] {
                if (generation == generation_)
                    Refill(connection);
            });
        });
    flows_[connection] = std::move(flow);
    SetSendable(connection, true);
    std::lock_guard<std::mutex> lock(connectionLock_);
    open_.push_back(connection);
    for (const ConnectCallback& callback : connectCallbacks_) {
        try {
            callback(connection);
        } catch (const std::exception& e) {
            log_.Write(Level::Warning, std::string("Connect handler failed: ") + e.what());
        } catch (...) {
            log_.Write(Level::Warning, "Connect handler failed");
        }
    }
}

void WebsocketServer::Impl::OnClose(ConnectionHandle connection)
{
    SetSendable(connection, false);
    // What it sent and was not handled yet leaves with it.
    const auto flow = flows_.find(connection);
    if (flow != flows_.end()) {
        const std::size_t unhandled = flow->second.leftUnhandled + flow->second.held.size();
        if (unhandled > 0)
            log_.Write(Level::Debug, "A connection closed with " + std::to_string(unhandled)
                    + " requests it sent not handed on: its peer had left");
        TellWritten(flow->second, true);
        flows_.erase(flow);
    }
    {
        std::lock_guard<std::mutex> lock(connectionLock_);
        open_.erase(std::remove_if(open_.begin(), open_.end(),
                        [&](const ConnectionHandle& h) { return h.expired() || SameConnection(h, connection); }),
            open_.end());
        for (const DisconnectCallback& callback : disconnectCallbacks_) {
            try {
                callback(connection);
            } catch (const std::exception& e) {
                log_.Write(Level::Warning, std::string("Disconnect handler failed: ") + e.what());
            } catch (...) {
                log_.Write(Level::Warning, "Disconnect handler failed");
            }
        }
    }
    FinishCloseWhenDone();
    websocketpp::lib::error_code ec;
    Endpoint::connection_ptr con = endpoint_.get_con_from_hdl(connection, ec);
    if (!ec && con && con->get_local_close_code() == websocketpp::close::status::message_too_big)
        log_.Write(Level::Warning, "Closed a connection that sent a message over the limit of "
                + std::to_string(maximumMessageSize_.load()) + " bytes");
}

void WebsocketServer::Impl::OnFail(ConnectionHandle connection)
{
    ForgetPending(connection);
    websocketpp::lib::error_code ec;
    Endpoint::connection_ptr con = endpoint_.get_con_from_hdl(connection, ec);
    if (!ec && con) {
        // A peer that never got in is its own trouble, not the server's;
        // handshakes cut short by close() are expected.
        log_.Write(closing_ ? Level::Debug : Level::Warning, con->get_ec().message());
    }
    FinishCloseWhenDone();
}

void WebsocketServer::Impl::OnMessage(ConnectionHandle connection, Endpoint::message_ptr frame)
{
    if (!frame)
        return;
    // Text and binary frames alike carry one JSON message. Message contents may
    // hold secrets: lines name sizes and types, never text.
    auto payload = std::make_shared<std::string>();
    payload->swap(frame->get_raw_payload());
    const std::size_t frameBytes = payload->size();
    const auto queued = inParse_.find(connection);
    if (payload->size() <= InlineParseLimit && queued == inParse_.end()) {
        Deliver(connection, ParseFrame(*payload, *reader_, maximumMessageSize_), frameBytes);
    } else {
        ++inParse_[connection];
        const unsigned generation = generation_;
        const std::size_t fileMessageBytes = maximumMessageSize_;
        parser_.Push([this, connection, payload, generation, fileMessageBytes, frameBytes](Json::CharReader& reader) {
            // The payload goes with this task: its pages are given back as it is read.
            auto parsed = std::make_shared<ParsedFrame>(ParseAndReleaseFrame(*payload, reader, fileMessageBytes));
            Post([this, connection, parsed, generation, frameBytes] {
                if (generation != generation_)
                    return;
                const auto entry = inParse_.find(connection);
                if (entry != inParse_.end() && --entry->second == 0)
                    inParse_.erase(entry);
                Deliver(connection, *parsed, frameBytes);
                Refill(connection);
            });
        });
    }
    // Only here, within the library's read handler, is reading stopped: no
    // read is outstanding afterwards, so that resuming starts exactly one.
    const auto flow = flows_.find(connection);
    if (flow != flows_.end())
        PauseIfFull(connection, flow->second);
}

// A peer that wrote its requests and reset its socket (or ended it) reads no
// answer: its requests are not handed on, and it is read to its end so that
// the library closes it. Checked as each request is handed on, since the
// library sees the end only at its next read.
bool WebsocketServer::Impl::PeerLeft(const ConnectionHandle& connection, Flow& flow)
{
    if (flow.peerLeft)
        return true;
    websocketpp::lib::error_code ec;
    const Endpoint::connection_ptr con = endpoint_.get_con_from_hdl(connection, ec);
    if (ec || !con || !PeerHasLeft(con->get_raw_socket().native_handle()))
        return false;
    flow.peerLeft = true;
    flow.readToEnd = true;
    return true;
}

std::size_t WebsocketServer::Impl::Pending(const ConnectionHandle& connection, const Flow& flow) const
{
    const auto parsing = inParse_.find(connection);
    return flow.inFlight->Count() + flow.held.size() + (parsing == inParse_.end() ? 0 : parsing->second);
}

void WebsocketServer::Impl::PauseIfFull(const ConnectionHandle& connection, Flow& flow)
{
    if (flow.paused || flow.readToEnd || flow.givenUp || closing_)
        return;
    if (!flow.inFlight->AtLimit() && Pending(connection, flow) < flow.countLimit)
        return;
    websocketpp::lib::error_code ec;
    const Endpoint::connection_ptr con = endpoint_.get_con_from_hdl(connection, ec);
    if (ec || !con)
        return;
    if (PeerLeft(connection, flow))
        return; // read on to its end
    // The library's pause_reading() is posted and takes effect only after
    // one more read, which resume_reading() would then double: the flag is
    // set here, in the read handler, so the read that follows is not started.
    con->handle_pause_reading();
    flow.paused = true;
    flow.keptOpen = con;
    flow.inFlight->WakeBelowLimit();
    if (!flow.departureCheck)
        flow.departureCheck = std::make_unique<asio::steady_timer>(io_);
    flow.departureCheck->expires_after(DepartureCheckInterval);
    const unsigned generation = generation_;
    flow.departureCheck->async_wait([this, connection, generation](const asio::error_code& error) {
        if (!error && generation == generation_)
            CheckDeparture(connection);
    });
}

void WebsocketServer::Impl::CheckDeparture(const ConnectionHandle& connection)
{
    const auto found = flows_.find(connection);
    if (found == flows_.end() || !found->second.paused)
        return;
    Flow& flow = found->second;
    websocketpp::lib::error_code ec;
    const Endpoint::connection_ptr con = endpoint_.get_con_from_hdl(connection, ec);
    if (ec || !con)
        return;
    if (PeerHasLeft(con->get_raw_socket().native_handle())) {
        // Reading on lets the library see the end and close the connection.
        flow.readToEnd = true;
        Resume(connection, flow);
        return;
    }
    if (flow.dropDeadline)
        return; // closing: the deadline ends it
    const unsigned generation = generation_;
    flow.departureCheck->expires_after(DepartureCheckInterval);
    flow.departureCheck->async_wait([this, connection, generation](const asio::error_code& error) {
        if (!error && generation == generation_)
            CheckDeparture(connection);
    });
}

// Runs outside the library's read handler only (a posted task or timer).
void WebsocketServer::Impl::Refill(const ConnectionHandle& connection)
{
    for (;;) {
        const auto found = flows_.find(connection);
        if (found == flows_.end())
            return;
        Flow& flow = found->second;
        if (flow.held.empty())
            break;
        if (flow.inFlight->AtLimit()) {
            flow.inFlight->WakeBelowLimit();
            return;
        }
        Flow::Held next = std::move(flow.held.front());
        flow.held.pop_front();
        if (PeerLeft(connection, flow))
            ++flow.leftUnhandled;
        else
            Dispatch(connection, flow, std::move(next.message), next.bytes);
    }
    const auto found = flows_.find(connection);
    if (found == flows_.end() || !found->second.paused)
        return;
    Flow& flow = found->second;
    if (flow.inFlight->AtLimit()) {
        flow.inFlight->WakeBelowLimit();
        return;
    }
    // Frames still with the parse thread come back here as they are delivered.
    if (Pending(connection, flow) < flow.countLimit || flow.readToEnd)
        Resume(connection, flow);
}

// Only an open connection that no close is under way for is read again; one
// being closed ends by its deadline.
void WebsocketServer::Impl::Resume(const ConnectionHandle& connection, Flow& flow)
{
    if (!flow.paused || flow.givenUp || flow.dropDeadline || closing_)
        return;
    websocketpp::lib::error_code ec;
    const Endpoint::connection_ptr con = endpoint_.get_con_from_hdl(connection, ec);
    if (ec || !con || con->get_state() != websocketpp::session::state::open)
        return;
    ReadAgain(flow);
}

// Starts the one read that stopping left out (outside the read handler only).
void WebsocketServer::Impl::ReadAgain(Flow& flow)
{
    flow.paused = false;
    if (flow.departureCheck)
        flow.departureCheck->cancel();
    const Endpoint::connection_ptr con = std::move(flow.keptOpen);
    if (con)
        con->handle_resume_reading();
}

// A request refused past a bound is answered with a failure that names it
// and the bound, ahead of the close, so that its sender does not wait for
// ever. What the answer was, for the log line (empty when none).
std::string WebsocketServer::Impl::AnswerRefused(const ConnectionHandle& connection, const ParsedFrame& frame)
{
    if (!frame.refused || frame.refused->messageType < 0)
        return {};
    // Only a request this server has handlers for is answered: not a
    // response sent back, not a type nobody serves.
    const auto type = static_cast<BrimbleAPI::MessageTypes>(frame.refused->messageType);
    const auto handlers = messageHandlers_.find(type);
    if (handlers == messageHandlers_.end() || handlers->second.empty())
        return {};
    std::string request = TypeName(type);
    if (frame.refused->requestId)
        request += " (request id " + std::to_string(*frame.refused->requestId) + ")";
    const BrimbleMessages::MessageResponse answer(BrimbleAPI::MessageStatus::GeneralFailure,
        request + " refused: its frame " + frame.bound + ".");
    try {
        SendOnLoop(connection, Frame(connection, ToText(answer)));
    } catch (const websocketpp::exception&) {
        return {}; // closed meanwhile: nobody is left to tell
    }
    return "; answered " + request + " with a failure";
}

void WebsocketServer::Impl::Deliver(const ConnectionHandle& connection, const ParsedFrame& frame,
    std::size_t frameBytes)
{
    if (frame.refused)
        log_.Write(Level::Warning, frame.problem + AnswerRefused(connection, frame));
    if (frame.refused && !frame.tooBig)
        return; // read whole, so the connection serves on
    if (frame.tooBig) {
        websocketpp::lib::error_code ec;
        endpoint_.close(connection, websocketpp::close::status::message_too_big, "Message too big", ec);
        const auto closed = flows_.find(connection);
        if (closed != flows_.end() && closed->second.paused)
            DropLater(connection, closed->second); // it would not read the answer
        return;
    }
    if (!frame.message) {
        log_.Write(Level::Error, frame.problem);
        return;
    }
    const auto found = flows_.find(connection);
    if (found == flows_.end())
        return; // closed since it was read: nobody is left to answer
    Flow& flow = found->second;
    if (PeerLeft(connection, flow)) {
        ++flow.leftUnhandled;
        return;
    }
    if (!flow.held.empty() || flow.inFlight->AtLimit()) {
        flow.held.push_back({frame.message, frameBytes});
        flow.inFlight->WakeBelowLimit();
        return;
    }
    Dispatch(connection, flow, frame.message, frameBytes);
}

void WebsocketServer::Impl::Dispatch(const ConnectionHandle& connection, Flow& flow, MessagePointer delivered,
    std::size_t frameBytes)
{
    const auto handlers = messageHandlers_.find(delivered->GetMessageType());
    if (handlers == messageHandlers_.end())
        return;
    const MessagePointer message = flow.inFlight->Counted(std::move(delivered), frameBytes);
    for (const MessageCallback& handler : handlers->second) {
        try {
            handler(connection, message);
        } catch (const std::exception& e) {
            log_.Write(Level::Warning,
                "Handler for " + TypeName(message->GetMessageType()) + " failed: " + e.what());
        } catch (...) {
            log_.Write(Level::Warning, "Handler for " + TypeName(message->GetMessageType()) + " failed");
        }
    }
}

// The library's connection writes its state on the loop thread without the
// lock its send() reads it under, so frames are handed to the connection on
// the loop. Whether the connection is open is told here, from the open list,
// so that the caller still gets the library's error.
Endpoint::message_ptr WebsocketServer::Impl::Frame(const ConnectionHandle& connection, std::string text)
{
    websocketpp::lib::error_code ec;
    const Endpoint::connection_ptr con = endpoint_.get_con_from_hdl(connection, ec);
    if (ec)
        throw websocketpp::exception(ec);
    bool open = false;
    {
        std::lock_guard<std::mutex> lock(sendableLock_);
        open = std::any_of(sendable_.begin(), sendable_.end(),
            [&](const ConnectionHandle& h) { return SameConnection(h, connection); });
    }
    if (!open)
        throw websocketpp::exception(websocketpp::error::make_error_code(websocketpp::error::invalid_state));
    // Prepared here, on the sender's thread, as the library would on the
    // loop: a large answer's check and copy there held every other peer.
    if (!IsUtf8(text))
        throw websocketpp::exception(websocketpp::processor::error::make_error_code(websocketpp::processor::error::invalid_payload));
    Endpoint::message_ptr frame = con->get_message(websocketpp::frame::opcode::text, 0);
    const websocketpp::frame::basic_header header(websocketpp::frame::opcode::text, text.size(), true, false);
    frame->set_header(websocketpp::frame::prepare_header(header, websocketpp::frame::extended_header(text.size())));
    frame->get_raw_payload().swap(text); // no copy of a large answer
    frame->set_prepared(true);
    return frame;
}

void WebsocketServer::Impl::Queue(const ConnectionHandle& connection, Endpoint::message_ptr frame,
    std::function<void()> written)
{
    const unsigned generation = generation_;
    Post([this, connection, frame = std::move(frame), generation, written = std::move(written)]() mutable {
        if (generation == generation_)
            SendOnLoop(connection, frame, std::move(written));
        else if (written)
            written();
    });
}

void WebsocketServer::Impl::SendOnLoop(const ConnectionHandle& connection, const Endpoint::message_ptr& frame,
    std::function<void()> written)
{
    // Told at once wherever the frame is not left waiting for the peer.
    struct Tell {
        std::function<void()>& written;
        ~Tell()
        {
            if (written)
                std::exchange(written, nullptr)();
        }
    } tell{written};
    // A connection that closed since the check has nobody left to tell.
    websocketpp::lib::error_code ec;
    const Endpoint::connection_ptr con = endpoint_.get_con_from_hdl(connection, ec);
    if (!con)
        return;
    const auto found = flows_.find(connection);
    if (found == flows_.end()) {
        con->send(frame);
        return;
    }
    Flow& flow = found->second;
    if (flow.givenUp)
        return;
    const std::size_t bytes = frame->get_payload().size();
    const std::size_t unwritten = con->get_buffered_amount();
    const std::size_t waiting = flow.sent.WaitingBehindNext(unwritten);
    // One frame of any size may wait (a large save asked behind a
    // burst of small answers); the limit holds the rest.
    const std::size_t largest = std::max(flow.sent.LargestBehindNext(), bytes);
    if (unwritten > 0 && waiting + bytes - largest > flow.answerLimit) {
        GiveUp(connection, flow, con, waiting + bytes);
        return;
    }
    if (con->send(frame))
        return;
    const std::uint64_t number = flow.sent.Add(bytes);
    if (written) {
        flow.whenWritten.emplace_back(number, std::exchange(written, nullptr));
        CheckWritten(connection);
    }
}

// While senders wait, the library's unwritten bytes are looked at every few
// milliseconds (it tells of no single write's end).
void WebsocketServer::Impl::CheckWritten(const ConnectionHandle& connection)
{
    const auto found = flows_.find(connection);
    if (found == flows_.end())
        return;
    Flow& flow = found->second;
    websocketpp::lib::error_code ec;
    const Endpoint::connection_ptr con = endpoint_.get_con_from_hdl(connection, ec);
    if (ec || !con) {
        TellWritten(flow, true);
        return;
    }
    flow.sent.WaitingBehindNext(con->get_buffered_amount());
    TellWritten(flow, false);
    if (flow.whenWritten.empty())
        return;
    if (!flow.writtenCheck)
        flow.writtenCheck = std::make_unique<asio::steady_timer>(io_);
    flow.writtenCheck->expires_after(WrittenCheckInterval);
    const unsigned generation = generation_;
    flow.writtenCheck->async_wait([this, connection, generation](const asio::error_code& error) {
        if (!error && generation == generation_)
            CheckWritten(connection);
    });
}

void WebsocketServer::Impl::TellWritten(Flow& flow, bool all)
{
    while (!flow.whenWritten.empty() && (all || flow.whenWritten.front().first < flow.sent.FirstUnwritten())) {
        std::function<void()> written = std::move(flow.whenWritten.front().second);
        flow.whenWritten.pop_front();
        written();
    }
}

void WebsocketServer::Impl::GiveUp(const ConnectionHandle& connection, Flow& flow,
    const Endpoint::connection_ptr& con, std::size_t waiting)
{
    flow.givenUp = true;
    SetSendable(connection, false); // later sends fail as to a closing connection
    TellWritten(flow, true);
    log_.Write(Level::Warning, "Closing a connection that does not read its answers (1001): " + std::to_string(waiting)
            + " bytes would wait behind the one being written, over the limit of "
            + std::to_string(flow.answerLimit));
    websocketpp::lib::error_code ec;
    // Its further requests would only be refused one by one while it closes.
    // (Outside the read handler the read under way still ends; the
    // connection is never read again.)
    if (!flow.paused)
        con->handle_pause_reading();
    flow.keptOpen = con;
    con->close(websocketpp::close::status::going_away, "Answers not read", ec);
    // Its socket is full: the close frame waits behind what it did not read.
    DropLater(connection, flow);
}

void WebsocketServer::Impl::Send(const ConnectionHandle& connection, const BrimbleMessages::ZorvanMessage& message,
    std::function<void()> written)
{
    Queue(connection, Frame(connection, ToText(message)), std::move(written));
}

std::size_t WebsocketServer::Impl::Broadcast(const BrimbleMessages::ZorvanMessage& message)
{
    const std::string text = ToText(message);
    std::vector<ConnectionHandle> open;
    {
        std::lock_guard<std::mutex> lock(connectionLock_);
        open = open_;
    }
    std::size_t sent = 0;
    for (const ConnectionHandle& connection : open) {
        try {
            Queue(connection, Frame(connection, text));
            ++sent;
        } catch (const websocketpp::exception& e) {
            log_.Write(Level::Warning,
                "Could not send " + TypeName(message.GetMessageType()) + " to a connection: " + e.what());
        }
    }
    return sent;
}

std::size_t WebsocketServer::Impl::NumConnections()
{
    std::lock_guard<std::mutex> lock(connectionLock_);
    return open_.size();
}

void WebsocketServer::setRequestsInFlightLimit(std::size_t messages)
{
    impl_->requestsInFlight_ = messages;
}

void WebsocketServer::setUnwrittenAnswerLimit(std::size_t bytes)
{
    impl_->unwrittenAnswerLimit_ = bytes;
}

void WebsocketServer::Impl::SetMaximumMessageSize(std::size_t bytes)
{
    maximumMessageSize_ = bytes;
    Post([this, bytes] { endpoint_.set_max_message_size(bytes); });
}

void WebsocketServer::Impl::SetListenAddress(const std::string& address)
{
    asio::error_code ec;
    const asio::ip::address parsed = asio::ip::make_address(address, ec);
    if (ec)
        throw std::invalid_argument("WebsocketServer: not an IP address: " + address);
    std::lock_guard<std::mutex> lock(stateLock_);
    listenAddress_ = parsed;
}

// ---- WebsocketServer ----

std::size_t WebsocketServer::MessageSizeLimitForFileSize(std::uint64_t maximumFileSize)
{
    return BrimbleUtilities::FileMessageSize(maximumFileSize);
}

WebsocketServer::WebsocketServer() : WebsocketServer(MessageSizeLimitForFileSize(DefaultMaximumFileSize)) {}

WebsocketServer::WebsocketServer(std::size_t maximumMessageSize)
    : impl_(std::make_unique<Impl>(maximumMessageSize))
{
}

WebsocketServer::~WebsocketServer() = default;

void WebsocketServer::init()
{
    impl_->Init();
}

void WebsocketServer::run(int port, bool allowRemote)
{
    impl_->Run(port, allowRemote);
}

void WebsocketServer::run(int port, bool allowRemote, std::ostream& log)
{
    impl_->RunWithStream(port, allowRemote, log);
}

bool WebsocketServer::isListening() const
{
    return impl_->listening_;
}

int WebsocketServer::localPort() const
{
    return impl_->listening_ ? impl_->localPort_.load() : 0;
}

void WebsocketServer::close()
{
    impl_->Close();
}

std::size_t WebsocketServer::numConnections()
{
    return impl_->NumConnections();
}

void WebsocketServer::sendMessage(ConnectionHandle connection, const BrimbleMessages::ZorvanMessage& message)
{
    impl_->Send(connection, message);
}

void WebsocketServer::sendMessage(ConnectionHandle connection, const BrimbleMessages::ZorvanMessage& message,
    std::function<void()> written)
{
    impl_->Send(connection, message, std::move(written));
}

std::size_t WebsocketServer::broadcastMessage(const BrimbleMessages::ZorvanMessage& message)
{
    return impl_->Broadcast(message);
}

void WebsocketServer::connectCallback(const ConnectCallback& callback)
{
    Impl* impl = impl_.get();
    impl->Post([impl, callback] { impl->connectCallbacks_.push_back(callback); });
}

void WebsocketServer::disconnectCallback(const DisconnectCallback& callback)
{
    Impl* impl = impl_.get();
    impl->Post([impl, callback] { impl->disconnectCallbacks_.push_back(callback); });
}

void WebsocketServer::messageCallback(BrimbleAPI::MessageTypes type, const MessageCallback& callback)
{
    Impl* impl = impl_.get();
    impl->Post([impl, type, callback] { impl->messageHandlers_[type].push_back(callback); });
}

void WebsocketServer::setLogSink(LogSink sink)
{
    impl_->log_.SetSink(std::move(sink));
}

void WebsocketServer::setMaximumMessageSize(std::size_t bytes)
{
    impl_->SetMaximumMessageSize(bytes);
}

std::size_t WebsocketServer::maximumMessageSize() const
{
    return impl_->maximumMessageSize_;
}

void WebsocketServer::setListenAddress(const std::string& address)
{
    impl_->SetListenAddress(address);
}

std::string WebsocketServer::certificatePem() const
{
    return std::string(BrimbleServer::CertificateBlock(impl_->pem_));
}
