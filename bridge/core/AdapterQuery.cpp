#include "AdapterQuery.h"

#include <ifaddrs.h>
#include <netdb.h>
#include <sys/socket.h>

namespace OrvelBridge {

std::optional<std::map<std::string, std::string>> QueryLocalNetworkAdapters()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return std::nullopt;
    std::map<std::string, std::string> adapters;
    for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET || entry->ifa_name == nullptr)
            continue;
        char host[NI_MAXHOST];
        if (getnameinfo(entry->ifa_addr, sizeof(sockaddr_in), host, sizeof host, nullptr, 0, NI_NUMERICHOST) == 0)
            adapters[entry->ifa_name] = host;
    }
    freeifaddrs(list);
    return adapters;
}

} // namespace OrvelBridge
