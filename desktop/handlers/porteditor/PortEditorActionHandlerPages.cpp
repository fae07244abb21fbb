#include "handlers/porteditor/PortEditorActionHandler.h"

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"
#include "handlers/porteditor/DeviceViewService.h"

#include <velmoclient/EntityContext.h>

#include <QDebug>

// Setup pages, keypanels, display modes, the device view and its screens.

namespace zorvan_desktopclient {

namespace {

constexpr int KeysPerScreen = 9;

} // namespace

void PortEditorActionHandler::DetachKeyPanelKeyCopySelection(const KeyPanelKeyCopySelection& selection) const
{
    const QUuid id = selection.id();
    if (auto* state = appState())
        state->keyPanelKeyCopySelections()->remove(id);
    entityContext_->detach(id);
}

void PortEditorActionHandler::DetachKeyAssignmentResourceCopySelection(
    const KeyAssignmentResourceCopySelection& selection) const
{
    const QUuid id = selection.id();
    if (auto* state = appState())
        state->portEditorKeyAssignmentSelectionModels()->remove(id);
    entityContext_->detach(id);
}

void PortEditorActionHandler::ClearSelectedStates(int widgetId) const
{
    auto* window = findWindow(widgetId);
    auto* state = appState();
    if (state != nullptr) {
        QList<QSharedPointer<KeyPanelKeyCopySelection>> keys;
        for (const auto& entry : state->keyPanelKeyCopySelections()->list()) {
            if (entry && entry->portViewModel() == widgetId)
                keys.append(entry);
        }
        for (const auto& entry : keys)
            DetachKeyPanelKeyCopySelection(*entry);
        QList<QSharedPointer<KeyAssignmentResourceCopySelection>> resources;
        for (const auto& entry : state->portEditorKeyAssignmentSelectionModels()->list()) {
            if (entry && entry->portViewModel() == widgetId)
                resources.append(entry);
        }
        for (const auto& entry : resources)
            DetachKeyAssignmentResourceCopySelection(*entry);
    }
    if (window == nullptr)
        return;
    for (const auto& key : window->activeSetupPage()->keyPanelKeys()->list()) {
        if (key)
            deselectKey(*key);
    }
}

void PortEditorActionHandler::process(const SetActiveSetupPageAction& action) const
{
    auto* window = findWindow(action.widgetId);
    if (window == nullptr) {
        qWarning() << "SetActiveSetupPageAction: no KeyPanel Editor #" << action.widgetId;
        return;
    }
    qDebug() << "Clearing old states...";
    ClearSelectedStates(action.widgetId);
    const auto activePort = window->activePort();
    SetupPage* page = pageByIndex(*activePort, action.pageIndex);
    if (page == nullptr) {
        qWarning() << "SetActiveSetupPageAction: Setup Page" << action.pageIndex + 1 << "not found for port"
                   << activePort->portIndex();
        return;
    }
    if (!page->keyPanelKeys()->list().isEmpty()) {
        window->setActiveSetupPage(entityContext_->getSharedPointerById<SetupPage>(page->id()));
        window->setActiveSetupPageIndex(page->setupPageIndex());
        const int portIndex = activePort->portIndex();
        auto* port = entityContext_->find<Port>([portIndex](Port* p) { return p->portIndex() == portIndex; });
        if (port == nullptr)
            return;
        const auto keyPanel = port->keyPanels()->list().value(page->assignedKeypanelIndex());
        if (keyPanel) {
            releasePlaceholderKeyPanel(*window);
            window->setActiveKeyPanel(keyPanel);
            window->setActiveKeyPanelIndex(keyPanel->keyPanelIndex());
        } else {
            setPlaceholderKeyPanel(*window);
        }
        qDebug() << "Active Setup Page Index = " << window->activeSetupPageIndex() << "Active Keypanel Index = "
                 << window->activeKeyPanelIndex();
        return;
    }
    // Neither a port nor a page of -1 is ever asked for.
    if (action.portIndex <= 0 || action.pageIndex < 0) {
        qWarning() << "SetActiveSetupPageAction: no request for port" << action.portIndex << "page"
                   << action.pageIndex;
        return;
    }
    if (apiClient_)
        apiClient_->GetSetupPageByIndex(action.portIndex - 1, action.pageIndex, action.widgetId);
    qDebug() << "Requesting Setup Page " << action.pageIndex + 1 << " on port " << action.portIndex;
}

void PortEditorActionHandler::process(const SetActiveKeypanelAction& action) const
{
    qDebug() << "Setting Keypanel Index" << action.keypanelIndex << "to active on Port" << action.portIndex;
    auto* window = findWindow(action.widgetId);
    if (window == nullptr)
        return;
    const int portIndex = window->activePort()->portIndex();
    auto* port = entityContext_->find<Port>([portIndex](Port* p) { return p->portIndex() == portIndex; });
    if (port == nullptr)
        return;
    const auto keyPanel = port->keyPanels()->list().value(action.keypanelIndex);
    if (keyPanel) {
        releasePlaceholderKeyPanel(*window);
        window->setActiveKeyPanel(keyPanel);
        window->setActiveKeyPanelIndex(keyPanel->keyPanelIndex());
        const int pageIndex = keyPanel->setupPage()->setupPageIndex();
        if (pageIndex < 0) {
            window->setActiveSetupPageIndex(-1);
        } else {
            SetupPage* page = pageByIndex(*window->activePort(), pageIndex);
            if (page == nullptr) {
                qWarning() << "Target Setup Page not found.";
                return;
            }
            window->setActiveSetupPage(entityContext_->getSharedPointerById<SetupPage>(page->id()));
            window->setActiveSetupPageIndex(page->setupPageIndex());
        }
        onDeviceView(window->widgetId());
    } else {
        setPlaceholderKeyPanel(*window);
    }
    qDebug() << "Active Setup Page Index = " << window->activeSetupPageIndex() << "Active Keypanel Index = "
             << window->activeKeyPanelIndex();
}

void PortEditorActionHandler::process(const OpenKeypanelEditorViewAction& action) const
{
    if (auto* window = findWindow(action.widgetId))
        window->setDisplayMode(PortEditorDisplayMode::KEYPANEL_MODE);
}

void PortEditorActionHandler::process(const OpenSetupPageViewAction& action) const
{
    auto* window = findWindow(action.widgetId);
    if (window == nullptr)
        return;
    window->setDisplayMode(PortEditorDisplayMode::SETUP_PAGE_MANAGER);
    const auto port = window->activePort();
    if (port->portIndex() <= 0 || !apiClient_)
        return;
    for (int i = 0; i < port->pageCount(); ++i) {
        SetupPage* page = pageByIndex(*port, i);
        if (page != nullptr && page->keyPanelKeys()->list().isEmpty())
            apiClient_->GetSetupPageByIndex(port->portIndex() - 1, i, action.widgetId);
    }
}

void PortEditorActionHandler::process(const OpenDeviceViewAction& action) const
{
    auto* window = findWindow(action.widgetId);
    if (window == nullptr)
        return;
    SetActiveSetupPageAction page;
    page.portIndex = window->activePort()->portIndex();
    page.pageIndex = window->activeKeyPanel()->setupPage()->setupPageIndex();
    page.widgetId = window->widgetId();
    process(page);
    window->setDisplayMode(PortEditorDisplayMode::DEVICE_VIEW_MODE);
}

void PortEditorActionHandler::process(const DisplayModeChangedAction& action) const
{
    qDebug() << "zorvan_desktopclient::PortEditorActionHandler::process(const DisplayModeChangedAction";
    auto* window = findWindow(action.widgetId);
    if (window != nullptr && window->displayMode() == PortEditorDisplayMode::DEVICE_VIEW_MODE)
        onDeviceView(action.widgetId);
}

void PortEditorActionHandler::onDeviceView(int widgetId) const
{
    auto* window = findWindow(widgetId);
    if (window == nullptr)
        return;
    const auto activePort = window->activePort();
    const auto activeKeyPanel = window->activeKeyPanel();
    const int keyCount = activeKeyPanel->keyCount();
    auto* setupPages = activePort->setupPages();
    auto pageOf = [&](int keyPanelIndex) -> SetupPage* {
        const int index = getSetupPageIndexFromKeyPanelIndex(keyPanelIndex, setupPages);
        return index < 0 ? nullptr : setupPages->list().value(index).data();
    };

    auto* old = entityContext_->find<PanelModeViewModel>(
        [widgetId](PanelModeViewModel* m) { return m->widgetId() == widgetId; });
    const FormFactorType::Type form = DeviceViewService::GetFormFactor(activeKeyPanel->effectiveKeyPanel()->panelType());
    if (form == FormFactorType::NOT_SUPPORTED)
        return; // the window keeps its previous device view state
    auto model = entityContext_->build<PanelModeViewModel>();
    if (old != nullptr) {
        model->setIsInspectorOpen(old->isInspectorOpen());
        model->setInspectorKey(old->inspectorKey());
    }
    model->setWidgetId(widgetId);
    for (const auto& keyPanel : activePort->keyPanels()->list()) {
        if (keyPanel && entityContext_->contains(keyPanel->id()))
            model->keyPanels()->append(keyPanel);
    }
    model->setFormFactor(form);

    auto* keys = model->allKeyPanelKeys();
    auto appendUpTo = [&](SetupPage* page, int limit) {
        if (page == nullptr)
            return;
        for (const auto& key : page->keyPanelKeys()->list()) {
            if (keys->list().size() >= limit)
                break;
            keys->append(key);
        }
    };
    switch (form) {
    case FormFactorType::KEY_PANEL_16:
        appendUpTo(pageOf(window->activeKeyPanelIndex()), keyCount);
        break;
    case FormFactorType::BELTPACK_2x2:
    case FormFactorType::BELTPACK_1x4:
        appendUpTo(pageOf(window->activeKeyPanelIndex()), 4);
        break;
    case FormFactorType::MOBILE_APP: {
        model->setScreenIndex(0);
        for (const auto& keyPanel : activePort->keyPanels()->list()) {
            if (!keyPanel || keyPanel->setupPage()->setupPageIndex() == -1)
                continue;
            for (const auto& key : keyPanel->setupPage()->keyPanelKeys()->list())
                keys->append(key);
        }
        const int count = static_cast<int>(keys->list().size());
        model->setScreenCount((count + KeysPerScreen - 1) / KeysPerScreen);
        break;
    }
    case FormFactorType::KEY_PANEL_32:
        for (SetupPage* page : {pageOf(window->activeKeyPanelIndex()), pageOf(window->activeKeyPanelIndex() + 1)}) {
            if (page == nullptr)
                continue;
            for (const auto& key : page->keyPanelKeys()->list()) {
                if (!key || key->keyIndex() >= keyCount)
                    break;
                keys->append(key);
            }
        }
        break;
    case FormFactorType::DESKTOP_PANEL:
        for (const auto& keyPanel : activePort->keyPanels()->list()) {
            if (!keyPanel || keyPanel->keyPanelIndex() >= 2)
                continue;
            for (const auto& key : keyPanel->setupPage()->keyPanelKeys()->list()) {
                if (key && key->keyIndex() >= keyCount)
                    keys->append(key);
            }
            if (keys->list().size() >= 16)
                break;
        }
        break;
    default:
        break;
    }
    keys->updateSync();
    bool inspectorShown = false;
    const QUuid inspectorId = model->inspectorKey()->id();
    for (const auto& key : keys->list())
        inspectorShown = inspectorShown || (key && key->id() == inspectorId);
    if (!inspectorShown)
        model->setIsInspectorOpen(false);

    const int rows = DeviceViewService::getRowsFromFormFactor(form);
    const int columns = DeviceViewService::getColumnsFromFormFactor(form);
    model->setVisibleRows(rows);
    model->setVisibleColumns(columns);
    for (int r = 0; r < rows; ++r) {
        auto row = entityContext_->build<KeyPanelRow>();
        row->setRowIndex(r);
        for (int i = r * columns; i < r * columns + columns; ++i) {
            if (const auto key = keys->list().value(i))
                row->keyPanelKeys()->append(key);
        }
        row->keyPanelKeys()->updateSync();
        model->keyPanelRows()->append(row);
    }
    model->keyPanelRows()->updateSync();

    // The previous state and the rows it built leave the registry together.
    const QUuid previous = window->panelModeViewModel()->id();
    window->setPanelModeViewModel(model);
    if (old != nullptr && old->id() != previous && old->id() != model->id())
        releaseDeviceView(old->id());
    releaseDeviceView(previous);
}

void PortEditorActionHandler::process(const ChangeScreenAction& action) const
{
    auto* window = findWindow(action.widgetId);
    if (window == nullptr)
        return;
    const auto model = window->panelModeViewModel();
    const int base = action.currentScreen * KeysPerScreen;
    model->setScreenIndex(action.currentScreen);
    auto* keys = model->allKeyPanelKeys();
    keys->updateSync();
    const int rows = DeviceViewService::getRowsFromFormFactor(model->formFactor());
    const int columns = DeviceViewService::getColumnsFromFormFactor(model->formFactor());
    model->setVisibleRows(rows);
    model->setVisibleColumns(columns);
    for (const auto& row : model->keyPanelRows()->list()) {
        if (row && entityContext_->contains(row->id()))
            entityContext_->detach(row->id());
    }
    model->keyPanelRows()->clear();
    for (int r = 0; r < rows; ++r) {
        auto row = entityContext_->build<KeyPanelRow>();
        row->setRowIndex(r);
        for (int c = 0; c < columns; ++c) {
            const int i = base + r * columns + c;
            if (const auto key = keys->list().value(i)) {
                row->keyPanelKeys()->append(key);
                row->keyPanelKeys()->updateSync();
            }
        }
        model->keyPanelRows()->append(row);
        model->keyPanelRows()->updateSync();
    }
}

void PortEditorActionHandler::process(const OnDeviceViewAction& action) const
{
    onDeviceView(action.widgetId);
}

} // namespace zorvan_desktopclient
