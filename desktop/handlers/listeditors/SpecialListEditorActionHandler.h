/*
 * Declares the handler that receives the special list editor's actions, one process overload per
 * action type. The base class, instantiated for the special list kind, supplies the behaviour
 * shared with other member list editors, and this class adds the relay handling and the clear-all
 * request. The overloads are const and the class declares no fields, so the edited state lives in
 * the view model and entities reached through the context.
 */
#pragma once

#include "MemberListEditorActionHandler.h"
#include "MemberListEditorActionHandlerKinds.h"

#include "actions/ActionValues.h"

namespace zorvan_desktopclient {

// The special list editor: members, relays.
// Every edit is a request to the bridge; the answers refresh the entities.
class SpecialListEditorActionHandler
    : public MemberListEditorActionHandler<SpecialListKind>,
      public velmoclient::ActionHandler<ViewSpecialListAction>,
      public velmoclient::ActionHandler<SpecialListEditorOpenAction>,
      public velmoclient::ActionHandler<SpecialListEditorCloseAction>,
      public velmoclient::ActionHandler<AddSpecialListMemberAction>,
      public velmoclient::ActionHandler<RemoveSpecialListMemberAction>,
      public velmoclient::ActionHandler<ClearAllSpecialListMembersAction>,
      public velmoclient::ActionHandler<SetSpecialListRelayIndexAction>,
      public velmoclient::ActionHandler<ClearSpecialListRelayIndexAction>,
      public velmoclient::ActionHandler<ApplySpecialListChangesAction>,
      public velmoclient::ActionHandler<SetSelectedSpecialListResourceAction>,
      public velmoclient::ActionHandler<ClearSelectedSpecialListResourceAction> {
public:
    explicit SpecialListEditorActionHandler(ActionHandlerContext context);

    void process(const ViewSpecialListAction& action) const override;
    void process(const SpecialListEditorOpenAction& action) const override;
    void process(const SpecialListEditorCloseAction& action) const override;
    void process(const AddSpecialListMemberAction& action) const override;
    void process(const RemoveSpecialListMemberAction& action) const override;
    void process(const ClearAllSpecialListMembersAction& action) const override;
    // Takes a relay index from 0 to 3 and either a relay resource on matrix 0 or the no-assignment
    // resource; other input is logged and dropped.
    void process(const SetSpecialListRelayIndexAction& action) const override;
    // Sends a no-assignment value for the given relay index instead of a separate delete request.
    void process(const ClearSpecialListRelayIndexAction& action) const override;
    void process(const ApplySpecialListChangesAction& action) const override;
    void process(const SetSelectedSpecialListResourceAction& action) const override;
    void process(const ClearSelectedSpecialListResourceAction& action) const override;
};

} // namespace zorvan_desktopclient
