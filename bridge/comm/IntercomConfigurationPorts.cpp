// Configuration copy: port parameters and port allocation.

#include "ConfigurationUpdates.h"
#include "IntercomConfiguration.h"
#include "messages/Messages.h"
#include "messages/Messages2.h"

namespace OrvelComm {

using Guard = std::lock_guard<std::recursive_mutex>;
using Kelto::Model::PortModel;
using namespace ConfigurationUpdates;

namespace {

// Raises into a configuration's port event.
struct PortRaise {
    IntercomConfiguration::GetPortModelReceivedEvent& event;
    void operator()(uint16_t port, PortModel& record) const { event(port, &record); }
};

} // namespace

// Port range answers: one line each, the getter read and the field it sets.
#define ORVEL_PORT_RANGE_UPDATE(Class, statement)                                                        \
    void IntercomConfiguration::Update(const Kelto::Message::Class& answer)                            \
    {                                                                                                  \
        RaiseRange<PortModel>(                                                                         \
            #Class, answer.GetRangeStart(), answer.GetRangeCount(),                                    \
            [&](PortModel& record, uint16_t port) { statement; }, PortRaise{_eventGetPortModelReceived}); \
    }

ORVEL_PORT_RANGE_UPDATE(DoNotInterruptRequest, record.doNotInterrupt = answer.GetDoNotInterrupt(port))
ORVEL_PORT_RANGE_UPDATE(KeypanelDisplayOptionRequest, record.defaultView = answer.GetDefaultView(port))
ORVEL_PORT_RANGE_UPDATE(KeypanelPrivacyRequest, record.keypanelPrivacy = answer.GetPrivacyMode(port))
ORVEL_PORT_RANGE_UPDATE(LocalLogicRequest, record.gpInputs = answer.GetInputStates(port);
                        record.gpOutputs = answer.GetOutputStates(port))
ORVEL_PORT_RANGE_UPDATE(MirrorSupervisorRequest, record.keypanelMirroring = answer.GetStatus(port))
ORVEL_PORT_RANGE_UPDATE(SoftwareRestrictionRequest, record.setupPageRestrict = answer.GetSetupPageRestrict(port))
ORVEL_PORT_RANGE_UPDATE(BRASKPortRequest, record.portIsBRASK = answer.IsPortBRASK(port))
ORVEL_PORT_RANGE_UPDATE(BRASKRestrictionRequest, record.braskDialOutRestrict = answer.IsPortBRASKRestricted(port))
ORVEL_PORT_RANGE_UPDATE(ToneRequest, record.toneEnabled = answer.GetState(port))
ORVEL_PORT_RANGE_UPDATE(ToneStatusRequest, record.testTone = answer.GetStatus(port))
ORVEL_PORT_RANGE_UPDATE(TrimRequest,
                        record.inputGain = static_cast<IntercomDefinitions::Gain>(answer.GetInputTrim(port));
                        record.outputGain = static_cast<IntercomDefinitions::Gain>(answer.GetOutputTrim(port)))
ORVEL_PORT_RANGE_UPDATE(TrunkPortRequest, record.isTrunk = answer.GetPortIsTrunk().at(port))
ORVEL_PORT_RANGE_UPDATE(VolumePriorityEnabledRequest, record.priorityCallMinimumVolumeEnabled = answer.IsEnabled(port))
ORVEL_PORT_RANGE_UPDATE(VolumePriorityMinimumRequest, record.priorityCallMinimumVolume = answer.GetVolume(port))

#undef ORVEL_PORT_RANGE_UPDATE

void IntercomConfiguration::Update(const Kelto::Message::KeyLabelStateRequest& answer)
{
    RaiseRange<PortModel>(
        "KeyLabelStateRequest", answer.GetRangeStart(), answer.GetRangeCount(),
        [&](PortModel& record, uint16_t port) { record.keyLabels = answer.GetKeyLabelsEnabled(port); },
        PortRaise{_eventGetPortModelReceived}, [this](uint16_t port, const PortModel& record) {
            Guard lock(_mutex);
            _portsConfiguredForKeypanels[port] = *record.keyLabels;
        });
}

void IntercomConfiguration::Update(const Kelto::Message::RemoteVolumeEnableQuery& answer)
{
    RaiseRange<PortModel>(
        "RemoteVolumeEnableQuery", answer.GetRangeStart(), answer.GetRangeCount(),
        [&](PortModel& record, uint16_t port) { record.remoteAssignmentGains = answer.IsRemoteVolumesEnabled(port); },
        PortRaise{_eventGetPortModelReceived}, [this, &answer](uint16_t port, const PortModel&) {
            Guard lock(_mutex);
            _portsConfiguredForRemoteAssignmentGains[port] = answer.IsRemoteVolumesEnabled(port);
        });
}

// Port tables: the table getter and the field its values set.
#define ORVEL_PORT_TABLE_UPDATE(Class, table, statement)                                            \
    void IntercomConfiguration::Update(const Kelto::Message::Class& answer)                       \
    {                                                                                             \
        RaiseTable<PortModel>(                                                                    \
            answer.table(), [](PortModel& record, const auto& value) { statement; },              \
            PortRaise{_eventGetPortModelReceived});                                               \
    }

ORVEL_PORT_TABLE_UPDATE(IFBListenDestinationRequest, GetIFBListenDestinations, record.ifbListenDestination = value)
ORVEL_PORT_TABLE_UPDATE(IFBPriorityRequest, GetPriorities, record.ifbPriority = value)
ORVEL_PORT_TABLE_UPDATE(TrunkIFBPriorityRequest, GetPriorities, record.trunkIFBPriority = value)
ORVEL_PORT_TABLE_UPDATE(TrunkPriorityRequest, GetPriorities, record.trunkPriority = value)
ORVEL_PORT_TABLE_UPDATE(PollDelayRequest, GetPortPollDelays, record.pollDelay = value)
ORVEL_PORT_TABLE_UPDATE(VoxEnableRequest, GetPortVoxEnables, record.voxEnable = value)
ORVEL_PORT_TABLE_UPDATE(VoxThresholdRequest, GetVoxThresholds, record.voxThreshold = value)
ORVEL_PORT_TABLE_UPDATE(VoxHoldTimeRequest, GetHoldTimes, record.voxHoldTime = value)
ORVEL_PORT_TABLE_UPDATE(SkarnQUENZARequest, GetChannelConfigs, record.quenzaChannelConfig.Update(value))
ORVEL_PORT_TABLE_UPDATE(SkarnWANRequest, GetChannelConfigs, record.pelkChannelConfig.Update(value))
ORVEL_PORT_TABLE_UPDATE(PortAllocationCloudRequest, GetConnectionType, record.portAllocation.cloudConnectionType = value)
ORVEL_PORT_TABLE_UPDATE(ReservedPortRequest, GetReservedPortStates, record.portAllocation.reserved = value)

#undef ORVEL_PORT_TABLE_UPDATE

void IntercomConfiguration::Update(const Kelto::Message::VolumeRequest& answer)
{
    const uint16_t port = answer.GetPortNumber();
    PortModel record(port);
    switch (answer.GetVolumeType()) {
    case IntercomDefinitions::VolumeType::Crosspoint:
        record.crosspointGains = answer.GetVolumes();
        break;
    case IntercomDefinitions::VolumeType::PartyLine:
        record.partyLineGains = answer.GetVolumes();
        break;
    default:
        return;
    }
    _eventGetPortModelReceived(port, &record);
}

void IntercomConfiguration::Update(const Kelto::Message::RemoteVolumeQuery& answer)
{
    const uint16_t port = answer.GetPortNumber();
    PortModel record(port);
    uint32_t slot = 0;
    for (const auto& [address, gain] : answer.GetRemoteGains()) {
        if (slot > 0xFFFF) {
            break;
        }
        record.remoteGains[static_cast<uint16_t>(slot++)] = PortModel::RemoteGain(address, gain);
    }
    _eventGetPortModelReceived(port, &record);
}

void IntercomConfiguration::Update(const Kelto::Message::TAV4186TableRequest& answer)
{
    std::vector<bool> flagged;
    {
        Guard lock(_mutex);
        const uint16_t portCount = _frames.GetPortCount();
        flagged.assign(portCount, false);
        for (uint16_t panel = 0; panel < answer.GetTAVCount(); ++panel) {
            const uint16_t port = answer.GetTAVMapping(panel);
            _fileStore.tav4186Map.map[panel] = port;
            // A port beyond the matrix is kept in the map but flags nothing.
            if (port != 0xFFFF && port < portCount) {
                flagged[port] = true;
            }
        }
    }
    for (std::size_t port = 0; port < flagged.size(); ++port) {
        PortModel record(static_cast<uint16_t>(port));
        record.isTAV4186 = static_cast<bool>(flagged[port]);
        _eventGetPortModelReceived(static_cast<uint16_t>(port), &record);
    }
}

void IntercomConfiguration::Update(const Kelto::Message::SIPPortRequestExtended&) {}

// ---- port allocation --------------------------------------------------------------

void IntercomConfiguration::Update(const Kelto::Message::SkarnPortAllocationTableRequest& answer)
{
    const auto& entries = answer.GetEntries();
    const std::size_t count = std::min<std::size_t>(entries.size(), 0x10000);
    for (std::size_t position = 0; position < count; ++position) {
        const auto port = static_cast<uint16_t>(position);
        PortModel record(port);
        record.portAllocation.connectionType = entries[position].GetType();
        record.portAllocation.channel = entries[position].GetInstanceIndex();
        _eventGetPortModelReceived(port, &record);
    }
}

void IntercomConfiguration::SimulateTARNPortAllocationTable()
{
    using Type = IntercomDefinitions::PortConnectionType;
    std::map<uint16_t, std::pair<Type, uint8_t>> table;
    for (uint16_t port = 0; port <= 46; ++port) {
        table.emplace(port, std::make_pair(static_cast<Type>(1), static_cast<uint8_t>(port)));
    }
    const std::pair<uint16_t, std::pair<uint8_t, uint8_t>> fixed[] = {
        {48, {12, 0}}, {49, {3, 0}}, {50, {3, 1}}, {51, {3, 2}}, {52, {3, 3}}, {53, {9, 0}}, {54, {9, 1}}, {55, {10, 0}}};
    for (const auto& [port, entry] : fixed) {
        table.emplace(port, std::make_pair(static_cast<Type>(entry.first), entry.second));
    }
    for (uint16_t port = 56; port <= 63; ++port) {
        table.emplace(port, std::make_pair(static_cast<Type>(11), static_cast<uint8_t>(port - 56)));
    }
    for (const auto& [port, entry] : table) {
        PortModel record(port);
        record.portAllocation.connectionType = entry.first;
        record.portAllocation.channel = entry.second;
        _eventGetPortModelReceived(port, &record);
    }
}

} // namespace OrvelComm
