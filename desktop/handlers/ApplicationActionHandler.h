#pragma once

#include "api/BrimbleApiClient.h"
#include "app/ActionHandlerContext.h"
#include "app/ApplicationActions.h"
#include "services/ApplicationSettingsService.h"

#include <velmoclient/ActionDispatcher.h>

namespace zorvan_desktopclient {

// The application's life cycle: settings and workspaces at start-up, the
// bridge connection from the settings, saving and closing on quit.
class ApplicationActionHandler
    : public velmoclient::ActionHandler<Application_Hook_InitalizeAction>,
      public velmoclient::ActionHandler<Application_Hook_ShutdownAction>,
      public velmoclient::ActionHandler<ApplicationSettingsService::ApplicationSettingsChangedAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::BridgeConnectionStatusChangedAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::IntercomConnectionStatusChangedAction>
      // Dialogs, login, pending changes, addresses and intercom requests.
#define ORVEL_DIALOG_ACTION(Action) , public velmoclient::ActionHandler<Action>
#include "handlers/ApplicationDialogActions.def"
#undef ORVEL_DIALOG_ACTION
{
public:
    explicit ApplicationActionHandler(ActionHandlerContext context);

    void process(const Application_Hook_InitalizeAction& action) const override;
    void process(const Application_Hook_ShutdownAction& action) const override;
    void process(const ApplicationSettingsService::ApplicationSettingsChangedAction& action) const override;
    void process(const BrimbleApiClient::BridgeConnectionStatusChangedAction& action) const override;
    void process(const BrimbleApiClient::IntercomConnectionStatusChangedAction& action) const override;

    // Dialogs, login, pending changes, addresses and intercom requests.
#define ORVEL_DIALOG_ACTION(Action) void process(const Action& action) const override;
#include "handlers/ApplicationDialogActions.def"
#undef ORVEL_DIALOG_ACTION

private:
    ActionHandlerContext context_;
};

} // namespace zorvan_desktopclient
