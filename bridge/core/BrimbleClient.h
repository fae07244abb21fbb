#pragma once

#include "ActionTracker.h"
#include "comm/QueryDataSet.h"
#include "comm/SessionModel.h"
#include "ClientModelLink.h"
#include "Handlers/BrimbleClientAssignmentGroupInterface.h"
#include "Handlers/BrimbleClientConfigurationInterface.h"
#include "Handlers/BrimbleClientIFBInterface.h"
#include "Handlers/BrimbleClientIFBSpecialListInterface.h"
#include "Handlers/BrimbleClientPartyLineInterface.h"
#include "Handlers/BrimbleClientSpecialListInterface.h"
#include "Handlers/BrimbleClientIntercomInterface.h"
#include "Handlers/BrimbleClientPortInterface.h"
#include "Handlers/BrimbleClientPortStatusInterface.h"
#include "Handlers/BrimbleClientSubscriptionInterface.h"
#include "Handlers/BrimbleClientFileInterface.h"
#include "Handlers/BrimbleClientFrameMappingInterface.h"
#include "Handlers/BrimbleClientPortAllocationInterface.h"
#include "Model/IntercomConfigurationEvents.h"
#include "PocoLogger.h"
#include "Utility/Event.h"

#include "messages/Enumerations.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace BrimbleMessages {
class LoginRequest;
class MessageResponse;
} // namespace BrimbleMessages

namespace OrvelComm {
class SecureAuthenticationModel;
}

namespace OrvelBridge {

class Client;
class BrimbleClientColorInterface;
class BrimbleClientIntercomNameInterface;
class BrimbleClientLicenseInterface;
class BrimbleClientMatrixResourceInterface;
class BrimbleClientResourceInterface;

// Everything the bridge knows about one websocket connection: its data source,
// its own client configuration (pending edits), its undo history and the
// events through which its notifications leave.
//
// Threads: requests use it on the bridge worker; the websocket thread cancels
// its waits; the sleep monitor reads its data source; session threads raise
// its events. One small lock guards the data source and configuration
// pointers (inside the client map's lock, outside the model's); it is never
// held while a session is stopped or an event is raised.
class BrimbleClient : private PocoLogger {
public:
    using ConnectionHandle = std::weak_ptr<void>;

    using ConnectionState = OrvelComm::SessionModel::ConnectionState;
    using AuthorizationState = OrvelComm::SessionModel::AuthorizationState;
    using SessionStateEvent = Event<void(BrimbleClient*, ConnectionState, AuthorizationState)>;
    using SecureAuthorizationNeededEvent = Event<void(BrimbleClient*, const OrvelComm::SecureAuthenticationModel&)>;
    using AuthorizationResultEvent = Event<void(BrimbleClient*, AuthorizationState)>;
    using FileOpenStatusEvent = Event<void(const BrimbleClient*, int, BrimbleAPI::OpenFileResult)>;
    using FileSaveStatusEvent = Event<void(const BrimbleClient*, int, BrimbleAPI::SaveFileResult)>;
    using FileMergeStatusEvent = Event<void(const BrimbleClient*, int, BrimbleAPI::MergeConfigurationFileResult)>;
    using DiscoveryRequestedEvent = Event<void(const std::vector<std::uint32_t>&)>;
    // These pass on the client configuration's change events, with the same
    // payloads (Model/IntercomConfigurationEvents.h), and this client first.
    using FrameLicenseChangedEvent = Event<void(BrimbleClient*, const Kelto::Model::FrameTableModel&)>;
    using PortChangedEvent = Event<void(BrimbleClient*, const PortChangedEventParameters*)>;
    using KeypanelChangedEvent = Event<void(BrimbleClient*, BrimbleMessages::KeyPanelUpdate*)>;
    using KeyChangedEvent = Event<void(BrimbleClient*, KeyChangedEventParameters*)>;
    using FunctionChangedEvent = Event<void(BrimbleClient*, ResourceChangedEventParameters*)>;
    using PartyLineChangedEvent = Event<void(BrimbleClient*, std::uint16_t, Kelto::Model::PartyLineModel*)>;
    using IFBChangedEvent = Event<void(BrimbleClient*, IFBChangedEventParameters*)>;
    using SpecialListChangedEvent = Event<void(BrimbleClient*, std::uint16_t, Kelto::Model::SpecialListModel*)>;
    using IFBSpecialListChangedEvent = Event<void(BrimbleClient*, std::uint16_t, Kelto::Model::IFBSpecialListModel*)>;
    using AssignmentGroupChangedEvent =
        Event<void(BrimbleClient*, std::uint16_t, Kelto::Model::AssignmentGroupModel*)>;
    using ColorChangedEvent = Event<void(BrimbleClient*, const Model::IntercomColorModel&)>;
    using ErrorEvent = Event<void(BrimbleClient*, const BrimbleMessages::MessageResponse&)>;
    // A refused apply's edits are pending again (raised on a session thread,
    // after the refusal's error event): the connection is to be told which.
    using EditsRestoredEvent = Event<void(BrimbleClient*)>;
    // An apply handed over set-up edits that the data source answered but
    // did not keep (raised on the worker, inside the apply): the connection
    // is to be shown what the source holds of those kinds.
    using AppliedNotKeptEvent = Event<void(BrimbleClient*, const std::vector<Client::SetupChange>&)>;
    // The intercom session dropped before its first login completed (raised
    // on a session thread, after the client was told): the session is to end.
    using ConnectFailedEvent = Event<void(BrimbleClient*, const std::shared_ptr<Client>&)>;

    explicit BrimbleClient(ConnectionHandle connection);
    virtual ~BrimbleClient();
    BrimbleClient(const BrimbleClient&) = delete;
    BrimbleClient& operator=(const BrimbleClient&) = delete;

    ConnectionHandle GetConnection() const { return _connection; }

    // A copy of the data source pointer (empty when none); safe from any thread.
    std::shared_ptr<Client> GetDataSource() const;
    // Replaces the data source: ends the subscriptions to the old one, stops an
    // old intercom session, drops the client configuration and the undo history
    // (whose actions point into it), and arms the answer to the selection.
    // Does not start the new source.
    void SetDataSource(std::shared_ptr<Client> source);

    // The client configuration, or null while the connection has none. For
    // the worker; another thread takes a hold instead.
    Model::IntercomConfiguration* GetConfig();
    const Model::IntercomConfiguration* GetConfig() const;
    // Keeps the client configuration (and the data source it derives from)
    // alive while a thread other than the worker uses it.
    struct ConfigurationHold {
        std::shared_ptr<Client> source;
        std::shared_ptr<Model::IntercomConfiguration> config; // goes first
    };
    ConfigurationHold HoldConfig() const;
    // Builds the client configuration over an already filled live
    // configuration (an opened file); false when one exists or the wait failed.
    bool LoadFileConfiguration();

    // Ends every wait of this connection for matrix data at once. Safe from the
    // websocket thread while the worker uses the client.
    void CancelAllOperations();
    // Clears the data-ready state and the cancellation of the configuration.
    void ResetDataReady();
    // Ends the cancellation of the configuration (its waits wait again).
    void ResumeOperations();
    // Drops the intercom session's unsent matrix requests.
    void ClearMessageQueue();
    // Passed to an intercom data source; nothing for another source or none.
    void ProcessSetUsername(const std::string& username);
    // Every login request is answered: by the session's next settled login
    // state, or at once when the session takes no login on.
    void ProcessLogin(const BrimbleMessages::LoginRequest* request);
    bool IsLoginPending() const { return _loginsPending > 0; }

    ActionTracker& GetActionTracker() { return _actionTracker; }
    BrimbleClientFileInterface& GetBrimbleFileInterface() { return _fileInterface; }

    // The area handlers of this connection.
    BrimbleClientConfigurationInterface& GetBrimbleConfigurationInterface() { return _configurationInterface; }
    BrimbleClientPartyLineInterface& GetBrimblePartyLineInterface() { return _partyLineInterface; }
    BrimbleClientSpecialListInterface& GetBrimbleSpecialListInterface() { return _specialListInterface; }
    BrimbleClientIFBInterface& GetBrimbleIFBInterface() { return _ifbInterface; }
    BrimbleClientIFBSpecialListInterface& GetBrimbleIFBSpecialListInterface() { return _ifbSpecialListInterface; }
    BrimbleClientAssignmentGroupInterface& GetBrimbleAssignmentGroupInterface() { return _assignmentGroupInterface; }
    // The area request handlers.
    BrimbleClientIntercomInterface& GetBrimbleIntercomInterface() { return _intercomInterface; }
    BrimbleClientPortInterface& GetBrimblePortInterface() { return _portInterface; }
    BrimbleClientPortStatusInterface& GetBrimblePortStatusInterface() { return _portStatusInterface; }
    BrimbleClientSubscriptionInterface& GetBrimbleSubscriptionInterface() { return _subscriptionInterface; }
    // The per-area request handlers.
    BrimbleClientFrameMappingInterface& GetBrimbleFrameMappingInterface() { return _frameMappingInterface; }
    BrimbleClientPortAllocationInterface& GetBrimblePortAllocationInterface() { return _portAllocationInterface; }
    BrimbleClientResourceInterface& GetBrimbleResourceInterface() { return *_resourceInterface; }
    BrimbleClientMatrixResourceInterface& GetBrimbleMatrixInterface() { return *_matrixInterface; }
    BrimbleClientIntercomNameInterface& GetBrimbleIntercomNameInterface() { return *_intercomNameInterface; }
    BrimbleClientColorInterface& GetBrimbleColorInterface() { return *_colorInterface; }
    BrimbleClientLicenseInterface& GetBrimbleLicenseInterface() { return *_licenseInterface; }

    // Polling subscriptions on a live or simulated intercom. With another data
    // source nothing is subscribed; AddSubscription still says whether a data
    // source is set. The same view and index may be held more than once.
    using View = OrvelComm::QueryDataSet::View;
    bool AddSubscription(const OrvelComm::QueryDataSet& set);
    bool AddSubscription(View view, int index);
    bool AddSubscription(View view) { return AddSubscription(view, 0); }
    bool AddPortSubscription(int port) { return AddSubscription(View::Port, port); }
    bool AddPortSubscriptionIfOneDoesNotExist(int port);
    bool AddFunctionSubscription() { return AddSubscription(View::Functions); }
    bool AddFunctionDescriptionSubscription() { return AddSubscription(View::Descriptions); }
    bool HasSubscription(View view, int index) const;
    // Drops one subscription of `view` and `index` held by this client.
    void RemoveSubscription(View view, int index);
    // Withdraws every subscription of this client from its data source.
    void RemoveAllSubscriptions();
    // One immediate query of the data set.
    virtual void ExecuteQuery(View view) { ExecuteQuery(view, 0); }
    virtual void ExecuteQuery(View view, int index);

    // While set (a merge on the worker), the updates of the entities an edit
    // changes are logged at debug: a merge changes thousands.
    void SetBulkUpdates(bool bulk) { _bulkUpdates = bulk; }
    bool AreUpdatesBulk() const { return _bulkUpdates; }

    bool IsDetectionActive() const { return _detectionActive; }
    void SetDetectionActive(bool active) { _detectionActive = active; }
    bool IsSetIntercomPending() const { return _setIntercomPending; }
    bool GetConfigurationStructureChanged() const { return _configurationStructureChanged; }
    bool GetCapabilitiesChanged() const { return _capabilitiesChanged; }
    bool GetClientConfigChangesDropped() const { return _clientConfigChangesDropped; }
    // The three flags for a connected status, cleared as they are read: the
    // status reports a change once, and a later change again.
    struct StatusFlags {
        bool structureChanged = false;
        bool capabilitiesChanged = false;
        bool changesDropped = false;
    };
    StatusFlags TakeStatusFlags()
    {
        const bool structureChanged = _configurationStructureChanged.exchange(false);
        if (structureChanged)
            _structureReported = true;
        return {structureChanged, _capabilitiesChanged.exchange(false), _clientConfigChangesDropped.exchange(false)};
    }

    void FireErrorEvent(const BrimbleMessages::MessageResponse& response);

    // The answer to the intercom selection: the first settled session state.
    SessionStateEvent& GetSetIntercomResponseReceived() { return _setIntercomResponseReceived; }
    // Every other session state change.
    SessionStateEvent& GetIntercomConnectionStateChangedEvent() { return _intercomConnectionStateChanged; }
    SecureAuthorizationNeededEvent& GetSecureAuthorizationNeeded() { return _secureAuthorizationNeeded; }
    AuthorizationResultEvent& GetAuthorizationResultReceived() { return _authorizationResultReceived; }
    DiscoveryRequestedEvent& GetDiscoveryRequested() { return _discoveryRequested; }
    FileOpenStatusEvent& GetFileOpenStatusChanged() { return _fileOpenStatusChanged; }
    FileSaveStatusEvent& GetFileSaveStatusChanged() { return _fileSaveStatusChanged; }
    FileMergeStatusEvent& GetFileMergeStatusChanged() { return _fileMergeStatusChanged; }
    FrameLicenseChangedEvent& GetFrameLicenseChangedEvent() { return _frameLicenseChanged; }
    PortChangedEvent& GetPortChangedEvent() { return _portChanged; }
    KeypanelChangedEvent& GetKeypanelChangedEvent() { return _keypanelChanged; }
    KeyChangedEvent& GetKeyChangedEvent() { return _keyChanged; }
    FunctionChangedEvent& GetFunctionChangedEvent() { return _functionChanged; }
    PartyLineChangedEvent& GetPartyLineChangedEvent() { return _partyLineChanged; }
    IFBChangedEvent& GetIFBChangedEvent() { return _ifbChanged; }
    SpecialListChangedEvent& GetSpecialListChangedEvent() { return _specialListChanged; }
    IFBSpecialListChangedEvent& GetIFBSpecialListChangedEvent() { return _ifbSpecialListChanged; }
    AssignmentGroupChangedEvent& GetAssignmentGroupChangedEvent() { return _assignmentGroupChanged; }
    ColorChangedEvent& GetColorChangedChangedEvent() { return _colorChanged; }
    ErrorEvent& GetErrorEvent() { return _error; }
    EditsRestoredEvent& GetEditsRestoredEvent() { return _editsRestored; }
    AppliedNotKeptEvent& GetAppliedNotKeptEvent() { return _appliedNotKept; }
    ConnectFailedEvent& GetConnectFailedEvent() { return _connectFailed; }
    // On the worker: a connect to `failed` that failed ends, unless the
    // connection has selected another intercom meanwhile.
    void EndFailedConnect(const std::shared_ptr<Client>& failed);

    // Handlers of the intercom data source's events; run on a session thread.
    void OnIntercomSessionStateChanged();
    void OnSecureAuthNeeded(const OrvelComm::SecureAuthenticationModel& model);
    // The matrix refused applied changes: their edits become this
    // connection's pending edits again, and the client is told.
    void OnChangesRefused(const std::string& reason,
                          const std::vector<std::shared_ptr<const Model::IntercomConfiguration>>& edits);

    // Handlers of the client configuration's change events (subscribed by the
    // model link when the configuration is made).
    virtual void OnConfigFunctionChanged(ResourceChangedEventParameters* parameters);
    virtual void OnConfigStructureChanged();
    virtual void OnCapabilitiesChanged();
    // For a list of matrix 0: `droppedEdits` above 0 marks pending changes dropped.
    void OnConfigFunctionListChanged(std::uint8_t matrixIndex, int droppedEdits, bool resized);

private:
    void ReleaseDataSource();
    // Takes one waiting login request; false when none waits.
    bool TakePendingLogin();
    // Builds the client configuration over the source's filled live
    // configuration; false when the wait for it failed.
    bool BuildClientConfiguration(const std::shared_ptr<Client>& source);

    mutable std::mutex _mutex; // guards _dataSource and _config
    ConnectionHandle _connection;
    std::shared_ptr<Client> _dataSource;
    std::shared_ptr<Model::IntercomConfiguration> _config;
    EventSubscriptions _eventSubscriptions;
    // What this client holds of each view and index, and how many times: a
    // port read subscribes its port again each time, and a client re-reading
    // its ports would otherwise grow the list by one entry per read.
    struct HeldSubscription {
        OrvelComm::QueryDataSet set;
        std::size_t count;
    };
    HeldSubscription* FindHeld(const OrvelComm::QueryDataSet& set);
    const HeldSubscription* FindHeld(const OrvelComm::QueryDataSet& set) const;
    std::vector<HeldSubscription> _subscriptions; // guarded by _mutex, in first-subscribed order
    ActionTracker _actionTracker;
    BrimbleClientFileInterface _fileInterface{this};
    BrimbleClientConfigurationInterface _configurationInterface{this};
    BrimbleClientPartyLineInterface _partyLineInterface{this};
    BrimbleClientSpecialListInterface _specialListInterface{this};
    BrimbleClientIFBInterface _ifbInterface{this};
    BrimbleClientIFBSpecialListInterface _ifbSpecialListInterface{this};
    BrimbleClientAssignmentGroupInterface _assignmentGroupInterface{this};
    std::unique_ptr<BrimbleClientResourceInterface> _resourceInterface;
    std::unique_ptr<BrimbleClientMatrixResourceInterface> _matrixInterface;
    std::unique_ptr<BrimbleClientIntercomNameInterface> _intercomNameInterface;
    std::unique_ptr<BrimbleClientColorInterface> _colorInterface;
    std::unique_ptr<BrimbleClientLicenseInterface> _licenseInterface;

    SessionStateEvent _setIntercomResponseReceived;
    SessionStateEvent _intercomConnectionStateChanged;
    SecureAuthorizationNeededEvent _secureAuthorizationNeeded;
    AuthorizationResultEvent _authorizationResultReceived;
    DiscoveryRequestedEvent _discoveryRequested;
    FileOpenStatusEvent _fileOpenStatusChanged;
    FileSaveStatusEvent _fileSaveStatusChanged;
    FileMergeStatusEvent _fileMergeStatusChanged;
    FrameLicenseChangedEvent _frameLicenseChanged;
    PortChangedEvent _portChanged;
    KeypanelChangedEvent _keypanelChanged;
    KeyChangedEvent _keyChanged;
    FunctionChangedEvent _functionChanged;
    PartyLineChangedEvent _partyLineChanged;
    IFBChangedEvent _ifbChanged;
    SpecialListChangedEvent _specialListChanged;
    IFBSpecialListChangedEvent _ifbSpecialListChanged;
    AssignmentGroupChangedEvent _assignmentGroupChanged;
    ColorChangedEvent _colorChanged;
    ErrorEvent _error;
    EditsRestoredEvent _editsRestored;
    AppliedNotKeptEvent _appliedNotKept;
    ConnectFailedEvent _connectFailed;

    std::atomic<bool> _setIntercomPending{false};
    // From the intercom's selection until its session first logs in.
    std::atomic<bool> _connectUnderWay{false};
    // Login requests waiting for the session's answer.
    std::atomic<int> _loginsPending{0};
    std::atomic<bool> _detectionActive{false};
    std::atomic<bool> _configurationStructureChanged{false};
    // This connection's status told of a new structure. What the matrix
    // answers after its login (the name lists' new counts, a frame table)
    // belongs to that change, not to another one to report at its return;
    // the session's next loss ends it.
    std::atomic<bool> _structureReported{false};
    std::atomic<bool> _capabilitiesChanged{false};
    std::atomic<bool> _clientConfigChangesDropped{false};
    std::atomic<bool> _bulkUpdates{false};

    // Area request handlers.
    BrimbleClientIntercomInterface _intercomInterface{this};
    BrimbleClientPortInterface _portInterface{this};
    BrimbleClientPortStatusInterface _portStatusInterface{this};
    BrimbleClientSubscriptionInterface _subscriptionInterface{this};
    BrimbleClientFrameMappingInterface _frameMappingInterface{this};
    BrimbleClientPortAllocationInterface _portAllocationInterface{this};
};

} // namespace OrvelBridge
