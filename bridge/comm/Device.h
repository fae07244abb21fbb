#pragma once

#include <cstdint>

namespace boost::asio::ip {
class udp;
template <typename InternetProtocol>
class basic_endpoint;
} // namespace boost::asio::ip

// A device the bridge talks to over UDP, known by its IPv4 endpoint, which
// never changes. Kept free of the network library's headers.
class Device {
public:
    using Endpoint = boost::asio::ip::basic_endpoint<boost::asio::ip::udp>;

    explicit Device(const Endpoint& endpoint);
    // Address in host byte order (first octet most significant).
    Device(uint32_t address, uint16_t port) : _address(address), _port(port) {}
    virtual ~Device() = default;

    Endpoint GetRemoteEndpoint() const;
    uint32_t GetRemoteAddress() const { return _address; }
    uint16_t GetRemotePort() const { return _port; }

private:
    uint32_t _address;
    uint16_t _port;
};
