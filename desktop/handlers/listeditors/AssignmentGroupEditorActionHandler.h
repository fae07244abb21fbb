/*
 * Gives the assignment group editor its action overloads on top of the shared list operations. The
 * Kind argument fixes the entity types and requests at compile time, and each ActionHandler base
 * is answered by one override that picks the matching operation.
 */
#pragma once

#include "MemberListEditorActionHandler.h"
#include "MemberListEditorActionHandlerKinds.h"

#include "actions/ActionValues.h"

namespace zorvan_desktopclient {

// The assignment group editor: members of any type and intercom.
// Every edit is a request to the bridge; the answers refresh the entities.
class AssignmentGroupEditorActionHandler
    : public MemberListEditorActionHandler<AssignmentGroupKind>,
      public velmoclient::ActionHandler<ViewAssignmentGroupAction>,
      public velmoclient::ActionHandler<AssignmentGroupEditorOpenAction>,
      public velmoclient::ActionHandler<AssignmentGroupEditorCloseAction>,
      public velmoclient::ActionHandler<AddAssignmentGroupMemberAction>,
      public velmoclient::ActionHandler<RemoveAssignmentGroupMemberAction>,
      public velmoclient::ActionHandler<ClearAllAssignmentGroupMembersAction>,
      public velmoclient::ActionHandler<ApplyAssignmentGroupChangesAction>,
      public velmoclient::ActionHandler<SetSelectedAssignmentGroupResourceAction>,
      public velmoclient::ActionHandler<ClearSelectedAssignmentGroupResourceAction> {
public:
    // Hands the context to the shared base, which stores it; this class adds no fields of its own.
    explicit AssignmentGroupEditorActionHandler(ActionHandlerContext context);

    // Does nothing but log when no entity names a group with the requested number.
    void process(const ViewAssignmentGroupAction& action) const override;
    // Marks the editor open even without a connection, but requests a group only when the active
    // intercom is connected.
    void process(const AssignmentGroupEditorOpenAction& action) const override;
    void process(const AssignmentGroupEditorCloseAction& action) const override;
    void process(const AddAssignmentGroupMemberAction& action) const override;
    void process(const RemoveAssignmentGroupMemberAction& action) const override;
    void process(const ClearAllAssignmentGroupMembersAction& action) const override;
    void process(const ApplyAssignmentGroupChangesAction& action) const override;
    void process(const SetSelectedAssignmentGroupResourceAction& action) const override;
    void process(const ClearSelectedAssignmentGroupResourceAction& action) const override;
};

} // namespace zorvan_desktopclient
