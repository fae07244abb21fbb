#include "KeltoSession.h"

#include "DataAcquisitionTracker.h"
#include "EmptyMatrixCopy.h"
#include "PortStatusTracker.h"
#include "messages/ColorMessages.h"
#include "messages/ConnectionMessages.h"
#include "messages/DescriptionMessages.h"
#include "messages/DeviceInfoMessages.h"
#include "messages/KeyAssignmentMessages.h"
#include "messages/KeyLabelMessages.h"
#include "messages/KeypanelMessages.h"
#include "messages/SingleByteRequest.h"
#include "messages/SystemCommandMessages.h"

#include <algorithm>
#include <sstream>

namespace OrvelComm {

using namespace std::chrono_literals;
using MT = Kelto::KeltoProtocol::MessageType;
using FunctionType = IntercomDefinitions::FunctionType;
using Kelto::Message::SingleByteRequest;

namespace {

// How long a stopping worker keeps waiting for the matrix to confirm the
// disconnect before it ends anyway.
constexpr auto kStopBound = 2s;
constexpr auto kTick = 1s;
constexpr auto kReplyWait = 500ms;
constexpr auto kGap = 10ms;
constexpr auto kChangeCompletionWait = 20s;
// Passes that start again are bounded; a pass never spins.
constexpr int kMaxRoundsPerPass = 32;

std::string ToText(SessionModel::ConnectionState state)
{
    std::ostringstream text;
    text << state;
    return text.str();
}

std::string ToText(SessionModel::AuthorizationState state)
{
    std::ostringstream text;
    text << state;
    return text.str();
}

} // namespace

KeltoSession::KeltoSession(const UdpEndpoint& endpoint, std::unique_ptr<IMatrixCopy> copy,
                           std::unique_ptr<IMessageScheduler> scheduler, std::shared_ptr<ISessionClock> clock)
    : UDPTransport(endpoint),
      clock_(clock ? std::move(clock) : std::make_shared<SteadySessionClock>()),
      copy_(copy ? std::move(copy) : std::make_unique<EmptyMatrixCopy>()),
      scheduler_(scheduler ? std::move(scheduler) : std::make_unique<NullMessageScheduler>()),
      logPrefix_("KeltoSession<" + endpoint.AddressString() + ":" + std::to_string(endpoint.port) + ">: ")
{
    subscriptions_.emplace_back(copy_->GetPortStatusTracker().GetDeviceConnectivityChangedEvent().Subscribe(
        [this](uint16_t port, bool connected) { OnPortDeviceConnectivityChanged(port, connected); }));
}

KeltoSession::~KeltoSession()
{
    try {
        Stop();
    } catch (const std::exception& e) {
        Logger::Log(Logger::Warning, std::string("KeltoSession cleanup exception: ") + e.what() + ")");
    }
    // Destroyed from its own worker (a misuse): the thread cannot join itself.
    if (worker_.joinable()) {
        if (IsWorkerThread()) {
            worker_.detach();
        } else {
            running_ = false;
            SignalWorkerThread(true);
            worker_.join();
        }
    }
    subscriptions_.clear();
    UDPTransport::Stop();
}

// ---- life cycle -------------------------------------------------------------

bool KeltoSession::IsWorkerThread() const { return workerId_.load() == std::this_thread::get_id(); }

void KeltoSession::Start()
{
    if (IsWorkerThread() || IsTransportThread()) {
        Log(Logger::Warning, "Start() called on the session's own thread: ignored");
        return;
    }
    std::lock_guard<std::recursive_mutex> life(lifecycleMutex_);
    UDPTransport::Start();
    if (!workerEnded_.load()) {
        return;
    }
    JoinWorker();
    ConnectionState before;
    {
        std::lock_guard<std::mutex> state(stateMutex_);
        before = connectionState_.load();
        if (before >= ConnectionState::Connected) {
            return;
        }
        LogIf(Logger::Debug, [] { return "starting..."; });
        running_ = true;
        stopRequested_ = false;
        workerEnded_ = false;
        signal_ = false;
        worker_ = std::thread([this] { WorkerThread(); });
        connectionState_ = ConnectionState::Establishing;
        QueueConnectionChange(before, ConnectionState::Establishing);
    }
    FinishStateChange(before, ConnectionState::Establishing);
    SignalWorkerThread(true);
}

void KeltoSession::RequestStop(bool fromOwnThread)
{
    stopRequested_ = true;
    ConnectionState before;
    ConnectionState after;
    {
        std::lock_guard<std::mutex> state(stateMutex_);
        before = connectionState_.load();
        after = before;
        if (before < ConnectionState::IdentifyWait) {
            running_ = false;
        } else {
            if (!fromOwnThread) {
                Log(Logger::Information, "Stop() - Setting SessionState to Disconnecting...");
            }
            after = ConnectionState::Disconnecting;
            connectionState_ = after;
            QueueConnectionChange(before, after);
        }
    }
    FinishStateChange(before, after);
    SignalWorkerThread(true);
}

void KeltoSession::JoinWorker()
{
    if (worker_.joinable() && !IsWorkerThread()) {
        worker_.join();
    }
}

void KeltoSession::Stop()
{
    if (IsWorkerThread() || IsTransportThread()) {
        RequestStop(true);
        return;
    }
    std::lock_guard<std::recursive_mutex> life(lifecycleMutex_);
    LogIf(Logger::Debug, [] { return "stopping..."; });
    stopRequested_ = true;
    if (DeviceCommunicationDefinitions::IsApplyingChanges(connectionState_.load())) {
        Log(Logger::Information, "Stop() delayed, waiting for SendChanges completion...");
        std::unique_lock<std::mutex> lock(changeMutex_);
        clock_->WaitUntil(changeCondition_, lock, clock_->Now() + kChangeCompletionWait, [this] {
            return !DeviceCommunicationDefinitions::IsApplyingChanges(connectionState_.load()) || workerEnded_.load();
        });
        Log(Logger::Information, "SendChanges completed: stopping session...");
    }
    if (!workerEnded_.load()) {
        RequestStop(false);
    }
    JoinWorker();
    // The transport first, so that no late answer refills what Reset empties.
    UDPTransport::Stop();
    Reset();
    Log(Logger::Information, "stopped");
}

void KeltoSession::Pause()
{
    if (IsWorkerThread() || IsTransportThread()) {
        RequestStop(true);
        return;
    }
    std::lock_guard<std::recursive_mutex> life(lifecycleMutex_);
    LogIf(Logger::Debug, [] { return "pausing..."; });
    stopRequested_ = true;
    if (!workerEnded_.load()) {
        RequestStop(true);
    }
    JoinWorker();
    UDPTransport::Stop();
    Log(Logger::Information, "paused");
}

void KeltoSession::Reset()
{
    LogIf(Logger::Debug, [this] { return "Reset(): { SentMessages.Count=" + std::to_string(GetSentCount()) + " }"; });
    sessionNumber_ = kNoSession;
    {
        std::lock_guard<std::mutex> lock(credentialsMutex_);
        user_.Reset();
    }
    ClearMessageQueue(true);
    {
        std::lock_guard<std::mutex> lock(sentMutex_);
        sent_.clear();
    }
    scheduler_->Reset();
    UpdateSessionState(ConnectionState::Uninitialized, true);
    UpdateAuthState(AuthState::Unknown);
    copy_->GetDataAcquisitionTracker().Reset();
    copy_->ResetCapabilities();
}

KeltoSession::ConnectionState KeltoSession::GetSessionState() const
{
    std::lock_guard<std::mutex> state(stateMutex_);
    return connectionState_.load();
}

// ---- state publication --------------------------------------------------------

SessionModel::ConnectionState KeltoSession::UpdateSessionState(ConnectionState state, bool /*lock*/)
{
    ConnectionState before;
    {
        std::lock_guard<std::mutex> guard(stateMutex_);
        before = connectionState_.exchange(state);
        QueueConnectionChange(before, state);
    }
    FinishStateChange(before, state);
    return SessionModel::GetConnectionState(state);
}

SessionModel::AuthorizationState KeltoSession::UpdateAuthState(AuthState state)
{
    AuthState before;
    {
        std::lock_guard<std::mutex> guard(stateMutex_);
        before = authState_.exchange(state);
        QueueAuthChange(before, state);
    }
    DrainPublications();
    return SessionModel::GetAuthorizationState(state);
}

bool KeltoSession::TransitionState(ConnectionState from, ConnectionState to)
{
    {
        std::lock_guard<std::mutex> guard(stateMutex_);
        if (connectionState_.load() != from) {
            return false;
        }
        connectionState_ = to;
        QueueConnectionChange(from, to);
    }
    FinishStateChange(from, to);
    return true;
}

bool KeltoSession::TransitionAuthState(std::initializer_list<AuthState> from, AuthState to)
{
    AuthState before;
    {
        std::lock_guard<std::mutex> guard(stateMutex_);
        before = authState_.load();
        bool matches = false;
        for (AuthState candidate : from) {
            matches = matches || candidate == before;
        }
        if (!matches) {
            return false;
        }
        authState_ = to;
        QueueAuthChange(before, to);
    }
    DrainPublications();
    return true;
}

// State changes are queued under the state lock, so that they are published
// in the order they were made, and raised after it is released by whichever
// thread finds nobody else raising: a subscriber may call back into the
// session, and no thread ever waits for another's subscribers.
void KeltoSession::QueueConnectionChange(ConnectionState before, ConnectionState after)
{
    const auto oldPublic = SessionModel::GetConnectionState(before);
    const auto newPublic = SessionModel::GetConnectionState(after);
    if (oldPublic == newPublic) {
        return;
    }
    Log(Logger::Information, "SessionState=" + ToText(newPublic));
    SessionModel model;
    model.Connection = newPublic;
    QueueModel(std::move(model));
}

void KeltoSession::QueueAuthChange(AuthState before, AuthState after)
{
    const auto oldPublic = SessionModel::GetAuthorizationState(before);
    const auto newPublic = SessionModel::GetAuthorizationState(after);
    if (oldPublic == newPublic) {
        return;
    }
    Log(Logger::Information, "AuthState=" + ToText(newPublic));
    SessionModel model;
    model.Authorization = newPublic;
    QueueModel(std::move(model));
}

void KeltoSession::QueueModel(SessionModel model)
{
    std::lock_guard<std::mutex> lock(publishMutex_);
    publications_.push_back(std::move(model));
}

void KeltoSession::FinishStateChange(ConnectionState before, ConnectionState after)
{
    if (DeviceCommunicationDefinitions::IsApplyingChanges(before) &&
        !DeviceCommunicationDefinitions::IsApplyingChanges(after)) {
        NotifyChangeCompletion();
    }
    DrainPublications();
}

void KeltoSession::DrainPublications()
{
    {
        std::lock_guard<std::mutex> lock(publishMutex_);
        if (draining_) {
            return; // the thread that is raising will raise this one too, in order
        }
        draining_ = true;
    }
    for (;;) {
        SessionModel model;
        {
            std::lock_guard<std::mutex> lock(publishMutex_);
            if (publications_.empty()) {
                draining_ = false;
                return;
            }
            model = std::move(publications_.front());
            publications_.pop_front();
        }
        if (model.Connection.IsSet() &&
            model.Connection.GetValue() == SessionModel::ConnectionState::CapabilityConflict) {
            model.CapabilityCheckResults = copy_->ExecuteChecks(true).second;
        }
        try {
            sessionStateChanged_(model);
        } catch (...) {
            std::lock_guard<std::mutex> lock(publishMutex_);
            draining_ = false;
            throw;
        }
    }
}

void KeltoSession::NotifyChangeCompletion()
{
    {
        std::lock_guard<std::mutex> lock(changeMutex_);
    }
    changeCondition_.notify_all();
}

void KeltoSession::ReportChangeFailure(const std::string& reason)
{
    Log(Logger::Error, "Applying changes failed: " + reason);
    changeApplicationFailed_(reason);
}

bool KeltoSession::AbandonChangeApplication(const std::string& reason)
{
    using S = ConnectionState;
    const S state = connectionState_.load();
    const bool controlHeld =
        state == S::SendAbortAll || state == S::AbortAllWait || state == S::SendChanges || state == S::QueryActivation;
    if (!controlHeld || !TransitionState(state, S::ReleaseExclusiveControl)) {
        return false;
    }
    // Nothing of a refused batch may go out, above all not its activation.
    DropChangeBatch();
    applyAbandoned_ = true;
    ReleaseRefusedChanges();
    ReportChangeFailure(reason);
    return true;
}

void KeltoSession::ReleaseRefusedChanges()
{
    // At the front, as after a completed apply; the release that the next
    // pass puts at the front still goes out before them.
    MessageList readBacks = copy_->GetAbandonedApplyUpdateMessages();
    if (!readBacks.empty()) {
        EnqueueToFront(std::move(readBacks), true, false);
    }
}

void KeltoSession::DropChangeBatch()
{
    std::lock_guard<std::mutex> lock(queueMutex_);
    if (batch_.empty()) {
        return;
    }
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                [this](const std::unique_ptr<Kelto::KeltoMessage>& message) {
                                    return std::find(batch_.begin(), batch_.end(), message.get()) != batch_.end();
                                }),
                 queue_.end());
    batch_.clear();
}

void KeltoSession::Log(Logger::Level level, const std::string& text) const
{
    if (Logger::IsLogWorthy(level)) {
        Logger::Log(level, logPrefix_ + text);
    }
}

void KeltoSession::OnPortDeviceConnectivityChanged(uint16_t port, bool connected)
{
    if (!connected) {
        return;
    }
    auto request = std::make_unique<Kelto::Message::MachineVersionRequest>();
    request->SetMachineType(Kelto::MachineDefinitions::MachineType::PortDevice);
    request->SetFunctionIndex(port);
    Enqueue(std::move(request), true, false);
}

// ---- worker -----------------------------------------------------------------

void KeltoSession::SignalWorkerThread(bool /*lock*/)
{
    {
        std::lock_guard<std::mutex> lock(wakeMutex_);
        signal_ = true;
    }
    wakeCondition_.notify_all();
}

bool KeltoSession::WaitWorker(TimePoint deadline, const std::function<bool()>& done)
{
    std::unique_lock<std::mutex> lock(wakeMutex_);
    return clock_->WaitUntil(wakeCondition_, lock, deadline, done);
}

void KeltoSession::WorkerThread()
{
    workerId_ = std::this_thread::get_id();
    Log(Logger::Information, "Worker thread started");
    int quietTicks = 0;
    bool stopping = false;
    TimePoint stopSince{};
    while (running_.load()) {
        const TimePoint deadline = clock_->Now() + kTick;
        WaitWorker(deadline, [this] { return signal_.load() || !running_.load(); });
        if (!running_.load()) {
            break;
        }
        if (stopRequested_.load()) {
            // The matrix may never confirm the disconnect: the worker ends
            // within a bound all the same.
            if (!stopping) {
                stopping = true;
                stopSince = clock_->Now();
            } else if (clock_->Now() - stopSince >= kStopBound) {
                Log(Logger::Warning, "No answer to the disconnect request: ending the worker");
                running_ = false;
                break;
            }
        }
        if (signal_.load()) {
            quietTicks = 0;
        } else {
            QuietTick(quietTicks);
        }
        RunConnectionPass(deadline);
    }
    if (!stopRequested_.load()) {
        // The matrix ended the session (its disconnect): say so, rather than
        // leave a connected state behind that no worker serves.
        ConnectionState before;
        {
            std::lock_guard<std::mutex> state(stateMutex_);
            before = connectionState_.load();
            if (before != ConnectionState::Uninitialized) {
                connectionState_ = ConnectionState::Disconnected;
            }
            QueueConnectionChange(before, connectionState_.load());
        }
        FinishStateChange(before, ConnectionState::Disconnected);
    }
    Log(Logger::Information, "Worker thread ended");
    workerId_ = std::thread::id();
    workerEnded_ = true;
    NotifyChangeCompletion();
}

void KeltoSession::QuietTick(int& quietTicks)
{
    if (quietTicks == 0) {
        quietTicks = 1;
        return;
    }
    if (quietTicks < 3) {
        std::string line = "timedout (attempt " + std::to_string(quietTicks + 1) + ")";
        ++quietTicks;
        line += RequeueLastSent();
        Log(Logger::Warning, line);
        return;
    }
    Log(Logger::Warning, "timedout (attempt 4)");
    ConnectionState before;
    {
        std::lock_guard<std::mutex> state(stateMutex_);
        before = connectionState_.load();
        if (before != ConnectionState::Uninitialized && before != ConnectionState::Disconnecting) {
            connectionState_ = ConnectionState::Disconnected;
        }
        QueueConnectionChange(before, connectionState_.load());
    }
    FinishStateChange(before, ConnectionState::Disconnected);
    quietTicks = 0;
}

std::string KeltoSession::RequeueLastSent()
{
    std::unique_ptr<Kelto::KeltoMessage> clone;
    {
        std::lock_guard<std::mutex> lock(sentMutex_);
        if (sent_.empty()) {
            return ": Unable to resend last message: sent message queue is empty";
        }
        clone = sent_.back() ? sent_.back()->Clone() : nullptr;
        if (!clone) {
            return ": Unable to resend last message: Clone() returned null";
        }
        sent_.pop_back();
    }
    clone->SetIsResend(true);
    std::string text = ": Re-queuing last message (" + clone->ToString() + ")";
    EnqueueToFront(std::move(clone), true, false);
    return text;
}

bool KeltoSession::KeepaliveWait(TimePoint deadline)
{
    if (signal_.load() || !running_.load() || stopRequested_.load()) {
        return true;
    }
    const bool woken = WaitWorker(deadline, [this] { return signal_.load() || !running_.load() || stopRequested_.load(); });
    if (woken) {
        return true;
    }
    Enqueue(std::make_unique<SingleByteRequest>(SingleByteRequest::IDRequest), true, false);
    return false;
}

void KeltoSession::RunConnectionPass(TimePoint deadline)
{
    using S = ConnectionState;
    signal_ = false;
    for (int round = 0; round < kMaxRoundsPerPass; ++round) {
        switch (connectionState_.load()) {
        case S::Uninitialized:
        case S::ReleaseExclusiveControlWait:
            return;
        case S::Disconnected:
            sessionNumber_ = kNoSession;
            capabilityRefresh_ = true;
            applyAbandoned_ = false;
            ClearMessageQueue(true);
            {
                std::lock_guard<std::mutex> lock(sentMutex_);
                sent_.clear();
            }
            copy_->GetDataAcquisitionTracker().Reset();
            copy_->ResetCapabilities();
            TransitionState(S::Disconnected, S::Establishing);
            UpdateAuthState(AuthState::Unknown);
            return;
        case S::Establishing:
            if (!TransitionState(S::Establishing, S::EstablishWait)) {
                continue;
            }
            sessionNumber_ = kNoSession;
            UpdateAuthState(AuthState::Unknown);
            EnqueueToFront(std::make_unique<Kelto::Message::EstablishConnection>(), true, false);
            if (ProcessMessageQueue()) {
                return;
            }
            continue;
        case S::EstablishWait:
            TransitionState(S::EstablishWait, S::Establishing);
            if (ProcessMessageQueue()) {
                return;
            }
            continue;
        case S::Identifying:
            if (!TransitionState(S::Identifying, S::IdentifyWait)) {
                continue;
            }
            EnqueueToFront(std::make_unique<SingleByteRequest>(SingleByteRequest::IDRequest), true, false);
            if (ProcessMessageQueue()) {
                return;
            }
            continue;
        case S::IdentifyWait:
            if (copy_->GetDataAcquisitionTracker().HasAlphasForFunctionType(0, FunctionType::MatrixName) &&
                copy_->IsPartnerIPSet() && copy_->HasAnyCapabilityRequestCapabilities()) {
                TransitionState(S::IdentifyWait, S::Connected);
                continue;
            }
            if (ProcessMessageQueue()) {
                return;
            }
            TransitionState(S::IdentifyWait, S::Identifying);
            continue;
        case S::CapabilityConflict:
            TransitionState(S::CapabilityConflict, S::Disconnecting);
            continue;
        case S::NoSessionsAvailable:
            TransitionState(S::NoSessionsAvailable, S::Establishing);
            continue;
        case S::DeviceInStandbyMode:
            if (!TransitionState(S::DeviceInStandbyMode, S::Uninitialized)) {
                continue;
            }
            EnqueueToFront(std::make_unique<Kelto::Message::IPParametersRequest>(), true, false);
            ProcessMessageQueue();
            return;
        case S::Connected:
            if (RunAuthenticationPass(deadline)) {
                return;
            }
            continue;
        case S::Disconnecting:
            if (!TransitionState(S::Disconnecting, S::Uninitialized)) {
                continue;
            }
            EnqueueToFront(std::make_unique<SingleByteRequest>(SingleByteRequest::Disconnect), true, false);
            ProcessMessageQueue();
            return;
        case S::RequestExclusiveControl:
            if (!TransitionState(S::RequestExclusiveControl, S::ExclusiveControlWait)) {
                continue;
            }
            EnqueueToFront(std::make_unique<Kelto::Message::ExclusiveControlRequest>(), true, false);
            ProcessMessageQueue();
            return;
        case S::ExclusiveControlWait:
            TransitionState(S::ExclusiveControlWait, S::RequestExclusiveControl);
            continue;
        case S::SendAbortAll:
            if (!TransitionState(S::SendAbortAll, S::AbortAllWait)) {
                continue;
            }
            EnqueueToFront(std::make_unique<Kelto::Message::AbortAll>(), true, false);
            ProcessMessageQueue();
            return;
        case S::AbortAllWait:
            TransitionState(S::AbortAllWait, S::SendAbortAll);
            continue;
        case S::BuildChanges:
            BuildAndEnqueueChangeMessages();
            if (connectionState_.load() == S::SendChanges) {
                ProcessMessageQueue();
            }
            return;
        case S::SendChanges:
            if (!ProcessMessageQueue() && TransitionState(S::SendChanges, S::ReleaseExclusiveControl)) {
                // Nothing closed the batch with an activation: release the
                // matrix and report it rather than wait for ever.
                ReleaseRefusedChanges();
                ReportChangeFailure("the change messages ended without an activation request");
                continue;
            }
            return;
        case S::QueryActivation:
            EnqueueToFront(std::make_unique<Kelto::Message::ActivateQuery>(), true, false);
            ProcessMessageQueue();
            return;
        case S::ReleaseExclusiveControl:
            if (!TransitionState(S::ReleaseExclusiveControl, S::ReleaseExclusiveControlWait)) {
                continue;
            }
            EnqueueToFront(std::make_unique<Kelto::Message::ExclusiveControlClear>(), true, false);
            ProcessMessageQueue();
            return;
        }
        return;
    }
}

bool KeltoSession::RunAuthenticationPass(TimePoint deadline)
{
    auto keepaliveThenSend = [&] {
        KeepaliveWait(deadline);
        if (running_.load() && !stopRequested_.load()) {
            ProcessMessageQueue();
        }
    };
    switch (authState_.load()) {
    case AuthState::Unknown:
    case AuthState::NeedInsecureAuth:
    case AuthState::InvalidAuth:
        if (!ProcessMessageQueue()) {
            keepaliveThenSend();
        }
        return true;
    case AuthState::NeedSecureAuth:
    case AuthState::NeedSecureParameters:
        keepaliveThenSend();
        return true;
    case AuthState::RequestLoginToken: {
        std::string username;
        {
            std::lock_guard<std::mutex> lock(credentialsMutex_);
            username = user_.GetSecureAuth().GetUsername();
        }
        if (username.empty()) {
            keepaliveThenSend();
            return true;
        }
        if (!TransitionAuthState({AuthState::RequestLoginToken}, AuthState::LoginTokenWait)) {
            return false;
        }
        auto request = std::make_unique<Kelto::Message::LoginLogout>();
        request->SetOperation(Kelto::Message::LoginLogout::GetToken);
        request->SetUsername(username);
        EnqueueToFront(std::move(request), true, false);
        ProcessMessageQueue();
        return true;
    }
    case AuthState::LoginTokenWait:
        TransitionAuthState({AuthState::LoginTokenWait}, AuthState::RequestLoginToken);
        return false;
    case AuthState::RequestSecureAuthentication: {
        auto request = std::make_unique<Kelto::Message::LoginLogout>();
        {
            std::lock_guard<std::mutex> lock(credentialsMutex_);
            const SecureAuthenticationModel& secure = user_.GetSecureAuth();
            auto toBytes = [](const std::vector<std::byte>& bytes) {
                std::vector<uint8_t> out(bytes.size());
                for (size_t i = 0; i < bytes.size(); ++i) {
                    out[i] = std::to_integer<uint8_t>(bytes[i]);
                }
                return out;
            };
            request->SetUseSecureLogon(true);
            request->SetOperation(Kelto::Message::LoginLogout::Login);
            request->SetUsername(secure.GetUsername());
            request->SetLoginToken(toBytes(secure.GetLoginToken()));
            request->SetClientLoginToken(toBytes(secure.GetClientLoginToken()));
            request->SetSecureDigest(toBytes(secure.GetSecureDigest()));
        }
        if (!TransitionAuthState({AuthState::RequestSecureAuthentication}, AuthState::AuthenticationWait)) {
            return false;
        }
        EnqueueToFront(std::move(request), true, false);
        ProcessMessageQueue();
        return true;
    }
    case AuthState::RequestInsecureAuthentication: {
        std::string username;
        std::vector<uint8_t> password;
        {
            std::lock_guard<std::mutex> lock(credentialsMutex_);
            username = user_.GetUnsecureAuth().GetUsername();
            for (std::byte b : user_.GetUnsecureAuth().GetPassword()) {
                password.push_back(std::to_integer<uint8_t>(b));
            }
        }
        if (!username.empty()) {
            if (!TransitionAuthState({AuthState::RequestInsecureAuthentication}, AuthState::AuthenticationWait)) {
                return false;
            }
            auto request = std::make_unique<Kelto::Message::LoginLogout>();
            request->SetUseSecureLogon(false);
            request->SetOperation(Kelto::Message::LoginLogout::Login);
            request->SetUsername(username);
            request->SetScrambledPassword(password);
            EnqueueToFront(std::move(request), true, false);
        }
        if (!ProcessMessageQueue()) {
            keepaliveThenSend();
        }
        return true;
    }
    case AuthState::AuthenticationWait:
        TransitionAuthState({AuthState::AuthenticationWait}, AuthState::Unknown);
        return false;
    case AuthState::Complete:
        return ProcessTimeslotMessages(deadline);
    }
    return true;
}

bool KeltoSession::ProcessTimeslotMessages(TimePoint deadline)
{
    MessageList due;
    scheduler_->GenerateSubscriptionMessages(due, clock_->SystemNow());
    if (!due.empty()) {
        Enqueue(std::move(due), true, false);
    }
    auto stopping = [this] { return !running_.load() || stopRequested_.load(); };
    auto statesChanged = [this] {
        return connectionState_.load() != ConnectionState::Connected || authState_.load() != AuthState::Complete;
    };
    signal_ = false;
    bool result = false;
    if (!ProcessMessageQueue()) {
        result = true;
    } else {
        int attempts = 0;
        for (;;) {
            WaitWorker(clock_->Now() + kReplyWait,
                       [&] { return signal_.load() || stopping() || statesChanged(); });
            if (stopping() || statesChanged()) {
                result = true;
                break;
            }
            if (signal_.load()) {
                signal_ = false;
                WaitWorker(clock_->Now() + kGap, [&] { return stopping() || statesChanged(); });
                if (stopping() || statesChanged()) {
                    result = true;
                    break;
                }
                if (!ProcessMessageQueue()) {
                    result = true;
                    break;
                }
                attempts = 0;
                continue;
            }
            if (attempts == 0) {
                attempts = 1;
                continue;
            }
            if (attempts < 7) {
                std::string line = "timedout (attempt " + std::to_string(attempts + 1) + ")";
                ++attempts;
                const std::string requeued = RequeueLastSent();
                if (requeued.rfind(": Re-queuing", 0) == 0) {
                    line += requeued;
                }
                Log(Logger::Warning, line);
                ProcessMessageQueue();
                continue;
            }
            Log(Logger::Warning, "timedout (attempt 8)");
            TransitionState(ConnectionState::Connected, ConnectionState::Disconnected);
            result = true;
            break;
        }
    }
    const bool woken = KeepaliveWait(deadline);
    if (!woken && !stopping()) {
        result = ProcessMessageQueue();
    }
    return result;
}

// ---- queue ------------------------------------------------------------------

// The lock flags of the inserts are kept for their callers: the queue lock is
// never held across calls here, so every insert takes it itself.
void KeltoSession::Enqueue(MessageList&& messages, bool, bool signal)
{
    bool wasEmpty;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        wasEmpty = queue_.empty();
        for (auto& message : messages) {
            queue_.push_back(std::move(message));
        }
    }
    messages.clear();
    if (wasEmpty && signal) {
        LogIf(Logger::Trace, [] { return "Enqueued messsage: signaling worker thread"; });
        SignalWorkerThread(true);
    }
}

void KeltoSession::Enqueue(std::unique_ptr<Kelto::KeltoMessage> message, bool lock, bool signal)
{
    MessageList messages;
    messages.push_back(std::move(message));
    Enqueue(std::move(messages), lock, signal);
}

void KeltoSession::EnqueueToFront(std::unique_ptr<Kelto::KeltoMessage> message, bool lock, bool signal)
{
    MessageList messages;
    messages.push_back(std::move(message));
    EnqueueToFront(std::move(messages), lock, signal);
}

void KeltoSession::EnqueueToFront(MessageList&& messages, bool, bool signal)
{
    bool wasEmpty;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        wasEmpty = queue_.empty();
        for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
            queue_.push_front(std::move(*it));
        }
    }
    messages.clear();
    if (wasEmpty && signal) {
        LogIf(Logger::Trace, [] { return "Enqueued messsage: signaling worker thread"; });
        SignalWorkerThread(true);
    }
}

void KeltoSession::ClearMessageQueue(bool)
{
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.clear();
    batch_.clear();
}

bool KeltoSession::IsMessagePresent(Kelto::KeltoProtocol::MessageType type, bool)
{
    std::lock_guard<std::mutex> lock(queueMutex_);
    for (const auto& message : queue_) {
        if (message && message->GetMessageType() == type) {
            return true;
        }
    }
    return false;
}

size_t KeltoSession::GetQueueLength() const
{
    std::lock_guard<std::mutex> lock(queueMutex_);
    return queue_.size();
}

size_t KeltoSession::GetSentCount() const
{
    std::lock_guard<std::mutex> lock(sentMutex_);
    return sent_.size();
}

bool KeltoSession::ProcessMessageQueue()
{
    bool heldAnything = false;
    for (;;) {
        std::unique_ptr<Kelto::KeltoMessage> head;
        {
            std::lock_guard<std::mutex> lock(queueMutex_);
            if (queue_.empty()) {
                return heldAnything;
            }
            heldAnything = true;
            head = std::move(queue_.front());
            queue_.pop_front();
            if (!batch_.empty()) {
                batch_.erase(std::remove(batch_.begin(), batch_.end(), head.get()), batch_.end());
            }
        }
        if (!head) {
            Log(Logger::Warning, "Dropping empty/null message in queue");
            continue;
        }
        LogIf(Logger::Debug, [&] { return "processing next queued message " + head->ToString(); });
        if (!PopulateRequestProperties(head.get())) {
            continue;
        }
        head->SetSession(sessionNumber_.load());
        nextMessageNumber_ = head->SetMessageNumber(nextMessageNumber_);
        if (auto clone = head->Clone()) {
            std::lock_guard<std::mutex> lock(sentMutex_);
            sent_.push_back(std::move(clone));
        }
        Send(head.get());
        CleanSentMessages();
        return true;
    }
}

void KeltoSession::CleanSentMessages()
{
    const int next = nextMessageNumber_.load();
    std::lock_guard<std::mutex> lock(sentMutex_);
    for (auto it = sent_.begin(); it != sent_.end();) {
        // A number just ahead of the next one is a resend's, not an old one.
        if (*it && (NumbersBehind((*it)->GetMessageNumber(), next) <= kSentKeptBehind ||
                    IsRecentNumber((*it)->GetMessageNumber(), next))) {
            ++it;
        } else {
            it = sent_.erase(it);
        }
    }
}

void KeltoSession::CleanSentMessage(uint16_t number, bool lock)
{
    std::unique_lock<std::mutex> guard(sentMutex_, std::defer_lock);
    if (lock) {
        guard.lock();
    }
    for (auto it = sent_.begin(); it != sent_.end();) {
        if (*it && (*it)->GetMessageNumber() == number) {
            it = sent_.erase(it);
        } else {
            ++it;
        }
    }
}

bool KeltoSession::PopulateRequestProperties(Kelto::KeltoMessage* request)
{
    if (request == nullptr) {
        return true;
    }
    const IMatrixCopy& copy = *copy_;
    const uint16_t portCount = copy.GetFunctionCount(0, FunctionType::Port);
    if (auto* m = dynamic_cast<IUsesAlphaSize*>(request); m && m->GetAlphaSize() == IntercomDefinitions::AlphaSize::Default) {
        m->SetAlphaSize(copy.GetDefaultAlphaSize());
    }
    if (auto* m = dynamic_cast<IUsesPortCount*>(request)) {
        m->SetPortCount(portCount);
    }
    if (auto* m = dynamic_cast<IUsesKeypanelCount*>(request)) {
        m->SetKeypanelCount(copy.GetPanelCount());
    }
    if (auto* m = dynamic_cast<IUsesPageCount*>(request)) {
        m->SetPageCount(copy.GetPageCount());
    }
    if (auto* m = dynamic_cast<IUsesKeyCount*>(request)) {
        m->SetKeyCount(copy.GetKeyCount());
    }
    if (auto* m = dynamic_cast<IUsesTalkLevelCount*>(request)) {
        m->SetTalkLevelCount(copy.GetTalkCount());
    }
    if (auto* m = dynamic_cast<IUsesListenLevelCount*>(request)) {
        m->SetListenLevelCount(copy.GetListenCount());
    }
    auto present = [&](Kelto::Capability capability) {
        return copy.Supports(capability) == Kelto::CapabilityState::Present;
    };
    const auto keyCount8 = static_cast<uint8_t>(copy.GetKeyCount());
    switch (request->GetMessageType()) {
    case MT::ACTIVATE_ALL:
    case MT::REPLICATE_APPLY:
        if (connectionState_.load() == ConnectionState::ReleaseExclusiveControl ||
            connectionState_.load() == ConnectionState::ReleaseExclusiveControlWait) {
            // The batch was given up while this was on its way out.
            Log(Logger::Warning, "Dropping the activation of an abandoned change application");
            return false;
        }
        if (request->GetMessageType() == MT::REPLICATE_APPLY) {
            UpdateSessionState(ConnectionState::QueryActivation, true);
            return true;
        }
        static_cast<Kelto::Message::ActivateAll*>(request)->SetSupportsEnhancedActivate(
            present(Kelto::Capability::ENHANCED_ACTIVATE));
        UpdateSessionState(ConnectionState::QueryActivation, true);
        return true;
    case MT::KEY_STATE_RQST:
        if (auto* m = dynamic_cast<Kelto::Message::KeyStateRequest*>(request)) {
            m->SetRange(0, static_cast<uint16_t>(16 * copy.GetPanelCount()));
        }
        return true;
    case MT::KEY_ASSN_RQST_EX:
        if (auto* m = dynamic_cast<Kelto::Message::KeyAssignmentRequestExtended*>(request)) {
            m->SetRange(0, keyCount8);
            return m->GetPortNumber() < portCount && m->GetPageIndex() < copy.GetPageCount();
        }
        return true;
    case MT::FAST_DESC_RQST:
        if (auto* m = dynamic_cast<Kelto::Message::FastDescriptionRequest*>(request)) {
            m->UseUnicode(copy.SupportsUnicodeAlphas());
            m->SetSupportsEnhancedDescriptionsCapability(copy.SupportsEnhancedDescriptions());
            const uint16_t items = copy.GetFunctionCount(0, m->GetFunctionType());
            if (m->GetRangeStart() == 0 && m->GetRangeCount() >= items && items != 0) {
                m->SetRangeCount(items);
            }
        }
        return true;
    case MT::SINGLE_BYTE_RQST:
        if (auto* m = dynamic_cast<SingleByteRequest*>(request);
            m && m->GetOperation() == SingleByteRequest::IDRequest &&
            copy.SupportsNewIDRequest() == Kelto::CapabilityState::Present) {
            m->SetOperation(SingleByteRequest::NewIDRequest);
        }
        return true;
    case MT::KEYLABEL_RQST:
        if (auto* m = dynamic_cast<Kelto::Message::KeyLabelRequest*>(request)) {
            m->SetSupportsUnicodeAlphas(copy.SupportsUnicodeAlphas());
            m->SetRange(0, keyCount8);
            return m->GetPortNumber() < portCount && m->GetPageIndex() < copy.GetPageCount();
        }
        return true;
    case MT::KEYLABEL_SET:
        if (auto* m = dynamic_cast<Kelto::Message::KeyLabelSet*>(request)) {
            m->SetSupportsUnicodeAlphas(copy.SupportsUnicodeAlphas());
            m->SetRange(0, keyCount8);
        }
        return true;
    case MT::MTX_COLOR_RQST:
        if (auto* m = dynamic_cast<Kelto::Message::MatrixFunctionColorRequest*>(request)) {
            m->SetFunctionTypeRange(FunctionType::Port, static_cast<FunctionType>(15));
            m->SetColorTypes(present(Kelto::Capability::TEXT_COLOR)
                                 ? static_cast<Kelto::Message::MatrixFunctionColorRequest::ColorType>(5)
                                 : Kelto::Message::MatrixFunctionColorRequest::Background);
            m->AddDefaultRequestedFunctionTypes();
        }
        return true;
    case MT::KP_SOFT_TYP_RQST_EX2:
    case MT::KP_HARD_TYP_RQST_EX2:
        return present(Kelto::Capability::KEYPANEL_TYPES) && present(Kelto::Capability::MORE_KP_TYPES);
    default:
        return true;
    }
}

void KeltoSession::Send(Kelto::KeltoMessage* request)
{
    if (request == nullptr) {
        return;
    }
    if (!request->Serialize()) {
        Log(Logger::Error, "Unable to build the frame of " + request->ToString() + ": not sent");
        return;
    }
    LogIf(Logger::Debug, [&] { return "Sending message " + request->ToString(); });
    Transmit(request->GetData(), static_cast<unsigned long>(request->GetLength()));
}

// ---- changes ----------------------------------------------------------------

void KeltoSession::BuildAndEnqueueChangeMessages()
{
    if (!copy_->HasPendingChanges()) {
        TransitionState(ConnectionState::BuildChanges, ConnectionState::ReleaseExclusiveControl);
        return;
    }
    MessageList messages;
    copy_->BuildChangeMessages(messages);
    {
        // Queued and remembered in one step, so that a refusal can take the
        // unsent rest back out.
        std::lock_guard<std::mutex> lock(queueMutex_);
        batch_.clear();
        for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
            batch_.push_back(it->get());
            queue_.push_front(std::move(*it));
        }
    }
    if (!TransitionState(ConnectionState::BuildChanges, ConnectionState::SendChanges)) {
        DropChangeBatch();
    }
}

void KeltoSession::ApplyPendingChanges()
{
    if (!copy_->HasPendingChanges()) {
        Log(Logger::Information, "ApplyPendingChanges: No pending changes - ignoring");
        return;
    }
    if (copy_->PendingChangesRequireReplication()) {
        EnqueueToFront(std::make_unique<Kelto::Message::ReplicateStart>(), true, true);
    }
    UpdateSessionState(ConnectionState::RequestExclusiveControl, true);
}

void KeltoSession::ApplyImmediateChange(Change* change)
{
    if (change == nullptr) {
        return;
    }
    MessageList messages;
    if (!copy_->BuildImmediateChangeMessages(*change, messages) || messages.empty()) {
        return;
    }
    EnqueueToFront(std::move(messages), true, true);
}

} // namespace OrvelComm
