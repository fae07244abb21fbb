/*
 * Sends the IFB editor's changes to the bridge. The three port assignments meet in assign, which
 * resolves the resource, turns it into a bridge port number and picks the request. The gain and
 * apply actions need the view model, because they compare with or read the IFB on show, while the
 * clear actions need only the index they carry. Indexes are one-based in the editor and pass
 * through toBridge on the way out.
 */
#include "handlers/listeditors/IFBEditorActionHandler.h"

namespace zorvan_desktopclient {

IFBEditorActionHandler::IFBEditorActionHandler(ActionHandlerContext context) : MemberListEditorActionHandler(context) {}

void IFBEditorActionHandler::process(const ViewIFBAction& action) const { view(action.resourceIndex, action.widgetId); }

void IFBEditorActionHandler::process(const IFBEditorOpenAction&) const { open(); }

void IFBEditorActionHandler::process(const IFBEditorCloseAction&) const { close(); }

// A port of any kind takes a point-to-point port, or "No Assignment" (sent as
// port -1); anything else is refused.
void IFBEditorActionHandler::assign(Port port, int ifbIndex, const QUuid& resourceId) const
{
    // A null id finds nothing either, so it ends in the warning below; taking a port away needs
    // the "No Assignment" resource.
    const KeyAssignmentResource* r = resource(resourceId);
    if (!r) {
        qWarning() << "Unable to find a resource with id of " << resourceId;
        return;
    }
    int bridgePort = 0;
    // Point-to-point port 12 goes out as 11. "No Assignment" is itself number 1 of another type,
    // so converting its number would give 0, the first port; it needs the separate constant.
    if (r->role() == int(BrimbleAPI::ResourceType::PointToPoint))
        bridgePort = listindex::toBridge(r->keyAssignmentIndex());
    else if (isNoAssignment(*r))
        bridgePort = listindex::NoIfbPort;
    else {
        // The port kind changes only the wording of the warning; the request is dropped in all
        // three cases.
        switch (port) {
        case Port::ProgramIn:
            qWarning() << "Cannot assign non point to point resource to IFB PGM IN at index " << ifbIndex;
            break;
        case Port::Out:
            qWarning() << "Cannot assign non point to point resource to IFB Out at index " << ifbIndex;
            break;
        case Port::ListenSource:
            qWarning() << "Cannot assign non point to point resource to IFB Listen Source at index " << ifbIndex;
            break;
        }
        return;
    }
    const int ifb = listindex::toBridge(ifbIndex);
    // The debug line names the resource's own number, also for "No Assignment".
    const int logged = listindex::toBridge(r->keyAssignmentIndex());
    // The port number is already settled here, so the cases differ only in the log text and the
    // request they call.
    switch (port) {
    case Port::ProgramIn:
        qDebug() << "Assigning Program In " << ifb << " to " << logged;
        if (api())
            api()->RequestIFBPgmInAssignment(ifb, bridgePort);
        break;
    case Port::Out:
        qDebug() << "Setting IFB Out Assignment" << ifb << " to " << logged;
        if (api())
            api()->RequestIFBOutAssignment(ifb, bridgePort);
        break;
    case Port::ListenSource:
        qDebug() << "Setting IFB Listen Source Assignment" << ifb << " to " << logged;
        if (api())
            api()->RequestIFBListenSourceAssignment(ifb, bridgePort);
        break;
    }
}

void IFBEditorActionHandler::process(const SetProgramInAssignmentAction& action) const
{
    assign(Port::ProgramIn, action.ifbIndex, action.newAssignmentId);
}

void IFBEditorActionHandler::process(const SetOutAssignmentAction& action) const
{
    assign(Port::Out, action.ifbIndex, action.newAssignmentId);
}

void IFBEditorActionHandler::process(const SetListenSourceAssignmentAction& action) const
{
    assign(Port::ListenSource, action.ifbIndex, action.newAssignmentId);
}

// Both gains compare with the IFB on show: an unchanged code sends nothing.
void IFBEditorActionHandler::process(const SetDimGainAction& action) const
{
    // Without a view model there is nothing to compare with, and no request is sent. The active
    // IFB is used unchecked, so the view model has to hold one at all times.
    IFBEditorViewModel* vm = viewModel();
    if (!vm || vm->activeIfb()->dimLevel() == action.value)
        return;
    qDebug() << "Setting IFB Dim Gain" << listindex::toBridge(action.ifbIndex) << " to " << action.value;
    if (api())
        api()->RequestIFBDimGain(listindex::toBridge(action.ifbIndex), action.value);
}

void IFBEditorActionHandler::process(const SetOuputGainAction& action) const
{
    IFBEditorViewModel* vm = viewModel();
    if (!vm || vm->activeIfb()->outputGain() == action.value)
        return;
    if (api())
        api()->RequestIFBOutGain(listindex::toBridge(action.ifbIndex), action.value);
}

// The output gain is a pending change of the output port, applied first.
void IFBEditorActionHandler::process(const ApplyIFBChangesAction&) const
{
    IFBEditorViewModel* vm = viewModel();
    if (!vm)
        return;
    const QSharedPointer<IfbModel> ifb = vm->activeIfb();
    const int index = editedListIndex(*vm, "Apply");
    // The client is tested once here because both apply calls below use it directly.
    if (index <= 0 || !api())
        return;
    const int outputPort = ifb->outputPort()->keyAssignmentIndex();
    // A port is applied only for a pending gain and a real output. With "No Assignment" as output
    // the number is 1, so the number test alone would let it through and apply port 0; the type
    // test stops it.
    if (ifb->isOutputGain_changed() && ifb->outputPort()->role() == int(BrimbleAPI::ResourceType::PointToPoint)
        && outputPort > 0)
        api()->ApplyPortOutputChanges({listindex::toBridge(outputPort)});
    // Runs whether or not the port was applied, so the IFB's other changes do not depend on its
    // output.
    api()->ApplyChanges(BrimbleAPI::ResourceType::IFB, {listindex::toBridge(index)});
}

void IFBEditorActionHandler::process(const ClearAllAction& action) const
{
    // The index comes from the action and is not checked here: it must be 1 or more, since 0 would
    // go out as -1.
    if (api())
        api()->ClearIFB(listindex::toBridge(action.ifbIndex));
}

void IFBEditorActionHandler::process(const SetSelectedResourceAction& action) const
{
    // Stores the id as given, without the member lookup and toggling of the shared select, as the
    // resources picked here are ports and not list members.
    if (IFBEditorViewModel* vm = viewModel())
        vm->setSelectedResource(action.resourceId);
}

void IFBEditorActionHandler::process(const ClearPgmInAssignmentAction& action) const
{
    if (api())
        api()->ClearIFBPgmInAssignment(listindex::toBridge(action.ifbIndex));
}

void IFBEditorActionHandler::process(const ClearOutAssignmentAction& action) const
{
    if (api())
        api()->ClearIFBOutAssignment(listindex::toBridge(action.ifbIndex));
}

void IFBEditorActionHandler::process(const ClearListenSourceAssignmentAction& action) const
{
    if (api())
        api()->ClearIFBListenSourceAssignment(listindex::toBridge(action.ifbIndex));
}

} // namespace zorvan_desktopclient
