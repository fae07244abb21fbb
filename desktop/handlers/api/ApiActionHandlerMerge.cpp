#include "handlers/api/ApiActionHandler.h"
#include "handlers/api/ApiActionHandlerListPattern.h"

#include "messages/FileMessages.h"
#include "messages/data/AssignmentGroup.h"
#include "messages/data/AssignmentGroupMember.h"
#include "messages/data/ChangeStatistics.h"
#include "messages/data/IFB.h"
#include "messages/data/IFBMember.h"
#include "messages/data/IFBSpecialMember.h"
#include "messages/data/Key.h"
#include "messages/data/KeyAssignment.h"
#include "messages/data/KeyPanelInfo.h"
#include "messages/data/PartyLine.h"
#include "messages/data/Port.h"
#include "messages/data/PortMember.h"
#include "messages/data/Resource.h"
#include "messages/data/ResourceChangeCounter.h"
#include "messages/data/ResourceTypeChangeCounter.h"
#include "messages/data/SetupPage.h"
#include "messages/data/SpecialMember.h"
#include "messages/data/SpecialMemberRelay.h"

#include <QDebug>

#include <algorithm>
#include <optional>

// The merge of a configuration file: the dialogs by result, and on success
// every merged change marked like an edit made here, with the marks of ports
// and pages no editor has loaded kept in the merge change tree. The same
// answer without this client's merge id marks the pending edits again.

namespace zorvan_desktopclient {

using namespace listpattern;
using Statistics = BrimbleMessages::Data::ChangeStatistics;

namespace {

// The pending count of (type, API index), or nothing without a counter.
std::optional<int> counterOf(const Statistics& statistics, int type, int apiIndex)
{
    if (const auto* counter = statistics.FindResourceCounter(BrimbleAPI::ResourceType(type), apiIndex))
        return counter->GetPendingChangeCount();
    return std::nullopt;
}

// The first intercom manager row whose resource is (number, matrix) and, when
// `role` is not negative, of that role.
IntercomManagerItemViewModel* managerRowAt(velmoclient::EntityContext* context, int number, int matrixIndex, int role)
{
    return context->find<IntercomManagerItemViewModel>([=](IntercomManagerItemViewModel* item) {
        const auto resource = item->keyAssignmentResource();
        return resource->keyAssignmentIndex() == number && resource->matrixResource()->matrixIndex() == matrixIndex
            && (role < 0 || resource->role() == role);
    });
}

template <typename Model>
bool detailIs(const Model& model, int number, int matrixIndex)
{
    const auto detail = model.resourceDetail();
    return detail->keyAssignmentIndex() == number && detail->matrixResource()->matrixIndex() == matrixIndex;
}

// Detaches a merge entry and everything under it.
void detachKeyEntry(velmoclient::EntityContext* context, const MergeKeyPanelKeyChangeModel& key)
{
    for (const auto& level : key.tempListenKeys()->list())
        if (level)
            context->detach(level->id());
    for (const auto& level : key.tempTalkKeys()->list())
        if (level)
            context->detach(level->id());
}

void detachPortSetupEntry(velmoclient::EntityContext* context, const MergePortSetupChangeModel& entry)
{
    for (const auto& page : entry.mergeSetupPageChangeModels()->list()) {
        if (!page)
            continue;
        for (const auto& key : page->mergeKeyPanelKeyChangeModels()->list()) {
            if (!key)
                continue;
            detachKeyEntry(context, *key);
            context->detach(key->id());
        }
        context->detach(page->id());
    }
    context->detach(entry.id());
}

void detachPortEntry(velmoclient::EntityContext* context, const MergePortChangeModel& entry)
{
    for (const auto& keyPanel : entry.mergePortKeypanelChangeModels()->list())
        if (keyPanel)
            context->detach(keyPanel->id());
    context->detach(entry.id());
}

} // namespace

void ApiActionHandler::process(const BrimbleApiClient::MergeFileResponseAction& action) const
{
    if (!action.message)
        return;
    const auto& response = *action.message;
    auto* vs = entityContext_->getByAlias<VisualStateModel>("vsModel");
    auto* fileMode = entityContext_->getByAlias<FileModeModel>("fileModeModel");
    const int result = static_cast<int>(response.GetResult());
    const bool ownMerge = fileMode->mergeRequestId() != 0 && response.GetRequestId() == fileMode->mergeRequestId();
    if (result == 3 && !ownMerge) {
        // No answer to a merge of this client: the bridge marks the pending
        // edits again (after a refused apply). No file was merged; a merge
        // under way keeps its dialog until its own answer.
        qDebug() << "The bridge's pending edits marked again";
        UpdateModelsWithMergeChangeIndicators(response);
        return;
    }
    if (result != 1 && result != 2)
        vs->setIsMergeFileProgressDialogVisible(false);
    const QString pathText = fileMode->mergeSoureFilePath();
    const QByteArray path = pathText.toUtf8();
    auto incompatible = [&](const char* text) {
        qDebug() << (QByteArray(text) + path).constData();
        vs->setIsFileIncompatibilityErrorDialogVisible(true);
    };
    switch (result) {
    case 0:
        incompatible("Merge file unspecified failure for file ");
        break;
    case 1:
        qDebug() << "File Merge Transfer Complete -->" << pathText;
        break;
    case 2:
        qDebug() << ("Merge File Status Update:  Loading configuration from file " + path).constData();
        break;
    case 3:
        qDebug() << "File Merge Complete --> " << pathText;
        UpdateModelsWithMergeChangeIndicators(response);
        break;
    case 4:
        qDebug() << ("Merge file resource count mismatch for file " + path).constData();
        vs->setIsFileMergeResourceCapacityWarningDialogVisible(true);
        break;
    case 5:
        incompatible("Merge file missing merge source for file ");
        break;
    case 6:
        incompatible("Merge file transfer failure for file ");
        break;
    case 7:
        incompatible("Merge file file open failure for file ");
        break;
    case 8:
        incompatible("Merge file incompatible capabilities failure for file ");
        break;
    case 9:
        qDebug() << ("Merge file operation canceled for file " + path).constData();
        break;
    default:
        break;
    }
}

void ApiActionHandler::UpdateModelsWithMergeChangeIndicators(const BrimbleMessages::MergeConfigurationFileResponse& response) const
{
    ClearMergeTempModels();
    const auto& statistics = response.GetChangeStatistics();
    HandleMergePortChanges(response.GetPortChanges(), statistics);
    HandleMergeSetupPageChanges(response.GetSetupPageChanges());
    HandleMergeResourceChanges(response.GetResourceChanges(), statistics);
    HandleMergePartyLineChanges(response.GetPartyLineChanges(), statistics);
    HandleMergeIFBChanges(response.GetIFBChanges(), statistics);
    HandleMergeIFBSpecialListChanges(response.GetIFBSpecialListChanges(), statistics);
    HandleMergeSpecialListChanges(response.GetSpecialListChanges(), statistics);
    HandleMergeAGRPChanges(response.GetAssignmentGroupChanges(), statistics);
    HandleMergeIntercomManagerChangeIndicators(statistics);
    HandleMergeNamesEditorChangeIndicators(statistics);
    entityContext_->getByAlias<ApplicationModel>("appModel")->setPendingChangesCount(statistics.GetPendingChangeCount());
}

void ApiActionHandler::ClearMergeTempModels() const
{
    auto* tree = entityContext_->getByAlias<MergeFileChangeModel>("mergeFileChangeModel");
    tree->mergePortSetupChangeModels()->clear();
    tree->mergePortChangeModels()->clear();
    // The nested entries go with their port entries: nothing else reaches them.
    for (auto* entry : entityContext_->findAll<MergePortSetupChangeModel>([](MergePortSetupChangeModel*) { return true; }))
        detachPortSetupEntry(entityContext_, *entry);
    for (auto* entry : entityContext_->findAll<MergePortChangeModel>([](MergePortChangeModel*) { return true; }))
        detachPortEntry(entityContext_, *entry);
}

void ApiActionHandler::ClearMergeTempModelsOfPort(int portNumber) const
{
    auto* tree = entityContext_->getByAlias<MergeFileChangeModel>("mergeFileChangeModel");
    for (auto* entry : entityContext_->findAll<MergePortSetupChangeModel>(
             [portNumber](MergePortSetupChangeModel* m) { return m->portIndex() == portNumber; })) {
        tree->mergePortSetupChangeModels()->remove(entry->id());
        detachPortSetupEntry(entityContext_, *entry);
    }
    for (auto* entry : entityContext_->findAll<MergePortChangeModel>(
             [portNumber](MergePortChangeModel* m) { return m->portIndex() == portNumber; })) {
        tree->mergePortChangeModels()->remove(entry->id());
        detachPortEntry(entityContext_, *entry);
    }
}

void ApiActionHandler::HandleMergePortChanges(const std::vector<BrimbleMessages::Data::Port>& ports,
                                              const Statistics& statistics) const
{
    auto* tree = entityContext_->getByAlias<MergeFileChangeModel>("mergeFileChangeModel");
    for (const auto& merged : ports) {
        const int number = apiNumber(merged.GetPortIndex());
        if (auto* port = entityContext_->find<Port>([number](Port* p) { return p->portIndex() == number; })) {
            HandlePortChangeIndicators(merged, *port);
            const auto& infos = merged.GetKeyPanelInfo();
            for (size_t i = 0; i < std::min<size_t>(infos.size(), MaxKeyPanelsPerPort); ++i)
                HandleKeyPanelChangeIndicators(infos[i], *port);
            port->setPendingChangesCount(counterOf(statistics, 0, merged.GetPortIndex()).value_or(0));
            continue;
        }
        if (auto* entry = entityContext_->find<MergePortChangeModel>(
                [number](MergePortChangeModel* m) { return m->portIndex() == number; })) {
            HandleMergePortChangeIndicators(merged, *entry);
            continue;
        }
        auto entry = entityContext_->build<MergePortChangeModel>();
        entry->setPortIndex(number);
        HandleMergePortChangeIndicators(merged, *entry);
        tree->mergePortChangeModels()->append(entry);
        for (const auto& info : merged.GetKeyPanelInfo()) {
            auto keyPanel = entityContext_->build<MergePortKeypanelChangeModel>();
            keyPanel->setKeypanelIndex(info.GetKeyPanelIndex());
            keyPanel->setChangedSetupPage(true);
            entry->mergePortKeypanelChangeModels()->append(keyPanel);
        }
    }
}

void ApiActionHandler::HandleMergePortChangeIndicators(const BrimbleMessages::Data::Port& port,
                                                       MergePortChangeModel& model) const
{
    using M = MergePortChangeModel;
    const std::pair<bool, void (M::*)(bool)> flags[] = {
        {port.GetSetupPageRestrict().IsSet(), &M::setSetupPageRestrictEnabled_changed},
        {port.GetDoNotInterrupt().IsSet(), &M::setDoNotInterruptEnabled_changed},
        {port.GetKeyPanelPrivacy().IsSet(), &M::setKeyPanelPrivacyEnabled_changed},
        {port.GetKeyPanelMirroring().IsSet(), &M::setKeyPanelMirroringEnabled_changed},
        {port.GetKeyLabelsEnabled().IsSet(), &M::setKeyLabelsEnabled_changed},
        {port.GetDefaultViewMode().IsSet(), &M::setDefaultViewMode_changed},
        {port.GetRemoteAssignmentGains().IsSet(), &M::setRemoteAssignmentGainsEnabled_changed},
        {port.GetToneEnabled().IsSet(), &M::setForceTonesEnabled_changed},
        {port.GetPriorityCallVolume().IsSet(), &M::setPriorityCallVolumeEnabled_changed},
        {port.GetPriorityCallVolumeGain().IsSet(), &M::setPriorityCallVolumeLevel_changed},
        {port.GetPortIsBrask().IsSet(), &M::setPortIsBraskEnabled_changed},
        {port.GetBraskDialOutRestrict().IsSet(), &M::setBraskDialOutRestrictEnabled_changed},
    };
    for (const auto& [present, raise] : flags) {
        if (present)
            (model.*raise)(true);
    }
}

void ApiActionHandler::HandleMergeSetupPageChanges(const std::vector<BrimbleMessages::Data::SetupPage>& pages) const
{
    auto* tree = entityContext_->getByAlias<MergeFileChangeModel>("mergeFileChangeModel");
    for (const auto& page : pages) {
        const int number = apiNumber(page.GetPortIndex());
        if (entityContext_->find<Port>([number](Port* p) { return p->portIndex() == number; }) != nullptr) {
            for (const auto& key : page.GetKeys()) {
                ProcessKeyUpdate(page.GetPortIndex(), page.GetSetupPageIndex(), key);
                UpdateKeyState(page.GetPortIndex(), page.GetSetupPageIndex(), key);
            }
            continue;
        }
        QSharedPointer<MergePortSetupChangeModel> entry;
        if (auto* found = entityContext_->find<MergePortSetupChangeModel>(
                [number](MergePortSetupChangeModel* m) { return m->portIndex() == number; })) {
            entry = entityContext_->getSharedPointerById<MergePortSetupChangeModel>(found->id());
        } else {
            entry = entityContext_->build<MergePortSetupChangeModel>();
            entry->setPortIndex(number);
            tree->mergePortSetupChangeModels()->append(entry);
        }
        auto pageEntry = entityContext_->build<MergeSetupPageChangeModel>();
        pageEntry->setSetupPageIndex(page.GetSetupPageIndex());
        HandleMergeSetupPageChangeIndicators(page, *pageEntry);
        entry->mergeSetupPageChangeModels()->append(pageEntry);
    }
}

void ApiActionHandler::HandleMergeSetupPageChangeIndicators(const BrimbleMessages::Data::SetupPage& page,
                                                            MergeSetupPageChangeModel& model) const
{
    for (const auto& key : page.GetKeys()) {
        auto entry = entityContext_->build<MergeKeyPanelKeyChangeModel>();
        entry->setKeyIndex(key.GetKeyIndex());
        if (key.GetLabel().IsSet())
            entry->setLabel_changed(true);
        if (key.GetRxKeyRestricted().IsSet())
            entry->setIsListenKeyRestricted_changed(true);
        if (key.GetRxLatchDisabled().IsSet())
            entry->setIsListenLatchDisabled_changed(true);
        if (key.GetTxKeyRestricted().IsSet())
            entry->setIsTalkKeyRestricted_changed(true);
        if (key.GetTxLatchDisabled().IsSet())
            entry->setIsTalkLatchDisabled_changed(true);
        auto levels = [&](const std::vector<BrimbleMessages::Data::KeyAssignment>& assignments,
                          MergeKeyAssignmentChangeModelProxyListModel* target) {
            for (const auto& assignment : assignments) {
                auto level = entityContext_->build<MergeKeyAssignmentChangeModel>();
                level->setLevelIndex(assignment.GetLevelIndex());
                level->setAssignmentChanged(true);
                target->append(level);
            }
        };
        if (!key.GetRxKeyAssignments().empty()) {
            entry->setListenAssignments_changed(true);
            levels(key.GetRxKeyAssignments(), entry->tempListenKeys());
        }
        if (!key.GetTxKeyAssignments().empty()) {
            entry->setTalkAssignments_changed(true);
            levels(key.GetTxKeyAssignments(), entry->tempTalkKeys());
        }
        model.mergeKeyPanelKeyChangeModels()->append(entry);
    }
    // Each changed key is one pending change of the page.
    model.setPendingChangeCount(std::max<int>(1, static_cast<int>(page.GetKeys().size())));
}

void ApiActionHandler::HandleMergeResourceChanges(const std::vector<BrimbleMessages::Data::Resource>& resources,
                                                  const Statistics& statistics) const
{
    for (const auto& resource : resources) {
        const int type = static_cast<int>(resource.GetResourceType());
        if (!isValidResourceIndex(resource)) {
            qWarning() << "MergeFileResponse: ResourceChange Failed Invalid index =" << resource.GetResourceIndex()
                       << ", ResourceType =" << type;
            continue;
        }
        HandleResourceChange(resource, true);
        const int index = resource.GetResourceIndex();
        const int number = index + 1;
        const int matrixIndex = resource.GetMatrixIndex();

        if (type == 13) {
            AssignmentGroupModel* model = entityContext_->find<AssignmentGroupModel>(
                [&](AssignmentGroupModel* m) { return detailIs(*m, number, matrixIndex); });
            if (model == nullptr) {
                auto built = entityContext_->build<AssignmentGroupModel>();
                built->setResourceIndex(number);
                model = built.data();
            }
            if (const auto count = counterOf(statistics, 13, index)) {
                model->setPendingChangesCount(*count);
                if (auto* group = entityContext_->find<AssignmentGroupResource>([&](AssignmentGroupResource* g) {
                        return g->keyAssignmentIndex() == number && g->matrixResource()->matrixIndex() == matrixIndex
                            && g->role() == 13;
                    }))
                    group->setChangeCount(*count);
                if (auto* row = entityContext_->find<NameModel>([&](NameModel* n) {
                        const auto shown = n->intercomManagerItemViewModel()->keyAssignmentResource();
                        return shown->keyAssignmentIndex() == number && shown->matrixResource()->matrixIndex() == matrixIndex
                            && shown->role() == 13;
                    }))
                    row->intercomManagerItemViewModel()->setChangeCount(*count);
            }
            continue;
        }

        auto* item = managerRowAt(entityContext_, number, matrixIndex, type);
        if (item == nullptr && type == 10)
            item = managerRowAt(entityContext_, number, matrixIndex, 0);

        // A list model of the resource, built when missing, takes the counter.
        auto listCount = [&](auto* found, auto build) {
            if (found == nullptr)
                found = build();
            if (const auto count = counterOf(statistics, type, index)) {
                found->setPendingChangesCount(*count);
                if (item != nullptr)
                    item->setChangeCount(*count);
            }
        };
        switch (type) {
        case 0:
        case 10:
            if (const auto count = counterOf(statistics, 0, index)) {
                if (auto* port = entityContext_->find<Port>([number](Port* p) { return p->portIndex() == number; }))
                    port->setPendingChangesCount(*count);
            }
            if (item != nullptr)
                item->setChangeCount(1);
            break;
        case 1:
            listCount(entityContext_->find<PartyLineModel>([&](PartyLineModel* m) { return detailIs(*m, number, matrixIndex); }),
                      [&] {
                          auto built = entityContext_->build<PartyLineModel>();
                          built->setResourceIndex(number);
                          built->setTallies(entityContext_->build<TallyStates>());
                          return built.data();
                      });
            break;
        case 2:
            listCount(entityContext_->find<IfbModel>([&](IfbModel* m) { return detailIs(*m, number, matrixIndex); }), [&] {
                auto built = entityContext_->build<IfbModel>();
                built->setResourceIndex(number);
                built->setRemoteTally(entityContext_->build<TallyStates>());
                return built.data();
            });
            break;
        case 3:
            listCount(entityContext_->find<SpecialListModel>([&](SpecialListModel* m) { return detailIs(*m, number, matrixIndex); }),
                      [&] {
                          auto built = entityContext_->build<SpecialListModel>();
                          built->setResourceIndex(number);
                          return built.data();
                      });
            break;
        case 14:
            listCount(entityContext_->find<IFBSpecialListModel>(
                          [&](IFBSpecialListModel* m) { return detailIs(*m, number, matrixIndex); }),
                      [&] {
                          auto built = entityContext_->build<IFBSpecialListModel>();
                          built->setResourceIndex(number);
                          built->setTallies(entityContext_->build<TallyStates>());
                          return built.data();
                      });
            break;
        case 4:
        case 5:
        case 9:
            if (item != nullptr)
                item->setChangeCount(1);
            break;
        default:
            break;
        }
    }
    auto* appState = entityContext_->getByAlias<ApplicationState>("appState");
    appState->inputAlphaResources()->updateSync();
    emit appState->intercomManagerItemViewModels()->resort();
}

void ApiActionHandler::HandleMergePartyLineChanges(const std::vector<BrimbleMessages::Data::PartyLine>& partyLines,
                                                   const Statistics& statistics) const
{
    auto lines = listsOf<PartyLineModel>(*this, entityContext_);
    for (const auto& line : partyLines) {
        HandlePartyLineMessage(line, true, &lines);
        const int number = apiNumber(line.GetIndex());
        auto model = lines.find(line.GetIndex());
        if (!model) {
            qWarning() << "Unable to find PartyLineModel for index " << number;
            continue;
        }
        auto resource = LocalResource(1, number - 1);
        if (!resource) {
            qWarning() << "Unable to find Party Line Key Assignment resource during File Merge";
            continue;
        }
        model->setResourceDetail(resource);
        model->setPendingChangesCount(counterOf(statistics, 1, line.GetIndex()).value_or(0));
    }
}

void ApiActionHandler::HandleMergeIFBChanges(const std::vector<BrimbleMessages::Data::IFB>& ifbs,
                                             const Statistics& statistics) const
{
    auto lists = listsOf<IfbModel>(*this, entityContext_);
    for (const auto& ifb : ifbs) {
        bool built = false;
        auto model = lists.findOrBuild(ifb.GetIndex(), &built);
        if (!model)
            continue;
        if (built)
            model->setRemoteTally(entityContext_->build<TallyStates>());
        if (auto resource = LocalResource(2, ifb.GetIndex()))
            model->setResourceDetail(resource);
        const int count = counterOf(statistics, 2, ifb.GetIndex()).value_or(0);

        using M = IfbModel;
        struct PortField {
            BrimbleMessages::BrimbleProperty<int> value;
            void (M::*set)(QSharedPointer<KeyAssignmentResource>);
            void (M::*changed)(bool);
        };
        const PortField ports[] = {
            {ifb.GetInputPort(), &M::setInputPort, &M::setIsInputPort_changed},
            {ifb.GetOutputPort(), &M::setOutputPort, &M::setIsOutputPort_changed},
            {ifb.GetListenPort(), &M::setListenPort, &M::setIsListenPort_changed},
        };
        for (const auto& field : ports) {
            if (!field.value.IsSet())
                continue;
            auto port = LocalResource(0, field.value.GetValue());
            if (!port)
                port = GetNullAssignmentResource();
            if (port)
                callMember(model.data(), field.set, port);
            callMember(model.data(), field.changed, true);
        }
        if (ifb.GetDimLevel().IsSet()) {
            model->setDimLevel(ifb.GetDimLevel().GetValue());
            model->setIsDimLevel_changed(true);
        }
        if (ifb.GetOutputGain().IsSet()) {
            model->setOutputGain(ifb.GetOutputGain().GetValue());
            if (!ifb.GetOutputPort().IsSet()) {
                model->setIsOutputGain_changed(true);
                const QUuid outputId = model->outputPortId();
                // Only the output port's own row takes the count, not a row
                // of whatever the property editor shows.
                if (auto* row = intercomManagerItemOf(outputId))
                    row->setChangeCount(count);
                if (auto* port = entityContext_->find<Port>([&](Port* p) { return p->portDetailId() == outputId; }))
                    port->setPendingChangesCount(count);
            }
        }
        if (const auto tally = ifb.GetRemoteTally(); tally.IsSet()) {
            model->remoteTally()->setIsRemoteTallyEnabled(tally.GetValue().GetIsEnabled());
            model->remoteTally()->setIsRemoteTallySet(tally.GetValue().GetIsSet());
            model->remoteTally()->setIsRemoteTally_changed(true);
        }
        model->setPendingChangesCount(count);
    }
}

void ApiActionHandler::HandleMergeIFBSpecialListChanges(const std::vector<BrimbleMessages::Data::IFBSpecialMember>& lists,
                                                        const Statistics& statistics) const
{
    auto table = listsOf<IFBSpecialListModel>(*this, entityContext_);
    for (const auto& list : lists) {
        HandleIFBSpecialListMessage(list, &table);
        auto model = table.findOrBuild(list.GetIndex());
        if (!model)
            continue;
        if (auto resource = LocalResource(14, list.GetIndex()))
            model->setResourceDetail(resource);
        markChangedMembers(*model, list.GetIFBML(), detailNumber, [](const auto& ifb) { return apiNumber(ifb.GetIndex()); });
        if (const auto tally = list.GetRemoteTally(); tally.IsSet()) {
            model->tallies()->setIsRemoteTallyEnabled(tally.GetValue().GetIsEnabled());
            model->tallies()->setIsRemoteTallySet(tally.GetValue().GetIsSet());
            model->tallies()->setIsRemoteTally_changed(true);
        }
        if (list.GetListenSourceIndex().IsSet())
            SetIFBSpecialListListenSource(model, list.GetListenSourceIndex().GetValue());
        // The count belongs to this list only, not to another one the
        // property editor may show.
        model->setPendingChangesCount(counterOf(statistics, 14, list.GetIndex()).value_or(0));
    }
}

void ApiActionHandler::HandleMergeSpecialListChanges(const std::vector<BrimbleMessages::Data::SpecialMember>& lists,
                                                     const Statistics& statistics) const
{
    auto table = listsOf<SpecialListModel>(*this, entityContext_);
    for (const auto& list : lists) {
        HandleSpecialListMessage(list, &table);
        auto model = table.findOrBuild(list.GetIndex());
        if (!model)
            continue;
        if (auto resource = LocalResource(3, list.GetIndex()))
            model->setResourceDetail(resource);
        markChangedMembers(*model, list.GetPortMembers(), detailNumber,
                           [](const auto& port) { return apiNumber(port.GetIndex()); });
        markChangedRelays(*model, list.GetRelays(), "MergeResponse");
        if (const auto count = counterOf(statistics, 3, list.GetIndex()))
            model->setPendingChangesCount(*count);
    }
}

void ApiActionHandler::HandleMergeAGRPChanges(const std::vector<BrimbleMessages::Data::AssignmentGroup>& groups,
                                              const Statistics& statistics) const
{
    auto table = listsOf<AssignmentGroupModel>(*this, entityContext_);
    for (const auto& group : groups) {
        HandleAssignmentGroupMessage(group, &table);
        const int number = apiNumber(group.GetIndex());
        auto model = table.findOrBuild(group.GetIndex());
        if (!model)
            continue;
        if (auto* resource = entityContext_->find<AssignmentGroupResource>([number](AssignmentGroupResource* g) {
                return g->keyAssignmentIndex() == number && g->role() == 13 && g->matrixResource()->matrixIndex() == 0;
            }))
            model->setResourceDetail(entityContext_->getSharedPointerById<AssignmentGroupResource>(resource->id()));
        markChangedMembers(*model, group.GetMemberList(), detailAddress, [](const auto& api) {
            return ResourceAddress{api.GetMatrixIndex(), static_cast<int>(api.GetResourceType()),
                                   apiNumber(api.GetResourceIndex())};
        });
        // The group's own row takes the merged value too: a model built by
        // this merge had no row when the merge routine ran.
        if (group.IsMemberOnlyScrollEnabled().IsSet()) {
            model->resourceDetail()->setIsScrollMembersOnlySet(group.IsMemberOnlyScrollEnabled().GetValue());
            model->resourceDetail()->setIsScrollMembersOnlySet_changed(true);
        }
        const int count = counterOf(statistics, 13, group.GetIndex()).value_or(0);
        model->setPendingChangesCount(count);
        if (entityContext_->contains(model->resourceDetailId()))
            model->resourceDetail()->setChangeCount(count);
    }
}

void ApiActionHandler::HandleMergeIntercomManagerChangeIndicators(const Statistics& statistics) const
{
    for (const auto& counter : statistics.GetResourceChangeCounts()) {
        const auto& address = counter.GetResourceAddress();
        if (auto* item = managerRowAt(entityContext_, apiNumber(address.GetResourceIndex()), address.GetMatrixIndex(),
                                      static_cast<int>(address.GetResourceType())))
            item->setChangeCount(counter.GetPendingChangeCount());
    }
}

void ApiActionHandler::HandleMergeNamesEditorChangeIndicators(const Statistics& statistics) const
{
    auto* app = entityContext_->getByAlias<ApplicationModel>("appModel");
    app->setResourcePendingChangesCount(statistics.GetPendingNamesEditorChangeCount());
    using A = ApplicationModel;
    for (const auto& counter : statistics.GetResourceTypeChangeCounts()) {
        void (A::*set)(int) = nullptr;
        switch (static_cast<int>(counter.GetResourceType())) {
        case 0:
            set = &A::setPpNamePendingChangeCount;
            break;
        case 1:
            set = &A::setPlNamePendingChangeCount;
            break;
        case 2:
            set = &A::setIfbNamePendingChangeCount;
            break;
        case 3:
            set = &A::setSlNamePendingChangeCount;
            break;
        case 4:
            set = &A::setRyNamePendingChangeCount;
            break;
        case 5:
            set = &A::setIsoNamePendingChangeCount;
            break;
        case 9:
            set = &A::setUrNamePendingChangeCount;
            break;
        case 12:
            continue;
        case 13:
            set = &A::setAgrpNamePendingChangeCount;
            break;
        case 14:
            set = &A::setIfbslNamePendingChangeCount;
            break;
        default:
            qWarning() << "MergeFileResponse: NameEditorChange Unrecognized Resource Type";
            continue;
        }
        (app->*set)(counter.GetPendingChangeCount());
    }
}

} // namespace zorvan_desktopclient
