/*
 * Turns the party line editor's actions into requests to the bridge. Viewing, opening, closing,
 * membership, selection and applying are handed to the shared base, while talker, listener and
 * clear-all requests are built here. Those fetch the view model, ask for the number of the edited
 * list, convert the indexes and send only if there is an API client. The handlers return nothing
 * and do not change the list themselves.
 */
#include "handlers/listeditors/PartyLineEditorActionHandler.h"

#include "messages/data/PartyLine.h"

namespace zorvan_desktopclient {

PartyLineEditorActionHandler::PartyLineEditorActionHandler(ActionHandlerContext context)
    : MemberListEditorActionHandler(context)
{
}

void PartyLineEditorActionHandler::process(const ViewPartyLineAction& action) const
{
    view(action.resourceIndex, action.widgetId);
}

void PartyLineEditorActionHandler::process(const PartyLineEditorOpenAction&) const { open(); }

void PartyLineEditorActionHandler::process(const PartyLineEditorCloseAction&) const { close(); }

void PartyLineEditorActionHandler::process(const AddPartyLineMemberAction& action) const
{
    changeMembership(action.resourceId, true);
}

void PartyLineEditorActionHandler::process(const RemovePartyLineMemberAction& action) const
{
    changeMembership(action.resourceId, false);
}

// By port number (counted from 1): sent whether or not the port is a member.
void PartyLineEditorActionHandler::process(const SetPartyLineMemberTalkerAction& action) const
{
    PartyLineEditorViewModel* vm = viewModel();
    if (!vm)
        return;
    const int index = editedListIndex(*vm, "Set talker");
    if (index > 0 && api())
        api()->RequestPartyLineIsTalker(listindex::toBridge(index), listindex::toBridge(action.resourceIndex),
                                        action.isTalker);
}

void PartyLineEditorActionHandler::process(const SetPartyLineMemberListenerAction& action) const
{
    PartyLineEditorViewModel* vm = viewModel();
    if (!vm)
        return;
    const int index = editedListIndex(*vm, "Set listener");
    // Talker and listener are separate requests, so this one carries no talker state. Both indexes
    // count from 1 and need converting.
    if (index > 0 && api())
        api()->RequestPartyLineIsListener(listindex::toBridge(index), listindex::toBridge(action.resourceIndex),
                                          action.isListener);
}

// Removes all permanent members with a single request: the record names each of them with its
// membership flag set to false. An empty list still sends a record, with no members in it.
void PartyLineEditorActionHandler::process(const ClearAllPartyLineMembersAction&) const
{
    PartyLineEditorViewModel* vm = viewModel();
    if (!vm)
        return;
    const int index = editedListIndex(*vm, "Clear all");
    if (index <= 0)
        return;
    // The local shared pointer keeps the list alive while the loop walks its members.
    const QSharedPointer<PartyLineModel> list = vm->activePL();
    BrimbleMessages::Data::PartyLine record(listindex::toBridge(index));
    std::vector<BrimbleMessages::Data::PartyLineMember> members;
    for (auto it = list->permanentMemberLists()->constBegin(); it != list->permanentMemberLists()->constEnd(); ++it) {
        // resourceIndex already counts from 0 here. A member stored as 11 must go out as 11;
        // toBridge would make it 10 and name the neighbouring port.
        BrimbleMessages::Data::PartyLineMember member(listindex::partyLineMemberToBridge(**it));
        member.SetIsMember(false);
        members.push_back(member);
    }
    record.SetPartyLineMemberList(members);
    if (api())
        api()->RequestClearAllPartyLineMembers(record);
}

void PartyLineEditorActionHandler::process(const SetSelectedPartyLineResourceAction& action) const
{
    select(action.resourceId);
}

// By the member's resource: nothing is sent when no member has it.
void PartyLineEditorActionHandler::process(const SetSelectedPartyLineMemberTalkerAction& action) const
{
    PartyLineEditorViewModel* vm = viewModel();
    if (!vm)
        return;
    const PartyLineMember* member = memberOf(*vm->activePL(), action.resourceId);
    if (!member)
        return;
    const int index = editedListIndex(*vm, "Set talker");
    // This index comes from the member's key assignment, which counts from 1, so it is converted,
    // unlike the member's own resourceIndex in the clear-all request. A keyAssignmentIndex of 12
    // is sent as 11.
    if (index > 0 && api())
        api()->RequestPartyLineIsTalker(listindex::toBridge(index),
                                        listindex::toBridge(member->memberDetail()->keyAssignmentIndex()),
                                        action.isTalker);
}

void PartyLineEditorActionHandler::process(const SetSelectedPartyLineMemberListenerAction& action) const
{
    PartyLineEditorViewModel* vm = viewModel();
    if (!vm)
        return;
    const PartyLineMember* member = memberOf(*vm->activePL(), action.resourceId);
    if (!member)
        return;
    const int index = editedListIndex(*vm, "Set listener");
    // The port number is taken from the member found, not from the action, which identifies it
    // only by resource id.
    if (index > 0 && api())
        api()->RequestPartyLineIsListener(listindex::toBridge(index),
                                          listindex::toBridge(member->memberDetail()->keyAssignmentIndex()),
                                          action.isListener);
}

void PartyLineEditorActionHandler::process(const ApplyPartyLineChangesAction&) const { apply(); }

} // namespace zorvan_desktopclient
