#include "ServerLog.h"

#include <iostream>

namespace BrimbleServer {

void ServerLog::SetSink(WebsocketServer::LogSink sink)
{
    std::lock_guard<std::mutex> lock(mutex_);
    sink_ = std::move(sink);
}

WebsocketServer::LogSink ServerLog::StreamSink(std::ostream& stream)
{
    // Write() holds the lock, so the stream sees one line at a time.
    WebsocketServer::LogSink sink = [&stream](Level, const std::string& text) { stream << text << std::endl; };
    std::lock_guard<std::mutex> lock(mutex_);
    std::swap(sink, sink_);
    return sink;
}

void ServerLog::Write(Level level, const std::string& text)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (sink_) {
        try {
            sink_(level, text);
        } catch (...) {
            // A failing sink must not take the server down with it.
        }
        return;
    }
    std::ostream& out = (level == Level::Error || level == Level::Warning) ? std::cerr : std::cout;
    out << text << '\n';
}

} // namespace BrimbleServer
