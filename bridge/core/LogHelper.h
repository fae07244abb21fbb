#pragma once

#include "messages/MessageTypes.h"

#include <Poco/LogStream.h>
#include <Poco/Stopwatch.h>

#include <sstream>
#include <string>
#include <utility>

namespace OrvelBridge {

// A text a client chose, as a log line may carry it: at most `limit` bytes,
// and the full length when cut, so that one request cannot write a line past
// the log's rotation.
inline std::string TextForLog(const std::string& text, std::size_t limit = 256)
{
    if (text.size() <= limit)
        return text;
    return text.substr(0, limit) + "... (" + std::to_string(text.size()) + " bytes)";
}

// A key and value of a request or response log line: Key=value.
template <typename Value>
std::pair<const char*, Value> LogPair(const char* key, Value value)
{
    return {key, std::move(value)};
}

// Writes the request line ("Processing Type{Key=value, ...}") and the response
// line ("  Sending Type {Key=value, ...} (N ms)") of one work item. Values are
// written by their stream operators: numbers in decimal, API enumerations by
// their names. Both lines go out at `priority` (information, or debug for the
// reads a client sends by the hundred); below the logger's level nothing is
// formatted.
class LogHelper {
public:
    LogHelper(Poco::LogStream& stream, bool timed, Poco::Message::Priority priority = Poco::Message::PRIO_INFORMATION)
        : _timed(timed), _priority(priority), _stream(&stream)
    {
    }

    // The lines from here on go through `stream`: the stream of the thread
    // that finishes the request, when that is not the one that began it.
    void SetStream(Poco::LogStream& stream) { _stream = &stream; }

    template <typename... Values>
    void LogRequest(BrimbleAPI::MessageTypes type, const std::pair<const char*, Values>&... pairs)
    {
        if (Enabled()) {
            std::ostringstream line;
            line << "Processing " << type;
            if constexpr (sizeof...(pairs) > 0) {
                line << "{";
                WritePairs(line, pairs...);
                line << "}";
            }
            Write(line.str());
        }
        if (_timed)
            _stopwatch.start();
    }

    template <typename... Values>
    void LogResponse(BrimbleAPI::MessageTypes type, const std::pair<const char*, Values>&... pairs)
    {
        if (!Enabled())
            return;
        std::ostringstream line;
        line << "  Sending " << type;
        if constexpr (sizeof...(pairs) > 0) {
            line << " {";
            WritePairs(line, pairs...);
            line << "}";
        }
        if (_timed)
            line << ElapsedSuffix();
        Write(line.str());
    }

    // " (N ms)" and a line end: whole milliseconds since the request line.
    std::string GetElapstedTimeString() const { return ElapsedSuffix() + "\n"; }
    std::string ElapsedSuffix() const { return " (" + std::to_string(_stopwatch.elapsed() / 1000) + " ms)"; }
    bool IsTimed() const { return _timed; }
    // Whether the logger takes this helper's lines.
    bool Enabled() const { return _stream->rdbuf()->logger().is(_priority); }

private:
    // The stream is the thread's own and shared by every writer on it: it is
    // left at information, the level a line without one of its own gets.
    void Write(const std::string& line)
    {
        _stream->priority(_priority) << line << std::endl;
        _stream->information();
    }

    template <typename First, typename... Rest>
    static void WritePairs(std::ostream& out, const std::pair<const char*, First>& first,
        const std::pair<const char*, Rest>&... rest)
    {
        out << first.first << "=" << first.second;
        ((out << ", " << rest.first << "=" << rest.second), ...);
    }

    bool _timed;
    Poco::Message::Priority _priority;
    Poco::Stopwatch _stopwatch;
    Poco::LogStream* _stream;
};

} // namespace OrvelBridge
