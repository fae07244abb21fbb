#include "PortParameterQueryMessageBuilder.h"

#include "IntercomQueryConfiguration.h"
#include "QueryConfiguration.h"
#include "RequestBuilding.h"
#include "messages/Messages.h"
#include "messages/Messages2.h"

namespace OrvelComm {

using namespace Kelto::Message;
using namespace RequestBuilding;
using Kelto::Capability;

namespace {

constexpr uint32_t kSetupPageChunk = 200;
constexpr uint32_t kKeypanelTypeChunk = 64;
constexpr uint32_t kKeyFlagChunk = 16;
constexpr uint32_t kVolumeChunk = 256;
constexpr uint32_t kListenDestinationChunk = 256;
constexpr uint32_t kTrimChunk = 64;
constexpr uint32_t kVoxChunk = 512;
constexpr uint32_t kPollDelayChunk = 64;
constexpr uint32_t kWANChunk = 16;
constexpr uint32_t kQUENZAChunk = 4;

template <class Configured, class Detected>
void AppendKeypanelTypeChunks(MessageList& messages, uint16_t first, uint16_t count, bool configured, bool detected)
{
    ForEachChunk(first, count, kKeypanelTypeChunk, [&](uint16_t start, uint16_t size) {
        if (configured) {
            Append<Configured>(messages, [&](Configured& m) { m.SetRange(start, size); });
        }
        if (detected) {
            Append<Detected>(messages, [&](Detected& m) { m.SetRange(start, size); });
        }
    });
}

} // namespace

void PortParameterQueryMessageBuilder::GeneratePortMessages(MessageList& messages,
                                                            const IntercomConfiguration& configuration)
{
    GeneratePortMessages(messages, IntercomQueryConfiguration(configuration));
}

void PortParameterQueryMessageBuilder::GeneratePortMessages(MessageList& messages,
                                                            const QueryConfiguration& configuration)
{
    const uint16_t n = configuration.GetPortCount();
    RequestSetupPageMapping(messages, n);
    RequestKeypanelTypes(messages, configuration);
    RequestKeyAssignments(messages, configuration);
    RequestKeyLatchDisable(messages, n);
    RequestKeyRestricts(messages, n);
    RequestKeyLabels(messages, configuration);
    RequestCrosspointVolumes(messages, n);
    RequestPartyLineVolumes(messages, configuration);
    RequestDefaultView(messages, n);
    RequestSetupPageRestrict(messages, n);
    RequestIFBPriority(messages, n);
    RequestTrunkIFBPriority(messages, n);
    RequestTrunkPriority(messages, n);
    RequestIFBListenDestinations(messages, n);
    RequestEnableTone(messages, n);
    RequestPortIsBRASK(messages, n);
    RequestBRASKDialoutRestrict(messages, configuration);
    RequestKeypanelPrivacy(messages, n);
    RequestDoNotInterrupt(messages, n);
    RequestPriorityCallEnableAndVolumes(messages, configuration);
    RequestMirrorSupervisor(messages, configuration);
    RequestRemoteVolumeEnableAndVolumes(messages, configuration);
    RequestTestTone(messages, configuration);
    RequestPortIsTrunk(messages, configuration);
    RequestTrims(messages, n);
    RequestVoxParameters(messages, configuration);
    RequestPollDelays(messages, n);
    RequestSkarnWANAndQUENZA(messages, configuration);
}

void PortParameterQueryMessageBuilder::RequestSetupPageMapping(MessageList& messages, uint16_t portCount)
{
    AppendChunked<SoftwareRequestExtended>(messages, portCount, kSetupPageChunk);
}

void PortParameterQueryMessageBuilder::RequestKeypanelTypes(MessageList& messages,
                                                            const QueryConfiguration& configuration)
{
    RequestKeypanelTypes(messages, configuration, 0, configuration.GetPortCount(), true, true);
}

void PortParameterQueryMessageBuilder::RequestKeypanelTypes(MessageList& messages,
                                                            const QueryConfiguration& configuration, uint16_t first,
                                                            uint16_t count, bool configured, bool detected)
{
    if (!configuration.Supports(Capability::KEYPANEL_TYPES)) {
        return;
    }
    if (configuration.Supports(Capability::MORE_KP_TYPES)) {
        AppendKeypanelTypeChunks<ConfigurableKeypanelTypeRequestExtended2, KeypanelTypeRequestExtended2>(
            messages, first, count, configured, detected);
    } else if (configuration.Supports(Capability::_128_KEYS)) {
        AppendKeypanelTypeChunks<ConfigurableKeypanelTypeRequestExtended, KeypanelTypeRequestExtended>(
            messages, first, count, configured, detected);
    }
}

void PortParameterQueryMessageBuilder::RequestKeyAssignments(MessageList& messages,
                                                             const QueryConfiguration& configuration)
{
    const uint16_t n = configuration.GetPortCount();
    for (uint32_t port = 0; port < n; ++port) {
        // The page count is read again for every request.
        for (uint32_t page = 0; page < configuration.GetPageCount(); ++page) {
            Append<KeyAssignmentRequestExtended>(messages, [&](KeyAssignmentRequestExtended& m) {
                m.SetPortNumber(static_cast<uint16_t>(port));
                m.SetPageIndex(static_cast<uint8_t>(page));
            });
        }
    }
}

void PortParameterQueryMessageBuilder::RequestKeyLatchDisable(MessageList& messages, uint16_t portCount)
{
    AppendChunked<DigitalLockRequest>(messages, portCount, kKeyFlagChunk);
}

void PortParameterQueryMessageBuilder::RequestKeyRestricts(MessageList& messages, uint16_t portCount)
{
    AppendChunked<KeyRestrictedRequest>(messages, portCount, kKeyFlagChunk);
}

void PortParameterQueryMessageBuilder::RequestKeyLabels(MessageList& messages, const QueryConfiguration& configuration)
{
    if (!configuration.SupportsKeyLabels()) {
        return;
    }
    AppendWholeRange<KeyLabelStateRequest>(messages, configuration.GetPortCount());
    for (const auto& [port, labels] : configuration.GetPortsConfiguredForKeypanels()) {
        if (!labels) {
            continue;
        }
        for (uint32_t page = 0; page < configuration.GetPageCount(); ++page) {
            Append<KeyLabelRequest>(messages, [&, port = port](KeyLabelRequest& m) {
                m.SetPortNumber(port);
                m.SetPageIndex(static_cast<uint8_t>(page));
            });
        }
    }
}

void PortParameterQueryMessageBuilder::RequestCrosspointVolumes(MessageList& messages, uint16_t portCount)
{
    // Every port's volumes towards every port: grows with the square of the count.
    for (uint32_t port = 0; port < portCount; ++port) {
        AppendChunked<VolumeRequest>(messages, 0, portCount, kVolumeChunk, [&](VolumeRequest& m) {
            m.SetPortNumber(static_cast<uint16_t>(port));
            m.SetVolumeType(IntercomDefinitions::VolumeType::Crosspoint);
        });
    }
}

void PortParameterQueryMessageBuilder::RequestPartyLineVolumes(MessageList& messages,
                                                               const QueryConfiguration& configuration)
{
    const uint16_t n = configuration.GetPortCount();
    const uint16_t partyLines = configuration.GetFunctionTypeCount(IntercomDefinitions::FunctionType::PartyLine);
    for (uint32_t port = 0; port < n; ++port) {
        Append<VolumeRequest>(messages, [&](VolumeRequest& m) {
            m.SetPortNumber(static_cast<uint16_t>(port));
            m.SetVolumeType(IntercomDefinitions::VolumeType::PartyLine);
            m.SetRange(0, partyLines);
        });
    }
}

void PortParameterQueryMessageBuilder::RequestDefaultView(MessageList& messages, uint16_t portCount)
{
    AppendWholeRange<KeypanelDisplayOptionRequest>(messages, portCount);
}

void PortParameterQueryMessageBuilder::RequestSetupPageRestrict(MessageList& messages, uint16_t portCount)
{
    AppendWholeRange<SoftwareRestrictionRequest>(messages, portCount);
}

void PortParameterQueryMessageBuilder::RequestIFBPriority(MessageList& messages, uint16_t portCount)
{
    AppendWholeRange<IFBPriorityRequest>(messages, portCount);
}

void PortParameterQueryMessageBuilder::RequestTrunkIFBPriority(MessageList& messages, uint16_t portCount)
{
    AppendWholeRange<TrunkIFBPriorityRequest>(messages, portCount);
}

void PortParameterQueryMessageBuilder::RequestTrunkPriority(MessageList& messages, uint16_t portCount)
{
    AppendWholeRange<TrunkPriorityRequest>(messages, portCount);
}

void PortParameterQueryMessageBuilder::RequestIFBListenDestinations(MessageList& messages, uint16_t portCount)
{
    AppendChunked<IFBListenDestinationRequest>(messages, portCount, kListenDestinationChunk);
}

void PortParameterQueryMessageBuilder::RequestEnableTone(MessageList& messages, uint16_t portCount)
{
    AppendWholeRange<ToneRequest>(messages, portCount);
}

void PortParameterQueryMessageBuilder::RequestPortIsBRASK(MessageList& messages, uint16_t portCount)
{
    AppendWholeRange<BRASKPortRequest>(messages, portCount);
}

void PortParameterQueryMessageBuilder::RequestBRASKDialoutRestrict(MessageList& messages,
                                                                   const QueryConfiguration& configuration)
{
    if (configuration.Supports(Capability::BRASK_DIALOUT_RESTRICT)) {
        AppendWholeRange<BRASKRestrictionRequest>(messages, configuration.GetPortCount());
    }
}

void PortParameterQueryMessageBuilder::RequestKeypanelPrivacy(MessageList& messages, uint16_t portCount)
{
    AppendWholeRange<KeypanelPrivacyRequest>(messages, portCount);
}

void PortParameterQueryMessageBuilder::RequestDoNotInterrupt(MessageList& messages, uint16_t portCount)
{
    AppendWholeRange<DoNotInterruptRequest>(messages, portCount);
}

void PortParameterQueryMessageBuilder::RequestPriorityCallEnableAndVolumes(MessageList& messages,
                                                                           const QueryConfiguration& configuration)
{
    if (configuration.Supports(Capability::PRIORITY_CALL_VOL)) {
        const uint16_t n = configuration.GetPortCount();
        AppendWholeRange<VolumePriorityEnabledRequest>(messages, n);
        AppendWholeRange<VolumePriorityMinimumRequest>(messages, n);
    }
}

void PortParameterQueryMessageBuilder::RequestMirrorSupervisor(MessageList& messages,
                                                               const QueryConfiguration& configuration)
{
    if (configuration.Supports(Capability::MIRRORING)) {
        AppendWholeRange<MirrorSupervisorRequest>(messages, configuration.GetPortCount());
    }
}

void PortParameterQueryMessageBuilder::RequestRemoteVolumeEnableAndVolumes(MessageList& messages,
                                                                           const QueryConfiguration& configuration)
{
    if (!configuration.SupportsRemoteAssignmentGains()) {
        return;
    }
    AppendWholeRange<RemoteVolumeEnableQuery>(messages, configuration.GetPortCount());
    for (const auto& [port, enabled] : configuration.GetPortsConfiguredForRemoteAssignmentGains()) {
        if (enabled) {
            Append<RemoteVolumeQuery>(messages, [port = port](RemoteVolumeQuery& m) { m.SetPortNumber(port); });
        }
    }
}

void PortParameterQueryMessageBuilder::RequestTestTone(MessageList& messages, const QueryConfiguration& configuration)
{
    if (configuration.Supports(Capability::MIRRORING)) {
        AppendWholeRange<ToneStatusRequest>(messages, configuration.GetPortCount());
    }
}

void PortParameterQueryMessageBuilder::RequestPortIsTrunk(MessageList& messages,
                                                          const QueryConfiguration& configuration)
{
    if (configuration.SupportsTrunking()) {
        AppendWholeRange<TrunkPortRequest>(messages, configuration.GetPortCount());
    }
}

void PortParameterQueryMessageBuilder::RequestTrims(MessageList& messages, uint16_t portCount)
{
    AppendChunked<TrimRequest>(messages, portCount, kTrimChunk);
}

void PortParameterQueryMessageBuilder::RequestVoxParameters(MessageList& messages,
                                                            const QueryConfiguration& configuration)
{
    if (!configuration.Supports(Capability::VOX)) {
        return;
    }
    const uint16_t n = configuration.GetPortCount();
    AppendWholeRange<VoxEnableRequest>(messages, n);
    ForEachChunk(0, n, kVoxChunk, [&](uint16_t start, uint16_t count) {
        Append<VoxHoldTimeRequest>(messages, [&](VoxHoldTimeRequest& m) { m.SetRange(start, count); });
        Append<VoxThresholdRequest>(messages, [&](VoxThresholdRequest& m) { m.SetRange(start, count); });
    });
}

void PortParameterQueryMessageBuilder::RequestPollDelays(MessageList& messages, uint16_t portCount)
{
    AppendChunked<PollDelayRequest>(messages, portCount, kPollDelayChunk);
}

void PortParameterQueryMessageBuilder::RequestSkarnWANAndQUENZA(MessageList& messages,
                                                                const QueryConfiguration& configuration)
{
    const uint16_t n = configuration.GetPortCount();
    if (!configuration.Supports(Capability::SKARN_INTERCOM) || n == 0) {
        return;
    }
    AppendChunked<SkarnWANRequest>(messages, n, kWANChunk);
    AppendChunked<SkarnQUENZARequest>(messages, n, kQUENZAChunk);
}

} // namespace OrvelComm
