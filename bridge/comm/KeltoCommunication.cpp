#include "KeltoCommunication.h"

#include "KeltoSession.h"

namespace OrvelComm {

KeltoCommunication::KeltoCommunication(DiscoveryOptions discoveryOptions) : discovery_(std::move(discoveryOptions)) {}

std::unique_ptr<KeltoSession> KeltoCommunication::CreateSession(UdpEndpoint endpoint) const
{
    return std::make_unique<KeltoSession>(endpoint, copyFactory_ ? copyFactory_(endpoint) : nullptr);
}

} // namespace OrvelComm
