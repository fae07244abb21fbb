#include "TestSupport.h"

#include <websocketpp/client.hpp>
#include <websocketpp/config/asio_client.hpp>

#include <openssl/pem.h>

#include <stdexcept>

namespace ServerTest {

struct TestClient::Connection {
    using Client = websocketpp::client<websocketpp::config::asio_tls_client>;

    Connection(int port, const std::string& host)
    {
        client.clear_access_channels(websocketpp::log::alevel::all);
        client.clear_error_channels(websocketpp::log::elevel::all);
        client.init_asio();
        client.set_tls_init_handler([this](websocketpp::connection_hdl) {
            auto context = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_client);
            context->set_verify_mode(asio::ssl::verify_peer);
            // Accept the self-signed certificate, keeping it for inspection.
            context->set_verify_callback([this](bool, asio::ssl::verify_context& verify) {
                X509_STORE_CTX* store = verify.native_handle();
                if (X509_STORE_CTX_get_error_depth(store) == 0)
                    RecordCertificate(X509_STORE_CTX_get_current_cert(store));
                return true;
            });
            return context;
        });
        client.set_open_handler([this](websocketpp::connection_hdl) { state.Update([this] { open = true; }); });
        client.set_fail_handler([this](websocketpp::connection_hdl) { state.Update([this] { failed = true; }); });
        client.set_close_handler([this](websocketpp::connection_hdl h) {
            websocketpp::lib::error_code ec;
            auto con = client.get_con_from_hdl(h, ec);
            state.Update([&] {
                closed = true;
                if (con) {
                    closeCode = con->get_remote_close_code();
                    closeReason = con->get_remote_close_reason();
                    // Who ended it: a close from the peer, one of this side's
                    // own (a frame over its limit), or the socket's end.
                    closeSummary = "remote " + std::to_string(closeCode) + " \"" + closeReason + "\", local "
                        + std::to_string(con->get_local_close_code()) + " \"" + con->get_local_close_reason()
                        + "\", transport \"" + con->get_ec().message() + "\"";
                }
            });
        });
        client.set_message_handler([this](websocketpp::connection_hdl, Client::message_ptr message) {
            state.Update([&] { frames.push_back({message->get_opcode(), message->get_payload()}); });
        });

        const std::string where = host.find(':') == std::string::npos ? host : "[" + host + "]";
        websocketpp::lib::error_code ec;
        Client::connection_ptr connection = client.get_connection("wss://" + where + ":" + std::to_string(port), ec);
        if (ec)
            throw std::runtime_error(ec.message());
        handle = connection->get_handle();
        client.connect(connection);
        // websocketpp works out the host's byte order on the first frame of
        // 64 KiB or more and keeps it in a static, unsynchronised: with a
        // client thread each, two tests' clients would both write it. It is
        // set here, before this client's thread exists.
        websocketpp::lib::net::_htonll(0);
        thread = std::thread([this] { client.run(); });
    }

    void RecordCertificate(X509* certificate)
    {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, certificate);
        char* data = nullptr;
        const long length = BIO_get_mem_data(bio, &data);
        std::string pem(data, static_cast<std::size_t>(length));
        BIO_free(bio);
        std::lock_guard<std::mutex> lock(state.Mutex());
        certificatePem = std::move(pem);
    }

    Client client;
    websocketpp::connection_hdl handle;
    std::thread thread;
    Waiter state;
    bool open = false;
    bool failed = false;
    bool closed = false;
    int closeCode = 0;
    std::string closeReason;
    std::string closeSummary;
    std::string certificatePem;
    std::deque<Frame> frames;
};

TestClient::TestClient(int port, const std::string& host) : connection_(std::make_unique<Connection>(port, host)) {}

TestClient::~TestClient()
{
    Close();
    Connection& c = *connection_;
    if (!c.state.WaitFor([&c] { return c.closed || c.failed; }, std::chrono::seconds(2)))
        c.client.stop();
    c.thread.join();
}

bool TestClient::WaitOpen()
{
    Connection& c = *connection_;
    return c.state.WaitFor([&c] { return c.open || c.failed; }) && IsOpen();
}

bool TestClient::IsOpen()
{
    std::lock_guard<std::mutex> lock(connection_->state.Mutex());
    return connection_->open && !connection_->closed;
}

bool TestClient::WaitFailed()
{
    Connection& c = *connection_;
    return c.state.WaitFor([&c] { return c.failed; });
}

bool TestClient::WaitClosed(std::chrono::milliseconds timeout)
{
    Connection& c = *connection_;
    return c.state.WaitFor([&c] { return c.closed; }, timeout);
}

// A websocketpp connection is not safe to use from two threads at once: its
// own thread reads frames while another would send or close. Sends and the
// close go to that thread, in the order they were asked for.
void TestClient::Send(const std::string& payload, int opcode)
{
    Connection& c = *connection_;
    asio::post(c.client.get_io_service(), [&c, payload, opcode] {
        websocketpp::lib::error_code ec;
        c.client.send(c.handle, payload, static_cast<websocketpp::frame::opcode::value>(opcode), ec);
    });
}

void TestClient::Close()
{
    Connection& c = *connection_;
    asio::post(c.client.get_io_service(), [&c] {
        websocketpp::lib::error_code ignored;
        c.client.close(c.handle, websocketpp::close::status::going_away, "", ignored);
    });
}

std::optional<TestClient::Frame> TestClient::Next(std::chrono::milliseconds timeout)
{
    Connection& c = *connection_;
    if (!c.state.WaitFor([&c] { return !c.frames.empty(); }, timeout))
        return std::nullopt;
    std::lock_guard<std::mutex> lock(c.state.Mutex());
    Frame frame = std::move(c.frames.front());
    c.frames.pop_front();
    return frame;
}

std::optional<std::string> TestClient::NextText(std::chrono::milliseconds timeout)
{
    auto frame = Next(timeout);
    if (!frame)
        return std::nullopt;
    return frame->payload;
}

int TestClient::CloseCode()
{
    std::lock_guard<std::mutex> lock(connection_->state.Mutex());
    return connection_->closeCode;
}

std::string TestClient::CloseReason()
{
    std::lock_guard<std::mutex> lock(connection_->state.Mutex());
    return connection_->closeReason;
}

std::string TestClient::CloseSummary()
{
    std::lock_guard<std::mutex> lock(connection_->state.Mutex());
    return connection_->closed ? connection_->closeSummary : "not closed";
}

std::string TestClient::CertificatePem()
{
    std::lock_guard<std::mutex> lock(connection_->state.Mutex());
    return connection_->certificatePem;
}

} // namespace ServerTest
