/*
 * Turns the user's actions in the special list editor into requests to the bridge. Opening,
 * closing, viewing, selecting, applying and single membership changes go straight to the shared
 * base class. Clear-all and the two relay actions are built here: they find the view model,
 * resolve the index of the list being edited, check their input and then send one request. Without
 * a view model or a list index nothing is sent, and these three change no local entity themselves.
 */
#include "handlers/listeditors/SpecialListEditorActionHandler.h"

#include "messages/data/KeyAssignment.h"
#include "messages/data/SpecialMember.h"

namespace zorvan_desktopclient {

using namespace BrimbleMessages::Data;

namespace {

// "No Assignment" on a relay: the special function resource number 1.
KeyAssignment emptyRelay(int matrixIndex)
{
    // The matrix index is the caller's, taken from the no-assignment resource, so clearing one
    // relay and clearing all of them send the same value.
    return KeyAssignment(0, matrixIndex, BrimbleAPI::ResourceType::SPCL, listindex::toBridge(1));
}

} // namespace

SpecialListEditorActionHandler::SpecialListEditorActionHandler(ActionHandlerContext context)
    : MemberListEditorActionHandler(context)
{
}

void SpecialListEditorActionHandler::process(const ViewSpecialListAction& action) const
{
    view(action.resourceIndex, action.widgetId);
}

void SpecialListEditorActionHandler::process(const SpecialListEditorOpenAction&) const { open(); }

void SpecialListEditorActionHandler::process(const SpecialListEditorCloseAction&) const { close(); }

void SpecialListEditorActionHandler::process(const AddSpecialListMemberAction& action) const
{
    changeMembership(action.resourceId, true);
}

void SpecialListEditorActionHandler::process(const RemoveSpecialListMemberAction& action) const
{
    changeMembership(action.resourceId, false);
}

void SpecialListEditorActionHandler::process(const ClearAllSpecialListMembersAction&) const
{
    SpecialListEditorViewModel* vm = viewModel();
    if (!vm)
        return;
    const int index = editedListIndex(*vm, "Clear all");
    // Zero or less means there is no list to edit, so the action stops before it reads the active
    // list.
    if (index <= 0)
        return;
    const QSharedPointer<SpecialListModel> list = vm->activeSL();
    SpecialMember record(listindex::toBridge(index));
    std::vector<PortMember> ports;
    // The request names the members to drop one by one: a list with three members yields three
    // ports, each with its member flag off. An empty list yields an empty port vector, and the
    // request is still sent.
    for (auto it = list->memberLists()->constBegin(); it != list->memberLists()->constEnd(); ++it) {
        PortMember port(listindex::toBridge((*it)->resourceIndex()));
        port.SetIsMember(false);
        ports.push_back(port);
    }
    record.SetPortMembers(ports);
    const KeyAssignmentResource* none = noAssignmentResource();
    // Relays join the record only if the list supports them and the no-assignment resource exists.
    // If either is missing, the members are still cleared and the relays are left out.
    if (list->isRelaySupported() && none) {
        std::vector<SpecialMemberRelay> relays;
        for (int relay = 0; relay < listindex::RelayCount; ++relay)
            relays.emplace_back(relay, emptyRelay(matrixIndexOf(*none)));
        record.SetRelays(relays);
    }
    if (api())
        api()->RequestClearAllSpecialListMembers(record);
}

void SpecialListEditorActionHandler::process(const SetSpecialListRelayIndexAction& action) const
{
    SpecialListEditorViewModel* vm = viewModel();
    if (!vm)
        return;
    const KeyAssignmentResource* r = resource(action.resourceId);
    if (!r) {
        qWarning() << "Unable to find RELAY Resource at index " << action.resourceId;
        return;
    }
    if (!listindex::isRelayIndex(action.relayIndex)) {
        qWarning() << "Special list relay index" << action.relayIndex << "is not 0 to 3; nothing sent";
        return;
    }
    const int index = editedListIndex(*vm, "Set relay");
    if (index <= 0)
        return;
    // A relay resource qualifies only on matrix 0. One on matrix 2 is refused below, while the
    // no-assignment resource passes whatever this test says.
    const bool isLocalRelay = r->role() == int(BrimbleAPI::ResourceType::Relay) && matrixIndexOf(*r) == 0;
    if (!isLocalRelay && !isNoAssignment(*r)) {
        qInfo() << "Invalid Assignment Type! Cannot assign resource type" << r->role() << "index"
                << r->keyAssignmentIndex() << "matrix index" << matrixIndexOf(*r) << "to Special List" << index
                << "at RELAY index" << action.relayIndex;
        return;
    }
    // The role becomes the assignment's type, so a relay and "No Assignment" go through the same
    // request and differ only in their values.
    const KeyAssignment assignment(0, matrixIndexOf(*r), BrimbleAPI::ResourceType(r->role()),
                                   listindex::toBridge(r->keyAssignmentIndex()));
    if (api())
        api()->RequestSpecialListRelayAssignment(listindex::toBridge(index), action.relayIndex, assignment);
}

void SpecialListEditorActionHandler::process(const ClearSpecialListRelayIndexAction& action) const
{
    SpecialListEditorViewModel* vm = viewModel();
    if (!vm)
        return;
    // Clearing is an assignment of the no-assignment resource, so without that resource there is
    // nothing to send.
    const KeyAssignmentResource* none = noAssignmentResource();
    if (!none) {
        qWarning() << "Unable to clear RELAY Resource at index";
        return;
    }
    if (!listindex::isRelayIndex(action.relayIndex)) {
        qWarning() << "Special list relay index" << action.relayIndex << "is not 0 to 3; nothing sent";
        return;
    }
    const int index = editedListIndex(*vm, "Clear relay");
    if (index > 0 && api())
        api()->RequestSpecialListRelayAssignment(listindex::toBridge(index), action.relayIndex,
                                                 emptyRelay(matrixIndexOf(*none)));
}

void SpecialListEditorActionHandler::process(const ApplySpecialListChangesAction&) const { apply(); }

void SpecialListEditorActionHandler::process(const SetSelectedSpecialListResourceAction& action) const
{
    select(action.resourceId);
}

void SpecialListEditorActionHandler::process(const ClearSelectedSpecialListResourceAction&) const
{
    clearSelection();
}

} // namespace zorvan_desktopclient
