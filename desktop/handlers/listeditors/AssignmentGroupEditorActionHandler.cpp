/*
 * Maps the assignment group editor's actions to the operations of the shared base, which find the
 * view model, check the index and send the request. Only clear all is built here, because it sends
 * a record listing the members on show.
 */
#include "handlers/listeditors/AssignmentGroupEditorActionHandler.h"

#include "messages/data/AssignmentGroup.h"

namespace zorvan_desktopclient {

AssignmentGroupEditorActionHandler::AssignmentGroupEditorActionHandler(ActionHandlerContext context)
    : MemberListEditorActionHandler(context)
{
}

void AssignmentGroupEditorActionHandler::process(const ViewAssignmentGroupAction& action) const
{
    view(action.resourceIndex, action.widgetId);
}

void AssignmentGroupEditorActionHandler::process(const AssignmentGroupEditorOpenAction&) const { open(); }

void AssignmentGroupEditorActionHandler::process(const AssignmentGroupEditorCloseAction&) const { close(); }

void AssignmentGroupEditorActionHandler::process(const AddAssignmentGroupMemberAction& action) const
{
    changeMembership(action.resourceId, true);
}

void AssignmentGroupEditorActionHandler::process(const RemoveAssignmentGroupMemberAction& action) const
{
    // Removal is not compared with the members on show: a known resource outside the list still
    // goes out as a remove request.
    changeMembership(action.resourceId, false);
}

void AssignmentGroupEditorActionHandler::process(const ClearAllAssignmentGroupMembersAction&) const
{
    AssignmentGroupEditorViewModel* vm = viewModel();
    if (!vm)
        return;
    // Yields 0 and logs when no group is shown, so the record below is never built for a missing
    // list.
    const int index = editedListIndex(*vm, "Clear all");
    if (index <= 0)
        return;
    const QSharedPointer<AssignmentGroupModel> list = vm->activeAGRP();
    BrimbleMessages::Data::AssignmentGroup record(listindex::toBridge(index));
    std::vector<BrimbleMessages::Data::AssignmentGroupMember> members;
    // Members may differ in type and intercom, so each entry carries matrix index, type and
    // number; the number alone would be ambiguous.
    for (auto it = list->memberLists()->constBegin(); it != list->memberLists()->constEnd(); ++it) {
        const QSharedPointer<KeyAssignmentResource> detail = (*it)->memberDetail();
        members.emplace_back(matrixIndexOf(*detail), BrimbleAPI::ResourceType(detail->role()),
                             listindex::toBridge((*it)->resourceIndex()), true);
    }
    // A group without members still sends its record, with an empty list.
    record.SetMemberList(members);
    if (api())
        api()->RequestClearAllAssignmentGroupMembers(record);
}

void AssignmentGroupEditorActionHandler::process(const ApplyAssignmentGroupChangesAction&) const { apply(); }

void AssignmentGroupEditorActionHandler::process(const SetSelectedAssignmentGroupResourceAction& action) const
{
    select(action.resourceId);
}

void AssignmentGroupEditorActionHandler::process(const ClearSelectedAssignmentGroupResourceAction&) const
{
    clearSelection();
}

} // namespace zorvan_desktopclient
