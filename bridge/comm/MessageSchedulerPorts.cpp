// The port views: one port or all ports (Port), the port file read-out
// (PortFileParameters) and the port-wide tables (GlobalPort).

#include "FileConfigurationQueryMessageBuilder.h"
#include "MessageScheduler.h"
#include "PortParameterQueryMessageBuilder.h"
#include "RequestBuilding.h"
#include "messages/Messages.h"
#include "messages/Messages2.h"

namespace OrvelComm {

using namespace Kelto::Message;
using namespace RequestBuilding;
using Kelto::Capability;
using FunctionType = IntercomDefinitions::FunctionType;
using Builder = PortParameterQueryMessageBuilder;

namespace {

constexpr uint16_t kAllPorts = QueryDataSet::kAll;
constexpr uint32_t kVolumeChunk = 256;

// One request over the port range (p, 1).
template <class Message>
void AppendOnePort(MessageList& messages, uint16_t port)
{
    Append<Message>(messages, [port](Message& m) { m.SetRange(port, 1); });
}

} // namespace

void MessageScheduler::UpdatePortPolledMessages(MessageList& messages, const QueryDataSet& set, int64_t seconds)
{
    // The read-out as the port is selected reads each of its values; none
    // is asked again before its period has passed.
    auto due = [&](Parameter parameter) {
        return ParameterScheduler::IsScheduledAfterReadOut(View::Port, parameter, seconds);
    };
    QueryConfiguration& c = configuration_;
    const uint16_t p = set.GetFunctionIndex();
    const bool all = p == kAllPorts;
    // The Functions view reads restrictions and latch disables of every resource.
    const bool functionsSubscribed = HasSubscription(View::Functions);

    if (!functionsSubscribed && !all &&
        ParameterScheduler::IsScheduledAfterReadOut(View::Functions, Parameter::FunctionRestrictions, seconds)) {
        Append<FunctionRestrictionRequest>(messages, [p](FunctionRestrictionRequest& m) {
            m.SetKeyAssignmentFunctionType(FunctionType::Port);
            m.SetRange(p, 1);
        });
    }
    if (due(Parameter::SetupPageMapping)) {
        RequestSetupPageMapping(messages, p);
    }
    if (due(Parameter::KeypanelTypes)) {
        const uint16_t first = all ? 0 : p;
        const uint16_t count = all ? c.GetPortCount() : 1;
        RequestConfiguredKeypanelTypes(messages, first, count);
        RequestDetectedKeypanelTypes(messages, first, count);
    }
    if (!functionsSubscribed && c.Supports(Capability::LATCH_DISABLE_PER_KA) &&
        due(Parameter::KeyAssignmentLatchDisables)) {
        RequestDefaultLatchDisables(messages, p);
    }
    if (due(Parameter::GPIO)) {
        RequestGPIO(messages, p);
    }
    if (due(Parameter::KeyAssignments)) {
        RequestKeyAssignments(messages, p);
    }
    if (c.SupportsKeyLabels() && due(Parameter::KeyLabels)) {
        RequestKeyLabels(messages, p);
    }
    if (due(Parameter::KeyLatchDisables)) {
        RequestKeyLatchDisables(messages, p);
    }
    if (due(Parameter::KeyRestricts)) {
        RequestKeyRestricts(messages, p);
    }
    if (due(Parameter::KeyStates) && !all) {
        Append<KeyStateRequest>(messages, [p](KeyStateRequest& m) { m.SetPortNumber(p); });
    }
    if (due(Parameter::CrosspointVolumes)) {
        RequestCrosspointVolumes(messages, p);
    }
    if (due(Parameter::PartyLineVolumes)) {
        RequestPartyLineVolumes(messages, p);
    }
    if (due(Parameter::DefaultView)) {
        RequestDefaultView(messages, p);
    }
    if (due(Parameter::SetupPageRestrict)) {
        RequestSetupPageRestrict(messages, p);
    }
    if (due(Parameter::EnableTone)) {
        RequestEnableTone(messages, p);
    }
    if (due(Parameter::PortIsBRASK)) {
        RequestPortIsBRASK(messages, p);
    }
    if (c.Supports(Capability::BRASK_DIALOUT_RESTRICT) && due(Parameter::BRASKDialOutRestrict)) {
        RequestBRASKDialOutRestrict(messages, p);
    }
    if (due(Parameter::KeypanelPrivacy)) {
        RequestKeypanelPrivacy(messages, p);
    }
    if (due(Parameter::DoNotInterrupt)) {
        RequestDoNotInterrupt(messages, p);
    }
    if (c.Supports(Capability::PRIORITY_CALL_VOL) && due(Parameter::PriorityCallVolume)) {
        RequestPriorityCallVolume(messages, p);
    }
    const bool mirroring = c.Supports(Capability::MIRRORING);
    if (mirroring && due(Parameter::MirrorSupervisor)) {
        RequestMirrorSupervisor(messages, p);
    }
    if (mirroring && due(Parameter::ToneStatus)) {
        RequestToneStatus(messages, p);
    }
    // Requests over all ports, asked once however many ports are subscribed.
    const bool first = IsFirstSubscription(set);
    if (c.SupportsKeyLabels() && due(Parameter::KeyLabels) && (all || first)) {
        AppendWholeRange<KeyLabelStateRequest>(messages, c.GetPortCount());
    }
    if (c.SupportsRemoteAssignmentGains() && due(Parameter::RemoteVolumeEnable) && first) {
        AppendWholeRange<RemoteVolumeEnableQuery>(messages, c.GetFunctionTypeCount(FunctionType::Port));
    }
}

void MessageScheduler::UpdatePortFileParametersPolledMessages(MessageList& messages)
{
    FileConfigurationQueryMessageBuilder::GeneratePortMessages(messages, configuration_);
}

void MessageScheduler::UpdateGlobalPortPolledMessages(MessageList& messages, int64_t seconds)
{
    auto due = [&](Parameter parameter) {
        return ParameterScheduler::IsScheduled(View::GlobalPort, parameter, seconds);
    };
    QueryConfiguration& c = configuration_;
    if (due(Parameter::FrameMapping) && c.Supports(Capability::MF_AUTON)) {
        Append<FrameMappingRequest>(messages, [&](FrameMappingRequest& m) {
            m.SetSupportRedundancy(c.SupportsRedundancy());
            m.SetSupportHalvoFrameIsBehindNAT(c.SupportsHalvoFramesBehindNAT());
        });
    }
    if (due(Parameter::TrunkPorts) && c.SupportsTrunking()) {
        AppendWholeRange<TrunkPortRequest>(messages, c.GetPortCount());
    }
    if (due(Parameter::TAV4186Table) && c.SupportsTAV4186s()) {
        Append<TAV4186TableRequest>(messages);
    }
    if (due(Parameter::Trims)) {
        RequestTrims(messages);
    }
    if (due(Parameter::PortAllocationTable) && c.Supports(Capability::TARN_INTERCOM)) {
        // Nothing to ask: the copy makes the table up, once the lock is released.
        simulateTARNTable_ = true;
    }
}

// ---- the per-port family ---------------------------------------------------

void MessageScheduler::RequestSetupPageMapping(MessageList& messages, uint16_t port)
{
    if (port == kAllPorts) {
        Builder::RequestSetupPageMapping(messages, configuration_.GetPortCount());
    } else {
        AppendOnePort<SoftwareRequestExtended>(messages, port);
    }
}

void MessageScheduler::RequestDefaultLatchDisables(MessageList& messages, uint16_t port)
{
    if (port != kAllPorts) {
        Append<KeyAssignmentLatchDisableRequest>(messages, [port](KeyAssignmentLatchDisableRequest& m) {
            m.SetKeyAssignmentFunctionType(FunctionType::Port);
            m.SetRange(port, 1);
        });
    }
}

void MessageScheduler::RequestGPIO(MessageList& messages, uint16_t port)
{
    if (port != kAllPorts) {
        AppendOnePort<LocalLogicRequest>(messages, port);
    }
}

void MessageScheduler::RequestKeyAssignments(MessageList& messages, uint16_t port)
{
    if (port == kAllPorts) {
        Builder::RequestKeyAssignments(messages, configuration_);
        return;
    }
    for (uint32_t page = 0; page < configuration_.GetPageCount(); ++page) {
        Append<KeyAssignmentRequestExtended>(messages, [&](KeyAssignmentRequestExtended& m) {
            m.SetPortNumber(port);
            m.SetPageIndex(static_cast<uint8_t>(page));
        });
    }
}

void MessageScheduler::RequestKeyLabels(MessageList& messages, uint16_t port)
{
    auto labelPages = [&](uint16_t labelled) {
        for (uint32_t page = 0; page < configuration_.GetPageCount(); ++page) {
            Append<KeyLabelRequest>(messages, [&](KeyLabelRequest& m) {
                m.SetPortNumber(labelled);
                m.SetPageIndex(static_cast<uint8_t>(page));
            });
        }
    };
    if (port != kAllPorts) {
        labelPages(port);
        return;
    }
    for (const auto& [labelled, flag] : configuration_.GetPortsConfiguredForKeypanels()) {
        if (flag) {
            labelPages(labelled);
        }
    }
}

void MessageScheduler::RequestKeyLatchDisables(MessageList& messages, uint16_t port)
{
    if (port == kAllPorts) {
        Builder::RequestKeyLatchDisable(messages, configuration_.GetPortCount());
    } else {
        AppendOnePort<DigitalLockRequest>(messages, port);
    }
}

void MessageScheduler::RequestKeyRestricts(MessageList& messages, uint16_t port)
{
    if (port == kAllPorts) {
        Builder::RequestKeyRestricts(messages, configuration_.GetPortCount());
    } else {
        AppendOnePort<KeyRestrictedRequest>(messages, port);
    }
}

void MessageScheduler::RequestCrosspointVolumes(MessageList& messages, uint16_t port)
{
    if (port == kAllPorts) {
        Builder::RequestCrosspointVolumes(messages, configuration_.GetPortCount());
        return;
    }
    AppendChunked<VolumeRequest>(messages, 0, configuration_.GetPortCount(), kVolumeChunk, [port](VolumeRequest& m) {
        m.SetPortNumber(port);
        m.SetVolumeType(IntercomDefinitions::VolumeType::Crosspoint);
    });
}

void MessageScheduler::RequestPartyLineVolumes(MessageList& messages, uint16_t port)
{
    if (port == kAllPorts) {
        Builder::RequestPartyLineVolumes(messages, configuration_);
        return;
    }
    const uint16_t partyLines = configuration_.GetFunctionTypeCount(FunctionType::PartyLine);
    Append<VolumeRequest>(messages, [&](VolumeRequest& m) {
        m.SetPortNumber(port);
        m.SetVolumeType(IntercomDefinitions::VolumeType::PartyLine);
        m.SetRange(0, partyLines);
    });
}

#define ORVEL_PER_PORT(Operation, Message, AllPorts)                             \
    void MessageScheduler::Operation(MessageList& messages, uint16_t port)       \
    {                                                                            \
        if (port == kAllPorts) {                                                 \
            AllPorts;                                                            \
        } else {                                                                 \
            AppendOnePort<Message>(messages, port);                              \
        }                                                                        \
    }

ORVEL_PER_PORT(RequestDefaultView, KeypanelDisplayOptionRequest,
               Builder::RequestDefaultView(messages, configuration_.GetPortCount()))
ORVEL_PER_PORT(RequestSetupPageRestrict, SoftwareRestrictionRequest,
               Builder::RequestSetupPageRestrict(messages, configuration_.GetPortCount()))
ORVEL_PER_PORT(RequestEnableTone, ToneRequest, Builder::RequestEnableTone(messages, configuration_.GetPortCount()))
ORVEL_PER_PORT(RequestPortIsBRASK, BRASKPortRequest,
               Builder::RequestPortIsBRASK(messages, configuration_.GetPortCount()))
ORVEL_PER_PORT(RequestBRASKDialOutRestrict, BRASKRestrictionRequest,
               Builder::RequestBRASKDialoutRestrict(messages, configuration_))
ORVEL_PER_PORT(RequestKeypanelPrivacy, KeypanelPrivacyRequest,
               Builder::RequestKeypanelPrivacy(messages, configuration_.GetPortCount()))
ORVEL_PER_PORT(RequestDoNotInterrupt, DoNotInterruptRequest,
               Builder::RequestDoNotInterrupt(messages, configuration_.GetPortCount()))
ORVEL_PER_PORT(RequestMirrorSupervisor, MirrorSupervisorRequest, Builder::RequestMirrorSupervisor(messages, configuration_))
ORVEL_PER_PORT(RequestToneStatus, ToneStatusRequest, Builder::RequestTestTone(messages, configuration_))

#undef ORVEL_PER_PORT

void MessageScheduler::RequestPriorityCallVolume(MessageList& messages, uint16_t port)
{
    if (port == kAllPorts) {
        Builder::RequestPriorityCallEnableAndVolumes(messages, configuration_);
        return;
    }
    AppendOnePort<VolumePriorityEnabledRequest>(messages, port);
    AppendOnePort<VolumePriorityMinimumRequest>(messages, port);
}

void MessageScheduler::RequestConfiguredKeypanelTypes(MessageList& messages, uint16_t first, uint16_t count)
{
    Builder::RequestKeypanelTypes(messages, configuration_, first, count, true, false);
}

void MessageScheduler::RequestDetectedKeypanelTypes(MessageList& messages, uint16_t first, uint16_t count)
{
    Builder::RequestKeypanelTypes(messages, configuration_, first, count, false, true);
}

void MessageScheduler::RequestTrims(MessageList& messages)
{
    Builder::RequestTrims(messages, configuration_.GetPortCount());
}

} // namespace OrvelComm
