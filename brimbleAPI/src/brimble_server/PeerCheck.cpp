#include "PeerCheck.h"

#include <asio/ip/address_v4.hpp>
#include <asio/ip/address_v6.hpp>

namespace BrimbleServer {

bool IsAcceptedPeer(const asio::ip::address& peer, bool allowRemote)
{
    if (allowRemote)
        return true;
    const auto loopback = asio::ip::address_v4::loopback();
    if (peer.is_v4())
        return peer.to_v4() == loopback;
    const asio::ip::address_v6 v6 = peer.to_v6();
    if (v6.is_loopback())
        return true;
    // The dual-stack listener shows IPv4 peers as IPv4-mapped addresses.
    return v6.is_v4_mapped() && asio::ip::make_address_v4(asio::ip::v4_mapped, v6) == loopback;
}

} // namespace BrimbleServer
