#pragma once

#include "WebsocketServer.h"

#include <atomic>
#include <mutex>
#include <string>

namespace BrimbleServer {

// Where the server's and the websocket library's lines go; one per server,
// shared by both library loggers. Lines are written one at a time.
class ServerLog {
public:
    using Level = WebsocketServer::LogLevel;

    void SetSink(WebsocketServer::LogSink sink);
    // Routes every line to `stream`, one line each; returns the sink it replaced.
    WebsocketServer::LogSink StreamSink(std::ostream& stream);
    void Write(Level level, const std::string& text);

    // While the server stops on purpose, the library's complaints about the
    // accept it cancels and the connections it shuts down are expected.
    void SetStopping(bool stopping) { stopping_ = stopping; }
    bool IsStopping() const { return stopping_; }

private:
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    WebsocketServer::LogSink sink_; // empty: standard error / standard output
};

} // namespace BrimbleServer
