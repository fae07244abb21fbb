/*
 * Binds each party line editor action to a process overload that the dispatcher can call. The
 * class joins the shared list editing of MemberListEditorActionHandler with one ActionHandler base
 * per action. It declares no data members and its overloads are const, so it keeps no editing
 * state of its own. A further action needs a base in the list, an override and a definition.
 */
#pragma once

#include "MemberListEditorActionHandler.h"
#include "MemberListEditorActionHandlerKinds.h"

#include "actions/ActionValues.h"

namespace zorvan_desktopclient {

// The party line editor: permanent members, talkers and listeners.
// Every edit is a request to the bridge; the answers refresh the entities.
class PartyLineEditorActionHandler
    : public MemberListEditorActionHandler<PartyLineKind>,
      public velmoclient::ActionHandler<ViewPartyLineAction>,
      public velmoclient::ActionHandler<PartyLineEditorOpenAction>,
      public velmoclient::ActionHandler<PartyLineEditorCloseAction>,
      public velmoclient::ActionHandler<AddPartyLineMemberAction>,
      public velmoclient::ActionHandler<RemovePartyLineMemberAction>,
      public velmoclient::ActionHandler<SetPartyLineMemberTalkerAction>,
      public velmoclient::ActionHandler<SetPartyLineMemberListenerAction>,
      public velmoclient::ActionHandler<ClearAllPartyLineMembersAction>,
      public velmoclient::ActionHandler<SetSelectedPartyLineResourceAction>,
      public velmoclient::ActionHandler<SetSelectedPartyLineMemberTalkerAction>,
      public velmoclient::ActionHandler<SetSelectedPartyLineMemberListenerAction>,
      public velmoclient::ActionHandler<ApplyPartyLineChangesAction> {
public:
    explicit PartyLineEditorActionHandler(ActionHandlerContext context);

    // The overloads differ only by action type. Because of override, one whose ActionHandler base
    // is not in the list above fails to compile.
    void process(const ViewPartyLineAction& action) const override;
    void process(const PartyLineEditorOpenAction& action) const override;
    void process(const PartyLineEditorCloseAction& action) const override;
    void process(const AddPartyLineMemberAction& action) const override;
    void process(const RemovePartyLineMemberAction& action) const override;
    // Names the port by its number, so it also works for a port that is not a member; the
    // SetSelected variants below take a resource id and need a member.
    void process(const SetPartyLineMemberTalkerAction& action) const override;
    void process(const SetPartyLineMemberListenerAction& action) const override;
    // The action is only a trigger: which members are cleared is read from the list being edited.
    void process(const ClearAllPartyLineMembersAction& action) const override;
    void process(const SetSelectedPartyLineResourceAction& action) const override;
    void process(const SetSelectedPartyLineMemberTalkerAction& action) const override;
    void process(const SetSelectedPartyLineMemberListenerAction& action) const override;
    void process(const ApplyPartyLineChangesAction& action) const override;
};

} // namespace zorvan_desktopclient
