// The receive road of a session and the answers that drive the session
// itself; everything here runs on the transport thread.

#include "KeltoSession.h"

#include "DataAcquisitionTracker.h"
#include "FunctionRequests.h"
#include "messages/AlphaMessages.h"
#include "messages/AudioLevelMessages.h"
#include "messages/ColorMessages.h"
#include "messages/ConnectionMessages.h"
#include "messages/DescriptionMessages.h"
#include "messages/DeviceInfoMessages.h"
#include "messages/IFBMessages.h"
#include "messages/KeltoMessageFactory.h"
#include "messages/KeyAssignmentMessages.h"
#include "messages/SingleByteRequest.h"
#include "messages/SystemCommandMessages.h"

#include <algorithm>
#include <cstdio>

namespace OrvelComm {

using MT = Kelto::KeltoProtocol::MessageType;
using FunctionType = IntercomDefinitions::FunctionType;
using AlphaSize = IntercomDefinitions::AlphaSize;
namespace KM = Kelto::Message;

namespace {

// Counts failures in a row: four bad answers followed by one that deserializes put the counter
// back to 0, and only a fifth without a good one between them resets the session. Refused answers
// neither add to the count nor clear it.
constexpr int kFailuresBeforeReset = 5;
// Descriptions are read back in the chunks the queries ask for.
using FunctionRequests::kDescriptionChunk;

// Pads with zeros to four digits, so 26 becomes "001a". A 16-bit number needs at most four digits
// and the terminator, which the buffer holds.
std::string Hex4(uint16_t number)
{
    char text[8];
    std::snprintf(text, sizeof(text), "%04x", static_cast<unsigned int>(number));
    return text;
}

// Login tokens arrive as uint8_t while the authentication model holds std::byte. Each value is
// converted one by one, as the two vector types don't convert into each other.
std::vector<std::byte> ToBytes(const std::vector<uint8_t>& bytes)
{
    std::vector<std::byte> out(bytes.size());
    std::transform(bytes.begin(), bytes.end(), out.begin(), [](uint8_t b) { return std::byte{b}; });
    return out;
}

} // namespace

// Parses the header, lets HandleReceivedMessage match and dispatch the answer, and only then
// passes it to copy_. The handlers called from Dispatch therefore see the copy as it was before
// this answer. An answer that was refused or failed to deserialize is never passed to copy_ here.
void KeltoSession::ProcessReceivedData(char* data, unsigned long length)
{
    std::unique_ptr<Kelto::KeltoMessage> answer = Kelto::KeltoMessageFactory::Create(data, length);
    if (!answer) {
        Logger::Log(Logger::Critical,
                    "ProcessReceivedData: Unable to parse message (" + std::to_string(length) + " bytes)");
        return;
    }
    // The header is enough to match the answer; its body is read once the
    // request's parameters are in.
    answer->DeserializeHeader();
    bool read = false;
    try {
        read = HandleReceivedMessage(answer.get());
        if (read) {
            copy_->HandleReceivedMessage(*answer);
        }
    } catch (const std::exception& e) {
        Log(Logger::Critical, "Processing " + answer->ToString() + " failed: " + e.what());
        SignalWorkerThread(false);
    }
}

// The caller must hold sentMutex_. The returned pointer still belongs to sent_, so it is good only
// until that entry is removed or the lock is released.
Kelto::KeltoMessage* KeltoSession::FindRequestMessage(uint16_t number, Kelto::KeltoProtocol::MessageType type)
{
    // A recent number is enough to identify the request. For an older one the message type must
    // agree as well, because 16-bit numbers come round again and an old number alone could point
    // at an unrelated request.
    const bool recent = IsRecentNumber(number, nextMessageNumber_.load());
    for (auto& request : sent_) {
        if (request && request->GetMessageNumber() == number && (recent || request->GetMessageType() == type)) {
            return request.get();
        }
    }
    return nullptr;
}

// Returns true only when the body was read and dispatched, which is what tells ProcessReceivedData
// to update the copy. Each way out signals the worker, whatever became of the answer.
bool KeltoSession::HandleReceivedMessage(Kelto::KeltoMessage* answer)
{
    if (answer == nullptr) {
        Log(Logger::Critical, "Error: Unable to deserialize incoming message header");
        SignalWorkerThread(false);
        return false;
    }
    const uint16_t number = answer->GetMessageNumber();
    {
        // The lock covers only the match and the removal. It is released before Dispatch, whose
        // handlers queue new messages.
        std::lock_guard<std::mutex> lock(sentMutex_);
        if (Kelto::KeltoMessage* request = FindRequestMessage(number, answer->GetMessageType())) {
            // The parameters must be taken over before CleanSentMessage, which may drop the
            // request this pointer refers to. Deserialize further down relies on them to read the
            // body.
            answer->Synchronize(*request);
            CleanSentMessage(number, false);
        } else {
            // An answer without a request is still processed. The handlers guard themselves with
            // state checks instead of relying on a match.
            LogIf(Logger::Information, [&] {
                return "Unable to find request message for " + answer->ToString() + ", MessageNumber=" + Hex4(number);
            });
        }
    }
    bool result = false;
    // The order of these branches matters. A refused control request has its own handling and must
    // not reach the general refusal below it, and neither refusal may reach Deserialize, where it
    // could count as a damaged frame.
    if (answer->GetMessageType() == MT::EXCL_CTL_RQST && answer->GetNAK()) {
        // A refusal, not a damaged frame: it ends the change application.
        ProcessExclusiveControlRefusal();
    } else if (answer->GetNAK() && answer->GetMessageType() != MT::EXCL_CTL_CLR &&
               answer->GetMessageType() != MT::ESTABLISH_CONNECT &&
               AbandonChangeApplication("the matrix refused " + answer->ToString())) {
        // A refused step of the change application (the abort, a set request,
        // the activation or its query) ends it; outside one a NAK is a failed
        // read like any other. Set requests often keep no sent-list copy, so
        // the state, not the match, decides.
    } else if (!answer->Deserialize()) {
        ++deserializationFailures_;
        Log(Logger::Critical, "Deserialization failed for " + answer->ToString() + ", MessageNumber=" + Hex4(number) +
                                  ", FailureCount=" + std::to_string(deserializationFailures_));
        if (deserializationFailures_ >= kFailuresBeforeReset) {
            // Cleared before the reset, so the next connection starts with a full allowance of
            // failures.
            deserializationFailures_ = 0;
            Log(Logger::Critical, "Deserialization failure count reached. Resetting session...");
            UpdateSessionState(ConnectionState::Disconnected, true);
        }
    } else {
        deserializationFailures_ = 0;
        LogIf(Logger::Debug, [&] { return "Processing received " + answer->ToString(); });
        Dispatch(answer);
        result = true;
    }
    SignalWorkerThread(false);
    return result;
}

// The message type picks the handler and dynamic_cast yields null if the object is of another
// class, so handlers that read their argument check it first. Types without a case do nothing
// here, yet still count as processed and go on to the copy.
void KeltoSession::Dispatch(const Kelto::KeltoMessage* answer)
{
    switch (answer->GetMessageType()) {
    case MT::ACTIVATE_ALL:
        ProcessActivateAll(dynamic_cast<const KM::ActivateAll*>(answer));
        break;
    case MT::ABORT_ALL:
        ProcessAbortAll();
        break;
    case MT::ALPHA_RQST:
        ProcessAlphaRequest(dynamic_cast<const KM::AlphaRequest*>(answer));
        break;
    case MT::EXCL_CTL_RQST:
        ProcessExclusiveControlRequest(dynamic_cast<const KM::ExclusiveControlRequest*>(answer));
        break;
    case MT::EXCL_CTL_CLR:
        ProcessExclusiveControlClear(dynamic_cast<const KM::ExclusiveControlClear*>(answer));
        break;
    case MT::ACTIVATE_QUERY:
        ProcessActivateQuery(dynamic_cast<const KM::ActivateQuery*>(answer));
        break;
    case MT::CAPABILITY_RQST:
        ProcessCapabilityRequest(dynamic_cast<const KM::CapabilityRequest*>(answer));
        break;
    case MT::KEY_ASSN_RQST_EX:
        ProcessKeyAssignmentExtendedRequest(dynamic_cast<const KM::KeyAssignmentRequestExtended*>(answer));
        break;
    case MT::FAST_DESC_RQST:
        ProcessFastDescriptionRequest(dynamic_cast<const KM::FastDescriptionRequest*>(answer));
        break;
    case MT::ALPHA_CNTR_RQST:
        ProcessAlphaCounterRequest(dynamic_cast<const KM::AlphaCounterRequest*>(answer));
        break;
    case MT::ESTABLISH_CONNECT:
        ProcessEstablishConnect(answer);
        break;
    case MT::SINGLE_BYTE_RQST:
        ProcessSingleByteRequest(dynamic_cast<const KM::SingleByteRequest*>(answer));
        break;
    case MT::LOGIN_LOGOUT:
        ProcessLoginLogout(dynamic_cast<const KM::LoginLogout*>(answer));
        break;
    case MT::ALPHA_CNTR_RQST_EX:
        ProcessAlphaCounterRequestExtended(dynamic_cast<const KM::AlphaCounterRequestExtended*>(answer));
        break;
    case MT::DESC_CNTR_RQST:
        ProcessDescriptionCounterRequest(dynamic_cast<const KM::DescriptionCounterRequest*>(answer));
        break;
    default:
        break;
    }
}

// ---- connection -------------------------------------------------------------

void KeltoSession::ProcessEstablishConnect(const Kelto::KeltoMessage* answer)
{
    // A late or repeated answer must not restart a connection that has moved on.
    const ConnectionState state = connectionState_.load();
    if (state != ConnectionState::Establishing && state != ConnectionState::EstablishWait) {
        LogIf(Logger::Debug, [&] { return "Ignoring " + answer->ToString() + " in state " +
                                          DeviceCommunicationDefinitions::GetStateName(state); });
        return;
    }
    const uint16_t session = answer->GetSession();
    // The two highest values are not session numbers but replies: 0xFFFF means no session is free
    // and 0xFFFE that the device is in standby. Any other value, for example 0x0012, is taken as
    // the session.
    if (session == 0xFFFF) {
        UpdateSessionState(ConnectionState::NoSessionsAvailable, true);
    } else if (session == 0xFFFE) {
        sessionNumber_ = kNoSession;
        UpdateSessionState(ConnectionState::DeviceInStandbyMode, true);
    } else {
        // Stored before the state changes, so whoever acts on Identifying already finds the number
        // in place.
        sessionNumber_ = session;
        UpdateSessionState(ConnectionState::Identifying, true);
    }
}

// Works as the session's regular poll. The answer carries change counters, and each call queues
// whatever is still missing from the copy or has changed since the last one. Data that is missing
// is asked for again on each answer until it has arrived.
void KeltoSession::ProcessSingleByteRequest(const KM::SingleByteRequest* answer)
{
    if (answer == nullptr) {
        return;
    }
    if (answer->GetOperation() == KM::SingleByteRequest::Disconnect) {
        LogIf(Logger::Debug, [] { return "ProcessSingleByteRequest: Received disconnect, stopping session..."; });
        // Nothing more is queued once the device has disconnected. HandleReceivedMessage signals
        // the worker right after this returns.
        running_ = false;
        return;
    }
    const IMatrixCopy& copy = *copy_;
    const DataAcquisitionTracker& tracker = copy_->GetDataAcquisitionTracker();
    auto present = [&](Kelto::Capability c) { return copy.Supports(c) == Kelto::CapabilityState::Present; };
    MessageList requests;
    // capabilityRefresh_ stays set until ProcessCapabilityRequest handles an answer, so a lost
    // request is repeated on the next poll. This request goes first in the list, as many choices
    // below depend on the capabilities.
    if (!copy.HasAnyCapabilityRequestCapabilities() || capabilityRefresh_.load()) {
        requests.push_back(std::make_unique<KM::CapabilityRequest>());
    }
    if (!copy.IsPartnerIPSet()) {
        requests.push_back(std::make_unique<KM::IPParametersRequest>());
    }
    // The device can give the newer form of this answer, so that form is asked for and the rest is
    // left to it. Names, colours and counters are then handled when the newer answer arrives.
    if (answer->GetOperation() == KM::SingleByteRequest::IDRequest && answer->SupportsNewIDRequest()) {
        requests.push_back(std::make_unique<KM::SingleByteRequest>(KM::SingleByteRequest::NewIDRequest));
    } else {
        if (!tracker.HasAlphasForFunctionType(0, FunctionType::MatrixName)) {
            GenerateMatrixAlphaRequests(requests);
        }
        // Read once, so that both branches below judge the same login state. Between Unknown and
        // Complete neither branch applies and a login in progress is left undisturbed.
        const AuthState auth = authState_.load();
        if (auth == AuthState::Complete) {
            if (!tracker.HasSystemColors() && present(Kelto::Capability::SYSTEM_COLORS)) {
                auto colors = std::make_unique<KM::SystemColorRequest>();
                colors->SetRange(0, copy.GetSystemColorCount());
                requests.push_back(std::move(colors));
            }
            if (present(Kelto::Capability::IFBP_RANGE_QUERY) && !copy.IsIFBPriorityRangeSet()) {
                requests.push_back(std::make_unique<KM::PriorityRangeRequest>());
            }
            if (!tracker.HasVolumeTable()) {
                auto table = std::make_unique<KM::VolumeTableRequest>();
                table->SetAlphaSizeConfigurationCapability(false);
                table->SetMultiAlphaSize(false);
                requests.push_back(std::move(table));
            }
            // First step of a chain that narrows a change down: one counter for each alpha size
            // here, then one for each matrix, then one for each function type, and last the names
            // themselves. Where nothing changed the chain stops early and no names are read.
            if (present(Kelto::Capability::ALPHA_CNTRS)) {
                std::vector<AlphaSize> sizes;
                if (present(Kelto::Capability::MULTI_ALPHA_SIZE)) {
                    sizes = copy.GetSupportedAlphaSizes();
                } else {
                    sizes.push_back(IntercomDefinitions::GetEncodedAlphaSize(static_cast<uint8_t>(answer->GetAlphaSize())));
                }
                for (AlphaSize size : sizes) {
                    uint16_t counter = 0;
                    try {
                        counter = answer->GetAlphaChangeCounter(size);
                    } catch (const std::out_of_range&) {
                        continue; // an older answer without this size's counter
                    }
                    // False means the counter brought nothing new for this size, so no further
                    // request is made for it.
                    if (!alphaSizeCounter_.CreateOrUpdate({size}, counter)) {
                        continue;
                    }
                    if (present(Kelto::Capability::ALPHA_CNTR_EX)) {
                        auto request = std::make_unique<KM::AlphaCounterRequestExtended>();
                        request->SetAlphaSize(size);
                        // The range starts at matrix 0, hence one more than the highest count: a
                        // maximum of 31 gives 32 entries, 0 to 31.
                        request->SetRange(0, static_cast<uint16_t>(copy.GetMaxMatrixCount() + 1));
                        requests.push_back(std::move(request));
                    } else {
                        auto request = std::make_unique<KM::AlphaCounterRequest>();
                        request->SetAlphaSize(size);
                        request->SetRange(0, 16);
                        requests.push_back(std::move(request));
                    }
                }
            }
            // The counter comes last in the condition on purpose. It is stored only when
            // descriptions can be used, so a change seen too early is not lost and still shows up
            // as new later.
            if (copy.SupportsEnhancedDescriptions() && !copy.IsVESK() &&
                descriptionCounter_.CreateOrUpdate({}, answer->GetDescriptionCounter())) {
                requests.push_back(std::make_unique<KM::DescriptionCounterRequest>());
            }
        } else if (auth == AuthState::Unknown) {
            // Used as a probe. While the login state is Unknown, the reply to this clear goes to
            // ProcessLoginProbe, which decides whether and how to log in.
            requests.push_back(std::make_unique<KM::ExclusiveControlClear>());
        }
    }
    if (!requests.empty()) {
        EnqueueToFront(std::move(requests), true, true);
    }
}

// Feeds the copy directly instead of waiting for ProcessReceivedData, because the check below has
// to judge the new capabilities and not the old ones.
void KeltoSession::ProcessCapabilityRequest(const KM::CapabilityRequest* answer)
{
    if (answer == nullptr) {
        return;
    }
    copy_->UpdateFromCapabilityRequest(*answer);
    capabilityRefresh_ = false;
    // A session already in conflict is not put there again, so a repeated answer reports the
    // conflict only once.
    if (connectionState_.load() != ConnectionState::CapabilityConflict &&
        copy_->ExecuteChecks(false).first == Kelto::CapabilityCheckResult::Failed) {
        UpdateSessionState(ConnectionState::CapabilityConflict, true);
    }
}

// ---- applying changes ---------------------------------------------------------
// Each answer moves the state only from the states that wait for it, so that a
// repeated or late answer cannot run a step of the application twice.

void KeltoSession::ProcessExclusiveControlRequest(const KM::ExclusiveControlRequest*)
{
    // The answer may arrive while the state is still the requesting one and has not yet moved on
    // to the waiting one, so both are accepted. From any other state neither transition takes
    // effect and the answer is ignored.
    if (!TransitionState(ConnectionState::ExclusiveControlWait, ConnectionState::SendAbortAll)) {
        TransitionState(ConnectionState::RequestExclusiveControl, ConnectionState::SendAbortAll);
    }
}

void KeltoSession::ProcessExclusiveControlRefusal()
{
    // Accepts the same two states as a grant does, but leads back to Connected, since without
    // control no step of the application may run.
    if (TransitionState(ConnectionState::ExclusiveControlWait, ConnectionState::Connected) ||
        TransitionState(ConnectionState::RequestExclusiveControl, ConnectionState::Connected)) {
        // Nothing was sent; the changes go back to whoever applied them.
        ReleaseRefusedChanges();
        ReportChangeFailure("the matrix refused exclusive control");
    } else {
        Log(Logger::Warning, "Exclusive control refused outside a change application: ignored");
    }
}

void KeltoSession::ProcessAbortAll()
{
    // As with exclusive control, a quick answer may find the state before or after the move to
    // waiting.
    if (!TransitionState(ConnectionState::AbortAllWait, ConnectionState::BuildChanges)) {
        TransitionState(ConnectionState::SendAbortAll, ConnectionState::BuildChanges);
    }
}

void KeltoSession::ProcessActivateAll(const KM::ActivateAll*)
{
    const ConnectionState state = connectionState_.load();
    // The activation closes the sending of changes, so its answer counts only there. What follows
    // is a query, because this answer does not say whether the activation has finished.
    if (state == ConnectionState::SendChanges) {
        TransitionState(state, ConnectionState::QueryActivation);
    }
}

void KeltoSession::ProcessActivateQuery(const KM::ActivateQuery* answer)
{
    if (answer == nullptr) {
        return;
    }
    // 1 finished; 2 (busy) and 4 (an answer without status) are asked again;
    // 3 is a status the matrix gives for an activation that did not go through.
    if (answer->GetStatus() == 1) {
        // Control is released only after the activation is reported as finished. The answer to
        // that release then ends the application in ProcessExclusiveControlClear.
        TransitionState(ConnectionState::QueryActivation, ConnectionState::ReleaseExclusiveControl);
    } else if (answer->GetStatus() == 3 && connectionState_.load() == ConnectionState::QueryActivation) {
        AbandonChangeApplication("the matrix reported that the activation failed");
    }
}

// The same answer serves two purposes. While the login state is Unknown it is the reply to the
// probe; afterwards it ends a change application and returns the session to Connected.
void KeltoSession::ProcessExclusiveControlClear(const KM::ExclusiveControlClear* answer)
{
    if (authState_.load() == AuthState::Unknown) {
        ProcessLoginProbe(answer);
        return;
    }
    // The state read here is also the one the transition expects. If another thread moves it in
    // between, the transition fails and the answer is dropped, so completion is not reported
    // twice.
    const ConnectionState state = connectionState_.load();
    if (!DeviceCommunicationDefinitions::IsApplyingChanges(state) ||
        !TransitionState(state, ConnectionState::Connected)) {
        return;
    }
    // Reading and clearing the flag in one step keeps an abandoned application from marking the
    // next one as abandoned too.
    if (applyAbandoned_.exchange(false)) {
        // The read-backs are queued already and the changes were released.
        NotifyChangeCompletion();
        return;
    }
    // The read-backs are queued before completion is reported, so they are already in line when
    // the waiting side goes on.
    MessageList updates = copy_->GetPostApplyUpdateMessages();
    if (!updates.empty()) {
        EnqueueToFront(std::move(updates), true, false);
    }
    NotifyChangeCompletion();
}

// ---- names and descriptions -----------------------------------------------------

void KeltoSession::GenerateMatrixAlphaRequests(MessageList& requests) const
{
    for (AlphaSize size : copy_->GetSupportedAlphaSizes()) {
        const uint16_t chunk = KM::AlphaRequest::Cap(size);
        for (unsigned int start = 0; start < 255; start += chunk) {
            auto request = std::make_unique<KM::AlphaRequest>(0, FunctionType::MatrixName, size);
            request->CalculateRange(static_cast<uint16_t>(start), 0xFFFF);
            requests.push_back(std::move(request));
        }
    }
}

void KeltoSession::ProcessAlphaCounterRequestExtended(const KM::AlphaCounterRequestExtended* answer)
{
    if (answer == nullptr) {
        return;
    }
    const AlphaSize size = answer->GetAlphaSize();
    bool changed = false;
    const unsigned int start = answer->GetRangeStart();
    // Matrix numbers are eight bits wide, so the end is held at 256. A start of 250 with a count
    // of 16 would give 266 and, without the limit, wrap round to matrices 0 to 9.
    const unsigned int end = std::min(start + answer->GetRangeCount(), 256U);
    for (unsigned int matrix = start; matrix < end; ++matrix) {
        // CreateOrUpdate has to stand before the "or". The other way round it would be skipped
        // once one matrix had changed, and the counters of the later ones would stay old and
        // report the same change again.
        changed = matrixAlphaCounter_.CreateOrUpdate({static_cast<uint8_t>(matrix), size},
                                                     answer->GetChangeCounter(static_cast<uint16_t>(matrix))) ||
                  changed;
    }
    // One request is enough however many matrices changed. ProcessAlphaCounterRequest sorts out
    // from its answer which types of which matrix to read.
    if (changed) {
        auto request = std::make_unique<KM::AlphaCounterRequest>();
        request->SetAlphaSize(size);
        request->SetRange(0, 16);
        EnqueueToFront(std::move(request), true, false);
    }
}

// Turns changed counters into requests for the names themselves. Both limits of 256 keep the
// matrix and type numbers within the range the loops are meant to cover.
void KeltoSession::ProcessAlphaCounterRequest(const KM::AlphaCounterRequest* answer)
{
    if (answer == nullptr) {
        return;
    }
    const AlphaSize size = answer->GetAlphaSize();
    const unsigned int start = answer->GetRangeStart();
    const unsigned int end = std::min(start + answer->GetRangeCount(), 256U);
    const unsigned int typeCount = std::min<unsigned int>(answer->GetFunctionTypeCount(), 256U);
    MessageList requests;
    for (unsigned int i = start; i < end; ++i) {
        const auto matrix = static_cast<uint8_t>(i);
        // Matrices that are not valid are passed over before their counters are stored, so their
        // names still count as changed once they become valid.
        if (!copy_->IsMatrixValid(matrix)) {
            continue;
        }
        for (unsigned int t = 0; t < typeCount; ++t) {
            const auto type = static_cast<FunctionType>(t);
            // CanReadAlphaType comes first for the same reason: a counter stored for a type that
            // can't be read yet would hide the change later.
            if (!copy_->CanReadAlphaType(matrix, type) ||
                !functionAlphaCounter_.CreateOrUpdateAndReturnChanged({matrix, type, size},
                                                                     answer->GetChangeCounter(matrix, type))) {
                continue;
            }
            // For matrix 0 the number of items is known, so all chunks are queued at once. If 250
            // items go 100 to a request, the chunks start at 0, 100 and 200, and the last one
            // covers 50.
            if (matrix == 0) {
                const uint16_t items = copy_->GetFunctionCount(0, type);
                for (uint32_t chunkStart = 0; chunkStart < items;) {
                    auto request = std::make_unique<KM::AlphaRequest>(0, type, size);
                    request->CalculateRange(static_cast<uint16_t>(chunkStart), items);
                    // An empty range would leave chunkStart where it is and the loop would never
                    // end.
                    if (request->GetRangeCount() == 0) {
                        break;
                    }
                    chunkStart += request->GetRangeCount();
                    requests.push_back(std::move(request));
                }
            } else {
                auto request = std::make_unique<KM::AlphaRequest>(matrix, type, size);
                // The item count of another matrix is not looked up here, so the range is left
                // open and only the first chunk is requested. The next-range mark makes
                // ProcessAlphaRequest fetch the rest, one chunk for each answer.
                request->CalculateRange(0, 0xFFFF);
                request->SetRequestNextRange(true);
                requests.push_back(std::move(request));
            }
        }
    }
    if (!requests.empty()) {
        EnqueueToFront(std::move(requests), true, true);
    }
}

// Continues a chunked read. Only requests marked for it are followed up; the chunks of matrix 0
// were all queued together and stop here.
void KeltoSession::ProcessAlphaRequest(const KM::AlphaRequest* answer)
{
    if (answer == nullptr || !answer->GetRequestNextRange()) {
        return;
    }
    const uint32_t start = answer->GetRangeStart();
    const uint32_t count = answer->GetRangeCount();
    // With 100 names available and chunks of 40, the answers at 0 and 40 lead to requests at 40
    // and 80, and the one at 80 ends the read. The sums are 32 bits wide, so they can't wrap. An
    // empty answer also stops, as it would ask for the same start again.
    if (count == 0 || start + count >= answer->GetAvailableCount()) {
        return;
    }
    // The copy carries over the matrix, type, size and next-range mark, so the follow-up is
    // continued in the same way. Only the resend mark and the start have to be set anew.
    auto next = std::make_unique<KM::AlphaRequest>(*answer);
    next->SetIsResend(false);
    next->SetRangeStart(static_cast<uint16_t>(start + count));
    LogIf(Logger::Debug, [&] {
        return "ProcessAlphaRequest: Requesting next chunk. StartIndex=" + std::to_string(start + count) +
               ", EndIndex=" + std::to_string(start + 2 * count);
    });
    EnqueueToFront(std::move(next), true, true);
}

// Does for descriptions of matrix 0 what the alpha counters do for names: each pair of function
// type and resource type has its own counter, and only pairs whose counter changed are read again.
void KeltoSession::ProcessDescriptionCounterRequest(const KM::DescriptionCounterRequest* answer)
{
    if (answer == nullptr) {
        return;
    }
    const auto descriptionTypes = copy_->GetSupportedDescriptionTypes();
    MessageList requests;
    const unsigned int first = static_cast<unsigned int>(answer->GetFirstFunctionType());
    const unsigned int end = std::min(static_cast<unsigned int>(answer->GetEndFunctionType()), 15U);
    for (unsigned int t = first; t < end; ++t) {
        const auto type = static_cast<FunctionType>(t);
        const uint16_t items = copy_->GetFunctionCount(0, type);
        // Types that can't be read or have no items are skipped before their counter is stored, so
        // the change is still noticed when items appear later.
        if (!IntercomDefinitions::DoesFunctionTypeSupportDescription(type) || !copy_->CanReadAlphaType(0, type) ||
            items == 0) {
            continue;
        }
        for (auto resource : descriptionTypes) {
            uint16_t counter = 0;
            try {
                counter = answer->GetCounter(type, resource);
            } catch (const std::out_of_range&) {
                continue; // the answer did not carry this pair
            }
            if (!functionDescriptionCounter_.CreateOrUpdateAndReturnChanged({type, resource}, counter)) {
                continue;
            }
            auto request = std::make_unique<KM::FastDescriptionRequest>();
            request->SetFunctionType(type);
            request->SetRequestNextRange(true);
            // Asks for the first chunk only, or for fewer when the type has fewer items.
            // ProcessFastDescriptionRequest goes on from there until all items are covered.
            request->SetRange(0, std::min(kDescriptionChunk, items));
            request->SetResourceType(resource);
            requests.push_back(std::move(request));
        }
    }
    if (!requests.empty()) {
        EnqueueToFront(std::move(requests), true, true);
    }
}

// Fetches the next chunk once the previous one is in. Unlike the alpha read it takes the total
// from the copy and not from the answer, so a changed item count takes effect in the middle of a
// read.
void KeltoSession::ProcessFastDescriptionRequest(const KM::FastDescriptionRequest* answer)
{
    if (answer == nullptr || !answer->GetRequestNextRange()) {
        return;
    }
    const uint32_t start = answer->GetRangeStart();
    const uint32_t count = answer->GetRangeCount();
    const uint32_t items = copy_->GetFunctionCount(0, answer->GetFunctionType());
    // An answer with no item or a single one ends the read, as does one that reaches the last
    // item.
    if (count == 0 || count == 1 || start + count >= items) {
        return;
    }
    auto next = std::make_unique<KM::FastDescriptionRequest>(*answer);
    next->SetIsResend(false);
    const uint32_t newStart = start + count;
    // The last chunk is cut to what is left. If a chunk were 32 and there were 70 items, the
    // requests would cover 0 to 31, 32 to 63 and 64 to 69, the last with a count of 6.
    const uint32_t newCount = std::min<uint32_t>(kDescriptionChunk, items - newStart);
    next->SetRange(static_cast<uint16_t>(newStart), static_cast<uint16_t>(newCount));
    LogIf(Logger::Debug, [&] {
        return "ProcessFastDescriptionRequest: Requesting next chunk. StartIndex=" + std::to_string(newStart) +
               ", EndIndex=" + std::to_string(newStart + newCount);
    });
    EnqueueToFront(std::move(next), true, true);
}

// Levels of a key can point at functions of other matrices. For each matrix whose function colours
// are not in the copy yet, a request is queued, so that such keys can be shown in the right
// colour.
void KeltoSession::ProcessKeyAssignmentExtendedRequest(const KM::KeyAssignmentRequestExtended* answer)
{
    if (answer == nullptr) {
        return;
    }
    const DataAcquisitionTracker& tracker = copy_->GetDataAcquisitionTracker();
    MessageList requests;
    for (const auto& key : answer->GetKeyAssignments()) {
        for (const auto& level : key.GetLevels()) {
            if (!tracker.HasMatrixFunctionColors(level.GetMatrixNumber())) {
                auto request = std::make_unique<KM::MatrixFunctionColorRequest>();
                request->SetMatrixIndex(level.GetMatrixNumber());
                requests.push_back(std::move(request));
            }
        }
    }
    if (!requests.empty()) {
        EnqueueToFront(std::move(requests), true, true);
    }
}

// ---- login ----------------------------------------------------------------------

void KeltoSession::ProcessLoginProbe(const KM::ExclusiveControlClear* answer)
{
    if (answer == nullptr || !answer->GetNAK()) {
        return;
    }
    // Refused, but not for want of a login: the session may work without one.
    if (!answer->GetAuth()) {
        TransitionAuthState({AuthState::Unknown}, AuthState::Complete);
        return;
    }
    bool secureNameKnown;
    bool plainNameKnown;
    {
        // Just the two facts needed are taken under the lock, which is released before the login
        // state changes.
        std::lock_guard<std::mutex> lock(credentialsMutex_);
        secureNameKnown = !user_.GetSecureAuth().GetUsername().empty();
        plainNameKnown = !user_.GetUnsecureAuth().GetUsername().empty();
    }
    // With a known user name the login starts at once; without one the state shows which kind of
    // credentials has to be supplied. Each transition starts from Unknown only, so a repeated
    // probe answer can't restart a login.
    if (copy_->SupportsSecureLogin() == Kelto::CapabilityState::Present) {
        TransitionAuthState({AuthState::Unknown},
                            secureNameKnown ? AuthState::RequestLoginToken : AuthState::NeedSecureAuth);
    } else {
        TransitionAuthState({AuthState::Unknown},
                            plainNameKnown ? AuthState::RequestInsecureAuthentication : AuthState::NeedInsecureAuth);
    }
}

void KeltoSession::ProcessLoginLogout(const KM::LoginLogout* answer)
{
    if (answer == nullptr) {
        return;
    }
    if (answer->GetOperation() == KM::LoginLogout::GetToken) {
        if (copy_->SupportsSecureLogin() == Kelto::CapabilityState::Absent) {
            return;
        }
        if (Logger::IsLogWorthy(Logger::Debug)) {
            Logger::Log(Logger::Debug, "LoginToken acquired, requesting auth parameters");
        }
        SecureAuthenticationModel parameters;
        const std::vector<std::byte> token = ToBytes(answer->GetLoginToken());
        bool late;
        {
            std::lock_guard<std::mutex> lock(credentialsMutex_);
            // supersededToken_ is the token held when the user name was changed. An answer that
            // brings the same token again was meant for the previous user. The test for empty
            // comes first because an empty value means that no token was superseded.
            late = !supersededToken_.empty() && token == supersededToken_;
            if (!late) {
                supersededToken_.clear();
                SecureAuthenticationModel& secure = user_.GetSecureAuth();
                secure.SetLoginToken(token);
                // The client token and digest belong to the previous token. They are cleared so
                // that a login can't combine them with the new one.
                secure.SetClientLoginToken(std::vector<std::byte>());
                secure.SetSecureDigest(std::vector<std::byte>());
                // Name and token are copied into a local model so that the callback further down
                // runs without the lock. Its receiver may call SetSecureSessionParameters, which
                // takes the same non-recursive mutex.
                parameters.SetUsername(secure.GetUsername());
                parameters.SetLoginToken(secure.GetLoginToken());
            }
        }
        if (late) {
            Log(Logger::Debug, "A late token answer for the previous user is dropped");
            return;
        }
        // The state has to change before the callback. SetSecureSessionParameters starts the login
        // only from NeedSecureParameters or InvalidAuth, so parameters supplied from within the
        // callback would otherwise just be kept.
        UpdateAuthState(AuthState::NeedSecureParameters);
        secureAuthParametersNeeded_(parameters);
        return;
    }
    if (answer->GetOperation() == KM::LoginLogout::Login) {
        if (!answer->IsLoginSuccessful()) {
            {
                std::lock_guard<std::mutex> lock(credentialsMutex_);
                // Refused credentials are dropped, so they are not sent again. From InvalidAuth
                // the setters below can start a new attempt.
                user_.Reset();
            }
            UpdateAuthState(AuthState::InvalidAuth);
            return;
        }
        {
            // The rights are stored before the state becomes Complete, so whoever reacts to
            // Complete already reads the new ones. The two locks in this branch are taken one
            // after the other and never nested.
            std::lock_guard<std::mutex> lock(credentialsMutex_);
            user_.Update(answer->IsAdministrator(), answer->IsRestrictionFileRequired());
        }
        SessionModel model;
        model.IsAdministrator = answer->IsAdministrator();
        model.IsRestrictionFileRequired = answer->IsRestrictionFileRequired();
        {
            std::lock_guard<std::mutex> state(stateMutex_);
            QueueModel(std::move(model));
        }
    }
    UpdateAuthState(AuthState::Complete);
}

// The return value tells the caller whether this call started a login (LoginQueued) or only stored
// the credentials (Kept). They are stored first, so the worker finds the new ones when it is
// signalled.
KeltoSession::Credentials KeltoSession::SetUnsecureSessionCredentials(const UnsecureAuthenticationModel& credentials)
{
    {
        std::lock_guard<std::mutex> lock(credentialsMutex_);
        user_.GetUnsecureAuth().Update(credentials);
    }
    if (copy_->SupportsSecureLogin() == Kelto::CapabilityState::Absent &&
        TransitionAuthState({AuthState::NeedInsecureAuth, AuthState::InvalidAuth},
                            AuthState::RequestInsecureAuthentication)) {
        SignalWorkerThread(true);
        return Credentials::LoginQueued;
    }
    return Credentials::Kept;
}

void KeltoSession::SetSecureUsername(const std::string& username)
{
    bool renamed;
    {
        std::lock_guard<std::mutex> lock(credentialsMutex_);
        renamed = user_.GetSecureAuth().GetUsername() != username;
        // Example: a user holding token T is renamed. T is remembered here, a token answer that
        // still brings T is dropped in ProcessLoginLogout, and the first one with a different
        // token clears the memory and is used.
        if (renamed && !user_.GetSecureAuth().GetLoginToken().empty()) {
            supersededToken_ = user_.GetSecureAuth().GetLoginToken();
        }
        user_.GetSecureAuth().SetUsername(username);
    }
    if (copy_->SupportsSecureLogin() != Kelto::CapabilityState::Present) {
        return;
    }
    // A token held for another user is no good for this one: a new one is
    // asked for, else the login would wait for a digest that never matches.
    if (TransitionAuthState({AuthState::NeedSecureAuth, AuthState::InvalidAuth}, AuthState::RequestLoginToken) ||
        (renamed && TransitionAuthState({AuthState::NeedSecureParameters}, AuthState::RequestLoginToken))) {
        SignalWorkerThread(true);
    }
}

// Takes the client token and digest worked out for the token that was handed to
// secureAuthParametersNeeded_. Returns Ignored for a mismatch, LoginQueued if the login was
// started and Kept if the values were only stored.
KeltoSession::Credentials KeltoSession::SetSecureSessionParameters(const SecureAuthenticationModel& parameters)
{
    {
        std::lock_guard<std::mutex> lock(credentialsMutex_);
        SecureAuthenticationModel& secure = user_.GetSecureAuth();
        // Both name and token must still be current. If the user was renamed or a new token
        // arrived while the digest was being worked out, it no longer fits and is thrown away.
        if (secure.GetUsername().empty() || secure.GetUsername() != parameters.GetUsername() ||
            secure.GetLoginToken() != parameters.GetLoginToken()) {
            Log(Logger::Warning, "SetSecureSessionParameters: Username/LoginToken does not match. Ignoring!");
            return Credentials::Ignored;
        }
        secure.SetClientLoginToken(parameters.GetClientLoginToken());
        secure.SetSecureDigest(parameters.GetSecureDigest());
    }
    const AuthState state = authState_.load();
    if (state == AuthState::NeedSecureParameters || state == AuthState::InvalidAuth) {
        LogIf(Logger::Debug,
              [] { return "SetSecureSessionParameters: Setting AuthState=RequestSecureAuthentication to send LoginLogout"; });
        // The transition tests the state again, because it may have changed since it was read
        // above. Only the call that wins the transition signals the worker.
        if (TransitionAuthState({AuthState::NeedSecureParameters, AuthState::InvalidAuth},
                                AuthState::RequestSecureAuthentication)) {
            SignalWorkerThread(true);
            return Credentials::LoginQueued;
        }
    }
    return Credentials::Kept;
}

// The lock is needed because the transport thread writes these rights when a login answer arrives,
// while this may be called from another thread.
bool KeltoSession::IsAdministrator() const
{
    std::lock_guard<std::mutex> lock(credentialsMutex_);
    return user_.IsAdministrator();
}

bool KeltoSession::IsRestrictionFileRequired() const
{
    std::lock_guard<std::mutex> lock(credentialsMutex_);
    return user_.IsRestrictionFileRequired();
}

} // namespace OrvelComm
