#include "PocoLogger.h"

#include <Poco/LogStream.h>
#include <Poco/Logger.h>

#include <map>
#include <memory>

namespace OrvelBridge {

namespace {

// This thread's stream for each logger. Loggers live as long as the process,
// so the streams need no owner but the thread, and a holder destroyed late
// (a static one, at exit) has nothing to remove.
Poco::LogStream& ThreadStream(Poco::Logger& logger)
{
    thread_local std::map<Poco::Logger*, std::unique_ptr<Poco::LogStream>> streams;
    auto found = streams.find(&logger);
    if (found == streams.end())
        found = streams.emplace(&logger, std::make_unique<Poco::LogStream>(logger, Poco::Message::PRIO_INFORMATION, 255))
                    .first;
    return *found->second;
}

} // namespace

PocoLogger::PocoLogger(const std::string& name) : _logger(&Poco::Logger::get(name)) {}

PocoLogger::~PocoLogger() = default;

Poco::LogStream& PocoLogger::GetLogStream() const
{
    return ThreadStream(*_logger);
}

} // namespace OrvelBridge
