/*
 * Applies received answers to the copy of the matrix and turns queued changes into the messages
 * that carry them out. An answer goes first to the data tracker, then through a table-driven
 * switch to the configuration, the capabilities or a status event. A change enters by
 * AddPendingChange, may be given an owner by ClaimPendingChanges, is built by BuildChangeMessages
 * and stays pending until one of the two update-message getters takes it out. These steps share
 * _pendingMutex, which is not recursive, so code running under it must not call a method that
 * locks it again.
 */
#include "Intercom.h"

#include "core/Logger.h"
#include "messages/Messages.h"
#include "messages/Messages2.h"

#include <algorithm>
#include <iterator>

namespace OrvelComm {

namespace Message = Kelto::Message;

namespace {

// Moves the messages of a change's list in front of those gathered so far,
// keeping their own order.
void PrependBlock(MessageList& result, MessageList& block)
{
    // Since each block goes to the front, walking the changes oldest first yields the newest
    // change's block first: [a1, a2] followed by [b1] gives b1, a1, a2.
    result.insert(result.begin(), std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
    block.clear();
}

} // namespace

Intercom::Intercom(const Device::Endpoint& endpoint) : Device(endpoint) {}

Intercom::Intercom(uint32_t address, uint16_t port) : Device(address, port) {}

Intercom::~Intercom() = default;

// ---- receive road -------------------------------------------------------------

void Intercom::HandleReceivedMessage(Kelto::KeltoMessage* message)
{
    // A null message is dropped before either the tracker or the routing sees it.
    if (message == nullptr) {
        return;
    }
    // The tracker comes first, so a handler called by an event raised during routing already finds
    // this arrival recorded.
    _dataTracker.Update(*message);
    Route(*message);
}

// Picks the destination by message type. The rows of ReplyRoutes.def name the lambdas below as
// their targets, so renaming a lambda means changing the table too. Each lambda takes its answer
// as const auto&, which lets the compiler choose the Update overload for the concrete class.
void Intercom::Route(Kelto::KeltoMessage& message)
{
    auto& configuration = _configuration;
    auto Configuration = [&](const auto& answer) { configuration.Update(answer); };
    auto Matrix0 = [&](const auto& answer) { configuration.GetMatrix(0)->Update(&answer); };
    // The answer itself says which matrix it describes, unlike Matrix0, which puts its answers
    // into matrix 0 whatever they hold.
    auto MatrixOfAnswer = [&](const auto& answer) {
        configuration.GetMatrix(answer.GetMatrixIndex())->Update(&answer);
    };
    auto Capabilities = [&](const auto& answer) { configuration.GetCapabilities().UpdateFromCapabilityRequest(&answer); };
    auto Mirror = [&](const auto& answer) { Update(&answer); };
    auto WithAddress = [&](const auto& answer) { configuration.Update(answer, GetRemoteAddress()); };
    // One answer feeds two places. The configuration goes first, so a listener on the port status
    // tracker's event reads a configuration that already includes this answer.
    auto MachineStatus = [&](const auto& answer) {
        configuration.Update(answer);
        _portStatusTracker.Update(answer);
    };
    // The factory builds the class that belongs to the type; the cast
    // re-checks it so that a foreign object is ignored, not misread.
    switch (message.GetMessageType()) {
// A table row becomes one case label, so kMessageType must be a compile-time constant and a type
// listed twice does not compile.
#define ORVEL_REPLY_ROUTE(Class, Where)                                   \
    case Message::Class::kMessageType:                                    \
        if (const auto* answer = dynamic_cast<Message::Class*>(&message)) { \
            Where(*answer);                                               \
        }                                                                 \
        break;
#include "ReplyRoutes.def"
#undef ORVEL_REPLY_ROUTE
    // A type without a row changes nothing in the configuration; the data tracker has still seen
    // it.
    default:
        break;
    }
}

// Handles the two ID operations and ignores the other single-byte ones, which say nothing about
// the master state. The configuration is updated before the event, so handlers can read the new
// values from it.
void Intercom::Update(const Message::SingleByteRequest* answer)
{
    if (answer == nullptr) {
        return;
    }
    const auto operation = answer->GetOperation();
    if (operation != Message::SingleByteRequest::IDRequest && operation != Message::SingleByteRequest::NewIDRequest) {
        return;
    }
    _configuration.Update(*answer);
    IntercomStatusModel status;
    status.active = answer->IsMaster();
    // The status lives on this stack frame; a handler that needs it later must copy it, not keep
    // the pointer.
    _intercomStatusReceived(&status);
}

void Intercom::Update(const Message::ConnectionsRequest* answer)
{
    if (answer == nullptr) {
        return;
    }
    IntercomStatusModel status;
    for (const auto& connection : answer->GetConnections()) {
        status.userSessions.emplace_back(connection.GetUser(), connection.GetIP(),
                                         static_cast<Kelto::AuthTable::Flags>(connection.GetFlags()));
    }
    // Orders by user name, then by address: B at 1, A at 2, A at 1 becomes A at 1, A at 2, B at 1.
    // The stable sort keeps entries equal in both in the order the matrix sent them.
    std::stable_sort(status.userSessions.begin(), status.userSessions.end(),
                     [](const UserSessionModel& a, const UserSessionModel& b) {
                         if (a.GetUsername() != b.GetUsername()) {
                             return a.GetUsername() < b.GetUsername();
                         }
                         return a.GetIP() < b.GetIP();
                     });
    _intercomStatusReceived(&status);
}

// ---- change road ----------------------------------------------------------------

void Intercom::AddPendingChange(std::unique_ptr<Change>&& change)
{
    // Refusing null here keeps the rule that an entry of _pendingChanges holds a change, which the
    // loops below rely on when they dereference it unchecked.
    if (!change) {
        return;
    }
    std::lock_guard<std::mutex> lock(_pendingMutex);
    _pendingChanges.push_back(PendingChange{std::move(change), false, nullptr});
}

void Intercom::ClaimPendingChanges(const std::shared_ptr<const void>& owner)
{
    std::lock_guard<std::mutex> lock(_pendingMutex);
    for (auto& pending : _pendingChanges) {
        // The first claim stands. If A claims change 1, change 2 is then added and B claims,
        // change 1 stays with A and change 2 goes to B.
        if (!pending.owner) {
            pending.owner = owner;
        }
    }
}

std::vector<std::shared_ptr<const void>> Intercom::TakeRefusedChangeOwners()
{
    std::vector<std::shared_ptr<const void>> owners;
    std::lock_guard<std::mutex> lock(_pendingMutex);
    // The swap empties the list under the lock, so a refusal is reported to one caller only; a
    // second call without a new refusal returns an empty list.
    owners.swap(_refusedOwners);
    return owners;
}

bool Intercom::HasPendingChanges() const
{
    std::lock_guard<std::mutex> lock(_pendingMutex);
    // A change that is built but not yet taken out still counts as pending.
    return !_pendingChanges.empty();
}

bool Intercom::DoesPendingChangeRequireReplicate() const
{
    std::lock_guard<std::mutex> lock(_pendingMutex);
    return std::any_of(_pendingChanges.begin(), _pendingChanges.end(),
                       [](const PendingChange& pending) { return pending.change->RequiresReplicate(); });
}

// Runs just before a change builds, so the generated parameters reflect the copy at build time,
// not when the change was queued. It takes no lock on the pending list, because
// BuildChangeMessages calls it with that lock held.
void Intercom::PopulateChangePrerequisites(Change& change)
{
    if (auto* needsCapabilities = dynamic_cast<INeedsCapabilities*>(&change)) {
        // The pointer refers to a member of this object, so it is valid only while this Intercom
        // lives.
        needsCapabilities->SetCapabilities(&_configuration.GetCapabilities());
    }
    // A change that implements both interfaces gets the resize parameters only.
    if (auto* structure = dynamic_cast<INeedsResizeParameters*>(&change)) {
        structure->SetResizeParameters(_configuration.GenerateResizeParameters());
    } else if (auto* allocation = dynamic_cast<INeedsFrameModels*>(&change)) {
        allocation->SetFrameModels(_configuration.GetFrameAndPortMapping().GenerateFrameParameters());
    }
}

MessageList Intercom::BuildChangeMessages()
{
    MessageList result;
    std::lock_guard<std::mutex> lock(_pendingMutex);
    // With nothing pending there is no closing request either, so the caller gets an empty list.
    if (_pendingChanges.empty()) {
        return result;
    }
    bool replicate = false;
    bool activate = false;
    // The two flags are gathered from built changes as well, so a repeated call still ends in the
    // right closing request even when no change has messages left to give.
    for (auto& pending : _pendingChanges) {
        replicate = replicate || pending.change->RequiresReplicate();
        activate = activate || pending.change->RequiresActivate();
        // A change built by an earlier apply that never completed has given
        // its messages away already; it is not built twice (an abandoned
        // apply clears the mark, so that the retry sends the change again).
        if (!pending.built) {
            PopulateChangePrerequisites(*pending.change);
            pending.change->BuildMessages();
            pending.built = true;
        }
        // Oldest change first: when two changes set the same item, the
        // newest edit is the one the matrix keeps.
        auto& messages = pending.change->GetMessages();
        result.insert(result.end(), std::make_move_iterator(messages.begin()), std::make_move_iterator(messages.end()));
        // The moved-from entries are removed, so a later pass over this built change adds nothing.
        messages.clear();
    }
    // Replication takes precedence and just one closing request is sent: a change needing
    // activation plus one needing replication gives both changes' messages, then ReplicateApply.
    if (replicate) {
        result.push_back(std::make_unique<Message::ReplicateApply>());
    } else if (activate) {
        auto activateAll = std::make_unique<Message::ActivateAll>();
        activateAll->SetSaveToFlash(false);
        result.push_back(std::move(activateAll));
    } else {
        // Kept pending: their read-backs still bring the matrix's real values
        // back once the session completes (or gives up) the apply.
        Logger::Log(Logger::Warning,
                    "Built change messages that don't need replicate/activate. Need to delay state change?");
    }
    return result;
}

void Intercom::BuildChangeMessages(MessageList& messages)
{
    // The pending lock is already released when the messages are appended, and what the caller's
    // list held stays in front.
    auto built = BuildChangeMessages();
    messages.insert(messages.end(), std::make_move_iterator(built.begin()), std::make_move_iterator(built.end()));
}

bool Intercom::BuildImmediateChangeMessages(Change& change, MessageList& messages)
{
    // An immediate change bypasses the pending list: it gets no owner and no closing request here,
    // and the caller keeps the change object. The result is true even if the change built no
    // messages.
    if (!change.IsImmediate()) {
        return false;
    }
    PopulateChangePrerequisites(change);
    change.BuildMessages();
    auto& built = change.GetMessages();
    messages.insert(messages.end(), std::make_move_iterator(built.begin()), std::make_move_iterator(built.end()));
    built.clear();
    return true;
}

MessageList Intercom::GetPostApplyUpdateMessages()
{
    MessageList result;
    std::vector<PendingChange> taken;
    {
        std::lock_guard<std::mutex> lock(_pendingMutex);
        // Swapping keeps the lock short: the changes produce their read-backs and are destroyed
        // after it is released, while new changes go into the emptied list.
        taken.swap(_pendingChanges);
    }
    for (auto& pending : taken) {
        PrependBlock(result, pending.change->GetPostApplyUpdateMessages());
    }
    return result;
}

MessageList Intercom::GetAbandonedApplyUpdateMessages()
{
    MessageList result;
    std::vector<PendingChange> taken;
    {
        std::lock_guard<std::mutex> lock(_pendingMutex);
        taken.swap(_pendingChanges);
        // The refused batch leaves at once: kept, it would go out again in
        // front of every later apply. Its owners get the edits back.
        for (const auto& pending : taken) {
            // Unbuilt changes report their owner too, since they also leave the list. Owners A, B,
            // A are stored as A, B; an owner left from an earlier refusal is not added again.
            if (pending.owner &&
                std::find(_refusedOwners.begin(), _refusedOwners.end(), pending.owner) == _refusedOwners.end()) {
                _refusedOwners.push_back(pending.owner);
            }
        }
    }
    for (auto& pending : taken) {
        // An unbuilt change has sent the matrix nothing, so there is no value to read back.
        if (pending.built) {
            PrependBlock(result, pending.change->GetPostApplyUpdateMessages());
        }
    }
    return result;
}

// ---- the session's view -----------------------------------------------------------

Kelto::CapabilityState Intercom::Supports(Kelto::Capability capability) const
{
    // The capabilities object has its own lock, so these forwarding calls do not take
    // _pendingMutex.
    return _configuration.GetCapabilities().Supports(capability);
}

Kelto::CapabilityState Intercom::SupportsNewIDRequest() const
{
    return _configuration.GetCapabilities().SupportsNewIDRequest();
}

Kelto::CapabilityState Intercom::SupportsSecureLogin() const
{
    return _configuration.GetCapabilities().SupportsSecureLogin();
}

bool Intercom::SupportsUnicodeAlphas() const { return _configuration.GetCapabilities().SupportsUnicodeAlphas(); }

bool Intercom::SupportsEnhancedDescriptions() const
{
    return _configuration.GetCapabilities().SupportsEnhancedDescriptions();
}

bool Intercom::IsVESK() const { return _configuration.GetCapabilities().IsVESK(); }

std::vector<ResourceSpecificationDefinitions::Type> Intercom::GetSupportedDescriptionTypes() const
{
    return _configuration.GetCapabilities().GetSupportedDescriptionTypes();
}

bool Intercom::HasAnyCapabilityRequestCapabilities() const
{
    return _configuration.GetCapabilities().HasAnyCapabilityRequestCapabilities();
}

void Intercom::UpdateFromCapabilityRequest(const Message::CapabilityRequest& answer)
{
    // The returned flag, which tells whether a known capability changed, is dropped here.
    _configuration.GetCapabilities().UpdateFromCapabilityRequest(&answer);
}

Kelto::CapabilityCheckOutcome Intercom::ExecuteChecks(bool collectAll) const
{
    return _configuration.GetCapabilities().ExecuteChecks(collectAll);
}

void Intercom::ResetCapabilities() { _configuration.GetCapabilities().Reset(); }

IntercomDefinitions::AlphaSize Intercom::GetDefaultAlphaSize() const { return _configuration.GetDefaultAlphaSize(); }

std::vector<IntercomDefinitions::AlphaSize> Intercom::GetSupportedAlphaSizes() const
{
    return _configuration.GetSupportedAlphaSizes();
}

uint16_t Intercom::GetFunctionCount(uint8_t matrix, IntercomDefinitions::FunctionType type) const
{
    return _configuration.GetFunctionTypeCount(matrix, type);
}

namespace {

// Per-panel sizes travel as bytes in requests; a larger count from a matrix
// is cut to what a byte holds.
uint8_t ByteCount(uint16_t count)
{
    // The cut comes before the cast because a cast alone would wrap: 300 becomes 255 here, not 44.
    return static_cast<uint8_t>(std::min<uint16_t>(count, 0xFF));
}

} // namespace

uint8_t Intercom::GetPanelCount() const { return ByteCount(_configuration.GetPanelCount()); }
uint8_t Intercom::GetPageCount() const { return ByteCount(_configuration.GetPageCount()); }
// Key, system colour and matrix counts keep their 16 bits and are not cut.
uint16_t Intercom::GetKeyCount() const { return _configuration.GetKeyCount(); }
uint8_t Intercom::GetTalkCount() const { return ByteCount(_configuration.GetTalkCount()); }
uint8_t Intercom::GetListenCount() const { return ByteCount(_configuration.GetListenCount()); }
uint16_t Intercom::GetSystemColorCount() const { return _configuration.GetSystemColorCount(); }
uint16_t Intercom::GetMaxMatrixCount() const { return _configuration.GetMaxMatrixCount(); }
bool Intercom::IsPartnerIPSet() const { return _configuration.GetPartnerIP().IsSet(); }
bool Intercom::IsIFBPriorityRangeSet() const { return _configuration.GetIFBPriorityRange().IsSet(); }
bool Intercom::IsMatrixValid(uint8_t matrix) const { return _configuration.IsMatrixValid(matrix); }

bool Intercom::CanReadAlphaType(uint8_t matrix, IntercomDefinitions::FunctionType type) const
{
    return _configuration.CanReadAlphaType(matrix, type);
}

} // namespace OrvelComm
