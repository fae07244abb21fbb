#pragma once

// What a matrix session asks of its copy of the matrix. The copy (the
// session's Intercom) implements it; the session holds it through this
// interface only, so that tests can hand in a small double.
//
// Threads: the session calls these from its transport thread (the receive
// road) and its worker thread (request completion, state passes, change
// building), never while it holds one of its own locks. An implementation
// serialises them with its own lock and calls back into the session (through
// the port status tracker's event, for instance) only with that lock
// released.

#include "MessageList.h"
#include "core/Capability.h"
#include "core/CapabilityUtility.h"
#include "model/definitions/IntercomDefinitions.h"

#include <cstdint>
#include <vector>

namespace Kelto::Message {
class CapabilityRequest;
}

namespace OrvelComm {

class Change;
class DataAcquisitionTracker;
class PortStatusTracker;

class IMatrixCopy {
public:
    virtual ~IMatrixCopy() = default;

    // ---- receive road (transport thread), after the session's own processing
    // Records the arrival in the trackers and routes the answer to its update.
    virtual void HandleReceivedMessage(Kelto::KeltoMessage& answer) = 0;

    // ---- trackers, owned by the copy; both are safe to use from any thread
    virtual DataAcquisitionTracker& GetDataAcquisitionTracker() = 0;
    virtual PortStatusTracker& GetPortStatusTracker() = 0;

    // ---- capabilities
    virtual Kelto::CapabilityState Supports(Kelto::Capability capability) const = 0;
    virtual Kelto::CapabilityState SupportsNewIDRequest() const = 0;
    virtual Kelto::CapabilityState SupportsSecureLogin() const = 0;
    virtual bool SupportsUnicodeAlphas() const = 0;
    virtual bool SupportsEnhancedDescriptions() const = 0;
    virtual bool IsVESK() const = 0;
    virtual std::vector<ResourceSpecificationDefinitions::Type> GetSupportedDescriptionTypes() const = 0;
    // True once any capability is known (not NotReported).
    virtual bool HasAnyCapabilityRequestCapabilities() const = 0;
    virtual void UpdateFromCapabilityRequest(const Kelto::Message::CapabilityRequest& answer) = 0;
    // The capability check; collectAll lists every failed item.
    virtual Kelto::CapabilityCheckOutcome ExecuteChecks(bool collectAll) const = 0;
    // Every capability back to NotReported (a new connection).
    virtual void ResetCapabilities() = 0;

    // ---- configuration
    virtual IntercomDefinitions::AlphaSize GetDefaultAlphaSize() const = 0;
    virtual std::vector<IntercomDefinitions::AlphaSize> GetSupportedAlphaSizes() const = 0;
    // Number of items of one function type in one matrix (0 for the session's
    // own matrix); the port count of matrix 0 is GetFunctionCount(0, Port).
    virtual uint16_t GetFunctionCount(uint8_t matrix, IntercomDefinitions::FunctionType type) const = 0;
    virtual uint8_t GetPanelCount() const = 0;
    virtual uint8_t GetPageCount() const = 0;
    virtual uint16_t GetKeyCount() const = 0;
    virtual uint8_t GetTalkCount() const = 0;
    virtual uint8_t GetListenCount() const = 0;
    virtual uint16_t GetSystemColorCount() const = 0;
    virtual uint16_t GetMaxMatrixCount() const = 0;
    virtual bool IsPartnerIPSet() const = 0;
    virtual bool IsIFBPriorityRangeSet() const = 0;
    virtual bool IsMatrixValid(uint8_t matrix) const = 0;
    virtual bool CanReadAlphaType(uint8_t matrix, IntercomDefinitions::FunctionType type) const = 0;

    // ---- changes
    virtual bool HasPendingChanges() const = 0;
    // True when any pending change needs replication.
    virtual bool PendingChangesRequireReplication() const = 0;
    // Appends the messages of every pending change, oldest change first (so the newest edit of an item wins),
    // closed by the activation (or replication) request.
    virtual void BuildChangeMessages(MessageList& messages) = 0;
    // The read-back requests of the applied changes (taken once).
    virtual MessageList GetPostApplyUpdateMessages() = 0;
    // An apply the matrix refused: the pending changes are released (a later
    // apply sends only what was added since); returns the read-back requests
    // of those already built, so the copy gets the matrix's true values back.
    virtual MessageList GetAbandonedApplyUpdateMessages() = 0;
    // For an immediate change: fills its prerequisites and appends its
    // messages; false (nothing appended) when the change is not immediate.
    virtual bool BuildImmediateChangeMessages(Change& change, MessageList& messages) = 0;
};

} // namespace OrvelComm
