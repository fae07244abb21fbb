#pragma once

#include <string>

namespace Poco {
class LogStream;
class Logger;
} // namespace Poco

namespace OrvelBridge {

// Holder of a log stream on one named logger ("Orvel.Bridge" for every bridge
// class). A Poco log stream is not thread-safe, so each thread writes through
// its own stream of the logger: lines written from different threads never mix.
class PocoLogger {
public:
    explicit PocoLogger(const std::string& name = "Orvel.Bridge");
    ~PocoLogger();
    PocoLogger(const PocoLogger&) = delete;
    PocoLogger& operator=(const PocoLogger&) = delete;

    // The calling thread's stream: pick a priority (information(), warning(),
    // ...), write, end the line with std::endl.
    Poco::LogStream& GetLogStream() const;
    Poco::Logger& GetLogger() const { return *_logger; }

private:
    Poco::Logger* _logger;
};

} // namespace OrvelBridge
