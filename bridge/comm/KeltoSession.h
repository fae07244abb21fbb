#pragma once

// The bridge's connection to one live matrix: establishing, identifying,
// logging in, keeping alive, sending requests one at a time with resends,
// and processing the answers. Threads and locks: THREADS.md beside this file.

#include "AuthenticationModels.h"
#include "ChangeCounter.h"
#include "DeviceCommunicationDefinitions.h"
#include "IMatrixCopy.h"
#include "IMessageScheduler.h"
#include "MessageList.h"
#include "SessionClock.h"
#include "SessionModel.h"
#include "UDPTransport.h"
#include "Utility/Event.h"
#include "core/Logger.h"
#include "model/definitions/IntercomDefinitions.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Kelto::Message {
class AbortAll;
class ActivateAll;
class ActivateQuery;
class AlphaCounterRequest;
class AlphaCounterRequestExtended;
class AlphaRequest;
class CapabilityRequest;
class DescriptionCounterRequest;
class EstablishConnection;
class ExclusiveControlClear;
class ExclusiveControlRequest;
class FastDescriptionRequest;
class KeyAssignmentRequestExtended;
class LoginLogout;
class SingleByteRequest;
} // namespace Kelto::Message

namespace OrvelComm {

class Change;

class KeltoSession : public UDPTransport {
public:
    using ConnectionState = DeviceCommunicationDefinitions::DeviceConnectionState;
    using AuthState = DeviceCommunicationDefinitions::AuthenticationState;
    using TimePoint = ISessionClock::TimePoint;
    using SessionStateChangedEvent = OrvelBridge::Event<std::function<void(const SessionModel&)>>;
    using SecureAuthParametersNeededEvent = OrvelBridge::Event<std::function<void(SecureAuthenticationModel&)>>;
    // A change application that could not be carried out: the matrix refused
    // exclusive control, the abort, a set request of the batch or the
    // activation, or the change messages came without their closing
    // activation. The refused changes are released from the copy first: a
    // later apply never sends them again unasked.
    using ChangeApplicationFailedEvent = OrvelBridge::Event<std::function<void(const std::string& reason)>>;

    static constexpr uint16_t kNoSession = 0xFFFF;

    // Message numbers count modulo 2048. A matrix may answer a request after
    // many later ones went out, so an unanswered request stays in the sent
    // list until it is more than kSentKeptBehind numbers behind the next
    // number: far less than the number space, so a kept number is never
    // reused while it is kept. Within kRecentNumbers of the next number an
    // answer is matched by its number alone.
    static constexpr int kMessageNumbers = 2048;
    static constexpr int kSentKeptBehind = 256;
    static constexpr int kRecentNumbers = 10;
    static constexpr int NumbersBehind(int number, int next)
    {
        return ((next - number) % kMessageNumbers + kMessageNumbers) % kMessageNumbers;
    }
    // Strictly within kRecentNumbers of next, on either side.
    static constexpr bool IsRecentNumber(int number, int next)
    {
        const int behind = NumbersBehind(number, next);
        return behind < kRecentNumbers || behind > kMessageNumbers - kRecentNumbers;
    }

    // A null copy or scheduler is replaced by an empty one; a null clock by
    // the steady clock.
    KeltoSession(const UdpEndpoint& endpoint, std::unique_ptr<IMatrixCopy> copy,
                 std::unique_ptr<IMessageScheduler> scheduler = nullptr, std::shared_ptr<ISessionClock> clock = nullptr);
    ~KeltoSession() override;

    // ---- life cycle (bridge worker and sleep monitor threads)
    void Start() override;
    // Ends the session with the matrix (bounded, also when it never answers),
    // joins the worker, resets and stops the transport. From a handler on one
    // of the session's own threads it only asks for the stop; the owner's
    // next Stop or the destructor completes it.
    void Stop() override;
    // Like Stop, without waiting for a change application and without reset.
    void Pause();
    void Reset();

    ConnectionState GetSessionState() const;
    AuthState GetAuthenticationState() const { return authState_.load(); }
    uint16_t GetSessionNumber() const { return sessionNumber_.load(); }

    SessionStateChangedEvent& GetSessionStateChanged() { return sessionStateChanged_; }
    SecureAuthParametersNeededEvent& GetSecureAuthParametersNeeded() { return secureAuthParametersNeeded_; }
    ChangeApplicationFailedEvent& GetChangeApplicationFailed() { return changeApplicationFailed_; }

    IMatrixCopy& GetIntercom() { return *copy_; }
    const IMatrixCopy& GetIntercom() const { return *copy_; }
    IMessageScheduler& GetScheduler() { return *scheduler_; }
    ISessionClock& GetClock() { return *clock_; }

    // Wakes the worker. lock is kept for the callers' sake: the wake-up never
    // needs the queue lock here.
    void SignalWorkerThread(bool lock = true);
    SessionModel::ConnectionState UpdateSessionState(ConnectionState state, bool lock = true);
    SessionModel::AuthorizationState UpdateAuthState(AuthState state);

    // One line "KeltoSession<address:port>: text", built only when written.
    void Log(Logger::Level level, const std::string& text) const;
    template <typename MakeText>
    void LogIf(Logger::Level level, MakeText&& makeText) const
    {
        if (Logger::IsLogWorthy(level)) {
            Log(level, makeText());
        }
    }

    void OnPortDeviceConnectivityChanged(uint16_t port, bool connected);

    // ---- queue (any thread; lock false only inside the worker's own calls)
    void Enqueue(MessageList&& messages, bool lock = true, bool signal = false);
    void Enqueue(std::unique_ptr<Kelto::KeltoMessage> message, bool lock = true, bool signal = false);
    void EnqueueToFront(std::unique_ptr<Kelto::KeltoMessage> message, bool lock = true, bool signal = false);
    void EnqueueToFront(MessageList&& messages, bool lock = true, bool signal = false);
    void ClearMessageQueue(bool lock = true);
    bool IsMessagePresent(Kelto::KeltoProtocol::MessageType type, bool lock = true);
    size_t GetQueueLength() const;
    size_t GetSentCount() const;

    // ---- worker side (called by the worker; tests drive them directly)
    // Sends the head; true when the queue held anything.
    bool ProcessMessageQueue();
    void CleanSentMessages();
    void CleanSentMessage(uint16_t number, bool lock = true);
    // One pass of the connection state machine.
    void RunConnectionPass(TimePoint deadline);
    bool ProcessTimeslotMessages(TimePoint deadline);
    void BuildAndEnqueueChangeMessages();
    bool PopulateRequestProperties(Kelto::KeltoMessage* request);
    void Send(Kelto::KeltoMessage* request);

    // ---- changes and subscriptions (bridge worker thread)
    void ApplyPendingChanges();
    void ApplyImmediateChange(Change* change);
    void AddSubscription(const QueryDataSet& set) { scheduler_->AddSubscription(set); }
    void RemoveSubscription(const QueryDataSet& set) { scheduler_->RemoveSubscription(set); }
    void ExecuteQuery(const QueryDataSet& set) { scheduler_->ExecuteQuery(set); }
    std::string GenerateSubscriptionList() const { return scheduler_->GenerateSubscriptionList(); }

    // ---- credentials (bridge request thread)
    // What became of credentials handed in: refused (not this login's user
    // or token), kept for a login to come or under way, or a login queued.
    enum class Credentials { Ignored, Kept, LoginQueued };
    Credentials SetUnsecureSessionCredentials(const UnsecureAuthenticationModel& credentials);
    void SetSecureUsername(const std::string& username);
    Credentials SetSecureSessionParameters(const SecureAuthenticationModel& parameters);
    bool IsAdministrator() const;
    bool IsRestrictionFileRequired() const;

    // ---- receive road (transport thread)
    void ProcessReceivedData(char* data, unsigned long length) override;
    bool HandleReceivedMessage(Kelto::KeltoMessage* answer);
    // The first sent request that the answer of that number and type belongs
    // to: near the next number the number alone decides; an older entry must
    // have the answer's type too, so that the matrix's own numbering is not
    // taken for a late answer. The caller holds the sent-list lock.
    Kelto::KeltoMessage* FindRequestMessage(uint16_t number, Kelto::KeltoProtocol::MessageType type);
    // Appends the matrix-name requests of every supported alpha size.
    void GenerateMatrixAlphaRequests(MessageList& requests) const;

protected:
    // The worker's flags; a test that drives the passes itself sets running.
    std::atomic<bool> running_{false};
    std::atomic<bool> stopRequested_{false};

private:
    bool IsWorkerThread() const;
    void WorkerThread();
    void QuietTick(int& quietTicks);
    // Waits on the worker condition until done() or the deadline; true when done().
    bool WaitWorker(TimePoint deadline, const std::function<bool()>& done);
    // True when a wake-up came or the session stops; otherwise the rest of
    // the tick was waited out and an identity request appended.
    bool KeepaliveWait(TimePoint deadline);
    bool RunAuthenticationPass(TimePoint deadline);
    // Sets to only when the state is still from; publishes the change.
    bool TransitionState(ConnectionState from, ConnectionState to);
    bool TransitionAuthState(std::initializer_list<AuthState> from, AuthState to);
    // With the state lock held: queues the public change, if any.
    void QueueConnectionChange(ConnectionState before, ConnectionState after);
    void QueueAuthChange(AuthState before, AuthState after);
    void QueueModel(SessionModel model);
    // With no lock held: wakes a waiting Stop and raises what is queued.
    void FinishStateChange(ConnectionState before, ConnectionState after);
    void DrainPublications();
    std::string RequeueLastSent();
    void RequestStop(bool fromOwnThread);
    void JoinWorker();
    void ReportChangeFailure(const std::string& reason);
    // A refusal after exclusive control was granted: drops what is left of
    // the batch, releases control, reads the true values back and keeps the
    // changes pending. False outside those states (nothing done).
    bool AbandonChangeApplication(const std::string& reason);
    // Removes the unsent messages of the current batch from the queue.
    void DropChangeBatch();
    // Releases the copy's pending changes after a failed application and
    // queues the read-backs of what was built.
    void ReleaseRefusedChanges();
    void NotifyChangeCompletion();

    void ProcessEstablishConnect(const Kelto::KeltoMessage* answer);
    void ProcessSingleByteRequest(const Kelto::Message::SingleByteRequest* answer);
    void ProcessCapabilityRequest(const Kelto::Message::CapabilityRequest* answer);
    void ProcessExclusiveControlRequest(const Kelto::Message::ExclusiveControlRequest* answer);
    void ProcessAbortAll();
    void ProcessActivateAll(const Kelto::Message::ActivateAll* answer);
    void ProcessActivateQuery(const Kelto::Message::ActivateQuery* answer);
    void ProcessExclusiveControlClear(const Kelto::Message::ExclusiveControlClear* answer);
    void ProcessAlphaCounterRequestExtended(const Kelto::Message::AlphaCounterRequestExtended* answer);
    void ProcessAlphaCounterRequest(const Kelto::Message::AlphaCounterRequest* answer);
    void ProcessAlphaRequest(const Kelto::Message::AlphaRequest* answer);
    void ProcessDescriptionCounterRequest(const Kelto::Message::DescriptionCounterRequest* answer);
    void ProcessFastDescriptionRequest(const Kelto::Message::FastDescriptionRequest* answer);
    void ProcessKeyAssignmentExtendedRequest(const Kelto::Message::KeyAssignmentRequestExtended* answer);
    void ProcessLoginLogout(const Kelto::Message::LoginLogout* answer);
    void ProcessLoginProbe(const Kelto::Message::ExclusiveControlClear* answer);
    void ProcessExclusiveControlRefusal();
    void Dispatch(const Kelto::KeltoMessage* answer);

    std::shared_ptr<ISessionClock> clock_;
    std::unique_ptr<IMatrixCopy> copy_;
    std::unique_ptr<IMessageScheduler> scheduler_;
    std::string logPrefix_;

    // Start, Stop and Pause one at a time (the bridge worker and the sleep
    // monitor both call them).
    std::recursive_mutex lifecycleMutex_;

    mutable std::mutex credentialsMutex_;
    KeltoUser user_;
    // The token held for the user before a rename: a token request can go
    // out more than once while its answer is awaited, and an answer to the
    // old user's request that arrives after the rename carries it again.
    std::vector<std::byte> supersededToken_;

    std::atomic<bool> signal_{false};
    std::atomic<bool> workerEnded_{true};
    std::thread worker_;
    std::atomic<std::thread::id> workerId_{};

    // The worker's waits: a leaf lock held only around the wait itself.
    std::mutex wakeMutex_;
    std::condition_variable wakeCondition_;

    mutable std::mutex queueMutex_;
    std::deque<std::unique_ptr<Kelto::KeltoMessage>> queue_;
    // The change batch's messages still in the queue (queue lock).
    std::vector<const Kelto::KeltoMessage*> batch_;
    // Set when an application was abandoned: its release answer must not
    // take the pending changes.
    std::atomic<bool> applyAbandoned_{false};

    mutable std::mutex stateMutex_;
    std::atomic<ConnectionState> connectionState_{ConnectionState::Uninitialized};
    std::atomic<AuthState> authState_{AuthState::Unknown};

    mutable std::mutex sentMutex_;
    std::deque<std::unique_ptr<Kelto::KeltoMessage>> sent_;

    std::mutex changeMutex_;
    std::condition_variable changeCondition_;

    // State notifications in the order of the changes (a leaf lock).
    std::mutex publishMutex_;
    std::deque<SessionModel> publications_;
    bool draining_ = false;

    std::atomic<uint16_t> sessionNumber_{kNoSession};
    // Written by the worker only; the receive road reads it to judge how old a
    // sent entry is.
    std::atomic<uint16_t> nextMessageNumber_{0};
    std::atomic<bool> capabilityRefresh_{true};
    uint32_t deserializationFailures_ = 0; // transport thread only

    // Transport thread only; live as long as the session.
    ChangeCounter<IntercomDefinitions::AlphaSize> alphaSizeCounter_;
    ChangeCounter<uint8_t, IntercomDefinitions::AlphaSize> matrixAlphaCounter_;
    ChangeCounter<uint8_t, IntercomDefinitions::FunctionType, IntercomDefinitions::AlphaSize> functionAlphaCounter_;
    ChangeCounter<> descriptionCounter_;
    ChangeCounter<IntercomDefinitions::FunctionType, ResourceSpecificationDefinitions::Type> functionDescriptionCounter_;

    SessionStateChangedEvent sessionStateChanged_;
    SecureAuthParametersNeededEvent secureAuthParametersNeeded_;
    ChangeApplicationFailedEvent changeApplicationFailed_;
    OrvelBridge::EventSubscriptions subscriptions_;
};

} // namespace OrvelComm
