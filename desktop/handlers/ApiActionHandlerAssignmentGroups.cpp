/*
 * Brings assignment group messages from the bridge into the group models, their member rows and
 * the group editor. A full response adds missing members and clears the selection of known ones,
 * while an update merges, adding or removing by each member's delete flag. A change response runs
 * that same merge first and sets its change marks afterwards, so that they land on rows that
 * already exist. Group and resource indices count from zero in messages and from one in entities,
 * hence the added ones; matrix indices are compared unshifted.
 */
#include "handlers/ApiActionHandler.h"
#include "handlers/ApiActionHandlerListPattern.h"

#include "messages/ListMessages.h"
#include "messages/data/AssignmentGroup.h"
#include "messages/data/AssignmentGroupMember.h"

#include <QDebug>

// Assignment groups: full responses, updates and change responses. Members
// are resources of any type and matrix, addressed by (matrix, type, index).

namespace zorvan_desktopclient {

using namespace listpattern;

namespace {

// Compared with both the response id and an editor's widget id: a full response with this id also
// switches that editor to the group, while one with another id only refreshes the lists.
constexpr int AssignmentGroupEditorWidgetId = 9;

using ApiMember = BrimbleMessages::Data::AssignmentGroupMember;

// All three parts must match, since the same index can occur in several types and matrices. A
// message member with index 4, type 2 and matrix 0 matches a row whose detail has key assignment
// index 5, role 2 and matrix index 0.
bool isAddressOf(const ResourceListMember& member, const ApiMember& api)
{
    // The detail and its matrix are read without a check, so a row needs its detail before it
    // enters a member list.
    const auto detail = member.memberDetail();
    return detail->keyAssignmentIndex() == api.GetResourceIndex() + 1
        && detail->role() == static_cast<int>(api.GetResourceType())
        && detail->matrixResource()->matrixIndex() == api.GetMatrixIndex();
}

// Only the resource index is shifted by one. Callers must test the result, as a member may name a
// resource that is not there.
QSharedPointer<KeyAssignmentResource> resourceOf(velmoclient::EntityContext* context, const ApiMember& api)
{
    return resourceAt(context, api.GetMatrixIndex(), static_cast<int>(api.GetResourceType()), api.GetResourceIndex() + 1);
}

// Expects the number counted from one. The search yields a raw pointer, which is exchanged through
// its id for the shared pointer that a model can hold.
QSharedPointer<AssignmentGroupResource> groupResource(velmoclient::EntityContext* context, int number)
{
    auto* found = context->find<AssignmentGroupResource>(
        [number](AssignmentGroupResource* g) { return g->keyAssignmentIndex() == number; });
    return found ? context->getSharedPointerById<AssignmentGroupResource>(found->id()) : nullptr;
}

// Expects the group number already counted from one; the member's index is shifted here, so both
// numbers in the log read as the entities have them.
void warnMissing(const ApiMember& api, int groupNumber)
{
    qWarning() << "Failed to add resource Matrix:" << api.GetMatrixIndex() << "Type:"
               << static_cast<int>(api.GetResourceType()) << "Index:" << api.GetResourceIndex() + 1
               << "to AGRP:" << groupNumber << "Unable to find resource!";
}

} // namespace

void ApiActionHandler::process(const BrimbleApiClient::AssignmentGroupResponseAction& action) const
{
    if (!action.message || !passes(Guard::SilentConnected))
        return;
    const auto& response = *action.message;
    for (const auto& group : response.GetAssignmentGroup()) {
        // The model is found or built before the resource is checked, so a group without a
        // resource still has a model, but its members and the editor are left alone and the loop
        // goes on.
        auto model = findOrBuildList<AssignmentGroupModel>(entityContext_, group.GetIndex());
        auto resource = groupResource(entityContext_, group.GetIndex() + 1);
        if (!resource) {
            qWarning() << "Unable to find AGRP Resource at index " << group.GetIndex() + 1;
            continue;
        }
        model->setResourceDetail(resource);
        // The option's value and its presence go to two flags: when the message leaves the option
        // out, the enabled flag turns false.
        resource->setIsScrollMembersOnlySet(group.IsMemberOnlyScrollEnabled().GetValue());
        resource->setIsScrollMembersOnlyEnabled(group.IsMemberOnlyScrollEnabled().IsSet());

        auto* members = model->memberLists();
        // This pass removes no row: members that the response does not name stay in the list.
        for (const auto& api : group.GetMemberList()) {
            if (auto member = findMember(members, [&](const ResourceListMember& m) { return isAddressOf(m, api); })) {
                member->setIsSelected(false);
                continue;
            }
            auto detail = resourceOf(entityContext_, api);
            if (!detail) {
                warnMissing(api, resource->keyAssignmentIndex());
                continue;
            }
            // The row is filled before it is appended, because the address comparison reads the
            // detail of the rows in the list.
            auto member = entityContext_->build<ResourceListMember>();
            member->setResourceIndex(api.GetResourceIndex() + 1);
            member->setMemberDetail(detail);
            member->setIsSelected(false);
            members->append(member);
        }

        // This runs once for each group that has a resource, so after a response with several
        // groups the editor shows the last of them.
        if (response.GetResponseId() == AssignmentGroupEditorWidgetId) {
            auto* editor = entityContext_->find<AssignmentGroupEditorViewModel>(
                [](AssignmentGroupEditorViewModel* e) { return e->widgetId() == AssignmentGroupEditorWidgetId; });
            if (editor != nullptr) {
                // A placeholder that already has role 6 is kept; otherwise it is replaced, unless
                // no new one can be had.
                if (editor->nullAssignmentResource()->role() != 6) {
                    if (auto placeholder = GetNullAssignmentResource())
                        editor->setNullAssignmentResource(placeholder);
                }
                // The selection is emptied before the group changes, so that a resource picked in
                // the previous group is not carried into the next.
                editor->setSelectedResource(QUuid());
                editor->setActiveAGRP(model);
            }
        }
    }
}

// Shared by updates and change responses. An absent scroll option leaves the resource's value as
// it was, unlike in a full response.
void ApiActionHandler::HandleAssignmentGroupMessage(const BrimbleMessages::Data::AssignmentGroup& group) const
{
    auto model = findOrBuildList<AssignmentGroupModel>(entityContext_, group.GetIndex());
    if (group.IsMemberOnlyScrollEnabled().IsSet())
        model->resourceDetail()->setIsScrollMembersOnlySet(group.IsMemberOnlyScrollEnabled().GetValue());
    // The callbacks decide per member: with the delete flag a known row is removed and an unknown
    // one is not built; without it a known row is kept and an unknown one is built.
    mergeMembers<ResourceListMember>(
        entityContext_, model->memberLists(), group.GetMemberList(), isAddressOf,
        [](ResourceListMember&, const ApiMember& api) { return api.GetDelete() ? Found::Remove : Found::Keep; },
        [](const ApiMember& api) { return !api.GetDelete(); },
        [&](const ApiMember& api) -> QSharedPointer<ResourceListMember> {
            auto detail = resourceOf(entityContext_, api);
            if (!detail) {
                warnMissing(api, group.GetIndex() + 1);
                return nullptr;
            }
            auto member = entityContext_->build<ResourceListMember>();
            member->setResourceIndex(api.GetResourceIndex() + 1);
            member->setMemberDetail(detail);
            return member;
        });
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
    HandleAssignmentGroupMessage(group);

    // Marks and counts go to the group the response names, whichever group
    // the editor shows.
    auto model = findOrBuildList<AssignmentGroupModel>(entityContext_, group.GetIndex());
    const auto& apiMembers = group.GetMemberList();
    if (!apiMembers.empty())
        model->setIsMemberList_changed(true);
    // A member that the merge has just removed has no row left and gets no mark.
    for (const auto& api : apiMembers) {
        if (auto member = findMember(model->memberLists(), [&](const ResourceListMember& m) { return isAddressOf(m, api); }))
            member->setHasChanged(true);
    }
    // The model's detail can carry another number than the model itself. A model numbered 5 whose
    // detail says 0 takes resource 5 if there is one, and otherwise falls back to the detail.
    auto resource = model->resourceDetail();
    if (resource->keyAssignmentIndex() != model->resourceIndex()) {
        if (auto named = groupResource(entityContext_, model->resourceIndex()))
            resource = named;
    }
    if (group.IsMemberOnlyScrollEnabled().IsSet())
        resource->setIsScrollMembersOnlySet_changed(true);
    // Two counts arrive: with 2 changes in this group and 7 in total, the model and the group's
    // row get 2 and the application model gets 7.
    const int count = response.GetAssignmentGroupPendingChangeCount();
    model->setPendingChangesCount(count);
    app->setPendingChangesCount(response.GetPendingChangeCount());
    // The group's own row plays the part of the intercom manager row.
    resource->setChangeCount(count);

    auto* editor = entityContext_->find<AssignmentGroupEditorViewModel>([](AssignmentGroupEditorViewModel*) { return true; });
    // The selection moves only if the editor shows this very model, and the first member of the
    // message decides where it goes.
    if (!apiMembers.empty() && editor != nullptr && editor->activeAGRP() == model) {
        const auto& first = apiMembers.front();
        selectChangedMember<ResourceListMember>(model->memberLists(), editor,
                                                [&](const ResourceListMember& m) { return isAddressOf(m, first); });
    }
}

} // namespace zorvan_desktopclient
