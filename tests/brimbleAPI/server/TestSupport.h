#pragma once

// A real TLS websocket client (accepting the server's self-signed certificate)
// and a server running on its own thread, both on loopback only.

#include "WebsocketServer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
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

// A TLS websocket client on its own thread. Its websocket and TLS code lives in
// TestClient.cpp, compiled once for every test program that uses it.
class TestClient {
public:
    // Frame opcodes as the websocket protocol numbers them.
    static constexpr int Text = 1;
    static constexpr int Binary = 2;
    struct Frame {
        int opcode;
        std::string payload;
    };

    explicit TestClient(int port, const std::string& host = "127.0.0.1");
    ~TestClient();
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;

    bool WaitOpen();
    bool IsOpen();
    bool WaitFailed();
    bool WaitClosed(std::chrono::milliseconds timeout = Patience);

    void Send(const std::string& payload, int opcode = Text);
    void Close();

    // The next received frame, if one arrives in time.
    std::optional<Frame> Next(std::chrono::milliseconds timeout = Patience);
    std::optional<std::string> NextText(std::chrono::milliseconds timeout = Patience);

    int CloseCode();
    std::string CloseReason();
    // Both sides' close codes and reasons and the transport's error, for a
    // failure message.
    std::string CloseSummary();
    std::string CertificatePem();

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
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
