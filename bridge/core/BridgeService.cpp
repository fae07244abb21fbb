#include "BridgeService.h"

#include "OrvelBridge.h"
#include "Settings/ConfigurationFile.h"

#include <Poco/Logger.h>
#include <Poco/NumberParser.h>
#include <Poco/Util/HelpFormatter.h>
#include <Poco/Util/Option.h>
#include <Poco/Util/OptionCallback.h>
#include <Poco/Util/OptionException.h>
#include <Poco/Util/OptionSet.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <thread>

namespace OrvelBridge {

namespace {

// Longest time that stopping may take before the process ends regardless: a
// request waits at most this long after its waits were cancelled.
constexpr auto StopBound = std::chrono::seconds(15);

} // namespace

void BlockTerminationSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGQUIT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

void BridgeService::defineOptions(Poco::Util::OptionSet& options)
{
    ServerApplication::defineOptions(options);
    options.addOption(Poco::Util::Option("help", "h", "Shows these options and ends.")
                          .required(false)
                          .repeatable(false)
                          .callback(Poco::Util::OptionCallback<BridgeService>(this, &BridgeService::HandleHelp)));
    options.addOption(Poco::Util::Option("port", "p", "Port of the websocket server (default 7882; 0: any free port).")
                          .required(false)
                          .repeatable(false)
                          .argument("port")
                          .callback(Poco::Util::OptionCallback<BridgeService>(this, &BridgeService::HandlePort)));
    options.addOption(
        Poco::Util::Option("listen", "l", "Address the websocket server listens on (default: every interface).")
            .required(false)
            .repeatable(false)
            .argument("address")
            .callback(Poco::Util::OptionCallback<BridgeService>(this, &BridgeService::HandleListen)));
    options.addOption(Poco::Util::Option("discovery-broadcast", "",
                                         "IPv4 address that matrix discovery broadcasts to (default: the setting "
                                         "\"discoveryBroadcastAddress\", else 255.255.255.255).")
                          .required(false)
                          .repeatable(false)
                          .argument("address")
                          .callback(Poco::Util::OptionCallback<BridgeService>(
                              this, &BridgeService::HandleDiscoveryBroadcast)));
}

void BridgeService::HandleHelp(const std::string&, const std::string&)
{
    _helpRequested = true;
    Poco::Util::HelpFormatter help(options());
    help.setCommand(commandName());
    help.setUsage("[options]");
    help.setHeader("The intercom configuration bridge. Runs in the foreground until SIGINT or SIGTERM; "
                   "settings in ~/.orvel/bridge.conf, log in ~/.orvel/logs/bridge.log.");
    help.format(std::cout);
    stopOptionsProcessing();
}

void BridgeService::HandlePort(const std::string&, const std::string& value)
{
    unsigned port = 0;
    if (!Poco::NumberParser::tryParseUnsigned(value, port) || port > 65535)
        throw Poco::Util::InvalidArgumentException("port must be a number from 0 to 65535", value);
    _port = static_cast<int>(port);
}

void BridgeService::HandleListen(const std::string&, const std::string& value)
{
    _listenAddress = value;
}

void BridgeService::HandleDiscoveryBroadcast(const std::string&, const std::string& value)
{
    std::uint32_t address = 0;
    if (!Settings::ConfigurationFile::ParseSendAddress(value, address))
        throw Poco::Util::InvalidArgumentException("the discovery broadcast address must be an IPv4 address", value);
    _discoveryBroadcast = address;
}

int BridgeService::main(const std::vector<std::string>&)
{
    if (_helpRequested)
        return EXIT_OK;

    BridgeOptions options;
    options.listenAddress = _listenAddress;
    options.discoveryBroadcastAddress = _discoveryBroadcast;
    // A bridge that cannot listen serves nobody: end the service.
    options.onListenFailure = [](const std::string&) { ::kill(::getpid(), SIGTERM); };
    OrvelBridge core(std::move(options));

    std::thread launcher([&core, this] { core.StartServer(_port); });
    waitForTerminationRequest();
    // StartServer does not wait for anything; once it has returned, the worker
    // it started is there for Stop to join.
    if (launcher.joinable())
        launcher.join();

    std::mutex mutex;
    std::condition_variable stopped;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!stopped.wait_for(lock, StopBound, [&] { return done; })) {
            Poco::Logger::get("Orvel.Bridge").error("Error: the bridge did not stop in time; ending now");
            std::_Exit(EXIT_SOFTWARE);
        }
    });
    Poco::Logger::get("Orvel.Bridge").information("OrvelBridge: Stopping...");
    core.Stop();
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    stopped.notify_all();
    watchdog.join();
    Poco::Logger::get("Orvel.Bridge").information("OrvelBridge: Stopped");
    return core.HasListenFailed() ? EXIT_SOFTWARE : EXIT_OK;
}

} // namespace OrvelBridge
