#pragma once

#include "Client.h"
#include "DiscoveryLink.h"
#include "Utility/ApplicationDefinitions.h"
#include "Utility/SleepSource.h"
#include "Utility/Event.h"

#include "comm/SessionModel.h"
#include "messages/Enumerations.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class WebsocketServer;

namespace Poco {
class Logger;
class LogStream;
} // namespace Poco

namespace BrimbleMessages {
class KeyPanelUpdate;
class MessageResponse;
class SetIntercomRequest;
class ZorvanMessage;
} // namespace BrimbleMessages

namespace Kelto {
namespace Model {
class PartyLineModel;
class SpecialListModel;
class IFBSpecialListModel;
class AssignmentGroupModel;
class FrameTableModel;
} // namespace Model
} // namespace Kelto

namespace OrvelComm {
struct FrameDiscoveryData;
class SecureAuthenticationModel;
} // namespace OrvelComm

namespace OrvelBridge {

class AnswerThread;
class BrimbleClient;
class Client;
class ConnectionWork;
class IFBChangedEventParameters;
class KeyChangedEventParameters;
class PortChangedEventParameters;
class ResourceChangedEventParameters;
class MacOsSleep;
class PocoLogger;
class WorkerLoop;
namespace Model {
struct IntercomColorModel;
}
namespace Settings {
class ConfigurationFile;
}

// What the program or a test may put in place of the defaults.
struct BridgeOptions {
    // Sleep and wake notices; null: the platform's.
    std::unique_ptr<SleepSource> sleepSource;
    // Matrix discovery; null: the matrix discovery of the communication root.
    std::unique_ptr<DiscoveryLink> discovery;
    // Turns a selected intercom text (not empty, not 0.0.0.0) into a data
    // source, or none (answered UnableToConnect); null: live matrices by IPv4
    // address or host name (DataSources/DataSourceFactory.h).
    std::function<std::shared_ptr<Client>(const std::string& intercom)> createDataSource;
    // The network adapters; empty: the system's list.
    std::function<std::optional<std::map<std::string, std::string>>()> queryAdapters;
    // Where the websocket server listens; the default is every interface (peers
    // other than loopback are refused unless the settings allow them).
    std::string listenAddress = "::";
    // Called on the websocket thread when the server cannot listen.
    std::function<void(const std::string& why)> onListenFailure;
    // Where discovery broadcasts (IPv4, host byte order); unset: the
    // settings' "discoveryBroadcastAddress".
    std::optional<std::uint32_t> discoveryBroadcastAddress;
};

// The bridge core: websocket server, worker, client map, discovery, sleep
// monitor. Threads and locks follow the bridge's one scheme: every request and
// connection change runs on the worker, one at a time; each connection's work
// (its opening, requests and closing) runs in posting order, one item per
// turn, the connections taking turns (ConnectionWork.h), and what a closed
// connection still had queued is dropped. The client map has its own lock
// (the outermost), held only to find, add or remove entries, never while a
// client is called; clients are shared so that a thread that found one may
// finish with it while the worker removes it from the map. The map of each
// connection's work has a lock of its own, a leaf like each work's lock: held
// only to find, add or remove an entry.
// Heavy answers (a save's serialisation, an export's workbook, their text) are
// finished on the answer thread (AnswerThread.h) while the connection's next
// turn waits, so that its order holds and the other connections go on.
class OrvelBridge {
public:
    using ConnectionHandle = std::weak_ptr<void>;
    using ClientPointer = std::shared_ptr<BrimbleClient>;

    OrvelBridge();
    explicit OrvelBridge(BridgeOptions options);
    virtual ~OrvelBridge();
    OrvelBridge(const OrvelBridge&) = delete;
    OrvelBridge& operator=(const OrvelBridge&) = delete;

    // Reads the settings, sets up logging, registers the handlers and starts
    // the worker; returns once the worker runs.
    void StartServer(int port);
    // Stops the worker (which closes the server and stops discovery and the
    // sleep monitor) and removes every client. Bounded: every client's waits
    // are cancelled first.
    void Stop();

    Poco::Logger& CreateLogger(const Settings::ConfigurationFile* settings);
    void InitializeServer();
    bool IsRunning() const;
    // The port the server listens on, 0 while it does not.
    int GetListeningPort() const;
    // Whether the server failed to listen.
    bool HasListenFailed() const { return _listenFailed; }

    // The client of a connection, or null when the map has none.
    ClientPointer GetClient(const ConnectionHandle& connection) const;
    std::size_t GetClientCount() const;
    // The clients at this moment, for a walk outside the map's lock.
    std::vector<ClientPointer> SnapshotClients() const;
    void CreateClient(const ConnectionHandle& connection);
    void RemoveClient(const ConnectionHandle& connection);
    virtual void ProcessSetIntercom(ConnectionHandle connection, BrimbleMessages::SetIntercomRequest* request);
    void StopDetectionIfUnused();
    virtual void OnSleepStateChanged(ApplicationDefinitions::SleepState state);

    // Failures are logged as warnings ("SendMessage() exception: ...").
    void SendMessage(const ConnectionHandle& connection, const BrimbleMessages::ZorvanMessage& message);
    // As above; `written` is called once the answer is being written to the
    // peer's socket (what came before it written), or will not be (also when
    // the send fails).
    void SendMessage(const ConnectionHandle& connection, const BrimbleMessages::ZorvanMessage& message,
        std::function<void()> written);
    void SendMessage(const BrimbleClient* client, const BrimbleMessages::ZorvanMessage& message);

    using ConnectionState = OrvelComm::SessionModel::ConnectionState;
    using AuthorizationState = OrvelComm::SessionModel::AuthorizationState;
    // The answer to the intercom selection, for the first settled state.
    void SendSetIntercomResponse(BrimbleClient* client, ConnectionState connection, AuthorizationState authorization);
    void SendIntercomConnectionStateChangedMessage(BrimbleClient* client, ConnectionState connection,
        AuthorizationState authorization);
    void SendUsernameAuthResponse(BrimbleClient* client, const OrvelComm::SecureAuthenticationModel& model);
    void SendLoginResponse(BrimbleClient* client, AuthorizationState authorization);
    void SendFileOpenStatusUpdate(const BrimbleClient* client, int requestId, BrimbleAPI::OpenFileResult result);
    void SendFileSaveStatusUpdate(const BrimbleClient* client, int requestId, BrimbleAPI::SaveFileResult result);
    void SendFileMergeStatusUpdate(const BrimbleClient* client, int requestId,
        BrimbleAPI::MergeConfigurationFileResult result);
    void SendErrorResponse(BrimbleClient* client, const BrimbleMessages::MessageResponse& response);
    // Changes of the client configuration, as update messages.
    void SendPortChangedMessage(BrimbleClient* client, const PortChangedEventParameters* parameters);
    void SendPortStatusChangedMessage(BrimbleClient* client, const PortChangedEventParameters* parameters);
    void SendKeypanelChangedMessage(BrimbleClient* client, BrimbleMessages::KeyPanelUpdate* update);
    void SendKeyChangedMessage(BrimbleClient* client, KeyChangedEventParameters* parameters);
    void SendResourceChangedMessage(BrimbleClient* client, ResourceChangedEventParameters* parameters);
    void SendPartyLineChangedMessage(BrimbleClient* client, std::uint16_t index, const Kelto::Model::PartyLineModel* record);
    void SendIFBChangedMessage(BrimbleClient* client, IFBChangedEventParameters* parameters);
    void SendSpecialListChangedMessage(BrimbleClient* client, std::uint16_t index,
        const Kelto::Model::SpecialListModel* record);
    void SendIFBSpecialListChangedMessage(BrimbleClient* client, std::uint16_t index,
        const Kelto::Model::IFBSpecialListModel* record);
    void SendAssignmentGroupChangedMessage(BrimbleClient* client, std::uint16_t index,
        const Kelto::Model::AssignmentGroupModel* record);
    void SendColorChangedMessage(BrimbleClient* client, const Model::IntercomColorModel& colors);
    void SendFrameLicenseChangedMessage(BrimbleClient* client, const Kelto::Model::FrameTableModel& table);
    // Answers, as to a read, the set-up kinds an apply did not keep.
    void SendHeldSetup(BrimbleClient* client, const std::vector<Client::SetupChange>& kinds);
    // A discovery reply: to every connection with detection on; and into the
    // frame table of every client configuration.
    void SendQueryResponse(const OrvelComm::FrameDiscoveryData& data);

    // Runs `item` on the worker; an exception that escapes it is logged and the
    // worker goes on.
    void PostWork(std::function<void()> item);
    // Runs `item` on the worker in the connection's turn, behind its earlier
    // requests; dropped unrun when the connection has closed first.
    void PostRequest(const ConnectionHandle& connection, std::function<void()> item);
    // Called from a request's turn on the worker: runs `finish(done)` on the
    // answer thread, and the connection's next turn waits until `done` has
    // been called (finish hands it to the send of its answer, so that a
    // connection has one heavy answer waiting for its socket at a time), or
    // the job was dropped (the connection closed first, or the bridge stops).
    // Without the answer thread (the bridge not started) it runs at once.
    using Finish = std::function<void(std::function<void()> done)>;
    void FinishAside(const ConnectionHandle& connection, Finish finish);

    WebsocketServer& GetServer() { return *_server; }
    DiscoveryLink& GetDiscovery() { return *_discovery; }
    MacOsSleep& GetSleepMonitor() { return *_sleepMonitor; }
    // The bridge log stream of the calling thread.
    Poco::LogStream& GetLogStream() const;
    // The stream of one update's log line: debug while the client's updates
    // are bulk, else information.
    Poco::LogStream& UpdateLine(const BrimbleClient* client) const;
    const BridgeOptions& GetOptions() const { return _options; }

private:
    void RegisterHandlers(const Settings::ConfigurationFile& settings);
    void WorkerBody(bool allowRemote, int port);
    void WebsocketBody(bool allowRemote, int port);
    void StopServerAndJoin();
    void WriteCertificateFingerprint();
    std::function<void()> Guarded(std::function<void()> item);
    std::shared_ptr<ConnectionWork> WorkOf(const ConnectionHandle& connection) const;
    void OnConnectionOpened(const ConnectionHandle& connection);
    void OnConnectionClosed(const ConnectionHandle& connection);

    BridgeOptions _options;
    std::unique_ptr<WebsocketServer> _server;
    std::unique_ptr<DiscoveryLink> _discovery;
    std::thread _workerThread;
    std::thread _websocketThread;
    std::unique_ptr<WorkerLoop> _loop;
    std::unique_ptr<AnswerThread> _answers;
    bool _serverInitialized = false;
    // Set when the worker's loop has ended, guarded by _serverInitMutex: the
    // websocket thread then does not run the server (a close made before
    // run() would be lost).
    bool _serverStopping = false;
    std::mutex _serverInitMutex;
    std::atomic<bool> _websocketEnded{false};
    std::unique_ptr<PocoLogger> _log;
    mutable std::mutex _clientsMutex;
    // A client with the tokens of the core's senders on its events; both go
    // when the connection closes.
    struct ClientEntry {
        ClientPointer client;
        EventSubscriptions senders;
    };
    std::map<ConnectionHandle, ClientEntry, std::owner_less<ConnectionHandle>> _clients;
    // Each open connection's work, from its open to its final item.
    mutable std::mutex _connectionWorkMutex;
    std::map<ConnectionHandle, std::shared_ptr<ConnectionWork>, std::owner_less<ConnectionHandle>> _connectionWork;
    std::mutex _subscriptionsMutex;
    EventSubscriptions _subscriptions;
    std::unique_ptr<MacOsSleep> _sleepMonitor;
    std::mutex _workerMutex; // guards _workerThread between launcher and Stop
    std::atomic<bool> _listenFailed{false};
    std::atomic<bool> _heapReturnQueued{false}; // a trim is queued on the worker
    std::string _homeFolder;
};

} // namespace OrvelBridge
