#pragma once

#include "IMatrixCopy.h"
#include "KeltoDeviceDiscovery.h"
#include "UdpEndpoint.h"

#include <functional>
#include <memory>

namespace OrvelComm {

class KeltoSession;

// Owns the matrix discovery and makes matrix sessions.
class KeltoCommunication {
public:
    // Makes the copy of the matrix that a new session works on.
    using MatrixCopyFactory = std::function<std::unique_ptr<IMatrixCopy>(const UdpEndpoint&)>;

    explicit KeltoCommunication(DiscoveryOptions discoveryOptions = DiscoveryOptions());

    KeltoDeviceDiscovery& GetDiscovery() { return discovery_; }
    void SetMatrixCopyFactory(MatrixCopyFactory factory) { copyFactory_ = std::move(factory); }
    // A new session for the endpoint, not started; its copy comes from the
    // factory (an empty copy without one).
    std::unique_ptr<KeltoSession> CreateSession(UdpEndpoint endpoint) const;

private:
    KeltoDeviceDiscovery discovery_;
    MatrixCopyFactory copyFactory_;
};

// The matrix communication root that the bridge core holds for its life.
class OrvelCommunication {
public:
    explicit OrvelCommunication(DiscoveryOptions discoveryOptions = DiscoveryOptions()) : kelto_(std::move(discoveryOptions)) {}
    KeltoCommunication& GetKelto() { return kelto_; }

private:
    KeltoCommunication kelto_;
};

} // namespace OrvelComm
