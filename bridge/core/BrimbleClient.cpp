#include "BrimbleClient.h"

#include "Client.h"
#include "Handlers/BrimbleClientColorInterface.h"
#include "Handlers/BrimbleClientIntercomNameInterface.h"
#include "Handlers/BrimbleClientLicenseInterface.h"
#include "Handlers/BrimbleClientMatrixResourceInterface.h"
#include "Handlers/BrimbleClientResourceInterface.h"

#include "messages/LoginMessages.h"

#include <Poco/LogStream.h>

#include <algorithm>

namespace OrvelBridge {

BrimbleClient::BrimbleClient(ConnectionHandle connection)
    : PocoLogger("Orvel.Bridge")
    , _connection(std::move(connection))
    , _resourceInterface(std::make_unique<BrimbleClientResourceInterface>(this))
    , _matrixInterface(std::make_unique<BrimbleClientMatrixResourceInterface>(this))
    , _intercomNameInterface(std::make_unique<BrimbleClientIntercomNameInterface>(this))
    , _colorInterface(std::make_unique<BrimbleClientColorInterface>(this))
    , _licenseInterface(std::make_unique<BrimbleClientLicenseInterface>(this))
{
}

BrimbleClient::~BrimbleClient()
{
    // Stop a session before any member goes, so that no session thread can
    // still be inside one of this client's handlers.
    ReleaseDataSource();
}

std::shared_ptr<Client> BrimbleClient::GetDataSource() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _dataSource;
}

void BrimbleClient::ReleaseDataSource()
{
    EventSubscriptions ended;
    std::shared_ptr<Client> old;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        ended.swap(_eventSubscriptions);
        old = _dataSource;
    }
    ended.clear();
    if (auto* session = dynamic_cast<IntercomSessionSource*>(old.get())) {
        // A session thread may wait for the live configuration; it goes with
        // its source, so ending that wait is harmless and keeps Stop short.
        if (old->HasLiveConfig())
            ModelLink::CancelAllOperations(old->GetLiveConfig());
        session->Stop();
    }

    std::shared_ptr<Model::IntercomConfiguration> config;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        config = std::move(_config);
        _dataSource.reset();
    }
    // The configuration goes before the data source whose live configuration
    // it points into; both outside the lock.
    config.reset();
    old.reset();
}

void BrimbleClient::SetDataSource(std::shared_ptr<Client> source)
{
    RemoveAllSubscriptions();
    ReleaseDataSource();
    // Recorded actions point into the configuration that just went.
    _actionTracker.Reset();
    _loginsPending = 0;
    _configurationStructureChanged = false;
    _structureReported = false;
    _capabilitiesChanged = false;
    _clientConfigChangesDropped = false;
    _setIntercomPending = source != nullptr;
    _connectUnderWay = dynamic_cast<IntercomSessionSource*>(source.get()) != nullptr;

    EventSubscriptions subscriptions;
    if (auto* session = dynamic_cast<IntercomSessionSource*>(source.get())) {
        subscriptions.emplace_back(
            session->GetSessionStateChangedEvent().Subscribe([this] { OnIntercomSessionStateChanged(); }));
        subscriptions.emplace_back(session->GetSecureAuthorizationNeeded().Subscribe(
            [this](const OrvelComm::SecureAuthenticationModel& model) { OnSecureAuthNeeded(model); }));
        subscriptions.emplace_back(session->GetChangesRefusedEvent().Subscribe(
            [this](const std::string& reason, const std::vector<IntercomSessionSource::AppliedEdits>& edits) {
                OnChangesRefused(reason, edits);
            }));
    }
    std::lock_guard<std::mutex> lock(_mutex);
    _dataSource = std::move(source);
    _eventSubscriptions = std::move(subscriptions);
}

bool BrimbleClient::AddSubscription(const OrvelComm::QueryDataSet& set)
{
    const std::shared_ptr<Client> source = GetDataSource();
    if (!source)
        return false;
    if (auto* session = dynamic_cast<IntercomSessionSource*>(source.get())) {
        session->AddSubscription(set);
        std::lock_guard<std::mutex> lock(_mutex);
        if (HeldSubscription* held = FindHeld(set))
            ++held->count;
        else
            _subscriptions.push_back({set, 1});
    }
    return true;
}

bool BrimbleClient::AddSubscription(View view, int index)
{
    return AddSubscription(OrvelComm::QueryDataSet(view, static_cast<std::uint16_t>(index)));
}

bool BrimbleClient::AddPortSubscriptionIfOneDoesNotExist(int port)
{
    if (HasSubscription(View::Port, port))
        return GetDataSource() != nullptr;
    return AddPortSubscription(port);
}

bool BrimbleClient::HasSubscription(View view, int index) const
{
    const OrvelComm::QueryDataSet wanted(view, static_cast<std::uint16_t>(index));
    std::lock_guard<std::mutex> lock(_mutex);
    return FindHeld(wanted) != nullptr;
}

BrimbleClient::HeldSubscription* BrimbleClient::FindHeld(const OrvelComm::QueryDataSet& set)
{
    for (HeldSubscription& held : _subscriptions)
        if (held.set == set)
            return &held;
    return nullptr;
}

const BrimbleClient::HeldSubscription* BrimbleClient::FindHeld(const OrvelComm::QueryDataSet& set) const
{
    return const_cast<BrimbleClient*>(this)->FindHeld(set);
}

void BrimbleClient::RemoveSubscription(View view, int index)
{
    const OrvelComm::QueryDataSet wanted(view, static_cast<std::uint16_t>(index));
    std::shared_ptr<Client> source;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        HeldSubscription* held = FindHeld(wanted);
        if (!_dataSource || held == nullptr)
            return;
        if (--held->count == 0)
            _subscriptions.erase(_subscriptions.begin() + (held - _subscriptions.data()));
        source = _dataSource;
    }
    if (auto* session = dynamic_cast<IntercomSessionSource*>(source.get()))
        session->RemoveSubscription(wanted);
}

void BrimbleClient::RemoveAllSubscriptions()
{
    std::vector<HeldSubscription> held;
    std::shared_ptr<Client> source;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        held.swap(_subscriptions);
        source = _dataSource;
    }
    // The source counts every subscriber: each is withdrawn.
    if (auto* session = dynamic_cast<IntercomSessionSource*>(source.get())) {
        for (const HeldSubscription& entry : held)
            for (std::size_t i = 0; i < entry.count; ++i)
                session->RemoveSubscription(entry.set);
    }
}

void BrimbleClient::ExecuteQuery(View view, int index)
{
    const std::shared_ptr<Client> source = GetDataSource();
    if (auto* session = dynamic_cast<IntercomSessionSource*>(source.get()))
        session->ExecuteQuery(OrvelComm::QueryDataSet(view, static_cast<std::uint16_t>(index)));
}

Model::IntercomConfiguration* BrimbleClient::GetConfig()
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _config.get();
}

const Model::IntercomConfiguration* BrimbleClient::GetConfig() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _config.get();
}

BrimbleClient::ConfigurationHold BrimbleClient::HoldConfig() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return {_dataSource, _config};
}

bool BrimbleClient::BuildClientConfiguration(const std::shared_ptr<Client>& source)
{
    if (!source || !source->HasLiveConfig() || !ModelLink::WaitForInitialConfigPopulated(source->GetLiveConfig())) {
        GetLogStream().error() << "\r\nError: data not yet ready to construct client" << std::endl;
        return false;
    }
    EventSubscriptions subscriptions;
    ModelLink::ConfigurationPointer config =
        ModelLink::CreateClientConfiguration(source->GetLiveConfig(), *this, subscriptions);
    if (!config)
        return false;
    std::lock_guard<std::mutex> lock(_mutex);
    if (_config || _dataSource != source)
        return false; // replaced meanwhile
    _config = std::shared_ptr<Model::IntercomConfiguration>(std::move(config));
    _eventSubscriptions.insert(_eventSubscriptions.end(), subscriptions.begin(), subscriptions.end());
    return true;
}

bool BrimbleClient::LoadFileConfiguration()
{
    std::shared_ptr<Client> source;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_config)
            return false;
        source = _dataSource;
    }
    return BuildClientConfiguration(source);
}

void BrimbleClient::OnIntercomSessionStateChanged()
{
    const std::shared_ptr<Client> source = GetDataSource();
    auto* session = dynamic_cast<IntercomSessionSource*>(source.get());
    if (session == nullptr)
        return;
    const ConnectionState connection = session->GetConnectionState();
    const AuthorizationState authorization = session->GetAuthState();
    GetLogStream().information() << "OnIntercomSessionStateChanged: (ConnectionState=" << connection
                                 << ", AuthState=" << authorization << ")" << std::endl;

    if (connection != ConnectionState::Connected)
        _structureReported = false;

    // The client configuration is made at the first connected state; a failed
    // wait leaves it for the next state change while connected.
    if (connection == ConnectionState::Connected && GetConfig() == nullptr)
        BuildClientConfiguration(source);

    const bool settled = !(connection == ConnectionState::Uninitialized || connection == ConnectionState::Trying ||
        (connection == ConnectionState::Connected &&
            (authorization == AuthorizationState::Unknown || authorization == AuthorizationState::Working)));
    bool answer = false;
    if (settled)
        answer = _setIntercomPending.exchange(false);
    if (answer)
        _setIntercomResponseReceived(this, session->GetConnectionState(), session->GetAuthState());
    else
        _intercomConnectionStateChanged(this, session->GetConnectionState(), session->GetAuthState());

    // Every login waiting is answered, a resend sent meanwhile too.
    if (connection == ConnectionState::Connected &&
        (authorization == AuthorizationState::Complete || authorization == AuthorizationState::InvalidAuth)) {
        for (int pending = _loginsPending.exchange(0); pending > 0; --pending)
            _authorizationResultReceived(this, authorization);
    }

    // A session that drops before its first login completed has failed to
    // connect, and the client is told so: it would otherwise go on
    // connecting and logging in for a client that has given up. A session
    // lost once connected goes on trying, for the matrix's return.
    if (connection == ConnectionState::Connected && authorization == AuthorizationState::Complete)
        _connectUnderWay = false;
    const bool dropped = connection == ConnectionState::Disconnected ||
        connection == ConnectionState::NoSessionsAvailable || connection == ConnectionState::DeviceInStandbyMode;
    if (dropped && _connectUnderWay.exchange(false))
        _connectFailed(this, source);
}

void BrimbleClient::OnSecureAuthNeeded(const OrvelComm::SecureAuthenticationModel& model)
{
    _secureAuthorizationNeeded(this, model);
}

void BrimbleClient::CancelAllOperations()
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (_config)
        ModelLink::CancelAllOperations(*_config);
}

void BrimbleClient::ResetDataReady()
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (_config)
        ModelLink::ResetDataReady(*_config);
}

void BrimbleClient::ResumeOperations()
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (_config)
        ModelLink::ResumeOperations(*_config);
}

void BrimbleClient::ClearMessageQueue()
{
    std::shared_ptr<Client> source = GetDataSource();
    if (auto* session = dynamic_cast<IntercomSessionSource*>(source.get()))
        session->ClearMessageQueue();
}

void BrimbleClient::ProcessSetUsername(const std::string& username)
{
    std::shared_ptr<Client> source = GetDataSource();
    if (auto* session = dynamic_cast<IntercomSessionSource*>(source.get()))
        session->ProcessSetUsername(username);
}

void BrimbleClient::EndFailedConnect(const std::shared_ptr<Client>& failed)
{
    auto* session = dynamic_cast<IntercomSessionSource*>(failed.get());
    if (session == nullptr || GetDataSource() != failed)
        return;
    const std::string intercom = session->GetIntercomAddressText();
    SetDataSource(nullptr);
    GetLogStream().information() << "The connection to intercom " << intercom
                                 << " failed before its login completed: the session has ended" << std::endl;
}

void BrimbleClient::ProcessLogin(const BrimbleMessages::LoginRequest* request)
{
    std::shared_ptr<Client> source = GetDataSource();
    std::optional<AuthorizationState> answer = AuthorizationState::InvalidAuth;
    if (auto* session = dynamic_cast<IntercomSessionSource*>(source.get())) {
        ++_loginsPending;
        answer = session->ProcessLogin(request);
        // The session's state change answers it; one that came meanwhile
        // already did.
        if (!answer || !TakePendingLogin())
            return;
    } else {
        GetLogStream().error() << "ProcessLogin: Error: no intercom is selected on this connection" << std::endl;
    }
    _authorizationResultReceived(this, *answer);
}

bool BrimbleClient::TakePendingLogin()
{
    int pending = _loginsPending.load();
    while (pending > 0 && !_loginsPending.compare_exchange_weak(pending, pending - 1)) {
    }
    return pending > 0;
}

void BrimbleClient::OnChangesRefused(const std::string& reason,
                                     const std::vector<std::shared_ptr<const Model::IntercomConfiguration>>& edits)
{
    // A session thread: the hold keeps the configuration while it is used.
    const ConfigurationHold hold = HoldConfig();
    ModelLink::RestoredEdits restored;
    if (hold.config) {
        for (const auto& snapshot : edits) {
            if (!snapshot)
                continue;
            const ModelLink::RestoredEdits one = ModelLink::RestoreRefusedEdits(*hold.config, *snapshot);
            restored.refused += one.refused;
            restored.restored += one.restored;
        }
    }
    // Each text says what happened to this connection's edits.
    std::string outcome;
    if (restored.refused == 0)
        outcome = "None of them were this connection's edits.";
    else if (restored.restored == 0)
        outcome = "No edits were restored.";
    else if (restored.restored < restored.refused)
        outcome = std::to_string(restored.restored) + " of " + std::to_string(restored.refused) +
                  " edits are pending again; the others were edited again since.";
    else
        outcome = "The edits are pending again.";
    GetLogStream().warning() << "Changes refused by the intercom (" << reason << "); " << outcome << std::endl;
    BrimbleMessages::MessageResponse response;
    response.SetStatus(BrimbleAPI::MessageStatus::IntercomFailure);
    response.SetErrorMessage("Changes not applied: " + reason + ". " + outcome);
    FireErrorEvent(response);
    // The apply's answer took the client's marks off these edits.
    if (restored.restored > 0)
        _editsRestored(this);
}

void BrimbleClient::FireErrorEvent(const BrimbleMessages::MessageResponse& response)
{
    _error(this, response);
}

void BrimbleClient::OnConfigFunctionChanged(ResourceChangedEventParameters* parameters)
{
    _functionChanged(this, parameters);
}

void BrimbleClient::OnConfigStructureChanged()
{
    if (!_structureReported)
        _configurationStructureChanged = true;
}

void BrimbleClient::OnCapabilitiesChanged()
{
    _capabilitiesChanged = true;
}

void BrimbleClient::OnConfigFunctionListChanged(std::uint8_t matrixIndex, int droppedEdits, bool resized)
{
    if (matrixIndex != 0)
        return;
    // Every read of the names raises this; only a new count is a new structure.
    if (resized && !_structureReported)
        _configurationStructureChanged = true;
    if (droppedEdits > 0)
        _clientConfigChangesDropped = true;
}

} // namespace OrvelBridge
