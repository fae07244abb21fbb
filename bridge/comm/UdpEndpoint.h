#pragma once

#include <cstdint>
#include <string>

namespace OrvelComm {

// An IPv4 UDP endpoint; the address in host byte order. Kept free of the
// network library so that widely included headers stay light.
struct UdpEndpoint {
    static constexpr uint16_t kMatrixPort = 27410;
    static constexpr uint16_t kDiscoveryAnswerPort = 27411;

    uint32_t address = 0;
    uint16_t port = 0;

    // Dotted address text ("10.0.0.5"); nullopt-free: an unreadable text gives 0.0.0.0.
    static UdpEndpoint FromString(const std::string& address, uint16_t port = kMatrixPort);
    std::string AddressString() const;

    friend bool operator==(const UdpEndpoint& a, const UdpEndpoint& b)
    {
        return a.address == b.address && a.port == b.port;
    }
    friend bool operator!=(const UdpEndpoint& a, const UdpEndpoint& b) { return !(a == b); }
};

// Dotted text of an address in host byte order.
std::string AddressToString(uint32_t address);

} // namespace OrvelComm
