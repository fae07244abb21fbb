#pragma once

// Temporary home folders, the log file as text, and the orvelbridge program run
// as a child process on loopback.

#include "../../support/TestChildren.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace CoreTest {

using namespace std::chrono_literals;

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

inline std::size_t CountOf(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// A fresh folder removed with everything in it at the end.
class TemporaryHome {
public:
    TemporaryHome()
    {
        char pattern[] = "/tmp/orvel-core-test-XXXXXX";
        path_ = ::mkdtemp(pattern);
    }
    ~TemporaryHome()
    {
        if (!path_.empty())
            std::system(("rm -rf '" + path_ + "'").c_str());
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const std::string& Path() const { return path_; }
    std::string Orvel() const { return path_ + "/.orvel/"; }
    std::string LogFile() const { return Orvel() + "logs/bridge.log"; }
    std::string Log() const { return ReadFile(LogFile()); }

    // Waits until the log holds `text` at least `count` times.
    bool WaitForLog(const std::string& text, std::size_t count = 1, std::chrono::milliseconds timeout = 10s) const
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            if (CountOf(Log(), text) >= count)
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

private:
    std::string path_;
};

// Sets HOME for the life of the object (in-process tests of the core).
class ScopedHome {
public:
    explicit ScopedHome(const std::string& home)
    {
        if (const char* old = std::getenv("HOME"))
            old_ = old;
        ::setenv("HOME", home.c_str(), 1);
    }
    ~ScopedHome()
    {
        if (old_)
            ::setenv("HOME", old_->c_str(), 1);
        else
            ::unsetenv("HOME");
    }

private:
    std::optional<std::string> old_;
};

// orvelbridge as a child process with HOME in `home`, listening on loopback;
// its discovery broadcasts to loopback unless the arguments name an address.
// It ends with the test program (start it on the main thread).
class BridgeProcess {
public:
    BridgeProcess(const TemporaryHome& home, std::vector<std::string> arguments = {"--port=0", "--listen=127.0.0.1"})
        : home_(home)
    {
        bool namesBroadcast = false;
        for (const auto& argument : arguments)
            namesBroadcast = namesBroadcast || argument.rfind("--discovery-broadcast", 0) == 0;
        if (!namesBroadcast)
            arguments.emplace_back(OrvelTestChildren::LoopbackDiscoveryArgument);
        // Everything is prepared before fork: the child only calls what is
        // safe between fork and exec in a threaded process.
        std::string program = ORVELBRIDGE_PROGRAM;
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            if (std::string(*entry).rfind("HOME=", 0) != 0)
                environment.emplace_back(*entry);
        }
        environment.push_back("HOME=" + home.Path());
        std::vector<char*> argv{program.data()};
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (auto& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        const std::string console = home.Path() + "/console.txt";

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
    ~BridgeProcess()
    {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    BridgeProcess(const BridgeProcess&) = delete;
    BridgeProcess& operator=(const BridgeProcess&) = delete;

    // The port from the start-up log, or 0 when it did not start listening.
    int WaitListening(std::chrono::milliseconds timeout = 60s)
    {
        const std::string marker = "OrvelBridge: listening on port ";
        if (!home_.WaitForLog(marker, 1, timeout))
            return 0;
        const std::string log = home_.Log();
        return std::atoi(log.c_str() + log.find(marker) + marker.size());
    }

    void Signal(int signal) { ::kill(pid_, signal); }

    // The exit status once the process has ended within `timeout`.
    std::optional<int> WaitExit(std::chrono::milliseconds timeout = 20s)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(10ms);
        }
        return std::nullopt;
    }

    std::string Console() const { return ReadFile(home_.Path() + "/console.txt"); }

private:
    const TemporaryHome& home_;
    pid_t pid_ = -1;
    bool exited_ = false;
};

} // namespace CoreTest
