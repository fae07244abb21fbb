/*
 * Maps the IFB special list editor's actions to the shared list operations. Two actions are
 * handled here: changing the listen source, which takes only certain resources, and clearing all,
 * which sends a record of the current members. Both read the list on show and leave it unchanged,
 * so the display follows the bridge's answer.
 */
#include "handlers/listeditors/IFBSpecialListEditorActionHandler.h"

#include "messages/data/IFBSpecialMember.h"

namespace zorvan_desktopclient {

IFBSpecialListEditorActionHandler::IFBSpecialListEditorActionHandler(ActionHandlerContext context)
    : MemberListEditorActionHandler(context)
{
}

void IFBSpecialListEditorActionHandler::process(const ViewIFBSpecialListAction& action) const
{
    view(action.resourceIndex, action.widgetId);
}

void IFBSpecialListEditorActionHandler::process(const IFBSpecialListEditorOpenAction&) const { open(); }

void IFBSpecialListEditorActionHandler::process(const IFBSpecialListEditorCloseAction&) const { close(); }

void IFBSpecialListEditorActionHandler::process(const AddIFBSpecialListMemberAction& action) const
{
    changeMembership(action.resourceId, true);
}

void IFBSpecialListEditorActionHandler::process(const RemoveIFBSpecialListMemberAction& action) const
{
    changeMembership(action.resourceId, false);
}

// A port of this intercom, or "No Assignment" for none.
void IFBSpecialListEditorActionHandler::process(const ChangeIFBSpecialListListenSourceAction& action) const
{
    IFBSpecialListEditorViewModel* vm = viewModel();
    if (!vm)
        return;
    const KeyAssignmentResource* r = resource(action.resourceId);
    if (!r)
        return;
    // Checked before the resource type, so with no list on show the only message is the one about
    // the missing list.
    const int index = editedListIndex(*vm, "Change listen source");
    if (index <= 0)
        return;
    int source = 0;
    // Tested first because "No Assignment" is not a point-to-point resource and would fail the
    // next test.
    if (isNoAssignment(*r)) {
        source = listindex::NoListenSource;
    } else if (matrixIndexOf(*r) == 0 && r->role() == int(BrimbleAPI::ResourceType::PointToPoint)) {
        // The request carries a port number and no matrix index, which is why only matrix 0 is
        // accepted. Port 3 there goes out as 2; port 3 of matrix 1 is refused.
        source = listindex::toBridge(r->keyAssignmentIndex());
    } else {
        qInfo() << "Invalid Assignment Type! Cannot assign resource type" << r->role() << "index"
                << r->keyAssignmentIndex() << "matrix index" << matrixIndexOf(*r) << "to IFB Special List" << index
                << "Listen Source";
        return;
    }
    if (api())
        api()->RequestIfbSpecialListListenSource(listindex::toBridge(index), source);
}

void IFBSpecialListEditorActionHandler::process(const ApplyIFBSpecialListChangesAction&) const { apply(); }

// Clearing all members also removes the listen source.
void IFBSpecialListEditorActionHandler::process(const ClearAllIFBSpecialListAction&) const
{
    IFBSpecialListEditorViewModel* vm = viewModel();
    if (!vm)
        return;
    const int index = editedListIndex(*vm, "Clear all");
    if (index <= 0)
        return;
    const QSharedPointer<IFBSpecialListModel> list = vm->activeIfbSl();
    BrimbleMessages::Data::IFBSpecialMember record(listindex::toBridge(index));
    std::vector<BrimbleMessages::Data::IFBMember> members;
    // Each member on show is sent back marked as not a member: IFBs 4 and 7 go out as 3 and 6,
    // both with the flag false.
    for (auto it = list->memberLists()->constBegin(); it != list->memberLists()->constEnd(); ++it) {
        BrimbleMessages::Data::IFBMember member(listindex::toBridge((*it)->resourceIndex()));
        member.SetIsMember(false);
        members.push_back(member);
    }
    record.SetIFBML(members);
    record.SetListenSourceIndex(listindex::NoListenSource);
    // Sent even when the list has no members, since the record still takes the listen source away.
    if (api())
        api()->RequestClearAllIFBSpecialMembers(record);
}

void IFBSpecialListEditorActionHandler::process(const SetSelectedIFBSpecialListResourceAction& action) const
{
    select(action.resourceId);
}

void IFBSpecialListEditorActionHandler::process(const ClearSelectedIFBSpecialListResourceAction&) const
{
    clearSelection();
}

} // namespace zorvan_desktopclient
