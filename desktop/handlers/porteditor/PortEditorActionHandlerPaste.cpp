/*
 * Turns a paste, or a drop on a key, into change requests for one port. Both handlers take
 * comma-separated id text, resolve it to entities that still exist, and branch on whether key ids
 * came along. Without them one resource goes onto one level of one key; with them a Key is built
 * per source key by fillKeyFromSource and the lot is handed to sendKeyChanges at the end. The
 * resource list is shared by all keys of one action and shortened from the front as they are
 * filled, so keys must be handled in the order they are listed. Ports count from 1 in the entities
 * and from 0 in the requests.
 */
#include "handlers/porteditor/PortEditorActionHandler.h"

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"

#include "messages/data/Key.h"
#include "messages/data/KeyAssignment.h"
#include "messages/data/KeyChange.h"

#include <velmoclient/EntityContext.h>

#include <QDebug>

// Paste of copied resources and keys, and drops on key blocks.

namespace zorvan_desktopclient {

using BrimbleMessages::Data::Key;
using ApiAssignment = BrimbleMessages::Data::KeyAssignment;
using BrimbleMessages::Data::KeyChange;

namespace {

// The level is passed in because the resource does not decide where it lands. The entity's
// assignment index counts one higher than the message's, so 3 is sent as 2. The role is cast by
// number, so both enums must keep matching values.
ApiAssignment assignmentFrom(const KeyAssignmentResource& resource, int level)
{
    return ApiAssignment(level, resource.matrixResource()->matrixIndex(),
                         static_cast<BrimbleAPI::ResourceType>(resource.role()), resource.keyAssignmentIndex() - 1);
}

// A negative port, page or key index marks a change that has no place to go. The drop handler
// checks every change it gets from GetKeyChange with this before queuing it.
bool sendable(const KeyChange& change)
{
    return change.GetPortIndex() >= 0 && change.GetPageIndex() >= 0 && change.GetKey().GetKeyIndex() >= 0;
}

// Position of a key in a list by entity id; the list's length when absent.
int positionOf(const KeyPanelKeyProxyListModel* keys, const KeyPanelKey* key)
{
    const auto& list = keys->list();
    if (key != nullptr) {
        for (int i = 0; i < list.size(); ++i) {
            // Keys are matched by id, so another object for the same entity would match too. Empty
            // slots are skipped but still count towards the position.
            if (list[i] && list[i]->id() == key->id())
                return i;
        }
    }
    return static_cast<int>(list.size());
}

// First in list order, not in the order of clicking; null when nothing is selected. The list keeps
// ownership of the returned key.
KeyPanelKey* firstSelected(const KeyPanelKeyProxyListModel* keys)
{
    for (const auto& key : keys->list()) {
        if (key && key->isSelected())
            return key.data();
    }
    return nullptr;
}

// Drops the resources one copied key used from the front of the list.
void dropUsed(QStringList& resources, int used)
{
    // The count is capped at the list's length, since a source key can have more levels than there
    // are resources left: 5 entries with 2 used leave 3, and 2 entries with 4 used leave none.
    if (resources.size() > 1)
        resources.erase(resources.begin(), resources.begin() + std::min<qsizetype>(used, resources.size()));
    else if (resources.size() == 1)
        resources.clear();
}

} // namespace

// The source key's four options and its levels, whose resources come from the
// front of the copied resource list; the label is not copied.
void PortEditorActionHandler::fillKeyFromSource(Key& key, const KeyPanelKey& source, QStringList& resources,
                                                bool) const
{
    // The options are read from the source key as it is now, so a change made to it after copying
    // is carried along. The unnamed bool parameter has no effect.
    key.SetRxLatchDisabled(source.isListenLatchDisabled());
    key.SetTxLatchDisabled(source.isTalkLatchDisabled());
    key.SetRxKeyRestricted(source.isListenKeyRestricted());
    key.SetTxKeyRestricted(source.isTalkKeyRestricted());
    // Pairs the front of the resource list with the source's levels one to one and then removes
    // that stretch. A key with 2 listen and 4 talk levels takes entries 0 and 1 for listen, then
    // the next 4 for talk.
    auto take = [&](const KeyAssignmentProxyListModel* levels) {
        std::vector<ApiAssignment> assignments;
        const auto& list = levels->list();
        for (int i = 0; i < resources.size() && i < list.size(); ++i) {
            auto* resource = resourceByIdText(resources[i]);
            if (resource == nullptr || !list[i]) {
                // An empty id is a level that had nothing to copy and is passed over quietly; only
                // an id that was given is worth a warning.
                if (!resources[i].isEmpty())
                    qWarning() << "Copied resource" << resources[i] << "no longer exists; level left out";
                continue;
            }
            // The level number comes from the source's level and not from i, so levels left out
            // leave a gap instead of moving the later ones up.
            assignments.push_back(assignmentFrom(*resource, list[i]->levelIndex()));
        }
        // Drops one entry per level, including those left out above; otherwise the talk levels and
        // the following keys would read shifted entries.
        dropUsed(resources, static_cast<int>(list.size()));
        return assignments;
    };
    // Listen has to be taken before talk, because each call starts at whatever the previous one
    // left at the front.
    const auto listen = take(source.listenAssignments());
    if (!listen.empty())
        key.SetRxKeyAssignments(listen);
    const auto talk = take(source.talkAssignments());
    if (!talk.empty())
        key.SetTxKeyAssignments(talk);
}

// Runs in two stages: with no key ids it sends a single assignment and returns, otherwise it finds
// a start key, then works out page and key index for each copied key separately.
void PortEditorActionHandler::process(const PasteCopiedResourceAction& action) const
{
    auto* window = findWindow(action.portViewModel);
    if (window == nullptr) {
        qWarning() << "Paste for KeyPanel Editor #" << action.portViewModel << "ignored: no such window";
        return;
    }
    const auto model = window->panelModeViewModel();
    // Not const, because fillKeyFromSource removes entries from it as the keys are built.
    QStringList resources = action.keyAssignmentResources.split(QLatin1Char(','));
    const FormFactorType::Type form = formFactor(*window);
    const auto activePage = window->activeSetupPage();
    const auto activeKeyPanel = window->activeKeyPanel();
    const int mode = window->displayMode();
    const bool deviceView = mode == PortEditorDisplayMode::DEVICE_VIEW_MODE;
    const int usage = static_cast<int>(activeKeyPanel->effectiveKeyPanel()->usage());
    // C is the number of keys on the active keypanel and K, below, the number on a setup page.
    // They can differ, so a position is split into panels with C and into pages with K.
    const int C = activeKeyPanel->keyCount();
    const int p = activeKeyPanel->keyPanelIndex();
    const int K = static_cast<int>(activePage->keyPanelKeys()->list().size());
    auto* allKeys = model->allKeyPanelKeys();
    // Port numbers count from 1, so an editor whose port number is 0 gives -1 here and the paste
    // stops.
    const int port = window->activePort()->portIndex() - 1;
    if (port < 0)
        return;

    if (action.keyPanelResources.isEmpty()) {
        KeyPanelKey* target = firstSelected(deviceView ? allKeys : activePage->keyPanelKeys());
        if (target == nullptr)
            return;
        // A selected talk level wins; the listen levels are searched only when no talk level is
        // selected.
        KeyAssignment* level = nullptr;
        for (const auto& candidate : target->talkAssignments()->list()) {
            if (candidate && candidate->isSelected()) {
                level = candidate.data();
                break;
            }
        }
        if (level == nullptr) {
            for (const auto& candidate : target->listenAssignments()->list()) {
                if (candidate && candidate->isSelected()) {
                    level = candidate.data();
                    break;
                }
            }
        }
        if (level == nullptr) {
            qWarning() << "Target Key Assignment not found!";
            return;
        }
        // Only the first resource is used here, however many were copied. value(0) gives an empty
        // text instead of failing on an empty list.
        auto* resource = resourceByIdText(resources.value(0));
        if (resource == nullptr)
            return;
        const auto assignment = assignmentFrom(*resource, level->levelIndex());
        int page = activePage->setupPageIndex();
        if (deviceView) {
            // Turns the key's position among the shown keys into a position across the port's
            // keypanels. On a KEY_PANEL_16 with C and K both 16, position 3 on assigned keypanel 1
            // becomes 19, and 19 / 16 looks up the page of keypanel 1.
            int q = positionOf(allKeys, target);
            if (form == FormFactorType::DESKTOP_PANEL)
                q += C;
            else if (form == FormFactorType::KEY_PANEL_16 || form == FormFactorType::KEY_PANEL_32)
                q += activePage->assignedKeypanelIndex() * C;
            // Guards the division by K below; an active page without keys has no place for the
            // resource.
            if (K <= 0)
                return;
            page = getSetupPageIndexFromKeyPanelIndex(q / K, window->activePort()->setupPages());
        }
        const auto direction = level->direction() != KeyAssignmentLevelDirection::TALK
            ? BrimbleAPI::KeyAssignmentLevelDirection::Listen
            : BrimbleAPI::KeyAssignmentLevelDirection::Talk;
        // In device view the selected key decides and the action's index is ignored. Elsewhere -1
        // means that no key was named, and the first selected block of this editor supplies it.
        int keyIndex = action.keyIndex;
        if (deviceView) {
            keyIndex = target->keyIndex();
        } else if (keyIndex == -1) {
            const auto selection = resourceSelection(action.portViewModel);
            if (selection.isEmpty()) {
                qWarning() << "Paste: no key to paste on";
                return;
            }
            keyIndex = selection.first()->keyIndex();
        }
        if (page < 0 || keyIndex < 0 || !apiClient_)
            return;
        apiClient_->RequestKeyChange(assignment, port, page, keyIndex, direction);
        return;
    }

    const QStringList keys = action.keyPanelResources.split(QLatin1Char(','));
    const int n = static_cast<int>(keys.size());
    KeyPanelKey* target = nullptr;
    if (action.keyIndex == -1)
        target = firstSelected(mode == PortEditorDisplayMode::KEYPANEL_MODE ? activePage->keyPanelKeys() : allKeys);
    else
        target = getKeyPanelKey(action.keyIndex, activePage.data(), window);
    // Without a target the paste goes on only when the copied keys fill at least a whole page,
    // because the start can then be the first key.
    if (target == nullptr && n < K)
        return;
    // Both counts are divisors further down, so this check has to come before the loop.
    if (K <= 0 || C <= 0) {
        qWarning() << "Paste: a page of" << K << "keys on a keypanel of" << C << "keys takes no keys";
        return;
    }
    int s = 0;
    if (deviceView) {
        // N is how many keys the device shows: two keypanels for KEY_PANEL_32 and DESKTOP_PANEL,
        // one for the rest. A copy of at least N keys needs no selected key and starts at the
        // first.
        const int N = (form == FormFactorType::KEY_PANEL_32 || form == FormFactorType::DESKTOP_PANEL) ? 2 * C : C;
        if (n >= N && target == nullptr) {
            target = allKeys->list().value(0).data();
            if (target == nullptr)
                return;
            s = target->keyIndex();
        } else if (target == nullptr) {
            qWarning() << "Paste: no key selected to paste" << n << "keys on";
            return;
        } else if (form == FormFactorType::KEY_PANEL_32) {
            s = positionOf(allKeys, target);
        } else if (form == FormFactorType::MOBILE_APP && action.keyIndex == -1) {
            // Position within one screen: with C at 9, the key at position 12 of all keys gives 3.
            s = positionOf(allKeys, target) % C;
        } else {
            // From usage 2 on, the start counts across keypanels: key 3 on keypanel 1 with C at 16
            // starts at 19.
            s = usage < 2 ? target->keyIndex() : target->keyIndex() + C * p;
        }
    } else if (n < K) {
        s = target->keyIndex();
    } else {
        // A full page of copied keys starts at the page's first key, whichever key was selected.
        target = activePage->keyPanelKeys()->list().value(0).data();
        if (target == nullptr)
            return;
        s = target->keyIndex();
    }

    const bool wide = form == FormFactorType::KEY_PANEL_32 || form == FormFactorType::DESKTOP_PANEL;
    const int N = wide ? 2 * C : C;
    std::vector<KeyChange> changes;
    for (int c = 0; c < n; ++c) {
        auto* source = keyByIdText(keys[c]);
        if (source == nullptr)
            continue;
        // The key the paste is measured from. Copied keys for which it can't be found are skipped,
        // and the others keep their own offset c.
        KeyPanelKey* anchor = nullptr;
        if (form == FormFactorType::MOBILE_APP)
            anchor = getKeyPanelKey(action.keyIndex != -1 ? action.keyIndex + c : s + c, activePage.data(), window);
        else if (wide)
            anchor = getKeyPanelKey(s + c, activePage.data(), window);
        else
            anchor = getKeyPanelKey(target->keyIndex(), activePage.data(), window);
        if (anchor == nullptr)
            continue;
        int b = (wide || usage >= 2) ? s : anchor->keyIndex();
        // First index that may no longer be written. Outside KEYPANEL_MODE it follows the device:
        // both keypanels when wide, all keys on mobile, otherwise the end of the current keypanel.
        int limit = K;
        if (mode != PortEditorDisplayMode::KEYPANEL_MODE) {
            if (wide) {
                limit = 2 * C;
                // An index past the second keypanel moves back by one keypanel before the limit is
                // tested. b is local to the pass, so the shift does not add up over the loop.
                if (form == FormFactorType::DESKTOP_PANEL && c + b >= limit)
                    b -= C;
            } else if (form == FormFactorType::MOBILE_APP) {
                limit = static_cast<int>(allKeys->list().size());
            } else {
                limit = usage < 2 ? C : C * (p + 1);
            }
        }
        // Copied keys that run past the limit are dropped and do not wrap round to the start.
        if (b + c >= limit)
            continue;
        // Worked out per key, since one paste in device view can run from one setup page into the
        // next.
        int page = activePage->setupPageIndex();
        if (deviceView) {
            if (form == FormFactorType::MOBILE_APP) {
                const int x = action.keyIndex == -1 ? positionOf(allKeys, target) % C : action.keyIndex;
                // With C at 9, K at 16, screen 1 and start 2, the first key gives 11 / 16 = page 0
                // and the sixth gives 16 / 16 = page 1.
                page = (x + C * model->screenIndex() + c) / K;
            } else if (form == FormFactorType::DESKTOP_PANEL) {
                int q = -1;
                if (n < N) {
                    if (action.keyIndex == -1) {
                        const int t = positionOf(allKeys, target);
                        q = t + c < 8 ? 0 : (t + c < 16 ? 1 : -1);
                    } else {
                        q = action.keyIndex + c >= 16 ? -1 : (action.keyIndex + c) / C;
                    }
                } else {
                    // With C at 8 and a start of 8, c = 0 gives (8 - 8 + 0) / 8 = 0. At c = 8 the
                    // sum 16 has reached the limit, b has become 0, and (0 + 8) / 8 = 1.
                    q = c < C ? (b - C + c) / C : (b + c) / C;
                }
                page = getSetupPageIndexFromKeyPanelIndex(q, window->activePort()->setupPages());
            } else if (form == FormFactorType::KEY_PANEL_32 || action.keyIndex == -1) {
                page = getKeyPanelPage(b + c, window);
            } else {
                page = getKeyPanelPage(action.keyIndex + c, window);
            }
        }
        if (page < 0)
            continue;
        const int k = form == FormFactorType::MOBILE_APP ? b % K : (b + c) % K;
        Key key(k);
        // Called only for keys that are really sent, as it uses up their share of the resource
        // list.
        fillKeyFromSource(key, *source, resources, true);
        changes.emplace_back(port, page, key);
    }
    sendKeyChanges(changes);
}

void PortEditorActionHandler::process(const DragCopiedResourceAction& action) const
{
    auto* window = findWindow(action.targetPortViewModel);
    if (window == nullptr) {
        qWarning() << "Drop on KeyPanel Editor #" << action.targetPortViewModel << "ignored: no such window";
        return;
    }
    const auto model = window->panelModeViewModel();
    const QStringList keys = action.keyPanelResources.split(QLatin1Char(','));
    QStringList resources = action.keyAssignmentResources.split(QLatin1Char(','));
    const auto activePage = window->activeSetupPage();
    const int K = static_cast<int>(activePage->keyPanelKeys()->list().size());
    const FormFactorType::Type form = formFactor(*window);
    const bool mobileView =
        window->displayMode() == PortEditorDisplayMode::DEVICE_VIEW_MODE && form == FormFactorType::MOBILE_APP;
    // Only a drop within one editor can be a move. Between two editors the source keeps its
    // assignments even when isCopy is false.
    const bool isMove = !action.isCopy && action.sourcePortViewModel == action.targetPortViewModel;
    const int port = window->activePort()->portIndex() - 1;
    std::vector<KeyChange> changes;

    auto* target = getKeyPanelKey(action.targetKeyIndex, activePage.data(), window);
    if (target == nullptr)
        return;

    // This measures the text and not the number of ids: anything shorter than two characters is
    // treated as a drop without keys.
    if (action.keyPanelResources.size() < 2) {
        KeyAssignment* level = nullptr;
        if (action.targetIsTalkKey) {
            for (const auto& candidate : target->talkAssignments()->list()) {
                if (candidate && candidate->levelIndex() == action.targetAssignmentLevel) {
                    level = candidate.data();
                    break;
                }
            }
        } else {
            // The listen block at its position among the key's listen blocks,
            // whatever level number it carries (the intercom counts listen
            // levels from 0): a fixed offset on the number found none.
            const auto& listens = target->listenAssignments()->list();
            if (action.targetAssignmentLevel >= 0 && action.targetAssignmentLevel < listens.size())
                level = listens.at(action.targetAssignmentLevel).data();
        }
        if (level == nullptr) {
            qWarning() << (action.targetIsTalkKey ? "DragCopiedResource: Talk Assignment not found for Port"
                                                  : "DragCopiedResource: Listen Assignment not found for Port")
                       << window->activePort()->portIndex() + 1 << "Key" << action.targetKeyIndex + 1 << "Level"
                       << action.targetAssignmentLevel + 1;
            return;
        }
        auto* resource = resourceByIdText(resources.value(0));
        // A drop of nothing known moves nothing: the source keeps its assignment.
        if (resource == nullptr) {
            qWarning() << "DragCopiedResource: the dropped resource" << resources.value(0) << "does not exist";
            return;
        }
        // The dropped resource takes the level number of the block it lands on, not the one it
        // came from.
        const auto assignment = assignmentFrom(*resource, level->levelIndex());
        int keyIndex = action.targetKeyIndex;
        if (keyIndex == -1) {
            const auto selection = resourceSelection(action.targetPortViewModel);
            if (selection.isEmpty())
                return;
            keyIndex = selection.first()->keyIndex();
        }
        // Within the talk levels of one key, a drop onto a higher level is ignored: level 1 onto 3
        // sends nothing, while 3 onto 1 goes on.
        if (action.sourcePortViewModel == action.targetPortViewModel && action.sourceKeyIndex == action.targetKeyIndex
            && action.sourceIsTalkKey && action.targetIsTalkKey
            && action.sourceAssignmentLevel < action.targetAssignmentLevel)
            return;
        const auto change = GetKeyChange(action.targetPortViewModel, {assignment}, keyIndex, action.targetIsTalkKey);
        if (!sendable(change))
            return;
        changes.push_back(change);
        // The source is reset after the target's change has been queued. If the reset has no valid
        // place, the target's change is still sent alone.
        if (isMove) {
            const ApiAssignment reset(action.sourceAssignmentLevel, 0, BrimbleAPI::ResourceType::SPCL,
                                      action.sourceIsTalkKey ? 0 : 7);
            const auto resetChange =
                GetKeyChange(action.sourcePortViewModel, {reset}, action.sourceKeyIndex, action.sourceIsTalkKey);
            if (sendable(resetChange))
                changes.push_back(resetChange);
        }
        sendKeyChanges(changes);
        return;
    }

    if (K <= 0 || port < 0)
        return;
    const int n = static_cast<int>(keys.size());
    const int first = target->keyIndex();
    for (int c = 0; c < n; ++c) {
        auto* source = keyByIdText(keys[c]);
        if (source == nullptr)
            continue;
        // Off mobile, keys past the end of the page are dropped. On mobile they carry on: with K
        // at 16, x = 17 becomes key 1, and the page below is worked out to match.
        const int x = first + c;
        if (x >= K && !mobileView)
            continue;
        const int page = mobileView ? (model->screenIndex() * 9 + action.targetKeyIndex + c) / K
                                    : getKeyPanelPage(action.targetKeyIndex, window);
        if (page < 0)
            continue;
        Key key(x % K);
        fillKeyFromSource(key, *source, resources, true);
        changes.emplace_back(port, page, key);
        // Source keys whose index lies in the range being written are not reset, since that would
        // undo the drop: 3 keys dropped at 4 cover 4 to 6, so source key 3 is reset and 5 is not.
        if (isMove && (source->keyIndex() < first || source->keyIndex() > first + n - 1)) {
            const int sourcePage = mobileView ? positionOf(model->allKeyPanelKeys(), source) / K
                                              : getKeyPanelPage(action.sourceKeyIndex, window);
            if (sourcePage < 0)
                continue;
            // An emptied key has its four options off and the SPCL entry on level 0 of both sides,
            // with the same index pair, 7 for listen and 0 for talk, as the single reset above.
            Key reset(source->keyIndex());
            reset.SetRxLatchDisabled(false);
            reset.SetTxLatchDisabled(false);
            reset.SetRxKeyRestricted(false);
            reset.SetTxKeyRestricted(false);
            reset.SetRxKeyAssignments({ApiAssignment(0, 0, BrimbleAPI::ResourceType::SPCL, 7)});
            reset.SetTxKeyAssignments({ApiAssignment(0, 0, BrimbleAPI::ResourceType::SPCL, 0)});
            changes.emplace_back(port, sourcePage, reset);
        }
    }
    sendKeyChanges(changes);
}

} // namespace zorvan_desktopclient
