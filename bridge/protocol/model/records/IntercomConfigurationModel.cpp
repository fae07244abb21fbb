#include "model/records/IntercomConfigurationModel.h"

namespace Kelto {
namespace Model {

bool IntercomConfigurationModel::IsAnyStructuralParameterSet() const
{
    if (frameTable.IsAnyStructuralParameterSet()) {
        return true;
    }
    const Property<uint16_t>* counts[] = {
        &portCount,        &partyLineCount,    &specialListCount,  &ifbCount,
        &ifbSpecialListCount, &relayCount,     &isoCount,          &assignmentGroupCount,
        &uplResourceCount, &autoDialCount,     &digitalInputCount, &uplStatementCount,
        &dimCount,         &tav4186Count,      &panelsPerPort,     &setupPagesPerPort,
        &keysPerPort,      &talkLevels,        &ifbPriorityMaximum, &portsWithLabels,
        &maxLabelsPerPort, &portsWithRemoteVolumes, &remoteVolumesPerPort,
    };
    for (const auto* count : counts) {
        if (count->IsSet()) {
            return true;
        }
    }
    const Property<bool>* options[] = {
        &useInputAlphas,
        &autoListenFunctionsPickupAllTalkLevels,
        &alwaysStackCallersInCallWaitingWindow,
        &enableUnicodeAlphas,
        &forceAutonomousModeWhenNoAudioLinksUp,
        &generateTalliesForInUseTrunkAssignments,
        &generateTalliesForOffHookBRASKAssignments,
        &generateIndefinitePartyLineTallies,
        &generateSnoopTallies,
        &useRedundantAudio,
        &useRingWiring,
        &useTestAudio,
    };
    for (const auto* option : options) {
        if (option->IsSet()) {
            return true;
        }
    }
    return false;
}

void IntercomConfigurationModel::Clear()
{
    intercomNames.clear();
    volumeLabels.clear();
}

ORVEL_MODEL_EQUALITY_DEFINITION(IntercomConfigurationModel)

} // namespace Model
} // namespace Kelto
