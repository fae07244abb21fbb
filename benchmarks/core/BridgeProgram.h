#pragma once

// The real orvelbridge program as a child process for benchmarks: HOME in a
// fresh temporary folder (default settings, so the default logging to file and
// console is on; the console goes to a file), listening on a free loopback
// port, its discovery on loopback, ending with the benchmark. Beside it, a
// small TLS websocket client that reads message types without parsing whole
// answers, so that the client stays cheap next to the bridge it measures.

#include "../../tests/support/ProcessStatus.h"
#include "../../tests/support/TestChildren.h"

#include <websocketpp/client.hpp>
#include <websocketpp/config/asio_client.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace BenchmarkBridge {

using namespace std::chrono_literals;

inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

using OrvelTestSupport::StatusMegabytes;

// The value of "messageType" in a compact JSON answer, -1 without one.
inline int MessageTypeOf(const std::string& text)
{
    static const char key[] = "\"messageType\":";
    const auto at = text.find(key);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + sizeof key - 1);
}

// The integer value of `key` in a compact JSON answer, `absent` without one.
inline int IntField(const std::string& text, const std::string& key, int absent = -1)
{
    const std::string quoted = "\"" + key + "\":";
    const auto at = text.find(quoted);
    return at == std::string::npos ? absent : std::atoi(text.c_str() + at + quoted.size());
}

class Program {
public:
    Program()
    {
        char pattern[] = "/tmp/orvel-benchmark-XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            std::abort();
        home_ = pattern;
        // ORVELBRIDGE_PROGRAM in the environment measures another build of
        // the program with the same clients.
        const char* chosen = std::getenv("ORVELBRIDGE_PROGRAM");
        std::string program = chosen != nullptr && *chosen != '\0' ? chosen : ORVELBRIDGE_PROGRAM;
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            if (std::strncmp(*entry, "HOME=", 5) != 0)
                environment.emplace_back(*entry);
        }
        environment.push_back("HOME=" + home_);
        std::string port = "--port=0";
        std::string listen = "--listen=127.0.0.1";
        std::string discovery = OrvelTestChildren::LoopbackDiscoveryArgument;
        std::vector<char*> argv{program.data(), port.data(), listen.data(), discovery.data(), nullptr};
        std::vector<char*> envp;
        for (auto& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        const std::string console = home_ + "/console.txt";
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            OrvelTestChildren::EndWithParent(parent);
            const int out = ::open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::execve(program.c_str(), argv.data(), envp.data());
            ::_exit(127);
        }
    }
    ~Program()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        std::system(("rm -rf '" + home_ + "'").c_str());
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The port from the start-up log; 0 when it did not start listening.
    int WaitListening(std::chrono::milliseconds timeout = 60s) const
    {
        const std::string marker = "OrvelBridge: listening on port ";
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string log = ReadText(LogFile());
            const auto at = log.find(marker);
            if (at != std::string::npos)
                return std::atoi(log.c_str() + at + marker.size());
            std::this_thread::sleep_for(5ms);
        }
        return 0;
    }

    std::string LogFile() const { return home_ + "/.orvel/logs/bridge.log"; }
    std::string ConsoleFile() const { return home_ + "/console.txt"; }

    // Lines written so far to the log folder (rotated archives included) and
    // to the console.
    std::size_t LogLines() const
    {
        std::size_t lines = CountLines(ConsoleFile());
        const std::string folder = home_ + "/.orvel/logs";
        if (DIR* directory = ::opendir(folder.c_str())) {
            while (const dirent* entry = ::readdir(directory))
                if (entry->d_name[0] != '.')
                    lines += CountLines(folder + "/" + entry->d_name);
            ::closedir(directory);
        }
        return lines;
    }
    // The HOME the program runs with; a client in the same HOME pins its certificate.
    const std::string& Home() const { return home_; }
    pid_t Pid() const { return pid_; }

    // A line of /proc/<pid>/status in megabytes ("VmRSS:", "VmHWM:").
    double StatusMegabytes(const char* key) const { return BenchmarkBridge::StatusMegabytes(std::to_string(pid_), key); }

    // User and system CPU seconds the program has used.
    double CpuSeconds() const
    {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const auto close = text.rfind(')');
        if (close == std::string::npos)
            return 0;
        std::istringstream fields(text.substr(close + 2));
        std::string field;
        double ticks = 0;
        for (int index = 3; fields >> field; ++index) {
            if (index == 14 || index == 15)
                ticks += std::strtod(field.c_str(), nullptr);
            if (index == 15)
                break;
        }
        return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }

private:
    static std::size_t CountLines(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::size_t lines = 0;
        char buffer[65536];
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            lines += static_cast<std::size_t>(std::count(buffer, buffer + in.gcount(), '\n'));
            if (!in)
                break;
        }
        return lines;
    }

    std::string home_;
    pid_t pid_ = -1;
};

// One TLS websocket connection driven from the caller's thread: its I/O runs on
// a thread of its own, frames queue until taken.
class Connection {
public:
    using Client = websocketpp::client<websocketpp::config::asio_tls_client>;

    // `maximumMessageSize`: the largest answer taken (0: the library's 32 MB).
    explicit Connection(int port, std::size_t maximumMessageSize = 0)
    {
        client_.clear_access_channels(websocketpp::log::alevel::all);
        if (maximumMessageSize > 0)
            client_.set_max_message_size(maximumMessageSize);
        client_.clear_error_channels(websocketpp::log::elevel::all);
        client_.init_asio();
        client_.set_tls_init_handler([](websocketpp::connection_hdl) {
            auto context = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_client);
            context->set_verify_mode(asio::ssl::verify_none);
            return context;
        });
        client_.set_open_handler([this](websocketpp::connection_hdl) { Update([this] { open_ = true; }); });
        client_.set_fail_handler([this](websocketpp::connection_hdl) { Update([this] { failed_ = true; }); });
        client_.set_close_handler([this](websocketpp::connection_hdl) { Update([this] { failed_ = true; }); });
        client_.set_message_handler([this](websocketpp::connection_hdl, Client::message_ptr message) {
            Update([&] { frames_.push_back(std::move(message->get_raw_payload())); });
        });
        websocketpp::lib::error_code ec;
        auto connection = client_.get_connection("wss://127.0.0.1:" + std::to_string(port), ec);
        if (ec)
            std::abort();
        handle_ = connection->get_handle();
        client_.connect(connection);
        thread_ = std::thread([this] { client_.run(); });
    }
    ~Connection()
    {
        websocketpp::lib::error_code ignored;
        client_.close(handle_, websocketpp::close::status::going_away, "", ignored);
        std::unique_lock<std::mutex> lock(mutex_);
        if (!changed_.wait_for(lock, 2s, [this] { return failed_; }))
            client_.stop();
        lock.unlock();
        thread_.join();
    }

    bool WaitOpen(std::chrono::milliseconds timeout = 30s)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, timeout, [this] { return open_ || failed_; }) && open_ && !failed_;
    }
    void Send(const std::string& text) { client_.send(handle_, text, websocketpp::frame::opcode::text); }

    // The next frame of any type.
    std::optional<std::string> Next(std::chrono::milliseconds timeout = 60s)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!changed_.wait_for(lock, timeout, [this] { return !frames_.empty(); }))
            return std::nullopt;
        std::string frame = std::move(frames_.front());
        frames_.pop_front();
        return frame;
    }

    // The next frame of message type `type`, others skipped.
    std::optional<std::string> NextOfType(int type, std::chrono::milliseconds timeout = 60s)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            if (!changed_.wait_until(lock, deadline, [this] { return !frames_.empty(); }))
                return std::nullopt;
            std::string frame = std::move(frames_.front());
            frames_.pop_front();
            if (MessageTypeOf(frame) == type)
                return frame;
        }
    }

private:
    template <typename Change>
    void Update(Change change)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            change();
        }
        changed_.notify_all();
    }

    Client client_;
    websocketpp::connection_hdl handle_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    bool failed_ = false;
    std::deque<std::string> frames_;
};

} // namespace BenchmarkBridge
