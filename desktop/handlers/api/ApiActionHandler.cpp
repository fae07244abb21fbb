/*
 * Turns the bridge's answers into changes of the client's shared entities, which are fetched by
 * alias from the entity context and which carry the connection state, the visible windows, the
 * active intercom and its configuration. A connection runs through several handlers: the connect
 * answer either connects at once or opens the login window, the user name authorisation then sends
 * the password with its tokens, and the login answer completes the connection and records it in
 * the history. Between those steps the state lives in the application model, the current user's
 * password and loginTokensTaken_, so the order in which they are set and cleared matters.
 * Configuration and name answers share helpers that copy just the values a message carries, and
 * the change answers also mark those values as changed.
 */
#include "handlers/api/ApiActionHandler.h"

#include "AllEntities.h"
#include "handlers/api/ApiAlphas.h"
#include "handlers/api/ResourceLookup.h"

#include "messages/ConfigurationMessages.h"
#include "messages/IntercomMessages.h"
#include "messages/LoginMessages.h"
#include "messages/data/IntercomConfiguration.h"
#include "messages/data/IntercomConfigurationPreview.h"

#include <velmoclient/EntityContext.h>

#include <QDateTime>
#include <QHash>
#include <QDebug>

#include <sstream>

namespace zorvan_desktopclient {

namespace {

// The matrix's device code as the client's type; a code the client has no
// name for is an unknown device, not a number held in the enumeration.
IntercomDeviceType::Type deviceTypeOf(BrimbleAPI::IntercomDeviceType type)
{
    // The check runs on the plain number, before any cast to the client's enumeration, so a code
    // without a name never becomes a value of that type. Callers can store the result without a
    // check of their own.
    const int code = static_cast<int>(type);
    if (IntercomDeviceType::isValue(code))
        return static_cast<IntercomDeviceType::Type>(code);
    qDebug() << "Intercom device type" << code << "is unknown to this client";
    return IntercomDeviceType::UNKNOWN;
}

// Goes through a standard output stream, so it works for any type that has an operator<< for
// std::ostream. The connect handler needs this to put the status into a qDebug line as text.
template <typename E>
std::string printed(E value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

// The lookup is built on the same entity context as the handler, so both work on the same
// entities.
ApiActionHandler::ApiActionHandler(ActionHandlerContext context)
    : entityContext_(context.entityContext), apiClient_(context.apiClient),
      resources_(std::make_unique<ResourceLookup>(context.entityContext))
{
}

// Defined here, where ResourceLookup is a complete type: the unique_ptr that holds it can only
// delete it where its full definition is known.
ApiActionHandler::~ApiActionHandler() = default;

// Tells a caller whether an answer names no resource. A negative index means that nothing but the
// pending count is to be taken over: with index -1 and a count of 3 the model gets 3 and the
// result is true. Index 0 is a real resource, so the result is false and the count is left to the
// caller.
bool ApiActionHandler::answersNoChange(int apiIndex, int pendingChangeCount) const
{
    if (apiIndex >= 0)
        return false;
    entityContext_->getByAlias<ApplicationModel>("appModel")->setPendingChangesCount(pendingChangeCount);
    return true;
}

// Decides from the connection state whether an answer may be handled now. It changes no entity; a
// refusal is at most logged, and the caller has to stop on false.
bool ApiActionHandler::passes(Guard guard, const char* refusedLine) const
{
    const auto* app = entityContext_->getByAlias<ApplicationModel>("appModel");
    const auto status = app->intercomConnectionStatus();
    // Starts as refused, so a guard value without a case below lets nothing through.
    bool handled = false;
    switch (guard) {
    case Guard::Connected:
    case Guard::SilentConnected:
        handled = status == IntercomConnectionState::CONNECTED;
        break;
    case Guard::FileClosing: {
        const auto* fileMode = entityContext_->getByAlias<FileModeModel>("fileModeModel");
        // While disconnecting, an answer still counts only if the client is in file mode. With
        // Guard::Disconnecting, by contrast, the state alone is enough.
        handled = status == IntercomConnectionState::CONNECTED
            || (fileMode->isInFileMode() && status == IntercomConnectionState::DISCONNECTING);
        break;
    }
    case Guard::Disconnecting:
        handled = status == IntercomConnectionState::CONNECTED || status == IntercomConnectionState::DISCONNECTING;
        break;
    }
    // SilentConnected differs from Connected only here: both accept the same state, but the silent
    // one leaves no line in the log. Disconnecting is silent too, and a null line is allowed for
    // every guard.
    if (!handled && refusedLine != nullptr && guard != Guard::SilentConnected && guard != Guard::Disconnecting)
        qInfo().noquote() << refusedLine;
    return handled;
}

// ---------------------------------------------------------------------------
// Messages, endpoint information and network adapters.

void ApiActionHandler::process(const BrimbleApiClient::MessageResponseAction& action) const
{
    if (!action.message)
        return;
    qDebug() << "Received Message Response Action " << action.message->GetErrorMessage().c_str();
    const auto* app = entityContext_->getByAlias<ApplicationModel>("appModel");
    auto* vs = entityContext_->getByAlias<VisualStateModel>("vsModel");
    const BrimbleAPI::MessageStatus status = action.message->GetStatus();
    // Read once for the whole handler: both the timeout window and the new request for the counts
    // depend on it.
    const bool connected = app->intercomConnectionStatus() == IntercomConnectionState::CONNECTED;
    // A failure can be the answer to a configuration test: its window stops
    // waiting and says the test failed.
    if (status != BrimbleAPI::MessageStatus::Success) {
        // Done before the timeout branch returns, so a test that timed out stops waiting as well.
        // The successful end of a test is handled with the configuration change answer, which also
        // sets the result.
        if (auto* configuration = entityContext_->getByAlias<IntercomConfigurationModel>("intercomConfigurationModel"))
            configuration->setIsTestPending(false);
    }
    // A timeout has its own window, so its text is not shown. Without a connection no window
    // changes, since a failed connection attempt is reported by the connect answer.
    if (status == BrimbleAPI::MessageStatus::NetworkTimeout) {
        if (connected) {
            vs->setIsIntercomConnectingWindowVisible(false);
            vs->setIsTimeoutWindowVisible(true);
        }
        return;
    }
    // Any other failure is the bridge's to tell: the user reads its text. A
    // success with a text is the bridge's notice (an apply that was made,
    // with what did not last), told as such.
    const QString text = QString::fromStdString(action.message->GetErrorMessage());
    if (text.isEmpty())
        return;
    // The second argument sets a notice apart from a failure, which is shown through the same call
    // without it.
    if (status == BrimbleAPI::MessageStatus::Success) {
        vs->showBridgeMessage(text, true);
        return;
    }
    vs->showBridgeMessage(text);
    // A refused apply put its edits back as pending on the bridge, after the
    // apply's answer had taken the marks off: the counts are read back.
    if (status == BrimbleAPI::MessageStatus::IntercomFailure && connected && apiClient_)
        apiClient_->RequestPendingChangeCounts();
}

// Only the bridge's own version is kept in the model; the API version goes to the log alone.
void ApiActionHandler::process(const BrimbleApiClient::EndpointInformationResponseAction& action) const
{
    if (!action.message)
        return;
    qDebug() << "Received Endpoint Information response";
    const QString apiVersion = QString::fromStdString(action.message->GetBrimbleAPIVersion());
    const QString bridgeVersion = QString::fromStdString(action.message->GetApplicationVersion());
    qDebug() << "Connected BrimbleAPI version is " << apiVersion;
    qDebug() << "Connected Bridge version is " << bridgeVersion;
    entityContext_->getByAlias<ApplicationModel>("appModel")->setBridgeVersionString(bridgeVersion);
}

// The answer is just noted in the log: its content is not read and no entity changes, which is why
// the parameter has no name.
void ApiActionHandler::process(const BrimbleApiClient::NetworkAdpaterListResponseAction&) const
{
    qDebug() << "Received Network Adapter List Response Action";
}

// ---------------------------------------------------------------------------
// Connect, login and the secure login's authorisation.

void ApiActionHandler::process(const BrimbleApiClient::IntercomConnectResponseAction& action) const
{
    if (!action.message)
        return;
    const auto status = action.message->GetStatus();
    qDebug() << "Received Intercom Connect Response Action with response" << printed(status).c_str();
    auto* vs = entityContext_->getByAlias<VisualStateModel>("vsModel");
    auto* app = entityContext_->getByAlias<ApplicationModel>("appModel");
    auto* fileMode = entityContext_->getByAlias<FileModeModel>("fileModeModel");
    auto* active = entityContext_->getByAlias<IntercomDevice>("activeIntercom");
    // Switched on as a number, so that a value outside the enumeration also has a defined way,
    // through the default branch.
    switch (static_cast<int>(status)) {
    // An unknown state closes the connecting window without opening a failure window, and no
    // connection error is set.
    case 0:
        active->setIntercomStatus(IntercomStatusState::UNKNOWN);
        vs->setIsIntercomConnectingWindowVisible(false);
        app->setIntercomConnectionStatus(IntercomConnectionState::UNKNOWN);
        break;
    // The failure cases share a pattern: the state goes to disconnected, the reason is stored as
    // the connection error, and the failure window is opened last, when the reason is already in
    // the model.
    case 1:
        app->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
        active->setIntercomStatus(IntercomStatusState::UNABLE_TO_CONNECT);
        vs->setIsIntercomConnectingWindowVisible(false);
        app->setIntercomConnectionError(IntercomConnectionErrorType::NO_RESPONSE);
        vs->setIsIntercomConnectFailureWindowVisible(true);
        break;
    // Both codes lead to the same login window. The state has to be CONNECTING here: askedAgain
    // takes that state together with the visible login window as a login under way.
    case 2:
    case 3:
        vs->setIsIntercomConnectingWindowVisible(false);
        app->setIntercomConnectionStatus(IntercomConnectionState::CONNECTING);
        // Fills in the address the intercom reports for itself, which the user name authorisation
        // later compares with the address the bridge names. The login answer carries no preview,
        // so the history entry made after a login rests on these values too.
        SetActiveIntercom(action);
        // A new attempt starts with no tokens taken. The joined tokens always contain at least the
        // line break between them, so a cleared string can match no authorisation.
        loginTokensTaken_.clear();
        vs->setIsIntercomLoginAgain(false);
        vs->setLoginUsername(QString());
        vs->setIsIntercomLoginWindowVisible(true);
        break;
    // No login is needed. The connecting window is not closed in this case, while the matrix list
    // is being requested.
    case 4:
        app->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
        fileMode->setIsInFileMode(false);
        // Has to come before recordConnection, which copies the name, type, port count and partner
        // address from the active intercom into the history.
        SetActiveIntercom(action);
        recordConnection(true);
        if (apiClient_) {
            apiClient_->RequestMatrixList();
            apiClient_->RequestColors();
        }
        break;
    case 5:
        active->setIntercomStatus(IntercomStatusState::UNSUPPORTED);
        vs->setIsIntercomConnectingWindowVisible(false);
        app->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
        app->setIntercomConnectionError(IntercomConnectionErrorType::UNSUPPORTED);
        vs->setIsIntercomConnectFailureWindowVisible(true);
        break;
    case 6:
        active->setIntercomStatus(IntercomStatusState::STANDBY);
        vs->setIsIntercomConnectingWindowVisible(false);
        app->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
        app->setIntercomConnectionError(IntercomConnectionErrorType::STANDBY);
        vs->setIsIntercomConnectFailureWindowVisible(true);
        break;
    case 7:
        active->setIntercomStatus(IntercomStatusState::NO_SESSIONS);
        vs->setIsIntercomConnectingWindowVisible(false);
        app->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
        app->setIntercomConnectionError(IntercomConnectionErrorType::NO_AVAILABLE_SESSION);
        vs->setIsIntercomConnectFailureWindowVisible(true);
        break;
    // A capability conflict gets its own window in place of the general failure window, though the
    // state still ends as disconnected.
    case 8:
        app->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
        active->setIntercomStatus(IntercomStatusState::UNABLE_TO_CONNECT);
        app->setIntercomConnectionError(IntercomConnectionErrorType::NO_RESPONSE);
        vs->setIsIntercomConnectingWindowVisible(false);
        vs->setIsIntercomCapabilityConflictWindowVisible(true);
        break;
    default:
        // An answer this client does not know ends the attempt visibly instead
        // of leaving the connecting dialog up for good.
        qWarning() << "Intercom connect response with an unknown status" << static_cast<int>(status);
        app->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
        active->setIntercomStatus(IntercomStatusState::UNABLE_TO_CONNECT);
        vs->setIsIntercomConnectingWindowVisible(false);
        app->setIntercomConnectionError(IntercomConnectionErrorType::UNKNOWN);
        vs->setIsIntercomConnectFailureWindowVisible(true);
        break;
    }
}

// Takes over the intercom described by a connect answer. The caller has to make sure that the
// action holds a message, since it is used here without a check.
void ApiActionHandler::SetActiveIntercom(const BrimbleApiClient::IntercomConnectResponseAction& action) const
{
    auto* active = entityContext_->getByAlias<IntercomDevice>("activeIntercom");
    // The preview goes in first, because the Unicode and secondary description settings below are
    // read back from the active intercom and would otherwise be those of the previous one.
    SetActiveIntercomConfiguration(action.message->GetPreview());
    // The answer's number is used directly as the intercom's status, so the codes for which this
    // is called, 2, 3 and 4, have to mean the same in both enumerations.
    active->setIntercomStatus(static_cast<int>(action.message->GetStatus()));
    auto* app = entityContext_->getByAlias<ApplicationModel>("appModel");
    // An intercom without Unicode cannot serve the 8U alphas, so the display falls back to the
    // plain 8 character ones. Other lengths stay as they are, and a later intercom with Unicode
    // does not bring 8U back by itself.
    if (app->applicationAlphaLength() == AlphaFormat::ALPHA_8U && !active->isUnicodeSupported())
        app->setApplicationAlphaLength(AlphaFormat::ALPHA_8);
    app->setShowSecondaryDescriptions(active->usesSecondaryDescriptions());
}

// Copies the preview into the active intercom, replacing the values of the one before. The
// connection string is left alone: it keeps the form in which the intercom was selected, while
// ipAddress takes the address the intercom reports. The login code relies on having both.
void ApiActionHandler::SetActiveIntercomConfiguration(BrimbleMessages::Data::IntercomConfigurationPreview preview) const
{
    auto* active = entityContext_->getByAlias<IntercomDevice>("activeIntercom");
    const auto& counts = preview.GetResourceCounts();
    active->setDeviceName(QString::fromStdString(preview.GetIntercomName()));
    active->setDescription(QString::fromStdString(preview.GetIntercomDescription()));
    active->setIpPartner(QString::fromStdString(preview.GetPartnerIp()));
    active->setIsUnicodeSupported(preview.GetIsUnicodeSupported());
    active->setUses32CharacterUnicodeDescriptions(preview.GetUses32CharacterUnicodeDescriptions());
    active->setUsesSecondaryDescriptions(preview.GetUsesSecondaryDescriptions());
    active->setIsAutoTableSupported(preview.GetIsAutotableSupported());
    active->setIsLeaveListenActiveSupported(preview.GetIsLeaveListenActiveSupported());
    active->setIsPPLKeyAssignmentSupported(preview.GetIsPPLIKeyAssignmentSupported());
    active->setIsCallKeyAssignmentSupported(preview.GetIsCallKeyAssignmentSupported());
    active->setIsStageAnnounceSupported(preview.GetIsStageAnnounceSupported());
    active->setIsTrunkingActive(preview.GetIsTrunkingActive());
    active->setFrameCount(preview.GetFrameCount());
    active->setPortCount(preview.GetPortCount());
    active->setIsInputAlphaEnabled(preview.GetIsInputAlphasEnabled());
    active->setKeyCountPerPage(preview.GetKeyCountPerPage());
    active->setTalkLevelCount(preview.GetTalkLayerCount());
    active->setPartyLineCount(counts.GetPartyLineCount().GetValue());
    active->setIfbCount(counts.GetIFBCount().GetValue());
    active->setIfbSpecialListCount(counts.GetIFBSpecialListCount().GetValue());
    active->setSpecialListCount(counts.GetSpecialListCount().GetValue());
    active->setGpiOutputCount(counts.GetGPIOutputCount().GetValue());
    active->setIsoCount(counts.GetISOCount().GetValue());
    active->setAssignmentGroupCount(counts.GetAssignmentGroupCount().GetValue());
    active->setUplResourceCount(counts.GetUPLResourceCount().GetValue());
    active->setUplStatementCount(counts.GetUPLStatementCount().GetValue());
    active->setAutoDialCount(counts.GetAutoDialCount().GetValue());
    active->setGpiInputCount(counts.GetGPIInputCount().GetValue());
    active->setInterpanelDimCount(counts.GetInterpanelDimCount().GetValue());
    active->setTav4186Count(counts.GetTAV4186Count().GetValue());
    active->setIsIntercomNameChangeSupported(preview.GetIsIntercomNameChangeSupported());
    active->setIpAddress(QString::fromStdString(preview.GetIpAddress()));
    active->setIntercomType(deviceTypeOf(preview.GetIntercomDeviceType()));
}

// Keeps one history entry for each pair of connection string and intercom type. A repeated
// connection only renews the time of its entry, so the name, port count and partner stay as first
// recorded.
void ApiActionHandler::recordConnection(bool ignoreCase) const
{
    auto* active = entityContext_->getByAlias<IntercomDevice>("activeIntercom");
    // With ignoreCase, "Studio-A" and "studio-a" are the same connection and share an entry;
    // without it they are two. The connect answer ignores case, the login answer does not.
    const Qt::CaseSensitivity sensitivity = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const QString connection = active->connectionString();
    const auto type = active->intercomType();
    const auto now = static_cast<qulonglong>(QDateTime::currentSecsSinceEpoch());
    auto* entry = entityContext_->find<IntercomConnectionHistoryEntry>([&](IntercomConnectionHistoryEntry* e) {
        // The type has to match too: the same connection string with another device type gets an
        // entry of its own.
        return e->connectionString().compare(connection, sensitivity) == 0 && e->intercomType() == type;
    });
    if (entry != nullptr) {
        entry->setLastConnectionTimestamp(now);
        return;
    }
    auto created = entityContext_->build<IntercomConnectionHistoryEntry>();
    created->setLastConnectionTimestamp(now);
    created->setIntercomName(active->deviceName());
    created->setConnectionString(connection);
    created->setIntercomType(type);
    created->setIntercomPortCount(active->portCount());
    created->setPartnerConnectionString(active->ipPartner());
    auto* settings = entityContext_->getByAlias<ApplicationSettings>("applicationSettings");
    // The settings' list takes a shared pointer, so the context is asked for the one that belongs
    // to the new entry's id.
    settings->intercomConnectionHistoryEntrys()->append(
        entityContext_->getSharedPointerById<IntercomConnectionHistoryEntry>(created->id()));
}

// Ends a login. Only status 1 connects; the other answers leave the connection state alone, so
// after a failed login it is still CONNECTING and the login window stays open for another try.
void ApiActionHandler::process(const BrimbleApiClient::IntercomLoginResponseAction& action) const
{
    if (!action.message)
        return;
    const int status = static_cast<int>(action.message->GetLoginStatus());
    qDebug() << "Received Login Response of " << status;
    auto* vs = entityContext_->getByAlias<VisualStateModel>("vsModel");
    auto* app = entityContext_->getByAlias<ApplicationModel>("appModel");
    auto* fileMode = entityContext_->getByAlias<FileModeModel>("fileModeModel");
    // The login is answered: no plain password outlives it, and its tokens
    // are spent.
    entityContext_->getByAlias<UserModel>("currentUser")->setPassword(QString());
    // Cleared before the status is looked at, so this holds for failures and for an ignored answer
    // too. A later authorisation is then judged afresh and not taken for a repeat.
    loginTokensTaken_.clear();
    switch (status) {
    case 1: {
        // A second success must not run the steps below again: they would show the connecting
        // window once more and request the matrix list a second time.
        if (app->intercomConnectionStatus() == IntercomConnectionState::CONNECTED) {
            qDebug() << "Already connected, ignoring Login Response";
            return;
        }
        qDebug() << "Login was successful";
        vs->setIsIntercomAuthenticationErrorVisible(false);
        vs->setIsIntercomLoginWindowVisible(false);
        vs->setIsIntercomLoginAgain(false);
        vs->setLoginUsername(QString());
        app->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
        fileMode->setIsInFileMode(false);
        // The login window is gone, so the connecting window comes back while the matrix list is
        // requested, as it also stays up when the connect answer needs no login.
        vs->setIsIntercomConnectingWindowVisible(true);
        entityContext_->getByAlias<IntercomDevice>("activeIntercom")->setIntercomStatus(IntercomStatusState::CONNECTED);
        recordConnection(false);
        if (apiClient_)
            apiClient_->RequestMatrixList();
        break;
    }
    // Only a wrong login is shown to the user, as an error in the login window that is still open.
    // The remaining codes are just logged.
    case 2:
        qDebug() << "Login failed with authentication failure";
        vs->setIsIntercomAuthenticationErrorVisible(true);
        break;
    case 3:
        qDebug() << "Login failed with secure auth needed";
        break;
    case 4:
        qDebug() << "Login failed with insecure auth needed";
        break;
    case 5:
        qDebug() << "Login failed with intercom not set";
        break;
    default:
        qDebug() << "Login failed with unknown failure";
        break;
    }
}

// Takes the bridge's login tokens and decides between four cases: send the waiting password, skip
// a repeat, ask the user again, or ignore the answer. The order of the checks matters. The first
// answer of a login finds the password and sends it; the same answer a second time finds the
// password gone and is recognised by its tokens.
void ApiActionHandler::process(const BrimbleApiClient::UsernameAuthorizationResponseAction& action) const
{
    if (!action.message)
        return;
    auto* user = entityContext_->getByAlias<UserModel>("currentUser");
    const auto* app = entityContext_->getByAlias<ApplicationModel>("appModel");
    const auto* active = entityContext_->getByAlias<IntercomDevice>("activeIntercom");
    const QString address = QString::fromStdString(action.message->GetIntercomIP());
    const QString username = QString::fromStdString(action.message->GetUsername());
    // Only a login this client started gets the password: one that holds it
    // (from the login step until this answer) for the user it named, on the
    // active intercom. The bridge names the intercom by its address, however
    // the selection named it (an address with a port, a host name): the
    // address its connect answer reported counts as well.
    const bool sameIntercom = active->connectionString().isEmpty() || active->connectionString() == address
        || (!active->ipAddress().isEmpty() && active->ipAddress() == address);
    // All conditions are needed. The password is empty except between the login step and this
    // answer, so its presence marks a login that is waiting, and the user name has to match
    // exactly, including case.
    const bool ours = app->intercomConnectionStatus() != IntercomConnectionState::CONNECTED
        && !user->password().isEmpty() && user->username() == username && sameIntercom;
    // The line break keeps the two parts apart: "ab" with "c" and "a" with "bc" would otherwise
    // join to the same text.
    const std::string tokens = action.message->GetLoginToken() + '\n' + action.message->GetClientLoginToken();
    if (ours) {
        // Remembered before the login is sent, so a repeat of this answer is known as one.
        loginTokensTaken_ = tokens;
        if (apiClient_)
            apiClient_->SecureLoginToIntercom(action.message->GetIntercomIP(), action.message->GetUsername(),
                                              user->password().toUtf8().toStdString(),
                                              action.message->GetLoginToken(), action.message->GetClientLoginToken());
    } else if (tokens == loginTokensTaken_) {
        // Nothing to do but to stop here. Without this branch a repeat would reach askedAgain,
        // which finds the state CONNECTING and the login window open, and the user would be asked
        // for a password that has just been sent.
        qDebug() << "The tokens of the login under way, again";
    } else if (sameIntercom && !username.isEmpty() && askedAgain(username)) {
        // Kept here as well, so that a repeat of this request does not reset the dialog while the
        // user is typing.
        loginTokensTaken_ = tokens;
        qInfo() << "The intercom" << active->deviceName() << "asks for the login of" << username << "again";
    } else {
        qWarning() << "Ignoring a user name authorisation for a login this client did not start";
    }
    // Runs for all four cases, also for an ignored answer: the password serves one authorisation
    // at most. By now the login call has been given its own converted copy of the text.
    user->setPassword(QString());
}

// Checks whether the bridge may ask for the login again and, if so, prepares the login window for
// it. On false nothing has been changed, and the caller goes on to ignore the answer.
bool ApiActionHandler::askedAgain(const QString& username) const
{
    auto* vs = entityContext_->getByAlias<VisualStateModel>("vsModel");
    const auto* app = entityContext_->getByAlias<ApplicationModel>("appModel");
    auto* active = entityContext_->getByAlias<IntercomDevice>("activeIntercom");
    const auto state = app->intercomConnectionStatus();
    // The bridge keeps no password: a session back after a loss, or one
    // whose login came to nothing, asks for it through this answer. The user
    // is asked again, the user name filled; a session that was never asked
    // for a login here is no such case.
    const bool backAfterALoss = state == IntercomConnectionState::DISCONNECTED
        && vs->isIntercomConnectionLostWindowVisible() && !active->connectionString().isEmpty();
    const bool loginUnderWay = state == IntercomConnectionState::CONNECTING && vs->isIntercomLoginWindowVisible();
    // Only for the user who logged in here: the name the dialog is filled
    // with is one the user typed.
    const auto* user = entityContext_->getByAlias<UserModel>("currentUser");
    // One of the two situations and the same user name are needed. For example, a lost connection
    // with the loss window open is accepted for the user who logged in, but refused when the
    // bridge names another one.
    if ((!backAfterALoss && !loginUnderWay) || user->username() != username)
        return false;
    // Only the intercom's status changes. The connection state stays DISCONNECTED or CONNECTING,
    // and both let the next authorisation and the login answer through, as these only rule out
    // CONNECTED.
    active->setIntercomStatus(IntercomStatusState::SECURE_AUTH_NEEDED);
    // No login of the client waits for an answer now: the user's turn.
    vs->setIsIntercomLoginPending(false);
    vs->setLoginUsername(username);
    vs->setIsIntercomLoginAgain(true);
    vs->setIsIntercomAuthenticationErrorVisible(false);
    // The login window takes the place of the loss window. With it hidden, the condition for a
    // session back after a loss no longer holds.
    vs->setIsIntercomConnectionLostWindowVisible(false);
    vs->setIsIntercomLoginWindowVisible(true);
    return true;
}

// ---------------------------------------------------------------------------
// Discovery.

void ApiActionHandler::process(const BrimbleApiClient::IntercomListResponseAction& action) const
{
    if (!action.message)
        return;
    qDebug() << "Received Intercom List Response Action";
    auto* appState = entityContext_->getByAlias<ApplicationState>("appState");
    const auto* active = entityContext_->getByAlias<IntercomDevice>("activeIntercom");
    const auto* app = entityContext_->getByAlias<ApplicationModel>("appModel");
    const bool connected = app->intercomConnectionStatus() == IntercomConnectionState::CONNECTED;
    // The intercoms known so far by address: one walk for a list of any length.
    auto known = entityContext_->indexBy<IntercomDevice>([](IntercomDevice* d) { return d->connectionString(); });
    for (const auto& device : action.message->GetDetectedDevices()) {
        const QString address = QString::fromStdString(device.GetIpAddress());
        // Null means that this address has not been seen before; a device is then built further
        // down.
        IntercomDevice* target = known.value(address, nullptr);
        // The active intercom's identity and status belong to the connection
        // while it is up; discovery must not rewrite them.
        if (target == active && connected)
            continue;
        // Holds the new device until it is appended, and also tells the two cases apart at the
        // end: it stays empty when a known device is updated.
        QSharedPointer<IntercomDevice> created;
        if (target == nullptr) {
            created = entityContext_->build<IntercomDevice>();
            target = created.data();
        }
        target->setAvailableSessions(device.GetAvailableSessions());
        target->setDescription(QString::fromStdString(device.GetDescription()));
        target->setDeviceName(QString::fromStdString(device.GetName()));
        target->setFrameCount(device.GetFrameCount());
        target->setFrameId(device.GetFrameId());
        // Discovery only tells whether the device is supported. For a known intercom this also
        // replaces an earlier result, such as a failed connection, with UNKNOWN.
        target->setIntercomStatus(device.GetSupported() ? IntercomStatusState::UNKNOWN : IntercomStatusState::UNSUPPORTED);
        target->setIntercomType(deviceTypeOf(device.GetDeviceType()));
        target->setConnectionString(address);
        target->setIpPartner(QString::fromStdString(device.GetPartnerIpAddress()));
        target->setIsActive(device.GetActive());
        target->setMaxSessions(device.GetMaxSessions());
        if (created) {
            // The index was made before the loop, so a new device has to be added by hand. If an
            // answer names the same address twice, the second one then updates this device and
            // does not create another.
            known.insert(address, created.data());
            qDebug() << "Detected " << created->deviceName() << " @ " << created->connectionString();
            // Appended only after all fields are set, so whoever watches the list sees a complete
            // device.
            appState->availableIntercoms()->append(created);
        }
    }
}

// ---------------------------------------------------------------------------
// Configuration and the intercom's name.

void ApiActionHandler::HandleIntercomConfiguration(BrimbleMessages::Data::IntercomConfiguration& configuration) const
{
    auto* model = entityContext_->getByAlias<IntercomConfigurationModel>("intercomConfigurationModel");
    const auto& counts = configuration.GetResourceCounts();
    // Takes any optional property and a setter for it, and calls the setter only for a set value.
    // A message that carries just a party line count of 64 changes that count and none of the
    // others.
    auto copy = [](const auto& property, auto&& set) {
        if (property.IsSet())
            set(property.GetValue());
    };
    copy(counts.GetPartyLineCount(), [&](int v) { model->setPartyLineCount(v); });
    copy(counts.GetIFBCount(), [&](int v) { model->setIfbCount(v); });
    copy(counts.GetIFBSpecialListCount(), [&](int v) { model->setIfbSpecialListCount(v); });
    copy(counts.GetSpecialListCount(), [&](int v) { model->setSpecialListCount(v); });
    copy(counts.GetGPIOutputCount(), [&](int v) { model->setGpiOutputCount(v); });
    copy(counts.GetISOCount(), [&](int v) { model->setIsoCount(v); });
    copy(counts.GetAssignmentGroupCount(), [&](int v) { model->setAssignmentGroupCount(v); });
    copy(counts.GetUPLResourceCount(), [&](int v) { model->setUplResourceCount(v); });
    copy(counts.GetUPLStatementCount(), [&](int v) { model->setUplStatementCount(v); });
    copy(counts.GetAutoDialCount(), [&](int v) { model->setAutoDialCount(v); });
    copy(counts.GetGPIInputCount(), [&](int v) { model->setGpiInputCount(v); });
    copy(counts.GetInterpanelDimCount(), [&](int v) { model->setInterpanelDimCount(v); });
    copy(counts.GetTAV4186Count(), [&](int v) { model->setTav4186Count(v); });
    const auto& statistics = configuration.GetStatistics();
    model->setRamUsage(statistics.GetRamUsage());
    model->setRamAvailable(statistics.GetRamAvailable());
    model->setFlashUsage(statistics.GetFlashUsage());
    model->setFlashAvailable(statistics.GetFlashAvailable());
    model->setCurrentPoolSize(statistics.GetCurrentPoolSize());
    model->setNewPoolSize(statistics.GetNewPoolSize());
    model->setCurrentAllocated(statistics.GetCurrentAllocated());
    // The three flags come as one optional group: either all of them are replaced or none is.
    if (configuration.GetFlags().IsSet()) {
        const auto& flags = *configuration.GetFlags();
        model->setHasRedundantAudio(flags.HasRedundantAudio());
        model->setHasRingWiring(flags.HasRingWiring());
        model->setHasTestAudio(flags.HasTestAudio());
    }
    const auto& options = configuration.GetOptions();
    copy(options.GetKeysPerPort(), [&](int v) { model->setKeysPerPort(v); });
    copy(options.GetSetupPagesPerPort(), [&](int v) { model->setSetupPagesPerPort(v); });
    copy(options.GetTalkLevels(), [&](int v) { model->setTalkLevelCount(v); });
    copy(options.GetMaximumIfbPriority(), [&](int v) { model->setMaximumIfbPriority(v); });
    copy(options.GetPanelsWithKeyLabels(), [&](int v) { model->setPanelsWithKeyLabelsCount(v); });
    copy(options.GetKeyLabelsPerPanel(), [&](int v) { model->setKeyLabelsPerPanelCount(v); });
    copy(options.GetPanelsWithGains(), [&](int v) {
        qDebug() << "Setting PanelsWithGains to " << v;
        model->setPanelsWithGainsCount(v);
    });
    copy(options.GetRemoteVolumesPerPort(), [&](int v) {
        qDebug() << "Setting RemoteVolumesPerPort to " << v;
        model->setRemoteVolumesPerPortCount(v);
    });
    copy(options.GetUseInputAlphas(), [&](bool v) { model->setUseInputAlphas(v); });
    copy(options.GetAutoListenFunctionsPickUpAllTalkLevels(),
         [&](bool v) { model->setAutoListenFunctionsPickUpAllTalkLevels(v); });
    copy(options.GetAlwaysStackCallersInCallWaitingWindow(),
         [&](bool v) { model->setAlwaysStackCallersInCallWaitingWindow(v); });
    copy(options.GetEnableUnicodeAlphas(), [&](bool v) { model->setEnableUnicodeAlphas(v); });
    copy(options.GetForceAutonomousModeWhenNoAudioLinksUp(),
         [&](bool v) { model->setForceAutonomousModeWhenNoAudioLinksUp(v); });
    copy(options.GetGenerateTalliesForInUseTrunkAssignments(),
         [&](bool v) { model->setGenerateTalliesForInUseTrunkAssignments(v); });
    copy(options.GetGenerateTalliesForOffHookBRASKAssignments(),
         [&](bool v) { model->setGenerateTalliesForOffHookBRASKAssignments(v); });
    const auto indefinite = options.GetGenerateIndefinitePartyLineTallies();
    // Two levels of "set" meet here. The outer one says whether the message carries the option at
    // all; the inner GetIsSet is the option's own value, and GetIsEnabled goes to a separate field
    // of the model.
    if (indefinite.IsSet()) {
        model->setGenerateIndefinitePartyLineTallies(indefinite->GetIsSet());
        model->setGenerateIndefinitePartyLineTallies_enabled(indefinite->GetIsEnabled());
    }
    copy(options.GetGenerateSnoopTallies(), [&](bool v) { model->setGenerateSnoopTallies(v); });
}

void ApiActionHandler::process(const BrimbleApiClient::IntercomConfigurationResponseAction& action) const
{
    if (!action.message)
        return;
    // A copy of its own, because HandleIntercomConfiguration takes a reference that is not const
    // and cannot bind to a temporary or to a const message.
    auto configuration = action.message->GetIntercomConfiguration();
    HandleIntercomConfiguration(configuration);
    HandleFrameConfiguration(configuration.GetFrameMapping());
}

// An update the bridge sends is treated exactly like the answer to a request: the values are
// replaced and no change marks are set.
void ApiActionHandler::process(const BrimbleApiClient::IntercomConfigurationUpdateAction& action) const
{
    if (!action.message)
        return;
    auto configuration = action.message->GetIntercomConfiguration();
    HandleIntercomConfiguration(configuration);
    HandleFrameConfiguration(configuration.GetFrameMapping());
}

// Takes over changed values and marks each of them as changed. It works in two passes over the
// same message: the first copies the values, the second sets the marks. A new property therefore
// needs a line in both, or its value changes without a mark.
void ApiActionHandler::process(const BrimbleApiClient::IntercomConfigurationChangeResponseAction& action) const
{
    if (!action.message)
        return;
    auto configuration = action.message->GetIntercomConfiguration();
    HandleIntercomConfiguration(configuration);
    HandleFrameConfigurationUpdate(configuration.GetFrameMapping());
    auto* model = entityContext_->getByAlias<IntercomConfigurationModel>("intercomConfigurationModel");
    const auto& counts = configuration.GetResourceCounts();
    // Sets a property's own mark and the mark for the whole group together, so the group's mark
    // cannot be missing when one of its properties has changed. A property the message does not
    // carry keeps its mark, as nothing is cleared here.
    auto configurationChanged = [&](bool set, void (IntercomConfigurationModel::*indicator)(bool)) {
        if (!set)
            return;
        (model->*indicator)(true);
        model->setHasConfigurationChanged(true);
    };
    // The same for the options, which have a group mark of their own: a message with only new talk
    // levels sets HasOptionsChanged and leaves HasConfigurationChanged alone.
    auto optionChanged = [&](bool set, void (IntercomConfigurationModel::*indicator)(bool)) {
        if (!set)
            return;
        (model->*indicator)(true);
        model->setHasOptionsChanged(true);
    };
    using M = IntercomConfigurationModel;
    configurationChanged(counts.GetPartyLineCount().IsSet(), &M::setIsPartyLineCount_changed);
    configurationChanged(counts.GetIFBCount().IsSet(), &M::setIsIfbCount_changed);
    configurationChanged(counts.GetIFBSpecialListCount().IsSet(), &M::setIsIfbSpecialListCount_changed);
    configurationChanged(counts.GetSpecialListCount().IsSet(), &M::setIsSpecialListCount_changed);
    configurationChanged(counts.GetGPIOutputCount().IsSet(), &M::setIsGpiOutputCount_changed);
    configurationChanged(counts.GetISOCount().IsSet(), &M::setIsIsoCount_changed);
    configurationChanged(counts.GetAssignmentGroupCount().IsSet(), &M::setIsAssignmentGroupCount_changed);
    configurationChanged(counts.GetUPLResourceCount().IsSet(), &M::setIsUplResourceCount_changed);
    configurationChanged(counts.GetUPLStatementCount().IsSet(), &M::setIsUplStatementCount_changed);
    configurationChanged(counts.GetAutoDialCount().IsSet(), &M::setIsAutoDialCount_changed);
    configurationChanged(counts.GetGPIInputCount().IsSet(), &M::setIsGpiInputCount_changed);
    configurationChanged(counts.GetInterpanelDimCount().IsSet(), &M::setIsInterpnaelDimCount_changed);
    configurationChanged(counts.GetTAV4186Count().IsSet(), &M::setIsTav4186Count_changed);
    const auto& options = configuration.GetOptions();
    optionChanged(options.GetKeysPerPort().IsSet(), &M::setIsKeysPerPort_changed);
    optionChanged(options.GetTalkLevels().IsSet(), &M::setIstalkLevelCount_changed);
    optionChanged(options.GetSetupPagesPerPort().IsSet(), &M::setIsSetupPagesPerPort_changed);
    optionChanged(options.GetMaximumIfbPriority().IsSet(), &M::setIsMaximumIfbPriority_changed);
    optionChanged(options.GetPanelsWithKeyLabels().IsSet(), &M::setIsPanelsWithKeyLabelsCount_changed);
    optionChanged(options.GetKeyLabelsPerPanel().IsSet(), &M::setIsKeyLabelsPerPanelCount_changed);
    optionChanged(options.GetPanelsWithGains().IsSet(), &M::setIspanelsWithGainsCount_changed);
    optionChanged(options.GetRemoteVolumesPerPort().IsSet(), &M::setIsRemoteVolumesPerPortCount_changed);
    optionChanged(options.GetUseInputAlphas().IsSet(), &M::setIsUseInputAlphas_changed);
    optionChanged(options.GetEnableUnicodeAlphas().IsSet(), &M::setIsEnableUnicodeAlphas_changed);
    optionChanged(options.GetGenerateTalliesForInUseTrunkAssignments().IsSet(),
                  &M::setIsGenerateTalliesForInUseTrunkAssignments_changed);
    optionChanged(options.GetGenerateTalliesForOffHookBRASKAssignments().IsSet(),
                  &M::setIsGenerateTalliesForOffHookBRASKAssignments_changed);
    optionChanged(options.GetGenerateSnoopTallies().IsSet(), &M::setIsGenerateSnoopTallies_changed);
    optionChanged(options.GetGenerateIndefinitePartyLineTallies().IsSet(),
                  &M::setIsGenerateIndefinitePartyLineTallies_changed);
    optionChanged(options.GetAutoListenFunctionsPickUpAllTalkLevels().IsSet(),
                  &M::setIsAutoListenFunctionsPickUpAllTalkLevels_changed);
    optionChanged(options.GetForceAutonomousModeWhenNoAudioLinksUp().IsSet(),
                  &M::setIsForceAutonomousModeWhenNoAudioLinksUp_changed);
    optionChanged(options.GetAlwaysStackCallersInCallWaitingWindow().IsSet(),
                  &M::setIsAlwaysStackCallersInCallWaitingWindow_changed);
    // This answer also ends a configuration test, so the waiting state is taken off whatever the
    // result is. A test that fails with a plain message is ended by the message handler.
    model->setIsTestPending(false);
    model->setTestResult(static_cast<int>(action.message->GetResult()));
}

namespace {

// The intercom's name: the alphas of matrix 0, each only when the message
// carries it.
void applyIntercomName(velmoclient::EntityContext* context, const BrimbleMessages::Data::Alphas& alphas,
                       bool markChanged)
{
    // Without a matrix 0 there is nowhere to keep the name, and the whole message is dropped. The
    // matrices therefore have to be known before a name arrives.
    auto* matrix = context->find<MatrixResource>([](MatrixResource* m) { return m->matrixIndex() == 0; });
    if (matrix == nullptr)
        return;
    if (alphas.GetAlpha4().IsSet()) {
        // The number picks the alpha to read and has to fit the one tested above: 0 for alpha 4, 1
        // for alpha 6, 2 for alpha 8 and 3 for alpha 8U.
        matrix->setAlpha_4(receivedAlpha(alphas, 0));
        // Without markChanged an existing mark stays as it is; it is not taken off.
        if (markChanged)
            matrix->setAlpha_4_changed(true);
    }
    if (alphas.GetAlpha6().IsSet()) {
        matrix->setAlpha_6(receivedAlpha(alphas, 1));
        if (markChanged)
            matrix->setAlpha_6_changed(true);
    }
    if (alphas.GetAlpha8().IsSet()) {
        matrix->setAlpha_8(receivedAlpha(alphas, 2));
        if (markChanged)
            matrix->setAlpha_8_changed(true);
    }
    if (alphas.GetAlpha8U().IsSet()) {
        matrix->setAlpha_8U(receivedAlpha(alphas, 3));
        if (markChanged)
            matrix->setAlpha_8U_changed(true);
    }
}

} // namespace

// A name that was read from the intercom is no edit, so it is stored without change marks, and
// only while connected. The message is checked first, so an empty action never reaches the guard.
void ApiActionHandler::process(const BrimbleApiClient::IntercomNameResponseAction& action) const
{
    if (!action.message || !passes(Guard::Connected))
        return;
    qDebug() << "Received Intercom Names Response Action";
    applyIntercomName(entityContext_, action.message->GetAlphas(), false);
}

void ApiActionHandler::process(const BrimbleApiClient::IntercomNameChangeResponseAction& action) const
{
    if (!action.message)
        return;
    // The same path as a name that was read, but each alpha the message carries is also marked as
    // changed.
    applyIntercomName(entityContext_, action.message->GetAlphas(), true);
}

} // namespace zorvan_desktopclient
