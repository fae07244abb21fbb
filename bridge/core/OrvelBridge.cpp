// The payload headers name their namespace unqualified, which inside it would
// find this class; they come before the class is declared.
#include "BrimbleDiscoveryUtility.h"
#include "Utility/ConverterUtility.h"
#include "Utility/FunctionUtility.h"
#include "Utility/IFBChangedEventParameters.h"
#include "Utility/KeyChangedEventParameters.h"
#include "Utility/KeyUtility.h"
#include "Utility/PortChangedEventParameters.h"
#include "Utility/PortUtility.h"
#include "Utility/ResourceChangedEventParameters.h"

#include "OrvelBridge.h"

#include "AdapterQuery.h"
#include "AnswerThread.h"
#include "BridgeLogging.h"
#include "BrimbleClient.h"
#include "CertificateFingerprint.h"
#include "Client.h"
#include "ConnectionWork.h"
#include "DataSources/DataSourceFactory.h"
#include "DataSources/MockIntercomFactory.h"
#include "DiscoveryLink.h"
#include "HeapPolicy.h"
#include "PocoLogger.h"
#include "ProjectDefinitions.h"
#include "Handlers/BrimbleClientColorInterface.h"
#include "Handlers/BrimbleClientLicenseInterface.h"
#include "Handlers/BrimbleClientIntercomNameInterface.h"
#include "Handlers/BrimbleClientMatrixResourceInterface.h"
#include "Model/IntercomColorModel.h"
#include "model/records/FrameModels.h"
#include "RequestDispatch.h"
#include "Settings/ConfigurationFile.h"
#include "Utility/MacOsSleep.h"
#include "Utility/SleepSource.h"
#include "WorkerLoop.h"
#include "comm/FrameDiscoveryData.h"
#include "comm/AuthenticationModels.h"

#include "brimble_server/WebsocketServer.h"
#include "messages/Messages.h"

#include <Poco/LogStream.h>
#include <Poco/Logger.h>

#include <arpa/inet.h>

#include <chrono>
#include <sstream>

namespace OrvelBridge {

namespace {

// Making the certificate comes before listening and can take seconds on a busy
// machine: the wait for the listening socket ends early only on a stop.
constexpr auto ListenWait = std::chrono::seconds(60);
constexpr auto ListenPollInterval = std::chrono::milliseconds(20);

Poco::Message::Priority PriorityOf(WebsocketServer::LogLevel level)
{
    switch (level) {
    case WebsocketServer::LogLevel::Error:
        return Poco::Message::PRIO_ERROR;
    case WebsocketServer::LogLevel::Warning:
        return Poco::Message::PRIO_WARNING;
    case WebsocketServer::LogLevel::Information:
        return Poco::Message::PRIO_INFORMATION;
    case WebsocketServer::LogLevel::Debug:
        break;
    }
    return Poco::Message::PRIO_DEBUG;
}

} // namespace

OrvelBridge::OrvelBridge() : OrvelBridge(BridgeOptions()) {}

OrvelBridge::OrvelBridge(BridgeOptions options)
    : _options(std::move(options))
    , _server(std::make_unique<WebsocketServer>())
    , _discovery(_options.discovery ? std::move(_options.discovery) : CreateMatrixDiscoveryLink())
    , _loop(std::make_unique<WorkerLoop>())
    , _answers(std::make_unique<AnswerThread>())
    , _sleepMonitor(std::make_unique<MacOsSleep>(
          _options.sleepSource ? std::move(_options.sleepSource) : CreatePlatformSleepSource()))
{
    if (!_options.queryAdapters)
        _options.queryAdapters = [] { return QueryLocalNetworkAdapters(); };
    // Live matrices by address, then the simulated intercoms, then host names.
    if (!_options.createDataSource)
        _options.createDataSource = MakeDefaultDataSourceFactory(&MockIntercomFactory::Construct);
    std::lock_guard<std::mutex> lock(_subscriptionsMutex);
    _subscriptions.emplace_back(_discovery->GetDeviceDataReceivedEvent().Subscribe(
        [this](const OrvelComm::FrameDiscoveryData& data) { SendQueryResponse(data); }));
    _subscriptions.emplace_back(_sleepMonitor->GetSleepStateChanged().Subscribe(
        [this](ApplicationDefinitions::SleepState state) { OnSleepStateChanged(state); }));
}

OrvelBridge::~OrvelBridge()
{
    Stop();
    _subscriptions.clear();
}

Poco::LogStream& OrvelBridge::GetLogStream() const
{
    // Before StartServer the lines go to the bridge logger all the same.
    static PocoLogger early("Orvel.Bridge");
    return _log ? _log->GetLogStream() : early.GetLogStream();
}

Poco::Logger& OrvelBridge::CreateLogger(const Settings::ConfigurationFile* settings)
{
    return BridgeLogging::Configure(*settings);
}

void OrvelBridge::StartServer(int port)
{
    Settings::ConfigurationFile settings;
    CreateLogger(&settings);
    _log = std::make_unique<PocoLogger>("Orvel.Bridge");
    _homeFolder = Settings::ConfigurationFile::HomeFolder();

    Poco::LogStream& log = GetLogStream();
    log.information() << "LOGGER INTIALIZED..." << std::endl;
    log.information() << "READ CONFIGURATION FILE..." << std::endl;
    log.information() << "STARTING SERVER..." << std::endl;
    log.information() << "APPLICATION VERSION: " << BRIDGE_VERSION << std::endl;

    Poco::Logger& brimbleLogger = Poco::Logger::get("Orvel.Brimble");
    _server->setLogSink([&brimbleLogger](WebsocketServer::LogLevel level, const std::string& text) {
        const Poco::Message::Priority priority = PriorityOf(level);
        if (brimbleLogger.is(priority))
            brimbleLogger.log(Poco::Message(brimbleLogger.name(), text, priority));
    });
    if (settings.GetMaximumFileSize() > 0)
        _server->setMaximumMessageSize(WebsocketServer::MessageSizeLimitForFileSize(
            static_cast<std::uint64_t>(settings.GetMaximumFileSize())));
    _server->setListenAddress(_options.listenAddress);
    const std::uint32_t broadcast =
        _options.discoveryBroadcastAddress.value_or(settings.GetDiscoveryBroadcastAddress());
    _discovery->SetBroadcastAddress(broadcast);
    if (broadcast != Settings::ConfigurationFile::DefaultDiscoveryBroadcastAddress)
        log.information() << "Discovery broadcasts to " << Settings::ConfigurationFile::AddressText(broadcast)
                          << std::endl;

    _server->connect([this](ConnectionHandle connection) { OnConnectionOpened(connection); });
    _server->disconnect([this](ConnectionHandle connection) { OnConnectionClosed(connection); });
    HandlerSettings handlerSettings;
    handlerSettings.timeout = std::chrono::seconds(settings.GetTimeout());
    handlerSettings.maximumFileSize = settings.GetMaximumFileSize();
    RegisterRequestHandlers(*this, *_server, handlerSettings);

    const bool allowRemote = settings.GetAllowRemoteConnections();
    if (allowRemote) {
        log.warning() << "Remote connections are allowed: any host on the network can connect to this bridge "
                         "and change intercoms (connections are not authenticated)."
                      << std::endl;
    }

    std::lock_guard<std::mutex> lock(_workerMutex);
    if (!_workerThread.joinable())
        _workerThread = std::thread([this, allowRemote, port] { WorkerBody(allowRemote, port); });
}

void OrvelBridge::WorkerBody(bool allowRemote, int port)
{
    Poco::LogStream& log = GetLogStream();
    log.debug() << "Worker thread started!" << std::endl;
    {
        std::lock_guard<std::mutex> lock(_serverInitMutex);
        _serverStopping = false;
    }
    _websocketEnded = false;
    _websocketThread = std::thread([this, allowRemote, port] { WebsocketBody(allowRemote, port); });
    _answers->Start();
    _sleepMonitor->Start();
    log.information() << "OrvelBridge: Starting..." << std::endl;
    const auto listenDeadline = std::chrono::steady_clock::now() + ListenWait;
    while (!_server->isListening() && !_listenFailed && !_loop->IsStopped() &&
           std::chrono::steady_clock::now() < listenDeadline)
        std::this_thread::sleep_for(ListenPollInterval);
    if (_server->isListening()) {
        // Only a bridge that listens may replace the fingerprint: one that
        // failed on a busy port would otherwise disown the running bridge's.
        WriteCertificateFingerprint();
        log.information() << "OrvelBridge: listening on port " << _server->localPort() << std::endl;
    }
    log.debug() << "OrvelBridge: Started" << std::endl;

    _loop->Run();

    // The answer under way is sent before the server closes; the queued ones
    // are dropped.
    _answers->Stop();
    _discovery->Stop();
    StopServerAndJoin();
    _sleepMonitor->Stop();
}

void OrvelBridge::StopServerAndJoin()
{
    {
        std::lock_guard<std::mutex> lock(_serverInitMutex);
        _serverStopping = true;
    }
    // The server sees only a close made while it runs: one that was still
    // making its certificate does not start, and one already on its way to
    // run() is closed once it listens.
    bool closed = false;
    while (!_websocketEnded) {
        if (!closed && _server->isListening()) {
            _server->close();
            closed = true;
        }
        std::this_thread::sleep_for(ListenPollInterval);
    }
    if (_websocketThread.joinable())
        _websocketThread.join();
}

void OrvelBridge::WebsocketBody(bool allowRemote, int port)
{
    struct Ended {
        std::atomic<bool>& ended;
        ~Ended() { ended = true; }
    } ended{_websocketEnded};
    InitializeServer();
    {
        std::lock_guard<std::mutex> lock(_serverInitMutex);
        if (_serverStopping)
            return;
    }
    try {
        _server->run(port, allowRemote);
    } catch (const std::exception& e) {
        _listenFailed = true;
        GetLogStream().error() << "Error: the websocket server cannot listen on port " << port << ": " << e.what()
                               << std::endl;
        if (_options.onListenFailure)
            _options.onListenFailure(e.what());
    }
}

void OrvelBridge::WriteCertificateFingerprint()
{
    const std::string path = Settings::ConfigurationFile::OrvelFolder(_homeFolder) + "bridge-certificate.sha256";
    std::string error;
    if (!WriteCertificateFingerprintFile(_server->certificatePem(), path, &error))
        GetLogStream().error() << "Error: the certificate fingerprint was not written: " << error << std::endl;
}

void OrvelBridge::InitializeServer()
{
    std::lock_guard<std::mutex> lock(_serverInitMutex);
    if (_serverInitialized)
        return;
    _server->init();
    _serverInitialized = true;
}

bool OrvelBridge::IsRunning() const
{
    return _server->isListening();
}

int OrvelBridge::GetListeningPort() const
{
    return _server->localPort();
}

void OrvelBridge::Stop()
{
    // A waiting request would hold the worker until its time-out.
    for (const ClientPointer& client : SnapshotClients())
        client->CancelAllOperations();

    _loop->Stop();
    std::thread worker;
    {
        std::lock_guard<std::mutex> lock(_workerMutex);
        worker = std::move(_workerThread);
    }
    if (worker.joinable())
        worker.join();

    // Only now, with the worker and the websocket thread ended, do the
    // clients go (destroyed outside the map's lock).
    std::map<ConnectionHandle, ClientEntry, std::owner_less<ConnectionHandle>> removed;
    {
        std::lock_guard<std::mutex> lock(_clientsMutex);
        removed.swap(_clients);
    }
    removed.clear();
    std::map<ConnectionHandle, std::shared_ptr<ConnectionWork>, std::owner_less<ConnectionHandle>> work;
    {
        std::lock_guard<std::mutex> lock(_connectionWorkMutex);
        work.swap(_connectionWork);
    }
    work.clear();
    _loop->Restart();
}

std::function<void()> OrvelBridge::Guarded(std::function<void()> item)
{
    return [this, item = std::move(item)] {
        try {
            item();
        } catch (const std::exception& e) {
            GetLogStream().warning() << "Work item exception: " << e.what() << std::endl;
        } catch (...) {
            GetLogStream().warning() << "Work item exception" << std::endl;
        }
    };
}

void OrvelBridge::PostWork(std::function<void()> item)
{
    _loop->Post(Guarded(std::move(item)));
}

std::shared_ptr<ConnectionWork> OrvelBridge::WorkOf(const ConnectionHandle& connection) const
{
    std::lock_guard<std::mutex> lock(_connectionWorkMutex);
    const auto found = _connectionWork.find(connection);
    return found == _connectionWork.end() ? nullptr : found->second;
}

void OrvelBridge::PostRequest(const ConnectionHandle& connection, std::function<void()> item)
{
    if (const std::shared_ptr<ConnectionWork> work = WorkOf(connection))
        work->Post(Guarded(std::move(item)));
    else
        PostWork(std::move(item));
}

void OrvelBridge::FinishAside(const ConnectionHandle& connection, Finish finish)
{
    const std::shared_ptr<ConnectionWork> work = WorkOf(connection);
    if (!work) {
        finish([] {});
        return;
    }
    // Once, whoever calls it first: the server once the answer is written,
    // the job when it fails, or the answer thread for a job it dropped.
    std::function<void()> done = [release = work->Hold(), once = std::make_shared<std::atomic<bool>>(false)] {
        if (!once->exchange(true))
            release();
    };
    auto ran = std::make_shared<bool>(false); // the answer thread's alone
    // A connection that has gone is told nothing: its answer is not made.
    auto job = [this, finish = std::move(finish), done, ran, weakWork = std::weak_ptr<ConnectionWork>(work)] {
        *ran = true;
        const std::shared_ptr<ConnectionWork> open = weakWork.lock();
        if (!open || open->IsClosed()) {
            done();
            return;
        }
        try {
            finish(done);
        } catch (...) {
            done();
            throw;
        }
    };
    std::function<void()> guarded = Guarded(std::move(job));
    std::function<void()> dropped = [done, ran] {
        if (!*ran)
            done();
    };
    if (!_answers->Post(std::move(guarded), std::move(dropped))) {
        *ran = true;
        guarded();
    }
}

// On the websocket thread, before any request of the connection.
void OrvelBridge::OnConnectionOpened(const ConnectionHandle& connection)
{
    auto work = std::make_shared<ConnectionWork>([this](std::function<void()> turn) { _loop->Post(std::move(turn)); });
    {
        std::lock_guard<std::mutex> lock(_connectionWorkMutex);
        _connectionWork[connection] = work;
    }
    work->Post(Guarded([this, connection] {
        GetLogStream().information() << "Connection opened." << std::endl;
        GetLogStream().information() << "There are now " << _server->numConnections() << " open connections."
                                     << std::endl;
        CreateClient(connection);
    }));
}

// On the websocket thread, after the connection's last request.
void OrvelBridge::OnConnectionClosed(const ConnectionHandle& connection)
{
    if (ClientPointer client = GetClient(connection)) {
        GetLogStream().information() << "Client disconnecting: Cancelling active requests..." << std::endl;
        client->CancelAllOperations();
    }
    const std::shared_ptr<ConnectionWork> work = WorkOf(connection);
    // Weak: the item waits in the very queue it would otherwise keep alive.
    auto last = Guarded([this, connection, weakWork = std::weak_ptr<ConnectionWork>(work)] {
        RemoveClient(connection);
        StopDetectionIfUnused();
        if (const std::shared_ptr<ConnectionWork> left = weakWork.lock()) {
            // One line for what a peer that left without waiting left behind.
            const std::size_t dropped = left->Dropped();
            const std::size_t unsent = left->Unsent();
            if (dropped > 0 || unsent > 0)
                GetLogStream().information() << "The closed connection's " << dropped
                                             << " queued requests were dropped unprocessed and " << unsent
                                             << " answers could not be sent." << std::endl;
            std::lock_guard<std::mutex> lock(_connectionWorkMutex);
            _connectionWork.erase(connection);
        }
        GetLogStream().information() << "Connection closed." << std::endl;
        GetLogStream().information() << "There are now " << _server->numConnections() << " open connections."
                                     << std::endl;
    });
    if (work)
        work->Close(std::move(last));
    else
        PostWork(std::move(last));
}

OrvelBridge::ClientPointer OrvelBridge::GetClient(const ConnectionHandle& connection) const
{
    std::lock_guard<std::mutex> lock(_clientsMutex);
    auto found = _clients.find(connection);
    return found == _clients.end() ? nullptr : found->second.client;
}

std::size_t OrvelBridge::GetClientCount() const
{
    std::lock_guard<std::mutex> lock(_clientsMutex);
    return _clients.size();
}

std::vector<OrvelBridge::ClientPointer> OrvelBridge::SnapshotClients() const
{
    std::lock_guard<std::mutex> lock(_clientsMutex);
    std::vector<ClientPointer> clients;
    clients.reserve(_clients.size());
    for (const auto& entry : _clients)
        clients.push_back(entry.second.client);
    return clients;
}

void OrvelBridge::CreateClient(const ConnectionHandle& connection)
{
    if (GetClient(connection))
        return;
    auto client = std::make_shared<BrimbleClient>(connection);

    EventSubscriptions tokens;
    tokens.emplace_back(client->GetSetIntercomResponseReceived().Subscribe(
        [this](BrimbleClient* c, ConnectionState s, AuthorizationState a) { SendSetIntercomResponse(c, s, a); }));
    tokens.emplace_back(client->GetIntercomConnectionStateChangedEvent().Subscribe(
        [this](BrimbleClient* c, ConnectionState s, AuthorizationState a) {
            SendIntercomConnectionStateChangedMessage(c, s, a);
        }));
    tokens.emplace_back(client->GetSecureAuthorizationNeeded().Subscribe(
        [this](BrimbleClient* c, const OrvelComm::SecureAuthenticationModel& m) { SendUsernameAuthResponse(c, m); }));
    tokens.emplace_back(client->GetAuthorizationResultReceived().Subscribe(
        [this](BrimbleClient* c, AuthorizationState a) { SendLoginResponse(c, a); }));
    tokens.emplace_back(client->GetDiscoveryRequested().Subscribe(
        [this](const std::vector<std::uint32_t>& addresses) { _discovery->ExecuteNORKADiscovery(addresses); }));
    tokens.emplace_back(client->GetFileOpenStatusChanged().Subscribe(
        [this](const BrimbleClient* c, int id, BrimbleAPI::OpenFileResult r) { SendFileOpenStatusUpdate(c, id, r); }));
    tokens.emplace_back(client->GetFileSaveStatusChanged().Subscribe(
        [this](const BrimbleClient* c, int id, BrimbleAPI::SaveFileResult r) { SendFileSaveStatusUpdate(c, id, r); }));
    tokens.emplace_back(client->GetFileMergeStatusChanged().Subscribe(
        [this](const BrimbleClient* c, int id, BrimbleAPI::MergeConfigurationFileResult r) {
            SendFileMergeStatusUpdate(c, id, r);
        }));
    tokens.emplace_back(client->GetPortChangedEvent().Subscribe(
        [this](BrimbleClient* c, const PortChangedEventParameters* p) { SendPortChangedMessage(c, p); }));
    tokens.emplace_back(client->GetKeypanelChangedEvent().Subscribe(
        [this](BrimbleClient* c, BrimbleMessages::KeyPanelUpdate* u) { SendKeypanelChangedMessage(c, u); }));
    tokens.emplace_back(client->GetKeyChangedEvent().Subscribe(
        [this](BrimbleClient* c, KeyChangedEventParameters* p) { SendKeyChangedMessage(c, p); }));
    tokens.emplace_back(client->GetFunctionChangedEvent().Subscribe(
        [this](BrimbleClient* c, ResourceChangedEventParameters* p) { SendResourceChangedMessage(c, p); }));
    tokens.emplace_back(client->GetPartyLineChangedEvent().Subscribe(
        [this](BrimbleClient* c, std::uint16_t i, Kelto::Model::PartyLineModel* r) { SendPartyLineChangedMessage(c, i, r); }));
    tokens.emplace_back(client->GetIFBChangedEvent().Subscribe(
        [this](BrimbleClient* c, IFBChangedEventParameters* p) { SendIFBChangedMessage(c, p); }));
    tokens.emplace_back(client->GetSpecialListChangedEvent().Subscribe(
        [this](BrimbleClient* c, std::uint16_t i, Kelto::Model::SpecialListModel* r) {
            SendSpecialListChangedMessage(c, i, r);
        }));
    tokens.emplace_back(client->GetIFBSpecialListChangedEvent().Subscribe(
        [this](BrimbleClient* c, std::uint16_t i, Kelto::Model::IFBSpecialListModel* r) {
            SendIFBSpecialListChangedMessage(c, i, r);
        }));
    tokens.emplace_back(client->GetAssignmentGroupChangedEvent().Subscribe(
        [this](BrimbleClient* c, std::uint16_t i, Kelto::Model::AssignmentGroupModel* r) {
            SendAssignmentGroupChangedMessage(c, i, r);
        }));
    tokens.emplace_back(client->GetColorChangedChangedEvent().Subscribe(
        [this](BrimbleClient* c, const Model::IntercomColorModel& m) { SendColorChangedMessage(c, m); }));
    tokens.emplace_back(client->GetFrameLicenseChangedEvent().Subscribe(
        [this](BrimbleClient* c, const Kelto::Model::FrameTableModel& t) { SendFrameLicenseChangedMessage(c, t); }));
    tokens.emplace_back(client->GetErrorEvent().Subscribe(
        [this](BrimbleClient* c, const BrimbleMessages::MessageResponse& r) { SendErrorResponse(c, r); }));
    // Told on the worker: after the answer to an apply still being handled,
    // whose clearing of the client's marks this undoes.
    tokens.emplace_back(client->GetEditsRestoredEvent().Subscribe([this](BrimbleClient* c) {
        PostWork([this, connection = c->GetConnection()] {
            const ClientPointer restored = GetClient(connection);
            if (!restored)
                return;
            if (const auto response = restored->GetBrimbleFileInterface().GeneratePendingEditsResponse()) {
                GetLogStream().information() << "Sending the pending edits again {Changes="
                                             << response->GetChangeStatistics().GetPendingChangeCount() << "}"
                                             << std::endl;
                SendMessage(restored.get(), *response);
            }
        });
    }));
    // After the apply's answer, whose clearing of the marks left the edited
    // values on show: what the source holds replaces them.
    tokens.emplace_back(client->GetAppliedNotKeptEvent().Subscribe(
        [this](BrimbleClient* c, const std::vector<Client::SetupChange>& kinds) {
            PostWork([this, connection = c->GetConnection(), kinds] {
                if (const ClientPointer held = GetClient(connection))
                    SendHeldSetup(held.get(), kinds);
            });
        }));
    // A session thread may not stop its own session: the connection's work does.
    tokens.emplace_back(client->GetConnectFailedEvent().Subscribe(
        [this](BrimbleClient* c, const std::shared_ptr<Client>& source) {
            PostRequest(c->GetConnection(), [this, connection = c->GetConnection(), failed = std::weak_ptr<Client>(source)] {
                if (const ClientPointer held = GetClient(connection))
                    held->EndFailedConnect(failed.lock());
            });
        }));
    std::lock_guard<std::mutex> lock(_clientsMutex);
    _clients.emplace(connection, ClientEntry{std::move(client), std::move(tokens)});
}

void OrvelBridge::RemoveClient(const ConnectionHandle& connection)
{
    ClientEntry entry;
    {
        std::lock_guard<std::mutex> lock(_clientsMutex);
        auto found = _clients.find(connection);
        if (found == _clients.end())
            return;
        entry = std::move(found->second);
        _clients.erase(found);
    }
    if (entry.client)
        entry.client->RemoveAllSubscriptions();
    // Once the closes queued now have been handled, what their sessions held
    // goes back to the system: one trim for a burst of closes.
    if (!_heapReturnQueued.exchange(true)) {
        PostWork([this] {
            _heapReturnQueued = false;
            HeapPolicy::ReturnFreedMemory();
        });
    }
    // The client (and with it its data source) goes here, outside the lock,
    // unless another thread still finishes a call on it.
}

void OrvelBridge::StopDetectionIfUnused()
{
    for (const ClientPointer& client : SnapshotClients()) {
        if (client->IsDetectionActive())
            return;
    }
    _discovery->Stop();
}

void OrvelBridge::ProcessSetIntercom(ConnectionHandle connection, BrimbleMessages::SetIntercomRequest* request)
{
    ClientPointer client = GetClient(connection);
    if (!client || request == nullptr)
        return;
    const std::string intercom = request->GetIntercomIP();
    std::shared_ptr<Client> source;
    if (!intercom.empty()) {
        in_addr address{};
        const bool isAddress = inet_pton(AF_INET, intercom.c_str(), &address) == 1;
        // 0.0.0.0 selects nothing; everything else is the data sources' to judge.
        if ((!isAddress || address.s_addr != 0) && _options.createDataSource)
            source = _options.createDataSource(intercom);
    }
    if (source) {
        client->SetDataSource(source);
        source->Start();
        return;
    }
    BrimbleMessages::SetIntercomResponse response;
    response.SetStatus(BrimbleAPI::IntercomStatus::UnableToConnect);
    SendMessage(connection, response);
}

void OrvelBridge::OnSleepStateChanged(ApplicationDefinitions::SleepState state)
{
    if (state != ApplicationDefinitions::Sleep && state != ApplicationDefinitions::Wake)
        return;
    GetLogStream().information() << (state == ApplicationDefinitions::Sleep ? "Sleep detected: Pausing sessions"
                                                                              : "Wake detected: Resuming sessions")
                                 << std::endl;
    for (const ClientPointer& client : SnapshotClients()) {
        std::shared_ptr<Client> source = client->GetDataSource();
        auto* session = dynamic_cast<IntercomSessionSource*>(source.get());
        if (session == nullptr)
            continue;
        if (state == ApplicationDefinitions::Sleep)
            session->Pause();
        else
            source->Start();
    }
}

void OrvelBridge::SendMessage(const ConnectionHandle& connection, const BrimbleMessages::ZorvanMessage& message)
{
    SendMessage(connection, message, nullptr);
}

void OrvelBridge::SendMessage(const ConnectionHandle& connection, const BrimbleMessages::ZorvanMessage& message,
    std::function<void()> written)
{
    try {
        _server->sendMessage(connection, message, written);
    } catch (const std::exception& e) {
        // A connection that has gone or is going refuses every answer still
        // on its way: the first is logged, the others are told at its close.
        const std::shared_ptr<ConnectionWork> work = WorkOf(connection);
        if (!work || (work->CountUnsent() && !work->IsClosed()))
            GetLogStream().warning() << "SendMessage() exception: " << e.what() << std::endl;
        if (written)
            written();
    }
}

void OrvelBridge::SendMessage(const BrimbleClient* client, const BrimbleMessages::ZorvanMessage& message)
{
    if (client != nullptr)
        SendMessage(client->GetConnection(), message);
}

namespace {

// Connected: the authorisation state tells what the connection must do next.
BrimbleAPI::IntercomStatus ConnectedStatus(OrvelComm::SessionModel::AuthorizationState authorization)
{
    using Authorization = OrvelComm::SessionModel::AuthorizationState;
    switch (authorization) {
    case Authorization::NeedInsecureAuth:
        return BrimbleAPI::IntercomStatus::InsecureAuthNeeded;
    case Authorization::NeedSecureAuth:
        return BrimbleAPI::IntercomStatus::SecureAuthNeeded;
    default:
        return BrimbleAPI::IntercomStatus::Connected;
    }
}

} // namespace

void OrvelBridge::SendSetIntercomResponse(BrimbleClient* client, ConnectionState connection,
    AuthorizationState authorization)
{
    if (client == nullptr)
        return;
    BrimbleMessages::SetIntercomResponse response;
    const std::shared_ptr<Client> source = client->GetDataSource();
    auto* session = dynamic_cast<IntercomSessionSource*>(source.get());
    std::ostringstream state;
    switch (connection) {
    case ConnectionState::Uninitialized:
    case ConnectionState::Trying:
        return;
    case ConnectionState::Connected: {
        response.SetStatus(ConnectedStatus(authorization));
        state << response.GetStatus();
        BrimbleClient::ConfigurationHold hold = client->HoldConfig();
        if (hold.config) {
            ModelLink::FillPreview(*hold.config, response.GetPreview());
            ModelLink::FillInitialPreview(*hold.config, response.GetPreview());
        }
        response.GetPreview().SetIpAddress(session != nullptr ? session->GetIntercomAddressText() : "0.0.0.0");
        break;
    }
    case ConnectionState::Disconnected:
        response.SetStatus(BrimbleAPI::IntercomStatus::UnableToConnect);
        state << response.GetStatus();
        break;
    case ConnectionState::DeviceInStandbyMode:
        response.SetStatus(BrimbleAPI::IntercomStatus::Standby);
        state << connection;
        break;
    case ConnectionState::NoSessionsAvailable:
        response.SetStatus(BrimbleAPI::IntercomStatus::NoSessions);
        state << response.GetStatus();
        break;
    case ConnectionState::CapabilityConflict: {
        if (session == nullptr)
            return;
        response.SetStatus(BrimbleAPI::IntercomStatus::CapabilityConflict);
        const std::vector<std::string> conflicts = session->GetCapabilityConflicts();
        response.GetPreview().SetCapabilityConflicts(conflicts);
        state << response.GetStatus() << ", List={ ";
        for (std::size_t i = 0; i < conflicts.size(); ++i)
            state << (i ? ", " : "") << conflicts[i];
        state << " }";
        break;
    }
    default:
        return;
    }
    GetLogStream().information() << "  Sending SetIntercomResponse {State=" << state.str() << "}" << std::endl;
    SendMessage(client, response);
}

void OrvelBridge::SendIntercomConnectionStateChangedMessage(BrimbleClient* client, ConnectionState connection,
    AuthorizationState authorization)
{
    if (client == nullptr)
        return;
    BrimbleMessages::IntercomStatusChanged message;
    std::ostringstream flags;
    switch (connection) {
    case ConnectionState::Connected: {
        // A refused login is no connection: the login's answer tells it.
        if (authorization == AuthorizationState::Unknown || authorization == AuthorizationState::Working ||
            authorization == AuthorizationState::InvalidAuth)
            return;
        message.SetStatus(ConnectedStatus(authorization));
        // Only a connected status is what the client acts on; a login asked
        // for first keeps the flags for it.
        const BrimbleClient::StatusFlags reported = message.GetStatus() == BrimbleAPI::IntercomStatus::Connected
            ? client->TakeStatusFlags()
            : BrimbleClient::StatusFlags{client->GetConfigurationStructureChanged(), client->GetCapabilitiesChanged(),
                  client->GetClientConfigChangesDropped()};
        message.SetConfigStructureChanged(reported.structureChanged);
        message.SetCapabilitiesChanged(reported.capabilitiesChanged);
        message.SetPendingChangesPresent(reported.changesDropped);
        flags << (message.GetConfigStructureChanged() ? " StructureChanged" : "")
              << (message.GetCapabilitiesChanged() ? " CapabilitiesChanged" : "")
              << (message.GetPendingChangesPresent() ? " PendingChangedDropped" : "");
        break;
    }
    case ConnectionState::Disconnected:
        message.SetStatus(BrimbleAPI::IntercomStatus::UnableToConnect);
        break;
    case ConnectionState::DeviceInStandbyMode:
        message.SetStatus(BrimbleAPI::IntercomStatus::Standby);
        break;
    case ConnectionState::NoSessionsAvailable:
        message.SetStatus(BrimbleAPI::IntercomStatus::NoSessions);
        break;
    default:
        return;
    }
    GetLogStream().information() << "  Sending IntercomStatusChanged {State=" << message.GetStatus() << flags.str()
                                 << "}" << std::endl;
    SendMessage(client, message);
}

void OrvelBridge::SendUsernameAuthResponse(BrimbleClient* client, const OrvelComm::SecureAuthenticationModel& model)
{
    if (client == nullptr)
        return;
    const std::shared_ptr<Client> source = client->GetDataSource();
    auto* session = dynamic_cast<IntercomSessionSource*>(source.get());
    if (session == nullptr)
        return;
    BrimbleMessages::SetUsernameAuthorizationResponse response;
    response.SetIntercomIP(session->GetIntercomAddressText());
    const auto token = ConverterUtility::ToUInt8Vector(model.GetLoginToken());
    const auto clientToken = ConverterUtility::ToUInt8Vector(model.GetClientLoginToken());
    response.SetLoginToken(std::vector<unsigned char>(token.begin(), token.end()));
    response.SetClientLoginToken(std::vector<unsigned char>(clientToken.begin(), clientToken.end()));
    response.SetUsername(model.GetUsername());
    GetLogStream().information() << "  Sending SetUsernameAuthorizationResponse" << std::endl;
    SendMessage(client, response);
}

void OrvelBridge::SendLoginResponse(BrimbleClient* client, AuthorizationState authorization)
{
    if (client == nullptr)
        return;
    GetLogStream().information() << "  Sending LoginResponse {Result=" << authorization << "}" << std::endl;
    BrimbleMessages::LoginResponse response;
    switch (authorization) {
    case AuthorizationState::NeedInsecureAuth:
        response.SetLoginStatus(BrimbleAPI::AuthStatus::InsecureAuthNeeded);
        break;
    case AuthorizationState::NeedSecureAuth:
        response.SetLoginStatus(BrimbleAPI::AuthStatus::SecureAuthNeeded);
        break;
    case AuthorizationState::InvalidAuth:
        response.SetLoginStatus(BrimbleAPI::AuthStatus::AuthenticationFailure);
        break;
    case AuthorizationState::Complete:
        response.SetLoginStatus(BrimbleAPI::AuthStatus::LoggedIn);
        break;
    default:
        return;
    }
    SendMessage(client, response);
}

Poco::LogStream& OrvelBridge::UpdateLine(const BrimbleClient* client) const
{
    return client->AreUpdatesBulk() ? GetLogStream().debug() : GetLogStream().information();
}

void OrvelBridge::SendPortChangedMessage(BrimbleClient* client, const PortChangedEventParameters* parameters)
{
    if (client == nullptr || parameters == nullptr)
        return;
    const Kelto::Model::PortModel& record = parameters->GetChangedPortParameters();
    // The keypanel's own status travels as a firmware update.
    if (record.isConnected.IsSet() || record.version.IsSet()) {
        SendPortStatusChangedMessage(client, parameters);
        return;
    }
    BrimbleMessages::PortUpdate update(record.GetFunctionIndex());
    if (std::unique_ptr<BrimbleMessages::Data::Port> port = PortUtility::GenerateBrimblePort(record))
        update.SetPort(*port);
    UpdateLine(client) << "Sending PortUpdate {PortIndex=" << record.GetFunctionIndex() << "}" << std::endl;
    SendMessage(client, update);
}

void OrvelBridge::SendPortStatusChangedMessage(BrimbleClient* client, const PortChangedEventParameters* parameters)
{
    if (client == nullptr || parameters == nullptr)
        return;
    const Kelto::Model::PortModel& record = parameters->GetChangedPortParameters();
    BrimbleMessages::KeyPanelFirmwareUpdate update;
    if (std::unique_ptr<BrimbleMessages::Data::Port> port = PortUtility::GenerateBrimblePort(record))
        update.SetPort(*port);
    UpdateLine(client) << "Sending PortStatusUpdate {PortIndex=" << record.GetFunctionIndex() << "}"
                       << std::endl;
    SendMessage(client, update);
}

void OrvelBridge::SendKeypanelChangedMessage(BrimbleClient* client, BrimbleMessages::KeyPanelUpdate* update)
{
    if (client == nullptr || update == nullptr)
        return;
    UpdateLine(client) << "Sending KeypanelUpdate {PortIndex=" << update->GetKeyPanel().GetPortIndex()
                       << ", KeypanelIndex=" << update->GetKeyPanel().GetKeyPanelIndex() << "}" << std::endl;
    SendMessage(client, *update);
}

void OrvelBridge::SendKeyChangedMessage(BrimbleClient* client, KeyChangedEventParameters* parameters)
{
    if (client == nullptr || parameters == nullptr || parameters->GetChangedParameters() == nullptr)
        return;
    BrimbleMessages::KeyUpdate update;
    update.SetPortIndex(parameters->GetPortIndex());
    update.SetPageIndex(parameters->GetPageIndex());
    update.SetKey(KeyUtility::GenerateBrimbleKey(parameters->GetKeyIndex(), *parameters->GetChangedParameters()));
    UpdateLine(client) << "Sending KeyUpdate {PortIndex=" << parameters->GetPortIndex()
                       << ", PageIndex=" << static_cast<int>(parameters->GetPageIndex())
                       << ", KeyIndex=" << static_cast<int>(parameters->GetKeyIndex()) << "}" << std::endl;
    SendMessage(client, update);
}

void OrvelBridge::SendResourceChangedMessage(BrimbleClient* client, ResourceChangedEventParameters* parameters)
{
    if (client == nullptr || parameters == nullptr)
        return;
    const Kelto::Model::FunctionModel& record = parameters->GetChangedParameters();
    if (record.GetFunctionType() == IntercomDefinitions::FunctionType::MatrixName) {
        BrimbleMessages::MatrixResourceUpdate update;
        update.SetMatrix(BrimbleClientMatrixResourceInterface::GenerateBrimbleMatrixResource(
            static_cast<std::uint8_t>(record.GetIndex()), record));
        UpdateLine(client) << "Sending MatrixResourceUpdate {MatrixIndex=" << record.GetIndex() << "}"
                           << std::endl;
        SendMessage(client, update);
        return;
    }
    BrimbleMessages::ResourceUpdate update;
    update.SetResource(FunctionUtility::GenerateBrimbleResource(parameters->GetMatrixIndex(), record));
    UpdateLine(client) << "Sending ResourceUpdate {MatrixIndex="
                       << static_cast<int>(parameters->GetMatrixIndex())
                       << ", ResourceType=" << record.GetFunctionType() << ", ResourceIndex=" << record.GetIndex()
                       << "}" << (record.IsNull() ? " IsPlaceholder" : "") << std::endl;
    SendMessage(client, update);
}

void OrvelBridge::SendPartyLineChangedMessage(BrimbleClient* client, std::uint16_t index,
    const Kelto::Model::PartyLineModel* record)
{
    if (client == nullptr)
        return;
    BrimbleMessages::PartyLineUpdate update(*BrimbleClientPartyLineInterface::GenerateBrimblePartyLine(index, record));
    UpdateLine(client) << "Sending PartyLineUpdate {Index=" << index << "}" << std::endl;
    SendMessage(client, update);
}

void OrvelBridge::SendIFBChangedMessage(BrimbleClient* client, IFBChangedEventParameters* parameters)
{
    if (client == nullptr || parameters == nullptr)
        return;
    const std::uint16_t index = parameters->GetFunctionIndex();
    BrimbleMessages::IFBUpdate update(*BrimbleClientIFBInterface::GenerateBrimbleIFB(
        index, parameters->GetChangedParameters(), &parameters->GetOutputGain()));
    UpdateLine(client) << "Sending IFBUpdate {Index=" << index << "}" << std::endl;
    SendMessage(client, update);
}

void OrvelBridge::SendSpecialListChangedMessage(BrimbleClient* client, std::uint16_t index,
    const Kelto::Model::SpecialListModel* record)
{
    if (client == nullptr)
        return;
    BrimbleMessages::SpecialListUpdate update(
        *BrimbleClientSpecialListInterface::GenerateBrimbleSpecialList(index, record));
    UpdateLine(client) << "Sending SpecialListUpdate {Index=" << index << "}" << std::endl;
    SendMessage(client, update);
}

void OrvelBridge::SendIFBSpecialListChangedMessage(BrimbleClient* client, std::uint16_t index,
    const Kelto::Model::IFBSpecialListModel* record)
{
    if (client == nullptr)
        return;
    BrimbleMessages::IFBSpecialListUpdate update(
        *BrimbleClientIFBSpecialListInterface::GenerateBrimbleIFBSpecialList(index, record));
    UpdateLine(client) << "Sending IFBSpecialListUpdate {Index=" << index << "}" << std::endl;
    SendMessage(client, update);
}

void OrvelBridge::SendAssignmentGroupChangedMessage(BrimbleClient* client, std::uint16_t index,
    const Kelto::Model::AssignmentGroupModel* record)
{
    if (client == nullptr)
        return;
    BrimbleMessages::AssignmentGroupUpdate update(
        *BrimbleClientAssignmentGroupInterface::GenerateBrimbleAssignmentGroup(index, record));
    UpdateLine(client) << "Sending AssignmentGroupUpdate (Index=" << index << ")" << std::endl;
    SendMessage(client, update);
}

void OrvelBridge::SendColorChangedMessage(BrimbleClient* client, const Model::IntercomColorModel& colors)
{
    if (client == nullptr)
        return;
    BrimbleMessages::ColorUpdate update(BrimbleClientColorInterface::GenerateBrimbleColors(colors));
    UpdateLine(client) << "Sending ColorUpdate " << std::endl;
    SendMessage(client, update);
}

void OrvelBridge::SendFrameLicenseChangedMessage(BrimbleClient* client, const Kelto::Model::FrameTableModel& table)
{
    if (client == nullptr)
        return;
    std::unique_ptr<BrimbleMessages::Data::FrameMapping> mapping =
        BrimbleClientLicenseInterface::GenerateBrimbleFrameMapping(&table);
    BrimbleMessages::FrameMappingUpdate update;
    if (mapping)
        update.SetFrameMapping(*mapping);
    // One entry: the header line and each redundant frame's warnings.
    std::ostringstream entry;
    entry << "Sending Frame Mapping license update\n";
    for (const auto& frame : update.GetFrameMapping().GetRedundancyFrames()) {
        entry << "   RedundantFrame[" << frame.GetFrameIndex() << "] Warnings = {";
        for (const auto& warning : frame.GetFrameMappingWarnings()) {
            entry << " " << warning.GetWarningCode();
            if (warning.GetFrameIndex().IsSet())
                entry << "+FrameIndex=" << warning.GetFrameIndex().GetValue();
        }
        entry << " }";
    }
    GetLogStream().information() << entry.str() << std::endl;
    SendMessage(client, update);
}

void OrvelBridge::SendHeldSetup(BrimbleClient* client, const std::vector<Client::SetupChange>& kinds)
{
    // The answers a client gets when it asks, so it takes them as it takes those.
    const auto send = [&](const auto& response) {
        if (response)
            SendMessage(client, *response);
    };
    for (const Client::SetupChange kind : kinds) {
        GetLogStream().information() << "Sending what the intercom holds after an apply it did not keep {Kind="
                                     << static_cast<int>(kind) << "}" << std::endl;
        switch (kind) {
        case Client::SetupChange::IntercomConfiguration:
            send(client->GetBrimbleConfigurationInterface().ProcessRequest());
            break;
        case Client::SetupChange::IntercomName:
            send(client->GetBrimbleIntercomNameInterface().ProcessRequest());
            break;
        case Client::SetupChange::PortAllocation:
            send(client->GetBrimblePortAllocationInterface().ProcessRequest());
            break;
        case Client::SetupChange::FrameMapping:
            send(client->GetBrimbleFrameMappingInterface().ProcessRequest());
            break;
        }
    }
}

void OrvelBridge::SendQueryResponse(const OrvelComm::FrameDiscoveryData& data)
{
    BrimbleMessages::IntercomQueryResponse response;
    response.SetDetectedDevices({BrimbleDiscoveryUtility::Create(data)});
    for (const ClientPointer& client : SnapshotClients()) {
        if (client->IsDetectionActive())
            SendMessage(client.get(), response);
        BrimbleClient::ConfigurationHold hold = client->HoldConfig();
        if (hold.config)
            ModelLink::UpdateFrameTable(*hold.config, data);
    }
}

void OrvelBridge::SendFileOpenStatusUpdate(const BrimbleClient* client, int requestId, BrimbleAPI::OpenFileResult result)
{
    BrimbleMessages::OpenFileResponse response;
    response.SetRequestId(requestId);
    response.SetResult(result);
    GetLogStream().information() << "Sending OpenFileResponse {State=" << result << "}" << std::endl;
    SendMessage(client, response);
}

void OrvelBridge::SendFileSaveStatusUpdate(const BrimbleClient* client, int requestId, BrimbleAPI::SaveFileResult result)
{
    BrimbleMessages::SaveFileResponse response;
    response.SetRequestId(requestId);
    response.SetResult(result);
    GetLogStream().information() << "Sending SaveFileResponse {State=" << result << "}" << std::endl;
    SendMessage(client, response);
}

void OrvelBridge::SendFileMergeStatusUpdate(const BrimbleClient* client, int requestId,
    BrimbleAPI::MergeConfigurationFileResult result)
{
    BrimbleMessages::MergeConfigurationFileResponse response;
    response.SetRequestId(requestId);
    response.SetResult(result);
    GetLogStream().information() << "Sending MergeFileResponse {State=" << result << "}" << std::endl;
    SendMessage(client, response);
}

void OrvelBridge::SendErrorResponse(BrimbleClient* client, const BrimbleMessages::MessageResponse& response)
{
    GetLogStream().information() << "Sending ErrorResponse {Status=" << response.GetStatus() << ", Text='"
                                 << response.GetErrorMessage() << "'}" << std::endl;
    SendMessage(client, response);
}

} // namespace OrvelBridge
