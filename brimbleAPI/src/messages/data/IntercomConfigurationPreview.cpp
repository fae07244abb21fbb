#include "IntercomConfigurationPreview.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void IntercomConfigurationPreview::VisitFields(Self& self, Visit&& visit)
{
    visit("intercomName", self.intercomName_);
    visit("intercomDescription", self.intercomDescription_);
    visit("deviceType", self.intercomDeviceType_);
    visit("partnerIp", self.partnerIp_);
    visit("ipAddress", self.ipAddress_);
    visit("isUnicodeSupported", self.isUnicodeSupported_);
    visit("usesSecondaryDescriptions", self.usesSecondaryDescriptions_);
    visit("uses32CharacterUnicodeDescriptions", self.uses32CharacterUnicodeDescriptions_);
    visit("isAutotableSupported", self.isAutotableSupported_);
    visit("isLeaveListenActiveSupported", self.isLeaveListenActiveSupported_);
    visit("isPPLKeyAssignmentSupported", self.isPPLKeyAssignmentSupported_);
    visit("isCallKeyAssignmentSupported", self.isCallKeyAssignmentSupported_);
    visit("isStageAnnounceSupported", self.isStageAnnounceSupported_);
    visit("isPPLIKeyAssignmentSupported", self.isPPLIKeyAssignmentSupported_);
    visit("isTrunkingActive", self.isTrunkingActive_);
    visit("inputAlphasEnabled", self.isInputAlphasEnabled_);
    visit("frameCount", self.frameCount_);
    visit("portCount", self.portCount_);
    visit("keyCountPerPage", self.keyCountPerPage_);
    visit("talkLayerCount", self.talkLayerCount_);
    visit("isIntercomNameChangeSupported", self.isIntercomNameChangeSupported_);
    visit("resourceCounts", self.resourceCounts_);
    // Elements by the library conversion: numbers and booleans give their text.
    visit("capabilityConflicts", EachConverted(self.capabilityConflicts_));
}

ORVEL_RECORD_IO(IntercomConfigurationPreview)

} // namespace Data
} // namespace BrimbleMessages
