#include "core/Logger.h"

#include <Poco/AsyncChannel.h>
#include <Poco/AutoPtr.h>
#include <Poco/ConsoleChannel.h>
#include <Poco/LogStream.h>
#include <Poco/Logger.h>

#include <mutex>

namespace {

Poco::Logger* g_comm = nullptr;
std::once_flag g_initialized;

Poco::Logger& Comm()
{
    Logger::Initialize();
    return *g_comm;
}

} // namespace

void Logger::Initialize()
{
    // Two threads may log their first line at once.
    std::call_once(g_initialized, [] {
        Poco::Logger& root = Poco::Logger::get("Orvel");
        if (!root.getChannel()) {
            Poco::AutoPtr<Poco::ConsoleChannel> console(new Poco::ConsoleChannel);
            Poco::AutoPtr<Poco::AsyncChannel> async(new Poco::AsyncChannel(console));
            root.setChannel(async);
        }
        g_comm = &Poco::Logger::get("Orvel.Comm");
    });
}

void Logger::SetLogLevel(Poco::Message::Priority priority)
{
    Comm().setLevel(priority);
}

void Logger::SetLogLevel(const std::string& priority)
{
    Comm().setLevel(priority);
}

bool Logger::IsLogWorthy(Level level)
{
    return Comm().getLevel() >= LevelToPriority(level);
}

Poco::Message::Priority Logger::LevelToPriority(Level level)
{
    switch (level) {
    case Warning:
        return Poco::Message::PRIO_WARNING;
    case Information:
        return Poco::Message::PRIO_INFORMATION;
    case Debug:
        return Poco::Message::PRIO_DEBUG;
    case Trace:
        return Poco::Message::PRIO_TRACE;
    default:
        return Poco::Message::PRIO_CRITICAL;
    }
}

void Logger::Log(Level level, const std::string& text)
{
    Poco::Logger& comm = Comm();
    const Poco::Message::Priority priority = LevelToPriority(level);
    if (comm.getLevel() < priority) {
        return;
    }
    // The stream ends a message at each line end, so a text that already
    // ends its line still gives one message.
    Poco::LogStream stream(comm, priority);
    stream << text << std::endl;
}
