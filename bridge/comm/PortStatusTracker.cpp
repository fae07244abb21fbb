#include "PortStatusTracker.h"

#include "messages/DeviceInfoMessages.h"

#include <utility>
#include <vector>

namespace OrvelComm {

void PortStatusTracker::Update(const Kelto::Message::MachineStatusRequest& answer)
{
    if (answer.GetMachineType() != Kelto::MachineDefinitions::MachineType::PortDevice) {
        return;
    }
    std::vector<std::pair<uint16_t, bool>> changes;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const uint16_t start = answer.GetRangeStart();
        const uint16_t count = answer.GetRangeCount();
        const auto& statuses = answer.GetStatuses();
        for (uint32_t offset = 0; offset < count; ++offset) {
            const auto port = static_cast<uint16_t>(start + offset);
            const auto status = statuses.find(port);
            // A port of the range that the answer did not carry is left alone.
            if (status == statuses.end()) {
                continue;
            }
            const bool connected = status->second.IsConnected();
            const auto known = connected_.find(port);
            if (known != connected_.end() ? known->second != connected : connected) {
                changes.emplace_back(port, connected);
            }
            connected_[port] = connected;
        }
    }
    for (const auto& [port, connected] : changes) {
        deviceConnectivityChanged_(port, connected);
    }
}

bool PortStatusTracker::UpdateNextConnectedPortIndex(uint16_t& index) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = connected_.upper_bound(index); it != connected_.end(); ++it) {
        if (it->second) {
            index = it->first;
            return true;
        }
    }
    for (const auto& [port, connected] : connected_) {
        if (connected) {
            index = port;
            return true;
        }
    }
    return false;
}

void PortStatusTracker::Reset()
{
    std::lock_guard<std::mutex> lock(mutex_);
    connected_.clear();
}

} // namespace OrvelComm
