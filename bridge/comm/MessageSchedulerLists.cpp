// The list views (party lines, IFBs, special lists, IFB special lists,
// assignment groups) and the configuration, frame and status views.

#include "FileConfigurationQueryMessageBuilder.h"
#include "MessageScheduler.h"
#include "PortParameterQueryMessageBuilder.h"
#include "PortStatusTracker.h"
#include "RequestBuilding.h"
#include "messages/Messages.h"
#include "messages/Messages2.h"

#include <algorithm>

namespace OrvelComm {

using namespace Kelto::Message;
using namespace RequestBuilding;
using Kelto::Capability;
using FunctionType = IntercomDefinitions::FunctionType;
using FileBuilder = FileConfigurationQueryMessageBuilder;
using MachineType = Kelto::MachineDefinitions::MachineType;

namespace {

constexpr uint16_t kAllLists = QueryDataSet::kAll;
constexpr uint32_t kIFBChunk = 128;
constexpr uint32_t kListenSourceChunk = 256;
constexpr uint32_t kIFBDIMChunk = 256;
constexpr uint32_t kPortStatusChunk = 200;

// Frames addressed by an 8-bit index: frames beyond 255 are not asked.
uint32_t FrameEnd8(size_t frames) { return static_cast<uint32_t>(std::min<size_t>(frames, 256)); }
uint32_t FrameEnd16(size_t frames) { return static_cast<uint32_t>(std::min<size_t>(frames, kIndexEnd)); }

template <class Message>
void AppendListRequest(MessageList& messages, uint16_t list, uint16_t rangeCount)
{
    Append<Message>(messages, [&](Message& m) {
        m.SetFunctionIndex(list);
        m.SetRange(0, rangeCount);
    });
}

} // namespace

void MessageScheduler::UpdatePartyLinePolledMessages(MessageList& messages, const QueryDataSet& set, int64_t seconds)
{
    const uint16_t line = set.GetFunctionIndex();
    if (line == kAllLists) {
        const uint16_t count = configuration_.GetFunctionTypeCount(FunctionType::PartyLine);
        for (uint32_t each = 0; each < count; ++each) {
            UpdatePartyLinePolledMessages(messages, static_cast<uint16_t>(each), seconds);
        }
    } else {
        UpdatePartyLinePolledMessages(messages, line, seconds);
    }
    auto due = [&](Parameter parameter) { return ParameterScheduler::IsScheduled(View::PartyLine, parameter, seconds); };
    const bool local = due(Parameter::LocalTally);
    const bool trunk = due(Parameter::TrunkTally);
    if (configuration_.IsPartyLineTallySupported() && (local || trunk) && IsFirstSubscription(set)) {
        const uint16_t lines = configuration_.GetFunctionTypeCount(FunctionType::PartyLine);
        if (local) {
            AppendWholeRange<PartyLineLocalTallyRequest>(messages, lines);
        }
        if (trunk) {
            AppendWholeRange<PartyLineTrunkTallyRequest>(messages, lines);
        }
    }
}

void MessageScheduler::UpdatePartyLinePolledMessages(MessageList& messages, uint16_t partyLine, int64_t seconds)
{
    auto due = [&](Parameter parameter) { return ParameterScheduler::IsScheduled(View::PartyLine, parameter, seconds); };
    const uint16_t ports = configuration_.GetFunctionTypeCount(FunctionType::Port);
    if (due(Parameter::Members)) {
        AppendListRequest<PartyLineRequestExtended>(messages, partyLine, ports);
    }
    if (due(Parameter::PartyLineKeys)) {
        AppendListRequest<PartyLineKeyRequestExtended>(messages, partyLine, ports);
    }
}

void MessageScheduler::UpdatePartyLineFileParametersPolledMessages(MessageList& messages)
{
    FileBuilder::GeneratePartyLineMessages(messages, configuration_);
}

void MessageScheduler::UpdateIFBPolledMessages(MessageList& messages, const QueryDataSet& set, int64_t seconds)
{
    QueryConfiguration& c = configuration_;
    if (set.GetFunctionIndex() == kAllLists) {
        FileBuilder::GenerateIFBMessages(messages, c);
        return;
    }
    // Every IFB is read, once for all subscriptions of the view.
    if (!IsFirstSubscription(set)) {
        return;
    }
    auto due = [&](Parameter parameter) { return ParameterScheduler::IsScheduled(View::IFB, parameter, seconds); };
    const uint16_t n = c.GetFunctionTypeCount(FunctionType::IFB);
    if (due(Parameter::IFBDefinitions)) {
        AppendChunked<IFBRequestExtended>(messages, n, kIFBChunk);
    }
    if (c.IsIFBListenSourceSupported() && due(Parameter::ListenSource)) {
        AppendChunked<IFBListenSourceRequest>(messages, n, kListenSourceChunk);
    }
    if (due(Parameter::IFBDIM)) {
        AppendChunked<IFBDIMRequest>(messages, n, kIFBDIMChunk);
    }
    if (due(Parameter::Trims)) {
        RequestTrims(messages);
    }
    if (c.IsIFBTrunkTallySupported() && due(Parameter::TrunkTally)) {
        AppendWholeRange<IFBTrunkTallyRequest>(messages, n);
    }
}

void MessageScheduler::UpdateSpecialListPolledMessages(MessageList& messages, const QueryDataSet& set, int64_t seconds)
{
    QueryConfiguration& c = configuration_;
    const uint16_t list = set.GetFunctionIndex();
    if (list == kAllLists) {
        FileBuilder::GenerateSpecialListMessages(messages, c);
        return;
    }
    auto due = [&](Parameter parameter) { return ParameterScheduler::IsScheduled(View::SpecialList, parameter, seconds); };
    if (due(Parameter::Members)) {
        AppendListRequest<SpecialListRequestExtended>(messages, list, c.GetFunctionTypeCount(FunctionType::Port));
    }
    if (c.IsSpecialListGenericFunctionsSupported() && due(Parameter::GenericFunctions)) {
        Append<SpecialListGeneralFunctionRequestExtended>(
            messages, [list](SpecialListGeneralFunctionRequestExtended& m) { m.SetFunctionIndex(list); });
    }
}

void MessageScheduler::UpdateIFBSpecialListPolledMessages(MessageList& messages, const QueryDataSet& set,
                                                          int64_t seconds)
{
    QueryConfiguration& c = configuration_;
    const uint16_t list = set.GetFunctionIndex();
    if (list == kAllLists) {
        FileBuilder::GenerateIFBSpecialListMessages(messages, c);
        return;
    }
    auto due = [&](Parameter parameter) {
        return ParameterScheduler::IsScheduled(View::IFBSpecialList, parameter, seconds);
    };
    if (due(Parameter::Members)) {
        AppendListRequest<IFBSpecialListRequest>(messages, list, c.GetFunctionTypeCount(FunctionType::IFB));
    }
    const bool trunk = c.IsIFBSpecialListTrunkTallySupported() && due(Parameter::TrunkTally);
    const bool listen = c.IsIFBSpecialListListenSourceSupported() && due(Parameter::ListenSource);
    if ((trunk || listen) && IsFirstSubscription(set)) {
        const uint16_t lists = c.GetFunctionTypeCount(FunctionType::IFBSL);
        if (trunk) {
            AppendWholeRange<IFBSpecialListTrunkTallyRequest>(messages, lists);
        }
        if (listen) {
            AppendChunked<IFBSpecialListListenSourceRequest>(messages, lists, kListenSourceChunk);
        }
    }
}

void MessageScheduler::UpdateAssignmentGroupPolledMessages(MessageList& messages, const QueryDataSet& set,
                                                           int64_t seconds)
{
    const uint16_t group = set.GetFunctionIndex();
    if (group == kAllLists) {
        FileBuilder::GenerateAssignmentGroupMessages(messages, configuration_);
        return;
    }
    auto due = [&](Parameter parameter) {
        return ParameterScheduler::IsScheduled(View::AssignmentGroup, parameter, seconds);
    };
    if (due(Parameter::Members)) {
        Append<AssignmentGroupRequest>(messages, [group](AssignmentGroupRequest& m) { m.SetFunctionIndex(group); });
    }
    if (due(Parameter::AssignmentGroupSelf)) {
        Append<AssignmentGroupSelfRequest>(messages, [group](AssignmentGroupSelfRequest& m) { m.SetRange(group, 1); });
    }
}

// ---- configuration, frames and status --------------------------------------

namespace {

void AppendFrameMappingRequest(MessageList& messages, const QueryConfiguration& c)
{
    Append<FrameMappingRequest>(messages, [&](FrameMappingRequest& m) {
        m.SetSupportRedundancy(c.SupportsRedundancy());
        m.SetSupportHalvoFrameIsBehindNAT(c.SupportsHalvoFramesBehindNAT());
    });
}

void AppendLicensedPortRequest(MessageList& messages, const QueryConfiguration& c)
{
    Append<LicensedPortRequest>(messages, [&](LicensedPortRequest& m) {
        m.SetIncludePELKPortCounts(c.Supports(Capability::HALVO_PELK64));
    });
}

} // namespace

void MessageScheduler::UpdateIntercomConfigurationQueryMessages(MessageList& messages, int64_t seconds)
{
    auto due = [&](Parameter parameter) {
        return ParameterScheduler::IsScheduled(View::IntercomConfiguration, parameter, seconds);
    };
    QueryConfiguration& c = configuration_;
    if (due(Parameter::NewID)) {
        messages.push_back(std::make_unique<SingleByteRequest>(SingleByteRequest::NewIDRequest));
    }
    if (due(Parameter::FrameMapping) && c.Supports(Capability::MF_AUTON)) {
        AppendFrameMappingRequest(messages, c);
    }
    if (due(Parameter::PriorityRange) && c.Supports(Capability::IFBP_RANGE_QUERY)) {
        Append<PriorityRangeRequest>(messages);
    }
}

void MessageScheduler::UpdateFrameMappingQueryMessages(MessageList& messages, int64_t seconds)
{
    auto due = [&](Parameter parameter) { return ParameterScheduler::IsScheduled(View::FrameMapping, parameter, seconds); };
    QueryConfiguration& c = configuration_;
    if (due(Parameter::NewID)) {
        messages.push_back(std::make_unique<SingleByteRequest>(SingleByteRequest::NewIDRequest));
    }
    if (due(Parameter::FrameMapping) && c.Supports(Capability::MF_AUTON)) {
        AppendFrameMappingRequest(messages, c);
    }
    if (due(Parameter::FrameStatus) && c.SupportsRedundancy()) {
        const auto frames = static_cast<uint16_t>(std::min<size_t>(c.GetFrameCount(), 0xFFFF));
        Append<MachineStatusRequest>(messages, [&](MachineStatusRequest& m) {
            m.SetMachineType(MachineType::RedundantFrame);
            m.SetRange(0, frames);
        });
    }
}

void MessageScheduler::UpdatePortAllocationTablePolledMessages(MessageList& messages, int64_t seconds)
{
    auto due = [&](Parameter parameter) {
        return ParameterScheduler::IsScheduled(View::PortAllocationTable, parameter, seconds);
    };
    QueryConfiguration& c = configuration_;
    if (due(Parameter::FrameMapping) && c.Supports(Capability::MF_AUTON)) {
        AppendFrameMappingRequest(messages, c);
    }
    if (due(Parameter::PortAllocationTable) && c.Supports(Capability::PORT_ALLOCATION) &&
        c.Supports(Capability::SKARN_INTERCOM)) {
        Append<SkarnPortAllocationTableRequest>(messages);
    }
    const auto cloud = c.GetCloudFrame();
    // A cloud frame without ports has nothing to read.
    const uint16_t cloudPorts = cloud ? CountWithinIndexes(cloud->startingPortIndex, cloud->portCount) : 0;
    if (cloudPorts != 0) {
        if (due(Parameter::CloudPortAllocation) && c.Supports(Capability::PORT_ALLOC_CLOUD)) {
            Append<PortAllocationCloudRequest>(messages, [&](PortAllocationCloudRequest& m) {
                m.SetRange(cloud->startingPortIndex, cloudPorts);
                m.SetCloudFrameStartingPortIndex(cloud->startingPortIndex);
            });
        }
        if (due(Parameter::ReservedPorts) && c.Supports(Capability::RESERVE_PORTS)) {
            Append<ReservedPortRequest>(messages, [&](ReservedPortRequest& m) {
                m.SetRange(cloud->startingPortIndex, cloudPorts);
                m.SetCloudFrameStartingPortIndex(cloud->startingPortIndex);
            });
        }
    }
    if (due(Parameter::TrunkPorts) && c.SupportsTrunking()) {
        AppendWholeRange<TrunkPortRequest>(messages, c.GetPortCount());
    }
    if (due(Parameter::LicensedPorts) && !c.IsVESK()) {
        AppendLicensedPortRequest(messages, c);
    }
}

void MessageScheduler::UpdateFrameLicensingPolledMessages(MessageList& messages, int64_t seconds)
{
    if (!ParameterScheduler::IsScheduled(View::FrameLicensing, Parameter::FrameMapping, seconds)) {
        return;
    }
    QueryConfiguration& c = configuration_;
    if (c.Supports(Capability::MF_AUTON)) {
        AppendFrameMappingRequest(messages, c);
    }
    if (c.Supports(Capability::QUERY_LICENSE_INFO)) {
        auto licenseInfo = [&](uint32_t frames, bool standby) {
            for (uint32_t frame = 0; frame < frames; ++frame) {
                Append<LicenseInfoRequest>(messages, [&](LicenseInfoRequest& m) {
                    m.SetFrameIndex(static_cast<uint8_t>(frame));
                    m.SetIsStandby(standby);
                });
            }
        };
        licenseInfo(FrameEnd8(c.GetFrameCount()), false);
        if (c.SupportsRedundancy()) {
            licenseInfo(FrameEnd8(c.GetNonFENDAFrameCount()), true);
        }
    }
    if (!c.IsVESK()) {
        AppendLicensedPortRequest(messages, c);
    }
}

void MessageScheduler::UpdateFrameVersionPolledMessages(MessageList& messages, int64_t seconds)
{
    auto due = [&](Parameter parameter) { return ParameterScheduler::IsScheduled(View::FrameVersions, parameter, seconds); };
    QueryConfiguration& c = configuration_;
    if (due(Parameter::FrameMachineVersions)) {
        for (uint32_t frame = 0; frame < FrameEnd16(c.GetFrameCount()); ++frame) {
            Append<MachineVersionRequest>(messages, [&](MachineVersionRequest& m) {
                m.SetMachineType(MachineType::Frame);
                m.SetFunctionIndex(static_cast<uint16_t>(frame));
            });
        }
    }
    if (due(Parameter::HalvoFrameVersions) && (c.IsHalvo() || c.IsTARN())) {
        for (uint32_t frame = 0; frame < FrameEnd8(c.GetFrameCount()); ++frame) {
            Append<HalvoVersionInspect>(messages, [&](HalvoVersionInspect& m) {
                m.SetFrameIndex(static_cast<uint8_t>(frame));
                m.SetIsStandby(false);
            });
        }
    }
}

void MessageScheduler::UpdateKeypanelVersionPolledMessages(MessageList& messages, int64_t seconds)
{
    auto due = [&](Parameter parameter) {
        return ParameterScheduler::IsScheduled(View::KeypanelVersions, parameter, seconds);
    };
    QueryConfiguration& c = configuration_;
    // One connected port per due second, in turn.
    if (due(Parameter::KeypanelVersion) && portStatus_ && portStatus_->UpdateNextConnectedPortIndex(keypanelVersionCursor_)) {
        Append<MachineVersionRequest>(messages, [&](MachineVersionRequest& m) {
            m.SetMachineType(MachineType::PortDevice);
            m.SetFunctionIndex(keypanelVersionCursor_);
        });
    }
    if (due(Parameter::PortStatus)) {
        AppendChunked<MachineStatusRequest>(messages, 0, c.GetPortCount(), kPortStatusChunk,
                                            [](MachineStatusRequest& m) { m.SetMachineType(MachineType::PortDevice); });
    }
    if (due(Parameter::KeypanelTypes)) {
        RequestDetectedKeypanelTypes(messages, 0, c.GetPortCount());
    }
}

void MessageScheduler::UpdateColorPolledMessages(MessageList& messages, int64_t seconds)
{
    if (ParameterScheduler::IsScheduled(View::Colors, Parameter::SystemColors, seconds) &&
        configuration_.Supports(Capability::SYSTEM_COLORS)) {
        AppendWholeRange<SystemColorRequest>(messages, configuration_.GetSystemColorCount());
    }
}

void MessageScheduler::UpdateKeltoSessionPolledMessages(MessageList& messages, int64_t seconds)
{
    if (!ParameterScheduler::IsScheduled(View::KeltoSessions, Parameter::Members, seconds)) {
        return;
    }
    int64_t subscribers = 0;
    for (const auto& subscription : subscriptions_) {
        if (subscription->GetView() == View::KeltoSessions) {
            subscribers += subscription->GetSubscriptionCount();
        }
    }
    if (subscribers == 1) {
        Append<ConnectionsRequest>(messages);
    }
}

void MessageScheduler::UpdateAllFileParametersMessages(MessageList& messages, int64_t seconds)
{
    if (ParameterScheduler::IsScheduled(View::AllFileParameters, Parameter::FileParameters, seconds)) {
        FileBuilder::GenerateMessages(messages, configuration_);
    }
}

} // namespace OrvelComm
