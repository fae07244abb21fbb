#include "handlers/porteditor/PortEditorActionHandler.h"

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"
#include "docking/LayoutSaver.h"
#include "handlers/porteditor/DeviceViewService.h"

#include "messages/data/Key.h"
#include "messages/data/KeyAssignment.h"
#include "messages/data/KeyChange.h"

#include <velmoclient/EntityContext.h>

#include <QDateTime>
#include <QDebug>

// Opening ports in editor windows, closing windows, applying a port's changes
// and the helpers every other operation of the handler shares.

namespace zorvan_desktopclient {

PortEditorActionHandler::PortEditorActionHandler(ActionHandlerContext context)
    : context_(context), entityContext_(context.entityContext), apiClient_(context.apiClient)
{
}

PortEditorActionHandler::~PortEditorActionHandler() = default;

PortEditorViewModel* PortEditorActionHandler::findWindow(int widgetId) const
{
    if (!entityContext_)
        return nullptr;
    return entityContext_->find<PortEditorViewModel>(
        [widgetId](PortEditorViewModel* e) { return e->widgetId() == widgetId; });
}

ApplicationState* PortEditorActionHandler::appState() const
{
    return entityContext_ ? entityContext_->getByAlias<ApplicationState>(QStringLiteral("appState")) : nullptr;
}

bool PortEditorActionHandler::propertyEditorShows(const Port& port) const
{
    auto* editor = entityContext_->find<PropertyEditorViewModel>([](PropertyEditorViewModel*) { return true; });
    if (editor == nullptr)
        return false;
    const auto resource = editor->resource();
    return resource->matrixResource()->matrixIndex() == 0 && resource->role() == 0
        && resource->keyAssignmentIndex() == port.portIndex();
}

void PortEditorActionHandler::askForFirstPageAhead(const Port& port, PortEditorViewModel& window) const
{
    // A port read before (for the Properties dock, or shown earlier) names
    // its pages and keypanels and the page its first keypanel shows: they
    // are asked for with the port, so that their answers come with the
    // port's, not a round trip after it. The port's answer decides what is
    // shown.
    const auto& keyPanels = port.keyPanels()->list();
    if (keyPanels.isEmpty() || !keyPanels.first())
        return;
    const auto& first = keyPanels.first();
    const int page = first->setupPage()->setupPageIndex();
    if (page < 0 || page >= port.pageCount())
        return;
    // In the order the port's answer would ask for them: the pages before
    // the first keypanel, which then finds them all, and the other keypanels.
    const int apiPort = port.portIndex() - 1;
    const int widgetId = window.widgetId();
    apiClient_->GetSetupPageByIndex(apiPort, page, widgetId);
    for (int i = 0; i < port.pageCount(); ++i) {
        const SetupPage* other = i == page ? nullptr : pageByIndex(port, i);
        if (other != nullptr && other->keyPanelKeys()->count() == 0)
            apiClient_->GetSetupPageByIndex(apiPort, i, widgetId);
    }
    apiClient_->GetKeyPanelByIndex(apiPort, first->keyPanelIndex(), widgetId);
    const int keyPanelCount = static_cast<int>(keyPanels.size());
    for (int i = 0; i < keyPanelCount; ++i) {
        if (i != first->keyPanelIndex())
            apiClient_->GetKeyPanelByIndex(apiPort, i, widgetId);
    }
    window.setAskedAheadPageIndex(page);
    window.setAskedAheadPageCount(port.pageCount());
    window.setAskedAheadKeyPanelCount(keyPanelCount);
}

bool PortEditorActionHandler::anotherWindowShows(const PortEditorViewModel& window) const
{
    const int portIndex = window.activePort()->portIndex();
    const int widgetId = window.widgetId();
    return entityContext_->find<PortEditorViewModel>([&](PortEditorViewModel* candidate) {
        return candidate->activePort()->portIndex() == portIndex && candidate->widgetId() != widgetId;
    }) != nullptr;
}

void PortEditorActionHandler::detachPortEntities(Port& port, bool withHardware) const
{
    for (const auto& page : port.setupPages()->list()) {
        if (page)
            entityContext_->detach(page->id());
    }
    for (const auto& keyPanel : port.keyPanels()->list()) {
        if (keyPanel)
            entityContext_->detach(keyPanel->id());
    }
    if (withHardware) {
        for (const auto& hardware : port.hardwareKeyPanels()->list()) {
            if (hardware)
                entityContext_->detach(hardware->id());
        }
    }
    entityContext_->detach(port.id());
}

// The rows a device view state built go with it: nothing else holds them.
void PortEditorActionHandler::releaseDeviceView(const QUuid& panelModeId) const
{
    auto panelMode = entityContext_->getSharedPointerById<PanelModeViewModel>(panelModeId);
    if (!panelMode)
        return;
    for (const auto& row : panelMode->keyPanelRows()->list()) {
        if (row)
            entityContext_->detach(row->id());
    }
    entityContext_->detach(panelModeId);
}

// A window on no keypanel holds a registered keypanel of index -1 that no
// port lists; it is released when the window moves on or closes.
void PortEditorActionHandler::releasePlaceholderKeyPanel(const PortEditorViewModel& window) const
{
    const auto keyPanel = window.activeKeyPanel();
    if (keyPanel->keyPanelIndex() != -1 || !entityContext_->contains(keyPanel->id()))
        return;
    const QUuid id = keyPanel->id();
    const int widgetId = window.widgetId();
    const bool shared = entityContext_->find<PortEditorViewModel>([&](PortEditorViewModel* other) {
        return other->widgetId() != widgetId && other->activeKeyPanel()->id() == id;
    }) != nullptr;
    const bool listed = entityContext_->find<Port>([&](Port* port) {
        for (const auto& candidate : port->keyPanels()->list()) {
            if (candidate && candidate->id() == id)
                return true;
        }
        return false;
    }) != nullptr;
    if (!shared && !listed)
        entityContext_->detach(id);
}

void PortEditorActionHandler::setPlaceholderKeyPanel(PortEditorViewModel& window) const
{
    releasePlaceholderKeyPanel(window);
    window.setActiveKeyPanel(entityContext_->build<KeyPanel>());
    window.setActiveKeyPanelIndex(-1);
}

FormFactorType::Type PortEditorActionHandler::formFactor(const PortEditorViewModel& window) const
{
    return DeviceViewService::GetFormFactor(window.activeKeyPanel()->effectiveKeyPanel()->panelType());
}

KeyAssignmentResource* PortEditorActionHandler::resourceByIdText(const QString& idText) const
{
    const QUuid id(idText);
    if (id.isNull() || id.toString() != idText)
        return nullptr;
    return entityContext_->getSharedPointerById<KeyAssignmentResource>(id).data();
}

KeyPanelKey* PortEditorActionHandler::keyByIdText(const QString& idText) const
{
    const QUuid id(idText);
    if (id.isNull() || id.toString() != idText)
        return nullptr;
    return entityContext_->getSharedPointerById<KeyPanelKey>(id).data();
}

SetupPage* PortEditorActionHandler::pageByIndex(const Port& port, int setupPageIndex) const
{
    for (const auto& page : port.setupPages()->list()) {
        if (page && page->setupPageIndex() == setupPageIndex)
            return page.data();
    }
    return nullptr;
}

void PortEditorActionHandler::sendKeyChanges(const std::vector<BrimbleMessages::Data::KeyChange>& changes) const
{
    // An empty request would only make the bridge answer with nothing.
    if (changes.empty() || !apiClient_)
        return;
    apiClient_->RequestKeyChange(changes);
}

int PortEditorActionHandler::getSetupPageIndexFromKeyPanelIndex(int keyPanelIndex,
                                                                const SetupPageProxyListModel* setupPages) const
{
    if (setupPages == nullptr)
        return -1;
    for (const auto& page : setupPages->list()) {
        if (page && page->assignedKeypanelIndex() == keyPanelIndex)
            return page->setupPageIndex();
    }
    return -1;
}

void PortEditorActionHandler::process(const PortRequestAction& action) const
{
    auto* window = findWindow(action.widgetId);
    if (window == nullptr) {
        qWarning() << "Port Request for KeyPanel Editor #" << action.widgetId << " failed. No Widget with that ID!";
        return;
    }
    const auto old = window->activePort();
    // A port asked for and not shown yet: this window's subscription of it.
    const int pending = window->requestedPortIndex();
    if (old->portIndex() == action.portIndex) {
        // Back to the port shown while another was asked for: the editor
        // keeps this one and takes no late answer for the other. Asking for
        // the other let go of this one, which is asked for again.
        if (pending > 0 && pending != action.portIndex && apiClient_) {
            apiClient_->Unsubscribe(pending - 1, BrimbleAPI::UnsubscribeType::Port, action.widgetId);
            if (action.portIndex > 0)
                apiClient_->GetPortByIndex(action.portIndex - 1, action.widgetId);
        }
        window->setRequestedPortIndex(action.portIndex);
        return;
    }
    const bool keep = propertyEditorShows(*old);
    if (!anotherWindowShows(*window) && !keep && !HasPendingChanges(old) && old->portIndex() > 0) {
        qDebug() << "Detaching Port" << old->portIndex();
        detachPortEntities(*old, true);
    }
    // This window lets go of what it asked for; another window showing the
    // same port keeps its own subscription. A new window's default port
    // (index 0) was never subscribed.
    if (old->portIndex() > 0 && apiClient_) {
        qDebug() << "Unsubscribing to Port" << old->portIndex();
        apiClient_->Unsubscribe(old->portIndex() - 1, BrimbleAPI::UnsubscribeType::Port, action.widgetId);
    }
    if (pending > 0 && pending != old->portIndex() && pending != action.portIndex && apiClient_)
        apiClient_->Unsubscribe(pending - 1, BrimbleAPI::UnsubscribeType::Port, action.widgetId);
    const int requested = action.portIndex;
    auto* found = entityContext_->find<Port>([requested](Port* p) { return p->portIndex() == requested; });
    // The window waits for this port until an answer with its keypanels.
    window->setRequestedPortIndex(requested);
    window->setAskedAheadPageIndex(-1);
    window->setAskedAheadPageCount(0);
    window->setAskedAheadKeyPanelCount(0);
    if (requested > 0 && apiClient_) {
        apiClient_->GetPortByIndex(requested - 1, action.widgetId);
        qDebug() << "Sending Port Request for port " << requested;
        if (found != nullptr) {
            found->setPortRequestSentAt(static_cast<quint64>(QDateTime::currentMSecsSinceEpoch()));
            askForFirstPageAhead(*found, *window);
        }
    } else if (requested <= 0) {
        qWarning() << "Port Request for KeyPanel Editor #" << action.widgetId << "names no port:" << requested;
    }
    if (found == nullptr || found->partialRequest()) {
        window->setActiveSetupPageIndex(-1);
        window->setActiveKeyPanelIndex(-1);
    }
}

void PortEditorActionHandler::process(const PortViewWidgetClosureAction& action) const
{
    auto* state = appState();
    auto* app = entityContext_->getByAlias<ApplicationModel>(QStringLiteral("appModel"));
    auto* window = findWindow(action.widgetId);
    if (docking::LayoutSaver::restoreInProgress() || window == nullptr)
        return;
    const auto port = window->activePort();
    const bool keep = propertyEditorShows(*port);
    const bool connected = app != nullptr && app->intercomConnectionStatus() == IntercomConnectionState::CONNECTED;
    const int portIndex = port->portIndex();
    if (connected && !anotherWindowShows(*window) && !keep && port->pendingChangesCount() == 0
        && entityContext_->contains(port->id()))
        detachPortEntities(*port, false);
    // The window's own subscriptions end with it; a window or the Properties
    // dock that shows the port too holds its own.
    if (connected && apiClient_) {
        if (portIndex > 0) {
            qDebug() << "Unsubscribing to Port" << portIndex;
            apiClient_->Unsubscribe(portIndex - 1, BrimbleAPI::UnsubscribeType::Port, action.widgetId);
        }
        const int pending = window->requestedPortIndex();
        if (pending > 0 && pending != portIndex)
            apiClient_->Unsubscribe(pending - 1, BrimbleAPI::UnsubscribeType::Port, action.widgetId);
    }
    const QUuid id = window->id();
    releaseDeviceView(window->panelModeViewModel()->id());
    releasePlaceholderKeyPanel(*window);
    if (state != nullptr)
        state->portEditorViewModels()->remove(id);
    entityContext_->detach(id);
}

void PortEditorActionHandler::process(const ApplyPortChangesAction& action) const
{
    auto* window = findWindow(action.widgetId);
    if (window == nullptr) {
        qWarning() << "Apply Port Changes for KeyPanel Editor #" << action.widgetId << "ignored: no such window";
        return;
    }
    const int portIndex = window->activePort()->portIndex();
    if (portIndex <= 0) {
        qWarning() << "Apply Port Changes for KeyPanel Editor #" << action.widgetId << "ignored: no port shown";
        return;
    }
    if (apiClient_)
        apiClient_->ApplyChanges(BrimbleAPI::ResourceType::PointToPoint, {portIndex - 1});
}

bool PortEditorActionHandler::HasPendingChanges(const QSharedPointer<Port>& port) const
{
    if (!port)
        return false;
    // Every option of the port counts, not only the setup page restriction.
    using P = Port;
    constexpr bool (P::*options[])() const = {
        &P::setupPageRestrictEnabled_changed,   &P::doNotInterruptEnabled_changed,
        &P::keyPanelPrivacyEnabled_changed,     &P::keyPanelMirroringEnabled_changed,
        &P::keyLabelsEnabled_changed,           &P::remoteAssignmentGainsEnabled_changed,
        &P::forceTonesEnabled_changed,          &P::priorityCallVolumeEnabled_changed,
        &P::priorityCallVolumeLevel_changed,    &P::portIsBraskEnabled_changed,
        &P::braskDialOutRestrictEnabled_changed, &P::defaultViewMode_changed,
    };
    for (auto option : options) {
        if ((port.data()->*option)())
            return true;
    }
    for (const auto& keyPanel : port->keyPanels()->list()) {
        if (keyPanel && keyPanel->changedSetupPage())
            return true;
    }
    for (const auto& page : port->setupPages()->list()) {
        if (HasPendingChanges(page))
            return true;
    }
    return false;
}

bool PortEditorActionHandler::HasPendingChanges(const QSharedPointer<SetupPage>& page) const
{
    if (!page)
        return false;
    for (const auto& key : page->keyPanelKeys()->list()) {
        if (!key)
            continue;
        if (key->label_changed() || key->isListenLatchDisabled_changed() || key->isListenKeyRestricted_changed()
            || key->isTalkLatchDisabled_changed() || key->isTalkKeyRestricted_changed())
            return true;
        for (const auto& assignment : key->listenAssignments()->list()) {
            if (assignment && assignment->assignmentChanged())
                return true;
        }
        for (const auto& assignment : key->talkAssignments()->list()) {
            if (assignment && assignment->assignmentChanged())
                return true;
        }
    }
    return false;
}

} // namespace zorvan_desktopclient
