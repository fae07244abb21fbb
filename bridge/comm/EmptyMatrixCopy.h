#pragma once

#include "DataAcquisitionTracker.h"
#include "IMatrixCopy.h"
#include "PortStatusTracker.h"

namespace OrvelComm {

// A copy that knows nothing of its matrix: every count 0, every capability
// unknown, no pending change. The session's default until the real copy is
// handed in, and the base of test doubles that override what they need.
class EmptyMatrixCopy : public IMatrixCopy {
public:
    void HandleReceivedMessage(Kelto::KeltoMessage&) override {}
    DataAcquisitionTracker& GetDataAcquisitionTracker() override { return dataAcquisition_; }
    PortStatusTracker& GetPortStatusTracker() override { return portStatus_; }

    Kelto::CapabilityState Supports(Kelto::Capability) const override { return Kelto::CapabilityState::NotReported; }
    Kelto::CapabilityState SupportsNewIDRequest() const override { return Kelto::CapabilityState::NotReported; }
    Kelto::CapabilityState SupportsSecureLogin() const override { return Kelto::CapabilityState::NotReported; }
    bool SupportsUnicodeAlphas() const override { return false; }
    bool SupportsEnhancedDescriptions() const override { return false; }
    bool IsVESK() const override { return false; }
    std::vector<ResourceSpecificationDefinitions::Type> GetSupportedDescriptionTypes() const override
    {
        return {ResourceSpecificationDefinitions::Type::Description};
    }
    bool HasAnyCapabilityRequestCapabilities() const override { return false; }
    void UpdateFromCapabilityRequest(const Kelto::Message::CapabilityRequest&) override {}
    Kelto::CapabilityCheckOutcome ExecuteChecks(bool) const override
    {
        return {Kelto::CapabilityCheckResult::NothingToCheck, {}};
    }
    void ResetCapabilities() override {}

    IntercomDefinitions::AlphaSize GetDefaultAlphaSize() const override { return IntercomDefinitions::AlphaSize::Eight; }
    std::vector<IntercomDefinitions::AlphaSize> GetSupportedAlphaSizes() const override { return {}; }
    uint16_t GetFunctionCount(uint8_t, IntercomDefinitions::FunctionType) const override { return 0; }
    uint8_t GetPanelCount() const override { return 0; }
    uint8_t GetPageCount() const override { return 0; }
    uint16_t GetKeyCount() const override { return 0; }
    uint8_t GetTalkCount() const override { return 0; }
    uint8_t GetListenCount() const override { return 0; }
    uint16_t GetSystemColorCount() const override { return 0; }
    uint16_t GetMaxMatrixCount() const override { return 0; }
    bool IsPartnerIPSet() const override { return false; }
    bool IsIFBPriorityRangeSet() const override { return false; }
    bool IsMatrixValid(uint8_t) const override { return false; }
    bool CanReadAlphaType(uint8_t, IntercomDefinitions::FunctionType) const override { return false; }

    bool HasPendingChanges() const override { return false; }
    bool PendingChangesRequireReplication() const override { return false; }
    void BuildChangeMessages(MessageList&) override {}
    MessageList GetPostApplyUpdateMessages() override { return {}; }
    MessageList GetAbandonedApplyUpdateMessages() override { return {}; }
    bool BuildImmediateChangeMessages(Change&, MessageList&) override { return false; }

private:
    DataAcquisitionTracker dataAcquisition_;
    PortStatusTracker portStatus_;
};

} // namespace OrvelComm
