// The application controller's dialog flags, login, pending-change requests,
// remembered addresses and intercom requests, against the registry of the
// start-up singletons and an API client that records what it would send.

#include "../HandlerFixture.h"

#include "handlers/application/ApplicationActionHandler.h"
#include "handlers/application/ConnectedDialogs.h"

#include <QDir>
#include <QTest>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QStringList>

#include <json/writer.h>

#include <chrono>
#include <functional>
#include <string>

using namespace zorvan_desktopclient;

namespace {

// Message type numbers the tests expect in requestTypes(). They are written out here, so a number
// that changes in the client makes the comparisons fail instead of changing along with it.
constexpr int QueryStart = 11;
constexpr int QueryStop = 13;
constexpr int PreviewRequest = 25;
constexpr int ChangeRequest = 27;
constexpr int UsernameAuthorization = 31;
constexpr int LoginRequest = 33;
constexpr int ConfigurationChange = 69;
constexpr int IntercomNameChange = 73;

// Qt's message handler is a plain function pointer and can carry no state, so the captured lines
// live in this function-local static. It is built on first use and keeps its content between
// tests, which is why a test clears it before recording.
QStringList& logLines()
{
    static QStringList lines;
    return lines;
}

// Severity and context are ignored, so a debug line counts as much as a warning. While this
// handler is installed the messages go into the list and are not printed.
void recordLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    logLines() << message;
}

// Serialises a whole JSON value, nested fields included. The tests use it both for failure output
// and to search for a password, which would then be found in whatever field it had slipped into.
std::string text(const Json::Value& value)
{
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, value);
}

} // namespace

// Puts a real ApplicationActionHandler between the fixture's registry, dispatcher and API client.
// Tests act through send() for user actions and receive() for bridge messages, then read the view
// models and the recorded requests.
class ConnectHandlerTest : public HandlerFixture {
protected:
    // The handler context has to be filled before the handler is built from it. The dispatcher
    // gets a raw pointer while `application` keeps the ownership, so the handler must live as long
    // as a test dispatches.
    ConnectHandlerTest()
    {
        ActionHandlerContext handlerContext;
        handlerContext.entityContext = &context;
        handlerContext.actionDispatcher = &dispatcher;
        handlerContext.apiClient = &api;
        application = std::make_unique<ApplicationActionHandler>(handlerContext);
        dispatcher.registerHandler(application.get());
    }

    // Runs the event loop once after the dispatch, so that work the handler has queued is done
    // before the test looks at the result. Tests that call the dispatcher directly do without this
    // turn.
    template <typename Action>
    void send(const Action& action)
    {
        dispatcher.dispatch(action);
        QCoreApplication::processEvents();
    }

public:
    // The session loss cases are lambdas outside the class and can't call its protected members;
    // they reach receive() and send() through this function and sendValue().
    bool receiveText(const std::string& json) { return receive(json); }
    template <typename Action>
    void sendValue(const Action& action)
    {
        send(action);
    }

protected:
    // Joins the requests in the order they were sent, one after another. It is the text shown with
    // a failed expectation and the haystack for the password searches.
    std::string allRequests() const
    {
        std::string all;
        for (const auto& request : requests)
            all += text(request) + "\n";
        return all;
    }

    // These ask the registry by alias on each call instead of keeping a pointer, so a test sees
    // whatever object the alias names at that moment.
    UserModel* user() const { return alias<UserModel>("currentUser"); }
    ApplicationState* state() const { return alias<ApplicationState>("appState"); }
    ApplicationSettings* settings() const { return alias<ApplicationSettings>("applicationSettings"); }

    // Kept by its concrete type because the time-out tests call setConnectAnswerTimeout() on it
    // directly, past the dispatcher.
    std::unique_ptr<ApplicationActionHandler> application;
};

// ---------------------------------------------------------------------------
// Login.

struct LoginCase {
    const char* name;
    IntercomStatusState::Type status;
    // Expected message types in sending order. An empty list means that a login in this status
    // sends nothing.
    std::vector<int> requests;
    // Whether the user model still holds the password right after the login action. The secure
    // path needs it for its second step, once the tokens have arrived; the other statuses have no
    // further use for it.
    bool passwordHeld;
};

class LoginTest : public ConnectHandlerTest, public ::testing::WithParamInterface<LoginCase> {};

// Sends one login in each status and checks three things: the request that goes out, whether the
// password stays in the user model, and that no log line holds it. The insecure case then repeats
// the login to see which address it names.
TEST_P(LoginTest, SendsThePathOfTheStatusAndNeverLogsThePassword)
{
    const LoginCase& c = GetParam();
    active()->setConnectionString(QStringLiteral("10.0.0.8"));
    active()->setIntercomStatus(c.status);
    setConnection(IntercomConnectionState::CONNECTING);
    logLines().clear();
    // The message handler is global to the process, so it is swapped just around the login.
    // Nothing between the two installs can leave the test early, so the previous handler is back
    // before the first expectation may report.
    const QtMessageHandler previous = qInstallMessageHandler(recordLog);
    send(IntercomLoginAction{QStringLiteral("operator"), QStringLiteral("s3cr3t-pw")});
    qInstallMessageHandler(previous);

    EXPECT_EQ(requestTypes(), c.requests) << allRequests();
    // The two sides are opposites: a held password means isEmpty() is false, so the flag is
    // negated.
    EXPECT_EQ(user()->password().isEmpty(), !c.passwordHeld);
    EXPECT_FALSE(logLines().join('\n').contains(QStringLiteral("s3cr3t-pw"))) << logLines().join('\n').toStdString();
    if (c.status == IntercomStatusState::INSECURE_AUTH_NEEDED) {
        // With a plain address as connection string and no other address set by the test, the
        // login names that address. The steps below set both and expect the reported one to win.
        EXPECT_EQ(requests[0]["intercomIP"].asString(), "10.0.0.8");
        EXPECT_EQ(requests[0]["username"].asString(), "operator");
        // Selected by name (or with a port), the login names the address
        // the bridge reported, which is the one it takes a login for.
        active()->setConnectionString(QStringLiteral("matrix.studio:27410"));
        active()->setIpAddress(QStringLiteral("10.0.0.9"));
        // The first one answered (refused), the next may go.
        ASSERT_TRUE(receive(R"({"messageType":34,"loginStatus":2})"));
        // Clearing the list makes the size check count the second login alone and puts it at index
        // 0. Without it, requests[0] would still be the first login with 10.0.0.8.
        requests.clear();
        send(IntercomLoginAction{QStringLiteral("operator"), QStringLiteral("s3cr3t-pw")});
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0]["intercomIP"].asString(), "10.0.0.9");
    }
    // The first secure step carries the user name but not the password, which is searched for in
    // the complete request text.
    if (c.status == IntercomStatusState::SECURE_AUTH_NEEDED) {
        EXPECT_EQ(requests[0]["username"].asString(), "operator");
        EXPECT_EQ(allRequests().find("s3cr3t-pw"), std::string::npos);
    }
}

// Insecure sends the login (33) at once and drops the password. Secure asks for tokens (31) first
// and keeps the password until they come. Connected and Unknown have no login to make, so they
// send nothing and leave no password behind.
INSTANTIATE_TEST_SUITE_P(
    Statuses, LoginTest,
    ::testing::Values(LoginCase{"Insecure", IntercomStatusState::INSECURE_AUTH_NEEDED, {LoginRequest}, false},
                      LoginCase{"Secure", IntercomStatusState::SECURE_AUTH_NEEDED, {UsernameAuthorization}, true},
                      LoginCase{"Connected", IntercomStatusState::CONNECTED, {}, false},
                      LoginCase{"Unknown", IntercomStatusState::UNKNOWN, {}, false}),
    [](const ::testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.name); });

// Follows the secure login through both steps: the login action sends 31, the bridge answers with
// 32 and its tokens, and the client replies with 33 marked isSecure. The password appears in
// neither request.
TEST_F(ConnectHandlerTest, SecureLoginSendsOnlyADigestAndDropsThePasswordOnTheAnswer)
{
    active()->setConnectionString(QStringLiteral("10.0.0.8"));
    active()->setIntercomStatus(IntercomStatusState::SECURE_AUTH_NEEDED);
    setConnection(IntercomConnectionState::CONNECTING);
    send(IntercomLoginAction{QStringLiteral("operator"), QStringLiteral("s3cr3t-pw")});
    // The two raw strings are joined by the compiler into one JSON object. Its user name and
    // address are those of the login under way.
    ASSERT_TRUE(receive(R"({"messageType":32,"username":"operator","token":"AAEC","clientLoginToken":"AwQF",)"
                        R"("intercomIP":"10.0.0.8"})"));

    EXPECT_EQ(requestTypes(), (std::vector<int>{UsernameAuthorization, LoginRequest}));
    EXPECT_TRUE(requests[1]["isSecure"].asBool());
    EXPECT_EQ(allRequests().find("s3cr3t-pw"), std::string::npos) << allRequests();
    // The password goes as soon as the tokens are used, not when the login result arrives: no
    // message 34 has been received at this point.
    EXPECT_TRUE(user()->password().isEmpty());
}

// Closing the login window counts as giving up, so it has to drop the password held for the second
// secure step. Opening it has to clear an error left from an earlier attempt.
TEST_F(ConnectHandlerTest, GivingUpTheLoginDropsThePasswordAndTheErrorFlag)
{
    active()->setIntercomStatus(IntercomStatusState::SECURE_AUTH_NEEDED);
    send(IntercomLoginAction{QStringLiteral("operator"), QStringLiteral("s3cr3t-pw")});
    vs()->setIsIntercomLoginWindowVisible(true);
    vs()->setIsIntercomAuthenticationErrorVisible(true);

    send(ShowIntercomLoginWindowAction{false});
    EXPECT_FALSE(vs()->isIntercomLoginWindowVisible());
    EXPECT_TRUE(user()->password().isEmpty());

    // Set again right before the window opens, so that the last expectation shows the opening step
    // clearing the flag, whatever the close above did to it.
    vs()->setIsIntercomAuthenticationErrorVisible(true);
    send(ShowIntercomLoginWindowAction{true});
    EXPECT_TRUE(vs()->isIntercomLoginWindowVisible());
    EXPECT_FALSE(vs()->isIntercomAuthenticationErrorVisible());
}

// Two ways to lose a connection while a secure login waits for its tokens: the bridge reports the
// intercom lost, or the bridge itself goes. Both have to close the login window and drop the
// password.
TEST_F(ConnectHandlerTest, AFailedConnectionAbandonsTheSecureLoginAndItsPassword)
{
    active()->setConnectionString(QStringLiteral("10.0.0.8"));
    active()->setIntercomStatus(IntercomStatusState::SECURE_AUTH_NEEDED);
    setConnection(IntercomConnectionState::CONNECTING);
    vs()->setIsIntercomLoginWindowVisible(true);
    send(IntercomLoginAction{QStringLiteral("operator"), QStringLiteral("s3cr3t-pw")});
    // Makes sure a password is held before the loss. Otherwise the isEmpty() check after it would
    // pass without the handler having done anything.
    ASSERT_FALSE(user()->password().isEmpty());

    ASSERT_TRUE(receive(R"({"messageType":30,"status":1})"));
    EXPECT_TRUE(user()->password().isEmpty());
    EXPECT_FALSE(vs()->isIntercomLoginWindowVisible());
    // A status of 1 during the connection attempt leads to the failure window. The same message
    // after a completed login leads to the connection lost window instead, as the tests on logging
    // in again show.
    EXPECT_TRUE(vs()->isIntercomConnectFailureWindowVisible());

    // The bridge lost while a login waits ends it the same way.
    vs()->setIsIntercomLoginWindowVisible(true);
    // The second half sets its starting state itself and doesn't rely on what the first loss left
    // behind.
    active()->setIntercomStatus(IntercomStatusState::SECURE_AUTH_NEEDED);
    setConnection(IntercomConnectionState::CONNECTING);
    send(IntercomLoginAction{QStringLiteral("operator"), QStringLiteral("s3cr3t-pw")});
    ASSERT_FALSE(user()->password().isEmpty());
    send(BrimbleApiClient::BridgeConnectionStatusChangedAction{false});
    EXPECT_TRUE(user()->password().isEmpty());
    EXPECT_FALSE(vs()->isIntercomLoginWindowVisible());
}

// Detaching the active intercom takes it out of the registry, so the handler has no status to
// choose a login path by. It must then do nothing, not fall back to one of the paths.
TEST_F(ConnectHandlerTest, LoginWithoutActiveIntercomDoesNothing)
{
    context.detach(active()->getId());
    send(IntercomLoginAction{QStringLiteral("operator"), QStringLiteral("pw")});
    EXPECT_TRUE(requests.empty());
}

// ---------------------------------------------------------------------------
// Dialog flags.

struct ShowCase {
    // The setter's name as text. The test derives both the property to read and its own test name
    // from it.
    const char* setter;
    std::function<void(velmoclient::ActionDispatcher&, bool)> dispatch;
};

class ShowTest : public ConnectHandlerTest, public ::testing::WithParamInterface<ShowCase> {};

// Dispatches straight through the dispatcher and checks without an event loop turn, so the handler
// has to set the flag before dispatch() returns.
TEST_P(ShowTest, SetsItsFlagOnly)
{
    // The property is the setter's name without "set", starting in lower case.
    QString property = QString::fromLatin1(GetParam().setter).mid(3);
    // For example, setIsPortAllocationWindowVisible loses its first three characters to become
    // IsPortAllocationWindowVisible, and the lower-case first letter makes
    // isPortAllocationWindowVisible.
    property[0] = property[0].toLower();
    const QByteArray name = property.toLatin1();
    // An unknown name gives index -1. Without this check property() would return an invalid value
    // that reads as false, and the last expectation would pass without testing a flag.
    ASSERT_GE(vs()->metaObject()->indexOfProperty(name.constData()), 0) << name.constData();

    GetParam().dispatch(dispatcher, true);
    EXPECT_TRUE(vs()->property(name.constData()).toBool());
    // Counts every boolean property that is true, so an action that also raises a foreign flag
    // fails. This relies on all boolean properties starting as false: a new one that starts as
    // true would break each of these cases.
    int shown = 0;
    for (int i = 0; i < vs()->metaObject()->propertyCount(); ++i) {
        const QMetaProperty p = vs()->metaObject()->property(i);
        // The type is checked first because toBool() also turns a non-zero number into true, and a
        // focus id such as 1001 is no flag.
        if (p.typeId() == QMetaType::Bool && p.read(vs()).toBool())
            ++shown;
    }
    EXPECT_EQ(shown, 1);
    GetParam().dispatch(dispatcher, false);
    EXPECT_FALSE(vs()->property(name.constData()).toBool());
}

// Builds one row for each ORVEL_SHOW_ACTION entry of the .def list, with #setter turning the
// setter's name into text. ORVEL_DIALOG_ACTION expands to nothing, so those entries give no row. A
// show action added to the list is tested without a change here. Both macros are undefined
// afterwards so that the list can be included again with other meanings.
const ShowCase showCases[] = {
#define ORVEL_SHOW_ACTION(Action, setter) \
    {#setter, [](velmoclient::ActionDispatcher& d, bool show) { d.dispatch(Action{show}); }},
#define ORVEL_DIALOG_ACTION(Action)
#include "handlers/application/ApplicationDialogActions.def"
#undef ORVEL_DIALOG_ACTION
#undef ORVEL_SHOW_ACTION
};

// ValuesIn copies the rows while static objects are initialised. The table stands above it in the
// same source file and is therefore filled first. The test name is the setter's name without
// "set".
INSTANTIATE_TEST_SUITE_P(Flags, ShowTest, ::testing::ValuesIn(showCases),
                         [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.setter).substr(3); });

// One attempt to show or hide a dialog in a given connection state: `before` is the flag at the
// start, `show` the value in the action, `after` the flag expected at the end.
struct ConnectedOnlyCase {
    const char* name;
    IntercomConnectionState::Type status;
    bool before;
    bool show;
    bool after;
};

class ConnectedOnlyTest : public ConnectHandlerTest, public ::testing::WithParamInterface<ConnectedOnlyCase> {};

// Runs the same row against the three dialogs that need a connection, so they are held to one
// rule: showing depends on the state, hiding doesn't.
TEST_P(ConnectedOnlyTest, OpensOnlyWhileConnectedAndAlwaysCloses)
{
    const ConnectedOnlyCase& c = GetParam();
    setConnection(c.status);
    vs()->setIsChangeIntercomNameWindowVisible(c.before);
    vs()->setIsPortAllocationWindowVisible(c.before);
    vs()->setIsDeviceFirmwareWindowVisible(c.before);
    send(ShowChangeIntercomNameWindowAction{c.show});
    send(ShowPortAllocationWindowAction{c.show});
    send(ShowDeviceFirmwareWindowAction{c.show});
    EXPECT_EQ(vs()->isChangeIntercomNameWindowVisible(), c.after);
    EXPECT_EQ(vs()->isPortAllocationWindowVisible(), c.after);
    EXPECT_EQ(vs()->isDeviceFirmwareWindowVisible(), c.after);
}

// ShowConnecting starts with false and asks for true, but must stay false because CONNECTING is
// not enough. HideAfterLoss starts with true in DISCONNECTED and must still reach false; a handler
// that dropped every action while disconnected would leave that dialog open.
INSTANTIATE_TEST_SUITE_P(
    States, ConnectedOnlyTest,
    ::testing::Values(ConnectedOnlyCase{"ShowConnected", IntercomConnectionState::CONNECTED, false, true, true},
                      ConnectedOnlyCase{"HideConnected", IntercomConnectionState::CONNECTED, true, false, false},
                      ConnectedOnlyCase{"ShowConnecting", IntercomConnectionState::CONNECTING, false, true, false},
                      ConnectedOnlyCase{"ShowDisconnecting", IntercomConnectionState::DISCONNECTING, false, true, false},
                      ConnectedOnlyCase{"ShowDisconnected", IntercomConnectionState::DISCONNECTED, false, true, false},
                      // The connection went away under an open dialog: its close
                      // step must still clear the flag.
                      ConnectedOnlyCase{"HideAfterLoss", IntercomConnectionState::DISCONNECTED, true, false, false},
                      ConnectedOnlyCase{"HideAfterLossUnknown", IntercomConnectionState::UNKNOWN, true, false, false}),
    [](const ::testing::TestParamInfo<ConnectedOnlyCase>& info) { return std::string(info.param.name); });

TEST_F(ConnectHandlerTest, ClosingConnectedOnlyDialogsClearsTheirFlagsAndNoOther)
{
    vs()->setIsChangeIntercomNameWindowVisible(true);
    vs()->setIsPortAllocationWindowVisible(true);
    vs()->setIsDeviceFirmwareWindowVisible(true);
    // The control for this test: the connection lost window is meant to be seen without a
    // connection, so closing the others must leave it up.
    vs()->setIsIntercomConnectionLostWindowVisible(true);
    closeConnectedOnlyDialogs(vs());
    // A null view state has to be accepted and change nothing.
    closeConnectedOnlyDialogs(nullptr);
    EXPECT_FALSE(vs()->isChangeIntercomNameWindowVisible());
    EXPECT_FALSE(vs()->isPortAllocationWindowVisible());
    EXPECT_FALSE(vs()->isDeviceFirmwareWindowVisible());
    EXPECT_TRUE(vs()->isIntercomConnectionLostWindowVisible());
}

struct LossCase {
    const char* name;
    // Takes the running test by reference, because a loss is brought about through that test's own
    // dispatcher and API client.
    std::function<void(ConnectHandlerTest&)> lose;
};

class SessionLossTest : public ConnectHandlerTest, public ::testing::WithParamInterface<LossCase> {};

// Opens the three dialogs while connected, loses the session in the way the row describes, and
// expects the handler to close them without a hide action.
TEST_P(SessionLossTest, ClosesTheConnectedOnlyDialogs)
{
    setConnection(IntercomConnectionState::CONNECTED);
    active()->setConnectionString(QStringLiteral("10.0.0.8"));
    send(ShowChangeIntercomNameWindowAction{true});
    send(ShowPortAllocationWindowAction{true});
    send(ShowDeviceFirmwareWindowAction{true});
    // Confirms that the show actions took effect. If they had been refused, the expectations after
    // the loss would hold without anything being closed.
    ASSERT_TRUE(vs()->isDeviceFirmwareWindowVisible());
    GetParam().lose(*this);
    EXPECT_FALSE(vs()->isChangeIntercomNameWindowVisible());
    EXPECT_FALSE(vs()->isPortAllocationWindowVisible());
    EXPECT_FALSE(vs()->isDeviceFirmwareWindowVisible());
}

// The first way is the intercom's status message, the second the loss of the bridge connection. An
// ASSERT inside a lambda leaves just the lambda: a message that isn't accepted is reported, but
// the test goes on.
INSTANTIATE_TEST_SUITE_P(
    Ways, SessionLossTest,
    ::testing::Values(
        LossCase{"IntercomLost",
                 [](ConnectHandlerTest& t) { ASSERT_TRUE(t.receiveText(R"({"messageType":30,"status":1})")); }},
        LossCase{"BridgeLost", [](ConnectHandlerTest& t) { t.sendValue(BrimbleApiClient::BridgeConnectionStatusChangedAction{false}); }}),
    [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

// Opening the window starts a search (11) and closing it stops the search (13). Closing also
// forgets the devices found, both in the list and in the registry, while the active intercom
// stays.
TEST_F(ConnectHandlerTest, AvailableIntercomsSearchAndForgetFoundOnesButTheActive)
{
    active()->setDeviceName(QStringLiteral("MAIN"));
    auto a = context.build<IntercomDevice>();
    a->setDeviceName(QStringLiteral("STUDIO"));
    auto b = context.build<IntercomDevice>();
    // The ids are taken before the pointers are given up, because the registry checks at the end
    // need them when the devices are gone.
    const QUuid aId = a->getId();
    const QUuid bId = b->getId();
    state()->availableIntercoms()->append(a);
    state()->availableIntercoms()->append(b);
    // Releases the test's own references, so that they can't keep the devices alive when the
    // handler lets go of them.
    a.reset();
    b.reset();

    send(ShowAvailableIntercomWindowAction{true});
    EXPECT_TRUE(vs()->isAvailableIntercomWindowVisible());
    send(ShowAvailableIntercomWindowAction{false});

    EXPECT_EQ(requestTypes(), (std::vector<int>{QueryStart, QueryStop}));
    EXPECT_FALSE(vs()->isAvailableIntercomWindowVisible());
    EXPECT_TRUE(state()->availableIntercoms()->list().isEmpty());
    EXPECT_FALSE(context.contains(aId));
    EXPECT_FALSE(context.contains(bId));
    // The active device was built by the fixture and isn't in the list of found ones. The name
    // given at the start shows that it is still the same device and hasn't been reset.
    ASSERT_TRUE(active());
    EXPECT_EQ(active()->deviceName(), QStringLiteral("MAIN"));
}

// The three values differ, so a handler that stored one of them in another's property would be
// noticed.
TEST_F(ConnectHandlerTest, FocusAndWorkspaceNameErrorValues)
{
    send(SetKeypanelActiveFocusAction{1001});
    send(SetCurrentWidgetFocusAction{5});
    send(SetWorkspacesNameErrorAction{QStringLiteral("Name exists")});
    EXPECT_EQ(vs()->activeFocusKeypanelEditor(), 1001);
    EXPECT_EQ(vs()->activeFocusWidgetId(), 5);
    EXPECT_EQ(vs()->workspaceNameError(), QStringLiteral("Name exists"));
}

// ---------------------------------------------------------------------------
// Pending changes.

TEST_F(ConnectHandlerTest, ClearAllKeepsTheCountersUntilTheBridgeConfirms)
{
    setConnection(IntercomConnectionState::CONNECTED);
    app()->setPendingChangesCount(37);
    app()->setPlNamePendingChangeCount(4);
    send(ClearChangesAction{});

    ASSERT_EQ(requestTypes(), std::vector<int>{ChangeRequest});
    EXPECT_EQ(requests[0]["type"].asInt(), 1);
    // Type 1 with an empty resource list covers all changes; clearing a single item uses type 3
    // and names the item.
    EXPECT_TRUE(requests[0]["resource"].empty()) << allRequests();
    EXPECT_EQ(app()->pendingChangesCount(), 37);
    EXPECT_EQ(app()->plNamePendingChangeCount(), 4);

    ASSERT_TRUE(receive(R"({"messageType":43,"type":1,"status":1,"resource":[],"changeStatistics":{"pendingChangeCount":0}})"));
    EXPECT_EQ(app()->pendingChangesCount(), 0);
    // The answer carries one total and no figure for plNamePendingChangeCount, yet a total of 0
    // has to take this counter from 4 to 0 as well.
    EXPECT_EQ(app()->plNamePendingChangeCount(), 0);
}

// Applying and clearing share message 27 and differ in its type field: 0 applies everything, 1
// clears everything.
TEST_F(ConnectHandlerTest, PreviewAndApplyAll)
{
    send(PreviewChangesAction{});
    send(ApplyAllChangesAction{});
    ASSERT_EQ(requestTypes(), (std::vector<int>{PreviewRequest, ChangeRequest}));
    EXPECT_EQ(requests[1]["type"].asInt(), 0);
}

// Two editors are open with different ports, so the widget id in the action has to choose. Widget
// 1002 shows port 12, which goes out as resourceIndex 11 because the request counts from 0. Taking
// the wrong editor would give 2, from port 3.
TEST_F(ConnectHandlerTest, ClearPortChangesOfTheEditorWithThatWidgetId)
{
    auto other = context.build<PortEditorViewModel>();
    other->setWidgetId(1001);
    auto otherPort = context.build<Port>();
    otherPort->setPortIndex(3);
    other->setActivePort(otherPort);
    auto editor = context.build<PortEditorViewModel>();
    editor->setWidgetId(1002);
    auto port = context.build<Port>();
    port->setPortIndex(12);
    port->setPendingChangesCount(6);
    editor->setActivePort(port);

    send(ClearPortChangesAction{1002});
    ASSERT_EQ(requestTypes(), std::vector<int>{ChangeRequest});
    EXPECT_EQ(requests[0]["type"].asInt(), 3);
    ASSERT_EQ(requests[0]["resource"].size(), 1u) << allRequests();
    EXPECT_EQ(requests[0]["resource"][0]["resourceType"].asInt(), 0);
    EXPECT_EQ(requests[0]["resource"][0]["resourceIndex"].asInt(), 11);
    // The count drops with the bridge's answer, not before.
    EXPECT_EQ(port->pendingChangesCount(), 6);

    requests.clear();
    // Two cases that must stay silent: no editor has widget id 77, and the editor with 1003 has no
    // active port and so no index to send.
    send(ClearPortChangesAction{77});
    auto empty = context.build<PortEditorViewModel>();
    empty->setWidgetId(1003);
    send(ClearPortChangesAction{1003});
    EXPECT_TRUE(requests.empty()) << allRequests();
}

struct IfbCase {
    const char* name;
    bool outputGainChanged;
    bool withOutputPort;
    // Expected requests in order. For ChangedGainWithOutput this is {7, 4} and then {3, 8}.
    std::vector<std::pair<int, int>> sent;  // change type, index
};

class ClearIfbTest : public ConnectHandlerTest, public ::testing::WithParamInterface<IfbCase> {};

// Clearing an IFB can take two requests, since a changed output gain is cleared at the output port
// and not at the IFB. The gain's request has to come first, which the loop checks by position.
TEST_P(ClearIfbTest, ClearsTheOutputGainFirstWhenItChanged)
{
    const IfbCase& c = GetParam();
    // The predicate accepts anything, so this takes the IFB editor that the start-up code has
    // already put into the registry. Building a second one here could leave the handler looking at
    // the other.
    auto* editor = context.find<IFBEditorViewModel>([](IFBEditorViewModel*) { return true; });
    ASSERT_TRUE(editor);
    auto ifb = context.build<IfbModel>();
    ifb->setResourceIndex(9);
    ifb->setPendingChangesCount(2);
    ifb->setIsOutputGain_changed(c.outputGainChanged);
    // Without an output port a changed gain has no index to name, so its request is left out and
    // just the IFB's own goes.
    if (c.withOutputPort) {
        auto output = context.build<KeyAssignmentResource>();
        output->setKeyAssignmentIndex(5);
        ifb->setOutputPort(output);
    }
    editor->setActiveIfb(ifb);

    send(ClearIfbChangesAction{});
    ASSERT_EQ(requests.size(), c.sent.size()) << allRequests();
    for (size_t i = 0; i < c.sent.size(); ++i) {
        EXPECT_EQ(requests[i]["type"].asInt(), c.sent[i].first);
        EXPECT_EQ(requests[i]["resource"][0]["resourceIndex"].asInt(), c.sent[i].second) << allRequests();
    }
    // As with ports, the count keeps its value of 2 until the bridge answers.
    EXPECT_EQ(ifb->pendingChangesCount(), 2);
}

// Both indexes drop by one on the way out: IFB 9 is sent as 8 with type 3, output 5 as 4 with type
// 7.
INSTANTIATE_TEST_SUITE_P(
    Gains, ClearIfbTest,
    ::testing::Values(IfbCase{"ChangedGainWithOutput", true, true, {{7, 4}, {3, 8}}},
                      IfbCase{"UnchangedGain", false, true, {{3, 8}}},
                      IfbCase{"ChangedGainWithoutOutput", true, false, {{3, 8}}}),
    [](const ::testing::TestParamInfo<IfbCase>& info) { return std::string(info.param.name); });

struct ListClearCase {
    const char* name;
    // Puts a model with the given index into the matching editor. The test runs `clear` once
    // before this and once after.
    std::function<void(velmoclient::EntityContext&, int)> show;
    std::function<void(velmoclient::ActionDispatcher&)> clear;
    int resourceType;
};

// Makes the step that shows a list for any pair of editor and model. Callers name Editor and
// Model; Setter is deduced from the member function pointer and captured by value, so the returned
// function doesn't depend on this call's arguments staying alive.
template <typename Editor, typename Model, typename Setter>
std::function<void(velmoclient::EntityContext&, int)> showList(Setter setter)
{
    return [setter](velmoclient::EntityContext& registry, int index) {
        auto* editor = registry.find<Editor>([](Editor*) { return true; });
        auto list = registry.build<Model>();
        list->setResourceIndex(index);
        (editor->*setter)(list);
    };
}

class ClearListTest : public ConnectHandlerTest, public ::testing::WithParamInterface<ListClearCase> {};

TEST_P(ClearListTest, SendsTheShownListsIndexMinusOne)
{
    // The editors exist from the start but show nothing yet, so there is no index to send and the
    // action has to be dropped.
    GetParam().clear(dispatcher);
    EXPECT_TRUE(requests.empty()) << "nothing shown, nothing sent: " << allRequests();

    // Index 4 is expected in the request as 3, the same shift from a count starting at 1 to one
    // starting at 0 as for ports.
    GetParam().show(context, 4);
    GetParam().clear(dispatcher);
    ASSERT_EQ(requestTypes(), std::vector<int>{ChangeRequest});
    EXPECT_EQ(requests[0]["type"].asInt(), 3);
    EXPECT_EQ(requests[0]["resource"][0]["resourceType"].asInt(), GetParam().resourceType);
    EXPECT_EQ(requests[0]["resource"][0]["resourceIndex"].asInt(), 3);
}

// The four editors share the request and its type 3; the resource type (1, 3, 13 or 14) tells the
// bridge which kind of list the index belongs to.
INSTANTIATE_TEST_SUITE_P(
    Editors, ClearListTest,
    ::testing::Values(
        ListClearCase{"PartyLine", showList<PartyLineEditorViewModel, PartyLineModel>(&PartyLineEditorViewModel::setActivePL),
                      [](velmoclient::ActionDispatcher& d) { d.dispatch(ClearPartyLineChangesAction{}); }, 1},
        ListClearCase{"SpecialList", showList<SpecialListEditorViewModel, SpecialListModel>(&SpecialListEditorViewModel::setActiveSL),
                      [](velmoclient::ActionDispatcher& d) { d.dispatch(ClearSpecialListChangesAction{}); }, 3},
        ListClearCase{"AssignmentGroup",
                      showList<AssignmentGroupEditorViewModel, AssignmentGroupModel>(&AssignmentGroupEditorViewModel::setActiveAGRP),
                      [](velmoclient::ActionDispatcher& d) { d.dispatch(ClearAssignmentGroupChangesAction{}); }, 13},
        ListClearCase{"IfbSpecialList",
                      showList<IFBSpecialListEditorViewModel, IFBSpecialListModel>(&IFBSpecialListEditorViewModel::setActiveIfbSl),
                      [](velmoclient::ActionDispatcher& d) { d.dispatch(ClearIFBSpecialListChangesAction{}); }, 14}),
    [](const ::testing::TestParamInfo<ListClearCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Address, connection history and name settings.

TEST_F(ConnectHandlerTest, ConnectionStringIsUpdatedAndCleared)
{
    send(UpdateConnectionStringAction{QStringLiteral("intercom.studio.lan"), true});
    EXPECT_EQ(app()->connectionString(), QStringLiteral("intercom.studio.lan"));
    EXPECT_TRUE(app()->isDNS());
    // Clearing resets the DNS mark together with the text, so an address entered later doesn't
    // inherit it.
    send(ClearConnectionStringAction{});
    EXPECT_TRUE(app()->connectionString().isEmpty());
    EXPECT_FALSE(app()->isDNS());
}

// Removing an entry has to take it out of the settings list and out of the registry. Ids are
// collected on the way because each local entry pointer ends with its loop turn.
TEST_F(ConnectHandlerTest, HistoryEntriesAreRemovedOneByOneOrAllAtOnce)
{
    QList<QUuid> ids;
    for (int i = 0; i < 3; ++i) {
        auto entry = context.build<IntercomConnectionHistoryEntry>();
        entry->setConnectionString(QStringLiteral("10.0.0.%1").arg(i + 1));
        settings()->intercomConnectionHistoryEntrys()->append(entry);
        ids << entry->getId();
    }
    send(RemoveIntercomConnectionHistoryEntryAction{ids[1]});
    // A fresh id matches no entry. It must be ignored, so the list goes from 3 to 2 entries by the
    // first removal alone.
    send(RemoveIntercomConnectionHistoryEntryAction{QUuid::createUuid()});
    EXPECT_EQ(settings()->intercomConnectionHistoryEntrys()->list().size(), 2);
    EXPECT_FALSE(context.contains(ids[1]));
    EXPECT_TRUE(context.contains(ids[0]));

    send(ClearAllIntercomConnectionHistoryAction{});
    EXPECT_TRUE(settings()->intercomConnectionHistoryEntrys()->list().isEmpty());
    EXPECT_FALSE(context.contains(ids[0]));
    EXPECT_FALSE(context.contains(ids[2]));
}

TEST_F(ConnectHandlerTest, LayoutAndFileLocationSettings)
{
    send(StartupLayoutChangedAction{QStringLiteral("autoSavedLayout")});
    EXPECT_EQ(settings()->startupLayout(), QStringLiteral("autoSavedLayout"));
    const QString folder = QDir::homePath() + QStringLiteral("/Intercom Files");
    // The action brings the path of a file, but the setting keeps its folder: "/show1.korb" is cut
    // off.
    send(DefaultFileLocationChangedAction{folder + QStringLiteral("/show1.korb")});
    EXPECT_EQ(settings()->defaultFileLocation(), folder);
    // An empty path must not overwrite the folder remembered before.
    send(DefaultFileLocationChangedAction{QString()});
    EXPECT_EQ(settings()->defaultFileLocation(), folder);
}

TEST_F(ConnectHandlerTest, SavingNameSettingsSetsTheNameLengthAndResortsOnce)
{
    // The spy has to be in place before the action, since it counts just the signals sent after
    // its construction. One save changes several settings but should reorder the list a single
    // time.
    QSignalSpy resorts(state()->intercomManagerItemViewModels(), &EntityListModelBase::resort);
    send(SaveApplicationSettingsAction{1, true, false, false, true});
    EXPECT_EQ(settings()->preferredAlphaLength(), AlphaFormat::ALPHA_6);
    EXPECT_EQ(app()->applicationAlphaLength(), AlphaFormat::ALPHA_6);
    EXPECT_TRUE(settings()->isSortedByAlpha());
    EXPECT_FALSE(settings()->useKeyPanelAlphaLength());
    EXPECT_FALSE(settings()->forceUpperCaseAlphasAscii());
    EXPECT_TRUE(settings()->forceUpperCaseAlphasUnicode());
    EXPECT_EQ(resorts.count(), 1);

    // A length outside 0 to 3 changes nothing.
    send(SaveApplicationSettingsAction{7, false, true, true, false});
    // A length of 7 rejects the action as a whole. Its second value is false, so isSortedByAlpha
    // still being true shows that no part was taken over, and the resort count stays at 1.
    EXPECT_EQ(settings()->preferredAlphaLength(), AlphaFormat::ALPHA_6);
    EXPECT_TRUE(settings()->isSortedByAlpha());
    EXPECT_EQ(resorts.count(), 1);
}

// ---------------------------------------------------------------------------
// Intercom name, size and requests.

TEST_F(ConnectHandlerTest, FieldlessRequests)
{
    send(RequestIntercomConfigurationAction{});
    send(RequestPortAllocationTableAction{});
    send(RequestFrameMappingAction{});
    send(RequestKeypanelFirmwareAction{});
    send(RequestIntercomNameAction{});
    send(ChangeIntercomNamesAction{});
    send(ClearIntercomNameChangesAction{});
    ASSERT_EQ(requestTypes(), (std::vector<int>{64, 86, 90, 97, 71, ChangeRequest, ChangeRequest}));
    EXPECT_EQ(requests[5]["type"].asInt(), 10);
    EXPECT_EQ(requests[6]["type"].asInt(), 11);
}

struct NameCase {
    const char* name;
    std::function<void(velmoclient::ActionDispatcher&)> change;
    // The fields the request sets, as "alpha4=C" ..., in alpha4, 6, 8, 8U order.
    std::vector<std::string> fields;
};

class IntercomNameTest : public ConnectHandlerTest, public ::testing::WithParamInterface<NameCase> {};

// A longer name follows a changed shorter one as long as it still carries the old text. The matrix
// starts with "A" in alpha4, alpha6 and alpha8U and with "B" in alpha8, so alpha8 shows what
// happens to a name that was set separately.
TEST_P(IntercomNameTest, CascadesToLongerNamesThatCarriedTheSameText)
{
    auto resource = context.build<MatrixResource>();
    resource->setMatrixIndex(0);
    resource->setAlpha_4(QStringLiteral("A"));
    resource->setAlpha_6(QStringLiteral("A"));
    resource->setAlpha_8(QStringLiteral("B"));
    resource->setAlpha_8U(QStringLiteral("A"));
    GetParam().change(dispatcher);

    ASSERT_EQ(requestTypes(), std::vector<int>{IntercomNameChange});
    const Json::Value& alphas = requests[0]["alphas"];
    std::vector<std::string> fields;
    for (const char* key : {"alpha4", "alpha6", "alpha8", "alpha8U"}) {
        // isMember() keeps an absent field apart from an empty one. Reading a missing key would
        // give a null value that turns into an empty string and looks like a name being erased.
        if (alphas.isMember(key))
            fields.push_back(std::string(key) + "=" + alphas[key].asString());
    }
    EXPECT_EQ(fields, GetParam().fields) << allRequests();
}

// Setting alpha4 to "C" changes alpha6 and alpha8U, which both held "A", and skips alpha8 with its
// "B". Setting alpha6 to the "A" it already has still sends the request, but without a field. "B2"
// for alpha8 doesn't reach alpha8U, because that held "A" and not "B".
INSTANTIATE_TEST_SUITE_P(
    Names, IntercomNameTest,
    ::testing::Values(
        NameCase{"FourCascades", [](velmoclient::ActionDispatcher& d) { d.dispatch(IntercomNameAlpha4ChangedAction{QStringLiteral("C")}); },
                 {"alpha4=C", "alpha6=C", "alpha8U=C"}},
        NameCase{"SixUnchanged", [](velmoclient::ActionDispatcher& d) { d.dispatch(IntercomNameAlpha6ChangedAction{QStringLiteral("A")}); },
                 {}},
        NameCase{"EightLeavesShorter", [](velmoclient::ActionDispatcher& d) { d.dispatch(IntercomNameAlpha8ChangedAction{QStringLiteral("B2")}); },
                 {"alpha8=B2"}},
        NameCase{"UnicodeAlone", [](velmoclient::ActionDispatcher& d) { d.dispatch(IntercomNameAlpha8UChangedAction{QStringLiteral("Ünï")}); },
                 {"alpha8U=Ünï"}}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

struct SizeCase {
    const char* name;
    std::vector<int> current;
    std::vector<int> edited;
    // Just the frames that differ, by position counted from 0. A port count of 0 stands for a
    // frame that is dropped.
    std::vector<std::pair<int, int>> frames;  // index, port count
};

class IntercomSizeTest : public ConnectHandlerTest, public ::testing::WithParamInterface<SizeCase> {};

// Compares two separate lists: the frames the application state knows and those of the edit view
// model. The request carries the differences, not the full edited layout.
TEST_P(IntercomSizeTest, SendsTheFramesThatDiffer)
{
    const SizeCase& c = GetParam();
    auto* edited = alias<IntercomFrameViewModel>("intercomFrameVm");
    ASSERT_TRUE(edited);
    for (int size : c.current) {
        auto frame = context.build<IntercomFrameModel>();
        frame->setFrameSize(size);
        state()->intercomFrameModels()->append(frame);
    }
    for (int size : c.edited) {
        auto frame = context.build<IntercomFrameModel>();
        frame->setFrameSize(size);
        edited->intercomFrameModels()->append(frame);
    }
    send(RequestIntercomSizeChangeAction{});

    ASSERT_EQ(requestTypes(), std::vector<int>{ConfigurationChange});
    const std::string all = allRequests();
    const Json::Value* frames = nullptr;
    // The frame list sits in the request's configuration record.
    for (const auto& key : requests[0].getMemberNames()) {
        // Finds the record by its frameMapping member, so the test doesn't depend on the record's
        // own name. The pointer refers into requests[0] and holds as long as the request list
        // isn't changed.
        if (requests[0][key].isObject() && requests[0][key].isMember("frameMapping"))
            frames = &requests[0][key]["frameMapping"]["frames"];
    }
    ASSERT_TRUE(frames) << all;
    ASSERT_EQ(frames->size(), c.frames.size()) << all;
    for (Json::ArrayIndex i = 0; i < frames->size(); ++i) {
        EXPECT_EQ((*frames)[i]["frameIndex"].asInt(), c.frames[i].first) << all;
        EXPECT_EQ((*frames)[i]["portCount"].asInt(), c.frames[i].second) << all;
    }
}

// GrownAndDropped: position 0 is 64 in both lists and is skipped, position 1 grows from 64 to 128
// and gives {1, 128}, position 2 has no edited counterpart and gives {2, 0}. Unchanged still sends
// the request, with an empty frame list.
INSTANTIATE_TEST_SUITE_P(
    Frames, IntercomSizeTest,
    ::testing::Values(SizeCase{"GrownAndDropped", {64, 64, 32}, {64, 128}, {{1, 128}, {2, 0}}},
                      SizeCase{"Added", {64}, {64, 32}, {{1, 32}}},
                      SizeCase{"Unchanged", {64, 32}, {64, 32}, {}}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

// Two actions with the same widget id give two view models; the second neither replaces nor reuses
// the first.
TEST_F(ConnectHandlerTest, NewKeypanelViewModelsAreListedAtOnceAndTheAliasNamesTheNewest)
{
    send(CreateNewKeyPanelAction{3});
    send(CreateNewKeyPanelAction{3});
    const auto& list = state()->portEditorViewModels()->list();
    int found = 0;
    // The comparison adds 1 for each match. The pointer is tested first so that an empty list
    // entry is passed over.
    for (const auto& vm : list)
        found += vm && vm->widgetId() == 3 && vm->displayMode() == PortEditorDisplayMode::KEYPANEL_MODE;
    EXPECT_EQ(found, 2);
    // The list's own count must agree with its content right away, as views bind to the count.
    EXPECT_EQ(state()->portEditorViewModels()->count(), list.size());
    EXPECT_EQ(alias<PortEditorViewModel>("portViewModel"), list.last().data());
}

// ---------------------------------------------------------------------------
// A connect answer of a status this client does not know.

TEST_F(ConnectHandlerTest, UnknownConnectStatusClosesTheConnectingDialogWithAnError)
{
    setConnection(IntercomConnectionState::CONNECTING);
    vs()->setIsIntercomConnectingWindowVisible(true);
    ASSERT_TRUE(receive(R"({"messageType":29,"status":42,"data":{"intercomName":"MAIN"}})"));
    EXPECT_FALSE(vs()->isIntercomConnectingWindowVisible());
    EXPECT_TRUE(vs()->isIntercomConnectFailureWindowVisible());
    EXPECT_EQ(app()->intercomConnectionStatus(), IntercomConnectionState::DISCONNECTED);
    EXPECT_EQ(app()->intercomConnectionError(), IntercomConnectionErrorType::UNKNOWN);
}

// ---------------------------------------------------------------------------
// The connect sequence's answers lost on the way: every step ends in the
// connected window or the failure window within the time-out.

namespace {

// Further request numbers. Note that 0 is a real message type, the resource list request, and
// doesn't mean "no request".
constexpr int ResourceListRequest = 0;
constexpr int IntercomDisconnect = 35;
constexpr int MatrixListRequest = 38;
constexpr int ColorsRequest = 100;

// Answers that move the connect sequence on: connected (status 4), then one matrix, then one
// resource of that matrix. Together they complete the sequence.
const char* const ConnectedAnswer =
    R"({"messageType":29,"status":4,"data":{"intercomName":"MAIN"}})";
const char* const MatrixListAnswer = R"({"messageType":39,"matrix":[{"matrixIndex":0}]})";
const char* const ResourceListAnswer =
    R"({"messageType":2,"resource":[{"resourceType":0,"resourceIndex":0,"matrixIndex":0}]})";

struct LostAnswerCase {
    const char* name;
    std::vector<const char*> answers;  // what arrives after the connect request
    int lastRequest;                   // the request whose answer never comes
};

// GoogleTest finds this through the argument's namespace, so it has to stand in the same one as
// the struct. Without it, a failed case would be printed as raw bytes.
void PrintTo(const LostAnswerCase& c, std::ostream* out)
{
    *out << c.name;
}

} // namespace

class LostConnectAnswerTest : public ConnectHandlerTest, public ::testing::WithParamInterface<LostAnswerCase> {};

// Stops the answers at a chosen step and checks both sides of the time-out: the sequence still
// waits after the last answer, then ends in the failure window with the half-built session
// removed.
TEST_P(LostConnectAnswerTest, EndsTheSessionAndShowsTheFailure)
{
    // Has to be set before the connect action starts the first wait.
    application->setConnectAnswerTimeout(std::chrono::milliseconds(60));
    send(IntercomConnectAction{QStringLiteral("10.0.0.9")});
    // Each pause of 40 ms is shorter than the limit of 60 ms, but two of them make 80 ms. The
    // cases with two answers therefore get through just when every answer starts the wait anew.
    for (const char* answer : GetParam().answers) {
        ASSERT_TRUE(receive(answer)) << answer;
        // Each answer restarts the wait for the next one.
        QTest::qWait(40);
    }
    ASSERT_EQ(requestTypes().back(), GetParam().lastRequest) << allRequests();
    // The status is CONNECTED while the connecting window is still up: the intercom has accepted,
    // but the lists that follow are not complete. The time-out has to cover this stretch too.
    EXPECT_EQ(app()->intercomConnectionStatus(), IntercomConnectionState::CONNECTED);
    EXPECT_TRUE(vs()->isIntercomConnectingWindowVisible());

    // Returns as soon as the window appears; 2000 ms is an upper bound that leaves room for a slow
    // machine.
    ASSERT_TRUE(QTest::qWaitFor([this] { return vs()->isIntercomConnectFailureWindowVisible(); }, 2000));
    // Lets work queued behind the window's flag finish before the rest of the state is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(vs()->isIntercomConnectingWindowVisible());
    EXPECT_FALSE(vs()->isIntercomConnectSuccessWindowVisible());
    EXPECT_EQ(app()->intercomConnectionStatus(), IntercomConnectionState::DISCONNECTED);
    EXPECT_EQ(app()->intercomConnectionError(), IntercomConnectionErrorType::NO_RESPONSE);
    EXPECT_EQ(active()->intercomStatus(), IntercomStatusState::UNABLE_TO_CONNECT);
    // The address stays for the failure dialog; the half-built session goes,
    // on the bridge too.
    EXPECT_EQ(active()->connectionString(), QStringLiteral("10.0.0.9"));
    EXPECT_TRUE(active()->deviceName().isEmpty());
    EXPECT_EQ(state()->matrixResources()->count(), 0);
    EXPECT_EQ(requestTypes().back(), IntercomDisconnect) << allRequests();
}

// After a direct connected answer the colors request (100) is the last one out. After a login it
// is the matrix list request (38), so the two paths to the same missing list end differently.
INSTANTIATE_TEST_SUITE_P(
    Steps, LostConnectAnswerTest,
    ::testing::Values(LostAnswerCase{"MatrixList", {ConnectedAnswer}, ColorsRequest},
                      LostAnswerCase{"ResourceList", {ConnectedAnswer, MatrixListAnswer}, ResourceListRequest},
                      LostAnswerCase{"LoginThenMatrixList",
                                     {R"({"messageType":29,"status":2,"data":{"intercomName":"MAIN"}})",
                                      R"({"messageType":34,"loginStatus":1})"},
                                     MatrixListRequest}),
    [](const ::testing::TestParamInfo<LostAnswerCase>& info) { return std::string(info.param.name); });

// The counterpart to the lost answers. Three pauses of 40 ms take 120 ms, twice the limit, and
// still no time-out may strike.
TEST_F(ConnectHandlerTest, AConnectSequenceAnsweredInFullStaysConnected)
{
    application->setConnectAnswerTimeout(std::chrono::milliseconds(60));
    send(IntercomConnectAction{QStringLiteral("10.0.0.9")});
    for (const char* answer : {ConnectedAnswer, MatrixListAnswer, ResourceListAnswer}) {
        QTest::qWait(40);
        ASSERT_TRUE(receive(answer)) << answer;
    }
    EXPECT_TRUE(vs()->isIntercomConnectSuccessWindowVisible());
    // With the list emptied here, a late disconnect or a repeated request during the next 200 ms
    // would show up at the end. That span is more than three limits long.
    requests.clear();
    QTest::qWait(200);
    EXPECT_EQ(app()->intercomConnectionStatus(), IntercomConnectionState::CONNECTED);
    EXPECT_FALSE(vs()->isIntercomConnectFailureWindowVisible());
    EXPECT_EQ(active()->deviceName(), QStringLiteral("MAIN"));
    EXPECT_TRUE(requests.empty()) << allRequests();
}

// ---------------------------------------------------------------------------
// The login step: a login request waits for its answer within the connect
// time-out, one at a time; a session that connects meanwhile is logged in;
// a secure intercom back after a loss asks the user again.

namespace {

constexpr int SecureLoginAnswer = 32;
// Status 3 asks for the secure login and status 2 for the plain one. Both carry the intercom's
// address, since these tests connect by host name and the login has to name the address.
const char* const SecureLoginNeeded =
    R"({"messageType":29,"status":3,"data":{"intercomName":"MAIN","ipAddress":"10.0.0.8"}})";
const char* const PlainLoginNeeded =
    R"({"messageType":29,"status":2,"data":{"intercomName":"MAIN","ipAddress":"10.0.0.8"}})";
// Names the user and address that the login tests use. The client checks the user, as the answer
// for "guest" further down shows.
const char* const Tokens =
    R"({"messageType":32,"username":"admin","token":"AAEC","clientLoginToken":"AwQF","intercomIP":"10.0.0.8"})";
const char* const LoginRefused = R"({"messageType":34,"loginStatus":2})";
const char* const LoggedIn = R"({"messageType":34,"loginStatus":1})";
// Message 30 reports the session's state without being asked, unlike message 29, which answers a
// connect request.
const char* const StatusConnected = R"({"messageType":30,"status":4})";
const char* const StatusLost = R"({"messageType":30,"status":1})";

struct LoginStepCase {
    const char* name;
    const char* connectAnswer;
    std::vector<const char*> answers; // what arrives after the login action
    std::vector<int> requests;        // what the client sent after the connect request
};

void PrintTo(const LoginStepCase& c, std::ostream* out)
{
    *out << c.name;
}

} // namespace

// Also serves the TEST_F tests below, which take no parameter and so must not call GetParam().
class LoginStepTest : public ConnectHandlerTest, public ::testing::WithParamInterface<LoginStepCase> {
protected:
    // Connected by a host name with a port, the login dialog up.
    void loginAsked(const char* answer)
    {
        application->setConnectAnswerTimeout(std::chrono::milliseconds(60));
        send(IntercomConnectAction{QStringLiteral("matrix.studio:27410")});
        ASSERT_TRUE(receive(answer));
        ASSERT_TRUE(vs()->isIntercomLoginWindowVisible());
        requests.clear();
    }
};

// Walks through the three stretches of a login: no limit while the user types, a limit from the
// login action on, and a fresh limit after each answer of the bridge.
TEST_P(LoginStepTest, AnUnansweredLoginEndsInTheFailureWindow)
{
    const LoginStepCase& c = GetParam();
    loginAsked(c.connectAnswer);
    // The user takes the time the user needs.
    QTest::qWait(150);
    // 150 ms is well past the limit of 60 ms, so a wait still running from the connect request
    // would have ended the attempt by now.
    EXPECT_TRUE(vs()->isIntercomLoginWindowVisible());
    EXPECT_FALSE(vs()->isIntercomConnectFailureWindowVisible());

    send(IntercomLoginAction{QStringLiteral("admin"), QStringLiteral("pw")});
    EXPECT_TRUE(vs()->isIntercomLoginPending());
    for (const char* answer : c.answers) {
        QTest::qWait(40);
        ASSERT_TRUE(receive(answer)) << answer;
    }
    EXPECT_EQ(requestTypes(), c.requests) << allRequests();
    EXPECT_TRUE(vs()->isIntercomLoginWindowVisible()) << "the answers restart the wait";

    ASSERT_TRUE(QTest::qWaitFor([this] { return vs()->isIntercomConnectFailureWindowVisible(); }, 2000));
    EXPECT_FALSE(vs()->isIntercomLoginWindowVisible());
    EXPECT_FALSE(vs()->isIntercomLoginPending());
    EXPECT_EQ(app()->intercomConnectionStatus(), IntercomConnectionState::DISCONNECTED);
    // A separate error from the NO_RESPONSE of a lost connect answer, so the failure window can
    // tell the two apart.
    EXPECT_EQ(app()->intercomConnectionError(), IntercomConnectionErrorType::LOGIN_NO_RESPONSE);
    EXPECT_EQ(active()->connectionString(), QStringLiteral("matrix.studio:27410"));
    EXPECT_TRUE(user()->password().isEmpty());
    // The bridge gives its half of the attempt up too.
    EXPECT_EQ(requestTypes().back(), IntercomDisconnect) << allRequests();
}

// The steps a login can get stuck at: the tokens don't come, the tokens come but the result
// doesn't, or the plain login gets no result.
INSTANTIATE_TEST_SUITE_P(
    Steps, LoginStepTest,
    ::testing::Values(LoginStepCase{"NoTokens", SecureLoginNeeded, {}, {UsernameAuthorization}},
                      LoginStepCase{"TokensButNoLoginAnswer", SecureLoginNeeded, {Tokens},
                                    {UsernameAuthorization, LoginRequest}},
                      LoginStepCase{"NoPlainLoginAnswer", PlainLoginNeeded, {}, {LoginRequest}}),
    [](const ::testing::TestParamInfo<LoginStepCase>& info) { return std::string(info.param.name); });

// A second login while one is pending is dropped, not queued: after two actions there is one
// request. The refusal ends the pending state and makes room for the next attempt.
TEST_F(LoginStepTest, ASecondLoginWaitsForTheFirstOnesAnswer)
{
    loginAsked(SecureLoginNeeded);
    send(IntercomLoginAction{QStringLiteral("admin"), QStringLiteral("pw")});
    send(IntercomLoginAction{QStringLiteral("admin"), QStringLiteral("pw")});
    EXPECT_EQ(requestTypes(), std::vector<int>{UsernameAuthorization}) << allRequests();
    ASSERT_TRUE(receive(Tokens));
    ASSERT_TRUE(receive(LoginRefused));
    EXPECT_FALSE(vs()->isIntercomLoginPending());
    EXPECT_TRUE(vs()->isIntercomAuthenticationErrorVisible());
    // Refused: the user's turn, for as long as it takes.
    QTest::qWait(150);
    EXPECT_TRUE(vs()->isIntercomLoginWindowVisible());
    // A new attempt starts again with a request for tokens (31); those of the refused login are
    // not reused.
    send(IntercomLoginAction{QStringLiteral("admin"), QStringLiteral("pw2")});
    EXPECT_EQ(requestTypes(), (std::vector<int>{UsernameAuthorization, LoginRequest, UsernameAuthorization}))
        << allRequests();
}

// A session repeats its token request until the answer comes: the same
// tokens again are the login under way, no new question.
TEST_F(LoginStepTest, TheSameTokensTwiceAreOneLogin)
{
    loginAsked(SecureLoginNeeded);
    send(IntercomLoginAction{QStringLiteral("admin"), QStringLiteral("pw")});
    ASSERT_TRUE(receive(Tokens));
    ASSERT_TRUE(receive(Tokens));
    EXPECT_EQ(requestTypes(), (std::vector<int>{UsernameAuthorization, LoginRequest})) << allRequests();
    EXPECT_FALSE(vs()->isIntercomLoginAgain());
    EXPECT_TRUE(vs()->isIntercomLoginPending());
    // New tokens instead: the session started the login anew, and asks.
    ASSERT_TRUE(receive(R"({"messageType":32,"username":"admin","token":"BBEC","clientLoginToken":"AwQF",)"
                        R"("intercomIP":"10.0.0.8"})"));
    // The password was dropped when the first tokens were used, so new ones can't be answered
    // without the user. The login therefore stops pending and the window asks again with the user
    // name filled in.
    EXPECT_TRUE(vs()->isIntercomLoginAgain());
    EXPECT_FALSE(vs()->isIntercomLoginPending());
    EXPECT_EQ(vs()->loginUsername(), QStringLiteral("admin"));
}

// The connected status can overtake the login's own answer. It has to complete the login by itself
// and go on to the matrix list.
TEST_F(LoginStepTest, AConnectedStatusWhileTheLoginIsAwaitedLogsIn)
{
    loginAsked(SecureLoginNeeded);
    send(IntercomLoginAction{QStringLiteral("admin"), QStringLiteral("pw")});
    ASSERT_TRUE(receive(Tokens));
    requests.clear();
    ASSERT_TRUE(receive(StatusConnected));
    EXPECT_EQ(app()->intercomConnectionStatus(), IntercomConnectionState::CONNECTED);
    EXPECT_FALSE(vs()->isIntercomLoginWindowVisible());
    EXPECT_FALSE(vs()->isIntercomLoginPending());
    EXPECT_EQ(active()->intercomStatus(), IntercomStatusState::CONNECTED);
    EXPECT_EQ(requestTypes(), std::vector<int>{MatrixListRequest}) << allRequests();
    // The login's own answer, should it follow, changes nothing.
    ASSERT_TRUE(receive(LoggedIn));
    EXPECT_EQ(requestTypes(), std::vector<int>{MatrixListRequest}) << allRequests();
}

// The bridge keeps no password: back after a loss, it asks through the
// tokens' answer; the user logs in again with the user name filled and the
// session goes on with its pending changes.
TEST_F(LoginStepTest, ASecureIntercomBackAfterALossAsksTheUserAgain)
{
    loginAsked(SecureLoginNeeded);
    send(IntercomLoginAction{QStringLiteral("admin"), QStringLiteral("pw")});
    ASSERT_TRUE(receive(Tokens));
    ASSERT_TRUE(receive(LoggedIn));
    // Gives the session something to lose. The value of 3 has to survive both the loss and the
    // second login.
    app()->setPendingChangesCount(3);
    ASSERT_TRUE(receive(StatusLost));
    ASSERT_TRUE(vs()->isIntercomConnectionLostWindowVisible());
    requests.clear();

    // Asked for another user than the one who logged in: not this session's.
    ASSERT_TRUE(receive(R"({"messageType":32,"username":"guest","token":"AAEC","clientLoginToken":"AwQF",)"
                        R"("intercomIP":"10.0.0.8"})"));
    EXPECT_TRUE(vs()->isIntercomConnectionLostWindowVisible());
    EXPECT_FALSE(vs()->isIntercomLoginWindowVisible());

    ASSERT_TRUE(receive(Tokens));
    // The first login used up the password, so the tokens can't be answered on their own and have
    // to bring the login window back.
    EXPECT_TRUE(requests.empty()) << "no password to send: " << allRequests();
    EXPECT_FALSE(vs()->isIntercomConnectionLostWindowVisible());
    EXPECT_TRUE(vs()->isIntercomLoginWindowVisible());
    EXPECT_TRUE(vs()->isIntercomLoginAgain());
    EXPECT_EQ(vs()->loginUsername(), QStringLiteral("admin"));
    // The user's time: no time-out while the user types.
    QTest::qWait(150);
    EXPECT_TRUE(vs()->isIntercomLoginWindowVisible());

    send(IntercomLoginAction{QStringLiteral("admin"), QStringLiteral("pw")});
    // The same tokens as before are accepted here because a new login has been started. Repetition
    // counts as a duplicate just within one login.
    ASSERT_TRUE(receive(Tokens));
    ASSERT_EQ(requestTypes(), (std::vector<int>{UsernameAuthorization, LoginRequest})) << allRequests();
    // The login names the address the intercom reported, not the host name with port the user
    // connected by.
    EXPECT_EQ(requests[1]["intercomIP"].asString(), "10.0.0.8");
    ASSERT_TRUE(receive(StatusConnected));
    ASSERT_TRUE(receive(LoggedIn));
    EXPECT_EQ(app()->intercomConnectionStatus(), IntercomConnectionState::CONNECTED);
    // A return after a loss shows the reconnected window.
    EXPECT_TRUE(vs()->isIntercomReconnectedWindowVisible());
    EXPECT_FALSE(vs()->isIntercomLoginWindowVisible());
    EXPECT_FALSE(vs()->isIntercomLoginAgain());
    EXPECT_EQ(app()->pendingChangesCount(), 3);
    EXPECT_TRUE(user()->password().isEmpty());
}

// The same time-out has another outcome once a session existed: instead of the failure window, the
// connection lost window comes back and the session goes on waiting for the intercom.
TEST_F(LoginStepTest, ALoginAgainAfterALossThatGetsNoAnswerWaitsForTheIntercomAgain)
{
    loginAsked(SecureLoginNeeded);
    send(IntercomLoginAction{QStringLiteral("admin"), QStringLiteral("pw")});
    ASSERT_TRUE(receive(Tokens));
    ASSERT_TRUE(receive(LoggedIn));
    ASSERT_TRUE(receive(StatusLost));
    ASSERT_TRUE(receive(Tokens));
    send(IntercomLoginAction{QStringLiteral("admin"), QStringLiteral("pw")});

    // The limit of 60 ms set in loginAsked() still applies and runs from the second login action.
    ASSERT_TRUE(QTest::qWaitFor([this] { return vs()->isIntercomConnectionLostWindowVisible(); }, 2000));
    EXPECT_FALSE(vs()->isIntercomLoginWindowVisible());
    EXPECT_FALSE(vs()->isIntercomLoginPending());
    EXPECT_TRUE(user()->password().isEmpty());
    EXPECT_EQ(app()->intercomConnectionStatus(), IntercomConnectionState::DISCONNECTED);
    EXPECT_FALSE(active()->connectionString().isEmpty()) << "the session is kept for its return";
}
