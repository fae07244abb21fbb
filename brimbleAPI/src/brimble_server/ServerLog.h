#pragma once

#include "WebsocketServer.h"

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

private:
    std::mutex mutex_;
    WebsocketServer::LogSink sink_; // empty: standard error / standard output
};

} // namespace BrimbleServer
