/*
 * Brings assignment groups and their members from bridge answers into the entity model. A full
 * response treats each listed member as present and can put the group into the editor, while
 * updates and change responses go through HandleAssignmentGroupMessage, where a member's delete
 * flag removes it. All paths pair API members with existing ones by resource address and build the
 * ones not yet held from the handler's resource look-up. A change response then adds change marks
 * and pending counts on top of the merged lists, so its merge has to run first.
 */
#include "handlers/api/ApiActionHandler.h"
#include "handlers/api/ApiActionHandlerListPattern.h"

#include "messages/ListMessages.h"
#include "messages/data/AssignmentGroup.h"
#include "messages/data/AssignmentGroupMember.h"

#include <QDebug>

// Assignment groups: full responses, updates and change responses. Members
// are resources of any type and matrix, addressed by (matrix, type, index).

namespace zorvan_desktopclient {

using namespace listpattern;

namespace {

// Compared with both the response id of an answer and the widget id of an editor: only a full
// response carrying it puts its group into that editor.
constexpr int AssignmentGroupEditorWidgetId = 9;

using ApiMember = BrimbleMessages::Data::AssignmentGroupMember;

// The address an API member names, the key it pairs with a member by.
ResourceAddress addressOf(const ApiMember& api)
{
    // The index is turned into the client's number so that it can equal the address of a member
    // already held: API index 4 becomes 5, and an index out of range becomes -1, which matches no
    // entity.
    return {api.GetMatrixIndex(), static_cast<int>(api.GetResourceType()), apiNumber(api.GetResourceIndex())};
}

// Searches by the group's 1-based number. The search yields a raw pointer, so the shared one is
// fetched by id; null when no group resource has the number.
QSharedPointer<AssignmentGroupResource> groupResource(velmoclient::EntityContext* context, int number)
{
    auto* found = context->find<AssignmentGroupResource>(
        [number](AssignmentGroupResource* g) { return g->keyAssignmentIndex() == number; });
    return found ? context->getSharedPointerById<AssignmentGroupResource>(found->id()) : nullptr;
}

// A new member for an API member; null (logged) when its resource is missing.
QSharedPointer<ResourceListMember> buildMember(velmoclient::EntityContext* context, const ResourceLookup& resources,
                                               const ApiMember& api, int groupNumber)
{
    // The resource must already be registered, since none is created here. The null result tells
    // the merge that there is no member to add for this entry.
    auto detail = resources.at(addressOf(api));
    if (!detail) {
        qWarning() << "Failed to add resource Matrix:" << api.GetMatrixIndex() << "Type:"
                   << static_cast<int>(api.GetResourceType()) << "Index:" << apiNumber(api.GetResourceIndex())
                   << "to AGRP:" << groupNumber << "Unable to find resource!";
        return nullptr;
    }
    auto member = context->build<ResourceListMember>();
    member->setResourceIndex(apiNumber(api.GetResourceIndex()));
    member->setMemberDetail(detail);
    return member;
}

} // namespace

void ApiActionHandler::process(const BrimbleApiClient::AssignmentGroupResponseAction& action) const
{
    if (!action.message || !passes(Guard::SilentConnected))
        return;
    const auto& response = *action.message;
    // One table serves the whole answer, as does the index of group resources below, so that a
    // long list does not search the entities again for each group.
    auto groups = listsOf<AssignmentGroupModel>(*this, entityContext_);
    const auto groupResources =
        entityContext_->indexBy<AssignmentGroupResource>([](AssignmentGroupResource* g) { return g->keyAssignmentIndex(); });
    for (const auto& group : response.GetAssignmentGroup()) {
        auto model = groups.findOrBuild(group.GetIndex());
        if (!model)
            continue;
        auto* named = groupResources.value(apiNumber(group.GetIndex()), nullptr);
        auto resource = named ? entityContext_->getSharedPointerById<AssignmentGroupResource>(named->id())
                              : QSharedPointer<AssignmentGroupResource>();
        // A group without its resource is skipped before its members are merged, and the loop goes
        // on with the next group.
        if (!resource) {
            qWarning() << "Unable to find AGRP Resource at index " << apiNumber(group.GetIndex());
            continue;
        }
        model->setResourceDetail(resource);
        // Both values are taken even when the option is not set, because a full response states
        // the group's whole condition; updates touch the option only when they carry it.
        resource->setIsScrollMembersOnlySet(group.IsMemberOnlyScrollEnabled().GetValue());
        resource->setIsScrollMembersOnlyEnabled(group.IsMemberOnlyScrollEnabled().IsSet());

        // Every named resource is a member here, whatever its "delete" says.
        mergeMembers<ResourceListMember>(
            entityContext_, model->memberLists(), group.GetMemberList(), detailAddress, addressOf,
            [](ResourceListMember& m, const ApiMember&) {
                // Members that stay lose their selection, and new ones start without it, so a full
                // response leaves no member it names selected.
                m.setIsSelected(false);
                return Found::Keep;
            },
            [](const ApiMember&) { return true; },
            [&](const ApiMember& api) {
                auto member = buildMember(entityContext_, resources(), api, resource->keyAssignmentIndex());
                if (member)
                    member->setIsSelected(false);
                return member;
            });

        if (response.GetResponseId() == AssignmentGroupEditorWidgetId)
            showInEditor(entityContext_->find<AssignmentGroupEditorViewModel>(
                             [](AssignmentGroupEditorViewModel* e) { return e->widgetId() == AssignmentGroupEditorWidgetId; }),
                         model, [this] { return GetNullAssignmentResource(); },
                         &AssignmentGroupEditorViewModel::setActiveAGRP);
    }
}

// Takes in a partial list: members the message does not flag for deletion are kept or added. The
// flag is tested twice, once to remove a member that is held and once to keep a deletion of an
// unknown member from adding it.
void ApiActionHandler::HandleAssignmentGroupMessage(const BrimbleMessages::Data::AssignmentGroup& group,
                                                    ListTable<AssignmentGroupModel>* groups) const
{
    auto own = listsOf<AssignmentGroupModel>(*this, entityContext_);
    // A caller with many groups passes its table; otherwise the local one is used. Both are
    // lvalues, so the chosen table is used in place and not copied.
    auto model = (groups ? *groups : own).findOrBuild(group.GetIndex());
    if (!model)
        return;
    if (group.IsMemberOnlyScrollEnabled().IsSet())
        model->resourceDetail()->setIsScrollMembersOnlySet(group.IsMemberOnlyScrollEnabled().GetValue());
    mergeMembers<ResourceListMember>(
        entityContext_, model->memberLists(), group.GetMemberList(), detailAddress, addressOf,
        [](ResourceListMember&, const ApiMember& api) { return api.GetDelete() ? Found::Remove : Found::Keep; },
        [](const ApiMember& api) { return !api.GetDelete(); },
        [&](const ApiMember& api) { return buildMember(entityContext_, resources(), api, apiNumber(group.GetIndex())); });
}

void ApiActionHandler::process(const BrimbleApiClient::AssignmentGroupUpdateAction& action) const
{
    if (!action.message || !passes(Guard::SilentConnected))
        return;
    HandleAssignmentGroupMessage(action.message->GetAssignmentGroup());
}

void ApiActionHandler::process(const BrimbleApiClient::AssignmentGroupChangeResponseAction& action) const
{
    if (!action.message)
        return;
    const auto& response = *action.message;
    const auto& group = response.GetAssignmentGroup();
    auto* app = entityContext_->getByAlias<ApplicationModel>("appModel");
    // When the answer brings no change, the total pending count has already been taken by this
    // call, and no group is looked up or marked.
    if (answersNoChange(group.GetIndex(), response.GetPendingChangeCount()))
        return;
    // Merging comes before marking, so that a member this edit has just added is in the lists when
    // the marks are set.
    HandleAssignmentGroupMessage(group);

    // Marks and counts go to the group the response names, whichever group
    // the editor shows.
    auto model = listsOf<AssignmentGroupModel>(*this, entityContext_).findOrBuild(group.GetIndex());
    if (!model)
        return;
    const auto& apiMembers = group.GetMemberList();
    markChangedMembers(*model, apiMembers, detailAddress, addressOf);
    auto resource = model->resourceDetail();
    // The detail can carry a different number from the group itself. For a group numbered 3 whose
    // detail is numbered 0, resource 3 is looked up and gets the marks; if there is none, the
    // detail is used after all.
    if (resource->keyAssignmentIndex() != model->resourceIndex()) {
        if (auto named = groupResource(entityContext_, model->resourceIndex()))
            resource = named;
    }
    if (group.IsMemberOnlyScrollEnabled().IsSet())
        resource->setIsScrollMembersOnlySet_changed(true);
    // Two counts are kept apart: with 2 pending changes in this group and 7 overall, the group and
    // its resource get 2 and the application gets 7.
    const int count = response.GetAssignmentGroupPendingChangeCount();
    model->setPendingChangesCount(count);
    app->setPendingChangesCount(response.GetPendingChangeCount());
    // The group's own row plays the part of the intercom manager row.
    resource->setChangeCount(count);

    auto* editor = entityContext_->find<AssignmentGroupEditorViewModel>([](AssignmentGroupEditorViewModel*) { return true; });
    // The selection moves only if the editor shows this very group, so a change to another group
    // leaves the user's view alone. The first member in the response decides what is selected,
    // which is why an empty list is ruled out before front() is called.
    if (!apiMembers.empty() && editor != nullptr && editor->activeAGRP() == model) {
        const auto& first = apiMembers.front();
        selectChangedMember<ResourceListMember>(model->memberLists(), editor,
                                                [&](const ResourceListMember& m) { return detailAddress(m) == addressOf(first); });
    }
}

} // namespace zorvan_desktopclient
