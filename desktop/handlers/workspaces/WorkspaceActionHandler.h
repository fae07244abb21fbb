/*
 * Declares one handler class that takes six action types, each through its own process overload
 * chosen by the argument type. The overloads are const and keep no results in the handler: what
 * they change lives in the dock layout service and in the entities reached through the context.
 */
#pragma once

#include "actions/ActionValues.h"
#include "dispatch/ActionHandlerContext.h"
#include "services/KDDockWidgetService.h"

#include <velmoclient/ActionDispatcher.h>

namespace zorvan_desktopclient {

// Saved dock layouts (workspaces): saving, loading and deleting them through
// the dock layout service, and the workspace entities that the workspaces
// menu shows.
class WorkspaceActionHandler : public velmoclient::ActionHandler<SaveLayoutAction>,
                               public velmoclient::ActionHandler<LoadLayoutAction>,
                               public velmoclient::ActionHandler<DeleteLayoutAction>,
                               public velmoclient::ActionHandler<KDDockWidgetService::WorkspaceSettingsChangedAction>,
                               public velmoclient::ActionHandler<VerifyAutoSavedLayoutExistsAction>,
                               public velmoclient::ActionHandler<SetWorkspaceChangedAction> {
public:
    explicit WorkspaceActionHandler(ActionHandlerContext context);

    void process(const SaveLayoutAction& action) const override;
    void process(const LoadLayoutAction& action) const override;
    void process(const DeleteLayoutAction& action) const override;
    void process(const KDDockWidgetService::WorkspaceSettingsChangedAction& action) const override;
    void process(const VerifyAutoSavedLayoutExistsAction& action) const override;
    void process(const SetWorkspaceChangedAction& action) const override;

private:
    // Holds the pointers to the dock layout service and the entity context. Either may be null, so
    // every overload tests them before use.
    ActionHandlerContext context_;
};

} // namespace zorvan_desktopclient
