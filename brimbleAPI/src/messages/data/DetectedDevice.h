#pragma once

#include "../Enumerations.h"
#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// One intercom matrix found by network discovery; every key is always written.
class DetectedDevice {
public:
    DetectedDevice() = default;
    ORVEL_RECORD_IO_DECL(DetectedDevice)

    ORVEL_TEXT_ACCESSORS(IpAddress, ipAddress_)
    ORVEL_VALUE_ACCESSORS(BrimbleAPI::IntercomDeviceType, DeviceType, deviceType_)
    ORVEL_VALUE_ACCESSORS(bool, Active, active_)
    ORVEL_VALUE_ACCESSORS(int, MaxSessions, maxSessions_)
    ORVEL_VALUE_ACCESSORS(int, AvailableSessions, availableSessions_)
    ORVEL_TEXT_ACCESSORS(PartnerIpAddress, partnerIpAddress_)
    ORVEL_TEXT_ACCESSORS(Name, name_)
    ORVEL_TEXT_ACCESSORS(Description, description_)
    ORVEL_VALUE_ACCESSORS(int, FrameId, frameId_)
    ORVEL_VALUE_ACCESSORS(int, FrameCount, frameCount_)
    ORVEL_VALUE_ACCESSORS(bool, Supported, supported_)

private:
    ORVEL_RECORD_FIELDS_DECL;

    std::string ipAddress_;
    BrimbleAPI::IntercomDeviceType deviceType_ = BrimbleAPI::IntercomDeviceType::Unknown;
    bool active_ = false;
    int maxSessions_ = -1;
    int availableSessions_ = -1;
    std::string partnerIpAddress_;
    std::string name_;
    std::string description_;
    int frameId_ = -1;
    int frameCount_ = -1;
    bool supported_ = false;
};

} // namespace Data
} // namespace BrimbleMessages
