#pragma once

#include "EnabledBoolState.h"
#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// Global options of an intercom; a change request sets only those it changes.
class IntercomOptions {
public:
    IntercomOptions() = default;
    ORVEL_RECORD_IO_DECL(IntercomOptions)

    ORVEL_PROPERTY_ACCESSORS(int, KeysPerPort, keysPerPort_)
    ORVEL_PROPERTY_ACCESSORS(int, SetupPagesPerPort, setupPagesPerPort_)
    ORVEL_PROPERTY_ACCESSORS(int, TalkLevels, talkLevels_)
    ORVEL_PROPERTY_ACCESSORS(int, MaximumIfbPriority, maximumIfbPriority_)
    ORVEL_PROPERTY_ACCESSORS(int, PanelsWithKeyLabels, panelsWithKeyLabels_)
    ORVEL_PROPERTY_ACCESSORS(int, KeyLabelsPerPanel, keyLabelsPerPanel_)
    ORVEL_PROPERTY_ACCESSORS(int, PanelsWithGains, panelsWithGains_)
    ORVEL_PROPERTY_ACCESSORS(bool, UseInputAlphas, useInputAlphas_)
    ORVEL_PROPERTY_ACCESSORS(bool, AutoListenFunctionsPickUpAllTalkLevels, autoListenFunctionsPickUpAllTalkLevels_)
    ORVEL_PROPERTY_ACCESSORS(bool, AlwaysStackCallersInCallWaitingWindow, alwaysStackCallersInCallWaitingWindow_)
    ORVEL_PROPERTY_ACCESSORS(bool, EnableUnicodeAlphas, enableUnicodeAlphas_)
    ORVEL_PROPERTY_ACCESSORS(bool, ForceAutonomousModeWhenNoAudioLinksUp, forceAutonomousModeWhenNoAudioLinksUp_)
    ORVEL_PROPERTY_ACCESSORS(bool, GenerateTalliesForInUseTrunkAssignments, generateTalliesForInUseTrunkAssignments_)
    ORVEL_PROPERTY_ACCESSORS(bool, GenerateTalliesForOffHookBRASKAssignments, generateTalliesForOffHookBRASKAssignments_)
    ORVEL_PROPERTY_ACCESSORS(EnabledBoolState, GenerateIndefinitePartyLineTallies, generateIndefinitePartyLineTallies_)
    ORVEL_PROPERTY_ACCESSORS(bool, GenerateSnoopTallies, generateSnoopTallies_)
    ORVEL_PROPERTY_ACCESSORS(int, RemoteVolumesPerPort, remoteVolumesPerPort_)

private:
    ORVEL_RECORD_FIELDS_DECL;

    BrimbleProperty<int> keysPerPort_{0};
    BrimbleProperty<int> setupPagesPerPort_{0};
    BrimbleProperty<int> talkLevels_{0};
    BrimbleProperty<int> maximumIfbPriority_{0};
    BrimbleProperty<int> panelsWithKeyLabels_{0};
    BrimbleProperty<int> keyLabelsPerPanel_{0};
    BrimbleProperty<int> panelsWithGains_{0};
    BrimbleProperty<bool> useInputAlphas_{false};
    BrimbleProperty<bool> autoListenFunctionsPickUpAllTalkLevels_{false};
    BrimbleProperty<bool> alwaysStackCallersInCallWaitingWindow_{false};
    BrimbleProperty<bool> enableUnicodeAlphas_{false};
    BrimbleProperty<bool> forceAutonomousModeWhenNoAudioLinksUp_{false};
    BrimbleProperty<bool> generateTalliesForInUseTrunkAssignments_{false};
    BrimbleProperty<bool> generateTalliesForOffHookBRASKAssignments_{false};
    BrimbleProperty<EnabledBoolState> generateIndefinitePartyLineTallies_;
    BrimbleProperty<bool> generateSnoopTallies_{false};
    BrimbleProperty<int> remoteVolumesPerPort_{0};
};

} // namespace Data
} // namespace BrimbleMessages
