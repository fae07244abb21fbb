#pragma once

#include <cstdint>
#include <string>

namespace OrvelBridge {
namespace Settings {

// The bridge's settings, read once at start from ~/.orvel/bridge.conf. A missing
// or unreadable file is written with the defaults; a file that exists but holds
// bad JSON or bad values is kept as it is and its valid values are used.
// Messages go to the standard streams: logging does not exist yet.
class ConfigurationFile {
public:
    static constexpr const char* DefaultLoggingLevel = "information";
    static constexpr std::int32_t DefaultTimeout = 90;
    static constexpr std::int32_t DefaultMaximumFileSize = 104857600;
    // Where matrix discovery broadcasts (IPv4, host byte order): the limited
    // broadcast, or another network's broadcast address on a machine with
    // several; a loopback address keeps discovery on this machine.
    static constexpr const char* DiscoveryBroadcastAddressKey = "discoveryBroadcastAddress";
    static constexpr std::uint32_t DefaultDiscoveryBroadcastAddress = 0xFFFFFFFF;

    // Reads (or writes) the file under the HOME folder.
    ConfigurationFile();
    // The same with another home folder (tests).
    explicit ConfigurationFile(const std::string& homeFolder);

    ConfigurationFile(const ConfigurationFile&) = default;
    ConfigurationFile& operator=(const ConfigurationFile&) = default;

    void ReadConfiguationFile();
    // Writes the current values as one compact JSON object; false when the file
    // could not be written (the old file, if any, is left whole).
    bool CreateConfiguratonFile(const std::string& file) const;

    std::string GetConfigurationFilePath() const { return _configurationFilePath; }
    std::string GetLoggingLevel() const { return _loggingLevel; }
    bool GetAllowRemoteConnections() const { return _allowRemoteConnections; }
    std::string GetLogFilePath() const { return _logFilePath; }
    std::int32_t GetTimeout() const { return _timeout; }
    std::int32_t GetMaximumFileSize() const { return _maximumFileSize; }
    std::uint32_t GetDiscoveryBroadcastAddress() const { return _discoveryBroadcastAddress; }

    // A dotted IPv4 address (host byte order) that datagrams can be sent to;
    // false for anything else, 0.0.0.0 included.
    static bool ParseSendAddress(const std::string& text, std::uint32_t& address);
    static std::string AddressText(std::uint32_t address);

    // The folder that holds the bridge's files: home + ".orvel/".
    static std::string OrvelFolder(const std::string& homeFolder);
    // The user's home folder, ending with a separator.
    static std::string HomeFolder();

private:
    void Initialize(const std::string& homeFolder);

    std::string _configurationFilePath;
    std::string _loggingLevel = DefaultLoggingLevel;
    bool _allowRemoteConnections = false;
    std::string _logFilePath;
    std::int32_t _timeout = DefaultTimeout;
    std::int32_t _maximumFileSize = DefaultMaximumFileSize;
    std::uint32_t _discoveryBroadcastAddress = DefaultDiscoveryBroadcastAddress;
};

} // namespace Settings
} // namespace OrvelBridge
