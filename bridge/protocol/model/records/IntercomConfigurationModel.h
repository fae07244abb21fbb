#pragma once

#include "core/Property.h"
#include "model/definitions/IntercomDefinitions.h"
#include "model/records/FrameModels.h"
#include "model/records/RecordEquality.h"

#include "core/DeviceCode.h"

#include <cstdint>
#include <map>
#include <string>

namespace Kelto {
namespace Model {

// Intercom-wide parameters: identity, resource counts, per-port limits,
// options and the words of the file's configuration record. Also used as a
// partial record (one per reply, only its fields set).
class IntercomConfigurationModel {
public:
    // Frame or resource-count changes: what a structure change acts on.
    bool IsAnyStructuralParameterSet() const;
    // Empties the name maps; every other member keeps value and flag.
    void Clear();

    std::map<IntercomDefinitions::AlphaSize, std::string> intercomNames;
    Property<std::string> deviceDescription;
    Property<KeltoProtocol::DeviceCode> deviceType{KeltoProtocol::DEVICE_NONE};
    Property<uint32_t> partnerIP{0};
    Property<uint16_t> portCount{0};
    Property<uint16_t> partyLineCount{0};
    Property<uint16_t> specialListCount{0};
    Property<uint16_t> ifbCount{0};
    Property<uint16_t> ifbSpecialListCount{0};
    Property<uint16_t> relayCount{0};
    Property<uint16_t> isoCount{0};
    Property<uint16_t> assignmentGroupCount{0};
    Property<uint16_t> uplResourceCount{0};
    Property<uint16_t> autoDialCount{0};
    Property<uint16_t> digitalInputCount{0};
    Property<uint16_t> uplStatementCount{0};
    Property<uint16_t> dimCount{0};
    Property<uint16_t> tav4186Count{8};
    Property<uint16_t> tav4186PageCount{8};
    Property<uint16_t> panelsPerPort{0};
    Property<uint16_t> setupPagesPerPort{4};
    Property<uint16_t> keysPerPort{16};
    Property<uint16_t> talkLevels{2};
    Property<uint16_t> listenLevels{1};
    Property<uint16_t> portsWithLabels{0};
    Property<uint16_t> maxLabelsPerPort{0};
    Property<uint16_t> portsWithRemoteVolumes{0};
    Property<uint16_t> remoteVolumesPerPort{0};
    Property<uint32_t> activeTalkColor{0xFFFFFFFF};
    Property<uint32_t> activeListenColor{0xFFFFFFFF};
    Property<uint32_t> activeTalkTextColor{0xFFFFFFFF};
    Property<uint32_t> activeListenTextColor{0xFFFFFFFF};
    Property<uint16_t> slFunctionCount{0};
    Property<uint16_t> status{0};
    Property<uint16_t> version{0};
    Property<uint16_t> storedParameter1{0};
    Property<uint16_t> storedParameter2{8};
    Property<uint16_t> specialFunctionCount{12};
    Property<uint16_t> storedParameter3{0};
    Property<uint16_t> storedParameter4{0};
    Property<uint16_t> inputCount{272};
    Property<uint16_t> outputCount{272};
    Property<uint16_t> portCapacity{272};
    Property<uint16_t> cardCount{17};
    Property<uint16_t> tavCount{15};
    Property<uint16_t> uioCount{6};
    Property<uint16_t> storedParameter5{4};
    Property<uint16_t> storedParameter6{16};
    Property<uint16_t> storedParameter7{1};
    Property<uint16_t> ifbPriorityMinimum{1};
    Property<uint16_t> ifbPriorityMaximum{8};
    Property<uint16_t> trunkPriorityMinimum{0};
    Property<uint16_t> trunkPriorityMaximum{10};
    Property<uint16_t> trunkIFBPriorityMinimum{1};
    Property<uint16_t> trunkIFBPriorityMaximum{3};
    Property<uint16_t> defaultGainA{195};
    Property<uint16_t> defaultGainB{195};
    Property<uint16_t> maximumGain{232};
    Property<uint16_t> minimumGain{152};
    Property<uint16_t> dimVolumeMaximum{255};
    Property<uint16_t> dimVolumeMinimum{0};
    Property<uint16_t> storedParameter10{0};
    Property<uint16_t> storedParameter11{0};
    Property<uint16_t> maxEnhancedTallies{20};
    Property<uint16_t> sipServerCount{0};
    Property<uint16_t> maxFixedTallies{10};
    Property<uint16_t> cloudFramePortCount{0};
    Property<std::string> connectionName;
    Property<std::string> ipAddressText;
    Property<std::string> partnerIPAddressText;
    Property<bool> storedFlag{false};
    Property<bool> deviceFlag1{false};
    Property<bool> deviceFlag2{false};
    Property<bool> deviceFlag3{false};
    Property<bool> deviceFlag4{false};
    Property<bool> deviceFlag5{false};
    Property<bool> deviceFlag6{false};
    Property<bool> deviceFlag7{false};
    Property<bool> deviceFlag8{false};
    Property<bool> deviceFlag9{false};
    std::map<uint16_t, std::string> volumeLabels;
    Property<bool> useInputAlphas{false};
    Property<bool> configFlag6{false};
    Property<bool> autoListenFunctionsPickupAllTalkLevels{false};
    Property<bool> alwaysStackCallersInCallWaitingWindow{false};
    Property<bool> enableUnicodeAlphas{false};
    Property<bool> forceAutonomousModeWhenNoAudioLinksUp{false};
    Property<bool> generateTalliesForInUseTrunkAssignments{true};
    Property<bool> generateTalliesForOffHookBRASKAssignments{true};
    Property<bool> generateIndefinitePartyLineTallies{true};
    Property<bool> generateSnoopTallies{false};
    Property<bool> keyLabelsEnabled{false};
    Property<bool> remoteVolumesEnabled{false};
    Property<bool> useRedundantAudio{false};
    Property<bool> useRingWiring{false};
    Property<bool> useTestAudio{false};
    Property<bool> configFlag0{false};
    Property<bool> vrx16Enabled{false};
    Property<bool> configFlag4{false};
    Property<bool> configFlag9{false};
    Property<bool> configFlag10{false};
    Property<IntercomDefinitions::AlphaSize> defaultAlphaSize{IntercomDefinitions::AlphaSize::Unknown};
    FrameTableModel frameTable;
    CardTableModel cardTable;

    template <int N = 0> // the tuple is built only where a record is compared or walked
    auto Tie() const
    {
        return DeferredTie<N>(intercomNames, deviceDescription, deviceType, partnerIP, portCount, partyLineCount,
                              specialListCount, ifbCount, ifbSpecialListCount, relayCount, isoCount,
                              assignmentGroupCount, uplResourceCount, autoDialCount, digitalInputCount,
                              uplStatementCount, dimCount, tav4186Count, tav4186PageCount, panelsPerPort,
                              setupPagesPerPort, keysPerPort, talkLevels, listenLevels, portsWithLabels,
                              maxLabelsPerPort, portsWithRemoteVolumes, remoteVolumesPerPort, activeTalkColor,
                              activeListenColor, activeTalkTextColor, activeListenTextColor, slFunctionCount, status,
                              version, storedParameter1, storedParameter2, specialFunctionCount, storedParameter3,
                              storedParameter4, inputCount, outputCount, portCapacity, cardCount, tavCount, uioCount,
                              storedParameter5, storedParameter6, storedParameter7, ifbPriorityMinimum,
                              ifbPriorityMaximum, trunkPriorityMinimum, trunkPriorityMaximum, trunkIFBPriorityMinimum,
                              trunkIFBPriorityMaximum, defaultGainA, defaultGainB, maximumGain, minimumGain,
                              dimVolumeMaximum, dimVolumeMinimum, storedParameter10, storedParameter11,
                              maxEnhancedTallies, sipServerCount, maxFixedTallies, cloudFramePortCount, connectionName,
                              ipAddressText, partnerIPAddressText, storedFlag, deviceFlag1, deviceFlag2, deviceFlag3,
                              deviceFlag4, deviceFlag5, deviceFlag6, deviceFlag7, deviceFlag8, deviceFlag9,
                              volumeLabels, useInputAlphas, configFlag6, autoListenFunctionsPickupAllTalkLevels,
                              alwaysStackCallersInCallWaitingWindow, enableUnicodeAlphas,
                              forceAutonomousModeWhenNoAudioLinksUp, generateTalliesForInUseTrunkAssignments,
                              generateTalliesForOffHookBRASKAssignments, generateIndefinitePartyLineTallies,
                              generateSnoopTallies, keyLabelsEnabled, remoteVolumesEnabled, useRedundantAudio,
                              useRingWiring, useTestAudio, configFlag0, vrx16Enabled, configFlag4, configFlag9,
                              configFlag10, defaultAlphaSize, frameTable, cardTable);
    }
    ORVEL_MODEL_EQUALITY(IntercomConfigurationModel)
};

} // namespace Model
} // namespace Kelto
