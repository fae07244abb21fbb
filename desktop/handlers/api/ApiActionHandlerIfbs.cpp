/*
 * Brings answers from the intercom bridge into the client's entities, so that views bound to them
 * follow. Responses and updates carry reported state, while change responses confirm an edit and
 * also set changed marks and pending counts. The handlers share one path: find or build the list
 * entity by API index, copy the fields the message has set, then reconcile members one entry at a
 * time. Resource links go through lookups that may come back empty, in which case the old link
 * stays. Responses whose id matches an editor's widget id also hand the entity to that editor.
 */
#include "handlers/api/ApiActionHandler.h"

#include "AllEntities.h"
#include "dispatch/CallMember.h"
#include "handlers/api/ApiActionHandlerListPattern.h"
#include "handlers/api/ResourceLookup.h"

#include "messages/ListMessages.h"
#include "messages/data/IFB.h"
#include "messages/data/IFBSpecialMember.h"
#include "messages/data/PartyLine.h"

#include <velmoclient/EntityContext.h>

#include <QDebug>

// IFB, IFB special list and party line answers: the list entities with their
// tallies, members and linked resources, the editors that asked, and the
// pending marks and counters of confirmed edits.

namespace zorvan_desktopclient {

namespace {

// These ids are compared both with a message's response id and with an editor's widgetId(), so an
// answer reaches the editor whose id it carries. The two comparisons have to use the same number.
constexpr int PartyLineEditorWidgetId = 2;
constexpr int IfbEditorWidgetId = 3;
constexpr int IfbSpecialListEditorWidgetId = 4;
// As a listen source index this value means no source and is swapped for the null assignment
// resource; every other value is looked up as a port.
constexpr int NoListenSource = 65535;

// The list entity of a record, built with its tallies when it is new; only
// found when `create` is false. Null outside the intercom's count.
template <typename Model>
QSharedPointer<Model> listEntity(listpattern::ListTable<Model>& lists, velmoclient::EntityContext& context, int apiIndex,
                                 bool create, void (Model::*setTallies)(QSharedPointer<TallyStates>))
{
    // Without `create` an entity that isn't held stays absent and the result is empty, so callers
    // have to test it.
    if (!create)
        return lists.find(apiIndex);
    bool built = false;
    auto model = lists.findOrBuild(apiIndex, &built);
    // Tallies are attached only to a newly built entity, so a known one keeps its tally object and
    // the state in it. The handlers dereference the tallies without a test, which is why they must
    // be in place before the entity is handed out.
    if (built)
        callMember(model.data(), setTallies, context.build<TallyStates>());
    return model;
}

// Scans the list itself rather than a prepared map. The handlers use it after dropping a member,
// to find another one with the same index.
template <typename Member, typename List>
QSharedPointer<Member> memberOf(const List* list, int resourceIndex)
{
    return listpattern::findMember(list, [resourceIndex](const Member& m) { return m.resourceIndex() == resourceIndex; });
}

// A list's members by their `resourceIndex`, for answers of many members.
template <typename List>
auto membersByIndex(const List* list)
{
    return listpattern::membersByKey(list, [](const auto& m) { return m.resourceIndex(); });
}

} // namespace

// The types used here are 0 for ports, 1 for party lines, 2 for IFBs and 14 for IFB special lists.
// The index is passed as it came from the API, because apiNumber() is applied here; converting it
// beforehand would apply it twice.
QSharedPointer<KeyAssignmentResource> ApiActionHandler::LocalResource(int type, int apiIndex) const
{
    return resources_->at(0, type, apiNumber(apiIndex));
}

// Finds the resource that stands for "nothing assigned" by its role 6 and key assignment index 1.
// The search yields a raw pointer, so the shared one that setters take is fetched by id. An empty
// result, logged as a warning, makes setIfFound() leave the old reference alone.
QSharedPointer<KeyAssignmentResource> ApiActionHandler::GetNullAssignmentResource() const
{
    auto* found = entityContext_->find<KeyAssignmentResource>(
        [](KeyAssignmentResource* r) { return r->role() == 6 && r->keyAssignmentIndex() == 1; });
    if (found == nullptr) {
        qWarning() << "Unable to assign NULL Assignment";
        return {};
    }
    return entityContext_->getSharedPointerById<KeyAssignmentResource>(found->id());
}

// A port that can't be found becomes the null assignment, so a set port field replaces the old
// reference even then. The old one survives only when the null assignment is missing too.
QSharedPointer<KeyAssignmentResource> ApiActionHandler::portReference(int apiIndex) const
{
    if (auto port = LocalResource(0, apiIndex))
        return port;
    return GetNullAssignmentResource();
}

// The row is matched by resource id, first match wins. The returned pointer doesn't own the row,
// so use it at once and don't store it. Null means that no row shows this resource, and callers
// then skip the row count.
IntercomManagerItemViewModel* ApiActionHandler::intercomManagerItemOf(const QUuid& resourceId) const
{
    const auto* appState = entityContext_->getByAlias<ApplicationState>("appState");
    if (appState == nullptr)
        return nullptr;
    for (const auto& item : appState->intercomManagerItemViewModels()->list()) {
        if (item && item->keyAssignmentResourceId() == resourceId)
            return item.data();
    }
    return nullptr;
}

namespace {

// A reference is never empty: a lookup that found nothing keeps what is there.
template <typename Entity>
void setIfFound(Entity& entity, void (Entity::*set)(QSharedPointer<KeyAssignmentResource>),
                const QSharedPointer<KeyAssignmentResource>& resource)
{
    if (resource)
        (entity.*set)(resource);
}

// True also proves that appModel exists, which the IFB change handler relies on when it
// dereferences the alias without a test of its own.
bool connected(velmoclient::EntityContext& context)
{
    const auto* app = context.getByAlias<ApplicationModel>("appModel");
    return app != nullptr && app->intercomConnectionStatus() == IntercomConnectionState::CONNECTED;
}

} // namespace

// Copies only the fields the message has set, so a partial message leaves the others untouched.
// With `markChanged` the values count as a confirmed edit and get their changed marks; without it
// they are plain reported state. For example, a change holding only a dim level sets that level
// and its mark and touches no port.
void ApiActionHandler::applyIfbFields(const BrimbleMessages::Data::IFB& data, IfbModel& ifb, bool markChanged) const
{
    if (data.GetInputPort().IsSet()) {
        setIfFound(ifb, &IfbModel::setInputPort, portReference(data.GetInputPort().GetValue()));
        if (markChanged)
            ifb.setIsInputPort_changed(true);
    }
    if (data.GetOutputPort().IsSet()) {
        setIfFound(ifb, &IfbModel::setOutputPort, portReference(data.GetOutputPort().GetValue()));
        if (markChanged)
            ifb.setIsOutputPort_changed(true);
    }
    // The listen port differs from its neighbours: reported state also records that a listen
    // source is set, while an edit sets the changed mark instead.
    if (data.GetListenPort().IsSet()) {
        setIfFound(ifb, &IfbModel::setListenPort, portReference(data.GetListenPort().GetValue()));
        if (markChanged)
            ifb.setIsListenPort_changed(true);
        else
            ifb.setIsListenSource_set(true);
    }
    if (data.GetDimLevel().IsSet()) {
        ifb.setDimLevel(data.GetDimLevel().GetValue());
        if (markChanged)
            ifb.setIsDimLevel_changed(true);
    }
    // The gain gets no mark here, even for an edit. The change handler decides on that, since it
    // depends on whether the output port came along.
    if (data.GetOutputGain().IsSet())
        ifb.setOutputGain(data.GetOutputGain().GetValue());
}

// Full state of one or more IFBs, building those not held yet. An index that yields no entity is
// skipped and the rest of the message still applies.
void ApiActionHandler::process(const BrimbleApiClient::IfbResponseAction& action) const
{
    if (!action.message || !connected(*entityContext_))
        return;
    const int responseId = action.message->GetResponseId();
    auto ifbs = listpattern::listsOf<IfbModel>(*this, entityContext_);
    for (const auto& data : action.message->GetIFBs()) {
        auto ifb = listEntity(ifbs, *entityContext_, data.GetIndex(), true, &IfbModel::setRemoteTally);
        if (!ifb)
            continue;
        if (data.GetRemoteTally().IsSet()) {
            ifb->remoteTally()->setIsRemoteTallyEnabled(data.GetRemoteTally().GetValue().GetIsEnabled());
            ifb->remoteTally()->setIsRemoteTallySet(data.GetRemoteTally().GetValue().GetIsSet());
        }
        setIfFound(*ifb, &IfbModel::setResourceDetail, LocalResource(2, data.GetIndex()));
        applyIfbFields(data, *ifb, false);
        // Runs for each IFB in the answer, so with several of them the editor ends up on the last.
        if (responseId == IfbEditorWidgetId) {
            if (auto* editor = entityContext_->find<IFBEditorViewModel>(
                    [](IFBEditorViewModel* e) { return e->widgetId() == IfbEditorWidgetId; }))
                editor->setActiveIfb(ifb);
        }
    }
}

// Updates touch only IFBs already held; one for an unknown IFB is dropped and builds nothing.
void ApiActionHandler::process(const BrimbleApiClient::IfbUpdateAction& action) const
{
    if (!action.message || !connected(*entityContext_))
        return;
    const auto& data = action.message->GetIFB();
    auto ifbs = listpattern::listsOf<IfbModel>(*this, entityContext_);
    auto ifb = listEntity(ifbs, *entityContext_, data.GetIndex(), false, &IfbModel::setRemoteTally);
    if (!ifb)
        return;
    applyIfbFields(data, *ifb, false);
    if (data.GetRemoteTally().IsSet()) {
        ifb->remoteTally()->setIsRemoteTallyEnabled(data.GetRemoteTally().GetValue().GetIsEnabled());
        ifb->remoteTally()->setIsRemoteTallySet(data.GetRemoteTally().GetValue().GetIsSet());
    }
}

// Confirms an edit: values are applied with their marks, then the counts are spread over the IFB,
// its output port, the application total and the rows. Any result other than 1 leaves entities and
// counts as they were.
void ApiActionHandler::process(const BrimbleApiClient::IfbChangeResponseAction& action) const
{
    if (!action.message || !connected(*entityContext_))
        return;
    const auto& response = *action.message;
    if (static_cast<int>(response.GetResult()) != 1)
        return;
    const auto& data = response.GetIFB();
    auto ifbs = listpattern::listsOf<IfbModel>(*this, entityContext_);
    auto ifb = listEntity(ifbs, *entityContext_, data.GetIndex(), false, &IfbModel::setRemoteTally);
    if (!ifb) {
        qDebug() << "IFB change response for an IFB without entity:" << apiNumber(data.GetIndex());
        // The total covers more than this IFB, so it is taken over even when there is no entity to
        // update.
        entityContext_->getByAlias<ApplicationModel>("appModel")->setPendingChangesCount(response.GetPendingChangeCount());
        return;
    }
    applyIfbFields(data, *ifb, true);
    const int outputPortCount = response.GetPendingOutputPortChangeCount();
    // The gain is marked as changed only when the message has no output port. In that case the
    // output port's own row and its Port entity take the port count too.
    if (data.GetOutputGain().IsSet() && !data.GetOutputPort().IsSet()) {
        ifb->setIsOutputGain_changed(true);
        // Only the output port's own row takes the count, as after a merged
        // file: a row of whatever the property editor shows is another resource.
        if (auto* row = intercomManagerItemOf(ifb->outputPortId()))
            row->setChangeCount(outputPortCount);
        // Copied into a local because the search compares it with each port in turn. Port entities
        // are matched by the id of their resource, not by an index.
        const QUuid outputPort = ifb->outputPortId();
        if (auto* port = entityContext_->find<Port>([&outputPort](Port* p) { return p->portDetailId() == outputPort; }))
            port->setPendingChangesCount(outputPortCount);
    }
    if (data.GetRemoteTally().IsSet()) {
        auto tally = ifb->remoteTally();
        tally->setIsRemoteTallyEnabled(data.GetRemoteTally().GetValue().GetIsEnabled());
        tally->setIsRemoteTallySet(data.GetRemoteTally().GetValue().GetIsSet());
        tally->setIsRemoteTally_changed(true);
    }
    ifb->setPendingChangesCount(response.GetPendingIfbChangeCount());
    ifb->setPendingOutputGainChangesCount(response.GetPendingOutputPortGainChangeCount());
    entityContext_->getByAlias<ApplicationModel>("appModel")->setPendingChangesCount(response.GetPendingChangeCount());
    // The IFB's own row shows its changes plus those of its output port: with 2 pending IFB
    // changes and 1 on the port the row shows 3, while the IFB entity itself keeps 2.
    if (auto* row = intercomManagerItemOf(ifb->resourceDetailId()))
        row->setChangeCount(response.GetPendingIfbChangeCount() + outputPortCount);
}

// ---- IFB special lists ----

void ApiActionHandler::HandleIFBSpecialListMessage(const BrimbleMessages::Data::IFBSpecialMember& data,
                                                   listpattern::ListTable<IFBSpecialListModel>* lists) const
{
    // Stands in when the caller passes no table of its own.
    auto own = listpattern::listsOf<IFBSpecialListModel>(*this, entityContext_);
    auto list = listEntity(lists ? *lists : own, *entityContext_, data.GetIndex(), true, &IFBSpecialListModel::setTallies);
    if (!list)
        return;
    // The map has to follow the list through the loop. Were a new member not inserted, a second
    // entry with the same number would append it twice.
    auto members = membersByIndex(list->memberLists());
    for (const auto& entry : data.GetIFBML()) {
        const int number = apiNumber(entry.GetIndex());
        auto member = members.value(number);
        // Only a mismatch leads to action: a member that isn't held is added, a held one that is
        // no longer a member is dropped. If number 5 is held and the entry says it is a member,
        // nothing happens.
        if (!member && entry.GetIsMember()) {
            auto created = entityContext_->build<ResourceListMember>();
            created->setResourceIndex(number);
            setIfFound(*created, &ResourceListMember::setMemberDetail, LocalResource(2, entry.GetIndex()));
            list->memberLists()->append(created);
            members.insert(number, created);
        } else if (member && !entry.GetIsMember()) {
            listpattern::dropMember(entityContext_, list->memberLists(), member);
            members.remove(number);
            // The list may hold the same number more than once. Putting a remaining one back into
            // the map lets a later entry for that number find it.
            if (auto next = memberOf<ResourceListMember>(list->memberLists(), number))
                members.insert(number, next);
        }
    }
}

void ApiActionHandler::SetIFBSpecialListListenSource(QSharedPointer<IFBSpecialListModel> list, int listenSourceIndex) const
{
    if (!list)
        return;
    // The mark records the edit and doesn't depend on the lookup below, which may leave the old
    // source in place.
    list->setIsListenSource_changed(true);
    setIfFound(*list, &IFBSpecialListModel::setListenSource,
               listenSourceIndex == NoListenSource ? GetNullAssignmentResource() : LocalResource(0, listenSourceIndex));
}

// Full state of special lists. Held members that the message doesn't name stay, as removal needs
// an entry with its member flag off.
void ApiActionHandler::process(const BrimbleApiClient::IfbSpecialListResponseAction& action) const
{
    if (!action.message || !connected(*entityContext_))
        return;
    const int responseId = action.message->GetResponseId();
    auto lists = listpattern::listsOf<IFBSpecialListModel>(*this, entityContext_);
    for (const auto& data : action.message->GetIFBSpecialMembers()) {
        auto list = listEntity(lists, *entityContext_, data.GetIndex(), true, &IFBSpecialListModel::setTallies);
        if (!list)
            continue;
        if (data.GetRemoteTally().IsSet()) {
            list->tallies()->setIsRemoteTallyEnabled(data.GetRemoteTally().GetValue().GetIsEnabled());
            list->tallies()->setIsRemoteTallySet(data.GetRemoteTally().GetValue().GetIsSet());
        }
        setIfFound(*list, &IFBSpecialListModel::setResourceDetail, LocalResource(14, data.GetIndex()));
        if (data.GetListenSourceIndex().IsSet()) {
            const int v = data.GetListenSourceIndex().GetValue();
            list->setIsListenSource_set(true);
            setIfFound(*list, &IFBSpecialListModel::setListenSource,
                       v == NoListenSource ? GetNullAssignmentResource() : LocalResource(0, v));
        }
        auto members = membersByIndex(list->memberLists());
        for (const auto& entry : data.GetIFBML()) {
            auto member = members.value(apiNumber(entry.GetIndex()));
            // Looked up before the membership test because the selection is cleared on the
            // resource of every named IFB, member or not.
            auto resource = LocalResource(2, entry.GetIndex());
            if (resource)
                resource->setIsSelected(false);
            // The bridge names every IFB with its member flag; one it names as
            // no member (removed and not yet sent) is not shown as one.
            if (!entry.GetIsMember()) {
                if (member) {
                    listpattern::dropMember(entityContext_, list->memberLists(), member);
                    members.remove(apiNumber(entry.GetIndex()));
                    if (auto next = memberOf<ResourceListMember>(list->memberLists(), apiNumber(entry.GetIndex())))
                        members.insert(apiNumber(entry.GetIndex()), next);
                }
                continue;
            }
            if (!member) {
                auto created = entityContext_->build<ResourceListMember>();
                created->setResourceIndex(apiNumber(entry.GetIndex()));
                setIfFound(*created, &ResourceListMember::setMemberDetail, resource);
                created->setIsSelected(false);
                list->memberLists()->append(created);
                members.insert(created->resourceIndex(), created);
            } else if (responseId == IfbSpecialListEditorWidgetId) {
                member->setIsSelected(false);
            }
        }
        if (responseId == IfbSpecialListEditorWidgetId) {
            if (auto* editor = entityContext_->find<IFBSpecialListEditorViewModel>(
                    [](IFBSpecialListEditorViewModel* e) { return e->widgetId() == IfbSpecialListEditorWidgetId; })) {
                // Role 6 is what GetNullAssignmentResource() searches for, so an editor that
                // already has such a resource keeps it and the search is spared.
                if (editor->nullAssignmentResource()->role() != 6)
                    setIfFound(*editor, &IFBSpecialListEditorViewModel::setNullAssignmentResource, GetNullAssignmentResource());
                // The null id clears the editor's selection before the list is switched, so no
                // resource chosen earlier stays selected with the new list.
                editor->setSelectedResource(QUuid());
                editor->setActiveIfbSl(list);
            }
        }
    }
}

void ApiActionHandler::process(const BrimbleApiClient::IfbSpecialListUpdateAction& action) const
{
    if (!action.message || !connected(*entityContext_))
        return;
    const auto& data = action.message->GetIFBSpecialMember();
    auto lists = listpattern::listsOf<IFBSpecialListModel>(*this, entityContext_);
    // Only a list already held gets its fields from an update; the lookup here doesn't build one.
    if (auto list = listEntity(lists, *entityContext_, data.GetIndex(), false, &IFBSpecialListModel::setTallies)) {
        list->setResourceIndex(apiNumber(data.GetIndex()));
        setIfFound(*list, &IFBSpecialListModel::setResourceDetail, LocalResource(14, data.GetIndex()));
        if (data.GetListenSourceIndex().IsSet()) {
            const int v = data.GetListenSourceIndex().GetValue();
            list->setIsListenSource_set(true);
            if (v == NoListenSource) {
                setIfFound(*list, &IFBSpecialListModel::setListenSource, GetNullAssignmentResource());
            } else if (auto source = LocalResource(0, v)) {
                // Unlike in the full response, a source that can't be found is logged here. The
                // old source stays in both cases.
                list->setListenSource(source);
            } else {
                qWarning() << "Unable to find IFB Special List Listen Source resource at index " << apiNumber(v);
            }
        }
        if (data.GetRemoteTally().IsSet()) {
            list->tallies()->setIsRemoteTallyEnabled(data.GetRemoteTally().GetValue().GetIsEnabled());
            list->tallies()->setIsRemoteTallySet(data.GetRemoteTally().GetValue().GetIsSet());
        }
    }
    // Outside the block above on purpose of its own lookup, which may build the list: members are
    // applied even when none was held before.
    HandleIFBSpecialListMessage(data);
}

void ApiActionHandler::process(const BrimbleApiClient::IfbSpecialListChangeResponseAction& action) const
{
    if (!action.message)
        return;
    const auto& response = *action.message;
    const auto& data = response.GetIFBSpecialMember();
    // Has to come before the member handling, which may already build a list and change its
    // members.
    if (answersNoChange(data.GetIndex(), response.GetPendingChangeCount()))
        return;
    // Members are reconciled first so that those added by this edit exist when the loop further
    // down marks them.
    HandleIFBSpecialListMessage(data);
    // Marks, counts and the tally go to the list the response names, which
    // the editor need not show (another editor's or the property editor's edit).
    auto lists = listpattern::listsOf<IFBSpecialListModel>(*this, entityContext_);
    auto list = listEntity(lists, *entityContext_, data.GetIndex(), true, &IFBSpecialListModel::setTallies);
    if (!list)
        return;
    // The list's mark also covers removals, which leave no member behind to carry a mark of its
    // own.
    if (!data.GetIFBML().empty())
        list->setIsMemberList_changed(true);
    if (data.GetRemoteTally().IsSet()) {
        auto tallies = list->tallies();
        tallies->setIsRemoteTallySet(data.GetRemoteTally().GetValue().GetIsSet());
        tallies->setIsRemoteTallyEnabled(data.GetRemoteTally().GetValue().GetIsEnabled());
        tallies->setIsRemoteTally_changed(true);
    }
    if (data.GetListenSourceIndex().IsSet())
        SetIFBSpecialListListenSource(list, data.GetListenSourceIndex().GetValue());
    const auto members = membersByIndex(list->memberLists());
    for (const auto& entry : data.GetIFBML()) {
        // An entry that took its member out normally finds nothing here and is passed over.
        if (auto member = members.value(apiNumber(entry.GetIndex())))
            member->setHasChanged(true);
    }
    const int listCount = response.GetPendingIfbSpecialListChangeCount();
    list->setPendingChangesCount(listCount);
    entityContext_->getByAlias<ApplicationModel>("appModel")->setPendingChangesCount(response.GetPendingChangeCount());
    // The row belongs to the special list's own resource, hence type 14, and shows the list's
    // count rather than the application total.
    if (auto resource = LocalResource(14, data.GetIndex())) {
        if (auto* row = intercomManagerItemOf(resource->id()))
            row->setChangeCount(listCount);
    }

    auto* editor = entityContext_->find<IFBSpecialListEditorViewModel>([](IFBSpecialListEditorViewModel*) { return true; });
    // The selection moves only in an editor that shows this very list. The test for an empty
    // member list also guards the front() call below.
    if (data.GetIFBML().empty() || editor == nullptr || editor->activeIfbSl() != list)
        return;
    // With several changed members the first entry decides which one is looked for.
    const int changedIndex = data.GetIFBML().front().GetIndex();
    listpattern::selectChangedMember<ResourceListMember>(
        list->memberLists(), editor, [&](const ResourceListMember& m) { return listpattern::showsNumber(m, changedIndex); });
}

// ---- party lines ----

void ApiActionHandler::process(const BrimbleApiClient::PartyLineResponseAction& action) const
{
    if (!action.message || !connected(*entityContext_))
        return;
    const int responseId = action.message->GetResponseId();
    const bool forEditor = responseId == PartyLineEditorWidgetId;
    auto lines = listpattern::listsOf<PartyLineModel>(*this, entityContext_);
    for (const auto& data : action.message->GetPartyLines()) {
        auto line = listEntity(lines, *entityContext_, data.GetIndex(), true, &PartyLineModel::setTallies);
        if (!line)
            continue;
        auto tallies = line->tallies();
        if (data.GetLocalTally().IsSet()) {
            tallies->setIsLocalTallyEnabled(data.GetLocalTally().GetValue().GetIsEnabled());
            tallies->setIsLocalTallySet(data.GetLocalTally().GetValue().GetIsSet());
        }
        // The trunk tally is kept in the remote fields of the shared tally type; a party line has
        // no separate fields for it here.
        if (data.GetTrunkTally().IsSet()) {
            tallies->setIsRemoteTallyEnabled(data.GetTrunkTally().GetValue().GetIsEnabled());
            tallies->setIsRemoteTallySet(data.GetTrunkTally().GetValue().GetIsSet());
        }
        setIfFound(*line, &PartyLineModel::setResourceDetail, LocalResource(1, data.GetIndex()));

        // Party line members keep the API port index, unlike the other lists.
        auto applyMembers = [&](const std::vector<BrimbleMessages::Data::PartyLineMember>& members,
                                PartyLineMemberProxyListModel* list, bool selectable) {
            // Serves both member lists, each with its own map, so a port may stand in the
            // permanent and the transient list at once.
            auto byIndex = membersByIndex(list);
            for (const auto& entry : members) {
                auto member = byIndex.value(entry.GetIndex());
                // An absent flag counts as false for listener and talker, but leaving needs an
                // explicit "not a member". An entry for a held port 12 with no flags set therefore
                // turns off both roles and keeps the member.
                const bool listener = entry.GetIsListener().IsSet() && entry.GetIsListener().GetValue();
                const bool talker = entry.GetIsTalker().IsSet() && entry.GetIsTalker().GetValue();
                const bool leaving = entry.GetIsMember().IsSet() && !entry.GetIsMember().GetValue();
                if (!member && leaving)
                    continue;  // a port that is no longer a member is not added
                if (!member) {
                    auto created = entityContext_->build<PartyLineMember>();
                    created->setResourceIndex(entry.GetIndex());
                    // The member stores the API index unchanged, and LocalResource() gets the same
                    // value because it converts on its own.
                    setIfFound(*created, &PartyLineMember::setMemberDetail, LocalResource(0, entry.GetIndex()));
                    created->setIsListener(listener);
                    created->setIsTalker(talker);
                    if (selectable)
                        created->setIsSelected(false);
                    list->append(created);
                    // Keeps a repeated entry for this port from adding a second member; it updates
                    // the new one instead.
                    byIndex.insert(entry.GetIndex(), created);
                    continue;
                }
                member->setIsListener(listener);
                member->setIsTalker(talker);
                if (selectable)
                    member->setIsSelected(false);
                if (leaving) {
                    listpattern::dropMember(entityContext_, list, member);
                    byIndex.remove(entry.GetIndex());
                    if (auto next = memberOf<PartyLineMember>(list, entry.GetIndex()))
                        byIndex.insert(entry.GetIndex(), next);
                }
            }
        };
        // Permanent members lose their selection only when the editor asked; transient ones are
        // never touched in that respect.
        applyMembers(data.GetPartyLineMemberList(), line->permanentMemberLists(), forEditor);
        applyMembers(data.GetTransientPartyLineMemberList(), line->transientMemberLists(), false);

        if (!forEditor)
            continue;
        auto* editor = entityContext_->find<PartyLineEditorViewModel>(
            [](PartyLineEditorViewModel* e) { return e->widgetId() == PartyLineEditorWidgetId; });
        if (editor == nullptr)
            continue;
        if (editor->nullAssignmentResource()->role() != 6)
            setIfFound(*editor, &PartyLineEditorViewModel::setNullAssignmentResource, GetNullAssignmentResource());
        editor->setSelectedResource(QUuid());
        editor->setActivePL(line);
        // Counted from the held list after the merge, not from the message, so permanent members
        // the message left out count too. One member who talks and listens and another who only
        // listens give 1 talker and 2 listeners.
        int talkers = 0;
        int listeners = 0;
        bool talkersChanged = false;
        bool listenersChanged = false;
        for (const auto& member : line->permanentMemberLists()->list()) {
            if (!member)
                continue;
            talkers += member->isTalker() ? 1 : 0;
            listeners += member->isListener() ? 1 : 0;
            // One changed member is enough to mark the whole count as changed, even if the number
            // itself is the same as before.
            talkersChanged = talkersChanged || member->isTalker_changed();
            listenersChanged = listenersChanged || member->isListener_changed();
        }
        editor->setPermanentTalkersCount(talkers);
        editor->setPermanentTalkersCount_changed(talkersChanged);
        editor->setPermanentListenersCount(listeners);
        editor->setPermanentListenersCount_changed(listenersChanged);
    }
}

} // namespace zorvan_desktopclient
