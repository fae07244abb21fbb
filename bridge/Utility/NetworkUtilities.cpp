#include "Utility/NetworkUtilities.h"

#include <Poco/Logger.h>

#include <boost/asio/io_context.hpp>
#include <boost/system/system_error.hpp>

#include <cerrno>
#include <cstring>
#include <exception>

#include <ifaddrs.h>
#include <netdb.h>
#include <sys/socket.h>

namespace OrvelBridge {

namespace {

Poco::Logger& Log()
{
    return Poco::Logger::get("Orvel.Bridge.NetworkUtilities");
}

} // namespace

std::map<std::string, std::string> NetworkUtilities::GetLocalNetworkAdapters()
{
    return GetLocalNetworkAdapters(&getifaddrs);
}

std::map<std::string, std::string> NetworkUtilities::GetLocalNetworkAdapters(AdapterQuery query)
{
    std::map<std::string, std::string> adapters;
    ifaddrs* list = nullptr;
    if (query(&list) != 0) {
        // A request answered with no adapters is better than a stopped bridge.
        Log().error(std::string("getifaddrs: ") + std::strerror(errno));
        if (list != nullptr)
            freeifaddrs(list);
        return adapters;
    }
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET || entry->ifa_name == nullptr)
            continue;
        char host[NI_MAXHOST] = {};
        const int status
            = getnameinfo(entry->ifa_addr, sizeof(sockaddr_in), host, sizeof(host), nullptr, 0, NI_NUMERICHOST);
        if (status != 0) {
            Log().error(std::string("getnameinfo() failed: ") + gai_strerror(status));
            continue;
        }
        adapters[entry->ifa_name] = host;
    }
    freeifaddrs(list);
    return adapters;
}

std::pair<bool, boost::asio::ip::address_v4> NetworkUtilities::ValidateIPv4Address(std::string_view text)
{
    if (text.empty())
        return {false, boost::asio::ip::address_v4()};
    boost::system::error_code error;
    const auto address = boost::asio::ip::make_address_v4(std::string(text), error);
    if (error) {
        const std::string shown = text.size() <= 64 ? std::string(text) : std::string(text.substr(0, 64)) + "...";
        Log().warning("'" + shown + "' is not an IPv4 address: " + error.message());
        return {false, boost::asio::ip::address_v4()};
    }
    return {true, address};
}

std::vector<boost::asio::ip::tcp::endpoint> NetworkUtilities::ResolveDNSName(std::string_view host, unsigned short port)
{
    std::string hostText(host);
    std::string service = std::to_string(port);
    const auto colon = hostText.find(':');
    if (colon != std::string::npos) {
        service = hostText.substr(colon + 1);
        hostText.resize(colon);
    }
    std::vector<boost::asio::ip::tcp::endpoint> endpoints;
    try {
        boost::asio::io_context loop;
        boost::asio::ip::tcp::resolver resolver(loop);
        const auto results
            = resolver.resolve(hostText, service, boost::asio::ip::tcp::resolver::flags::address_configured);
        for (const auto& result : results)
            endpoints.push_back(result.endpoint());
    } catch (const std::exception& error) {
        Log().warning(error.what());
    }
    return endpoints;
}

} // namespace OrvelBridge
