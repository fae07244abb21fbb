#pragma once

// The index conversions of the list editors, each written once.

namespace zorvan_desktopclient {
namespace listindex {

// The client counts lists, ports, IFBs and every other resource from 1, the
// bridge from 0. Every index the editors send passes through here.
constexpr int toBridge(int clientIndex) { return clientIndex - 1; }

// A party line member's resourceIndex is the exception: the response handling
// stores the bridge's index, so it is sent as it is.
template <typename PartyLineMemberT>
int partyLineMemberToBridge(const PartyLineMemberT& member)
{
    return member.resourceIndex();
}

// A special list has four relay slots. Actions and the bridge number them 0 to
// 3; the list entity holds them as relayIndex1 to relayIndex4.
constexpr int RelayCount = 4;
constexpr bool isRelayIndex(int relayIndex) { return relayIndex >= 0 && relayIndex < RelayCount; }

// The IFB special list's "no listen source" on the wire.
constexpr int NoListenSource = 65535;

// Assigning the special function that stands for no assignment to an IFB port
// sends this port number.
constexpr int NoIfbPort = -1;

} // namespace listindex
} // namespace zorvan_desktopclient
