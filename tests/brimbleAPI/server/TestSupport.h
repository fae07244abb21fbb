#pragma once

// A real TLS websocket client (accepting the server's self-signed certificate)
// and a server running on its own thread, both on loopback only.

#include "WebsocketServer.h"

#include <websocketpp/client.hpp>
#include <websocketpp/config/asio_client.hpp>

#include <openssl/pem.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ServerTest {

using namespace std::chrono_literals;
constexpr auto Patience = 5s;

// Waits on a condition guarded by one mutex.
class Waiter {
public:
    template <typename Predicate>
    bool WaitFor(Predicate predicate, std::chrono::milliseconds timeout = Patience)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, timeout, predicate);
    }
    template <typename Change>
    void Update(Change change)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            change();
        }
        changed_.notify_all();
    }
    std::mutex& Mutex() { return mutex_; }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
};

class TestClient {
public:
    using Client = websocketpp::client<websocketpp::config::asio_tls_client>;
    struct Frame {
        websocketpp::frame::opcode::value opcode;
        std::string payload;
    };

    explicit TestClient(int port, const std::string& host = "127.0.0.1")
    {
        client_.clear_access_channels(websocketpp::log::alevel::all);
        client_.clear_error_channels(websocketpp::log::elevel::all);
        client_.init_asio();
        client_.set_tls_init_handler([this](websocketpp::connection_hdl) {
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
        client_.set_open_handler([this](websocketpp::connection_hdl) { state_.Update([this] { open_ = true; }); });
        client_.set_fail_handler([this](websocketpp::connection_hdl) { state_.Update([this] { failed_ = true; }); });
        client_.set_close_handler([this](websocketpp::connection_hdl h) {
            websocketpp::lib::error_code ec;
            auto con = client_.get_con_from_hdl(h, ec);
            state_.Update([&] {
                closed_ = true;
                if (con) {
                    closeCode_ = con->get_remote_close_code();
                    closeReason_ = con->get_remote_close_reason();
                }
            });
        });
        client_.set_message_handler([this](websocketpp::connection_hdl, Client::message_ptr message) {
            state_.Update([&] { frames_.push_back({message->get_opcode(), message->get_payload()}); });
        });

        const std::string where = host.find(':') == std::string::npos ? host : "[" + host + "]";
        websocketpp::lib::error_code ec;
        Client::connection_ptr connection = client_.get_connection("wss://" + where + ":" + std::to_string(port), ec);
        if (ec)
            throw std::runtime_error(ec.message());
        handle_ = connection->get_handle();
        client_.connect(connection);
        thread_ = std::thread([this] { client_.run(); });
    }

    ~TestClient()
    {
        Close();
        if (!state_.WaitFor([this] { return closed_ || failed_; }, 2s))
            client_.stop();
        thread_.join();
    }

    bool WaitOpen()
    {
        return state_.WaitFor([this] { return open_ || failed_; }) && IsOpen();
    }
    bool IsOpen()
    {
        std::lock_guard<std::mutex> lock(state_.Mutex());
        return open_ && !closed_;
    }
    bool WaitFailed() { return state_.WaitFor([this] { return failed_; }); }
    bool WaitClosed(std::chrono::milliseconds timeout = Patience)
    {
        return state_.WaitFor([this] { return closed_; }, timeout);
    }

    void Send(const std::string& payload, websocketpp::frame::opcode::value opcode = websocketpp::frame::opcode::text)
    {
        client_.send(handle_, payload, opcode);
    }
    void Close()
    {
        websocketpp::lib::error_code ignored;
        client_.close(handle_, websocketpp::close::status::going_away, "", ignored);
    }

    // The next received frame, if one arrives in time.
    std::optional<Frame> Next(std::chrono::milliseconds timeout = Patience)
    {
        if (!state_.WaitFor([this] { return !frames_.empty(); }, timeout))
            return std::nullopt;
        std::lock_guard<std::mutex> lock(state_.Mutex());
        Frame frame = std::move(frames_.front());
        frames_.pop_front();
        return frame;
    }
    std::optional<std::string> NextText(std::chrono::milliseconds timeout = Patience)
    {
        auto frame = Next(timeout);
        if (!frame)
            return std::nullopt;
        return frame->payload;
    }

    int CloseCode()
    {
        std::lock_guard<std::mutex> lock(state_.Mutex());
        return closeCode_;
    }
    std::string CloseReason()
    {
        std::lock_guard<std::mutex> lock(state_.Mutex());
        return closeReason_;
    }
    std::string CertificatePem()
    {
        std::lock_guard<std::mutex> lock(state_.Mutex());
        return certificatePem_;
    }

private:
    void RecordCertificate(X509* certificate)
    {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, certificate);
        char* data = nullptr;
        const long length = BIO_get_mem_data(bio, &data);
        std::string pem(data, static_cast<std::size_t>(length));
        BIO_free(bio);
        std::lock_guard<std::mutex> lock(state_.Mutex());
        certificatePem_ = std::move(pem);
    }

    Client client_;
    websocketpp::connection_hdl handle_;
    std::thread thread_;
    Waiter state_;
    bool open_ = false;
    bool failed_ = false;
    bool closed_ = false;
    int closeCode_ = 0;
    std::string closeReason_;
    std::string certificatePem_;
    std::deque<Frame> frames_;
};

// A server on a free loopback port, run on its own thread, its log captured.
class RunningServer {
public:
    explicit RunningServer(std::size_t maximumMessageSize = WebsocketServer::MessageSizeLimitForFileSize(
                               WebsocketServer::DefaultMaximumFileSize))
        : server(maximumMessageSize)
    {
        // BRIMBLE_SERVER_TEST_LOG=1 echoes the server's lines while debugging.
        const bool echo = std::getenv("BRIMBLE_SERVER_TEST_LOG") != nullptr;
        server.setLogSink([this, echo](WebsocketServer::LogLevel level, const std::string& text) {
            if (echo) {
                const auto now = std::chrono::steady_clock::now().time_since_epoch();
                std::fprintf(stderr, "%lld ms: %s\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 100000),
                    text.c_str());
            }
            log_.Update([&] { lines_.emplace_back(level, text); });
        });
    }

    ~RunningServer() { Stop(); }

    // Registrations made before Start() are in place for the first connection.
    void Start(const std::string& address = "127.0.0.1", bool allowRemote = false)
    {
        server.setListenAddress(address);
        finished_ = false;
        thread_ = std::thread([this, allowRemote] {
            try {
                server.run(0, allowRemote);
            } catch (...) {
                error_ = std::current_exception();
            }
            log_.Update([this] { finished_ = true; });
        });
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        while (!server.isListening() && !Finished() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(2ms);
        port = server.localPort();
    }

    // Closes the server; true when run() returned within `timeout`.
    bool Stop(std::chrono::milliseconds timeout = Patience)
    {
        if (!thread_.joinable())
            return true;
        server.close();
        const bool returned = log_.WaitFor([this] { return finished_; }, timeout);
        thread_.join();
        return returned;
    }

    bool Finished()
    {
        std::lock_guard<std::mutex> lock(log_.Mutex());
        return finished_;
    }

    std::exception_ptr Error() const { return error_; }

    std::size_t Count(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(log_.Mutex());
        std::size_t count = 0;
        for (const auto& line : lines_)
            count += line.second.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
    bool WaitForLine(const std::string& text, std::size_t count = 1)
    {
        return log_.WaitFor([&] {
            std::size_t seen = 0;
            for (const auto& line : lines_)
                seen += line.second.find(text) != std::string::npos ? 1 : 0;
            return seen >= count;
        });
    }
    std::vector<std::pair<WebsocketServer::LogLevel, std::string>> Lines()
    {
        std::lock_guard<std::mutex> lock(log_.Mutex());
        return lines_;
    }

    WebsocketServer server;
    int port = 0;

private:
    std::thread thread_;
    Waiter log_;
    bool finished_ = false;
    std::exception_ptr error_;
    std::vector<std::pair<WebsocketServer::LogLevel, std::string>> lines_;
};

} // namespace ServerTest
