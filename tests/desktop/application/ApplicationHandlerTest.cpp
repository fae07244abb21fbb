// The application controller: connecting by address, the two-step
// disconnection, the change response while leaving, the bridge's and the
// intercom's status and closing the dialogs.

#include "AppFixture.h"

#include "handlers/api/ApiActionHandler.h"

#include "messages/ChangeMessages.h"
#include "messages/IntercomMessages.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

#include <stdexcept>

using namespace zorvan_desktopclient;

namespace {

// The change request that reads the pending counts back.
constexpr int ChangeRequest = 27;

BrimbleApiClient::IntercomConnectionStatusChangedAction statusAction(BrimbleAPI::IntercomStatus status,
                                                                     bool capabilities = false, bool structure = false)
{
    auto message = std::make_shared<BrimbleMessages::IntercomStatusChanged>();
    message->SetStatus(status);
    message->SetCapabilitiesChanged(capabilities);
    message->SetConfigStructureChanged(structure);
    return {message};
}

BrimbleApiClient::ChangeResponseAction changeResponse(BrimbleAPI::MessageStatus status)
{
    auto message = std::make_shared<BrimbleMessages::ChangeResponse>(BrimbleAPI::ChangeType(0));
    message->SetStatus(status);
    return {message};
}

} // namespace

struct AddressCase {
    const char* entered;
    const char* used;
};

class ConnectAddressTest : public AppFixture, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(ConnectAddressTest, NormalisesDottedAddressesOnlyAndSendsTheConnectRequest)
{
    app()->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
    dispatch(IntercomConnectAction{QString::fromUtf8(GetParam().entered)});

    EXPECT_EQ(active()->connectionString(), QString::fromUtf8(GetParam().used));
    EXPECT_EQ(app()->intercomConnectionStatus(), IntercomConnectionState::CONNECTING);
    EXPECT_TRUE(vs()->isIntercomConnectingWindowVisible());
    ASSERT_EQ(requestTypes(), std::vector<int>{IntercomConnectRequest});
    EXPECT_NE(requests[0].toStyledString().find(GetParam().used), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Addresses, ConnectAddressTest,
                         ::testing::Values(AddressCase{"192.168.001.010", "192.168.1.10"},
                                           AddressCase{"010.000.000.001", "10.0.0.1"},
                                           AddressCase{"0.0.0.0", "0.0.0.0"},
                                           AddressCase{"matrix-01", "matrix-01"},
                                           AddressCase{"256.1.1.1", "256.1.1.1"},
                                           AddressCase{"1.2.3.4.5", "1.2.3.4.5"},
                                           AddressCase{"10.0.0.1:27410", "10.0.0.1:27410"},
                                           AddressCase{"010.0.0.1:27410", "010.0.0.1:27410"}));

struct DisconnectingCase {
    IntercomConnectionState::Type before;
    IntercomConnectionState::Type after;
};

class DisconnectingTest : public AppFixture, public ::testing::WithParamInterface<DisconnectingCase> {};

TEST_P(DisconnectingTest, EntersOrCancelsTheDisconnectingState)
{
    app()->setIntercomConnectionStatus(GetParam().before);
    dispatch(IntercomDisconnectingAction{});
    EXPECT_EQ(app()->intercomConnectionStatus(), GetParam().after);
    EXPECT_TRUE(requests.empty());
}

INSTANTIATE_TEST_SUITE_P(
    States, DisconnectingTest,
    ::testing::Values(DisconnectingCase{IntercomConnectionState::CONNECTED, IntercomConnectionState::DISCONNECTING},
                      DisconnectingCase{IntercomConnectionState::CONNECTING, IntercomConnectionState::DISCONNECTING},
                      DisconnectingCase{IntercomConnectionState::UNKNOWN, IntercomConnectionState::DISCONNECTING},
                      DisconnectingCase{IntercomConnectionState::DISCONNECTING, IntercomConnectionState::CONNECTED},
                      // Nothing to leave: the status keeps saying no intercom is connected.
                      DisconnectingCase{IntercomConnectionState::DISCONNECTED, IntercomConnectionState::DISCONNECTED}));

TEST_F(AppFixture, TwoDisconnectingActionsWhileConnectedLeaveItConnected)
{
    app()->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
    dispatch(IntercomDisconnectingAction{});
    dispatch(IntercomDisconnectingAction{});
    EXPECT_EQ(app()->intercomConnectionStatus(), IntercomConnectionState::CONNECTED);
}

TEST_F(AppFixture, DisconnectActionTearsDownAtOnce)
{
    app()->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
    active()->setDeviceName(QStringLiteral("MAIN"));
    dispatch(IntercomDisconnectAction{});
    EXPECT_EQ(app()->intercomConnectionStatus(), IntercomConnectionState::DISCONNECTED);
    EXPECT_EQ(active()->deviceName(), QString());
    EXPECT_EQ(requestTypes(), std::vector<int>{IntercomDisconnectRequest});
}

struct ChangeCase {
    const char* name;
    IntercomConnectionState::Type state;
    bool closing;
    bool fileMode;
    BrimbleAPI::MessageStatus status;
    bool tornDown;
};

class ChangeResponseTest : public AppFixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeResponseTest, TearsDownOnlyAfterASuccessfulApplyWhileLeaving)
{
    const ChangeCase& c = GetParam();
    app()->setIntercomConnectionStatus(c.state);
    fileMode()->setIsInFileMode(c.fileMode);
    active()->setDeviceName(QStringLiteral("MAIN"));
    app()->setPendingChangesCount(3);

    dispatch(changeResponse(c.status));

    EXPECT_EQ(active()->deviceName().isEmpty(), c.tornDown);
    EXPECT_EQ(app()->pendingChangesCount(), c.tornDown ? 0 : 3);
    const bool failed = c.status != BrimbleAPI::MessageStatus::Success;
    // A failed apply while leaving calls the leaving off: the session is
    // connected again, the user reads why, and the counts are read back.
    const bool calledOff = failed && c.state == IntercomConnectionState::DISCONNECTING && !c.fileMode;
    std::vector<int> sent;
    if (c.tornDown)
        sent = {IntercomDisconnectRequest};
    if (calledOff)
        sent = {ChangeRequest};
    EXPECT_EQ(requestTypes(), sent);
    if (!c.tornDown) {
        EXPECT_EQ(app()->intercomConnectionStatus(), calledOff ? IntercomConnectionState::CONNECTED : c.state);
    }
    EXPECT_EQ(vs()->isBridgeMessageWindowVisible(), calledOff);
    if (calledOff) {
        EXPECT_TRUE(vs()->bridgeMessageText().contains(QStringLiteral("still pending"))) << vs()->bridgeMessageText().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Responses, ChangeResponseTest,
    ::testing::Values(
        ChangeCase{"ordinaryApply", IntercomConnectionState::CONNECTED, false, false, BrimbleAPI::MessageStatus::Success, false},
        ChangeCase{"disconnecting", IntercomConnectionState::DISCONNECTING, false, false, BrimbleAPI::MessageStatus::Success, true},
        ChangeCase{"disconnectingInFileMode", IntercomConnectionState::DISCONNECTING, false, true, BrimbleAPI::MessageStatus::Success, false},
        // A failed apply keeps the changes pending on the bridge: no teardown.
        ChangeCase{"failedApply", IntercomConnectionState::DISCONNECTING, false, false, BrimbleAPI::MessageStatus::GeneralFailure, false},
        ChangeCase{"intercomFailure", IntercomConnectionState::DISCONNECTING, false, false, BrimbleAPI::MessageStatus::IntercomFailure, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs the event loop around one dispatched action; true when the action
// ended the loop.
template <typename Action>
bool endsEventLoop(velmoclient::ActionDispatcher& dispatcher, const Action& action)
{
    bool timedOut = false;
    // Owned here, so that neither fires after this run of the loop.
    QTimer send;
    send.setSingleShot(true);
    QObject::connect(&send, &QTimer::timeout, [&] { dispatcher.dispatch(action); });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::exit(0);
    });
    send.start(0);
    limit.start(1500);
    QCoreApplication::exec();
    return !timedOut;
}

TEST_F(AppFixture, SuccessfulApplyWhileClosingEndsTheApplication)
{
    app()->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTING);
    app()->setIsClosing(true);
    EXPECT_TRUE(endsEventLoop(dispatcher, changeResponse(BrimbleAPI::MessageStatus::Success)));
    // Quitting is not a teardown: the shutdown hook runs instead.
    EXPECT_TRUE(requests.empty());
}

TEST_F(AppFixture, FailedApplyWhileClosingKeepsTheApplicationRunning)
{
    app()->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTING);
    app()->setIsClosing(true);
    EXPECT_FALSE(endsEventLoop(dispatcher, changeResponse(BrimbleAPI::MessageStatus::GeneralFailure)));
    // The close is called off: a later apply does not end the program.
    EXPECT_EQ(app()->intercomConnectionStatus(), IntercomConnectionState::CONNECTED);
    EXPECT_FALSE(app()->isClosing());
    EXPECT_TRUE(vs()->isBridgeMessageWindowVisible());
}

// The response handler ends a closing application that is still connected,
// but only once the bridge confirms the changes.
TEST_F(AppFixture, ResponseHandlerEndsAClosingConnectedApplicationOnlyAfterASuccessfulApply)
{
    ApiActionHandler responses(handlerContext);
    dispatcher.registerHandler(&responses);
    app()->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
    app()->setIsClosing(true);
    EXPECT_FALSE(endsEventLoop(dispatcher, changeResponse(BrimbleAPI::MessageStatus::GeneralFailure)));
    // Each failure calls the close off; the user closes again.
    app()->setIsClosing(true);
    EXPECT_FALSE(endsEventLoop(dispatcher, changeResponse(BrimbleAPI::MessageStatus::IntercomFailure)));
    app()->setIsClosing(true);
    EXPECT_TRUE(endsEventLoop(dispatcher, changeResponse(BrimbleAPI::MessageStatus::Success)));
}

TEST_F(AppFixture, IsApplicationClosingSetsTheFlag)
{
    dispatch(IsApplicationClosingAction{true});
    EXPECT_TRUE(app()->isClosing());
    dispatch(IsApplicationClosingAction{false});
    EXPECT_FALSE(app()->isClosing());
}

TEST_F(AppFixture, BridgeConnectedAsksForEndpointInformation)
{
    vs()->setIsBridgeConnectionFailureWindowVisible(true);
    dispatch(BrimbleApiClient::BridgeConnectionStatusChangedAction{true});
    EXPECT_EQ(app()->bridgeConnectionStatus(), BridgeConnectionState::CONNECTED);
    EXPECT_FALSE(vs()->isBridgeConnectionFailureWindowVisible());
    EXPECT_EQ(requestTypes(), std::vector<int>{EndpointInformationRequest});
}

TEST_F(AppFixture, BridgeLostWhileConnectedTearsDownAndKeepsOnlyTheBridgeFailureDialog)
{
    app()->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
    app()->setConnectionString(QStringLiteral("matrix-01"));
    app()->setIsDNS(true);
    active()->setDeviceName(QStringLiteral("MAIN"));
    vs()->setIsAppAboutWindowVisible(true);

    dispatch(BrimbleApiClient::BridgeConnectionStatusChangedAction{false});

    EXPECT_EQ(app()->bridgeConnectionStatus(), BridgeConnectionState::DISCONNECTED);
    EXPECT_EQ(app()->bridgeVersionString(), QStringLiteral("n/a"));
    EXPECT_EQ(app()->intercomConnectionStatus(), IntercomConnectionState::DISCONNECTED);
    EXPECT_EQ(app()->connectionString(), QString());
    EXPECT_FALSE(app()->isDNS());
    EXPECT_EQ(active()->deviceName(), QString());
    EXPECT_FALSE(vs()->isAppAboutWindowVisible());
    EXPECT_TRUE(vs()->isBridgeConnectionFailureWindowVisible());
}

// A lost bridge takes the session it held, and its pending edits: an
// intercom session or an offline file session ends, and the failure window
// (the one window left) says what went, by resource as the windows counted
// the edits; what no resource holds is told by its count. When the bridge is
// back the user is told so, and that the session is not restored.
TEST_F(AppFixture, BridgeLostEndsTheShownSessionAndTellsWhatWasLostAndItsReturn)
{
    struct Case {
        const char* name;
        bool file;
        int pending;
        bool resources;
        const char* text;
    };
    const Case cases[] = {
        {"intercom", false, 3, true,
         "The session with intercom MAIN ended, and 3 pending changes went with it:\n"
         "PP 005 QX05: 1 change\nPL 02 PL02: 1 change\nand 1 change of the intercom's settings or of keys"},
        {"file", true, 1, false,
         "The file site.korb was closed, and 1 pending change went with it:\n"
         "1 change of the intercom's settings or of keys"},
        {"nothing pending", false, 0, false, "The session with intercom MAIN ended; no changes were pending."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* fileMode = context.getByAlias<FileModeModel>("fileModeModel");
        app()->setIntercomConnectionStatus(c.file ? IntercomConnectionState::DISCONNECTED : IntercomConnectionState::CONNECTED);
        fileMode->setIsInFileMode(c.file);
        fileMode->setImportedFileString(QStringLiteral("site.korb"));
        active()->setDeviceName(QStringLiteral("MAIN"));
        app()->setPendingChangesCount(c.pending);
        if (c.resources) {
            // A port's row in the Intercom Manager, and a party line the editor loaded.
            auto port = context.build<KeyAssignmentResource>();
            port->setRole(0);
            port->setKeyAssignmentIndex(5);
            port->setAlpha_4(QStringLiteral("QX05"));
            auto row = context.build<IntercomManagerItemViewModel>();
            row->setKeyAssignmentResource(port);
            row->setChangeCount(1);
            auto line = context.build<KeyAssignmentResource>();
            line->setRole(1);
            line->setKeyAssignmentIndex(2);
            line->setAlpha_4(QStringLiteral("PL02"));
            auto list = context.build<PartyLineModel>();
            list->setResourceDetail(line);
            list->setPendingChangesCount(1);
        }
        // What the bridge told of the session goes with it.
        vs()->showBridgeMessage(QStringLiteral("Changes not applied: NAK."));

        dispatch(BrimbleApiClient::BridgeConnectionStatusChangedAction{false});

        EXPECT_FALSE(fileMode->isInFileMode());
        EXPECT_EQ(app()->intercomConnectionStatus(), IntercomConnectionState::DISCONNECTED);
        EXPECT_EQ(app()->pendingChangesCount(), 0);
        EXPECT_TRUE(vs()->isBridgeConnectionFailureWindowVisible());
        EXPECT_FALSE(vs()->isBridgeMessageWindowVisible());
        EXPECT_EQ(vs()->bridgeLossText(), QString::fromUtf8(c.text));
        // The client's next tries fail too: the window keeps what it says.
        dispatch(BrimbleApiClient::BridgeConnectionStatusChangedAction{false});
        EXPECT_EQ(vs()->bridgeLossText(), QString::fromUtf8(c.text));

        // Back: the window keeps what went, and tells the return itself.
        dispatch(BrimbleApiClient::BridgeConnectionStatusChangedAction{true});
        EXPECT_TRUE(vs()->isBridgeConnectionFailureWindowVisible());
        EXPECT_FALSE(vs()->isBridgeMessageWindowVisible());
        EXPECT_EQ(vs()->bridgeLossText(), QString::fromUtf8(c.text));
        // Closed by the user, it is told nowhere any more.
        dispatch(ShowBridgeConnectionFailureWindowAction{false});
        EXPECT_FALSE(vs()->isBridgeConnectionFailureWindowVisible());
        EXPECT_EQ(vs()->bridgeLossText(), QString());
        EXPECT_FALSE(vs()->isBridgeMessageWindowVisible());
    }
}

// The failure window closed while the bridge was away: what went was read
// and dismissed, and the return is told on its own.
TEST_F(AppFixture, ABridgeReturnAfterTheLossWasDismissedIsToldAlone)
{
    app()->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
    app()->setPendingChangesCount(0);
    dispatch(BrimbleApiClient::BridgeConnectionStatusChangedAction{false});
    ASSERT_FALSE(vs()->bridgeLossText().isEmpty());
    dispatch(ShowBridgeConnectionFailureWindowAction{false});
    dispatch(BrimbleApiClient::BridgeConnectionStatusChangedAction{true});
    EXPECT_FALSE(vs()->isBridgeConnectionFailureWindowVisible());
    EXPECT_TRUE(vs()->isBridgeMessageWindowVisible());
    EXPECT_EQ(vs()->bridgeMessageTitle(), QStringLiteral("BRIDGE CONNECTION RESTORED"));
    EXPECT_EQ(vs()->bridgeLossText(), QString());
}

// The bridge coming up is told only after it was down: not at the start, and
// without a lost session it says only that it is connected.
TEST_F(AppFixture, TheBridgeComingUpIsToldOnlyAfterItWasDown)
{
    app()->setBridgeConnectionStatus(BridgeConnectionState::UNKNOWN);
    dispatch(BrimbleApiClient::BridgeConnectionStatusChangedAction{true});
    EXPECT_FALSE(vs()->isBridgeMessageWindowVisible());

    dispatch(BrimbleApiClient::BridgeConnectionStatusChangedAction{false});
    EXPECT_TRUE(vs()->isBridgeConnectionFailureWindowVisible());
    EXPECT_EQ(vs()->bridgeLossText(), QString()) << "no session was lost";
    dispatch(BrimbleApiClient::BridgeConnectionStatusChangedAction{true});
    EXPECT_TRUE(vs()->isBridgeMessageWindowVisible());
    EXPECT_TRUE(vs()->isBridgeMessageNotice());
    EXPECT_TRUE(vs()->bridgeMessageText().startsWith(QStringLiteral("Connected to the bridge at ")))
        << vs()->bridgeMessageText().toStdString();
    EXPECT_FALSE(vs()->bridgeMessageText().contains(QStringLiteral("not restored")));
}

// The bridge connection dropped (or was closed by the client on a frame it
// refused) before the connect answer came: no answer can come any more.
TEST_F(AppFixture, BridgeLostWhileConnectingEndsTheAttemptAsAFailedConnect)
{
    for (const bool loginShown : {false, true}) {
        SCOPED_TRACE(loginShown ? "while the login dialog is up" : "while the connecting dialog is up");
        dispatch(IntercomConnectAction{QStringLiteral("10.0.0.9")});
        vs()->setIsIntercomConnectFailureWindowVisible(false);
        if (loginShown) {
            vs()->setIsIntercomConnectingWindowVisible(false);
            vs()->setIsIntercomLoginWindowVisible(true);
        }
        app()->setConnectionString(QStringLiteral("10.0.0.9"));
        requests.clear();
        dispatch(BrimbleApiClient::BridgeConnectionStatusChangedAction{false});
        EXPECT_EQ(app()->intercomConnectionStatus(), IntercomConnectionState::DISCONNECTED);
        EXPECT_EQ(app()->intercomConnectionError(), IntercomConnectionErrorType::NO_RESPONSE);
        EXPECT_EQ(active()->intercomStatus(), IntercomStatusState::UNABLE_TO_CONNECT);
        EXPECT_FALSE(vs()->isIntercomConnectingWindowVisible());
        EXPECT_FALSE(vs()->isIntercomLoginWindowVisible());
        EXPECT_TRUE(vs()->isIntercomConnectFailureWindowVisible());
        EXPECT_TRUE(vs()->isBridgeConnectionFailureWindowVisible());
        // The address stays, for the failure dialog and a new attempt.
        EXPECT_EQ(active()->connectionString(), QStringLiteral("10.0.0.9"));
        EXPECT_EQ(app()->connectionString(), QStringLiteral("10.0.0.9"));
        EXPECT_TRUE(requests.empty());
    }
}

TEST_F(AppFixture, ConnectWithoutAnAnswerFailsAfterTheWait)
{
    EXPECT_EQ(ApplicationActionHandler::ConnectAnswerTimeout, std::chrono::seconds(35));
    handler->setConnectAnswerTimeout(std::chrono::milliseconds(50));
    dispatch(IntercomConnectAction{QStringLiteral("10.0.0.9")});
    ASSERT_EQ(requestTypes(), std::vector<int>{IntercomConnectRequest});
    QTest::qWait(20);
    EXPECT_EQ(app()->intercomConnectionStatus(), IntercomConnectionState::CONNECTING);
    EXPECT_TRUE(QTest::qWaitFor([this] { return vs()->isIntercomConnectFailureWindowVisible(); }, 2000));
    EXPECT_EQ(app()->intercomConnectionStatus(), IntercomConnectionState::DISCONNECTED);
    EXPECT_EQ(app()->intercomConnectionError(), IntercomConnectionErrorType::NO_RESPONSE);
    EXPECT_FALSE(vs()->isIntercomConnectingWindowVisible());
    EXPECT_EQ(active()->connectionString(), QStringLiteral("10.0.0.9"));
    // The bridge gives up on the intercom too.
    EXPECT_EQ(requestTypes(), (std::vector<int>{IntercomConnectRequest, IntercomDisconnectRequest}));
}

// An answer, a refusal by status, or the user's cancel ends the wait.
TEST_F(AppFixture, ConnectThatIsAnsweredOrCancelledDoesNotTimeOut)
{
    handler->setConnectAnswerTimeout(std::chrono::milliseconds(50));
    const std::vector<std::pair<const char*, std::function<void()>>> endings = {
        {"login needed", [this] {
             auto message = std::make_shared<BrimbleMessages::SetIntercomResponse>();
             message->SetStatus(BrimbleAPI::IntercomStatus::InsecureAuthNeeded);
             dispatch(BrimbleApiClient::IntercomConnectResponseAction{message});
         }},
        {"unable to connect", [this] { dispatch(statusAction(BrimbleAPI::IntercomStatus::UnableToConnect)); }},
        {"cancelled", [this] { dispatch(IntercomDisconnectAction{}); }},
    };
    for (const auto& [name, ending] : endings) {
        SCOPED_TRACE(name);
        dispatch(IntercomConnectAction{QStringLiteral("10.0.0.9")});
        ending();
        vs()->setIsIntercomConnectFailureWindowVisible(false);
        app()->setIntercomConnectionStatus(IntercomConnectionState::CONNECTING);
        requests.clear();
        QTest::qWait(150);
        EXPECT_FALSE(vs()->isIntercomConnectFailureWindowVisible());
        EXPECT_EQ(app()->intercomConnectionStatus(), IntercomConnectionState::CONNECTING);
        EXPECT_TRUE(requests.empty());
    }
}

// The stored address was refused and the default one cannot be reached
// either: the window that says so comes first, the bridge failure after it.
TEST_F(AppFixture, TheBridgeFailureWaitsUntilTheRefusedAddressWindowCloses)
{
    for (const bool reconnected : {false, true}) {
        SCOPED_TRACE(reconnected ? "bridge reached meanwhile" : "bridge still unreachable");
        dispatch(ApplicationSettingsService::BridgeConnectionStringInvalidAction{QStringLiteral("192.168.1.20:70000")});
        dispatch(BrimbleApiClient::BridgeConnectionStatusChangedAction{false});
        EXPECT_TRUE(vs()->isBridgeConnectionStringInvalidWindowVisible());
        EXPECT_EQ(vs()->bridgeConnectionInvalidString(), QStringLiteral("192.168.1.20:70000"));
        EXPECT_FALSE(vs()->isBridgeConnectionFailureWindowVisible());
        EXPECT_EQ(app()->bridgeConnectionStatus(), BridgeConnectionState::DISCONNECTED);
        if (reconnected)
            dispatch(BrimbleApiClient::BridgeConnectionStatusChangedAction{true});
        dispatch(ShowBridgeConnectionInvalidWindowAction{false});
        EXPECT_FALSE(vs()->isBridgeConnectionStringInvalidWindowVisible());
        EXPECT_EQ(vs()->isBridgeConnectionFailureWindowVisible(), !reconnected);
        vs()->setIsBridgeConnectionFailureWindowVisible(false);
    }
}

TEST_F(AppFixture, IntercomStatusIsIgnoredBeforeAnIntercomWasChosen)
{
    app()->setIntercomConnectionStatus(IntercomConnectionState::CONNECTING);
    dispatch(statusAction(BrimbleAPI::IntercomStatus::UnableToConnect));
    EXPECT_EQ(app()->intercomConnectionStatus(), IntercomConnectionState::CONNECTING);
    EXPECT_FALSE(vs()->isIntercomConnectFailureWindowVisible());
}

TEST_F(AppFixture, UnableToConnectWhileConnectingShowsTheFailure)
{
    active()->setConnectionString(QStringLiteral("10.0.0.8"));
    app()->setIntercomConnectionStatus(IntercomConnectionState::CONNECTING);
    app()->setIntercomConnectionError(IntercomConnectionErrorType::STANDBY);
    vs()->setIsIntercomConnectingWindowVisible(true);

    dispatch(statusAction(BrimbleAPI::IntercomStatus::UnableToConnect));

    EXPECT_EQ(active()->intercomStatus(), IntercomStatusState::UNABLE_TO_CONNECT);
    EXPECT_FALSE(vs()->isIntercomConnectingWindowVisible());
    EXPECT_TRUE(vs()->isIntercomConnectFailureWindowVisible());
    EXPECT_EQ(app()->intercomConnectionStatus(), IntercomConnectionState::DISCONNECTED);
    EXPECT_EQ(app()->intercomConnectionError(), IntercomConnectionErrorType::NO_RESPONSE);
}

TEST_F(AppFixture, LossWhileConnectedKeepsTheEntitiesAndOpensTheLostDialogAfterClosingTheOthers)
{
    active()->setConnectionString(QStringLiteral("10.0.0.8"));
    app()->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
    auto resource = context.build<MatrixResource>();
    state()->matrixResources()->append(resource);
    vs()->setIsBridgeConnectionFailureWindowVisible(true);
    vs()->setIsIntercomInformationWindowVisible(true);

    dispatch(statusAction(BrimbleAPI::IntercomStatus::UnableToConnect));

    EXPECT_EQ(app()->intercomConnectionStatus(), IntercomConnectionState::DISCONNECTED);
    EXPECT_TRUE(vs()->isIntercomConnectionLostWindowVisible());
    EXPECT_FALSE(vs()->isIntercomInformationWindowVisible());
    EXPECT_FALSE(vs()->isBridgeConnectionFailureWindowVisible());
    EXPECT_TRUE(context.contains(resource->getId()));
    EXPECT_TRUE(requests.empty());
}

TEST_F(AppFixture, IntercomBackAfterALoss)
{
    active()->setConnectionString(QStringLiteral("10.0.0.8"));
    app()->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
    vs()->setIsIntercomConnectionLostWindowVisible(true);

    dispatch(statusAction(BrimbleAPI::IntercomStatus::Connected));

    EXPECT_EQ(app()->intercomConnectionStatus(), IntercomConnectionState::CONNECTED);
    EXPECT_EQ(active()->intercomStatus(), IntercomStatusState::CONNECTED);
    EXPECT_FALSE(vs()->isIntercomConnectionLostWindowVisible());
    EXPECT_TRUE(vs()->isIntercomReconnectedWindowVisible());
}

TEST_F(AppFixture, IntercomBackWithAChangedConfigurationStaysDisconnected)
{
    active()->setConnectionString(QStringLiteral("10.0.0.8"));
    app()->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
    vs()->setIsIntercomConnectionLostWindowVisible(true);

    dispatch(statusAction(BrimbleAPI::IntercomStatus::Connected, false, true));

    EXPECT_EQ(app()->intercomConnectionStatus(), IntercomConnectionState::DISCONNECTED);
    EXPECT_FALSE(vs()->isIntercomConnectionLostWindowVisible());
    EXPECT_TRUE(vs()->isConfigurationChangedWindowVisible());
    EXPECT_FALSE(active()->hasCapabilitiesChanged());
    EXPECT_TRUE(active()->hasConfigStructureChanged());
    EXPECT_FALSE(vs()->isIntercomReconnectedWindowVisible());
}

TEST_F(AppFixture, ConnectedWhileConnectedOrConnectingChangesNothing)
{
    active()->setConnectionString(QStringLiteral("10.0.0.8"));
    for (auto status : {IntercomConnectionState::CONNECTED, IntercomConnectionState::CONNECTING}) {
        app()->setIntercomConnectionStatus(status);
        dispatch(statusAction(BrimbleAPI::IntercomStatus::Connected));
        EXPECT_EQ(app()->intercomConnectionStatus(), status);
        EXPECT_FALSE(vs()->isIntercomReconnectedWindowVisible());
    }
}

TEST_F(AppFixture, CloseAllDialogWindowsKeepsTheBridgeFailureDialogOnlyWhenAsked)
{
    for (bool keep : {true, false}) {
        vs()->setIsBridgeConnectionFailureWindowVisible(true);
        vs()->setIsWorkspacesSavePopupVisible(true);
        vs()->setIsRetrieveIntercomProgressDialogVisible(true);
        vs()->setIsPendingChangesWarningWindowVisible(true);
        vs()->setIsDeviceFirmwareWindowVisible(true);
        handler->CloseAllDialogWindows(keep);
        EXPECT_EQ(vs()->isBridgeConnectionFailureWindowVisible(), keep);
        EXPECT_FALSE(vs()->isWorkspacesSavePopupVisible());
        EXPECT_FALSE(vs()->isRetrieveIntercomProgressDialogVisible());
        // Left as they are.
        EXPECT_TRUE(vs()->isPendingChangesWarningWindowVisible());
        EXPECT_TRUE(vs()->isDeviceFirmwareWindowVisible());
    }
}

TEST(AlphaFormatFromValue, ConvertsZeroToThreeAndRejectsTheRest)
{
    EXPECT_EQ(AlphaFormat::fromValue(0), AlphaFormat::ALPHA_4);
    EXPECT_EQ(AlphaFormat::fromValue(1), AlphaFormat::ALPHA_6);
    EXPECT_EQ(AlphaFormat::fromValue(2), AlphaFormat::ALPHA_8);
    EXPECT_EQ(AlphaFormat::fromValue(3), AlphaFormat::ALPHA_8U);
    for (int bad : {-1, 4, 255})
        EXPECT_THROW(AlphaFormat::fromValue(bad), std::runtime_error) << bad;
}
