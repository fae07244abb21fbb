/*
 * Brings the shared entity model in line with four kinds of bridge messages: answers to key edits,
 * pushed key values, answers to port edits and pushed port values. Both key paths write through
 * ProcessKeyUpdate, and an accepted edit then adds its changed marks through UpdateKeyState. Both
 * port paths write the options through one set of tables, with marks for an edit and without them
 * for a push, and then switch the pages of the listed keypanels. Indexes in a message go through
 * apiNumber before they are compared with model numbers, while rows of the port's lists take the
 * raw index. Page clean-up in UpdateInactivePages has to follow the page switches, because it
 * reads which page each keypanel shows at that moment.
 */
#include "handlers/api/ApiActionHandler.h"

#include "AllEntities.h"

#include "messages/KeyMessages.h"
#include "messages/PortMessages.h"
#include "messages/data/Key.h"
#include "messages/data/KeyAssignment.h"
#include "messages/data/KeyChange.h"
#include "messages/data/KeyPanelInfo.h"
#include "messages/data/Port.h"

#include <velmoclient/EntityContext.h>

#include <QDebug>
#include <QSet>

#include <algorithm>

#include <sstream>

// Key and port edits as the bridge confirms them, and the live key and port
// values it pushes: key values and assignments, gains, pending marks and
// counters, port options, keypanel pages and hardware keypanels.

namespace zorvan_desktopclient {

namespace {

// Gives an empty pointer for a negative row or one past the end, so callers can hand in an index
// straight from a message. An entry that is itself null looks the same to them, so one null test
// covers both cases.
template <typename E>
QSharedPointer<E> sourceRow(const EntityListModel<E>* list, int row)
{
    if (row < 0 || row >= list->list().size())
        return {};
    return list->list().at(row);
}

// Streams the value through its own operator<<, so T needs one. It serves the result codes in the
// log lines.
template <typename T>
std::string nameOf(T value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// The page at the row of its index and the key at the row of its index, as
// the port's lists hold them; null when either is missing or misplaced.
KeyPanelKey* keyOf(const Port& port, int pageIndex, int keyIndex)
{
    // Row and stored index must agree for both page and key: if row 2 holds a page whose
    // setupPageIndex is 3, the result is null and the update is not written to the wrong page.
    auto* page = port.setupPages()->get(pageIndex);
    if (page == nullptr || page->setupPageIndex() != pageIndex)
        return nullptr;
    auto* key = page->keyPanelKeys()->get(keyIndex);
    if (key == nullptr || key->keyIndex() != keyIndex)
        return nullptr;
    return key;
}

// Types 0 and 1 do not count as a panel, and every other value does. The answer picks the
// effective device in the port update and decides in UpdateHardwareKeyPanels whether a hardware
// keypanel is made, emptied or removed.
bool isRealPanel(const PanelDevice& device)
{
    const int type = static_cast<int>(device.panelType());
    return type != 0 && type != 1;
}

} // namespace

// True for role 6 with index 3, 4, 5, 6 or 8, so (6, 7) gives false and (6, 8) true. The index is
// the converted number as apiNumber or keyAssignmentIndex() gives it, not the raw message index. A
// listen assignment of this kind has no gain of its own; ProcessKeyUpdate takes the gain from talk
// level 0.
bool ApiActionHandler::IsAutoXListenAssignmentType(ResourceType::Type role, int index)
{
    return static_cast<int>(role) == 6 && (index == 3 || index == 4 || index == 5 || index == 6 || index == 8);
}

// The row is found by the port's detail id, not by its port index. Callers test the result for
// null and log a warning when the port has no row.
IntercomManagerItemViewModel* ApiActionHandler::intercomManagerItemOf(const Port& port) const
{
    return intercomManagerItemOf(port.portDetailId());
}

// Result 0 writes the confirmed keys and counters, result 12 can raise the special assignment
// dialog, and other results are logged. The key values in the model change for result 0 alone.
void ApiActionHandler::process(const BrimbleApiClient::KeyChangeResponseAction& action) const
{
    if (!action.message || !passes(Guard::Connected, "Received Key Change Response while not connected to an intercom"))
        return;
    const auto& response = *action.message;
    auto* appState = entityContext_->getByAlias<ApplicationState>("appState");
    bool resort = false;
    const int result = static_cast<int>(response.GetResult());
    if (result == 0) {
        entityContext_->getByAlias<ApplicationModel>("appModel")->setPendingChangesCount(response.GetPendingChangeCount());
        for (const auto& change : response.GetKeyChanges()) {
            qDebug() << "Received Key Assignment Validation Response for key " << change.GetKey().GetKeyIndex();
            const int number = apiNumber(change.GetPortIndex());
            auto* port = entityContext_->find<Port>([number](Port* p) { return p->portIndex() == number; });
            if (port == nullptr)
                continue;
            // The page is matched on its own index because its pending counter is set below. When
            // it is missing, the whole change is skipped, including the port's counter and manager
            // row.
            SetupPage* page = nullptr;
            for (const auto& candidate : port->setupPages()->list()) {
                if (candidate && candidate->setupPageIndex() == change.GetPageIndex()) {
                    page = candidate.data();
                    break;
                }
            }
            if (page == nullptr)
                continue;
            // Both calls take the raw port index and convert it themselves, so handing them the
            // converted number would convert it twice. The first writes the values to the model,
            // the second sets the changed marks that a pushed update does not get.
            ProcessKeyUpdate(change.GetPortIndex(), change.GetPageIndex(), change.GetKey());
            UpdateKeyState(change.GetPortIndex(), change.GetPageIndex(), change.GetKey());
            qDebug() << "Setting Pending Change Count to " << change.GetPendingPortChangeCount().GetValue();
            port->setPendingChangesCount(change.GetPendingPortChangeCount().GetValue());
            page->setPendingChangesCount(change.GetPendingPageChangeCount().GetValue());
            qDebug() << "KeyAssignmentResource change count";
            // A port's manager row counts that port's changes.
            const int portCount = change.GetPendingPortChangeCount().GetValue();
            if (auto* item = intercomManagerItemOf(*port)) {
                // The old count has to be read before setChangeCount replaces it. Going from 0 to
                // 2 asks for a resort, going from 2 to 3 does not. Once one port has asked, later
                // ports in the same response cannot take the request back.
                if (!resort)
                    resort = item->changeCount() == 0 && portCount != 0;
                item->setChangeCount(portCount);
            } else {
                qWarning() << "KeyChangeResponseAction: Key Assignment Resource not found for port" << port->portIndex() + 1;
            }
        }
        // Emitted after the loop, so a response that touches several ports sorts the manager list
        // once.
        if (resort && appState != nullptr)
            emit appState->intercomManagerItemViewModels()->resort();
    } else if (result == 12) {
        const int warning = static_cast<int>(response.GetWarning());
        // Warning 1 sets the trunk flag, 2 the Tav4186 flag and 3 both; other values open no
        // dialog. The flags are set before the dialog becomes visible, and this code sets them to
        // true without clearing them.
        if (warning >= 1 && warning <= 3) {
            auto* warnings = entityContext_->getByAlias<SpecialAssignmentKeyChangeViewModel>("specialAssignmentKeyChangeVm");
            if (warnings != nullptr) {
                if (warning == 1 || warning == 3)
                    warnings->setIsTrunkWarning(true);
                if (warning == 2 || warning == 3)
                    warnings->setIsTav4186Warning(true);
            }
            if (auto* vs = entityContext_->getByAlias<VisualStateModel>("vsModel"))
                vs->setIsSpecialKeyAssignmentDialogVisible(true);
        }
    } else {
        qInfo() << "Received Key Assignment Validation Response with error of " << nameOf(response.GetResult()).c_str();
    }
    qDebug() << "Completed KeyChangeResponseAction";
}

// A pushed value goes through ProcessKeyUpdate alone, so pending counters and changed marks stay
// as they are.
void ApiActionHandler::process(const BrimbleApiClient::KeyUpdateAction& action) const
{
    if (!action.message || !passes(Guard::FileClosing, "Received Key Update while not connected to an intercom"))
        return;
    qDebug() << "Received Key Update Action";
    ProcessKeyUpdate(action.message->GetPortIndex(), action.message->GetPageIndex(), action.message->GetKey());
}

// Writes the received key into every Port entity with that number, field by field, leaving fields
// that were not sent as they were. Talk levels are handled before listen levels, and this order
// matters: the key has one gain model, an automatic listen assignment derives it from talk level
// 0, and so it must see the talk resource this message has just set.
void ApiActionHandler::ProcessKeyUpdate(int portIndex, int pageIndex, const BrimbleMessages::Data::Key& data) const
{
    const int number = apiNumber(portIndex);
    for (auto* port : entityContext_->findAll<Port>([](Port*) { return true; })) {
        if (port->portIndex() != number)
            continue;
        KeyPanelKey* key = keyOf(*port, pageIndex, data.GetKeyIndex());
        // A live matrix may answer a page before it has read the page's keys
        // and send them as updates after: a key or level the page does not
        // hold yet is read again with the port, for the editor showing it.
        const auto missingLevel = [&](const std::vector<BrimbleMessages::Data::KeyAssignment>& levels,
                                      const KeyAssignmentProxyListModel* list) {
            // A level counts as missing when its index has no entry in the key's list: with two
            // levels held, an assignment for level index 2 triggers the new read.
            return std::any_of(levels.begin(), levels.end(), [&](const BrimbleMessages::Data::KeyAssignment& a) {
                return !sourceRow(list, a.GetLevelIndex());
            });
        };
        // The null test comes first because the two level checks dereference the key.
        if (key == nullptr || missingLevel(data.GetTxKeyAssignments(), key->talkAssignments())
            || missingLevel(data.GetRxKeyAssignments(), key->listenAssignments())) {
            if (port->setupPages()->get(pageIndex) != nullptr) {
                // An editor that has already asked for a different port is left out: with port 5
                // active and port 7 requested, port 5 is not read again. A requested index of 0 or
                // less counts as no request.
                if (auto* editor = entityContext_->find<PortEditorViewModel>([number](PortEditorViewModel* e) {
                        return e->activePort()->portIndex() == number
                            && (e->requestedPortIndex() <= 0 || e->requestedPortIndex() == number);
                    }))
                    askForPortAgain(*port, editor->widgetId());
            }
            // When only a level is missing, the key is still updated; the loops below skip the
            // levels it does not hold.
            if (key == nullptr)
                continue;
        }
        if (data.GetLabel().IsSet())
            key->setLabel(QString::fromStdString(data.GetLabel().GetValue()));
        if (data.GetTxKeyRestricted().IsSet())
            key->setIsTalkKeyRestricted(data.GetTxKeyRestricted().GetValue());
        if (data.GetTxLatchDisabled().IsSet())
            key->setIsTalkLatchDisabled(data.GetTxLatchDisabled().GetValue());
        if (data.GetRxKeyRestricted().IsSet())
            key->setIsListenKeyRestricted(data.GetRxKeyRestricted().GetValue());
        if (data.GetRxLatchDisabled().IsSet())
            key->setIsListenLatchDisabled(data.GetRxLatchDisabled().GetValue());

        // A registered volume entry of the port's lists; null when missing.
        auto volume = [&](int type, int row) -> QSharedPointer<GainModel> {
            // Type 0 reads the port volumes and any other type the party line volumes, so callers
            // must check for type 0 or 1 before they ask.
            const auto* list = type == 0 ? port->portVolumes() : port->partyLineVolumes();
            auto entry = sourceRow(list, row);
            return entry ? entityContext_->getSharedPointerById<GainModel>(entry->id()) : QSharedPointer<GainModel>();
        };
        // Number, role and matrix index must all match, since a number by itself does not tell a
        // resource apart from one with another role or on another matrix. An empty result sends
        // the caller to unresolved().
        auto resolve = [&](const BrimbleMessages::Data::KeyAssignment& a) -> QSharedPointer<KeyAssignmentResource> {
            const int type = static_cast<int>(a.GetResourceType());
            const int resourceNumber = apiNumber(a.GetResourceIndex());
            const int matrixIndex = a.GetMatrixIndex();
            auto* resource = entityContext_->find<KeyAssignmentResource>([&](KeyAssignmentResource* r) {
                return r->keyAssignmentIndex() == resourceNumber && r->role() == type
                    && r->matrixResource()->matrixIndex() == matrixIndex;
            });
            return resource ? entityContext_->getSharedPointerById<KeyAssignmentResource>(resource->id())
                            : QSharedPointer<KeyAssignmentResource>();
        };
        // The level's new resource; a selected level's copy entry follows it.
        auto assign = [&](const QSharedPointer<KeyAssignment>& assignment, const QSharedPointer<KeyAssignmentResource>& resource,
                          int layer) {
            // The previous resource is held before the setter replaces it, because
            // FollowSelectedLevel looks for copy entries by its id. Comparing ids means that a
            // message repeating the current resource leaves the selection alone.
            const auto before = assignment->keyAssignmentResource();
            assignment->setKeyAssignmentResource(resource);
            if (assignment->isSelected() && before && resource && before->id() != resource->id())
                FollowSelectedLevel(*key, layer, *before, *resource);
        };
        // Gives a level whose resource is not in the context something to show: a name built from
        // type and number, used for all eight label forms. Role, index and matrix index stay as
        // build() leaves them, and the resource is marked as not assignable.
        auto unresolved = [&](const BrimbleMessages::Data::KeyAssignment& a) {
            int type = static_cast<int>(a.GetResourceType());
            // Brings the type into 0 to 15 before the cast: 14 stays 14, while 20 and -1 both
            // become 15.
            if (type < 0 || type > 14)
                type = 15;  // named without suffix
            auto resource = entityContext_->build<KeyAssignmentResource>();
            const QString name = QString::fromStdString(
                BuildRemoteResourceString(static_cast<ResourceType::Type>(type), apiNumber(a.GetResourceIndex())));
            resource->setAlpha_4(name);
            resource->setAlpha_6(name);
            resource->setAlpha_8(name);
            resource->setAlpha_8U(name);
            resource->setTrunkedAlpha_4(name);
            resource->setTrunkedAlpha_6(name);
            resource->setTrunkedAlpha_8(name);
            resource->setTrunkedAlpha_8U(name);
            resource->setIsAssignable(false);
            return resource;
        };

        for (const auto& a : data.GetTxKeyAssignments()) {
            auto assignment = sourceRow(key->talkAssignments(), a.GetLevelIndex());
            if (!assignment)
                continue;
            assignment->setDirection(KeyAssignmentLevelDirection::TALK);
            assignment->setLevelIndex(a.GetLevelIndex());
            auto resource = resolve(a);
            if (!resource) {
                // Layers number the levels for the copy selection: listen levels pass 0 and talk
                // level n passes n + 1, so talk level 0 is layer 1. An unresolved level ends here
                // and leaves the key's gain model as it was.
                assign(assignment, unresolved(a), a.GetLevelIndex() + 1);
                continue;
            }
            assign(assignment, resource, a.GetLevelIndex() + 1);
            // Among the talk levels only level 0 can change the key's gain.
            if (a.GetLevelIndex() != 0)
                continue;
            // The port's volume lists are used for matrix index 0. An assignment on another matrix
            // gets a newly built gain model, which also cuts the key loose from the volume it
            // followed before.
            if (a.GetMatrixIndex() != 0) {
                key->setGainModel(entityContext_->build<GainModel>());
                continue;
            }
            // The talk side decides the gain only while listen level 0 holds an automatic listen
            // assignment. In other cases the listen assignment decides, and the gain stays
            // untouched here. If this message also replaces listen level 0, the loop below runs
            // later and has the last word.
            auto listen0 = sourceRow(key->listenAssignments(), 0);
            if (!listen0)
                continue;
            const auto r = listen0->keyAssignmentResource();
            if (!IsAutoXListenAssignmentType(static_cast<ResourceType::Type>(r->role()), r->keyAssignmentIndex()))
                continue;
            const int type = static_cast<int>(a.GetResourceType());
            if (type == 0 || type == 1) {
                // A volume entry that cannot be found leaves the previous gain model in place.
                if (auto gain = volume(type, a.GetResourceIndex()))
                    key->setGainModel(gain);
            } else {
                key->setGainModel(entityContext_->build<GainModel>());
            }
        }

        // Each resolved listen level sets the key's gain according to its type, so when a message
        // lists several, the last one that yields a gain decides. An unresolved level skips the
        // gain step.
        for (const auto& a : data.GetRxKeyAssignments()) {
            qDebug() << "Updating Listen assignments";
            auto assignment = sourceRow(key->listenAssignments(), a.GetLevelIndex());
            if (!assignment)
                continue;
            assignment->setDirection(KeyAssignmentLevelDirection::LISTEN);
            assignment->setLevelIndex(a.GetLevelIndex());
            auto resource = resolve(a);
            if (!resource) {
                assign(assignment, unresolved(a), 0);
                continue;
            }
            assign(assignment, resource, 0);
            const int type = static_cast<int>(a.GetResourceType());
            // This reports the missing entry and nothing else; the key keeps the gain model it
            // had.
            auto missingGain = [&](int shownIndex) {
                qWarning() << "ProcessKeyUpdate  Unable to find Gain Model for Key" << shownIndex << "on Port "
                           << port->portIndex();
            };
            if (a.GetMatrixIndex() != 0) {
                key->setGainModel(entityContext_->build<GainModel>());
            } else if (type == 0 || type == 1) {
                if (auto gain = volume(type, a.GetResourceIndex()))
                    key->setGainModel(gain);
                else
                    missingGain(a.GetResourceIndex());
            } else if (IsAutoXListenAssignmentType(a.GetResourceType(), apiNumber(a.GetResourceIndex()))) {
                // The gain follows what talk level 0 points to, which is already the new resource
                // if this message carried one.
                auto talk0 = sourceRow(key->talkAssignments(), 0);
                if (!talk0) {
                    // Without a talk level there is nothing the gain could follow.
                    qDebug() << "Auto listen assignment on key" << key->keyIndex() << "without a talk level";
                    continue;
                }
                const auto t = talk0->keyAssignmentResource();
                if (t->matrixResource()->matrixIndex() != 0) {
                    key->setGainModel(entityContext_->build<GainModel>());
                } else if (t->role() == 0 || t->role() == 1) {
                    // keyAssignmentIndex starts at 1 while volume rows start at 0, so resource 5
                    // reads row 4. An index of 0 would turn into row -1 and is reported instead.
                    if (t->keyAssignmentIndex() < 1) {
                        qWarning() << "KeyIndex was less than 1, ignoring.";
                    } else if (auto gain = volume(t->role(), t->keyAssignmentIndex() - 1)) {
                        key->setGainModel(gain);
                    } else {
                        missingGain(apiNumber(a.GetResourceIndex()));
                    }
                } else {
                    key->setGainModel(entityContext_->build<GainModel>());
                }
            } else {
                // The remaining types have no entry in the port's volume lists, so the key gets a
                // gain model of its own.
                key->setGainModel(entityContext_->build<GainModel>());
            }
        }
    }
}

// Keeps the copy selection pointing at the resource a selected level now holds; otherwise its
// entry would go on naming the replaced one. It first collects the editors with an entry for the
// old resource, then changes at most one entry in each. Where the right entry cannot be told, the
// selection stays as it is.
void ApiActionHandler::FollowSelectedLevel(const KeyPanelKey& key, int layer, const KeyAssignmentResource& before,
                                           const KeyAssignmentResource& after) const
{
    auto* state = entityContext_->getByAlias<ApplicationState>("appState");
    if (state == nullptr)
        return;
    const QString beforeId = before.id().toString();
    const QString keyId = key.id().toString();
    const auto entries = state->portEditorKeyAssignmentSelectionModels()->list();
    // A set, so an editor with several entries for the old resource is handled once.
    QSet<int> editors;
    for (const auto& entry : entries) {
        if (entry && entry->copiedKeyAssignmentResourceId() == beforeId)
            editors.insert(entry->portViewModel());
    }
    for (const int editor : editors) {
        // The key selected whole in that editor: its entries tell the
        // levels apart. Otherwise the editor's one selected block is it.
        const KeyPanelKeyCopySelection* whole = nullptr;
        for (const auto& copy : state->keyPanelKeyCopySelections()->list()) {
            if (copy && copy->portViewModel() == editor && copy->copiedKeyPanelKeyId() == keyId)
                whole = copy.data();
        }
        // The first list holds all of the editor's entries, the second those naming the old
        // resource. With a whole key selected, the layer must match too: if one resource sits on
        // listen (layer 0) and talk level 0 (layer 1), a change to the talk level picks only the
        // layer 1 entry.
        QList<KeyAssignmentResourceCopySelection*> mine;
        QList<KeyAssignmentResourceCopySelection*> named;
        for (const auto& entry : entries) {
            if (!entry || entry->portViewModel() != editor)
                continue;
            mine.append(entry.data());
            if (entry->copiedKeyAssignmentResourceId() == beforeId && (whole == nullptr || entry->layerIndex() == layer))
                named.append(entry.data());
        }
        KeyAssignmentResourceCopySelection* target = nullptr;
        if (whole == nullptr) {
            // Without a whole key the layer is not compared, so the entry is changed only if it is
            // the editor's sole one and names the old resource. With two entries nothing is
            // changed.
            if (mine.size() == 1 && named.size() == 1)
                target = named.first();
        } else {
            // Two selected keys may share the resource on that level.
            for (auto* entry : named) {
                // The first entry is taken as a fallback, and a later one replaces it only if its
                // key index matches. With entries for keys 4 and 7 and key 7 selected whole, 4 is
                // taken first and then gives way to 7; in the reverse order 7 stays.
                if (target == nullptr || entry->keyIndex() == whole->keyIndex() || entry->keyIndex() == key.keyIndex())
                    target = entry;
            }
        }
        if (target == nullptr)
            continue;
        // Id, role and matrix index change together so that the entry does not describe two
        // resources at once. The resource index is rewritten for a single selected block and left
        // alone for a whole key.
        target->setCopiedKeyAssignmentResourceId(after.id().toString());
        target->setRole(after.role());
        target->setMatrixIndex(after.matrixResource()->matrixIndex());
        if (whole == nullptr)
            target->setResourceIndex(after.keyAssignmentIndex());
    }
}

// Sets the changed marks for a confirmed edit on the active port of each editor showing that port.
// Only fields present in the message are marked, and no mark is cleared here. Pushed updates do
// not come through this method.
void ApiActionHandler::UpdateKeyState(int portIndex, int pageIndex, const BrimbleMessages::Data::Key& data) const
{
    const int number = apiNumber(portIndex);
    for (auto* editor : entityContext_->findAll<PortEditorViewModel>([](PortEditorViewModel*) { return true; })) {
        const auto port = editor->activePort();
        if (!port || port->portIndex() != number)
            continue;
        KeyPanelKey* key = keyOf(*port, pageIndex, data.GetKeyIndex());
        if (key == nullptr)
            continue;
        if (data.GetLabel().IsSet())
            key->setLabel_changed(true);
        if (data.GetTxKeyRestricted().IsSet())
            key->setIsTalkKeyRestricted_changed(true);
        if (data.GetTxLatchDisabled().IsSet())
            key->setIsTalkLatchDisabled_changed(true);
        if (data.GetRxKeyRestricted().IsSet())
            key->setIsListenKeyRestricted_changed(true);
        if (data.GetRxLatchDisabled().IsSet())
            key->setIsListenLatchDisabled_changed(true);
        for (const auto& a : data.GetTxKeyAssignments()) {
            if (auto assignment = sourceRow(key->talkAssignments(), a.GetLevelIndex()))
                assignment->setAssignmentChanged(true);
            // The key's own mark needs just one listed assignment, even if its level is not held;
            // the level's mark needs the level to exist. An empty list leaves both as they were.
            key->setTalkAssignments_changed(true);
        }
        for (const auto& a : data.GetRxKeyAssignments()) {
            if (auto assignment = sourceRow(key->listenAssignments(), a.GetLevelIndex()))
                assignment->setAssignmentChanged(true);
            key->setListenAssignments_changed(true);
        }
    }
}

// Takes an accepted port edit through in a fixed order: counters, options with their marks, the
// page of each listed keypanel, then the pages left without a keypanel, and last the device view
// and the editors' page search.
void ApiActionHandler::process(const BrimbleApiClient::PortChangeResponseAction& action) const
{
    if (!action.message || !passes(Guard::Connected, "Received Port Change Response while not connected to an intercom"))
        return;
    const auto& response = *action.message;
    const auto& data = response.GetPort();
    const int number = apiNumber(data.GetPortIndex());
    qDebug() << "Received Port Change Validation Response for port index" << number;
    auto* appState = entityContext_->getByAlias<ApplicationState>("appState");
    auto* port = entityContext_->find<Port>([number](Port* p) { return p->portIndex() == number; });
    const auto editors = entityContext_->findAll<PortEditorViewModel>(
        [number](PortEditorViewModel* e) { return e->activePort()->portIndex() == number; });
    bool resort = false;
    bool keyPanelInfo = false;
    if (port == nullptr) {
        qWarning() << "Received a Port Change Response Action.  Port data model cannot be found for Port" << number;
        return;
    }
    port->setUpdateDeviceView(false);
    // Success is result 1 here, while the key change response uses 0, so the two checks cannot be
    // swapped or shared.
    if (static_cast<int>(response.GetResult()) != 1) {
        qInfo() << "Received Port Change Validation Response for port " << data.GetPortIndex() << " with error of "
                << nameOf(response.GetResult()).c_str();
        return;
    }
    entityContext_->getByAlias<ApplicationModel>("appModel")->setPendingChangesCount(response.GetPendingChangeCount());
    const int portCount = response.GetPendingPortChangeCount();
    // Compared before the next line overwrites the old count: 0 to 1 asks for a resort, 1 to 2
    // does not.
    resort = port->pendingChangesCount() == 0 && portCount != 0;
    port->setPendingChangesCount(portCount);
    // A port's manager row counts that port's changes.
    if (auto* item = intercomManagerItemOf(*port)) {
        item->setChangeCount(portCount);
        HandlePortChangeIndicators(data, *port);
        const auto& infos = data.GetKeyPanelInfo();
        // Entries beyond MaxKeyPanelsPerPort are ignored, however many the message lists.
        const size_t listed = std::min<size_t>(infos.size(), MaxKeyPanelsPerPort);
        for (size_t i = 0; i < listed; ++i) {
            keyPanelInfo = true;
            HandleKeyPanelChangeIndicators(infos[i], *port);
        }
    } else {
        qWarning() << "PortChangeResponseAction: Key Assignment Resource not found for port" << port->portIndex() + 1;
    }
    // Runs after the keypanels have their new pages; earlier, it would still count the old pages
    // as shown.
    UpdateInactivePages(*port);
    if (resort && appState != nullptr)
        emit appState->intercomManagerItemViewModels()->resort();
    // The view mode is worked out again only if the message listed a keypanel and the first
    // keypanel's effective type is at least 299; type 298 skips it.
    if (keyPanelInfo) {
        auto first = sourceRow(port->keyPanels(), 0);
        if (first && static_cast<int>(first->effectiveKeyPanel()->panelType()) >= 299)
            UpdateDeviceViewMode(*port);
    }
    // Switched back on once options, keypanels and pages all hold their new values, and before the
    // page search of the collected editors is synchronised.
    port->setUpdateDeviceView(true);
    for (auto* editor : editors)
        editor->pageSearchViewModels()->updateSync();
}

namespace {

// The twelve port options: the received field, the value, its visibility
// (null where the option has none) and its pending mark.
struct PortOption {
    // The received state carries two flags: GetIsEnabled feeds the visibility and GetIsSet the
    // value. applyOptions calls the visibility setter without testing it, so a new row has to fill
    // that pointer.
    BrimbleMessages::BrimbleProperty<BrimbleMessages::Data::EnabledBoolState> (BrimbleMessages::Data::Port::*get)() const;
    void (Port::*set)(bool);
    void (Port::*setVisible)(bool);
    void (Port::*setChanged)(bool);
};

// The options are split over three tables because settings of another type are written between
// them: the default view mode after this one and the priority call gain after the next. Both port
// handlers apply the tables in the same order, so a new row takes effect in each.
const PortOption kEnabledOptions[] = {
    {&BrimbleMessages::Data::Port::GetSetupPageRestrict, &Port::setSetupPageRestrictEnabled,
     &Port::setSetupPageRestrictEnabled_visible, &Port::setSetupPageRestrictEnabled_changed},
    {&BrimbleMessages::Data::Port::GetDoNotInterrupt, &Port::setDoNotInterruptEnabled,
     &Port::setDoNotInterruptEnabled_visible, &Port::setDoNotInterruptEnabled_changed},
    {&BrimbleMessages::Data::Port::GetKeyPanelPrivacy, &Port::setKeyPanelPrivacyEnabled,
     &Port::setKeyPanelPrivacyEnabled_visible, &Port::setKeyPanelPrivacyEnabled_changed},
    {&BrimbleMessages::Data::Port::GetKeyPanelMirroring, &Port::setKeyPanelMirroringEnabled,
     &Port::setKeyPanelMirroringEnabled_visible, &Port::setKeyPanelMirroringEnabled_changed},
    {&BrimbleMessages::Data::Port::GetKeyLabelsEnabled, &Port::setKeyLabelsEnabled, &Port::setKeyLabelsEnabled_visible,
     &Port::setKeyLabelsEnabled_changed},
};

const PortOption kLaterEnabledOptions[] = {
    {&BrimbleMessages::Data::Port::GetRemoteAssignmentGains, &Port::setRemoteAssignmentGainsEnabled,
     &Port::setRemoteAssignmentGainsEnabled_visible, &Port::setRemoteAssignmentGainsEnabled_changed},
    {&BrimbleMessages::Data::Port::GetToneEnabled, &Port::setForceTonesEnabled, &Port::setForceTonesEnabled_visible,
     &Port::setForceTonesEnabled_changed},
    {&BrimbleMessages::Data::Port::GetPriorityCallVolume, &Port::setPriorityCallVolumeEnabled,
     &Port::setPriorityCallVolumeEnabled_visible, &Port::setPriorityCallVolumeEnabled_changed},
};

const PortOption kBraskOptions[] = {
    {&BrimbleMessages::Data::Port::GetPortIsBrask, &Port::setPortIsBraskEnabled, &Port::setPortIsBraskEnabled_visible,
     &Port::setPortIsBraskEnabled_changed},
    {&BrimbleMessages::Data::Port::GetBraskDialOutRestrict, &Port::setBraskDialOutRestrictEnabled,
     &Port::setBraskDialOutRestrictEnabled_visible, &Port::setBraskDialOutRestrictEnabled_changed},
};

// Visibility first, then the value, then (for an edit) the pending mark.
template <size_t N>
void applyOptions(const PortOption (&options)[N], const BrimbleMessages::Data::Port& data, Port& port, bool markChanged)
{
    for (const auto& option : options) {
        const auto received = (data.*option.get)();
        // Two different checks share a name: this IsSet tells whether the option was sent at all,
        // while GetIsSet below tells whether it is on. An option sent with IsEnabled true and
        // IsSet false is shown and switched off; one not sent keeps its visibility, value and
        // mark.
        if (!received.IsSet())
            continue;
        (port.*option.setVisible)(received.GetValue().GetIsEnabled());
        (port.*option.set)(received.GetValue().GetIsSet());
        // Marks are only ever set here. A pushed update passes false and so leaves the mark of an
        // unsent or pending edit untouched.
        if (markChanged)
            (port.*option.setChanged)(true);
    }
}

} // namespace

// Writes the confirmed values as well as the marks. The default view mode carries no visibility
// flag, so receiving it is enough to show it, and the priority call gain has a value and a mark
// but no visibility.
void ApiActionHandler::HandlePortChangeIndicators(const BrimbleMessages::Data::Port& data, Port& port) const
{
    applyOptions(kEnabledOptions, data, port, true);
    if (data.GetDefaultViewMode().IsSet()) {
        port.setDefaultViewMode_visible(true);
        port.setDefaultViewMode(static_cast<int>(data.GetDefaultViewMode().GetValue()));
        port.setDefaultViewMode_changed(true);
    }
    applyOptions(kLaterEnabledOptions, data, port, true);
    if (data.GetPriorityCallVolumeGain().IsSet()) {
        port.setPriorityCallVolumeLevel(data.GetPriorityCallVolumeGain().GetValue());
        port.setPriorityCallVolumeLevel_changed(true);
    }
    applyOptions(kBraskOptions, data, port, true);
}

// Pairs keys and activities by row: the key at row 3 gets the keypanel's activity at row 3. It
// reads the page the keypanel has now, so it must be called after setSetupPage. A key without an
// activity entry keeps what it had.
void ApiActionHandler::bindKeyActivities(KeyPanel& keyPanel) const
{
    const auto* keys = keyPanel.setupPage()->keyPanelKeys();
    for (int i = 0; i < keys->count(); ++i) {
        auto* key = keys->get(i);
        auto activity = sourceRow(keyPanel.keyActivitys(), i);
        if (key == nullptr || !activity)
            continue;
        key->setKeyActivity(entityContext_->getSharedPointerById<KeyActivity>(activity->id()));
    }
}

// Builds the page for a keypanel that shows none of the port's pages. Index -1 is how the handlers
// recognise such a page later and detach it from the context when the keypanel gets another one.
// It is not added to the port's page list.
QSharedPointer<SetupPage> ApiActionHandler::placeholderPage(int keyPanelIndex) const
{
    auto page = entityContext_->build<SetupPage>();
    page->setSetupPageIndex(-1);
    page->setAssignedKeypanelIndex(keyPanelIndex);
    return page;
}

// Moves one keypanel to the page named in a confirmed edit: it frees the search rows of the old
// page, detaches that page if it was a placeholder, then ties the new page, its search rows and
// the key activities to the keypanel. An index without a keypanel is ignored.
void ApiActionHandler::HandleKeyPanelChangeIndicators(const BrimbleMessages::Data::KeyPanelInfo& info, const Port& port) const
{
    const int k = info.GetKeyPanelIndex();
    auto panel = sourceRow(port.keyPanels(), k);
    if (!panel)
        return;
    auto old = panel->setupPage();
    // The key search rows by assignment and by key: one walk each for the page.
    const auto byAssignment =
        entityContext_->indexBy<PageSearchViewModel>([](PageSearchViewModel* s) { return s->keyAssignmentId(); });
    const auto byKey = entityContext_->indexBy<PageSearchViewModel>([](PageSearchViewModel* s) { return s->keyPanelKeyId(); });
    // Old rows are released before new ones are set. If the keypanel keeps its page, both steps
    // can reach the same rows, and in the reverse order they would end up with an empty keypanel.
    for (const auto& key : old->keyPanelKeys()->list()) {
        if (!key)
            continue;
        for (auto* assignments : {key->listenAssignments(), key->talkAssignments()}) {
            for (const auto& assignment : assignments->list()) {
                if (!assignment)
                    continue;
                if (auto* search = byAssignment.value(assignment->id(), nullptr))
                    search->setKeyPanel(KeyPanel::build());
            }
        }
    }
    // Only a page with index -1 is detached; the port's own pages stay in the context, as another
    // keypanel may show them later.
    if (old->setupPageIndex() == -1)
        entityContext_->detach(old->id());
    // A page index that was not sent becomes -1, which sourceRow refuses, so it ends at a
    // placeholder just like an index past the last page.
    const int pageRow = info.GetSetupPageIndex().IsSet() ? info.GetSetupPageIndex().GetValue() : -1;
    if (auto next = sourceRow(port.setupPages(), pageRow)) {
        next->setAssignedKeypanelIndex(k);
        for (const auto& key : next->keyPanelKeys()->list()) {
            if (!key)
                continue;
            if (auto* search = byKey.value(key->id(), nullptr))
                search->setKeyPanel(entityContext_->getSharedPointerById<KeyPanel>(panel->id()));
        }
        panel->setSetupPage(entityContext_->getSharedPointerById<SetupPage>(next->id()));
        port.setupPages()->changed(next.data());
        bindKeyActivities(*panel);
    } else {
        panel->setSetupPage(placeholderPage(k));
    }
    panel->setChangedSetupPage(true);
}

// Gives index -1 to each page that no keypanel shows. With pages 0 to 3 and keypanels on 0 and 2,
// pages 1 and 3 are reset while 0 and 2 keep their keypanel. Placeholders on a keypanel have index
// -1 and so do not match the port's numbered pages.
void ApiActionHandler::UpdateInactivePages(const Port& port) const
{
    for (const auto& page : port.setupPages()->list()) {
        if (!page)
            continue;
        bool shown = false;
        for (const auto& panel : port.keyPanels()->list())
            shown = shown || (panel && panel->setupPage()->setupPageIndex() == page->setupPageIndex());
        if (!shown) {
            page->setAssignedKeypanelIndex(-1);
            port.setupPages()->changed(page.data());
        }
    }
}

// Applies live port values. Options go through the same tables as an edit but without marks, and
// the pending counters are not touched. Each keypanel then gets its devices, its effective device,
// its page and its hardware keypanel, in that order, since each step reads what the one before has
// set.
void ApiActionHandler::process(const BrimbleApiClient::PortUpdateAction& action) const
{
    if (!passes(Guard::Connected, "Received Port Update while not connected to an intercom"))
        return;
    qDebug() << "PortUpdate Action";
    if (!action.message) {
        qCritical() << "PortUpdateAction Unable to access BrimbleMessages::PortUpdate message!";
        return;
    }
    const auto& data = action.message->GetPort();
    const int number = apiNumber(data.GetPortIndex());
    auto* port = entityContext_->find<Port>([number](Port* p) { return p->portIndex() == number; });
    if (port == nullptr) {
        qWarning() << "PortUpdateAction Find() Failed! Port is not found for port index of " << number;
        return;
    }
    port->setUpdateDeviceView(false);
    if (data.GetPageCount().IsSet())
        port->setPageCount(data.GetPageCount().GetValue());
    applyOptions(kEnabledOptions, data, *port, false);
    if (data.GetDefaultViewMode().IsSet()) {
        port->setDefaultViewMode_visible(true);
        port->setDefaultViewMode(static_cast<int>(data.GetDefaultViewMode().GetValue()));
    }
    applyOptions(kLaterEnabledOptions, data, *port, false);
    if (data.GetPriorityCallVolumeGain().IsSet())
        port->setPriorityCallVolumeLevel(data.GetPriorityCallVolumeGain().GetValue());
    applyOptions(kBraskOptions, data, *port, false);

    // Gains are matched by position: gains[i] goes to the volume at row i. Gains beyond the last
    // volume are dropped, and volumes beyond the last gain keep their value.
    auto applyGains = [](const std::vector<int>& gains, const GainModelProxyListModel* volumes) {
        for (size_t i = 0; i < gains.size(); ++i) {
            if (auto volume = sourceRow(volumes, static_cast<int>(i)))
                volume->setGainValue(gains[i]);
        }
    };
    applyGains(data.GetCrossPointGains(), port->portVolumes());
    applyGains(data.GetPartyLineGains(), port->partyLineVolumes());

    // Keypanels the port was answered without are built from the update, as
    // an answer builds them, and reach the editors waiting for the port.
    QSet<int> taken;
    // Keypanels built here already come from this message, so their indexes are remembered and the
    // loop below passes over them.
    for (const auto& panel : takeInKeyPanels(*port, data))
        taken.insert(panel->keyPanelIndex());
    if (!taken.isEmpty())
        showPortInWaitingEditors(entityContext_->getSharedPointerById<Port>(port->id()), nullptr);

    const auto& infos = data.GetKeyPanelInfo();
    const size_t listed = std::min<size_t>(infos.size(), MaxKeyPanelsPerPort);
    for (size_t i = 0; i < listed; ++i) {
        const auto& info = infos[i];
        if (taken.contains(info.GetKeyPanelIndex()))
            continue;
        auto panel = sourceRow(port->keyPanels(), info.GetKeyPanelIndex());
        if (!panel) {
            qCritical() << "PortUpdateAction PortUpdateAction Find() Failed! KeyPanel is not found for index of "
                        << info.GetKeyPanelIndex();
            return;
        }
        auto configured = panel->configuredKeyPanel();
        auto detected = panel->detectedKeyPanel();
        // The parameters are generic because configured and detected fields may differ in type.
        // Each is written only if it was sent, so a partial update keeps the rest of the device.
        auto copyDevice = [](PanelDevice* device, const auto& type, const auto& text, const auto& usage,
                             const auto& software, const auto& hide, const auto& right) {
            if (type.IsSet())
                device->setPanelType(static_cast<int>(type.GetValue()));
            if (text.IsSet())
                device->setTypeAsString(QString::fromStdString(text.GetValue()));
            if (usage.IsSet())
                device->setUsage(static_cast<int>(usage.GetValue()));
            if (software.IsSet())
                device->setIsSoftware(software.GetValue());
            if (hide.IsSet())
                device->setIsHiddenPanel(hide.GetValue());
            if (right.IsSet())
                device->setIsRightAlignment(right.GetValue());
        };
        copyDevice(configured.data(), info.GetConfiguredKeypanelType(), info.GetConfiguredKeypanelTypeText(),
                   info.GetConfiguredUsage(), info.GetConfiguredSoftware(), info.GetConfiguredHide(),
                   info.GetConfiguredRightAlignment());
        // The detected device takes its type and text from the Detected fields, but its usage and
        // flags from the Reported ones.
        copyDevice(detected.data(), info.GetDetectedKeypanelType(), info.GetDetectedKeypanelTypeText(), info.GetReportedUsage(),
                   info.GetReportedSoftware(), info.GetReportedHide(), info.GetReportedRightAlignment());
        // The configured device wins when it is a real panel; with configured type 0 or 1 the
        // detected one is used, even if that is not real either. This must follow both copies,
        // since a new type can change the choice.
        const auto& effective = isRealPanel(*configured) ? configured : detected;
        panel->setEffectiveKeyPanel(entityContext_->getSharedPointerById<PanelDevice>(effective->id()));

        if (info.GetSetupPageIndex().IsSet()) {
            const int v = info.GetSetupPageIndex().GetValue();
            const int k = info.GetKeyPanelIndex();
            // With configured type 1 only page index 15 leads to a placeholder; another index
            // without a page leaves the keypanel on its present one. For the other types, each
            // index without a page leads to a placeholder.
            if (static_cast<int>(configured->panelType()) == 1) {
                if (v == 15) {
                    auto page = placeholderPage(k);
                    panel->setSetupPage(page);
                    port->setupPages()->changed(page.data());
                } else if (auto next = sourceRow(port->setupPages(), v)) {
                    next->setAssignedKeypanelIndex(k);
                    port->setupPages()->changed(next.data());
                    panel->setSetupPage(entityContext_->getSharedPointerById<SetupPage>(next->id()));
                    bindKeyActivities(*panel);
                }
            } else {
                auto old = panel->setupPage();
                if (old == nullptr) {
                    qCritical() << "PortUpdateAction Find() Failed! Previous Setup Page is not found for keypanel index of "
                                << k;
                    return;
                }
                // A former placeholder belongs to no page list, so it is detached before the
                // keypanel lets go of it; otherwise it would stay in the context.
                if (old->setupPageIndex() == -1)
                    entityContext_->detach(old->id());
                if (auto next = sourceRow(port->setupPages(), v)) {
                    next->setAssignedKeypanelIndex(k);
                    port->setupPages()->changed(next.data());
                    panel->setSetupPage(entityContext_->getSharedPointerById<SetupPage>(next->id()));
                } else {
                    auto page = placeholderPage(k);
                    panel->setSetupPage(page);
                    port->setupPages()->changed(page.data());
                }
                bindKeyActivities(*panel);
            }
        }
        UpdateHardwareKeyPanels(*port, *panel);
    }
    UpdateDeviceViewMode(*port);
    // Needs the final page of every keypanel, so it stands after the loop and not inside it.
    UpdateInactivePages(*port);
    port->setUpdateDeviceView(true);
}

// Keeps the pairing of keypanels into hardware units with a lower and an upper row. A real main
// keypanel 0 opens a unit with itself below, and a real expansion keypanel 1 then fills the upper
// row of that unit. When the device is no longer real, a lower keypanel takes the whole unit away
// and an upper one just its row. It reads the effective device, which must be set beforehand.
void ApiActionHandler::UpdateHardwareKeyPanels(const Port& port, const KeyPanel& keyPanel) const
{
    const auto effective = keyPanel.effectiveKeyPanel();
    const int k = keyPanel.keyPanelIndex();
    const int usage = static_cast<int>(effective->usage());
    const bool real = isRealPanel(*effective);
    // MAIN and EXPANSION_EXTENSION open a unit of their own, EXPANSION joins an existing one, and
    // other usages change nothing.
    const bool lowerUsage = usage == PanelUsage::MAIN || usage == PanelUsage::EXPANSION_EXTENSION;
    const bool upperUsage = usage == PanelUsage::EXPANSION;

    QSharedPointer<HardwareKeyPanel> hardware;
    for (const auto& candidate : port.hardwareKeyPanels()->list()) {
        if (candidate && (candidate->lowerRow()->keyPanelIndex() == k || candidate->upperRow()->keyPanelIndex() == k)) {
            hardware = candidate;
            break;
        }
    }
    if (hardware) {
        // The editors showing this keypanel are moved to the port's first keypanel before the unit
        // is removed, so they do not stay on one that is gone. Losing the main keypanel also takes
        // them out of the device view.
        if (lowerUsage && !real) {
            const int number = port.portIndex();
            for (auto* editor : entityContext_->findAll<PortEditorViewModel>([number, k](PortEditorViewModel* e) {
                     return e->activePort()->portIndex() == number && e->activeKeyPanel()->keyPanelIndex() == k;
                 })) {
                if (usage == PanelUsage::MAIN && editor->displayMode() == PortEditorDisplayMode::DEVICE_VIEW_MODE)
                    editor->setDisplayMode(PortEditorDisplayMode::KEYPANEL_MODE);
                if (auto first = sourceRow(port.keyPanels(), 0))
                    editor->setActiveKeyPanel(entityContext_->getSharedPointerById<KeyPanel>(first->id()));
                editor->setActiveKeyPanelIndex(0);
            }
            // The unit is held by the port's list and by the context, so it is taken out of both.
            const QUuid id = hardware->id();
            port.hardwareKeyPanels()->remove(id);
            entityContext_->detach(id);
        } else if (upperUsage && !real) {
            // Only the upper row is emptied; the lower keypanel is still there and keeps its unit.
            hardware->setUpperRow(entityContext_->build<KeyPanel>());
        }
        // A keypanel that already has a unit stops here, so repeated updates do not create a
        // second one for it.
        return;
    }
    if (lowerUsage && real) {
        auto created = entityContext_->build<HardwareKeyPanel>();
        created->setLowerRow(entityContext_->getSharedPointerById<KeyPanel>(keyPanel.id()));
        // An empty keypanel instead of null, because the search above reads
        // upperRow()->keyPanelIndex() on each unit.
        created->setUpperRow(entityContext_->build<KeyPanel>());
        port.hardwareKeyPanels()->append(created);
    } else if (upperUsage && real) {
        for (const auto& candidate : port.hardwareKeyPanels()->list()) {
            // The unit wanted is the one directly below: keypanel 3 joins the unit whose lower row
            // is keypanel 2. If there is none yet, nothing happens, so the lower keypanel must
            // have been handled earlier, in this message or a previous one.
            if (candidate && candidate->lowerRow()->keyPanelIndex() + 1 == k) {
                candidate->setUpperRow(entityContext_->getSharedPointerById<KeyPanel>(keyPanel.id()));
                break;
            }
        }
    }
}

} // namespace zorvan_desktopclient
