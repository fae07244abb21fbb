#include "IntercomStructureChange.h"

#include "messages/FrameMessages.h"

namespace OrvelComm {

using Kelto::Message::ResizeParameters;
using Kelto::Model::IntercomConfigurationModel;

namespace {

// Option flags of the configuration: the bit, and whether the bit means the
// option is on (true) or off (false).
struct OptionBit {
    Property<bool> IntercomConfigurationModel::*option;
    IntercomDefinitions::ConfigFlags bit;
    bool setWhen;
};

const OptionBit kOptionBits[] = {
    {&IntercomConfigurationModel::useInputAlphas, 0x20, true},
    {&IntercomConfigurationModel::autoListenFunctionsPickupAllTalkLevels, 0x2, true},
    {&IntercomConfigurationModel::alwaysStackCallersInCallWaitingWindow, 0x4, true},
    {&IntercomConfigurationModel::enableUnicodeAlphas, 0x10000, true},
    {&IntercomConfigurationModel::forceAutonomousModeWhenNoAudioLinksUp, 0x8000, true},
    {&IntercomConfigurationModel::generateTalliesForInUseTrunkAssignments, 0x8, false},
    {&IntercomConfigurationModel::generateTalliesForOffHookBRASKAssignments, 0x800, false},
    {&IntercomConfigurationModel::generateIndefinitePartyLineTallies, 0x1000, false},
    {&IntercomConfigurationModel::generateSnoopTallies, 0x4000, true},
    {&IntercomConfigurationModel::useRedundantAudio, 0x100, true},
    {&IntercomConfigurationModel::useRingWiring, 0x20000, true},
    {&IntercomConfigurationModel::useTestAudio, 0x80, true},
};

// A count and the resize setter it overwrites.
struct Count {
    Property<uint16_t> IntercomConfigurationModel::*count;
    void (ResizeParameters::*set)(uint16_t);
};

const Count kCounts[] = {
    {&IntercomConfigurationModel::portCount, &ResizeParameters::SetPorts},
    {&IntercomConfigurationModel::partyLineCount, &ResizeParameters::SetPartyLines},
    {&IntercomConfigurationModel::ifbCount, &ResizeParameters::SetIFBs},
    {&IntercomConfigurationModel::specialListCount, &ResizeParameters::SetSpecialLists},
    {&IntercomConfigurationModel::relayCount, &ResizeParameters::SetRelays},
    {&IntercomConfigurationModel::isoCount, &ResizeParameters::SetISOs},
    {&IntercomConfigurationModel::assignmentGroupCount, &ResizeParameters::SetAssignmentGroups},
    {&IntercomConfigurationModel::uplResourceCount, &ResizeParameters::SetUPLResources},
    {&IntercomConfigurationModel::ifbSpecialListCount, &ResizeParameters::SetIFBSpecialLists},
    {&IntercomConfigurationModel::digitalInputCount, &ResizeParameters::SetDigitalInputs},
    {&IntercomConfigurationModel::uplStatementCount, &ResizeParameters::SetUPLStatements},
    {&IntercomConfigurationModel::dimCount, &ResizeParameters::SetDIMs},
    {&IntercomConfigurationModel::autoDialCount, &ResizeParameters::SetAutoDials},
    {&IntercomConfigurationModel::tav4186Count, &ResizeParameters::SetTAV4186s},
    {&IntercomConfigurationModel::portsWithRemoteVolumes, &ResizeParameters::SetPortsWithRemoteVolumes},
    {&IntercomConfigurationModel::remoteVolumesPerPort, &ResizeParameters::SetRemoteVolumesPerPort},
    {&IntercomConfigurationModel::panelsPerPort, &ResizeParameters::SetPanelsPerPort},
    {&IntercomConfigurationModel::setupPagesPerPort, &ResizeParameters::SetSetupPagesPerPort},
    // An edited key count counts as a structural edit, so it goes out with
    // the others rather than being dropped.
    {&IntercomConfigurationModel::keysPerPort, &ResizeParameters::SetKeys},
    {&IntercomConfigurationModel::talkLevels, &ResizeParameters::SetTalkLevels},
    {&IntercomConfigurationModel::ifbPriorityMaximum, &ResizeParameters::SetIFBPriorities},
};

} // namespace

IntercomStructureChange::IntercomStructureChange(Operation operation, const IntercomConfigurationModel& model)
    : _operation(operation), _model(model)
{
}

void IntercomStructureChange::SetResizeParameters(const ResizeParameters& parameters) { _parameters = parameters; }

void IntercomStructureChange::BuildMessages() { BuildFrameAndResourceCountChanges(); }

void IntercomStructureChange::BuildFrameAndResourceCountChanges()
{
    if (_model.IsAnyStructuralParameterSet()) {
        const auto& frames = _model.frameTable;
        if (frames.frameCount.IsSet()) {
            _parameters.SetFrames(frames.frameCount.GetValue());
        }
        for (const auto& frame : frames.frames) {
            if (frame.portCount.IsSet()) {
                _parameters.SetFramePortCount(frame.GetIndex(), frame.portCount.GetValue());
            }
        }
        for (const auto& count : kCounts) {
            const auto& value = _model.*count.count;
            if (value.IsSet()) {
                (_parameters.*count.set)(value.GetValue());
            }
        }
        if (_model.defaultAlphaSize.IsSet()) {
            _parameters.SetAlphaSize(_model.defaultAlphaSize.GetValue());
        }
        if (_model.portsWithLabels.IsSet()) {
            _parameters.SetPortsWithLabels(_model.portsWithLabels.GetValue());
        }
        if (_model.maxLabelsPerPort.IsSet()) {
            _parameters.SetLabelsPerPort(_model.maxLabelsPerPort.GetValue());
        }
        auto flags = _parameters.GetConfigFlags();
        for (const auto& option : kOptionBits) {
            const auto& value = _model.*option.option;
            if (!value.IsSet()) {
                continue;
            }
            if (value.GetValue() == option.setWhen) {
                flags |= option.bit;
            } else {
                flags &= ~option.bit;
            }
        }
        _parameters.SetConfigFlags(flags);
        if (_operation == Operation::Apply) {
            _parameters.SetFlags(1);
            auto apply = std::make_unique<Kelto::Message::ReconfigureIntercomRev4>();
            apply->SetResizeParameters(_parameters);
            _messages.push_back(std::move(apply));
        }
    }
    if (_operation == Operation::Test) {
        auto test = std::make_unique<Kelto::Message::ReconfigureIntercomRev3>();
        test->SetResizeParameters(_parameters);
        _messages.push_back(std::move(test));
    }
}

} // namespace OrvelComm
