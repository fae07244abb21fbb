#pragma once

#include "comm/FrameDiscoveryData.h"
#include "messages/data/DetectedDevice.h"

namespace OrvelBridge {

// Turns one discovery answer of a matrix frame into the API record sent to
// the clients that watch discovery.
class BrimbleDiscoveryUtility {
public:
    // Copies only what the answer carries; "supported" is left to the caller.
    static BrimbleMessages::Data::DetectedDevice Create(const OrvelComm::FrameDiscoveryData& data);
};

} // namespace OrvelBridge
