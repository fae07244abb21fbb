#include "KeyPanelInfo.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void KeyPanelInfo::VisitFields(Self& self, Visit&& visit)
{
    // "keypanelIndex" is converted even when missing, so a read never keeps -1.
    visit("keypanelIndex", AlwaysConverted(self.keyPanelIndex_));
    visit("configuredKeypanelType", ByPresence(self.configuredKeypanelType_));
    visit("detectedKeypanelType", ByPresence(self.detectedKeypanelType_));
    visit("setupPageIndex", ByPresence(self.setupPageIndex_));
    visit("configuredKeypanelTypeText", ByPresence(self.configuredKeypanelTypeText_));
    visit("detectedKeypanelTypeText", ByPresence(self.detectedKeypanelTypeText_));
    visit("reportedUsage", ByPresence(self.reportedUsage_));
    visit("reportedSoftware", ByPresence(self.reportedSoftware_));
    visit("reportedHide", ByPresence(self.reportedHide_));
    visit("reportedRightAlignment", ByPresence(self.reportedRightAlignment_));
    visit("configuredUsage", ByPresence(self.configuredUsage_));
    visit("configuredSoftware", ByPresence(self.configuredSoftware_));
    visit("configuredHide", ByPresence(self.configuredHide_));
    visit("configuredRightAlignment", ByPresence(self.configuredRightAlignment_));
}

ORVEL_RECORD_IO(KeyPanelInfo)

} // namespace Data
} // namespace BrimbleMessages
