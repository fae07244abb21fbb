#pragma once

#include "core/DeviceCode.h"
#include "core/MACAddress.h"
#include "core/Property.h"

#include <cstdint>
#include <string>

namespace OrvelComm {

// One discovery answer of one frame; only what that answer carries is set.
struct FrameDiscoveryData {
    Property<Kelto::KeltoProtocol::DeviceCode> DeviceType;
    Property<bool> IsActive;
    Property<std::string> Name;
    Property<std::string> Description;
    Property<uint8_t> FrameID;
    Property<uint8_t> FrameCount;
    // IPv4 addresses in host byte order.
    Property<uint32_t> IP;
    Property<Kelto::MACAddress> MAC;
    Property<uint32_t> PartnerIP;
    Property<Kelto::MACAddress> PartnerMAC;
    Property<bool> IsDefinitive;
    Property<uint8_t> PortCount;
    Property<bool> IsLicensed;
    Property<uint16_t> MaxSessions;
    Property<uint16_t> AvailableSessions;
};

} // namespace OrvelComm
