// The application controller's dialog flags, login, pending-change requests,
// remembered addresses and intercom-wide requests.

#include "handlers/application/ApplicationActionHandler.h"
#include "handlers/application/ConnectedDialogs.h"

#include "AllEntities.h"

#include "messages/data/Alphas.h"
#include "messages/data/Frame.h"
#include "messages/data/FrameMapping.h"

#include <velmoclient/EntityContext.h>

#include <QDebug>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace zorvan_desktopclient {

namespace {

template <typename T>
T* alias(const ActionHandlerContext& context, const char* name)
{
    return context.entityContext ? context.entityContext->getByAlias<T>(QString::fromLatin1(name)) : nullptr;
}

template <typename T>
T* first(const ActionHandlerContext& context)
{
    return context.entityContext ? context.entityContext->find<T>([](T*) { return true; }) : nullptr;
}

bool connected(const ActionHandlerContext& context)
{
    const auto* app = alias<ApplicationModel>(context, "appModel");
    return app && app->intercomConnectionStatus() == IntercomConnectionState::CONNECTED;
}

// Shows a connected-only dialog only while connected; hiding is always
// allowed, so a dialog whose session went away can still be closed.
template <typename Setter>
void showConnectedOnly(const ActionHandlerContext& context, bool show, Setter setter)
{
    auto* vs = alias<VisualStateModel>(context, "vsModel");
    if (!vs)
        return;
    if (show && !connected(context))
        return;
    (vs->*setter)(show);
}

// The active entity of a list editor when it is a list the registry knows,
// i.e. the editor shows one; null while it shows nothing.
template <typename T>
T* shownEntity(const ActionHandlerContext& context, const QSharedPointer<T>& entity)
{
    if (!entity || !context.entityContext || !context.entityContext->contains(entity->getId()))
        return nullptr;
    return entity.data();
}

template <typename Editor, typename Entity>
const Entity* listToClear(const ActionHandlerContext& context, QSharedPointer<Entity> (Editor::*active)() const,
                          const char* what)
{
    const Editor* editor = first<Editor>(context);
    const Entity* list = editor ? shownEntity(context, (editor->*active)()) : nullptr;
    if (!list || list->resourceIndex() < 1) {
        qWarning() << "Clear" << what << "changes: no" << what << "is shown";
        return nullptr;
    }
    return list;
}

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

enum class NameLength { Four, Six, Eight };

QString alphaOf(const MatrixResource& resource, NameLength length)
{
    switch (length) {
    case NameLength::Four:
        return resource.alpha_4();
    case NameLength::Six:
        return resource.alpha_6();
    case NameLength::Eight:
        return resource.alpha_8();
    }
    return QString();
}

MatrixResource* intercomNameResource(const ActionHandlerContext& context)
{
    if (!context.entityContext)
        return nullptr;
    auto* resource = context.entityContext->find<MatrixResource>([](MatrixResource* r) { return r->matrixIndex() == 0; });
    if (!resource)
        qWarning() << "Intercom name change: the intercom's own name is not known";
    return resource;
}

// A name typed at one length also renames the longer lengths that still
// carried the same text; a longer name the user made different keeps its own.
void sendNameChange(const ActionHandlerContext& context, NameLength start, const QString& text)
{
    const MatrixResource* resource = intercomNameResource(context);
    if (!resource)
        return;
    BrimbleMessages::Data::Alphas alphas;
    const QString old = alphaOf(*resource, start);
    const bool changed = old != text;
    if (changed) {
        switch (start) {
        case NameLength::Four:
            alphas.SetAlpha4(utf8(text));
            break;
        case NameLength::Six:
            alphas.SetAlpha6(utf8(text));
            break;
        case NameLength::Eight:
            alphas.SetAlpha8(utf8(text));
            break;
        }
        if (start == NameLength::Four && resource->alpha_6() == old)
            alphas.SetAlpha6(utf8(text));
        if (start != NameLength::Eight && resource->alpha_8() == old)
            alphas.SetAlpha8(utf8(text));
        if (resource->alpha_8U() == old)
            alphas.SetAlpha8U(utf8(text));
    }
    if (context.apiClient)
        context.apiClient->RequestIntercomNameChange(alphas);
}

} // namespace

void closeConnectedOnlyDialogs(VisualStateModel* vs)
{
    if (!vs)
        return;
    vs->setIsChangeIntercomNameWindowVisible(false);
    vs->setIsPortAllocationWindowVisible(false);
    vs->setIsDeviceFirmwareWindowVisible(false);
}

// ---------------------------------------------------------------------------
// Dialog flags.

#define ORVEL_SHOW_ACTION(Action, setter)                                    \
    void ApplicationActionHandler::process(const Action& action) const       \
    {                                                                        \
        if (auto* vs = alias<VisualStateModel>(context_, "vsModel"))         \
            vs->setter(action.bShow);                                        \
    }
#define ORVEL_DIALOG_ACTION(Action)
#include "handlers/application/ApplicationDialogActions.def"
#undef ORVEL_DIALOG_ACTION
#undef ORVEL_SHOW_ACTION

// The failure window waits while the window saying that the user's own
// address was refused is up, so that it does not cover it.
void ApplicationActionHandler::process(const ShowBridgeConnectionInvalidWindowAction& action) const
{
    auto* vs = alias<VisualStateModel>(context_, "vsModel");
    auto* app = alias<ApplicationModel>(context_, "appModel");
    if (!vs || !app)
        return;
    vs->setIsBridgeConnectionStringInvalidWindowVisible(action.bShow);
    if (!action.bShow && app->bridgeConnectionStatus() == BridgeConnectionState::DISCONNECTED)
        vs->setIsBridgeConnectionFailureWindowVisible(true);
}

// What the loss took stays readable until the user closes the window that
// tells it; closed, it is told nowhere any more.
void ApplicationActionHandler::process(const ShowBridgeConnectionFailureWindowAction& action) const
{
    auto* vs = alias<VisualStateModel>(context_, "vsModel");
    if (!vs)
        return;
    vs->setIsBridgeConnectionFailureWindowVisible(action.bShow);
    if (!action.bShow)
        vs->setBridgeLossText(QString());
}

void ApplicationActionHandler::process(const ShowAvailableIntercomWindowAction& action) const
{
    auto* vs = alias<VisualStateModel>(context_, "vsModel");
    if (!vs)
        return;
    if (action.bShow) {
        if (context_.apiClient)
            context_.apiClient->StartIntercomQuery();
        vs->setIsAvailableIntercomWindowVisible(true);
        return;
    }
    if (context_.apiClient)
        context_.apiClient->StopIntercomQuery();
    // Every found intercom is forgotten, so the next search starts empty; the
    // active intercom is an entity of its own and stays.
    auto* entities = context_.entityContext;
    auto* state = alias<ApplicationState>(context_, "appState");
    const auto* active = alias<IntercomDevice>(context_, "activeIntercom");
    const QUuid activeId = active ? active->getId() : QUuid();
    const auto found = entities->findAll<IntercomDevice>([&](IntercomDevice* d) { return d->getId() != activeId; });
    for (const IntercomDevice* device : found) {
        const QUuid id = device->getId();
        if (state)
            state->availableIntercoms()->remove(id);
        entities->detach(id);
    }
    vs->setIsAvailableIntercomWindowVisible(false);
}

void ApplicationActionHandler::process(const ShowIntercomLoginWindowAction& action) const
{
    auto* vs = alias<VisualStateModel>(context_, "vsModel");
    if (!vs)
        return;
    vs->setIsIntercomLoginWindowVisible(action.bShow);
    vs->setIsIntercomAuthenticationErrorVisible(false);
    // A login given up keeps no password.
    if (!action.bShow) {
        if (auto* user = alias<UserModel>(context_, "currentUser"))
            user->setPassword(QString());
    }
}

void ApplicationActionHandler::process(const ShowChangeIntercomNameWindowAction& action) const
{
    showConnectedOnly(context_, action.bShow, &VisualStateModel::setIsChangeIntercomNameWindowVisible);
}

void ApplicationActionHandler::process(const ShowPortAllocationWindowAction& action) const
{
    showConnectedOnly(context_, action.bShow, &VisualStateModel::setIsPortAllocationWindowVisible);
}

void ApplicationActionHandler::process(const ShowDeviceFirmwareWindowAction& action) const
{
    showConnectedOnly(context_, action.bShow, &VisualStateModel::setIsDeviceFirmwareWindowVisible);
}

void ApplicationActionHandler::process(const SetKeypanelActiveFocusAction& action) const
{
    if (auto* vs = alias<VisualStateModel>(context_, "vsModel"))
        vs->setActiveFocusKeypanelEditor(action.widgetId);
}

void ApplicationActionHandler::process(const SetCurrentWidgetFocusAction& action) const
{
    if (auto* vs = alias<VisualStateModel>(context_, "vsModel"))
        vs->setActiveFocusWidgetId(action.widgetId);
}

void ApplicationActionHandler::process(const SetWorkspacesNameErrorAction& action) const
{
    if (auto* vs = alias<VisualStateModel>(context_, "vsModel"))
        vs->setWorkspaceNameError(action.fileString);
}

// ---------------------------------------------------------------------------
// Login.

void ApplicationActionHandler::process(const IntercomLoginAction& action) const
{
    qDebug() << "Sign in for selected intercoms";
    const auto* active = alias<IntercomDevice>(context_, "activeIntercom");
    auto* user = alias<UserModel>(context_, "currentUser");
    if (!active || !user)
        return;
    // One login at a time: a second one would get no answer of its own while
    // the bridge works on the first. The dialog shows the wait.
    const auto* vs = alias<VisualStateModel>(context_, "vsModel");
    if (vs && vs->isIntercomLoginPending()) {
        qDebug() << "A login is under way; waiting for its answer";
        return;
    }
    switch (active->intercomStatus()) {
    case IntercomStatusState::INSECURE_AUTH_NEEDED:
        // The bridge takes a login for the address it reported: a host name
        // or an address with a port, as typed, would never match it.
        if (context_.apiClient)
            context_.apiClient->UnsecureLoginToIntercom(
                utf8(active->ipAddress().isEmpty() ? active->connectionString() : active->ipAddress()),
                utf8(action.username), utf8(action.password));
        // The password has gone out; nothing needs it any more.
        user->setUsername(action.username);
        user->setPassword(QString());
        awaitLoginAnswer();
        break;
    case IntercomStatusState::SECURE_AUTH_NEEDED:
        // Held only until the bridge's authorisation answer turns it into a
        // digest (or the login is given up).
        user->setUsername(action.username);
        user->setPassword(action.password);
        if (context_.apiClient)
            context_.apiClient->SetUsernameAuthorization(utf8(action.username));
        awaitLoginAnswer();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Pending changes. The counters are the bridge's: they drop when its change
// response confirms the clear or apply, never before.

void ApplicationActionHandler::process(const PreviewChangesAction&) const
{
    if (context_.apiClient)
        context_.apiClient->PreviewChanges();
}

void ApplicationActionHandler::process(const ApplyAllChangesAction&) const
{
    if (context_.apiClient)
        context_.apiClient->ApplyAllChanges();
}

void ApplicationActionHandler::process(const ClearChangesAction&) const
{
    if (context_.apiClient)
        context_.apiClient->ClearChanges();
}

void ApplicationActionHandler::process(const ClearPortChangesAction& action) const
{
    if (!context_.entityContext)
        return;
    const auto* editor = context_.entityContext->find<PortEditorViewModel>(
        [&](PortEditorViewModel* vm) { return vm->widgetId() == action.widgetId; });
    const Port* port = editor ? shownEntity(context_, editor->activePort()) : nullptr;
    if (!port || port->portIndex() < 1) {
        qWarning() << "Clear port changes: no port is shown in keypanel editor" << action.widgetId;
        return;
    }
    if (context_.apiClient)
        context_.apiClient->ClearPortChanges({port->portIndex() - 1});
}

void ApplicationActionHandler::process(const ClearIfbChangesAction&) const
{
    const IfbModel* ifb = listToClear(context_, &IFBEditorViewModel::activeIfb, "IFB");
    if (!ifb || !context_.apiClient)
        return;
    // The output gain's change is its own; it is cleared before the IFB.
    const KeyAssignmentResource* output = shownEntity(context_, ifb->outputPort());
    if (ifb->isOutputGain_changed() && output && output->keyAssignmentIndex() >= 1)
        context_.apiClient->ClearOutputGainChanges({output->keyAssignmentIndex() - 1});
    context_.apiClient->ClearIfbChanges({ifb->resourceIndex() - 1});
}

void ApplicationActionHandler::process(const ClearPartyLineChangesAction&) const
{
    const PartyLineModel* list = listToClear(context_, &PartyLineEditorViewModel::activePL, "party line");
    if (list && context_.apiClient)
        context_.apiClient->ClearPartyLineChanges({list->resourceIndex() - 1});
}

void ApplicationActionHandler::process(const ClearIFBSpecialListChangesAction&) const
{
    const IFBSpecialListModel* list =
        listToClear(context_, &IFBSpecialListEditorViewModel::activeIfbSl, "IFB special list");
    if (list && context_.apiClient)
        context_.apiClient->ClearIFBSpecialListChanges({list->resourceIndex() - 1});
}

void ApplicationActionHandler::process(const ClearSpecialListChangesAction&) const
{
    const SpecialListModel* list = listToClear(context_, &SpecialListEditorViewModel::activeSL, "special list");
    if (list && context_.apiClient)
        context_.apiClient->ClearSpecialListChanges({list->resourceIndex() - 1});
}

void ApplicationActionHandler::process(const ClearAssignmentGroupChangesAction&) const
{
    const AssignmentGroupModel* list =
        listToClear(context_, &AssignmentGroupEditorViewModel::activeAGRP, "assignment group");
    if (list && context_.apiClient)
        context_.apiClient->ClearAssignmentGroupChanges({list->resourceIndex() - 1});
}

// ---------------------------------------------------------------------------
// Address, connection history and name settings.

void ApplicationActionHandler::process(const UpdateConnectionStringAction& action) const
{
    if (auto* app = first<ApplicationModel>(context_)) {
        app->setConnectionString(action.connectionString);
        app->setIsDNS(action.isDNS);
    }
}

void ApplicationActionHandler::process(const ClearConnectionStringAction&) const
{
    if (auto* app = first<ApplicationModel>(context_)) {
        app->setConnectionString(QString());
        app->setIsDNS(false);
    }
}

void ApplicationActionHandler::process(const RemoveIntercomConnectionHistoryEntryAction& action) const
{
    if (!context_.entityContext)
        return;
    const auto* entry = context_.entityContext->find<IntercomConnectionHistoryEntry>(
        [&](IntercomConnectionHistoryEntry* e) { return e->getId() == action.resource; });
    if (!entry)
        return;
    const QUuid id = entry->getId();
    if (auto* settings = alias<ApplicationSettings>(context_, "applicationSettings"))
        settings->intercomConnectionHistoryEntrys()->remove(id);
    context_.entityContext->detach(id);
}

void ApplicationActionHandler::process(const ClearAllIntercomConnectionHistoryAction&) const
{
    if (auto* settings = alias<ApplicationSettings>(context_, "applicationSettings"))
        settings->intercomConnectionHistoryEntrys()->clear();
    if (context_.entityContext)
        context_.entityContext->detachAllByType<IntercomConnectionHistoryEntry>();
}

void ApplicationActionHandler::process(const StartupLayoutChangedAction& action) const
{
    if (auto* settings = alias<ApplicationSettings>(context_, "applicationSettings"))
        settings->setStartupLayout(action.fileString);
}

void ApplicationActionHandler::process(const DefaultFileLocationChangedAction& action) const
{
    if (action.fileString.isEmpty()) {
        qWarning() << "Default file location: no file was given";
        return;
    }
    if (auto* settings = alias<ApplicationSettings>(context_, "applicationSettings"))
        settings->setDefaultFileLocation(QFileInfo(action.fileString).absolutePath());
}

void ApplicationActionHandler::process(const SaveApplicationSettingsAction& action) const
{
    if (action.preferredAlphaLength < AlphaFormat::ALPHA_4 || action.preferredAlphaLength > AlphaFormat::ALPHA_8U) {
        qWarning() << "invalid value for int to AlphaFormat::Type conversion" << action.preferredAlphaLength;
        return;
    }
    auto* settings = alias<ApplicationSettings>(context_, "applicationSettings");
    if (!settings)
        return;
    const auto length = static_cast<AlphaFormat::Type>(action.preferredAlphaLength);
    settings->setPreferredAlphaLength(length);
    settings->setIsSortedByAlpha(action.alphaSortSetting);
    settings->setUseKeyPanelAlphaLength(action.useKeyPanelAlphaLength);
    settings->setForceUpperCaseAlphasAscii(action.forceUpperCaseAlphasAscii);
    settings->setForceUpperCaseAlphasUnicode(action.forceUpperCaseAlphasUnicode);
    if (auto* app = alias<ApplicationModel>(context_, "appModel"))
        app->setApplicationAlphaLength(settings->preferredAlphaLength());
    if (auto* state = alias<ApplicationState>(context_, "appState"))
        emit state->intercomManagerItemViewModels()->resort();
}

// ---------------------------------------------------------------------------
// Intercom name, size and configuration requests.

void ApplicationActionHandler::process(const RequestIntercomConfigurationAction&) const
{
    if (context_.apiClient)
        context_.apiClient->RequestIntercomConfiguration();
}

void ApplicationActionHandler::process(const RequestPortAllocationTableAction&) const
{
    if (context_.apiClient)
        context_.apiClient->RequestPortAllocationTable();
}

void ApplicationActionHandler::process(const RequestFrameMappingAction&) const
{
    if (context_.apiClient)
        context_.apiClient->RequestFrameMapping();
}

void ApplicationActionHandler::process(const RequestKeypanelFirmwareAction&) const
{
    if (context_.apiClient)
        context_.apiClient->RequestKeypanelFirmware();
}

void ApplicationActionHandler::process(const RequestIntercomNameAction&) const
{
    if (context_.apiClient)
        context_.apiClient->RequestIntercomName();
}

void ApplicationActionHandler::process(const ChangeIntercomNamesAction&) const
{
    if (context_.apiClient)
        context_.apiClient->ApplyIntercomNameChanges();
}

void ApplicationActionHandler::process(const ClearIntercomNameChangesAction&) const
{
    if (context_.apiClient)
        context_.apiClient->ClearIntercomNameChanges();
}

void ApplicationActionHandler::process(const IntercomNameAlpha4ChangedAction& action) const
{
    sendNameChange(context_, NameLength::Four, action.alpha4Name);
}

void ApplicationActionHandler::process(const IntercomNameAlpha6ChangedAction& action) const
{
    sendNameChange(context_, NameLength::Six, action.alpha6Name);
}

void ApplicationActionHandler::process(const IntercomNameAlpha8ChangedAction& action) const
{
    sendNameChange(context_, NameLength::Eight, action.alpha8Name);
}

void ApplicationActionHandler::process(const IntercomNameAlpha8UChangedAction& action) const
{
    const MatrixResource* resource = intercomNameResource(context_);
    if (!resource)
        return;
    BrimbleMessages::Data::Alphas alphas;
    if (resource->alpha_8U() != action.alpha8UName)
        alphas.SetAlpha8U(utf8(action.alpha8UName));
    if (context_.apiClient)
        context_.apiClient->RequestIntercomNameChange(alphas);
}

void ApplicationActionHandler::process(const RequestIntercomSizeChangeAction&) const
{
    const auto* state = alias<ApplicationState>(context_, "appState");
    const auto* edited = alias<IntercomFrameViewModel>(context_, "intercomFrameVm");
    if (!state || !edited)
        return;
    const auto& current = state->intercomFrameModels()->list();
    const auto& wanted = edited->intercomFrameModels()->list();
    const int n = static_cast<int>(std::max(current.size(), wanted.size()));
    std::vector<BrimbleMessages::Data::Frame> frames;
    for (int i = 0; i < n; ++i) {
        const IntercomFrameModel* now = i < current.size() ? current[i].data() : nullptr;
        const IntercomFrameModel* next = i < wanted.size() ? wanted[i].data() : nullptr;
        if (now && next && now->frameSize() == next->frameSize())
            continue;
        if (!now && !next)
            continue;
        BrimbleMessages::Data::Frame frame;
        frame.SetFrameIndex(i);
        // A frame that is dropped gets no ports.
        frame.SetPortCount(next ? next->frameSize() : 0);
        frames.push_back(frame);
    }
    BrimbleMessages::Data::FrameMapping mapping;
    mapping.SetFrames(frames);
    if (context_.apiClient)
        context_.apiClient->RequestIntercomSizeChange(mapping);
}

void ApplicationActionHandler::process(const CreateNewKeyPanelAction& action) const
{
    if (!context_.entityContext)
        return;
    auto viewModel = context_.entityContext->build<PortEditorViewModel>(QStringLiteral("portViewModel"));
    viewModel->setWidgetId(action.keyPanelId);
    viewModel->setDisplayMode(PortEditorDisplayMode::KEYPANEL_MODE);
    if (auto* state = alias<ApplicationState>(context_, "appState")) {
        state->portEditorViewModels()->append(viewModel);
        // The editor made right after this finds its view model at once.
        state->portEditorViewModels()->updateSync();
    }
}

} // namespace zorvan_desktopclient
