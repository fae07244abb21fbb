#pragma once

#include <Poco/Util/ServerApplication.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace OrvelBridge {

// The orvelbridge program: runs the bridge core in the foreground until
// SIGINT or SIGTERM, then stops it within a bound.
class BridgeService : public Poco::Util::ServerApplication {
public:
    static constexpr int DefaultPort = 7882;

protected:
    void defineOptions(Poco::Util::OptionSet& options) override;
    int main(const std::vector<std::string>& args) override;

private:
    void HandleHelp(const std::string& name, const std::string& value);
    void HandlePort(const std::string& name, const std::string& value);
    void HandleListen(const std::string& name, const std::string& value);
    void HandleDiscoveryBroadcast(const std::string& name, const std::string& value);

    bool _helpRequested = false;
    int _port = DefaultPort;
    std::string _listenAddress = "::";
    std::optional<std::uint32_t> _discoveryBroadcast;
};

// Blocks the termination signals in the calling thread (and so in every thread
// it starts), so that only the service's wait receives them.
void BlockTerminationSignals();

} // namespace OrvelBridge
