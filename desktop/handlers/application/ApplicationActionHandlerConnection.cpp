#include "handlers/application/ApplicationActionHandler.h"
#include "handlers/application/ConnectedDialogs.h"

#include "AllEntities.h"
#include "handlers/application/StartupEntities.h"
#include "messages/ChangeMessages.h"
#include "messages/IntercomMessages.h"
#include "messages/LoginMessages.h"

#include <velmoclient/EntityContext.h>

#include <QCoreApplication>
#include <QDebug>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <utility>

namespace zorvan_desktopclient {

namespace {

template <typename T>
T* byAlias(velmoclient::EntityContext* context, const char* alias)
{
    return context ? context->getByAlias<T>(QString::fromLatin1(alias)) : nullptr;
}

// The first registered entity of a type (the editor view model singletons).
template <typename T>
T* firstOf(velmoclient::EntityContext& context)
{
    return context.find<T>([](T*) { return true; });
}

template <typename T>
QList<QUuid> idsOf(velmoclient::EntityContext& context)
{
    QList<QUuid> ids;
    for (T* entity : context.findAll<T>([](T*) { return true; }))
        ids.append(entity->getId());
    return ids;
}

// Every registered entity of the type, out of the list that shows it (when
// given) and out of the registry.
template <typename T, typename List>
void removeAll(velmoclient::EntityContext& context, List* list)
{
    for (const QUuid& id : idsOf<T>(context)) {
        if (list)
            list->remove(id);
        context.detach(id);
    }
}

template <typename T>
void detachAll(velmoclient::EntityContext& context)
{
    for (const QUuid& id : idsOf<T>(context))
        context.detach(id);
}

QString printed(BrimbleAPI::IntercomStatus status)
{
    std::ostringstream text;
    text << status;
    return QString::fromStdString(text.str());
}

// A resource as the lists name it: its type's short code, its number (three
// digits for ports and GPIs, two for the others) and its name.
QString resourceLabel(int role, int number, const QString& name)
{
    static const char* const codes[] = {"PP", "PL", "IFB", "SL", "RY", "IS", "", "MTX", "G", "UR", "IA", "LA", "AD", "AGRP", "IL"};
    const QString code = role >= 0 && role < static_cast<int>(std::size(codes)) ? QString::fromLatin1(codes[role]) : QString();
    const QString digits = QString::number(number).rightJustified(role == 0 || role == 8 ? 3 : 2, QLatin1Char('0'));
    const QString label = code.isEmpty() ? digits : code + QLatin1Char(' ') + digits;
    return name.isEmpty() ? label : label + QLatin1Char(' ') + name;
}

template <typename R>
QString alphaOf(const R& resource, int alphaLength)
{
    switch (alphaLength) {
    case 1: return resource.alpha_6();
    case 2: return resource.alpha_8();
    case 3: return resource.alpha_8U();
    default: return resource.alpha_4();
    }
}

QString changes(int count)
{
    return count == 1 ? QStringLiteral("1 change") : QStringLiteral("%1 changes").arg(count);
}

// The pending edits of a session, by resource, as its windows counted them
// (the Intercom Manager's rows, the ports and lists loaded); what no resource
// holds (the intercom's own settings) is told by its count. At most six
// resources are named.
QStringList pendingEditsByResource(velmoclient::EntityContext& context, int alphaLength, int pending)
{
    struct Edit {
        QString label;
        int count = 0;
    };
    QMap<QPair<int, int>, Edit> edits;
    const auto note = [&](const auto& resource, int count) {
        if (!resource || count <= 0 || resource->keyAssignmentIndex() <= 0)
            return;
        Edit& edit = edits[qMakePair(resource->role(), resource->keyAssignmentIndex())];
        edit.label = resourceLabel(resource->role(), resource->keyAssignmentIndex(), alphaOf(*resource, alphaLength));
        edit.count = std::max(edit.count, count);
    };
    const auto every = [](auto*) { return true; };
    for (auto* item : context.findAll<IntercomManagerItemViewModel>(every))
        note(item->keyAssignmentResource(), item->changeCount());
    for (auto* port : context.findAll<Port>(every))
        note(port->portDetail(), port->pendingChangesCount());
    for (auto* list : context.findAll<PartyLineModel>(every))
        note(list->resourceDetail(), list->pendingChangesCount());
    for (auto* list : context.findAll<IfbModel>(every))
        note(list->resourceDetail(), list->pendingChangesCount() + list->pendingOutputGainChangesCount());
    for (auto* list : context.findAll<SpecialListModel>(every))
        note(list->resourceDetail(), list->pendingChangesCount());
    for (auto* list : context.findAll<IFBSpecialListModel>(every))
        note(list->resourceDetail(), list->pendingChangesCount());
    for (auto* list : context.findAll<AssignmentGroupModel>(every))
        note(list->resourceDetail(), list->pendingChangesCount());

    constexpr int named = 6;
    QStringList lines;
    int counted = 0;
    for (const Edit& edit : std::as_const(edits)) {
        counted += edit.count;
        if (lines.size() < named)
            lines << edit.label + QStringLiteral(": ") + changes(edit.count);
    }
    if (edits.size() > named)
        lines << QStringLiteral("and %1 more resources").arg(edits.size() - named);
    if (counted < pending)
        lines << (edits.isEmpty() ? changes(pending - counted) : QStringLiteral("and ") + changes(pending - counted))
                     + QStringLiteral(" of the intercom's settings or of keys");
    return lines;
}

// A login waiting on a connection attempt that is over: its dialog closes
// and no password outlives it.
void abandonLogin(velmoclient::EntityContext* context, VisualStateModel* vs)
{
    vs->setIsIntercomLoginWindowVisible(false);
    vs->setIsIntercomLoginPending(false);
    vs->setIsIntercomLoginAgain(false);
    vs->setLoginUsername(QString());
    if (auto* user = byAlias<UserModel>(context, "currentUser"))
        user->setPassword(QString());
}

} // namespace

QString ApplicationActionHandler::normalizedIntercomAddress(const QString& entered)
{
    QStringList parts = entered.split(QLatin1Char('.'));
    for (QString& part : parts) {
        while (part.startsWith(QLatin1Char('0')) && part.size() > 1)
            part.remove(0, 1);
    }
    const QString joined = parts.join(QLatin1Char('.'));
    static const QRegularExpression ipv4(QStringLiteral(
        "^((25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.){3}(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)$"));
    return ipv4.match(joined).hasMatch() ? joined : entered;
}

void ApplicationActionHandler::process(const IntercomConnectAction& action) const
{
    qDebug() << "Connecting to Intercom";
    const QString address = normalizedIntercomAddress(action.connectionString);
    if (auto* vs = byAlias<VisualStateModel>(context_.entityContext, "vsModel"))
        vs->setIsIntercomConnectingWindowVisible(true);
    if (auto* app = byAlias<ApplicationModel>(context_.entityContext, "appModel"))
        app->setIntercomConnectionStatus(IntercomConnectionState::CONNECTING);
    if (auto* active = byAlias<IntercomDevice>(context_.entityContext, "activeIntercom"))
        active->setConnectionString(address);
    if (context_.apiClient)
        context_.apiClient->IntercomConnect(address.toUtf8().toStdString());
    // Also while no bridge connection exists, when the request never left.
    awaitConnectStep(ConnectStep::Connect);
}

void ApplicationActionHandler::awaitConnectStep(ConnectStep step) const
{
    connectStep_ = step;
    connectAnswerTimer_->start();
}

void ApplicationActionHandler::endConnectSequence() const
{
    connectStep_ = ConnectStep::None;
    connectAnswerTimer_->stop();
}

void ApplicationActionHandler::process(const BrimbleApiClient::IntercomConnectResponseAction& action) const
{
    if (connectStep_ != ConnectStep::Connect)
        return;
    const auto status = action.message ? static_cast<int>(action.message->GetStatus()) : -1;
    if (status == static_cast<int>(BrimbleAPI::IntercomStatus::Connected)) {
        // The connected window comes with the resource list, after the matrices.
        awaitConnectStep(ConnectStep::MatrixList);
    } else if (status == static_cast<int>(BrimbleAPI::IntercomStatus::SecureAuthNeeded)
               || status == static_cast<int>(BrimbleAPI::IntercomStatus::InsecureAuthNeeded)) {
        // The login dialog waits for the user, for as long as the user takes.
        connectStep_ = ConnectStep::Login;
        connectAnswerTimer_->stop();
    } else {
        // A refusal: the API handler shows it.
        endConnectSequence();
    }
}

void ApplicationActionHandler::awaitLoginAnswer() const
{
    if (auto* vs = byAlias<VisualStateModel>(context_.entityContext, "vsModel"))
        vs->setIsIntercomLoginPending(true);
    awaitConnectStep(ConnectStep::LoginAnswer);
}

void ApplicationActionHandler::loginAnswered() const
{
    if (auto* vs = byAlias<VisualStateModel>(context_.entityContext, "vsModel"))
        vs->setIsIntercomLoginPending(false);
    if (connectStep_ == ConnectStep::LoginAnswer) {
        connectStep_ = ConnectStep::Login;
        connectAnswerTimer_->stop();
    }
}

void ApplicationActionHandler::process(const BrimbleApiClient::IntercomLoginResponseAction& action) const
{
    const bool loggedIn = action.message
        && static_cast<int>(action.message->GetLoginStatus()) == static_cast<int>(BrimbleAPI::AuthStatus::LoggedIn);
    const bool waited = connectStep_ == ConnectStep::Login || connectStep_ == ConnectStep::LoginAnswer;
    loginAnswered();
    if (waited && loggedIn)
        awaitConnectStep(ConnectStep::MatrixList);
}

void ApplicationActionHandler::process(const BrimbleApiClient::UsernameAuthorizationResponseAction& action) const
{
    // The secure login goes out with these tokens: its answer is waited for
    // anew. (When the bridge asks anew instead, the API handler ends the
    // wait and the user is asked.)
    if (action.message && connectStep_ == ConnectStep::LoginAnswer)
        awaitConnectStep(ConnectStep::LoginAnswer);
}

void ApplicationActionHandler::loginTimedOut() const
{
    auto* app = byAlias<ApplicationModel>(context_.entityContext, "appModel");
    auto* vs = byAlias<VisualStateModel>(context_.entityContext, "vsModel");
    auto* active = byAlias<IntercomDevice>(context_.entityContext, "activeIntercom");
    if (!app || !vs || !active)
        return;
    if (app->intercomConnectionStatus() == IntercomConnectionState::CONNECTING) {
        // The bridge may still be at it: the attempt is over for it too.
        if (failConnectAttempt("no answer to the login")) {
            app->setIntercomConnectionError(IntercomConnectionErrorType::LOGIN_NO_RESPONSE);
            if (context_.apiClient)
                context_.apiClient->IntercomDisconnect();
        }
        return;
    }
    if (app->intercomConnectionStatus() == IntercomConnectionState::DISCONNECTED
        && !active->connectionString().isEmpty()) {
        // Logging in again after a loss: the session is still away; the
        // bridge asks again once it can.
        abandonLogin(context_.entityContext, vs);
        active->setIntercomStatus(IntercomStatusState::UNABLE_TO_CONNECT);
        vs->setIsIntercomConnectionLostWindowVisible(true);
        qWarning() << "No answer to the login at intercom" << active->deviceName() << "at"
                   << active->connectionString() << "- waiting for it to come back";
    }
}

void ApplicationActionHandler::process(const BrimbleApiClient::MatrixListResponseAction& action) const
{
    if (connectStep_ == ConnectStep::MatrixList && action.message)
        awaitConnectStep(ConnectStep::ResourceList);
}

void ApplicationActionHandler::process(const BrimbleApiClient::KeyAssignmentResourceListResponseAction& action) const
{
    // The API handler shows the connected window with it, also when the
    // matrix list before it never came.
    auto* app = byAlias<ApplicationModel>(context_.entityContext, "appModel");
    const bool listsAwaited = connectStep_ == ConnectStep::MatrixList || connectStep_ == ConnectStep::ResourceList;
    if (listsAwaited && action.message && app
        && app->intercomConnectionStatus() == IntercomConnectionState::CONNECTED)
        endConnectSequence();
}

void ApplicationActionHandler::connectStepTimedOut() const
{
    const ConnectStep step = std::exchange(connectStep_, ConnectStep::None);
    if (step == ConnectStep::LoginAnswer) {
        const auto* vs = byAlias<VisualStateModel>(context_.entityContext, "vsModel");
        if (vs && vs->isIntercomLoginPending())
            loginTimedOut();
        else
            connectStep_ = ConnectStep::Login; // the user's turn again
        return;
    }
    auto* app = byAlias<ApplicationModel>(context_.entityContext, "appModel");
    if (!app)
        return;
    if (app->intercomConnectionStatus() == IntercomConnectionState::CONNECTING) {
        // The bridge may still be trying: the attempt is over for it too.
        if (failConnectAttempt("no answer to the connect request") && context_.apiClient)
            context_.apiClient->IntercomDisconnect();
        return;
    }
    if (app->intercomConnectionStatus() != IntercomConnectionState::CONNECTED
        || (step != ConnectStep::MatrixList && step != ConnectStep::ResourceList))
        return;
    // The bridge holds a session whose lists never came: it ends (the
    // disconnect tells the bridge), and the user sees the failed connect
    // instead of a connecting window that stays up for good.
    auto* vs = byAlias<VisualStateModel>(context_.entityContext, "vsModel");
    auto* active = byAlias<IntercomDevice>(context_.entityContext, "activeIntercom");
    if (!vs || !active)
        return;
    const QString address = active->connectionString();
    const QString name = active->deviceName();
    disconnectFromIntercom();
    CloseAllDialogWindows(true);
    closeConnectedOnlyDialogs(vs);
    // Kept for the failure dialog and a new attempt.
    active->setConnectionString(address);
    active->setIntercomStatus(IntercomStatusState::UNABLE_TO_CONNECT);
    app->setIntercomConnectionError(IntercomConnectionErrorType::NO_RESPONSE);
    vs->setIsIntercomConnectFailureWindowVisible(true);
    qWarning() << "Unable to connect to intercom" << name << "at" << address << "- no answer to the"
               << (step == ConnectStep::MatrixList ? "matrix list request" : "resource list request");
}

bool ApplicationActionHandler::failConnectAttempt(const char* reason) const
{
    endConnectSequence();
    auto* app = byAlias<ApplicationModel>(context_.entityContext, "appModel");
    auto* vs = byAlias<VisualStateModel>(context_.entityContext, "vsModel");
    auto* active = byAlias<IntercomDevice>(context_.entityContext, "activeIntercom");
    if (!app || !vs || !active || app->intercomConnectionStatus() != IntercomConnectionState::CONNECTING)
        return false;
    active->setIntercomStatus(IntercomStatusState::UNABLE_TO_CONNECT);
    vs->setIsIntercomConnectingWindowVisible(false);
    app->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
    app->setIntercomConnectionError(IntercomConnectionErrorType::NO_RESPONSE);
    vs->setIsIntercomConnectFailureWindowVisible(true);
    abandonLogin(context_.entityContext, vs);
    if (reason)
        qWarning() << "Unable to connect to intercom" << active->deviceName() << "at" << active->connectionString()
                   << "-" << reason;
    else
        qWarning() << "Unable to connect to intercom" << active->deviceName() << "at" << active->connectionString();
    return true;
}

void ApplicationActionHandler::process(const IntercomDisconnectingAction&) const
{
    auto* app = byAlias<ApplicationModel>(context_.entityContext, "appModel");
    if (!app)
        return;
    switch (app->intercomConnectionStatus()) {
    case IntercomConnectionState::DISCONNECTING:
        qDebug() << "Cancelling Disconnection, Setting Active Intercom status to Connected";
        app->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
        break;
    case IntercomConnectionState::DISCONNECTED:
        // Nothing to leave: the status keeps telling that no intercom is connected.
        qDebug() << "Intercom already disconnected, status stays Disconnected";
        break;
    default:
        qDebug() << "Setting Active Intercom status to Disconnecting";
        app->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTING);
        break;
    }
}

void ApplicationActionHandler::process(const IntercomDisconnectAction&) const
{
    disconnectFromIntercom();
}

void ApplicationActionHandler::process(const BrimbleApiClient::ChangeResponseAction& action) const
{
    auto* app = byAlias<ApplicationModel>(context_.entityContext, "appModel");
    auto* fileMode = byAlias<FileModeModel>(context_.entityContext, "fileModeModel");
    if (!app || !fileMode || fileMode->isInFileMode())
        return;
    const bool leaving = app->isClosing() || app->intercomConnectionStatus() == IntercomConnectionState::DISCONNECTING;
    if (!leaving)
        return;
    // A failed apply leaves the changes pending on the bridge: neither quit
    // nor disconnect as if they had been applied. The close or disconnect is
    // called off and the user is told (unless the bridge's own words are
    // already shown); the counts are read back.
    if (!action.message || action.message->GetStatus() != BrimbleAPI::MessageStatus::Success) {
        qWarning() << "Changes were not applied; staying connected";
        app->setIsClosing(false);
        if (app->intercomConnectionStatus() == IntercomConnectionState::DISCONNECTING)
            app->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
        auto* vs = byAlias<VisualStateModel>(context_.entityContext, "vsModel");
        if (vs && !vs->isBridgeMessageWindowVisible())
            vs->showBridgeMessage(QStringLiteral(
                "Changes not applied. The intercom stays connected and the changes are still pending."));
        if (context_.apiClient)
            context_.apiClient->RequestPendingChangeCounts();
        return;
    }
    if (app->isClosing()) {
        QCoreApplication::quit();
        return;
    }
    disconnectFromIntercom();
}

void ApplicationActionHandler::process(const BrimbleApiClient::BridgeConnectionStatusChangedAction& action) const
{
    qDebug() << "Bridge Connected changed to " << action.connected;
    auto* app = byAlias<ApplicationModel>(context_.entityContext, "appModel");
    auto* vs = byAlias<VisualStateModel>(context_.entityContext, "vsModel");
    if (!app || !vs)
        return;
    const bool wasDown = app->bridgeConnectionStatus() == BridgeConnectionState::DISCONNECTED;
    app->setBridgeConnectionStatus(action.connected ? BridgeConnectionState::CONNECTED : BridgeConnectionState::DISCONNECTED);
    // What the loss took (the failure window's text) stays shown until the
    // user closes that window: the bridge's return is told in it, beside
    // what went. A loss that took nothing closes the window and tells the
    // return alone.
    const bool lossToTell = !vs->bridgeLossText().isEmpty() && vs->isBridgeConnectionFailureWindowVisible();
    // Not over the window that says the user's own address was refused: it
    // opens when that one closes.
    if ((action.connected && !lossToTell) || (!action.connected && !vs->isBridgeConnectionStringInvalidWindowVisible()))
        vs->setIsBridgeConnectionFailureWindowVisible(!action.connected);
    if (action.connected) {
        if (context_.apiClient)
            context_.apiClient->RequestEndpointInformation();
        if (wasDown && !lossToTell) {
            auto* settings = byAlias<ApplicationSettings>(context_.entityContext, "applicationSettings");
            vs->setBridgeLossText(QString());
            vs->showBridgeMessage(QStringLiteral("Connected to the bridge at %1.")
                                      .arg(settings ? settings->bridgeConnectionString() : QString()),
                                  true, QStringLiteral("BRIDGE CONNECTION RESTORED"));
        }
        return;
    }
    app->setBridgeVersionString(QStringLiteral("n/a"));
    // No answer can come over a connection that is gone: the attempt failed.
    if (app->intercomConnectionStatus() == IntercomConnectionState::CONNECTING)
        failConnectAttempt("the bridge connection was lost");
    auto* fileMode = byAlias<FileModeModel>(context_.entityContext, "fileModeModel");
    const bool inFile = fileMode && fileMode->isInFileMode();
    if (app->intercomConnectionStatus() == IntercomConnectionState::CONNECTED || inFile) {
        // The session and its pending edits lived in the bridge: the failure
        // window says what went, by resource, read before the teardown.
        auto* active = byAlias<IntercomDevice>(context_.entityContext, "activeIntercom");
        const int pending = app->pendingChangesCount();
        const QStringList edits = pending > 0 && context_.entityContext
            ? pendingEditsByResource(*context_.entityContext, static_cast<int>(app->applicationAlphaLength()), pending)
            : QStringList();
        const QString session = inFile
            ? QStringLiteral("The file %1 was closed").arg(fileMode->importedFileString())
            : QStringLiteral("The session with intercom %1 ended").arg(active ? active->deviceName() : QString());
        app->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
        app->setConnectionString(QString());
        app->setIsDNS(false);
        disconnectFromIntercom();
        CloseAllDialogWindows(true);
        // Nothing of the lost session stays open, the firmware list and what
        // the bridge told of it included: the failure window is the one left.
        closeConnectedOnlyDialogs(vs);
        vs->setIsBridgeMessageWindowVisible(false);
        if (pending == 0) {
            vs->setBridgeLossText(session + QStringLiteral("; no changes were pending."));
        } else {
            const QString went = QStringLiteral("%1, and %2 pending change%3 went with it")
                                     .arg(session)
                                     .arg(pending)
                                     .arg(pending == 1 ? QString() : QStringLiteral("s"));
            vs->setBridgeLossText(edits.isEmpty() ? went + QLatin1Char('.')
                                                  : went + QStringLiteral(":\n") + edits.join(QLatin1Char('\n')));
        }
        qWarning() << "Bridge connection lost:" << session << "with" << pending << "pending changes";
    }
}

void ApplicationActionHandler::process(const BrimbleApiClient::IntercomConnectionStatusChangedAction& action) const
{
    if (!action.message)
        return;
    const BrimbleAPI::IntercomStatus status = action.message->GetStatus();
    qDebug() << "Intercom connection status changed to " << printed(status);
    auto* app = byAlias<ApplicationModel>(context_.entityContext, "appModel");
    auto* vs = byAlias<VisualStateModel>(context_.entityContext, "vsModel");
    auto* active = byAlias<IntercomDevice>(context_.entityContext, "activeIntercom");
    if (!app || !vs || !active || active->connectionString().isEmpty())
        return;

    const IntercomConnectionState::Type state = app->intercomConnectionStatus();
    if (status == BrimbleAPI::IntercomStatus::UnableToConnect) {
        if (state == IntercomConnectionState::CONNECTING) {
            failConnectAttempt(nullptr);
        } else if (state == IntercomConnectionState::CONNECTED) {
            active->setIntercomStatus(IntercomStatusState::UNABLE_TO_CONNECT);
            CloseAllDialogWindows(false);
            closeConnectedOnlyDialogs(vs);
            app->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
            app->setIntercomConnectionError(IntercomConnectionErrorType::NO_RESPONSE);
            vs->setIsIntercomConnectionLostWindowVisible(true);
            qWarning() << "Lost connection to intercom" << active->deviceName() << "at" << active->connectionString();
        }
        return;
    }
    if (status == BrimbleAPI::IntercomStatus::Connected && state == IntercomConnectionState::CONNECTING
        && (connectStep_ == ConnectStep::LoginAnswer || connectStep_ == ConnectStep::Login)) {
        // The session is connected while the login dialog is up: the login
        // went through, whether or not its answer follows. It is taken as
        // that answer, by every handler of it.
        qDebug() << "Intercom connected while its login is awaited: the login went through";
        auto loggedIn = std::make_shared<BrimbleMessages::LoginResponse>();
        loggedIn->SetLoginStatus(BrimbleAPI::AuthStatus::LoggedIn);
        if (context_.actionDispatcher)
            context_.actionDispatcher->dispatch(BrimbleApiClient::IntercomLoginResponseAction{loggedIn});
        return;
    }
    if (status == BrimbleAPI::IntercomStatus::Connected && state == IntercomConnectionState::DISCONNECTED) {
        // Back after a loss; a login asked for meanwhile is done with.
        if (connectStep_ == ConnectStep::LoginAnswer || connectStep_ == ConnectStep::Login)
            endConnectSequence();
        abandonLogin(context_.entityContext, vs);
        const bool capabilities = action.message->GetCapabilitiesChanged();
        const bool structure = action.message->GetConfigStructureChanged();
        if (capabilities || structure) {
            vs->setIsIntercomConnectionLostWindowVisible(false);
            active->setHasCapabilitiesChanged(capabilities);
            active->setHasConfigStructureChanged(structure);
            vs->setIsConfigurationChangedWindowVisible(true);
        } else {
            active->setIntercomStatus(IntercomStatusState::CONNECTED);
            vs->setIsIntercomConnectionLostWindowVisible(false);
            app->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
            vs->setIsIntercomReconnectedWindowVisible(true);
            qWarning() << "Reconnected to intercom" << active->deviceName() << "at" << active->connectionString();
        }
    }
}

void ApplicationActionHandler::disconnectFromIntercom() const
{
    if (!context_.entityContext)
        return;
    velmoclient::EntityContext& context = *context_.entityContext;
    qDebug() << "Disconnecting from Active Intercom";
    endConnectSequence();

    auto* app = byAlias<ApplicationModel>(&context, "appModel");
    auto* active = byAlias<IntercomDevice>(&context, "activeIntercom");
    auto* settings = byAlias<ApplicationSettings>(&context, "applicationSettings");
    auto* user = byAlias<UserModel>(&context, "currentUser");
    auto* state = byAlias<ApplicationState>(&context, "appState");
    auto* configuration = byAlias<IntercomConfigurationModel>(&context, "intercomConfigurationModel");
    auto* fileMode = byAlias<FileModeModel>(&context, "fileModeModel");
    auto* merge = byAlias<MergeFileChangeModel>(&context, "mergeFileChangeModel");
    if (!app || !active || !state)
        return;

    if (app->intercomConnectionStatus() != IntercomConnectionState::DISCONNECTED)
        app->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
    if (context_.apiClient)
        context_.apiClient->IntercomDisconnect();
    if (auto* vs = byAlias<VisualStateModel>(&context, "vsModel")) {
        vs->setIsIntercomLoginPending(false);
        vs->setIsIntercomLoginAgain(false);
        vs->setLoginUsername(QString());
    }

    active->setDeviceName(QString());
    active->setDescription(QString());
    active->setConnectionString(QString());
    active->setIpPartner(QStringLiteral("0.0.0.0"));
    active->setIntercomType(IntercomDeviceType::UNKNOWN);
    active->setIntercomStatus(IntercomStatusState::UNKNOWN);
    active->setFrameCount(0);
    active->setPortCount(0);
    active->setKeyCountPerPage(0);
    active->setTalkLevelCount(0);
    active->setPartyLineCount(0);
    active->setIfbCount(0);
    active->setSpecialListCount(0);
    active->setIfbSpecialListCount(0);
    active->setGpiInputCount(0);
    active->setGpiOutputCount(0);
    active->setIsoCount(0);
    active->setAssignmentGroupCount(0);
    active->setUplResourceCount(0);

    if (settings)
        app->setApplicationAlphaLength(settings->preferredAlphaLength());
    app->setShowSecondaryDescriptions(true);
    if (user) {
        user->setUsername(QString());
        user->setPassword(QString());
    }
    state->portEditorKeyAssignmentSelectionModels()->clear();
    state->imKeyAssignmentSelectionModels()->clear();
    state->keyPanelKeyCopySelections()->clear();
    state->keyPanelFirmwares()->clear();

    detachAll<KeyPanelFirmware>(context);
    for (IntercomManagerItemViewModel* item : context.findAll<IntercomManagerItemViewModel>([](auto*) { return true; })) {
        context.detach(item->keyAssignmentResource()->getId());
    }
    removeAll<IntercomManagerItemViewModel>(context, state->intercomManagerItemViewModels());
    removeAll<InputAlphaResource>(context, state->inputAlphaResources());
    removeAll<MatrixResource>(context, state->matrixResources());

    if (auto* properties = firstOf<PropertyEditorViewModel>(context)) {
        properties->setTargetObjectType(PropertyEditorViewModelTargetObjectType::NONE);
        properties->setPort(Port::build());
        properties->setResource(KeyAssignmentResource::build());
        properties->setInputAlpha(InputAlphaResource::build());
    }
    if (auto* sl = firstOf<SpecialListEditorViewModel>(context)) {
        sl->setNullAssignmentResource(KeyAssignmentResource::build());
        sl->setActiveSL(SpecialListModel::build());
    }
    detachAll<SpecialListModel>(context);
    if (auto* ifbsl = firstOf<IFBSpecialListEditorViewModel>(context)) {
        ifbsl->setNullAssignmentResource(KeyAssignmentResource::build());
        ifbsl->setActiveIfbSl(IFBSpecialListModel::build());
    }
    detachAll<IFBSpecialListModel>(context);
    if (auto* ifb = firstOf<IFBEditorViewModel>(context))
        ifb->setActiveIfb(IfbModel::build());
    detachAll<IfbModel>(context);
    if (auto* agrp = firstOf<AssignmentGroupEditorViewModel>(context)) {
        agrp->setNullAssignmentResource(KeyAssignmentResource::build());
        agrp->setActiveAGRP(AssignmentGroupModel::build());
    }
    detachAll<AssignmentGroupModel>(context);
    removeAll<AssignmentGroupResource>(context, state->agrpResources());
    if (auto* names = firstOf<NameEditorViewModel>(context)) {
        names->reset();
        names->setEditNameVm(EditNameChangeViewModel::build());
    }
    removeAll<NameModel>(context, state->nameModels());
    detachAll<TallyStates>(context);
    if (auto* pl = firstOf<PartyLineEditorViewModel>(context)) {
        pl->setActivePL(PartyLineModel::build());
        pl->setPermanentTalkersCount(0);
        pl->setPermanentListenersCount(0);
        pl->setPermanentTalkersCount_changed(false);
        pl->setPermanentListenersCount_changed(false);
    }
    detachAll<PartyLineModel>(context);
    for (PortEditorViewModel* editor : context.findAll<PortEditorViewModel>([](auto*) { return true; })) {
        editor->setActivePort(context.build<Port>());
        // The next intercom's first port is asked for these editors again.
        editor->setRequestedPortIndex(0);
        editor->setActiveSetupPage(context.build<SetupPage>());
        editor->setDisplayMode(PortEditorDisplayMode::KEYPANEL_MODE);
        editor->setActiveSetupPageIndex(-1);
        editor->setActiveKeyPanelIndex(-1);
    }
    detachAll<Port>(context);
    detachAll<SetupPage>(context);
    detachAll<KeyPanel>(context);
    detachAll<HardwareKeyPanel>(context);
    // What the ports, pages and keypanels were made of goes with them: the
    // next intercom's answers build their own, so these were left behind by
    // every session (the editors' search entries, keys, assignments, gains,
    // key activity and panel devices).
    for (PortEditorViewModel* editor : context.findAll<PortEditorViewModel>([](auto*) { return true; }))
        editor->pageSearchViewModels()->clear();
    detachAll<PageSearchViewModel>(context);
    detachAll<KeyPanelKey>(context);
    detachAll<KeyAssignment>(context);
    detachAll<KeyActivity>(context);
    detachAll<GainModel>(context);
    detachAll<PanelDevice>(context);

    clearPendingChangeCounts(*app);

    if (configuration) {
        configuration->reset();
        configuration->setTestResult(ConfigurationChangeResult::UNKNOWN);
    }
    removeAll<IntercomFrameModel>(context, state->intercomFrameModels());
    removeAll<RedundantFrameModel>(context, state->redundantFrameModels());
    if (auto* setup = firstOf<IntercomFrameSetupViewModel>(context)) {
        setup->reset();
        // Every entry of its own lists, whatever their length.
        const auto frames = setup->intercomFrameModels()->list();
        for (const auto& frame : frames) {
            if (!frame)
                continue;
            setup->intercomFrameModels()->remove(frame->getId());
            context.detach(frame->getId());
        }
        setup->intercomFrameModels()->clear();
        const auto redundant = setup->redundantFrameModels()->list();
        for (const auto& frame : redundant) {
            if (!frame)
                continue;
            setup->redundantFrameModels()->remove(frame->getId());
            context.detach(frame->getId());
        }
        setup->redundantFrameModels()->clear();
    }

    if (fileMode) {
        fileMode->setIsInFileMode(false);
        fileMode->setImportedFileString(QString());
        fileMode->setFileModeFilePath(QString());
        fileMode->setMergeSoureFilePath(QString());
        fileMode->setIsFileSaveCompleted(false);
        fileMode->setOpenNoticeDue(false);
    }

    if (merge) {
        detachAll<MergePortKeypanelChangeModel>(context);
        const auto ports = merge->mergePortChangeModels()->list();
        for (const auto& port : ports) {
            if (!port)
                continue;
            port->mergePortKeypanelChangeModels()->clear();
            merge->mergePortChangeModels()->remove(port->getId());
            context.detach(port->getId());
        }
        merge->mergePortChangeModels()->clear();
        for (const auto& setup : merge->mergePortSetupChangeModels()->list()) {
            if (!setup)
                continue;
            for (const auto& page : setup->mergeSetupPageChangeModels()->list()) {
                if (!page)
                    continue;
                for (const auto& key : page->mergeKeyPanelKeyChangeModels()->list()) {
                    if (!key)
                        continue;
                    key->tempListenKeys()->clear();
                    key->tempTalkKeys()->clear();
                }
                page->mergeKeyPanelKeyChangeModels()->clear();
            }
            setup->mergeSetupPageChangeModels()->clear();
        }
        merge->reset();
    }
    detachAll<KeyAssignmentResource>(context);
}

void ApplicationActionHandler::CloseAllDialogWindows(bool keepBridgeFailureWindow) const
{
    auto* vs = byAlias<VisualStateModel>(context_.entityContext, "vsModel");
    if (!vs)
        return;
    if (!keepBridgeFailureWindow) {
        vs->setIsBridgeConnectionFailureWindowVisible(false);
        vs->setBridgeLossText(QString());
    }
    vs->setIsChangeIntercomNameWindowVisible(false);
    vs->setIsBridgeConnectionStringInvalidWindowVisible(false);
    vs->setIsIntercomConnectWindowVisible(false);
    vs->setIsIntercomConnectingWindowVisible(false);
    vs->setIsIntercomConnectSuccessWindowVisible(false);
    vs->setIsIntercomConnectFailureWindowVisible(false);
    vs->setIsIntercomConnectionLostWindowVisible(false);
    vs->setIsIntercomReconnectedWindowVisible(false);
    vs->setIsAvailableIntercomWindowVisible(false);
    vs->setIsIntercomLoginWindowVisible(false);
    vs->setIsIntercomAuthenticationErrorVisible(false);
    vs->setIsIntercomInformationWindowVisible(false);
    vs->setIsAppAboutWindowVisible(false);
    vs->setIsAppSettingsWindowVisible(false);
    vs->setIsClearPendingChangesWindowVisible(false);
    vs->setIsFrameSetupWindowVisible(false);
    vs->setIsPortAllocationWindowVisible(false);
    vs->setIsWorkspacesSavePopupVisible(false);
    vs->setIsWorkspacesErrorDialogVisible(false);
    vs->setIsExportingToFileDialogVisible(false);
    vs->setIsResourceImportPendingChangesWarningDialogVisible(false);
    vs->setIsResourceChangeResultDialogVisible(false);
    vs->setIsLoadFileDisconnectDialogVisible(false);
    vs->setIsFileModeConnectToIntercomDialogVisible(false);
    vs->setIsDuplicatesDialogVisible(false);
    vs->setIsFileModeResultDialogVisible(false);
    vs->setIsExportResultDialogVisible(false);
    vs->setIsDuplicatesLoadingDialogVisible(false);
    vs->setIsSwitchToFileModeDialogVisible(false);
    vs->setIsSaveFileProgressDialogVisible(false);
    vs->setIsMergeFileProgressDialogVisible(false);
    vs->setIsFileMergeResourceCapacityWarningDialogVisible(false);
    vs->setIsFileIncompatibilityErrorDialogVisible(false);
    vs->setIsRetrieveIntercomProgressDialogVisible(false);
}

} // namespace zorvan_desktopclient
