/*
 * Ties the IFB editor's actions to the shared view, open and close operations and adds the port,
 * gain and clear requests an IFB needs. The base's member operations are templates of their own,
 * so they are compiled only where called, and this handler does not call them.
 */
#pragma once

#include "MemberListEditorActionHandler.h"
#include "MemberListEditorActionHandlerKinds.h"

#include "actions/ActionValues.h"

namespace zorvan_desktopclient {

// The IFB editor: which IFB is shown, its program input, output and listen
// source ports, its dim level and output gain. Every change is a request to
// the bridge; the IFB answers fill the editor's view model.
class IFBEditorActionHandler
    : public MemberListEditorActionHandler<IFBKind>,
      public velmoclient::ActionHandler<ViewIFBAction>,
      public velmoclient::ActionHandler<IFBEditorOpenAction>,
      public velmoclient::ActionHandler<IFBEditorCloseAction>,
      public velmoclient::ActionHandler<SetProgramInAssignmentAction>,
      public velmoclient::ActionHandler<SetOutAssignmentAction>,
      public velmoclient::ActionHandler<SetListenSourceAssignmentAction>,
      public velmoclient::ActionHandler<SetDimGainAction>,
      public velmoclient::ActionHandler<SetOuputGainAction>,
      public velmoclient::ActionHandler<ApplyIFBChangesAction>,
      public velmoclient::ActionHandler<ClearAllAction>,
      public velmoclient::ActionHandler<SetSelectedResourceAction>,
      public velmoclient::ActionHandler<ClearPgmInAssignmentAction>,
      public velmoclient::ActionHandler<ClearOutAssignmentAction>,
      public velmoclient::ActionHandler<ClearListenSourceAssignmentAction> {
public:
    explicit IFBEditorActionHandler(ActionHandlerContext context);

    void process(const ViewIFBAction& action) const override;
    void process(const IFBEditorOpenAction& action) const override;
    void process(const IFBEditorCloseAction& action) const override;
    // This and the next two overloads differ only in the Port value they pass to assign.
    void process(const SetProgramInAssignmentAction& action) const override;
    void process(const SetOutAssignmentAction& action) const override;
    void process(const SetListenSourceAssignmentAction& action) const override;
    void process(const SetDimGainAction& action) const override;
    void process(const SetOuputGainAction& action) const override;
    // May send two requests, the output port's before the IFB's, and needs an IFB on show.
    void process(const ApplyIFBChangesAction& action) const override;
    // Clears the IFB named in the action, which need not be the one on show.
    void process(const ClearAllAction& action) const override;
    void process(const SetSelectedResourceAction& action) const override;
    void process(const ClearPgmInAssignmentAction& action) const override;
    void process(const ClearOutAssignmentAction& action) const override;
    void process(const ClearListenSourceAssignmentAction& action) const override;

private:
    // Both switches in assign list these values without a default, so a new value needs a case in
    // each; without one in the second, its request would silently not be sent.
    enum class Port { ProgramIn, Out, ListenSource };
    void assign(Port port, int ifbIndex, const QUuid& resourceId) const;
};

} // namespace zorvan_desktopclient
