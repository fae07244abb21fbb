#include "Port.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void Port::VisitFields(Self& self, Visit&& visit)
{
    visit("portIndex", self.portIndex_);
    visit("keyPanelInfo", self.keyPanelInfo_);
    visit("gpioInputStatuses", self.gpioInputStatuses_);
    visit("gpioOutputStatuses", self.gpioOutputStatuses_);
    visit("crossPointGains", self.crossPointGains_);
    visit("partyLineGains", self.partyLineGains_);
    visit("pageCount", self.pageCount_);
    visit("keyLabels", self.keyLabels_);
    visit("setupPageRestrict", self.setupPageRestrict_);
    visit("toneEnabled", self.toneEnabled_);
    visit("keyPanelPrivacy", self.keyPanelPrivacy_);
    visit("portIsBrask", self.portIsBrask_);
    visit("braskDialOutRestrict", self.braskDialOutRestrict_);
    visit("doNotInterrupt", self.doNotInterrupt_);
    visit("keyPanelMirroring", self.keyPanelMirroring_);
    visit("remoteAssignmentGains", self.remoteAssignmentGains_);
    visit("testTone", self.testTone_);
    visit("priorityCallVolume", self.priorityCallVolume_);
    visit("online", self.onlineStatus_);
    visit("priorityCallVolumeGain", self.priorityCallVolumeGain_);
    visit("defaultViewMode", self.defaultViewMode_);
    visit("firmwareVersion", ByPresence(self.firmwareVersion_));
}

ORVEL_RECORD_IO(Port)

} // namespace Data
} // namespace BrimbleMessages
