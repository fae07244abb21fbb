#include "PortAllocationChange.h"

#include "messages/PortAllocationMessages.h"
#include "model/records/PortModel.h"

#include <algorithm>

namespace OrvelComm {

using namespace Kelto::Message;
using Kelto::Model::FrameModel;
using Kelto::Model::PortModel;

namespace {

bool IsCloud(const FrameModel& frame) { return frame.isCloud.IsSet() && frame.isCloud.GetValue(); }
bool IsCore(const FrameModel& frame) { return frame.isCloud.IsSet() && !frame.isCloud.GetValue(); }
uint32_t Ports(const FrameModel& frame) { return frame.portCount.IsSet() ? frame.portCount.GetValue() : 0; }
uint16_t Clamp16(uint32_t value) { return static_cast<uint16_t>(std::min<uint32_t>(value, 0xFFFF)); }

} // namespace

PortAllocationChange::PortAllocationChange(Models&& models) : _models(std::move(models)) {}

PortAllocationChange::~PortAllocationChange() = default;

void PortAllocationChange::SetFrameModels(const std::vector<FrameModel>& frames) { _frames = frames; }

bool PortAllocationChange::DoesCloudFrameExist() const { return std::any_of(_frames.begin(), _frames.end(), IsCloud); }

std::pair<uint16_t, uint16_t> PortAllocationChange::GetCloudFramePortRange() const
{
    uint32_t start = 0;
    for (const auto& frame : _frames) {
        if (IsCloud(frame)) {
            // A range cannot reach past port 65535.
            const uint32_t count = std::min<uint32_t>(Ports(frame), 0x10000 - std::min<uint32_t>(start, 0x10000));
            return {Clamp16(start), Clamp16(count)};
        }
        start += Ports(frame);
    }
    return {Clamp16(start), 0};
}

void PortAllocationChange::BuildMessages()
{
    BuildConnectionTypeAndAllocationChannelChanges();
    BuildCloudConnectionTypeChanges();
    BuildReservationChanges();
}

void PortAllocationChange::BuildConnectionTypeAndAllocationChannelChanges()
{
    if (_frames.empty()) {
        return;
    }
    uint32_t corePorts = 0;
    for (const auto& frame : _frames) {
        if (IsCore(frame)) {
            corePorts += Ports(frame);
        }
    }
    if (corePorts == 0 || corePorts > 0xFFFF || _models.size() < corePorts) {
        return;
    }
    // The table replaces the allocation of every core port: all of them must
    // be known, or nothing is sent.
    for (uint32_t port = 0; port < corePorts; ++port) {
        const auto found = _models.find(static_cast<uint16_t>(port));
        if (found == _models.end() || !found->second || !found->second->portAllocation.connectionType.IsSet() ||
            !found->second->portAllocation.channel.IsSet()) {
            return;
        }
    }
    auto set = std::make_unique<SkarnPortAllocationTableSet>();
    set->SetCorePortCount(static_cast<uint16_t>(corePorts));
    for (uint32_t port = 0; port < corePorts; ++port) {
        const auto& allocation = _models.at(static_cast<uint16_t>(port))->portAllocation;
        SkarnPortAllocationTablePortAllocation entry;
        entry.SetType(allocation.connectionType.GetValue());
        entry.SetInstanceIndex(allocation.channel.GetValue());
        set->GetEntries().push_back(entry);
    }
    _messages.push_back(std::move(set));
    _postApplyUpdateMessages.push_back(std::make_unique<SkarnPortAllocationTableRequest>());
}

// One set over the cloud frame's ports, with entries for the ports whose
// value is set; nothing without a cloud frame, for an empty cloud frame, or
// when no port of it has the value set.
template <class Set, class Read, class Selected, class Store>
void PortAllocationChange::BuildCloudSet(Selected selected, Store store)
{
    if (!DoesCloudFrameExist()) {
        return;
    }
    const auto [start, count] = GetCloudFramePortRange();
    const uint32_t end = static_cast<uint32_t>(start) + count;
    std::vector<std::pair<uint16_t, const PortModel*>> ports;
    for (auto it = _models.lower_bound(start); it != _models.end() && it->first < end; ++it) {
        if (it->second && selected(*it->second)) {
            ports.emplace_back(it->first, it->second.get());
        }
    }
    if (count == 0 || ports.empty()) {
        return;
    }
    auto set = std::make_unique<Set>();
    set->SetCloudFrameStartingPortIndex(start);
    set->SetRange(start, count);
    for (const auto& [index, port] : ports) {
        store(*set, index, *port);
    }
    auto read = std::make_unique<Read>();
    read->SetCloudFrameStartingPortIndex(start);
    read->SetRange(start, count);
    _messages.push_back(std::move(set));
    _postApplyUpdateMessages.push_back(std::move(read));
}

void PortAllocationChange::BuildCloudConnectionTypeChanges()
{
    BuildCloudSet<PortAllocationCloudSet, PortAllocationCloudRequest>(
        [](const PortModel& port) { return port.portAllocation.cloudConnectionType.IsSet(); },
        [](PortAllocationCloudSet& set, uint16_t index, const PortModel& port) {
            set.SetConnectionType(index, port.portAllocation.cloudConnectionType.GetValue());
        });
}

void PortAllocationChange::BuildReservationChanges()
{
    BuildCloudSet<ReservedPortSet, ReservedPortRequest>(
        [](const PortModel& port) { return port.portAllocation.reserved.IsSet(); },
        [](ReservedPortSet& set, uint16_t index, const PortModel& port) {
            set.SetPortIsReserved(index, port.portAllocation.reserved.GetValue());
        });
}

} // namespace OrvelComm
