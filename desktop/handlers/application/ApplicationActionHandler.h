#pragma once

#include "EntityEnums.h"
#include "actions/ActionValues.h"
#include "api/BrimbleApiClient.h"
#include "dispatch/ActionHandlerContext.h"
#include "services/ApplicationSettingsService.h"

#include <velmoclient/ActionDispatcher.h>

#include <QString>

#include <chrono>
#include <memory>

class QTimer;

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
      public velmoclient::ActionHandler<BrimbleApiClient::ChangeResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::IntercomConnectResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::IntercomLoginResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::UsernameAuthorizationResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::MatrixListResponseAction>,
      public velmoclient::ActionHandler<BrimbleApiClient::KeyAssignmentResourceListResponseAction>
      // Dialogs, login, pending changes, addresses and intercom requests.
#define ORVEL_DIALOG_ACTION(Action) , public velmoclient::ActionHandler<Action>
#include "handlers/application/ApplicationDialogActions.def"
#undef ORVEL_DIALOG_ACTION
{
public:
    // How long each step of the connect sequence (the connect request, then
    // the matrix and resource lists) may go unanswered: the bridge answers a
    // connect at the latest when its 30-second wait for the matrix's
    // configuration ends, and a session needs 4 s to give up on a silent
    // matrix; one more for the way.
    static constexpr std::chrono::milliseconds ConnectAnswerTimeout{35000};

    explicit ApplicationActionHandler(ActionHandlerContext context);
    ~ApplicationActionHandler() override;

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
    // These only follow the connect sequence's waits; the answers themselves
    // are the API handler's.
    void process(const BrimbleApiClient::IntercomConnectResponseAction& action) const override;
    void process(const BrimbleApiClient::IntercomLoginResponseAction& action) const override;
    void process(const BrimbleApiClient::UsernameAuthorizationResponseAction& action) const override;
    void process(const BrimbleApiClient::MatrixListResponseAction& action) const override;
    void process(const BrimbleApiClient::KeyAssignmentResourceListResponseAction& action) const override;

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

    // Tests shorten the wait for a connect answer; those that run the whole
    // program, for the handlers made after the call.
    void setConnectAnswerTimeout(std::chrono::milliseconds timeout);
    static void setConnectAnswerTimeoutOfNewHandlers(std::chrono::milliseconds timeout);

private:
    // The step of the connect sequence that waits for the bridge. Login: the
    // login dialog waits for the user; LoginAnswer: a login request is out.
    enum class ConnectStep { None, Connect, Login, LoginAnswer, MatrixList, ResourceList };

    // Ends a connection attempt that will get no answer as a failed connect;
    // false when no attempt was running.
    bool failConnectAttempt(const char* reason) const;
    // The time-out of a step: before the connect answer a failed connect;
    // after it the half-built session is ended and the failure shown too.
    void connectStepTimedOut() const;
    // Waits (again) for the answer of `step`.
    void awaitConnectStep(ConnectStep step) const;
    void endConnectSequence() const;
    // A login request went out: its answer is waited for, visibly.
    void awaitLoginAnswer() const;
    // The login's answer came: the dialog waits for the user again.
    void loginAnswered() const;
    // No answer to a login request within the time-out.
    void loginTimedOut() const;

    ActionHandlerContext context_;
    // Running while a step of the connect sequence waits for its answer;
    // stopped while the login dialog waits for the user.
    std::unique_ptr<QTimer> connectAnswerTimer_;
    mutable ConnectStep connectStep_ = ConnectStep::None;
};

} // namespace zorvan_desktopclient
