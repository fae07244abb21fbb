#include "api/WebsocketClient.h"

#include "api/AnswerText.h"
#include "api/BridgeCertificate.h"
#include "messages/MessageFactory.h"
#include "messages/MessageText.h"
#include "messages/ZorvanMessage.h"
#include "utilities/FramePadding.h"
#include "utilities/JsonNesting.h"
#include "utilities/TlsTransport.h"
#include "utilities/TransferLimits.h"

#include <json/json.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <websocketpp/client.hpp>
#include <websocketpp/config/asio_client.hpp>

#include <QDebug>

#include <atomic>
#include <cstring>
#include <exception>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <vector>

namespace zorvan_desktopclient {

namespace {

// Hands out the library's message buffers, each reserved at its frame's
// announced size and the JSON scanner's padding, so that a large answer is
// scanned where it lies instead of in a copy.
template <typename Message>
class PaddedMessageManager : public std::enable_shared_from_this<PaddedMessageManager<Message>> {
public:
    using type = PaddedMessageManager<Message>;
    using ptr = std::shared_ptr<type>;
    using weak_ptr = std::weak_ptr<type>;
    using message_ptr = typename Message::ptr;

    message_ptr get_message() { return std::make_shared<Message>(this->shared_from_this()); }
    message_ptr get_message(websocketpp::frame::opcode::value op, std::size_t size)
    {
        return std::make_shared<Message>(this->shared_from_this(), op, size + BrimbleUtilities::FrameTextPadding);
    }
    bool recycle(Message*) { return false; }
};

struct ClientConfig : public websocketpp::config::asio_tls_client {
    using type = ClientConfig;
    using base = websocketpp::config::asio_tls_client;

    using concurrency_type = base::concurrency_type;
    using request_type = base::request_type;
    using response_type = base::response_type;
    using message_type = websocketpp::message_buffer::message<PaddedMessageManager>;
    using con_msg_manager_type = PaddedMessageManager<message_type>;
    using endpoint_msg_manager_type = websocketpp::message_buffer::alloc::endpoint_msg_manager<con_msg_manager_type>;
    using alog_type = base::alog_type;
    using elog_type = base::elog_type;
    using rng_type = base::rng_type;

    using transport_config = BrimbleUtilities::TlsTransportConfig<type, base>;

    using transport_type = websocketpp::transport::asio::endpoint<transport_config>;
};

using Client = websocketpp::client<ClientConfig>;

// OpenSSL may ask about the leaf certificate more than once per handshake;
// the first answer stands.
struct VerifyState {
    bool decided = false;
    bool accept = false;
};

template <typename Callbacks, typename... Args>
void callAll(const Callbacks& callbacks, const char* what, Args&... args)
{
    for (const auto& callback : callbacks) {
        try {
            callback(args...);
        } catch (const std::exception& e) {
            qWarning() << "Websocket" << what << "callback failed:" << e.what();
        } catch (...) {
            qWarning() << "Websocket" << what << "callback failed";
        }
    }
}

// Whether `text` is UTF-8, as a text frame must be: eight bytes at a time
// while they are ASCII (the Base64 bulk of a file's request), byte by byte
// from the first that is not.
bool isUtf8(const std::string& text)
{
    constexpr std::uint64_t HighBits = 0x8080808080808080ull;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, sizeof word);
        if ((word & HighBits) != 0)
            break;
    }
    websocketpp::utf8_validator::validator validator;
    return validator.decode(text.begin() + static_cast<std::ptrdiff_t>(at), text.end()) && validator.complete();
}

// A fresh masking key for each frame, as a client must use.
std::uint32_t maskingKey()
{
    std::uint32_t key = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&key), sizeof key) != 1) {
        static thread_local std::random_device device;
        key = device();
    }
    return key;
}

} // namespace

class WebsocketClient::Impl {
public:
    Impl();

    std::string connect(const std::string& url);
    // Whether a closing handshake was asked of the connection's thread.
    bool close();
    void abort();
    std::error_code sendMessage(const BrimbleMessages::ZorvanMessage* message);
    void sendBuilt(MessageBuilder build);

    template <typename Task>
    void post(Task&& task)
    {
        asio::post(ioContext, std::forward<Task>(task));
    }

    asio::io_context ioContext;
    Client client;

    std::vector<EventCallback> connectCallbacks;
    std::vector<EventCallback> disconnectCallbacks;
    std::vector<EventCallback> failureCallbacks;
    std::map<BrimbleAPI::MessageTypes, std::vector<MessageCallback>> messageCallbacks;

    std::mutex mutex;  // guards connectionHandle and fingerprintFile
    websocketpp::connection_hdl connectionHandle;
    std::string fingerprintFile;
    std::atomic<bool> aborted{false};

private:
    // A failure found only on the connection's thread is logged there.
    std::error_code sendText(std::string text, BrimbleAPI::MessageTypes type);

    void onOpen(websocketpp::connection_hdl handle);
    void onClose(websocketpp::connection_hdl handle);
    void onFail(websocketpp::connection_hdl handle) const;
    void onMessage(websocketpp::connection_hdl handle, Client::message_ptr frame);
    std::shared_ptr<asio::ssl::context> onTls(websocketpp::connection_hdl handle);
    bool verifyPeer(websocketpp::connection_hdl handle, X509* certificate, VerifyState& state);

    std::unique_ptr<Json::CharReader> reader_;
};

WebsocketClient::Impl::Impl()
{
    using websocketpp::lib::placeholders::_1;
    using websocketpp::lib::placeholders::_2;
    client.set_open_handler(websocketpp::lib::bind(&Impl::onOpen, this, _1));
    client.set_close_handler(websocketpp::lib::bind(&Impl::onClose, this, _1));
    client.set_message_handler(websocketpp::lib::bind(&Impl::onMessage, this, _1, _2));
    client.set_fail_handler(websocketpp::lib::bind(&Impl::onFail, this, _1));
    client.set_tls_init_handler(websocketpp::lib::bind(&Impl::onTls, this, _1));
    // Requests go out in short frames one after another (a port's
    // unsubscribe, then its request; a page's keys, then its keypanel): with
    // Nagle's algorithm the second one waited for the bridge's delayed ACK of
    // the first, some 40 ms.
    client.set_tcp_post_init_handler([this](websocketpp::connection_hdl handle) {
        websocketpp::lib::error_code ec;
        if (Client::connection_ptr connection = client.get_con_from_hdl(handle, ec)) {
            asio::error_code ignored;
            connection->get_raw_socket().set_option(asio::ip::tcp::no_delay(true), ignored);
        }
    });
    client.init_asio(&ioContext);
    client.set_max_message_size(BrimbleUtilities::MaximumAnswerSize);

    using alevel = websocketpp::log::alevel;
    client.clear_access_channels(alevel::frame_header | alevel::frame_payload);
    client.set_access_channels(alevel::disconnect);

    // The bridge's frames carry no comments; collecting them costs every value.
    reader_ = BrimbleUtilities::NewJsonReader(false);
}

void WebsocketClient::Impl::onOpen(websocketpp::connection_hdl handle)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        connectionHandle = handle;
    }
    callAll(connectCallbacks, "connect", handle);
}

void WebsocketClient::Impl::onClose(websocketpp::connection_hdl handle)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        connectionHandle.reset();
    }
    callAll(disconnectCallbacks, "disconnect", handle);
}

void WebsocketClient::Impl::onFail(websocketpp::connection_hdl handle) const
{
    callAll(failureCallbacks, "failure", handle);
}

void WebsocketClient::Impl::onMessage(websocketpp::connection_hdl handle, Client::message_ptr frame)
{
    // The resource list of a large intercom is read in parts side by side;
    // a file's open waits on it.
    // What was read is kept until the message is handed on: freeing it is for after.
    std::shared_ptr<void> parts;
    std::shared_ptr<BrimbleMessages::ZorvanMessage> message = answertext::readAnswer(frame->get_payload(), *reader_, &parts);
    if (!message)
        return;
    const auto& callbacks = messageCallbacks[message->GetMessageType()];
    callAll(callbacks, "message", handle, message);
}

std::shared_ptr<asio::ssl::context> WebsocketClient::Impl::onTls(websocketpp::connection_hdl handle)
{
    namespace ssl = asio::ssl;
    auto context = std::make_shared<ssl::context>(ssl::context::tlsv13_client);
    asio::error_code ignored;
    context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv3 | ssl::context::no_tlsv1,
                         ignored);
    // The peer is checked by fingerprint, not by a chain of authorities.
    context->set_verify_mode(ssl::verify_peer, ignored);
    auto state = std::make_shared<VerifyState>();
    context->set_verify_callback(
        [this, handle, state](bool, ssl::verify_context& verify) {
            X509_STORE_CTX* store = verify.native_handle();
            if (X509_STORE_CTX_get_error_depth(store) != 0)
                return true;
            if (!state->decided) {
                state->accept = verifyPeer(handle, X509_STORE_CTX_get_current_cert(store), *state);
                state->decided = true;
            }
            return state->accept;
        },
        ignored);
    return context;
}

bool WebsocketClient::Impl::verifyPeer(websocketpp::connection_hdl handle, X509* certificate, VerifyState&)
{
    std::string peer;
    websocketpp::lib::error_code ec;
    if (Client::connection_ptr connection = client.get_con_from_hdl(handle, ec)) {
        asio::error_code endpointError;
        const auto endpoint = connection->get_raw_socket().remote_endpoint(endpointError);
        if (!endpointError)
            peer = endpoint.address().to_string();
    }
    std::string presented;
    if (certificate != nullptr) {
        unsigned char* der = nullptr;
        const int length = i2d_X509(certificate, &der);
        if (length > 0)
            presented = BridgeCertificate::fingerprintOfDer(der, static_cast<std::size_t>(length));
        OPENSSL_free(der);
    }
    std::string file;
    {
        std::lock_guard<std::mutex> lock(mutex);
        file = fingerprintFile;
    }
    switch (BridgeCertificate::check(peer, presented, file)) {
    case BridgeCertificate::Verdict::Accepted:
        qDebug() << "Bridge certificate verified for" << peer.c_str();
        return true;
    case BridgeCertificate::Verdict::Refused:
        qWarning() << "Bridge certificate of" << peer.c_str()
                   << "does not match the fingerprint in" << file.c_str() << "- connection refused";
        return false;
    case BridgeCertificate::Verdict::NotVerified:
        qWarning() << "The bridge's certificate is not verified (bridge at" << peer.c_str() << ")";
        return true;
    }
    return false;
}

std::string WebsocketClient::Impl::connect(const std::string& url)
{
    websocketpp::lib::error_code ec;
    Client::connection_ptr connection = client.get_connection(url, ec);
    if (ec)
        return ec.message();
    ioContext.restart();
    // An abort before this point would otherwise be undone by the restart.
    if (aborted.load())
        return ec.message();
    client.connect(connection);
    connection.reset();
    try {
        ioContext.run();
    } catch (const std::exception& e) {
        qWarning() << "Websocket loop ended:" << e.what();
    }
    return ec.message();
}

bool WebsocketClient::Impl::close()
{
    if (ioContext.stopped())
        return false;
    websocketpp::connection_hdl handle;
    {
        std::lock_guard<std::mutex> lock(mutex);
        handle = connectionHandle;
    }
    websocketpp::lib::error_code ec;
    Client::connection_ptr connection = client.get_con_from_hdl(handle, ec);
    if (ec || !connection)
        return false; // never opened, or closed already
    // The library reads and writes the connection's state on the connection's
    // thread without its lock, so the state is looked at and changed there.
    post([this, connection] {
        if (connection->get_state() != websocketpp::session::state::open)
            return; // closing already
        websocketpp::lib::error_code error;
        connection->close(websocketpp::close::status::normal, "Shutdown socket close", error);
        if (error)
            abort();
    });
    return true;
}

void WebsocketClient::Impl::abort()
{
    aborted.store(true);
    ioContext.stop();
}

void logRequestNotSent(BrimbleAPI::MessageTypes type, const std::error_code& error)
{
    std::ostringstream name;
    name << type;
    qWarning() << "Request not sent:" << name.str().c_str() << "-" << error.message().c_str();
}

// The frame is made here, not by the library: a file's request is megabytes,
// and the library's own framing checks and masks them byte by byte into a
// zero-filled copy. Here the text is checked, then masked in place, word by
// word, and handed over as it is.
std::error_code WebsocketClient::Impl::sendText(std::string text, BrimbleAPI::MessageTypes type)
{
    websocketpp::connection_hdl handle;
    {
        std::lock_guard<std::mutex> lock(mutex);
        handle = connectionHandle;
    }
    if (!isUtf8(text))
        return websocketpp::processor::error::make_error_code(websocketpp::processor::error::invalid_payload);
    websocketpp::lib::error_code ec;
    try {
        Client::connection_ptr connection = client.get_con_from_hdl(handle, ec);
        if (ec || !connection)
            return ec ? ec : websocketpp::error::make_error_code(websocketpp::error::bad_connection);
        namespace frame = websocketpp::frame;
        Client::message_ptr message = connection->get_message(frame::opcode::text, 0);
        frame::masking_key_type key;
        key.i = maskingKey();
        const std::size_t size = text.size();
        frame::word_mask_exact(reinterpret_cast<std::uint8_t*>(text.data()), size, key);
        message->get_raw_payload().swap(text);
        message->set_header(frame::prepare_header(frame::basic_header(frame::opcode::text, size, true, true),
                                                  frame::extended_header(size, key.i)));
        message->set_prepared(true);
        // The library's state check in send() races its own unlocked writes
        // on the connection's thread: the frame is queued there.
        if (ioContext.get_executor().running_in_this_thread()) {
            client.send(handle, message, ec);
        } else {
            post([this, handle, message, type] {
                websocketpp::lib::error_code error;
                client.send(handle, message, error);
                if (error)
                    logRequestNotSent(type, error);
            });
        }
    } catch (const std::exception&) {
        ec = std::make_error_code(std::errc::io_error);
    }
    return ec;
}

std::error_code WebsocketClient::Impl::sendMessage(const BrimbleMessages::ZorvanMessage* message)
{
    if (message == nullptr)
        return std::make_error_code(std::errc::invalid_argument);
    std::string text;
    try {
        text = BrimbleMessages::ToCompactJson(*message);
    } catch (const std::exception&) {
        return std::make_error_code(std::errc::io_error);
    }
    // Queued behind any built message still posted, so the order holds.
    return sendText(std::move(text), message->GetMessageType());
}

void WebsocketClient::Impl::sendBuilt(MessageBuilder build)
{
    if (!build)
        return;
    post([this, build = std::move(build)] {
        std::shared_ptr<const BrimbleMessages::ZorvanMessage> message;
        std::string text;
        try {
            message = build();
            if (message)
                text = BrimbleMessages::ToCompactJson(*message);
        } catch (const std::exception& e) {
            qWarning() << "Request not built:" << e.what();
            message.reset();
        } catch (...) {
            qWarning() << "Request not built";
            message.reset();
        }
        if (message) {
            if (const std::error_code error = sendText(std::move(text), message->GetMessageType()))
                logRequestNotSent(message->GetMessageType(), error);
        }
    });
}

WebsocketClient::WebsocketClient() : impl_(std::make_unique<Impl>()) {}

WebsocketClient::~WebsocketClient() = default;

std::size_t WebsocketClient::maximumMessageSize() const
{
    return impl_->client.get_max_message_size();
}

void WebsocketClient::connectCallback(const EventCallback& callback)
{
    Impl* impl = impl_.get();
    impl->post([impl, callback] { impl->connectCallbacks.push_back(callback); });
}

void WebsocketClient::disconnectCallback(const EventCallback& callback)
{
    Impl* impl = impl_.get();
    impl->post([impl, callback] { impl->disconnectCallbacks.push_back(callback); });
}

void WebsocketClient::failureCallback(const EventCallback& callback)
{
    Impl* impl = impl_.get();
    impl->post([impl, callback] { impl->failureCallbacks.push_back(callback); });
}

void WebsocketClient::messageCallback(BrimbleAPI::MessageTypes type, const MessageCallback& callback)
{
    Impl* impl = impl_.get();
    impl->post([impl, type, callback] { impl->messageCallbacks[type].push_back(callback); });
}

void WebsocketClient::setCertificateFingerprintFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->fingerprintFile = path;
}

std::string WebsocketClient::connect(const std::string& url)
{
    return impl_->connect(url);
}

void WebsocketClient::close()
{
    impl_->close();
}

void WebsocketClient::shutdown()
{
    if (!impl_->close())
        impl_->abort();
}

void WebsocketClient::abort()
{
    impl_->abort();
}

std::error_code WebsocketClient::sendMessage(const BrimbleMessages::ZorvanMessage* message)
{
    return impl_->sendMessage(message);
}

void WebsocketClient::sendBuilt(MessageBuilder build)
{
    impl_->sendBuilt(std::move(build));
}

} // namespace zorvan_desktopclient
