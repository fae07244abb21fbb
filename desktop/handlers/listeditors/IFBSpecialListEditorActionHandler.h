/*
 * Binds the shared list operations to IFB special lists and adds an action for the listen source,
 * which is kept apart from the members. Opening, viewing and closing manage the subscription, and
 * the edits work on the list that is on show at that moment.
 */
#pragma once

#include "MemberListEditorActionHandler.h"
#include "MemberListEditorActionHandlerKinds.h"

#include "actions/ActionValues.h"

namespace zorvan_desktopclient {

// The IFB special list editor: member IFBs, listen source.
// Every edit is a request to the bridge; the answers refresh the entities.
class IFBSpecialListEditorActionHandler
    : public MemberListEditorActionHandler<IFBSpecialListKind>,
      public velmoclient::ActionHandler<ViewIFBSpecialListAction>,
      public velmoclient::ActionHandler<IFBSpecialListEditorOpenAction>,
      public velmoclient::ActionHandler<IFBSpecialListEditorCloseAction>,
      public velmoclient::ActionHandler<AddIFBSpecialListMemberAction>,
      public velmoclient::ActionHandler<RemoveIFBSpecialListMemberAction>,
      public velmoclient::ActionHandler<ChangeIFBSpecialListListenSourceAction>,
      public velmoclient::ActionHandler<ApplyIFBSpecialListChangesAction>,
      public velmoclient::ActionHandler<ClearAllIFBSpecialListAction>,
      public velmoclient::ActionHandler<SetSelectedIFBSpecialListResourceAction>,
      public velmoclient::ActionHandler<ClearSelectedIFBSpecialListResourceAction> {
public:
    explicit IFBSpecialListEditorActionHandler(ActionHandlerContext context);

    void process(const ViewIFBSpecialListAction& action) const override;
    void process(const IFBSpecialListEditorOpenAction& action) const override;
    // Keeps the index of the list on show, so the next opening requests the same list again.
    void process(const IFBSpecialListEditorCloseAction& action) const override;
    void process(const AddIFBSpecialListMemberAction& action) const override;
    void process(const RemoveIFBSpecialListMemberAction& action) const override;
    // Unlike adding a member, it does not go through changeMembership and makes its own check of
    // the resource.
    void process(const ChangeIFBSpecialListListenSourceAction& action) const override;
    void process(const ApplyIFBSpecialListChangesAction& action) const override;
    void process(const ClearAllIFBSpecialListAction& action) const override;
    // Choosing the selected member again clears its selection; the listen source is no member, so
    // the Kind decides whether it can be selected.
    void process(const SetSelectedIFBSpecialListResourceAction& action) const override;
    void process(const ClearSelectedIFBSpecialListResourceAction& action) const override;
};

} // namespace zorvan_desktopclient
