#include "BridgeLogging.h"

#include "Settings/ConfigurationFile.h"
#include "core/Logger.h"

#include <Poco/AutoPtr.h>
#include <Poco/ConsoleChannel.h>
#include <Poco/Exception.h>
#include <Poco/File.h>
#include <Poco/FileChannel.h>
#include <Poco/FormattingChannel.h>
#include <Poco/Logger.h>
#include <Poco/Path.h>
#include <Poco/PatternFormatter.h>
#include <Poco/SplitterChannel.h>

#include <iostream>
#include <string>

namespace OrvelBridge {
namespace BridgeLogging {

namespace {

bool IsKnownLevel(const std::string& level)
{
    try {
        Poco::Logger::parseLevel(level);
        return true;
    } catch (const Poco::Exception&) {
        return false;
    }
}

} // namespace

Poco::Logger& Configure(const Settings::ConfigurationFile& settings)
{
    const std::string logFile = settings.GetLogFilePath();
    std::string fileProblem;
    try {
        Poco::File(Poco::Path(logFile).parent()).createDirectories();
        Poco::File(logFile).createFile();
    } catch (const Poco::Exception& e) {
        fileProblem = e.displayText();
    }

    Poco::AutoPtr<Poco::ConsoleChannel> console(new Poco::ConsoleChannel);
    Poco::AutoPtr<Poco::SplitterChannel> splitter(new Poco::SplitterChannel);
    if (fileProblem.empty()) {
        Poco::AutoPtr<Poco::FileChannel> file(new Poco::FileChannel(logFile));
        file->setProperty("rotation", "1 M");
        file->setProperty("archive", "number");
        // Bounded: the oldest archives beyond this count are deleted.
        file->setProperty("purgeCount", std::to_string(ArchiveCount));
        Poco::AutoPtr<Poco::PatternFormatter> formatter(new Poco::PatternFormatter);
        formatter->setProperty("pattern", "%Y-%m-%d %H:%M:%S %s: %t");
        formatter->setProperty("times", "local");
        Poco::AutoPtr<Poco::FormattingChannel> formatting(new Poco::FormattingChannel(formatter, file));
        splitter->addChannel(formatting);
    }
    splitter->addChannel(console);

    Poco::Logger& root = Poco::Logger::get("Orvel");
    root.setChannel(splitter);
    std::string level = settings.GetLoggingLevel();
    const bool levelKnown = IsKnownLevel(level);
    if (!levelKnown)
        level = Settings::ConfigurationFile::DefaultLoggingLevel;
    // Loggers made before this keep their old channel; set the whole tree.
    Poco::Logger::setChannel("Orvel", splitter);
    Poco::Logger::setLevel("Orvel", Poco::Logger::parseLevel(level));
    ::Logger::SetLogLevel(level);

    Poco::Logger& bridge = Poco::Logger::get("Orvel.Bridge");
    if (!fileProblem.empty())
        bridge.error("Log file " + logFile + " cannot be written (" + fileProblem + "); logging to the console only");
    if (!levelKnown)
        bridge.warning("Unknown logging level \"" + settings.GetLoggingLevel() + "\"; using \"information\"");
    return bridge;
}

} // namespace BridgeLogging
} // namespace OrvelBridge
