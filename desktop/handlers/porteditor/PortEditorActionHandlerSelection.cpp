/*
 * Keeps an editor's selection in two forms that have to agree: flags on the keys and their
 * assignments, and copy selection entries that hold ids as text together with the editor's widget
 * id. A plain click adds one resource entry and no key entry; selecting a whole key adds a key
 * entry plus one entry per assignment. Before a multi, left or right selection grows,
 * takeOverSingleBlock removes a lone clicked entry so that its key can be selected whole. The
 * remaining handlers set inspector and quick edit state, or send page and port requests through
 * apiClient_ with the port number lowered by one.
 */
#include "handlers/porteditor/PortEditorActionHandler.h"

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"

#include <velmoclient/EntityContext.h>

#include <QDebug>

#include <algorithm>

// Key block selection, the key inspector, quick edit, setup page assignment
// and restriction, and editors being shown or hidden.

namespace zorvan_desktopclient {

namespace {

// Used to find the page a mobile screen starts on. The drop handler for key blocks has the same 9
// as a literal, so the two must change together.
constexpr int KeysPerScreen = 9;
// Sent in place of a page index to unassign a keypanel, so a request for page 15 would look the
// same.
constexpr int NoSetupPage = 15;

} // namespace

// Searches the entities themselves and not the app state's list, and filters by editor, so
// selections in other editors stay out of it. The returned pointers are borrowed and should not be
// used once an entry has been detached.
QList<KeyAssignmentResourceCopySelection*> PortEditorActionHandler::resourceSelection(int widgetId) const
{
    return entityContext_->findAll<KeyAssignmentResourceCopySelection>(
        [widgetId](KeyAssignmentResourceCopySelection* s) { return s->portViewModel() == widgetId; });
}

QList<KeyPanelKeyCopySelection*> PortEditorActionHandler::keySelection(int widgetId) const
{
    return entityContext_->findAll<KeyPanelKeyCopySelection>(
        [widgetId](KeyPanelKeyCopySelection* s) { return s->portViewModel() == widgetId; });
}

// Clears flags only. The copy selection entries stay, so the caller has to detach them, as the
// handler for ClearSelectedKeyBlocksAction does.
void PortEditorActionHandler::deselectKey(KeyPanelKey& key)
{
    key.setIsSelected(false);
    clearKeyHighlights(key);
}

// Leaves the key's own selected flag alone; deselectKey is the one that clears both.
void PortEditorActionHandler::clearKeyHighlights(KeyPanelKey& key)
{
    key.setIsTalkKeyRestricted_selected(false);
    key.setIsListenKeyRestricted_selected(false);
    key.setIsTalkLatchDisabled_selected(false);
    key.setIsListenLatchDisabled_selected(false);
    for (const auto& assignment : key.listenAssignments()->list()) {
        if (assignment)
            assignment->setIsSelected(false);
    }
    for (const auto& assignment : key.talkAssignments()->list()) {
        if (assignment)
            assignment->setIsSelected(false);
    }
}

// Does not look for entries that already exist, so a second call for the same key adds a second
// set; callers have to rule that out. The key entry and the resource entries take separate indexes
// because the left and right handlers pass different ones. With setPage false, pageValue is
// ignored and the entries' page stays unset.
void PortEditorActionHandler::selectKeyWhole(KeyPanelKey& key, int widgetId, int keySelectionIndex,
                                             int resourceSelectionIndex, int pageValue, bool setPage) const
{
    auto* state = appState();
    key.setIsSelected(true);
    auto keyEntry = entityContext_->build<KeyPanelKeyCopySelection>();
    keyEntry->setCopiedKeyPanelKeyId(key.id().toString());
    keyEntry->setPortViewModel(widgetId);
    keyEntry->setKeyIndex(keySelectionIndex);
    if (state != nullptr)
        state->keyPanelKeyCopySelections()->append(keyEntry);
    key.setIsTalkKeyRestricted_selected(true);
    key.setIsListenKeyRestricted_selected(true);
    key.setIsTalkLatchDisabled_selected(true);
    key.setIsListenLatchDisabled_selected(true);
    int layer = 0;
    // The listen levels all get layer 0 and the talk levels count up from 1: two listen and three
    // talk levels give 0, 0, 1, 2, 3. An empty talk slot still uses up its number.
    auto select = [&](const QSharedPointer<KeyAssignment>& assignment, int layerIndex) {
        if (!assignment)
            return;
        assignment->setIsSelected(true);
        const auto resource = assignment->keyAssignmentResource();
        auto entry = entityContext_->build<KeyAssignmentResourceCopySelection>();
        entry->setCopiedKeyAssignmentResourceId(resource->id().toString());
        entry->setKeyIndex(resourceSelectionIndex);
        entry->setLayerIndex(layerIndex);
        entry->setRole(resource->role());
        entry->setMatrixIndex(resource->matrixResource()->matrixIndex());
        entry->setPortViewModel(widgetId);
        if (setPage)
            entry->setPageIndex(pageValue);
        if (state != nullptr)
            state->portEditorKeyAssignmentSelectionModels()->append(entry);
    };
    for (const auto& assignment : key.listenAssignments()->list())
        select(assignment, 0);
    for (const auto& assignment : key.talkAssignments()->list())
        select(assignment, ++layer);
}

// A plain click left one block selected; a whole-key selection replaces it.
// Returns the key of that block (null when there was none or it is gone).
void PortEditorActionHandler::takeOverSingleBlock(const PortEditorViewModel& window, int widgetId, bool forMulti,
                                                  KeyPanelKey** formerKey) const
{
    // Cleared first, so that every early return below leaves the caller with null.
    if (formerKey != nullptr)
        *formerKey = nullptr;
    const auto selection = resourceSelection(widgetId);
    // Only a single entry is taken over. With none there is nothing to do, and with several the
    // selection is already a larger one.
    if (selection.size() != 1)
        return;
    // The index is read before the entry is detached, as the entry should not be touched
    // afterwards. The entry goes even if its key can't be found.
    const int k0 = selection.first()->keyIndex();
    DetachKeyAssignmentResourceCopySelection(*selection.first());
    auto* key = getKeyPanelKey(k0, window.activeSetupPage().data(), &window);
    if (key == nullptr)
        return;
    // For a multi selection the key is selected whole right here. The left and right handlers pass
    // false and do it themselves, with the action's index in the key entry.
    if (forMulti)
        selectKeyWhole(*key, widgetId, key->keyIndex(), key->keyIndex(), getKeyPanelPage(k0, &window), true);
    if (formerKey != nullptr)
        *formerKey = key;
}

// Selects one block: the key and the assignment are flagged and a single resource entry is added,
// which is the state takeOverSingleBlock looks for. Both the editor and the assignment must exist,
// otherwise nothing changes.
void PortEditorActionHandler::process(const AddSelectedKeyBlockAction& action) const
{
    auto* state = appState();
    auto* window = findWindow(action.portViewModel);
    const int widgetId = action.portViewModel;
    auto* panelMode = entityContext_->find<PanelModeViewModel>(
        [widgetId](PanelModeViewModel* m) { return m->widgetId() == widgetId; });
    const auto assignment = entityContext_->getSharedPointerById<KeyAssignment>(action.resourceId);
    if (window == nullptr || !assignment) {
        qWarning() << "AddSelectedKeyBlock: no block" << action.resourceId << "in KeyPanel Editor #" << widgetId;
        return;
    }
    const auto resource = assignment->keyAssignmentResource();
    auto* key = getKeyPanelKey(action.keyIndex, window->activeSetupPage().data(), window);
    if (key == nullptr)
        return;
    key->setIsSelected(true);
    auto entry = entityContext_->build<KeyAssignmentResourceCopySelection>();
    entry->setKeyIndex(action.keyIndex);
    entry->setCopiedKeyAssignmentResourceId(resource->id().toString());
    entry->setPortViewModel(widgetId);
    entry->setRole(resource->role());
    entry->setResourceIndex(resource->keyAssignmentIndex());
    entry->setMatrixIndex(resource->matrixResource()->matrixIndex());
    entry->setPageIndex(getKeyPanelPage(action.keyIndex, window));
    if (state != nullptr)
        state->portEditorKeyAssignmentSelectionModels()->append(entry);
    assignment->setIsSelected(true);
    // The device view is optional here; without it the selection is still recorded. The rows are
    // refreshed before they are walked, so the loop sees the current ones.
    if (panelMode != nullptr) {
        panelMode->allKeyPanelKeys()->updateSync();
        panelMode->keyPanelRows()->updateSync();
        for (const auto& row : panelMode->keyPanelRows()->list()) {
            if (row)
                row->keyPanelKeys()->updateSync();
        }
    }
}

// Shared by the multi selection click and the range selection. A lone clicked block elsewhere
// becomes a whole-key selection too, so the result holds both keys.
void PortEditorActionHandler::addMultiSelected(int widgetId, int keyIndex) const
{
    auto* window = findWindow(widgetId);
    if (window == nullptr)
        return;
    auto* key = getKeyPanelKey(keyIndex, window->activeSetupPage().data(), window);
    KeyPanelKey* former = nullptr;
    takeOverSingleBlock(*window, widgetId, true, &former);
    // The take-over has just selected this very key whole; going on would add its entries a second
    // time.
    if (former != nullptr && former == key) {
        qDebug() << "Selecting previously selected assignment";
        return;
    }
    if (key != nullptr)
        selectKeyWhole(*key, widgetId, key->keyIndex(), key->keyIndex(), getKeyPanelPage(keyIndex, window), true);
}

void PortEditorActionHandler::process(const AddMultiSelectedKeyBlockAction& action) const
{
    addMultiSelected(action.portViewModel, action.keyIndex);
}

void PortEditorActionHandler::process(const RemoveMultiSelectedKeyBlockAction& action) const
{
    auto* window = findWindow(action.portViewModel);
    if (window == nullptr)
        return;
    auto* key = getKeyPanelKey(action.keyIndex, window->activeSetupPage().data(), window);
    if (key == nullptr)
        return;
    // Entries hold ids as text, so the key's id is converted once and compared in that form.
    const QString keyId = key->id().toString();
    const int widgetId = action.portViewModel;
    // The editor is part of the match because the same key can be selected in another editor,
    // whose entry must stay.
    if (auto* entry = entityContext_->find<KeyPanelKeyCopySelection>([&](KeyPanelKeyCopySelection* s) {
            return s->copiedKeyPanelKeyId() == keyId && s->portViewModel() == widgetId;
        }))
        DetachKeyPanelKeyCopySelection(*entry);
    key->setIsSelected(false);
    key->setIsTalkKeyRestricted_selected(false);
    key->setIsListenKeyRestricted_selected(false);
    key->setIsTalkLatchDisabled_selected(false);
    key->setIsListenLatchDisabled_selected(false);
    auto release = [&](const QSharedPointer<KeyAssignment>& assignment) {
        if (!assignment)
            return;
        const QString resourceId = assignment->keyAssignmentResource()->id().toString();
        // The key index is compared as well: the same resource can sit on several selected keys,
        // and only this key's entry may go.
        auto* entry = entityContext_->find<KeyAssignmentResourceCopySelection>([&](KeyAssignmentResourceCopySelection* s) {
            return s->copiedKeyAssignmentResourceId() == resourceId && s->portViewModel() == widgetId
                && s->keyIndex() == action.keyIndex;
        });
        assignment->setIsSelected(false);
        if (entry != nullptr)
            DetachKeyAssignmentResourceCopySelection(*entry);
    };
    for (const auto& assignment : key->listenAssignments()->list())
        release(assignment);
    for (const auto& assignment : key->talkAssignments()->list())
        release(assignment);
}

// Clears flags and entries separately. If the editor is gone the flags are left, but its entries
// are still detached.
void PortEditorActionHandler::process(const ClearSelectedKeyBlocksAction& action) const
{
    const int widgetId = action.portViewModel;
    auto* state = appState();
    const auto keyEntries = keySelection(widgetId);
    if (auto* window = findWindow(widgetId)) {
        const auto form = formFactor(*window);
        QList<QSharedPointer<KeyPanelKey>> keys;
        // On these devices a selection can spread over several setup pages, so the keys of all the
        // port's pages are cleared. Other devices need only the page of the active keypanel, and
        // outside device view only the active page.
        if (window->displayMode() == PortEditorDisplayMode::DEVICE_VIEW_MODE
            && (form == FormFactorType::KEY_PANEL_32 || form == FormFactorType::DESKTOP_PANEL
                || form == FormFactorType::MOBILE_APP)) {
            for (const auto& page : window->activePort()->setupPages()->list()) {
                if (page)
                    keys.append(page->keyPanelKeys()->list());
            }
        } else if (window->displayMode() == PortEditorDisplayMode::DEVICE_VIEW_MODE) {
            keys = window->activeKeyPanel()->setupPage()->keyPanelKeys()->list();
        } else {
            keys = window->activeSetupPage()->keyPanelKeys()->list();
        }
        for (const auto& key : keys) {
            if (key)
                deselectKey(*key);
        }
    }
    if (state != nullptr) {
        // The entries are gathered in a list of their own first, because detaching while walking
        // the app state's list could change it under the loop.
        QList<QSharedPointer<KeyAssignmentResourceCopySelection>> resources;
        for (const auto& entry : state->portEditorKeyAssignmentSelectionModels()->list()) {
            // Entries with -1 belong to no particular editor and go whenever any editor is
            // cleared.
            if (entry && (entry->portViewModel() == widgetId || entry->portViewModel() == -1))
                resources.append(entry);
        }
        for (const auto& entry : resources)
            DetachKeyAssignmentResourceCopySelection(*entry);
    }
    for (auto* entry : keyEntries)
        DetachKeyPanelKeyCopySelection(*entry);
}

void PortEditorActionHandler::process(const SelectAllKeyBlocksAction& action) const
{
    auto* window = findWindow(action.portViewModel);
    if (window == nullptr)
        return;
    const auto model = window->panelModeViewModel();
    QList<QSharedPointer<KeyPanelKey>> keys;
    if (window->displayMode() == PortEditorDisplayMode::DEVICE_VIEW_MODE) {
        const auto& all = model->allKeyPanelKeys()->list();
        // On mobile only the visible screen is selected: with 9 columns, screen 2 covers positions
        // 18 to 26, cut short where the list ends.
        if (formFactor(*window) == FormFactorType::MOBILE_APP) {
            const int columns = window->activeKeyPanel()->keyCount();
            const int from = model->screenIndex() * columns;
            for (int i = from; i < from + columns && i < all.size(); ++i)
                keys.append(all.value(i));
        } else {
            keys = all;
        }
    } else {
        keys = window->activeSetupPage()->keyPanelKeys()->list();
    }
    for (int i = 0; i < keys.size(); ++i) {
        // Entries are numbered by position in the gathered list and not by the key's own index, so
        // on mobile each screen starts at 0. The page is left unset.
        if (keys[i])
            selectKeyWhole(*keys[i], action.portViewModel, i, i, 0, false);
    }
}

// Extends the selection by one key to the right. A lone clicked block is first turned into a
// whole-key selection, and that stays even if there is no further key.
void PortEditorActionHandler::process(const SelectRightKeyBlockAction& action) const
{
    auto* window = findWindow(action.portViewModel);
    if (window == nullptr)
        return;
    KeyPanelKey* former = nullptr;
    takeOverSingleBlock(*window, action.portViewModel, false, &former);
    if (former != nullptr)
        selectKeyWhole(*former, action.portViewModel, action.keyIndex, former->keyIndex(),
                       getKeyPanelPage(former->keyIndex(), window), true);
    // The end is the keypanel in device view and the setup page otherwise. The found key's own
    // index is tested against it, not the requested position.
    const int limit = window->displayMode() == PortEditorDisplayMode::DEVICE_VIEW_MODE
        ? window->activeKeyPanel()->keyCount()
        : static_cast<int>(window->activeSetupPage()->keyPanelKeys()->list().size());
    const int next = action.keyIndex + 1;
    auto* key = getKeyPanelKey(next, window->activeSetupPage().data(), window);
    if (key != nullptr && key->keyIndex() < limit)
        selectKeyWhole(*key, action.portViewModel, next, next, getKeyPanelPage(next, window), true);
}

void PortEditorActionHandler::process(const SelectLeftKeyBlockAction& action) const
{
    auto* window = findWindow(action.portViewModel);
    if (window == nullptr)
        return;
    KeyPanelKey* former = nullptr;
    takeOverSingleBlock(*window, action.portViewModel, false, &former);
    if (former != nullptr)
        selectKeyWhole(*former, action.portViewModel, action.keyIndex, former->keyIndex(),
                       getKeyPanelPage(former->keyIndex(), window), true);
    const int previous = action.keyIndex - 1;
    // At the leftmost key there is nothing to add: index 0 gives -1. The take-over above has been
    // done by then.
    if (previous < 0)
        return;
    if (auto* key = getKeyPanelKey(previous, window->activeSetupPage().data(), window))
        selectKeyWhole(*key, action.portViewModel, previous, previous, getKeyPanelPage(previous, window), true);
}

// Collects the positions of the selected keys, counted as the view counts them, and then adds
// every position between the lowest and the highest of these and the target. When the first page
// has no selected key in device view, neighbouring pages are searched.
void PortEditorActionHandler::process(const SelectRangeKeyBlocksAction& action) const
{
    auto* window = findWindow(action.portViewModel);
    if (window == nullptr)
        return;
    const auto port = window->activePort();
    auto* setupPages = port->setupPages();
    const auto form = formFactor(*window);
    const bool deviceView = window->displayMode() == PortEditorDisplayMode::DEVICE_VIEW_MODE;
    const bool mobile = deviceView && form == FormFactorType::MOBILE_APP;
    const int C = window->activeKeyPanel()->keyCount();
    const int keyPanelIndex = window->activeKeyPanel()->keyPanelIndex();
    const int screen = window->panelModeViewModel()->screenIndex();
    const int K = static_cast<int>(window->activeSetupPage()->keyPanelKeys()->list().size());
    // K is a divisor on the mobile path only, so only that path needs the check.
    if (mobile && K <= 0) {
        qWarning() << "SelectRangeKeyBlocks: the active setup page has no keys";
        return;
    }
    // The page the visible screen begins on: screen 2 starts at key 18, and with 16 keys per page
    // 18 / 16 gives 1.
    const int pageIndex = mobile ? getSetupPageIndexFromKeyPanelIndex((screen * KeysPerScreen) / K, setupPages)
                                 : getSetupPageIndexFromKeyPanelIndex(keyPanelIndex, setupPages);
    SetupPage* page = pageByIndex(*port, pageIndex);
    if (page == nullptr) {
        qWarning() << "Page not found at index" << pageIndex;
        return;
    }
    QList<int> positions;
    for (const auto& key : page->keyPanelKeys()->list()) {
        if (!key || !key->isSelected())
            continue;
        // The index within the page has to be turned into the position in the view, which is what
        // the target index is compared with.
        int v = key->keyIndex();
        if (deviceView) {
            if (form == FormFactorType::DESKTOP_PANEL) {
                // On a desktop panel key indexes lie one keypanel higher than positions: with C at
                // 8, key 11 is position 3.
                v -= C;
            } else if (form == FormFactorType::MOBILE_APP) {
                for (int n = 0; n < C && K > 0; ++n) {
                    // Looks for the place on the screen that shows this key. With screen 1, C at 9
                    // and K at 16, the screen runs over keys 9 to 15 and then 0 and 1, so key 1 is
                    // found at n = 8.
                    if ((screen * C + n) % K == key->keyIndex()) {
                        v = n;
                        break;
                    }
                }
            } else {
                // Key 3 on keypanel 1 with C at 16 is position 19.
                v += C * keyPanelIndex;
            }
        }
        qDebug() << "Adding key index" << v << "to kpSelectedIndexs";
        positions.append(v);
    }
    if (deviceView && positions.isEmpty()) {
        if (form == FormFactorType::MOBILE_APP) {
            const int q = (screen * KeysPerScreen) / K;
            // A screen can straddle two setup pages, as K need not be a multiple of the screen
            // size, so the following one is searched too.
            for (int panel : {q, q + 1}) {
                SetupPage* other = pageByIndex(*port, getSetupPageIndexFromKeyPanelIndex(panel, setupPages));
                if (other == nullptr)
                    continue;
                for (const auto& key : other->keyPanelKeys()->list()) {
                    if (key && key->isSelected())
                        positions.append(screen * KeysPerScreen + key->keyIndex());
                }
            }
        } else {
            SetupPage* other = pageByIndex(*port, getSetupPageIndexFromKeyPanelIndex(keyPanelIndex + 1, setupPages));
            if (other != nullptr) {
                for (const auto& key : other->keyPanelKeys()->list()) {
                    if (!key || !key->isSelected())
                        continue;
                    // Only KEY_PANEL_32 counts its second keypanel on from the first: with C at
                    // 16, key 3 there is position 19. The other devices use the index as it is.
                    const int v = key->keyIndex() + (form == FormFactorType::KEY_PANEL_32 ? C : 0);
                    qDebug() << "Adding key index" << v << "to kpSelectedIndexs";
                    positions.append(v);
                }
            }
        }
    }
    std::sort(positions.begin(), positions.end());
    // With nothing selected there is no range to span, and the click acts like an ordinary multi
    // selection of the target.
    if (positions.isEmpty()) {
        addMultiSelected(action.portViewModel, action.targetKeyIndex);
        return;
    }
    // The positions are sorted, so their first and last are the outer ends; the target can lie on
    // either side or between them.
    const int lo = std::min({positions.first(), positions.last(), action.targetKeyIndex});
    const int hi = std::max({positions.first(), positions.last(), action.targetKeyIndex});
    for (int i = lo; i <= hi; ++i) {
        // Keys already selected are passed over so they get no second set of entries. With 3 and 5
        // selected and 8 as the target, 4, 6, 7 and 8 are added. A lone clicked block is made
        // whole by the take-over inside addMultiSelected.
        if (positions.contains(i))
            continue;
        qDebug() << "Adding key index" << i << "to selection";
        addMultiSelected(action.portViewModel, i);
    }
}

// Opening and closing share one path: key and assignment are set first, and a close then replaces
// them with empty ones. An unknown key or a missing device view changes nothing.
void PortEditorActionHandler::process(const OpenKeyInspectorAction& action) const
{
    const int widgetId = action.widgetId;
    auto* panelMode = entityContext_->find<PanelModeViewModel>(
        [widgetId](PanelModeViewModel* m) { return m->widgetId() == widgetId; });
    const auto key = entityContext_->getSharedPointerById<KeyPanelKey>(action.keyPanelKeyId);
    if (!key)
        return;
    if (panelMode == nullptr) {
        qWarning() << "Key inspector of KeyPanel Editor #" << widgetId << "ignored: no device view";
        return;
    }
    key->setIsSelected(true);
    panelMode->setInspectorKey(key);
    auto assignment = entityContext_->getSharedPointerById<KeyAssignment>(action.keyAssignmentId);
    bool found = false;
    if (assignment) {
        // This search has no editor filter, so naming an assignment deselects the assignments of
        // every editor.
        const auto selected = entityContext_->findAll<KeyAssignment>([](KeyAssignment* a) { return a->isSelected(); });
        for (auto* other : selected)
            other->setIsSelected(false);
        panelMode->setInspectorKeyAssignment(assignment);
        found = true;
    } else if (const auto first = key->talkAssignments()->list().value(0)) {
        assignment = first;
        panelMode->setInspectorKeyAssignment(assignment);
        found = true;
    }
    // On closing, the inspector gets freshly built empty objects instead of null, and quick edit
    // is closed on the assignment that was found.
    if (!action.isInspectorOpen) {
        if (found) {
            panelMode->setInspectorKeyAssignment(KeyAssignment::build());
            assignment->setIsEditOpen(false);
        }
        panelMode->setInspectorKey(KeyPanelKey::build());
    }
    // Set last, so the key and assignment are in place before the inspector is shown as open.
    panelMode->setIsInspectorOpen(action.isInspectorOpen);
}

void PortEditorActionHandler::process(const OpenQuickEditAction& action) const
{
    const auto assignment = entityContext_->getSharedPointerById<KeyAssignment>(action.keyAssignmentId);
    if (!assignment) {
        qWarning() << "Quick edit of an assignment that does not exist:" << action.keyAssignmentId;
        return;
    }
    assignment->setIsEditOpen(action.isEditOpen);
}

void PortEditorActionHandler::process(const ChangeSetupPageAssignmentAction& action) const
{
    // Port numbers count from 1: port 0 would be sent as -1.
    if (action.portIndex <= 0 || action.keyPanelIndex < 0 || !apiClient_)
        return;
    // A negative page index means the keypanel is to have no page, which is sent as NoSetupPage.
    if (action.setupPageIndex < 0) {
        qDebug() << "Sending request to change page to unassigned";
        apiClient_->RequestSetupPageAssignmentChange(action.keyPanelIndex, NoSetupPage, action.portIndex - 1);
        return;
    }
    qDebug() << "Sending request to change page to " << action.setupPageIndex << " KP: " << action.keyPanelIndex
             << " Port: " << action.portIndex;
    apiClient_->RequestSetupPageAssignmentChange(action.keyPanelIndex, action.setupPageIndex, action.portIndex - 1);
}

// The restriction applies to the port as a whole, so no page or keypanel is sent.
void PortEditorActionHandler::process(const ChangeSetupPageRestrictAction& action) const
{
    if (action.portIndex <= 0 || !apiClient_)
        return;
    apiClient_->RequestSetupPageRestrictedChange(action.isSetupPageRestricted, action.portIndex - 1);
}

void PortEditorActionHandler::process(const OnShownAction& action) const
{
    auto* window = findWindow(action.widgetId);
    if (window == nullptr || !apiClient_)
        return;
    // An editor with no port yet has number 0 and asks for nothing. The widget id goes along with
    // the request to tell which editor it is for.
    const int portIndex = window->activePort()->portIndex();
    if (portIndex > 0)
        apiClient_->GetPortByIndex(portIndex - 1, action.widgetId);
}

// The hidden editors let go of the port (each of them says so, and one
// let-go ends every such editor's own subscriptions); the Properties dock
// keeps its own.
void PortEditorActionHandler::process(const OnHiddenAction& action) const
{
    if (action.portIndex <= 0 || !apiClient_)
        return;
    const int portIndex = action.portIndex;
    // Goes by the port number in the action and not by one editor: with two editors on port 3,
    // both widget ids are unsubscribed from port index 2.
    for (auto* editor : entityContext_->findAll<PortEditorViewModel>(
             [portIndex](PortEditorViewModel* e) { return e->activePort()->portIndex() == portIndex; }))
        apiClient_->Unsubscribe(portIndex - 1, BrimbleAPI::UnsubscribeType::Port, editor->widgetId());
}

} // namespace zorvan_desktopclient
