#pragma once

#include <string>

namespace Poco {
class Logger;
}

namespace OrvelBridge {

namespace Settings {
class ConfigurationFile;
}

namespace BridgeLogging {

// Rotated files kept beside bridge.log (bridge.log.0 is the newest).
constexpr int ArchiveCount = 10;

// Attaches the file and console channels to the root logger "Orvel", sets the
// level and returns "Orvel.Bridge". A level name the logging library does not
// know falls back to "information"; a log file that cannot be made leaves the
// console alone. Neither stops the bridge.
Poco::Logger& Configure(const Settings::ConfigurationFile& settings);

} // namespace BridgeLogging
} // namespace OrvelBridge
