#pragma once

#include "EntityEnums.h"
#include "actions/ActionValues.h"
#include "api/BrimbleApiClient.h"
#include "dispatch/ActionHandlerContext.h"
#include "services/ApplicationSettingsService.h"

#include <velmoclient/ActionDispatcher.h>

#include <QString>

namespace zorvan_desktopclient {

namespace AlphaFormat {
// 0 to 3; any other value throws std::runtime_error.
Type fromValue(int value);
} // namespace AlphaFormat

// The application's life cycle: settings and workspaces at start-up, the
// settings back into the file and the bridge closed on quit, connecting to an
// intercom and following the bridge's and the intercom's status, and the
// teardown that every way out of an intercom ends in.
class ApplicationActionHandler
    : public velmoclient::ActionHandler<Application_Hook_InitalizeAction>,
      public velmoclient::ActionHandler<Application_Hook_ShutdownAction>,
      public velmoclient::ActionHandler<ApplicationSettingsService::ApplicationSettingsChangedAction>,
      public velmoclient::ActionHandler<ApplicationSettingsService::BridgeConnectionStringInvalidAction>,
      public velmoclient::ActionHandler<IsApplicationClosingAction>,
      public velmoclient::ActionHandler<IntercomConnectAction>,
      public velmoclient::ActionHandler<IntercomDisconnectingAction>,
      public velmoclient::ActionHandler<IntercomDisconnectAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::BridgeConnectionStatusChangedAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::IntercomConnectionStatusChangedAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::ChangeResponseAction>
      // Dialogs, login, pending changes, addresses and intercom requests.
#define ORVEL_DIALOG_ACTION(Action) , public velmoclient::ActionHandler<Action>
#include "handlers/application/ApplicationDialogActions.def"
#undef ORVEL_DIALOG_ACTION
{
public:
    explicit ApplicationActionHandler(ActionHandlerContext context);

    void process(const Application_Hook_InitalizeAction& action) const override;
    void process(const Application_Hook_ShutdownAction& action) const override;
    void process(const ApplicationSettingsService::ApplicationSettingsChangedAction& action) const override;
    void process(const ApplicationSettingsService::BridgeConnectionStringInvalidAction& action) const override;
    void process(const IsApplicationClosingAction& action) const override;
    void process(const IntercomConnectAction& action) const override;
    void process(const IntercomDisconnectingAction& action) const override;
    void process(const IntercomDisconnectAction& action) const override;
    void process(const BrimbleApiClient::BridgeConnectionStatusChangedAction& action) const override;
    void process(const BrimbleApiClient::IntercomConnectionStatusChangedAction& action) const override;
    void process(const BrimbleApiClient::ChangeResponseAction& action) const override;

    // Removes the intercom's entities and empties the singletons; leaves the
    // client DISCONNECTED and out of file mode.
    void disconnectFromIntercom() const;
    // Hides the application's dialogs; the bridge failure dialog stays when
    // keepBridgeFailureWindow.
    void CloseAllDialogWindows(bool keepBridgeFailureWindow) const;

    // The address to connect to: a dotted IPv4 address without leading
    // zeros in its numbers, anything else as entered.
    static QString normalizedIntercomAddress(const QString& entered);

    // Dialogs, login, pending changes, addresses and intercom requests.
#define ORVEL_DIALOG_ACTION(Action) void process(const Action& action) const override;
#include "handlers/application/ApplicationDialogActions.def"
#undef ORVEL_DIALOG_ACTION

private:
    ActionHandlerContext context_;
};

} // namespace zorvan_desktopclient
