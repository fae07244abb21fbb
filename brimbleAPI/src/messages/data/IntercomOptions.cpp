#include "IntercomOptions.h"

#include "../FieldIO.h"

namespace BrimbleMessages {
namespace Data {

using namespace RecordIO;

template <typename Self, typename Visit>
void IntercomOptions::VisitFields(Self& self, Visit&& visit)
{
    visit("keysPerPort", self.keysPerPort_);
    visit("setupPagesPerPort", self.setupPagesPerPort_);
    visit("talkLevels", self.talkLevels_);
    visit("maximumIfbPriority", self.maximumIfbPriority_);
    visit("panelsWithKeyLabels", self.panelsWithKeyLabels_);
    visit("keyLabelsPerPanel", self.keyLabelsPerPanel_);
    visit("panelsWithGains", self.panelsWithGains_);
    visit("useInputAlphas", self.useInputAlphas_);
    visit("autoListenFunctionsPickUpAllTalkLevels", self.autoListenFunctionsPickUpAllTalkLevels_);
    visit("alwaysStackCallersInCallWaitingWindow", self.alwaysStackCallersInCallWaitingWindow_);
    visit("enableUnicodeAlphas", self.enableUnicodeAlphas_);
    visit("forceAutonomousModeWhenNoAudioLinksUp", self.forceAutonomousModeWhenNoAudioLinksUp_);
    visit("generateTalliesForInUseTrunkAssignments", self.generateTalliesForInUseTrunkAssignments_);
    visit("generateTalliesForOffHookBRASKAssignments", self.generateTalliesForOffHookBRASKAssignments_);
    visit("generateIndefinitePartyLineTallies", self.generateIndefinitePartyLineTallies_);
    visit("generateSnoopTallies", self.generateSnoopTallies_);
    visit("remoteVolumesPerPort", self.remoteVolumesPerPort_);
}

ORVEL_RECORD_IO(IntercomOptions)

} // namespace Data
} // namespace BrimbleMessages
