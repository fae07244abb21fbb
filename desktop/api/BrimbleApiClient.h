#pragma once

// The desktop client's one connection to the bridge: keeps a TLS websocket
// open (one attempt every ten seconds while none runs), sends one message per
// request operation and turns every received message into one signal carrying
// an action value, emitted from its worker thread.

#include "api/QueuedHandOver.h"
#include "api/WindowSubscriptions.h"
#include "messages/Enumerations.h"
#include "messages/MessageTypes.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace BrimbleMessages {
class ZorvanMessage;
class KeyChangeRequest;
class KeyUpdate;
class NetworkAdaptersResponse;
#define ORVEL_BRIDGE_RESPONSE(type, Message, signal, Action) class Message;
#include "api/BridgeResponses.def"
#undef ORVEL_BRIDGE_RESPONSE
namespace Data {
class Alphas;
class AssignmentGroup;
class EnabledBoolState;
class Frame;
class FrameMapping;
class IFBSpecialMember;
class KeyAssignment;
class KeyChange;
class PartyLine;
class Port;
class RedundancyFrame;
class Resource;
class ResourceAddress;
class SpecialMember;
} // namespace Data
} // namespace BrimbleMessages

namespace zorvan_desktopclient {

class ReconnectTimer;
class WebsocketClient;

class BrimbleApiClient : public QObject {
    Q_OBJECT

public:
    // Each action crosses from the worker thread to the GUI thread in Qt's
    // queue; under ThreadSanitizer it states that hand-over (QueuedHandOver.h).
    struct BridgeConnectionStatusChangedAction {
        bool connected = false;
        ORVEL_QUEUED_HAND_OVER_MEMBERS(BridgeConnectionStatusChangedAction, bool, connected)
    };
    // Declared for its signal; no received message leads to it.
    struct NetworkAdpaterListResponseAction {
        std::shared_ptr<BrimbleMessages::NetworkAdaptersResponse> message;
        ORVEL_QUEUED_HAND_OVER_MEMBERS(NetworkAdpaterListResponseAction,
                                       std::shared_ptr<BrimbleMessages::NetworkAdaptersResponse>, message)
    };
#define ORVEL_BRIDGE_RESPONSE(type, Message, signal, Action)                                          \
    struct Action {                                                                                   \
        std::shared_ptr<BrimbleMessages::Message> message;                                            \
        ORVEL_QUEUED_HAND_OVER_MEMBERS(Action, std::shared_ptr<BrimbleMessages::Message>, message)  \
    };
#include "api/BridgeResponses.def"
#undef ORVEL_BRIDGE_RESPONSE

    static constexpr int ReconnectIntervalMs = 10000;
    static constexpr const char* DefaultEndpoint = "127.0.0.1:7882";

    BrimbleApiClient();
    // Tests pass a timer they tick themselves.
    explicit BrimbleApiClient(std::unique_ptr<ReconnectTimer> timer);
    // Ends what Close has not ended yet.
    ~BrimbleApiClient() override;

    // Connects to "host:port". Never waits on the GUI thread: a running
    // connection is closed and the new endpoint taken by the next attempt,
    // which starts as soon as that connection has ended.
    void Open(std::string_view const& endpoint);
    // Closes the connection and stops emitting; returns within a bound, also
    // during a connection attempt or TLS handshake.
    void Close();

    // Lets an answer go on the worker thread: the last reference to a list
    // of thousands, freed on the GUI thread, would hold it up.
    void releaseAnswer(std::shared_ptr<const void> answer);

    // The file holding the fingerprint of a bridge on this machine
    // (HOME/.orvel/bridge-certificate.sha256 unless set).
    void setCertificateFingerprintFile(const std::string& path);

    bool isConnectionThreadRunning() const { return connectionThreadRunning_.load(); }

    // Test seam: while set, every request goes to the sink (GUI thread) in
    // place of the connection, whether or not one is open.
    using RequestSink = std::function<void(const BrimbleMessages::ZorvanMessage&)>;
    void setRequestSink(RequestSink sink);
    // Test seam: sees each request sent from the GUI thread once the
    // connection has taken it; the requests still go out.
    void setRequestObserver(RequestSink observer);

    // Connection, discovery, login and start-up data.
    void RequestEndpointInformation();
    void StartIntercomQuery();
    void StopIntercomQuery();
    void IntercomConnect(std::string const& intercomIp);
    void IntercomDisconnect();
    void SetUsernameAuthorization(std::string const& username);
    void UnsecureLoginToIntercom(std::string const& intercomIp, std::string const& username,
                                 std::string const& password);
    void SecureLoginToIntercom(std::string const& intercomIp, std::string const& username,
                               std::string const& password, std::string const& loginToken,
                               std::string const& clientLoginToken);
    void RequestKeyAssignmentResourceList();
    void RequestMatrixList();
    void RequestColors();

    // Ports, keypanels, setup pages and keys.
    void GetPortByIndex(int portIndex, int requestId);
    void GetKeyPanelByIndex(int portIndex, int keyPanelIndex, int requestId);
    void GetSetupPageByIndex(int portIndex, int pageIndex, int requestId);
    void RequestLabelChange(std::string const& label, int portIndex, int pageIndex, int keyIndex);
    void RequestKeyChange(BrimbleMessages::Data::KeyAssignment const& assignment, int portIndex, int pageIndex,
                          int keyIndex, BrimbleAPI::KeyAssignmentLevelDirection direction);
    void RequestKeyChange(std::vector<BrimbleMessages::Data::KeyChange> const& keyChanges);
    void RequestKeyChange(BrimbleMessages::Data::KeyChange const& keyChange);
    void SendSpecialAssignmentCache();
    void TurnKeyOnOff(int portIndex, int keyPanelIndex, int keyIndex,
                      BrimbleAPI::KeyAssignmentLevelDirection direction, bool active);
    void UpdateKeyAssignment(BrimbleMessages::KeyUpdate const& update);
    void RequestPortModelPropertyChange(BrimbleMessages::Data::Port const& port);
    void RequestSetupPageAssignmentChange(int keyPanelIndex, int setupPageIndex, int portIndex);
    void RequestSetupPageRestrictedChange(bool state, int portIndex);
    void RequestDefaultViewMode(int portIndex, BrimbleAPI::PortDefaultViewMode mode);
    void RequestForceToneChange(int portIndex, bool state);
    void RequestKeypanelPrivacyChange(int portIndex, bool state);
    void RequestPortIsBRASKChange(int portIndex, bool state);
    void RequestBRASKDialOutRestrictChange(int portIndex, bool state);
    void RequestKeyLabelsEnabledChange(int portIndex, bool state);
    void RequestDoNotInterruptChange(int portIndex, bool state);
    void RequestPriorityCallMinimumVolumeEnabledChange(int portIndex, bool state);
    void RequestPriorityCallMinimumVolumeGainChange(int portIndex, int gain);
    void RequestKeypanelMirroringChange(int portIndex, bool state);
    void RequestRemoteAssignmentGainsEnabledChange(int portIndex, bool state);

    // Resources, names and Excel workbooks.
    void RequestLocalKeypanelsChange(bool state, int resourceIndex, int resourceType, int matrixIndex);
    void RequestDefaultLatchChange(bool state, int resourceIndex, int resourceType, int matrixIndex);
    void RequestRemoteClientsChange(bool state, int resourceIndex, int resourceType, int matrixIndex);
    void RequestRemoteKeyPanelsChange(bool state, int resourceIndex, int resourceType, int matrixIndex);
    void RequestTAVChange(bool state, int resourceIndex, int resourceType, int matrixIndex);
    void RequestAlphaChange(QString const& text, int alphaLength, bool unicode, int resourceIndex,
                            int resourceType, int matrixIndex);
    void RequestInputAlphaChange(QString const& text, int alphaLength, bool unicode, int resourceIndex);
    void RequestTrunkAlphaChange(QString const& text, int alphaLength, bool unicode, int resourceIndex,
                                 int resourceType, int matrixIndex);
    void RequestDescriptionChange(QString const& text, int resourceIndex, int resourceType, int matrixIndex,
                                  bool extended);
    void RequestResourceNameListChange(std::vector<BrimbleMessages::Data::Resource> const& resources);
    void RequestResetResourceToDefault(std::vector<BrimbleMessages::Data::Resource> const& resources);
    void RequestGlobalDuplicateAlphaCheck();
    void RequestResourceDuplicateAlphaCheck(BrimbleMessages::Data::Resource const& resource);
    void RequestExcelExport();
    void ImportExcel(QByteArray const& workbook, bool forceAsciiToUppercase, bool forceUnicodeToUppercase);

    // Pending changes.
    void PreviewChanges();
    void ApplyAllChanges();
    void ClearChanges();
    // The bridge's pending-change counts, unchanged: a clear of no resources
    // clears nothing and answers with the counts.
    void RequestPendingChangeCounts();
    void ApplyChanges(BrimbleAPI::ResourceType type, QList<int> const& indexes);
    void RequestClearResourceChanges(BrimbleAPI::ResourceType type, QList<int> const& indexes);
    void ClearPortChanges(QList<int> const& indexes);
    void ClearPartyLineChanges(QList<int> const& indexes);
    void ClearIfbChanges(QList<int> const& indexes);
    void ClearSpecialListChanges(QList<int> const& indexes);
    void ClearAssignmentGroupChanges(QList<int> const& indexes);
    void ClearIFBSpecialListChanges(QList<int> const& indexes);
    void ApplyNamesEditorChanges();
    void ClearNamesEditorChanges(std::vector<BrimbleMessages::Data::ResourceAddress> const& addresses);
    void ApplyPortOutputChanges(QList<int> const& portIndexes);
    void ClearOutputGainChanges(QList<int> const& portIndexes);
    void ApplyConfigurationChanges();
    void ClearConfigurationChanges();
    void ApplyIntercomNameChanges();
    void ClearIntercomNameChanges();
    void ApplyPortAllocationChanges();
    void ClearPortAllocationChanges();
    void ApplyFrameMappingChanges();
    void ClearFrameMappingChanges();

    // Configuration files.
    void OpenFileRequest(std::string const& fileName, QByteArray const& contents);
    // As above, with the bytes given by `read` on the connection's thread,
    // where the request is built in its place among the others: the caller
    // does not wait on the disk. Nothing is sent when `read` gives nothing,
    // and nothing is read when there is no connection.
    using FileBytesReader = std::function<std::optional<std::vector<std::byte>>()>;
    void OpenFileRequest(std::string const& fileName, FileBytesReader read);
    // A save's answer carries the file's bytes, not its name: each save
    // keeps the file it is for (`target`), and the bridge answers saves in
    // the order asked. A save asked for meanwhile under another name does
    // not take an earlier save's answer.
    void SaveFileRequest(const QString& target);
    // The file of the oldest save not yet answered in full, which its final
    // answer takes away; empty when none is known (none asked on this
    // connection). GUI thread only, as SaveFileRequest.
    QString takeSaveTarget();
    // The merge's answers carry requestId back.
    void MergeFileRequest(std::string const& fileName, QByteArray const& contents, bool forceMerge, int requestId = 0);
    void CancelOperationRequest();

    // Lists and subscriptions.
    void RequestPartyLine(int partyLineIndex, int requestId);
    void RequestIFB(int ifbIndex, int requestId);
    void RequestIFBSpecialList(int listIndex, int requestId);
    void RequestSpecialList(int listIndex, int requestId);
    void RequestAssignmentGroup(int groupIndex, int requestId);
    void RequestPartyLines();
    void RequestIFBs();
    void RequestIFBSpecialLists();
    void RequestSpecialLists();
    void Unsubscribe(int index, BrimbleAPI::UnsubscribeType type);
    // The window whose requests carried `requestId` lets go of the item: one
    // unsubscribe request for each subscription its data requests made, none
    // when it made none, so that another window's subscription stays.
    void Unsubscribe(int index, BrimbleAPI::UnsubscribeType type, int requestId);
    // Every window lets go of the item (one request per subscription held).
    void UnsubscribeEveryWindow(int index, BrimbleAPI::UnsubscribeType type);

    // Party line members.
    void RequestPartyLineAdd(int partyLineIndex, int memberIndex);
    void RequestPartyLineRemove(int partyLineIndex, int memberIndex);
    void RequestPartyLineIsTalker(int partyLineIndex, int memberIndex, bool state);
    void RequestPartyLineIsListener(int partyLineIndex, int memberIndex, bool state);
    void RequestClearAllPartyLineMembers(BrimbleMessages::Data::PartyLine const& partyLine);

    // IFBs.
    void RequestIFBPgmInAssignment(int ifbIndex, int portIndex);
    void RequestIFBOutAssignment(int ifbIndex, int portIndex);
    void RequestIFBListenSourceAssignment(int ifbIndex, int portIndex);
    void RequestIFBDimGain(int ifbIndex, int level);
    void RequestIFBOutGain(int ifbIndex, int gain);
    void ClearIFB(int ifbIndex);
    void ClearIFBPgmInAssignment(int ifbIndex);
    void ClearIFBOutAssignment(int ifbIndex);
    void ClearIFBListenSourceAssignment(int ifbIndex);

    // IFB special lists, special lists and assignment groups.
    void RequestIfbSpecialListAdd(int listIndex, int memberIndex);
    void RequestIfbSpecialListRemove(int listIndex, int memberIndex);
    void RequestIfbSpecialListListenSource(int listIndex, int sourceIndex);
    void RequestClearAllIFBSpecialMembers(BrimbleMessages::Data::IFBSpecialMember const& list);
    void RequestModifySpecialListMember(int listIndex, int memberIndex, bool state);
    void RequestSpecialListRelayAssignment(int listIndex, int relayIndex,
                                           BrimbleMessages::Data::KeyAssignment const& assignment);
    void RequestClearAllSpecialListMembers(BrimbleMessages::Data::SpecialMember const& list);
    void RequestModifyAssignmentGroupMember(int groupIndex, int matrixIndex, int resourceType, int resourceIndex,
                                            bool state);
    void RequestMembersOnlyChange(bool state, int groupIndex);
    void RequestClearAllAssignmentGroupMembers(BrimbleMessages::Data::AssignmentGroup const& group);

    // Tallies.
    void RequestLocalTallyChange(bool state, int index, int resourceType);
    void RequestRemoteTallyChange(bool state, int index, int resourceType);

    // Intercom configuration.
    void RequestIntercomConfiguration();
    void RequestIntercomConfigurationChange();
    void RequestIntercomSizeChange(BrimbleMessages::Data::FrameMapping const& frameMapping);
    void RequestChangePartyLineCount(int count);
    void RequestChangeIfbCount(int count);
    void RequestChangeSpecialListCount(int count);
    void RequestChangeIfbSpecialListCount(int count);
    void RequestChangeGpiOutputsCount(int count);
    void RequestChangeGpiInputsCount(int count);
    void RequestChangeIsoCount(int count);
    void RequestChangeAssignmentGroupCount(int count);
    void RequestChangeUplResourcesCount(int count);
    void RequestChangeUplStatementsCount(int count);
    void RequestChangeAutoDialCount(int count);
    void RequestChangeInterpanelDimCount(int count);
    void RequestChangeTav4186Count(int count);
    void RequestKeysPerPort(int keys, int setupPages);
    void RequestSetupPagesPerPort(int count);
    void RequestTalkLevelCount(int count);
    void RequestMaximumIfbPriorityLevel(int level);
    void RequestPanelsWithKeyLabelsCount(int count);
    void RequestKeyLabelsPerPanelCount(int count);
    void RequestPanelsWithKeyLabelsCountAndKeyLabelsPerPanelCount(int panels, int labelsPerPanel);
    void RequestPanelsWithGainsCount(int count);
    void RequestRemoteGainsPerPanelCount(int count);
    void RequestPanelsWithGainsCountAndRemoteGainsPerPanelCount(int panels, int gainsPerPanel);
    void RequestUseInputAlphas(bool state);
    void RequestEnableUnicodeAlphas(bool state);
    void RequestTalliesForTrunkAssignments(bool state);
    void RequestTalliesForOffHookBraskAssignments(bool state);
    void RequestTalliesForIndefiniteforPartyLines(bool state);
    void RequestTalliesForSnoopTalliesAction(bool state);
    void RequestAutoListenFunctionsAllTalkLevels(bool state);
    void RequestForceAutonomousModeWhenNoAudioLinksUp(bool state);
    void RequestAlwaysStackCallersInCallWaitingWindow(bool state);

    // Intercom name, keypanel firmware and frame licences.
    void RequestIntercomName();
    void RequestIntercomNameChange(BrimbleMessages::Data::Alphas const& alphas);
    void RequestKeypanelFirmware();
    void RequestFrameLicenses();

    // Port allocation.
    void RequestPortAllocationTable();
    void RequestConnectionTypeChange(BrimbleMessages::Data::FrameMapping const& frameMapping);
    void RequestCloudConnectionTypeChange(BrimbleMessages::Data::FrameMapping const& frameMapping);
    void RequestChannelChange(BrimbleMessages::Data::FrameMapping const& frameMapping);
    void RequestReservedChange(BrimbleMessages::Data::FrameMapping const& frameMapping);

    // Frame mapping.
    void RequestFrameMapping();
    void RequestFrameMappingChange();
    void RequestMoveFrame(BrimbleMessages::Data::FrameMapping const& frameMapping);
    void RequestSwapFrames(BrimbleMessages::Data::Frame const& frame,
                           BrimbleMessages::Data::RedundancyFrame const& redundancyFrame);
    void RequestChangeGuardMap(int frameIndex, int guardBitmap);
    void RequestChangeIsBehindNat(bool state);
    void RequestChangeRedundancyMode(BrimbleAPI::IntercomRedundancyMode mode);
    void RequestChangeFailOverMode(BrimbleAPI::IntercomRedundancyFailoverMode mode);
    void RequestChangeIpAddress(int frameIndex, std::string const& ipAddress, bool redundancy);

    BrimbleMessages::Data::Resource CreateResource(int resourceIndex, int resourceType, int matrixIndex) const;
    BrimbleMessages::Data::EnabledBoolState CreateEnabledBoolState(bool state) const;

signals:
    void bridgeConnectionStatusChanged(zorvan_desktopclient::BrimbleApiClient::BridgeConnectionStatusChangedAction action);
    void messageResponseReceived(zorvan_desktopclient::BrimbleApiClient::MessageResponseAction action);
    void endpointInformationReceived(zorvan_desktopclient::BrimbleApiClient::EndpointInformationResponseAction action);
    void networkAdapterListReceived(zorvan_desktopclient::BrimbleApiClient::NetworkAdpaterListResponseAction action);
    void intercomListReceived(zorvan_desktopclient::BrimbleApiClient::IntercomListResponseAction action);
    void usernameAuthorizationResponseReceived(zorvan_desktopclient::BrimbleApiClient::UsernameAuthorizationResponseAction action);
    void intercomLoginResponseReceived(zorvan_desktopclient::BrimbleApiClient::IntercomLoginResponseAction action);
    void intercomConnectionResponseReceived(zorvan_desktopclient::BrimbleApiClient::IntercomConnectResponseAction action);
    void intercomConnectionStatusChanged(zorvan_desktopclient::BrimbleApiClient::IntercomConnectionStatusChangedAction action);
    void intercomConfigurationReceived(zorvan_desktopclient::BrimbleApiClient::IntercomConfigurationResponseAction action);
    void intercomConfigurationUpdate(zorvan_desktopclient::BrimbleApiClient::IntercomConfigurationUpdateAction action);
    void intercomConfigurationChangeResponse(zorvan_desktopclient::BrimbleApiClient::IntercomConfigurationChangeResponseAction action);
    void intercomNameChangeResponse(zorvan_desktopclient::BrimbleApiClient::IntercomNameChangeResponseAction action);
    void intercomNameResponse(zorvan_desktopclient::BrimbleApiClient::IntercomNameResponseAction action);
    void frameMappingReceived(zorvan_desktopclient::BrimbleApiClient::FrameMappingResponseAction action);
    void frameMappingChangeResponse(zorvan_desktopclient::BrimbleApiClient::FrameMappingChangeResponseAction action);
    void frameMappingUpdate(zorvan_desktopclient::BrimbleApiClient::FrameMappingUpdateAction action);
    void intercomPortAllocationTableReceived(zorvan_desktopclient::BrimbleApiClient::PortAllocationTableResponseAction action);
    void portAllocationChangeResponse(zorvan_desktopclient::BrimbleApiClient::PortAllocationChangeResponseAction action);
    void frameLicensingResponse(zorvan_desktopclient::BrimbleApiClient::FrameLicenseResponseAction action);
    void keyAssignmentResourceListReceived(zorvan_desktopclient::BrimbleApiClient::KeyAssignmentResourceListResponseAction action);
    void matrixListReceived(zorvan_desktopclient::BrimbleApiClient::MatrixListResponseAction action);
    void colorsReceived(zorvan_desktopclient::BrimbleApiClient::ColorsResponseAction action);
    void colorsUpdate(zorvan_desktopclient::BrimbleApiClient::ColorsUpdateAction action);
    void portReceived(zorvan_desktopclient::BrimbleApiClient::PortResponseAction action);
    void setupPageReceived(zorvan_desktopclient::BrimbleApiClient::SetupPageResponseAction action);
    void keyPanelReceived(zorvan_desktopclient::BrimbleApiClient::KeyPanelResponseAction action);
    void portChangeResponseReceived(zorvan_desktopclient::BrimbleApiClient::PortChangeResponseAction action);
    void keyPanelUpdated(zorvan_desktopclient::BrimbleApiClient::KeyPanelUpdateAction action);
    void keyUpdated(zorvan_desktopclient::BrimbleApiClient::KeyUpdateAction action);
    void keyChangeResponseReceived(zorvan_desktopclient::BrimbleApiClient::KeyChangeResponseAction action);
    void resourceUpdated(zorvan_desktopclient::BrimbleApiClient::ResourceUpdateAction action);
    void portUpdated(zorvan_desktopclient::BrimbleApiClient::PortUpdateAction action);
    void matrixResourceUpdated(zorvan_desktopclient::BrimbleApiClient::MatrixResourceUpdateAction action);
    void changeResponseReceived(zorvan_desktopclient::BrimbleApiClient::ChangeResponseAction action);
    void previewChangesResponseReceived(zorvan_desktopclient::BrimbleApiClient::PreviewChangesResponseAction action);
    void resourceChangeResponseReceived(zorvan_desktopclient::BrimbleApiClient::ResourceChangeResponseAction action);
    void ifbResponseReceived(zorvan_desktopclient::BrimbleApiClient::IfbResponseAction action);
    void ifbUpdateReceived(zorvan_desktopclient::BrimbleApiClient::IfbUpdateAction action);
    void ifbChangeResponseReceived(zorvan_desktopclient::BrimbleApiClient::IfbChangeResponseAction action);
    void ifbSpecialListResponseReceived(zorvan_desktopclient::BrimbleApiClient::IfbSpecialListResponseAction action);
    void ifbSpecialListUpdateReceived(zorvan_desktopclient::BrimbleApiClient::IfbSpecialListUpdateAction action);
    void ifbSpecialListChangeResponse(zorvan_desktopclient::BrimbleApiClient::IfbSpecialListChangeResponseAction action);
    void partyLineResponseReceived(zorvan_desktopclient::BrimbleApiClient::PartyLineResponseAction action);
    void partyLineUpdateReceived(zorvan_desktopclient::BrimbleApiClient::PartyLineUpdateAction action);
    void partyLineChangeResponse(zorvan_desktopclient::BrimbleApiClient::PartyLineChangeResponseAction action);
    void specialListResponseReceived(zorvan_desktopclient::BrimbleApiClient::SpecialListResponseAction action);
    void specialListUpdateReceived(zorvan_desktopclient::BrimbleApiClient::SpecialListUpdateAction action);
    void specialListChangeResponse(zorvan_desktopclient::BrimbleApiClient::SpecialListChangeResponseAction action);
    void agrpResponseReceived(zorvan_desktopclient::BrimbleApiClient::AssignmentGroupResponseAction action);
    void agrpUpdateReceived(zorvan_desktopclient::BrimbleApiClient::AssignmentGroupUpdateAction action);
    void agrpChangeResponseReceived(zorvan_desktopclient::BrimbleApiClient::AssignmentGroupChangeResponseAction action);
    void keypanelFirmwareResponseReceived(zorvan_desktopclient::BrimbleApiClient::KeyPanelFirmwareResponseAction action);
    void keypanelFirmwareUpdateReceived(zorvan_desktopclient::BrimbleApiClient::KeyPanelFirmwareUpdateAction action);
    void exportExcelResonseReceived(zorvan_desktopclient::BrimbleApiClient::ExportExcelResposeAction action);
    void openFileResponse(zorvan_desktopclient::BrimbleApiClient::OpenFileResponseAction action);
    void saveFileResponse(zorvan_desktopclient::BrimbleApiClient::SaveFileResponseAction action);
    void mergeFileResponse(zorvan_desktopclient::BrimbleApiClient::MergeFileResponseAction action);
    void duplicateAlphaCheckResponse(zorvan_desktopclient::BrimbleApiClient::DuplicateAlphaCheckResponseAction action);

private:
    void OnConnectionTimerExpired();
    void WebSocketConnectionThread();
    void startConnectionThread();
    // Sends through the current connection, if any; false when there is none
    // (the request operations then do nothing at all).
    std::shared_ptr<WebsocketClient> currentClient() const;
    void send(const std::shared_ptr<WebsocketClient>& client, const BrimbleMessages::ZorvanMessage& message);
    // A message of megabytes (a file's bytes): built and written on the
    // connection's thread, in order with the others.
    void sendBuilt(const std::shared_ptr<WebsocketClient>& client,
                   std::function<std::shared_ptr<const BrimbleMessages::ZorvanMessage>()> build);
    void sendBare(BrimbleAPI::MessageTypes type, const char* logText = nullptr);
    void sendChange(BrimbleAPI::ChangeType type);
    void sendChange(BrimbleAPI::ChangeType type, BrimbleAPI::ResourceType resourceType, QList<int> const& indexes);
    void sendResourceChange(const BrimbleMessages::Data::Resource& resource);
    void sendAlphaChange(const char* operation, QString const& text, int alphaLength, bool unicode,
                         BrimbleMessages::Data::Resource resource, bool trunked);
    void sendPortField(int portIndex, void (*set)(BrimbleMessages::Data::Port&, bool), bool state);
    void sendKeyChange(std::vector<BrimbleMessages::Data::KeyChange> const& keyChanges, bool cache);
    template <typename Fill>
    void sendConfigurationChange(Fill fill);
    template <typename Fill>
    void sendFrameMappingChange(Fill fill);
    void forgetSpecialAssignment();
    // The subscriptions the windows hold on this connection; a new connection
    // or intercom starts with none.
    WindowSubscriptions& subscriptionsOn(const std::shared_ptr<WebsocketClient>& client);
    void held(const std::shared_ptr<WebsocketClient>& client, BrimbleAPI::UnsubscribeType type, int index,
              int requestId);
    void sendUnsubscribes(const std::shared_ptr<WebsocketClient>& client, BrimbleAPI::UnsubscribeType type, int index,
                          int count);

    // Worker side of the receive path.
    template <typename Action, typename Message, typename Signal>
    void emitResponse(Signal signal, std::shared_ptr<BrimbleMessages::ZorvanMessage> message);
    void postStatus(const char* logLine, bool connected);

    mutable std::mutex mutex_;  // guards the members down to threadActive_
    std::condition_variable connectionEnded_;
    std::shared_ptr<WebsocketClient> websocketClient_;
    std::string endpoint_ = DefaultEndpoint;
    std::string fingerprintFile_;
    bool reopen_ = false;
    bool threadActive_ = false;
    // Mirrors threadActive_ for lock-free reads.
    std::atomic<bool> connectionThreadRunning_{false};
    std::atomic<bool> closing_{false};
    struct Worker;
    // Shared with the answers handed out, which are let go on it (releaseAnswer).
    std::shared_ptr<Worker> worker_;
    static void releaseOn(const std::weak_ptr<Worker>& worker, std::shared_ptr<const void> answer);
    std::thread workerThread_;
    std::thread connectionThread_;
    std::unique_ptr<ReconnectTimer> reconnectTimer_;
    bool closed_ = false;  // GUI thread only
    // GUI thread only.
    std::unique_ptr<BrimbleMessages::KeyChangeRequest> specialAssignmentCache_;
    // The files of the saves asked for and not yet answered, oldest first.
    std::deque<QString> saveTargets_;
    RequestSink requestSink_;  // GUI thread only
    RequestSink requestObserver_;  // GUI thread only
    std::shared_ptr<WebsocketClient> sinkClient_;  // stands in for a connection while a sink is set
    // GUI thread only: the windows' subscriptions and the connection they were made on.
    WindowSubscriptions subscriptions_;
    std::weak_ptr<WebsocketClient> subscriptionsClient_;
};

} // namespace zorvan_desktopclient
