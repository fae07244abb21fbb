#include "PocoLogger.h"

#include <Poco/LogStream.h>
#include <Poco/Logger.h>

#include <atomic>
#include <map>
#include <memory>

namespace OrvelBridge {

namespace {

std::atomic<unsigned long long> nextId{1};

// Streams of this thread, by holder id. Entries of destroyed holders are
// dropped lazily when the holder goes (on its own thread) or at thread exit.
std::map<unsigned long long, std::unique_ptr<Poco::LogStream>>& ThreadStreams()
{
    thread_local std::map<unsigned long long, std::unique_ptr<Poco::LogStream>> streams;
    return streams;
}

} // namespace

PocoLogger::PocoLogger(const std::string& name) : _logger(&Poco::Logger::get(name)), _id(nextId++) {}

PocoLogger::~PocoLogger()
{
    ThreadStreams().erase(_id);
}

Poco::LogStream& PocoLogger::GetLogStream() const
{
    auto& streams = ThreadStreams();
    auto found = streams.find(_id);
    if (found == streams.end()) {
        auto stream = std::make_unique<Poco::LogStream>(*_logger, Poco::Message::PRIO_INFORMATION, 255);
        found = streams.emplace(_id, std::move(stream)).first;
    }
    return *found->second;
}

} // namespace OrvelBridge
