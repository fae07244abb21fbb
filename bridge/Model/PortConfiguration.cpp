#include "Model/PortConfiguration.h"

#include "Model/FrameTable.h"

namespace OrvelBridge {
namespace Model {

PortConfiguration::PortConfiguration(const ModelContext& context, Events events, PortConfiguration* source,
                                     IntercomConfiguration* root)
    : IWaitableConfigurationEntity(context, source), source_(source), events_(std::move(events)), root_(root)
{
}

Port& PortConfiguration::GetPort(uint16_t index)
{
    ModelLockGuard hold(GetLock());
    auto it = ports_.find(index);
    if (it == ports_.end()) {
        const Port* live = source_ != nullptr ? &source_->GetPort(index) : nullptr;
        it = ports_.emplace(index, std::make_unique<Port>(GetContext(), events_, index, live, root_)).first;
    }
    return *it->second;
}

void PortConfiguration::UpdatePortStatus(const PortStatusModel& status)
{
    ModelLockGuard hold(GetLock());
    if (source_ != nullptr) {
        return;
    }
    auto& held = status_.try_emplace(status.portIndex, status.portIndex).first->second;
    held.detectedKeypanelType.Set(status.detectedKeypanelType);
    held.online.Set(status.online);
    held.firmwareVersion.Set(status.firmwareVersion);
    SetDataReady();
}

std::optional<std::vector<PortStatusModel>> PortConfiguration::GeneratePortStatusModels() const
{
    // A source without a matrix (a simulation, a file) reports no keypanel
    // versions: it has none, which is an answer, not a time-out.
    const bool arrivesLater = GetLock() == nullptr || GetLock()->DataArrivesLater();
    if (!WaitForDataReady(STATUS_WAIT_SECONDS) && (arrivesLater || IsCancelled())) {
        return std::nullopt;
    }
    ModelLockGuard hold(GetLock());
    const auto& table = source_ != nullptr ? source_->status_ : status_;
    std::vector<PortStatusModel> records;
    records.reserve(table.size());
    for (const auto& [index, status] : table) {
        (void)index;
        records.push_back(status);
    }
    return records;
}

PortAllocationFrame PortConfiguration::GeneratePortAllocationFrame(const Frame& frame)
{
    PortAllocationFrame view;
    view.startingPortIndex = frame.GetStartingPortIndex();
    view.endingPortIndex = frame.GetEndingPortIndex();
    const auto& presumed = frame.GetModel().license.presumedPortCount;
    if (presumed.IsSet()) {
        view.presumedPortCount = presumed.GetValue();
    }
    for (uint32_t port = view.startingPortIndex; port < view.endingPortIndex; ++port) {
        const PortAllocation& allocation = GetPort(static_cast<uint16_t>(port)).GetPortAllocation();
        view.ports.push_back({static_cast<uint16_t>(port), allocation.GetConnectionType(), allocation.GetChannel()});
    }
    return view;
}

void PortConfiguration::GenerateChangeList(std::vector<PreviewChangeItem>& items) const
{
    ModelLockGuard hold(GetLock());
    for (const auto& [index, port] : ports_) {
        (void)index;
        port->GenerateChangeList(items);
    }
}

} // namespace Model
} // namespace OrvelBridge
