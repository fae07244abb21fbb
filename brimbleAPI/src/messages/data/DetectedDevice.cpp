#include "DetectedDevice.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void DetectedDevice::VisitFields(Self& self, Visit&& visit)
{
    visit("ipAddress", self.ipAddress_);
    visit("deviceType", self.deviceType_);
    visit("isActive", self.active_);
    visit("maxSessions", self.maxSessions_);
    visit("availableSessions", self.availableSessions_);
    visit("ipPartner", self.partnerIpAddress_);
    visit("name", self.name_);
    visit("description", self.description_);
    visit("frameId", self.frameId_);
    visit("frameCount", self.frameCount_);
    visit("supported", self.supported_);
}

ORVEL_RECORD_IO(DetectedDevice)

} // namespace Data
} // namespace BrimbleMessages
