#pragma once

#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ifaddrs;

namespace OrvelBridge {

// Stateless helpers where the bridge meets the network; callable from any
// thread. Warnings go to "Orvel.Bridge.NetworkUtilities".
class NetworkUtilities {
public:
    // Adapter name to its IPv4 address in dotted text, ordered by name. A
    // failing adapter query logs an error and gives an empty map.
    static std::map<std::string, std::string> GetLocalNetworkAdapters();
    // The same over another adapter query (getifaddrs' form), so that tests
    // can make the query fail; the list it gives is released with freeifaddrs.
    using AdapterQuery = int (*)(ifaddrs**);
    static std::map<std::string, std::string> GetLocalNetworkAdapters(AdapterQuery query);

    // (true, address) for a dotted-decimal IPv4 text; (false, 0.0.0.0)
    // otherwise, with a warning unless the text is empty.
    static std::pair<bool, boost::asio::ip::address_v4> ValidateIPv4Address(std::string_view text);

    // Resolves "host" or "host:service" (the service then overrides port) to
    // the endpoints of the address families configured on this machine, in
    // the resolver's order; empty, with a warning, when nothing resolved.
    static std::vector<boost::asio::ip::tcp::endpoint> ResolveDNSName(std::string_view host, unsigned short port);
};

} // namespace OrvelBridge
