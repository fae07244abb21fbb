#pragma once

#include <asio/ip/address.hpp>

namespace BrimbleServer {

// Whether a peer at `peer` may open a connection: any peer when remote
// connections are allowed, otherwise only 127.0.0.1, ::1 and ::ffff:127.0.0.1
// (the rest of 127.0.0.0/8 included is refused).
bool IsAcceptedPeer(const asio::ip::address& peer, bool allowRemote);

} // namespace BrimbleServer
