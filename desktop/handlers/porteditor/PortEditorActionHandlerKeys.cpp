#include "handlers/porteditor/PortEditorActionHandler.h"

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"
#include "handlers/porteditor/DeviceViewService.h"

#include "messages/data/Key.h"
#include "messages/data/KeyAssignment.h"
#include "messages/data/KeyChange.h"

#include <velmoclient/EntityContext.h>

#include <QDebug>

// Key address resolution, key changes and the clearing of keys.

namespace zorvan_desktopclient {

using BrimbleMessages::Data::Key;
using ApiAssignment = BrimbleMessages::Data::KeyAssignment;
using BrimbleMessages::Data::KeyChange;

namespace {

constexpr int KeysPerScreen = 9;
constexpr int TalkDefaultFunction = 0; // "No Assignment (default for talk)"
constexpr int ListenDefaultFunction = 7; // "Auto Table (default for listen)"

BrimbleAPI::KeyAssignmentLevelDirection directionOf(bool isTalkKey)
{
    return isTalkKey ? BrimbleAPI::KeyAssignmentLevelDirection::Talk : BrimbleAPI::KeyAssignmentLevelDirection::Listen;
}

ApiAssignment defaultAssignment(bool isTalkKey, int level)
{
    return ApiAssignment(level, 0, BrimbleAPI::ResourceType::SPCL,
                         isTalkKey ? TalkDefaultFunction : ListenDefaultFunction);
}

ApiAssignment assignmentFrom(const KeyAssignmentResource& resource, int level)
{
    return ApiAssignment(level, resource.matrixResource()->matrixIndex(),
                         static_cast<BrimbleAPI::ResourceType>(resource.role()), resource.keyAssignmentIndex() - 1);
}

bool sendable(const KeyChange& change)
{
    return change.GetPortIndex() >= 0 && change.GetPageIndex() >= 0 && change.GetKey().GetKeyIndex() >= 0;
}

Key clearedKey(int keyIndex, const ClearKeysAction& action)
{
    Key key(keyIndex);
    if (action.clearOptions) {
        key.SetTxKeyRestricted(false);
        key.SetRxKeyRestricted(false);
        key.SetTxLatchDisabled(false);
        key.SetRxLatchDisabled(false);
    }
    if (action.clearAssignments) {
        key.SetRxKeyAssignments({defaultAssignment(false, 0)});
        key.SetTxKeyAssignments({defaultAssignment(true, 0)});
    }
    return key;
}

} // namespace

int PortEditorActionHandler::getKeyPanelPage(int keyIndex, const PortEditorViewModel* window) const
{
    if (window == nullptr)
        return -1;
    if (window->displayMode() != PortEditorDisplayMode::DEVICE_VIEW_MODE)
        return window->activeSetupPageIndex();
    int keyPanel = -1;
    if (formFactor(*window) == FormFactorType::MOBILE_APP) {
        const int perPage = static_cast<int>(window->activeSetupPage()->keyPanelKeys()->list().size());
        if (perPage <= 0)
            return -1;
        keyPanel = (window->panelModeViewModel()->screenIndex() * KeysPerScreen + keyIndex) / perPage;
    } else {
        const int perPanel = window->activeKeyPanel()->keyCount();
        if (perPanel <= 0)
            return -1;
        keyPanel = keyIndex / perPanel;
    }
    return getSetupPageIndexFromKeyPanelIndex(keyPanel, window->activePort()->setupPages());
}

KeyPanelKey* PortEditorActionHandler::getKeyPanelKey(int keyIndex, const SetupPage* page,
                                                     const PortEditorViewModel* window) const
{
    if (window == nullptr)
        return nullptr;
    if (window->displayMode() != PortEditorDisplayMode::DEVICE_VIEW_MODE)
        return page == nullptr ? nullptr : page->keyPanelKeys()->list().value(keyIndex).data();
    const FormFactorType::Type form = formFactor(*window);
    const int perPanel = window->activeKeyPanel()->keyCount();
    int keyPanel = -1;
    int key = -1;
    if (form == FormFactorType::MOBILE_APP) {
        const int perPage = static_cast<int>(window->activeSetupPage()->keyPanelKeys()->list().size());
        if (perPage <= 0)
            return nullptr;
        const int position = window->panelModeViewModel()->screenIndex() * KeysPerScreen + keyIndex;
        keyPanel = position / perPage;
        key = position % perPage;
    } else {
        if (perPanel <= 0)
            return nullptr;
        keyPanel = keyIndex / perPanel;
        key = keyIndex % perPanel;
    }
    const int pageIndex = getSetupPageIndexFromKeyPanelIndex(keyPanel, window->activePort()->setupPages());
    if (pageIndex < 0)
        return nullptr;
    SetupPage* target = pageByIndex(*window->activePort(), pageIndex);
    if (target == nullptr)
        return nullptr;
    if (form == FormFactorType::DESKTOP_PANEL && key < perPanel)
        key += perPanel;
    for (const auto& candidate : target->keyPanelKeys()->list()) {
        if (candidate && candidate->keyIndex() == key)
            return candidate.data();
    }
    return nullptr;
}

PortEditorActionHandler::KeyAddress PortEditorActionHandler::resolveKeyAddress(const PortEditorViewModel& window,
                                                                               int keyIndex) const
{
    KeyAddress address;
    address.port = window.activePort()->portIndex() - 1;
    if (window.displayMode() == PortEditorDisplayMode::DEVICE_VIEW_MODE) {
        address.page = getKeyPanelPage(keyIndex, &window);
        if (auto* key = getKeyPanelKey(keyIndex, window.activeSetupPage().data(), &window))
            address.key = key->keyIndex();
    } else {
        address.page = window.activeSetupPage()->setupPageIndex();
        address.key = keyIndex;
    }
    address.valid = address.port >= 0 && address.page >= 0 && address.key >= 0;
    if (!address.valid)
        qWarning() << "KeyPanel Editor #" << window.widgetId() << "key" << keyIndex << "has no address: port"
                   << address.port << "page" << address.page << "key" << address.key;
    return address;
}

PortEditorActionHandler::KeyAddress PortEditorActionHandler::keyAddressOf(int widgetId, int keyIndex) const
{
    const auto* window = findWindow(widgetId);
    return window == nullptr ? KeyAddress() : resolveKeyAddress(*window, keyIndex);
}

void PortEditorActionHandler::process(const ModifyLabelAction& action) const
{
    const auto address = keyAddressOf(action.portViewModel, action.keyIndex);
    if (!address.valid || !apiClient_)
        return;
    apiClient_->RequestLabelChange(action.newLabelText.toStdString(), address.port, address.page, address.key);
}

void PortEditorActionHandler::process(const ModifyKeyAssignmentAction& action) const
{
    RequestKeyChange(action.portViewModel, action.resource, action.keyIndex, action.keyLevel, action.isTalkKey);
}

void PortEditorActionHandler::RequestKeyChange(int widgetId, QUuid resourceId, int keyIndex, int keyLevel,
                                               bool isTalkKey) const
{
    qDebug() << "Request Key Change: keyIndex: " << keyIndex;
    const auto resource = entityContext_->getSharedPointerById<KeyAssignmentResource>(resourceId);
    auto* window = findWindow(widgetId);
    if (window == nullptr || !resource)
        return;
    auto* key = getKeyPanelKey(keyIndex, window->activeSetupPage().data(), window);
    if (key != nullptr) {
        auto* levels = isTalkKey ? key->talkAssignments() : key->listenAssignments();
        if (const auto current = levels->list().value(keyLevel)) {
            if (current->keyAssignmentResource()->id() == resource->id())
                return; // the level already holds it
        }
    }
    const auto address = resolveKeyAddress(*window, keyIndex);
    if (!address.valid || !apiClient_)
        return;
    apiClient_->RequestKeyChange(assignmentFrom(*resource, keyLevel), address.port, address.page, address.key,
                                 directionOf(isTalkKey));
    qDebug() << "Requesting Key Change on Port" << address.port + 1 << "Page" << address.page + 1 << "Key"
             << address.key;
}

void PortEditorActionHandler::process(const ClearKeyAssignmentAction& action) const
{
    const int number = action.isTalkKey ? TalkDefaultFunction + 1 : ListenDefaultFunction + 1;
    auto* resource = entityContext_->find<KeyAssignmentResource>([number](KeyAssignmentResource* r) {
        return r->role() == static_cast<int>(BrimbleAPI::ResourceType::SPCL) && r->keyAssignmentIndex() == number;
    });
    if (resource != nullptr) {
        RequestKeyChange(action.portViewModel, resource->id(), action.keyIndex, action.keyLevel, action.isTalkKey);
        return;
    }
    // Without the resource list the default is still known to the bridge.
    qWarning() << "Default special function" << number << "not loaded; sending it by number";
    const auto address = keyAddressOf(action.portViewModel, action.keyIndex);
    if (!address.valid || !apiClient_)
        return;
    apiClient_->RequestKeyChange(defaultAssignment(action.isTalkKey, action.keyLevel), address.port, address.page,
                                 address.key, directionOf(action.isTalkKey));
}

ApiAssignment PortEditorActionHandler::GetKeyAssignment(int widgetId, int keyIndex, int keyLevel, bool isTalkKey) const
{
    ApiAssignment result;
    auto* window = findWindow(widgetId);
    if (window == nullptr)
        return result;
    int pageIndex = window->activeSetupPage()->setupPageIndex();
    int keyNumber = keyIndex;
    if (window->displayMode() == PortEditorDisplayMode::DEVICE_VIEW_MODE) {
        pageIndex = getKeyPanelPage(keyIndex, window);
        auto* key = getKeyPanelKey(keyIndex, window->activeSetupPage().data(), window);
        keyNumber = key != nullptr ? key->keyIndex() : -1;
    }
    // The page and the key are found by their indexes, not by list positions.
    SetupPage* page = pageIndex < 0 ? nullptr : pageByIndex(*window->activePort(), pageIndex);
    if (page == nullptr || keyNumber < 0)
        return result;
    KeyPanelKey* key = nullptr;
    for (const auto& candidate : page->keyPanelKeys()->list()) {
        if (candidate && candidate->keyIndex() == keyNumber) {
            key = candidate.data();
            break;
        }
    }
    if (key == nullptr)
        return result;
    const auto assignment = (isTalkKey ? key->talkAssignments() : key->listenAssignments())->list().value(keyLevel);
    if (!assignment)
        return result;
    const auto resource = assignment->keyAssignmentResource();
    result.SetMatrixIndex(resource->matrixResource()->matrixIndex());
    result.SetResourceIndex(resource->keyAssignmentIndex() - 1);
    result.SetResourceType(static_cast<BrimbleAPI::ResourceType>(resource->role()));
    result.SetLevelIndex(-1);
    return result;
}

KeyChange PortEditorActionHandler::GetKeyChange(int widgetId, const std::vector<ApiAssignment>& assignments,
                                                int keyIndex, bool isTalkKey) const
{
    KeyChange change;
    auto* window = findWindow(widgetId);
    if (window == nullptr)
        return change;
    const auto address = resolveKeyAddress(*window, keyIndex);
    Key key(address.key);
    if (isTalkKey)
        key.SetTxKeyAssignments(assignments);
    else
        key.SetRxKeyAssignments(assignments);
    return KeyChange(address.port, address.page, key);
}

void PortEditorActionHandler::process(const SetKeyAssignmentFromKeyBlockAction& action) const
{
    auto* intercom = entityContext_->getByAlias<IntercomDevice>(QStringLiteral("activeIntercom"));
    auto* source = findWindow(action.sourcePortviewModel);
    auto* target = findWindow(action.targetPortviewModel);
    if (source == nullptr || target == nullptr) {
        qWarning() << "SetKeyAssignmentFromKeyBlock: no KeyPanel Editor #"
                   << (source == nullptr ? action.sourcePortviewModel : action.targetPortviewModel);
        return;
    }
    if (source->activePort()->portIndex() == target->activePort()->portIndex()
        && action.targetKeyIndex == action.sourceKeyIndex && action.sourceIsTalkKey && action.targetIsTalkKey
        && action.sourceKeyLevel < action.targetKeyLevel)
        return;
    const bool wholeTalkSide =
        action.sourceIsTalkKey && action.targetIsTalkKey && action.sourceKeyLevel == 0 && action.targetKeyLevel == 0;
    const int levels = wholeTalkSide && intercom != nullptr ? intercom->talkLevelCount() : 1;
    std::vector<ApiAssignment> assignments;
    for (int i = 0; i < levels; ++i) {
        auto assignment =
            GetKeyAssignment(action.sourcePortviewModel, action.sourceKeyIndex, action.sourceKeyLevel + i,
                             action.sourceIsTalkKey);
        // A level the source key does not have is not copied as an invalid assignment.
        if (assignment.GetResourceType() == BrimbleAPI::ResourceType::Invalid)
            continue;
        assignment.SetLevelIndex(action.targetKeyLevel + i);
        assignments.push_back(assignment);
    }
    std::vector<KeyChange> changes;
    if (!assignments.empty()) {
        const auto change =
            GetKeyChange(action.targetPortviewModel, assignments, action.targetKeyIndex, action.targetIsTalkKey);
        if (sendable(change))
            changes.push_back(change);
    }
    // Only a move that lands leaves the source at its default.
    if (!changes.empty() && !action.isCopy && action.sourcePortviewModel == action.targetPortviewModel) {
        const auto reset = GetKeyChange(action.sourcePortviewModel,
                                        {defaultAssignment(action.sourceIsTalkKey, action.sourceKeyLevel)},
                                        action.sourceKeyIndex, action.sourceIsTalkKey);
        if (sendable(reset))
            changes.push_back(reset);
    }
    sendKeyChanges(changes);
}

KeyChange PortEditorActionHandler::GetLatchChange(bool isLatchDisabled, int portIndex, int pageIndex, int keyIndex,
                                                  BrimbleAPI::KeyAssignmentLevelDirection direction) const
{
    Key key(keyIndex);
    if (direction == BrimbleAPI::KeyAssignmentLevelDirection::Talk)
        key.SetTxLatchDisabled(isLatchDisabled);
    else
        key.SetRxLatchDisabled(isLatchDisabled);
    return KeyChange(portIndex, pageIndex, key);
}

KeyChange PortEditorActionHandler::GetKeyRestrictedChange(bool isKeyRestricted, int portIndex, int pageIndex,
                                                          int keyIndex,
                                                          BrimbleAPI::KeyAssignmentLevelDirection direction) const
{
    Key key(keyIndex);
    if (direction == BrimbleAPI::KeyAssignmentLevelDirection::Talk)
        key.SetTxKeyRestricted(isKeyRestricted);
    else
        key.SetRxKeyRestricted(isKeyRestricted);
    return KeyChange(portIndex, pageIndex, key);
}

void PortEditorActionHandler::process(const ChangeLatchDisableAction& action) const
{
    const auto address = keyAddressOf(action.portViewModel, action.keyIndex);
    if (!address.valid || !apiClient_)
        return;
    apiClient_->RequestKeyChange(GetLatchChange(action.isLatchDisabled, address.port, address.page, address.key,
                                                directionOf(action.isTalkKey)));
}

void PortEditorActionHandler::process(const ChangeKeyRestrictAction& action) const
{
    const auto address = keyAddressOf(action.portViewModel, action.keyIndex);
    if (!address.valid || !apiClient_)
        return;
    apiClient_->RequestKeyChange(GetKeyRestrictedChange(action.isKeyRestricted, address.port, address.page,
                                                        address.key, directionOf(action.isTalkKey)));
}

void PortEditorActionHandler::process(const TurnKeyOnOffAction& action) const
{
    const auto address = keyAddressOf(action.portViewModel, action.keyIndex);
    if (!address.valid)
        return;
    const int number = address.port + 1;
    auto* port = entityContext_->find<Port>([number](Port* p) { return p->portIndex() == number; });
    if (port == nullptr)
        return;
    for (const auto& keyPanel : port->keyPanels()->list()) {
        if (keyPanel && keyPanel->setupPage()->setupPageIndex() == address.page) {
            if (apiClient_)
                apiClient_->TurnKeyOnOff(address.port, keyPanel->keyPanelIndex(), address.key,
                                         directionOf(action.isTalkKey), action.newState);
            return;
        }
    }
}

void PortEditorActionHandler::process(const ClearKeysAction& action) const
{
    auto* window = findWindow(action.widgetId);
    if (window == nullptr) {
        qWarning() << "Clear Keys for KeyPanel Editor #" << action.widgetId << "ignored: no such window";
        return;
    }
    switch (window->displayMode()) {
    case PortEditorDisplayMode::DEVICE_VIEW_MODE:
        clearDeviceKeys(action);
        break;
    case PortEditorDisplayMode::KEYPANEL_MODE:
        clearKeys(action);
        break;
    default:
        break;
    }
}

void PortEditorActionHandler::clearKeys(const ClearKeysAction& action) const
{
    const auto selection = keySelection(action.widgetId);
    auto* window = findWindow(action.widgetId);
    if (window == nullptr)
        return;
    const int port = window->activePort()->portIndex() - 1;
    const int page = window->activeSetupPage()->setupPageIndex();
    std::vector<KeyChange> changes;
    if (port < 0 || page < 0) {
        qWarning() << "Clear Keys for KeyPanel Editor #" << action.widgetId << "ignored: no port or page shown";
        return;
    }
    if (selection.isEmpty()) {
        for (const auto& key : window->activeSetupPage()->keyPanelKeys()->list()) {
            if (key)
                changes.emplace_back(port, page, clearedKey(key->keyIndex(), action));
        }
    } else {
        for (auto* entry : selection) {
            auto* key = keyByIdText(entry->copiedKeyPanelKeyId());
            if (key == nullptr)
                continue;
            key->setIsSelected(false);
            const Key cleared = clearedKey(key->keyIndex(), action);
            clearKeyHighlights(*key);
            for (auto* resource : resourceSelection(action.widgetId))
                DetachKeyAssignmentResourceCopySelection(*resource);
            changes.emplace_back(port, page, cleared);
            DetachKeyPanelKeyCopySelection(*entry);
        }
    }
    sendKeyChanges(changes);
}

void PortEditorActionHandler::clearDeviceKeys(const ClearKeysAction& action) const
{
    const auto selection = keySelection(action.widgetId);
    auto* window = findWindow(action.widgetId);
    if (window == nullptr)
        return;
    const int port = window->activePort()->portIndex() - 1;
    if (port < 0)
        return;
    const FormFactorType::Type form = formFactor(*window);
    const int perPage = static_cast<int>(window->activeSetupPage()->keyPanelKeys()->list().size());
    const int perPanel = window->activeKeyPanel()->keyCount();
    const int keyPanelIndex = window->activeKeyPanel()->keyPanelIndex();
    const auto model = window->panelModeViewModel();
    const int columns = model->visibleColumns();
    auto* setupPages = window->activePort()->setupPages();
    // A page or keypanel of 0 keys gives no key its place.
    if (perPage <= 0 || perPanel <= 0) {
        qWarning() << "Clear Keys for KeyPanel Editor #" << action.widgetId << "ignored:" << perPage
                   << "keys per page," << perPanel << "keys per keypanel";
        return;
    }
    std::vector<KeyChange> changes;
    auto add = [&](int keyPanel, int key, const Key& cleared) {
        const int page = getSetupPageIndexFromKeyPanelIndex(keyPanel, setupPages);
        if (page < 0)
            return; // no page is assigned to that keypanel: nothing to clear there
        Key withIndex = cleared;
        withIndex.SetKeyIndex(key);
        changes.emplace_back(port, page, withIndex);
    };

    if (selection.isEmpty()) {
        int n = 0;
        int r = 0;
        for (const auto& row : model->keyPanelRows()->list()) {
            if (row) {
                for (const auto& key : row->keyPanelKeys()->list()) {
                    if (!key)
                        continue;
                    const int x = key->keyIndex();
                    int keyPanel = 0;
                    int k = 0;
                    if (form == FormFactorType::MOBILE_APP) {
                        keyPanel = (model->screenIndex() * KeysPerScreen + n) / perPage;
                        k = x % perPage;
                    } else {
                        keyPanel = (x + columns * r) / perPage + keyPanelIndex;
                        k = x % perPanel;
                    }
                    if (form == FormFactorType::DESKTOP_PANEL && k < perPanel)
                        k += perPanel;
                    add(keyPanel, k, clearedKey(k, action));
                    ++n;
                }
            }
            ++r;
        }
        sendKeyChanges(changes);
        return;
    }

    const auto& rows = model->keyPanelRows()->list();
    const auto& allKeys = model->allKeyPanelKeys()->list();
    for (auto* entry : selection) {
        auto* key = keyByIdText(entry->copiedKeyPanelKeyId());
        if (key == nullptr)
            continue;
        key->setIsSelected(false);
        qint64 r = rows.size();
        for (int i = 0; i < rows.size(); ++i) {
            bool holds = false;
            if (rows[i]) {
                for (const auto& candidate : rows[i]->keyPanelKeys()->list())
                    holds = holds || (candidate && candidate->id() == key->id());
            }
            if (holds) {
                r = i;
                break;
            }
        }
        qint64 x = key->keyIndex();
        if (form == FormFactorType::DESKTOP_PANEL)
            x -= perPanel;
        qint64 keyPanel = 0;
        qint64 k = 0;
        if (form == FormFactorType::MOBILE_APP) {
            qint64 position = allKeys.size();
            for (int i = 0; i < allKeys.size(); ++i) {
                if (allKeys[i] && allKeys[i]->id() == key->id()) {
                    position = i;
                    break;
                }
            }
            keyPanel = position / perPage;
            k = x % perPage;
        } else if (form == FormFactorType::DESKTOP_PANEL) {
            keyPanel = (columns * r + x) / perPanel;
            k = x % perPanel;
        } else {
            keyPanel = (columns * r + x) / perPage + keyPanelIndex;
            k = x % perPanel;
        }
        if (form == FormFactorType::DESKTOP_PANEL && k < perPanel)
            k += perPanel;
        Key cleared(static_cast<int>(k));
        if (action.clearOptions) {
            cleared.SetTxKeyRestricted(false);
            cleared.SetRxKeyRestricted(false);
            cleared.SetTxLatchDisabled(false);
            cleared.SetRxLatchDisabled(false);
        }
        clearKeyHighlights(*key);
        if (action.clearAssignments) {
            cleared.SetRxKeyAssignments({defaultAssignment(false, 0)});
            cleared.SetTxKeyAssignments({defaultAssignment(true, 0)});
        }
        for (auto* resource : resourceSelection(action.widgetId))
            DetachKeyAssignmentResourceCopySelection(*resource);
        add(static_cast<int>(keyPanel), static_cast<int>(k), cleared);
        DetachKeyPanelKeyCopySelection(*entry);
    }
    sendKeyChanges(changes);
}

} // namespace zorvan_desktopclient
