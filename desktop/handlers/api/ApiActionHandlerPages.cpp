#include "handlers/api/ApiActionHandler.h"

#include "AllEntities.h"
#include "handlers/api/ResourceLookup.h"

#include "messages/PortMessages.h"
#include "messages/data/Key.h"
#include "messages/data/KeyAssignment.h"
#include "messages/data/KeyPanel.h"

#include <velmoclient/EntityContext.h>

#include <QDebug>
#include <QSet>

#include <algorithm>

// Keypanel and setup page responses: the keys of a page with their
// assignments, gains, page search entries and merge marks.

namespace zorvan_desktopclient {

namespace {

template <typename E>
QSharedPointer<E> rowAt(const EntityListModel<E>* list, int row)
{
    if (row < 0 || row >= list->list().size())
        return {};
    return list->list().at(row);
}

// The editor shows the port and waits for no other: answers for a port
// asked for before the user chose another one are not the editor's.
bool showsPort(const PortEditorViewModel& editor, int number)
{
    const int requested = editor.requestedPortIndex();
    return editor.activePort()->portIndex() == number && (requested <= 0 || requested == number);
}

// The live state of a keypanel: display size, key count, first key shown and
// which keys talk or listen.
void applyKeyPanelState(KeyPanel* keyPanel, const BrimbleMessages::Data::KeyPanel& data)
{
    if (data.GetAlphaSize().IsSet())
        keyPanel->setDeviceAlphaSize(static_cast<int>(data.GetAlphaSize().GetValue()));
    if (data.GetKeyCount().IsSet())
        keyPanel->setKeyCount(data.GetKeyCount().GetValue());
    if (data.GetDisplayedStartingKeyIndex().IsSet())
        keyPanel->setDisplayedStartingKeyIndex(data.GetDisplayedStartingKeyIndex().GetValue());
    for (const auto& record : data.GetKeyActivity()) {
        for (const auto& activity : keyPanel->keyActivitys()->list()) {
            if (!activity || activity->keyIndex() != record.GetKeyIndex())
                continue;
            if (record.IsListenActive().IsSet())
                activity->setListenActive(record.IsListenActive().GetValue());
            if (record.IsTalkActive().IsSet())
                activity->setTalkActive(record.IsTalkActive().GetValue());
            break;
        }
    }
}

// The 1-based port number of an answer's port index, or 0 (logged) when the
// index is no port the matrix can have: nothing of such an answer is used.
// Keys of a page and levels of a key travel as 8-bit numbers.
constexpr int MaxKeysPerPage = 256;
constexpr int MaxLevelsPerKey = 256;

int portNumberOf(int apiIndex, const char* answer)
{
    const int number = apiNumber(apiIndex);
    if (number < 1)
        qWarning() << answer << "names port index" << apiIndex << "; dropped";
    return number < 1 ? 0 : number;
}

} // namespace

void ApiActionHandler::process(const BrimbleApiClient::KeyPanelUpdateAction& action) const
{
    if (!action.message || !passes(Guard::Connected, "Received Keypanel Update while not connected to an intercom"))
        return;
    const auto& data = action.message->GetKeyPanel();
    qDebug() << "Received Keypanel Update Action (Port=" << data.GetPortIndex() << ", Keypanel=" << data.GetKeyPanelIndex();
    const int number = portNumberOf(data.GetPortIndex(), "Keypanel update");
    if (number == 0)
        return;
    for (auto* editor : entityContext_->findAll<PortEditorViewModel>([](PortEditorViewModel*) { return true; })) {
        if (editor->activePort()->portIndex() != number)
            continue;
        if (auto* keyPanel = editor->activePort()->keyPanels()->get(data.GetKeyPanelIndex()))
            applyKeyPanelState(keyPanel, data);
    }
    // The keypanel after the last one the port was answered with: a live
    // matrix has reported it since, and the port is asked for again for an
    // editor on it (an answer takes in keypanels in order only).
    auto* port = entityContext_->find<Port>([number](Port* p) { return p->portIndex() == number; });
    if (port == nullptr || data.GetKeyPanelIndex() != port->keyPanels()->list().size())
        return;
    auto* editor = entityContext_->find<PortEditorViewModel>([number](PortEditorViewModel* e) {
        return e->requestedPortIndex() == number || e->activePort()->portIndex() == number;
    });
    if (editor != nullptr)
        askForPortAgain(*port, editor->widgetId());
}

bool ApiActionHandler::IsAutoXListenAssignmentType(BrimbleAPI::ResourceType type, int number)
{
    return IsAutoXListenAssignmentType(static_cast<ResourceType::Type>(static_cast<int>(type)), number);
}

QSharedPointer<KeyAssignmentResource> ApiActionHandler::placeholderResource(int type, int number) const
{
    if (type < 0 || type > 14)
        type = 15;  // named without suffix
    const QString name = QString::fromStdString(BuildRemoteResourceString(static_cast<ResourceType::Type>(type), number));
    // One placeholder per remote resource, however often it is named.
    if (auto existing = resources_->placeholder(name))
        return existing;
    auto built = BuildSynthesizedAlpha(static_cast<ResourceType::Type>(type), number);
    resources_->addPlaceholder(built);
    return built;
}

void ApiActionHandler::process(const BrimbleApiClient::KeyPanelResponseAction& action) const
{
    if (!action.message || !passes(Guard::Connected, "Received Key Panel Response while not connected to an intercom"))
        return;
    const auto& data = action.message->GetKeyPanel();
    qDebug() << "Received Keypanel Response Action (Port=" << data.GetPortIndex()
             << ", KeypanelIndex=" << data.GetKeyPanelIndex() << ")";
    const int number = portNumberOf(data.GetPortIndex(), "Keypanel response");
    if (number == 0)
        return;
    auto* port = entityContext_->find<Port>([number](Port* p) { return p->portIndex() == number; });
    if (port == nullptr)
        return;
    auto* keyPanel = port->keyPanels()->get(data.GetKeyPanelIndex());
    if (keyPanel == nullptr)
        return;
    applyKeyPanelState(keyPanel, data);
    const int responseId = action.message->GetResponseId();
    auto* editor = entityContext_->find<PortEditorViewModel>(
        [responseId](PortEditorViewModel* e) { return e->widgetId() == responseId; });
    if (editor == nullptr) {
        qDebug() << "Keypanel response for no open editor:" << responseId;
        return;
    }
    // A late answer for a port the editor has left (or not shown yet) is
    // the port's, not the editor's keypanel.
    if (!showsPort(*editor, number))
        return;
    if (editor->activeKeyPanelIndex() == -1) {
        editor->setActiveKeyPanel(entityContext_->getSharedPointerById<KeyPanel>(keyPanel->id()));
        editor->setActiveKeyPanelIndex(keyPanel->keyPanelIndex());
        editor->setKeypanelType(static_cast<int>(editor->activeKeyPanel()->effectiveKeyPanel()->panelType()));
        UpdateDeviceViewMode(*port);
    }
}

void ApiActionHandler::process(const BrimbleApiClient::SetupPageResponseAction& action) const
{
    if (!action.message || !passes(Guard::Connected, "Received Setup Page Response while not connected to an intercom"))
        return;
    const auto& response = *action.message;
    qDebug() << "Received Setup Page Response Action (Port=" << response.GetPortIndex()
             << ", SetupPageIndex=" << response.GetSetupPageIndex() << ")";
    const int number = portNumberOf(response.GetPortIndex(), "Setup page response");
    if (number == 0)
        return;
    auto* port = entityContext_->find<Port>([number](Port* p) { return p->portIndex() == number; });
    if (port == nullptr)
        return;
    auto* pagePointer = port->setupPages()->get(response.GetSetupPageIndex());
    const int responseId = response.GetResponseId();
    auto* editor = entityContext_->find<PortEditorViewModel>(
        [responseId](PortEditorViewModel* e) { return e->widgetId() == responseId; });
    if (pagePointer == nullptr)
        return;
    if (editor == nullptr) {
        // Page search, gains and the active page all belong to the editor.
        qDebug() << "Setup page response for no open editor:" << responseId;
        return;
    }
    auto page = entityContext_->getSharedPointerById<SetupPage>(pagePointer->id());
    QSharedPointer<KeyPanel> panel;
    for (const auto& candidate : port->keyPanels()->list()) {
        if (candidate && candidate->setupPage()->setupPageIndex() == page->setupPageIndex()) {
            panel = candidate;
            break;
        }
    }
    const auto& keys = response.GetKeys();
    const auto* intercom = entityContext_->getByAlias<IntercomDevice>("activeIntercom");
    // A page holds the intercom's keys per page, and a key the levels of its
    // 8-bit level counts (talk levels as the intercom gives them).
    const int keyLimit = intercom->keyCountPerPage() > 0 ? intercom->keyCountPerPage() : MaxKeysPerPage;
    const int talkLimit = intercom->talkLevelCount() > 0 ? intercom->talkLevelCount() : MaxLevelsPerKey;
    int keyCount = static_cast<int>(std::min<size_t>(keys.size(), static_cast<size_t>(keyLimit)));
    if (keys.size() > static_cast<size_t>(keyLimit))
        qWarning() << "Setup page" << page->setupPageIndex() << "of port" << number << "carries" << keys.size()
                   << "keys; keeping" << keyLimit;
    // An answer for a port the editor has left since it asked (the user
    // stepped on) fills that port's page, but neither becomes the editor's
    // page nor enters its key search.
    const bool shownPort = showsPort(*editor, number);
    const Port* volumes = shownPort ? editor->activePort().data() : port;
    const auto& portVolumes = volumes->portVolumes()->list();
    const auto& partyLineVolumes = volumes->partyLineVolumes()->list();
    // What the editor's key search shows already, and the page's keypanel:
    // looked up once for the answer, not once per assignment.
    QSet<QUuid> shownAssignments;
    for (const auto& search : editor->pageSearchViewModels()->list()) {
        if (search)
            shownAssignments.insert(search->keyAssignmentId());
    }
    QSharedPointer<KeyPanel> pagePanel;
    if (auto* found = entityContext_->find<KeyPanel>([pageId = page->id()](KeyPanel* k) { return k->setupPageId() == pageId; }))
        pagePanel = entityContext_->getSharedPointerById<KeyPanel>(found->id());

    // The answer's keys and their levels are in their lists before the page
    // is shown: a view of the page sees each key with its levels in the
    // frame that follows, not empty first and filled a frame later.
    QList<QSharedPointer<KeyPanelKey>> newKeys;
    QList<KeyPanelKey*> answeredKeys;
    for (int i = 0; i < keyCount; ++i) {
        const auto& k = keys[static_cast<size_t>(i)];
        auto existingKey = page->keyPanelKeys()->get(i);
        const bool isNewKey = existingKey == nullptr;
        QSharedPointer<KeyPanelKey> key = isNewKey ? entityContext_->build<KeyPanelKey>()
                                                   : entityContext_->getSharedPointerById<KeyPanelKey>(existingKey->id());
        key->setKeyIndex(k.GetKeyIndex());
        key->setLabel(QString::fromStdString(k.GetLabel().GetValue()));
        if (panel) {
            if (auto activity = rowAt(panel->keyActivitys(), k.GetKeyIndex()))
                key->setKeyActivity(activity);
        }

        auto volumeGain = [&](const BrimbleMessages::Data::KeyAssignment& a) -> QSharedPointer<GainModel> {
            if (a.GetMatrixIndex() != 0)
                return entityContext_->build<GainModel>();
            const int type = static_cast<int>(a.GetResourceType());
            if (type == 0) {
                const int row = a.GetResourceIndex();
                return row >= 0 && row < portVolumes.size() ? portVolumes.at(row) : QSharedPointer<GainModel>();
            }
            if (type == 1) {
                const int row = a.GetResourceIndex();
                return row >= 0 && row < partyLineVolumes.size() ? partyLineVolumes.at(row) : QSharedPointer<GainModel>();
            }
            return entityContext_->build<GainModel>();
        };

        auto assign = [&](const std::vector<BrimbleMessages::Data::KeyAssignment>& assignments,
                          KeyAssignmentLevelDirection::Type direction, KeyAssignmentProxyListModel* list, int levelLimit) {
            if (assignments.size() > static_cast<size_t>(levelLimit))
                qWarning() << "Key" << k.GetKeyIndex() << "of setup page" << page->setupPageIndex() << "carries"
                           << assignments.size() << "levels; keeping" << levelLimit;
            const size_t levels = std::min<size_t>(assignments.size(), static_cast<size_t>(levelLimit));
            for (size_t j = 0; j < levels; ++j) {
                const auto& a = assignments[j];
                KeyAssignment* existing = (!isNewKey) ? list->get(static_cast<int>(j)) : nullptr;
                const bool isNew = existing == nullptr;
                QSharedPointer<KeyAssignment> assignment =
                    isNew ? entityContext_->build<KeyAssignment>()
                          : entityContext_->getSharedPointerById<KeyAssignment>(existing->id());
                assignment->setDirection(direction);
                assignment->setLevelIndex(a.GetLevelIndex());
                const int type = static_cast<int>(a.GetResourceType());
                const int resourceNumber = apiNumber(a.GetResourceIndex());
                const int matrixIndex = a.GetMatrixIndex();
                const auto resource = resources_->at(matrixIndex, type, resourceNumber);
                if (resource)
                    assignment->setKeyAssignmentResource(resource);
                else
                    assignment->setKeyAssignmentResource(placeholderResource(type, resourceNumber));
                if (direction == KeyAssignmentLevelDirection::LISTEN && resource != nullptr) {
                    QSharedPointer<GainModel> gain;
                    bool decided = true;
                    if (matrixIndex != 0 || type == 0 || type == 1) {
                        gain = volumeGain(a);
                    } else if (IsAutoXListenAssignmentType(a.GetResourceType(), resourceNumber)) {
                        if (k.GetTxKeyAssignments().empty()) {
                            qDebug() << "Auto listen assignment on key" << k.GetKeyIndex() << "without a talk level";
                            decided = false;
                        } else {
                            gain = volumeGain(k.GetTxKeyAssignments().front());
                        }
                    } else {
                        gain = entityContext_->build<GainModel>();
                    }
                    if (decided && gain)
                        key->setGainModel(gain);
                }
                if (isNew || !shownAssignments.contains(assignment->id())) {
                    list->append(assignment);
                    if (shownPort) {
                        AddKeyAssignmentToPageSearch(editor, key, assignment, page, pagePanel);
                        shownAssignments.insert(assignment->id());
                    }
                }
            }
        };
        assign(k.GetTxKeyAssignments(), KeyAssignmentLevelDirection::TALK, key->talkAssignments(), talkLimit);
        key->setIsListenLatchDisabled(k.GetRxLatchDisabled().GetValue());
        key->setIsListenKeyRestricted(k.GetRxKeyRestricted().GetValue());
        assign(k.GetRxKeyAssignments(), KeyAssignmentLevelDirection::LISTEN, key->listenAssignments(), MaxLevelsPerKey);
        key->setIsTalkLatchDisabled(k.GetTxLatchDisabled().GetValue());
        key->setIsTalkKeyRestricted(k.GetTxKeyRestricted().GetValue());
        if (isNewKey)
            newKeys.append(key);
        answeredKeys.append(key.data());
        UpdateSetupPageChangeIndicatorsWithMergeChanges(*port, *page, *key);
    }
    for (KeyPanelKey* key : answeredKeys) {
        key->talkAssignments()->updateSync();
        key->listenAssignments()->updateSync();
    }
    page->keyPanelKeys()->append(newKeys);
    page->keyPanelKeys()->updateSync();
    // A page asked for with the port that the port's answer does not open on.
    const bool notTheFirstPage = editor->askedAheadPageIndex() == page->setupPageIndex()
                                 && editor->requestedPortIndex() == number;
    if (notTheFirstPage)
        editor->setAskedAheadPageIndex(-1);
    if (shownPort && editor->activeSetupPageIndex() == -1 && !notTheFirstPage) {
        editor->setActiveSetupPageIndex(page->setupPageIndex());
        editor->setActiveSetupPage(page);
    }
}

void ApiActionHandler::AddKeyAssignmentToPageSearch(const PortEditorViewModel* editor, QSharedPointer<KeyPanelKey> key,
                                                    QSharedPointer<KeyAssignment> assignment,
                                                    QSharedPointer<SetupPage> page, QSharedPointer<KeyPanel> keyPanel) const
{
    if (editor == nullptr || !page)
        return;
    auto search = entityContext_->build<PageSearchViewModel>();
    search->setKeyPanelKey(key);
    search->setKeyAssignment(assignment);
    search->setSetupPage(page);
    if (keyPanel)
        search->setKeyPanel(keyPanel);
    editor->pageSearchViewModels()->append(search);
}

void ApiActionHandler::UpdateSetupPageChangeIndicatorsWithMergeChanges(const Port& port, SetupPage& page,
                                                                       KeyPanelKey& key) const
{
    const int number = port.portIndex();
    auto* merge = entityContext_->find<MergePortSetupChangeModel>(
        [number](MergePortSetupChangeModel* m) { return m->portIndex() == number; });
    if (merge == nullptr)
        return;
    // Every entry of this page counts (a file may carry the same page twice),
    // each at least once.
    QList<QSharedPointer<MergeKeyPanelKeyChangeModel>> keyChanges;
    int pending = 0;
    for (const auto& candidate : merge->mergeSetupPageChangeModels()->list()) {
        if (!candidate || candidate->setupPageIndex() != page.setupPageIndex())
            continue;
        pending += std::max(1, candidate->pendingChangeCount());
        for (const auto& keyCandidate : candidate->mergeKeyPanelKeyChangeModels()->list()) {
            if (keyCandidate && keyCandidate->keyIndex() == key.keyIndex())
                keyChanges.append(keyCandidate);
        }
    }
    if (pending == 0)
        return;
    for (const auto& keyChange : keyChanges) {
        if (keyChange->isListenKeyRestricted_changed())
            key.setIsListenKeyRestricted_changed(true);
        if (keyChange->isListenLatchDisabled_changed())
            key.setIsListenLatchDisabled_changed(true);
        if (keyChange->isTalkKeyRestricted_changed())
            key.setIsTalkKeyRestricted_changed(true);
        if (keyChange->isTalkLatchDisabled_changed())
            key.setIsTalkLatchDisabled_changed(true);
        if (keyChange->label_changed())
            key.setLabel_changed(true);
        auto mark = [](KeyAssignmentProxyListModel* assignments, MergeKeyAssignmentChangeModelProxyListModel* temp) {
            for (const auto& assignment : assignments->list()) {
                if (!assignment)
                    continue;
                for (const auto& change : temp->list()) {
                    if (change && change->levelIndex() == assignment->levelIndex()) {
                        assignment->setAssignmentChanged(true);
                        break;
                    }
                }
            }
        };
        if (keyChange->listenAssignments_changed()) {
            key.setListenAssignments_changed(true);
            mark(key.listenAssignments(), keyChange->tempListenKeys());
        }
        if (keyChange->talkAssignments_changed()) {
            key.setTalkAssignments_changed(true);
            mark(key.talkAssignments(), keyChange->tempTalkKeys());
        }
    }
    page.setPendingChangesCount(pending);
    for (auto* editor : entityContext_->findAll<PortEditorViewModel>([](PortEditorViewModel*) { return true; })) {
        if (editor->activePort()->portIndex() == port.portIndex()
            && editor->activeSetupPage()->setupPageIndex() == page.setupPageIndex())
            editor->activeSetupPage()->setPendingChangesCount(pending);
    }
}

} // namespace zorvan_desktopclient
