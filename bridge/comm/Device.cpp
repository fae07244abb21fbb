/*
 * Converts between the network library's endpoint and the plain address and port that a device
 * stores.
 */
#include "Device.h"

#include <boost/asio/ip/udp.hpp>

namespace {

uint32_t AddressOf(const Device::Endpoint& endpoint)
{
    const auto address = endpoint.address();
    // An address that is not IPv4 is stored as 0.
    return address.is_v4() ? address.to_v4().to_uint() : 0;
}

} // namespace

Device::Device(const Endpoint& endpoint) : _address(AddressOf(endpoint)), _port(endpoint.port()) {}

Device::Endpoint Device::GetRemoteEndpoint() const
{
    return Endpoint(boost::asio::ip::address_v4(_address), _port);
}
