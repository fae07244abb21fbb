#pragma once

// A matrix copy for session tests: the real trackers, and the facts the
// session asks for set by the test. It learns the partner address, the
// capabilities and the alphas from the answers as the real copy would.

#include "comm/DataAcquisitionTracker.h"
#include "comm/EmptyMatrixCopy.h"
#include "comm/PortStatusTracker.h"
#include "messages/DeviceInfoMessages.h"

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

namespace OrvelTest {

class TestMatrixCopy : public OrvelComm::EmptyMatrixCopy {
public:
    using State = Kelto::CapabilityState;

    void HandleReceivedMessage(Kelto::KeltoMessage& answer) override
    {
        GetDataAcquisitionTracker().Update(answer);
        if (answer.GetMessageType() == Kelto::KeltoProtocol::MessageType::IP_PARAMS_RQST) {
            partnerIPSet = true;
        }
        if (auto* status = dynamic_cast<Kelto::Message::MachineStatusRequest*>(&answer)) {
            GetPortStatusTracker().Update(*status);
        }
        std::lock_guard<std::mutex> lock(mutex_);
        received.push_back(static_cast<uint16_t>(answer.GetMessageType()));
    }

    State Supports(Kelto::Capability capability) const override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto found = capabilities.find(capability);
        return found == capabilities.end() ? State::NotReported : found->second;
    }
    void SetCapability(Kelto::Capability capability, State state)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        capabilities[capability] = state;
    }
    State SupportsNewIDRequest() const override { return newIDRequest.load(); }
    State SupportsSecureLogin() const override { return secureLogin.load(); }
    bool HasAnyCapabilityRequestCapabilities() const override { return anyCapability.load(); }
    void UpdateFromCapabilityRequest(const Kelto::Message::CapabilityRequest&) override
    {
        anyCapability = true;
        ++capabilityAnswers;
    }
    Kelto::CapabilityCheckOutcome ExecuteChecks(bool collectAll) const override
    {
        if (!conflict.load()) {
            return {anyCapability.load() ? Kelto::CapabilityCheckResult::Passed : Kelto::CapabilityCheckResult::NothingToCheck,
                    {}};
        }
        Kelto::CapabilityCheckResultItems items;
        if (collectAll) {
            items.emplace_back(Kelto::Capability::TARN_INTERCOM, Kelto::Model::CapabilityCheckResultItem::forbidden);
            items.emplace_back(Kelto::Capability::MIREL_6, Kelto::Model::CapabilityCheckResultItem::required);
        }
        return {Kelto::CapabilityCheckResult::Failed, items};
    }
    void ResetCapabilities() override
    {
        anyCapability = false;
        ++capabilityResets;
    }

    std::vector<IntercomDefinitions::AlphaSize> GetSupportedAlphaSizes() const override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return alphaSizes;
    }
    uint16_t GetFunctionCount(uint8_t matrix, IntercomDefinitions::FunctionType type) const override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto found = counts.find({matrix, type});
        return found == counts.end() ? 0 : found->second;
    }
    uint8_t GetPanelCount() const override { return panels.load(); }
    uint8_t GetPageCount() const override { return pages.load(); }
    uint16_t GetKeyCount() const override { return keys.load(); }
    bool IsPartnerIPSet() const override { return partnerIPSet.load(); }
    bool IsMatrixValid(uint8_t matrix) const override { return matrix < validMatrices.load(); }
    bool CanReadAlphaType(uint8_t, IntercomDefinitions::FunctionType) const override { return true; }

    bool HasPendingChanges() const override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return !pendingChanges.empty();
    }
    bool PendingChangesRequireReplication() const override { return replication.load(); }
    // Hands out clones of the pending change messages; they stay pending
    // until the application ends, as with the real copy.
    void BuildChangeMessages(OrvelComm::MessageList& messages) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++changeBuilds;
        for (const auto& message : pendingChanges) {
            messages.push_back(message->Clone());
        }
    }
    OrvelComm::MessageList GetPostApplyUpdateMessages() override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pendingChanges.clear();
        return std::move(postApply);
    }
    // Releases the pending changes and hands out the read-backs.
    OrvelComm::MessageList GetAbandonedApplyUpdateMessages() override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++abandonedApplies;
        pendingChanges.clear();
        return std::move(postApply);
    }
    void AddPendingChange(std::unique_ptr<Kelto::KeltoMessage> message)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pendingChanges.push_back(std::move(message));
    }
    void AddPostApply(std::unique_ptr<Kelto::KeltoMessage> message)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        postApply.push_back(std::move(message));
    }
    void SetCount(uint8_t matrix, IntercomDefinitions::FunctionType type, uint16_t count)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        counts[{matrix, type}] = count;
    }
    void SetAlphaSizes(std::vector<IntercomDefinitions::AlphaSize> sizes)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        alphaSizes = std::move(sizes);
    }
    std::vector<uint16_t> Received() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return received;
    }
    int ChangeBuilds() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return changeBuilds;
    }
    int AbandonedApplies() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return abandonedApplies;
    }

    std::atomic<State> newIDRequest{State::NotReported};
    std::atomic<State> secureLogin{State::NotReported};
    std::atomic<bool> anyCapability{false};
    std::atomic<bool> partnerIPSet{false};
    std::atomic<bool> conflict{false};
    std::atomic<bool> replication{false};
    std::atomic<int> capabilityAnswers{0};
    std::atomic<int> capabilityResets{0};
    std::atomic<uint8_t> panels{0};
    std::atomic<uint8_t> pages{0};
    std::atomic<uint16_t> keys{0};
    std::atomic<int> validMatrices{1};

private:
    mutable std::mutex mutex_;
    std::map<Kelto::Capability, State> capabilities;
    std::vector<IntercomDefinitions::AlphaSize> alphaSizes{IntercomDefinitions::AlphaSize::Four};
    std::map<std::pair<uint8_t, IntercomDefinitions::FunctionType>, uint16_t> counts;
    OrvelComm::MessageList pendingChanges;
    OrvelComm::MessageList postApply;
    std::vector<uint16_t> received;
    int changeBuilds = 0;
    int abandonedApplies = 0;
};

} // namespace OrvelTest
