#pragma once

#include "Change.h"
#include "DataAcquisitionTracker.h"
#include "Device.h"
#include "IMatrixCopy.h"
#include "IntercomConfiguration.h"
#include "IntercomStatusModel.h"
#include "MessageList.h"
#include "PortStatusTracker.h"
#include "Utility/Event.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Kelto::Message {
class ConnectionsRequest;
class SingleByteRequest;
} // namespace Kelto::Message

namespace OrvelComm {

// The session's copy of the connected matrix: the configuration copy, the two
// trackers and the changes waiting for an apply. Answers come in through
// HandleReceivedMessage (transport thread); changes are added on the bridge
// worker and built on the session worker.
//
// Locks: the pending list has a lock of its own, held while changes build
// (they read the copy, whose lock is inner to it); the trackers and the
// capabilities lock themselves. Events are raised with none of them held.
class Intercom : public Device, public IMatrixCopy {
public:
    using IntercomStatusEvent = OrvelBridge::Event<void(const IntercomStatusModel*)>;

    explicit Intercom(const Device::Endpoint& endpoint);
    Intercom(uint32_t address, uint16_t port);
    ~Intercom() override;

    IntercomConfiguration& GetConfig() { return _configuration; }
    const IntercomConfiguration& GetConfig() const { return _configuration; }
    DataAcquisitionTracker& GetDataTracker() { return _dataTracker; }
    const DataAcquisitionTracker& GetDataTracker() const { return _dataTracker; }
    PortStatusTracker& GetPortStatusTracker() override { return _portStatusTracker; }
    const PortStatusTracker& GetPortStatusTracker() const { return _portStatusTracker; }

    IntercomStatusEvent& GetIntercomStatusReceived() { return _intercomStatusReceived; }

    // ---- receive road -------------------------------------------------------
    void HandleReceivedMessage(Kelto::KeltoMessage* message);
    void HandleReceivedMessage(Kelto::KeltoMessage& message) override { HandleReceivedMessage(&message); }
    void Update(const Kelto::Message::SingleByteRequest* answer);
    // The matrix's user sessions, by user name, then address.
    void Update(const Kelto::Message::ConnectionsRequest* answer);

    // ---- change road ----------------------------------------------------------
    void AddPendingChange(std::unique_ptr<Change>&& change);
    // Marks every pending change that has no owner yet as `owner`'s (the
    // applying connection's token); a refusal hands the owners back.
    void ClaimPendingChanges(const std::shared_ptr<const void>& owner);
    // The owners of the changes released by refusals since the last call,
    // each once, oldest first.
    std::vector<std::shared_ptr<const void>> TakeRefusedChangeOwners();
    bool HasPendingChanges() const override;
    bool DoesPendingChangeRequireReplicate() const;
    // The messages of every pending change in the order the changes were
    // added (so the newest edit of an item is sent last and wins), closed by
    // one replicate or activate request.
    MessageList BuildChangeMessages();
    void PopulateChangePrerequisites(Change& change);
    // Every change's read-back requests (the last change's first); empties
    // the pending list.
    MessageList GetPostApplyUpdateMessages() override;
    // A refused apply: every pending change leaves the pending list (never
    // sent again in silence) and its owner is kept for TakeRefusedChangeOwners;
    // returns the read-back requests of the built ones (the last change's first).
    MessageList GetAbandonedApplyUpdateMessages() override;

    // ---- the session's view (IMatrixCopy) -----------------------------------------
    DataAcquisitionTracker& GetDataAcquisitionTracker() override { return _dataTracker; }
    Kelto::CapabilityState Supports(Kelto::Capability capability) const override;
    Kelto::CapabilityState SupportsNewIDRequest() const override;
    Kelto::CapabilityState SupportsSecureLogin() const override;
    bool SupportsUnicodeAlphas() const override;
    bool SupportsEnhancedDescriptions() const override;
    bool IsVESK() const override;
    std::vector<ResourceSpecificationDefinitions::Type> GetSupportedDescriptionTypes() const override;
    bool HasAnyCapabilityRequestCapabilities() const override;
    void UpdateFromCapabilityRequest(const Kelto::Message::CapabilityRequest& answer) override;
    Kelto::CapabilityCheckOutcome ExecuteChecks(bool collectAll) const override;
    void ResetCapabilities() override;
    IntercomDefinitions::AlphaSize GetDefaultAlphaSize() const override;
    std::vector<IntercomDefinitions::AlphaSize> GetSupportedAlphaSizes() const override;
    uint16_t GetFunctionCount(uint8_t matrix, IntercomDefinitions::FunctionType type) const override;
    uint8_t GetPanelCount() const override;
    uint8_t GetPageCount() const override;
    uint16_t GetKeyCount() const override;
    uint8_t GetTalkCount() const override;
    uint8_t GetListenCount() const override;
    uint16_t GetSystemColorCount() const override;
    uint16_t GetMaxMatrixCount() const override;
    bool IsPartnerIPSet() const override;
    bool IsIFBPriorityRangeSet() const override;
    bool IsMatrixValid(uint8_t matrix) const override;
    bool CanReadAlphaType(uint8_t matrix, IntercomDefinitions::FunctionType type) const override;
    bool PendingChangesRequireReplication() const override { return DoesPendingChangeRequireReplicate(); }
    void BuildChangeMessages(MessageList& messages) override;
    bool BuildImmediateChangeMessages(Change& change, MessageList& messages) override;

private:
    struct PendingChange {
        std::unique_ptr<Change> change;
        bool built = false;
        std::shared_ptr<const void> owner;
    };

    void Route(Kelto::KeltoMessage& message);

    mutable std::mutex _pendingMutex;
    std::vector<PendingChange> _pendingChanges;
    std::vector<std::shared_ptr<const void>> _refusedOwners;
    IntercomStatusEvent _intercomStatusReceived;
    DataAcquisitionTracker _dataTracker;
    PortStatusTracker _portStatusTracker;
    IntercomConfiguration _configuration;
};

} // namespace OrvelComm
