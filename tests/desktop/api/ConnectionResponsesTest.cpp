/*
 * Drives the handler with connect, login, authorisation, status, endpoint and discovery messages,
 * and checks the application state, the window flags, the active intercom, the connection history
 * and the requests sent in return. Tables of cases cover the status codes and the conditions for a
 * secure login, while single tests cover matching rules and sequences of messages. Each test first
 * sets the connection state it depends on, because several messages are handled differently or
 * ignored according to it. Where one test sends several messages, models and recorded requests
 * carry over unless the test resets them.
 */
#include "../HandlerFixture.h"

#include <QString>

#include <string>

using namespace zorvan_desktopclient;

namespace {

// The extra text is added inside the data object after resourceCounts, so it needs a leading
// comma. It can repeat a key given earlier, which is how a case turns isUnicodeSupported from
// false to true.
std::string connectResponse(int status, const std::string& previewExtra = std::string())
{
    return R"({"messageType":29,"status":)" + std::to_string(status)
        + R"(,"data":{"intercomName":"MAIN","intercomDescription":"Studio","deviceType":2,"partnerIp":"10.0.0.9",)"
          R"("ipAddress":"10.0.0.8","isUnicodeSupported":false,"usesSecondaryDescriptions":true,"frameCount":2,)"
          R"("portCount":64,"keyCountPerPage":24,"talkLayerCount":4,"isPPLIKeyAssignmentSupported":true,)"
          R"("resourceCounts":{"partyLineCount":12,"ifbCount":8})"
        + previewExtra + "}}";
}

// These are compared with the message types of the recorded requests. The comparison covers the
// whole vector, so a missing, additional or reordered request fails.
constexpr int MatrixListRequest = 38;
constexpr int ColorsRequest = 100;
constexpr int LoginRequest = 33;

} // namespace

struct ConnectCase {
    int status;
    IntercomConnectionState::Type connection;
    IntercomStatusState::Type intercomStatus;
    bool failureDialog;
    bool conflictDialog;
    bool loginDialog;
    // STANDBY is also the value the test sets beforehand, so for statuses 0, 2, 3 and 4 it means
    // that the answer leaves the error alone.
    IntercomConnectionErrorType::Type error;
    std::vector<int> requests;
};

// The TEST_F tests below share this class for its fixture only. They must not call GetParam(),
// which has a value only inside a TEST_P.
class ConnectResponseTest : public HandlerFixture, public ::testing::WithParamInterface<ConnectCase> {};

TEST_P(ConnectResponseTest, SetsStateDialogsAndRequests)
{
    const ConnectCase& c = GetParam();
    // The starting values are chosen so that a change can be seen: the connecting window is open
    // and file mode is on, and each has to be either changed or left alone depending on the
    // status.
    setConnection(IntercomConnectionState::CONNECTING);
    app()->setIntercomConnectionError(IntercomConnectionErrorType::STANDBY);
    vs()->setIsIntercomConnectingWindowVisible(true);
    alias<FileModeModel>("fileModeModel")->setIsInFileMode(true);

    ASSERT_TRUE(receive(connectResponse(c.status)));

    EXPECT_EQ(app()->intercomConnectionStatus(), c.connection);
    EXPECT_EQ(active()->intercomStatus(), c.intercomStatus);
    EXPECT_EQ(vs()->isIntercomConnectFailureWindowVisible(), c.failureDialog);
    EXPECT_EQ(vs()->isIntercomCapabilityConflictWindowVisible(), c.conflictDialog);
    EXPECT_EQ(vs()->isIntercomLoginWindowVisible(), c.loginDialog);
    EXPECT_EQ(app()->intercomConnectionError(), c.error);
    EXPECT_EQ(requestTypes(), c.requests);
    // Connected leaves the connecting dialog to the data load; every other
    // answer closes it.
    EXPECT_EQ(vs()->isIntercomConnectingWindowVisible(), c.status == 4);
    // Only a completed connection ends file mode. A request for a login, statuses 2 and 3, leaves
    // it on until the login succeeds.
    EXPECT_EQ(alias<FileModeModel>("fileModeModel")->isInFileMode(), c.status != 4);
}

// Statuses 2 and 3 keep the attempt in CONNECTING and open the login window; they differ only in
// the intercom status. Status 8 gives the same connection state and error as status 1 but opens
// the capability conflict window instead of the failure window. Status 0 opens no window at all.
INSTANTIATE_TEST_SUITE_P(
    Statuses, ConnectResponseTest,
    ::testing::Values(
        ConnectCase{0, IntercomConnectionState::UNKNOWN, IntercomStatusState::UNKNOWN, false, false, false,
                    IntercomConnectionErrorType::STANDBY, {}},
        ConnectCase{1, IntercomConnectionState::DISCONNECTED, IntercomStatusState::UNABLE_TO_CONNECT, true, false,
                    false, IntercomConnectionErrorType::NO_RESPONSE, {}},
        ConnectCase{2, IntercomConnectionState::CONNECTING, IntercomStatusState::INSECURE_AUTH_NEEDED, false, false,
                    true, IntercomConnectionErrorType::STANDBY, {}},
        ConnectCase{3, IntercomConnectionState::CONNECTING, IntercomStatusState::SECURE_AUTH_NEEDED, false, false,
                    true, IntercomConnectionErrorType::STANDBY, {}},
        ConnectCase{4, IntercomConnectionState::CONNECTED, IntercomStatusState::CONNECTED, false, false, false,
                    IntercomConnectionErrorType::STANDBY, {MatrixListRequest, ColorsRequest}},
        ConnectCase{5, IntercomConnectionState::DISCONNECTED, IntercomStatusState::UNSUPPORTED, true, false, false,
                    IntercomConnectionErrorType::UNSUPPORTED, {}},
        ConnectCase{6, IntercomConnectionState::DISCONNECTED, IntercomStatusState::STANDBY, true, false, false,
                    IntercomConnectionErrorType::STANDBY, {}},
        ConnectCase{7, IntercomConnectionState::DISCONNECTED, IntercomStatusState::NO_SESSIONS, true, false, false,
                    IntercomConnectionErrorType::NO_AVAILABLE_SESSION, {}},
        ConnectCase{8, IntercomConnectionState::DISCONNECTED, IntercomStatusState::UNABLE_TO_CONNECT, false, true,
                    false, IntercomConnectionErrorType::NO_RESPONSE, {}}));

// An answer the client does not know must not leave the connecting dialog up.
TEST_F(ConnectResponseTest, UnknownStatusEndsTheAttemptWithAnError)
{
    setConnection(IntercomConnectionState::CONNECTING);
    vs()->setIsIntercomConnectingWindowVisible(true);
    // 42 lies outside the statuses 0 to 8 in the table. In contrast to status 0, it must open the
    // failure window and set the UNKNOWN error.
    ASSERT_TRUE(receive(connectResponse(42)));
    EXPECT_EQ(app()->intercomConnectionStatus(), IntercomConnectionState::DISCONNECTED);
    EXPECT_FALSE(vs()->isIntercomConnectingWindowVisible());
    EXPECT_TRUE(vs()->isIntercomConnectFailureWindowVisible());
    EXPECT_EQ(app()->intercomConnectionError(), IntercomConnectionErrorType::UNKNOWN);
    EXPECT_TRUE(requests.empty());
}

TEST_F(ConnectResponseTest, LoginRequestFillsActiveIntercomFromPreview)
{
    // Status 3 asks for a login, so the connection is not yet made, and the preview in the data
    // object must already be copied to the active intercom.
    ASSERT_TRUE(receive(connectResponse(3)));
    EXPECT_EQ(active()->deviceName(), "MAIN");
    EXPECT_EQ(active()->description(), "Studio");
    EXPECT_EQ(active()->ipPartner(), "10.0.0.9");
    EXPECT_EQ(active()->portCount(), 64);
    EXPECT_EQ(active()->keyCountPerPage(), 24);
    EXPECT_EQ(active()->talkLevelCount(), 4);
    EXPECT_EQ(active()->partyLineCount(), 12);
    EXPECT_EQ(active()->ifbCount(), 8);
    EXPECT_EQ(active()->specialListCount(), 0);  // not given: copied as read
    EXPECT_TRUE(active()->isPPLKeyAssignmentSupported());
    EXPECT_TRUE(app()->showSecondaryDescriptions() == true);
}

TEST_F(ConnectResponseTest, Alpha8ULoweredOnlyWithoutUnicode)
{
    struct Case {
        AlphaFormat::Type before;
        bool unicode;
        AlphaFormat::Type after;
    };
    // The format falls back from ALPHA_8U to ALPHA_8 only when the intercom lacks Unicode. ALPHA_6
    // stays as it is without Unicode, so the fallback must not touch other formats.
    for (const Case& c : {Case{AlphaFormat::ALPHA_8U, false, AlphaFormat::ALPHA_8},
                          Case{AlphaFormat::ALPHA_8U, true, AlphaFormat::ALPHA_8U},
                          Case{AlphaFormat::ALPHA_6, false, AlphaFormat::ALPHA_6}}) {
        app()->setApplicationAlphaLength(c.before);
        // For the Unicode case the key appears twice in the data, first false and then true, and
        // the case relies on the later value being used.
        ASSERT_TRUE(receive(connectResponse(2, c.unicode ? R"(,"isUnicodeSupported":true)" : "")));
        EXPECT_EQ(app()->applicationAlphaLength(), c.after) << c.before << " " << c.unicode;
    }
}

TEST_F(ConnectResponseTest, HistoryMatchesConnectionStringIgnoringCaseForConnectOnly)
{
    // Differs from the history entry below only in upper and lower case, which is what separates
    // the two lookups in this test.
    active()->setConnectionString("Studio.Local");
    auto* settings = alias<ApplicationSettings>("applicationSettings");
    auto entry = context.build<IntercomConnectionHistoryEntry>();
    entry->setConnectionString("studio.local");
    // The type has to agree with the device type in the connect answer as well, since an entry of
    // another type is not reused; the next test covers that.
    entry->setIntercomType(IntercomDeviceType::HESTRA);
    settings->intercomConnectionHistoryEntrys()->append(entry);

    ASSERT_TRUE(receive(connectResponse(4)));
    EXPECT_EQ(settings->intercomConnectionHistoryEntrys()->list().size(), 1);
    // A timestamp above zero shows that the existing entry was refreshed, not merely that no
    // second one was added.
    EXPECT_GT(entry->lastConnectionTimestamp(), 0u);

    // The login compares exactly: a second entry.
    setConnection(IntercomConnectionState::CONNECTING);
    ASSERT_TRUE(receive(R"({"messageType":34,"loginStatus":1})"));
    ASSERT_EQ(settings->intercomConnectionHistoryEntrys()->list().size(), 2);
    const auto added = settings->intercomConnectionHistoryEntrys()->list().at(1);
    // The login message holds only a status. The new entry therefore takes its connection string
    // from the active intercom, and its name, port count and partner address from the preview
    // stored by the connect answer before it.
    EXPECT_EQ(added->connectionString(), "Studio.Local");
    EXPECT_EQ(added->intercomName(), "MAIN");
    EXPECT_EQ(added->intercomPortCount(), 64);
    EXPECT_EQ(added->partnerConnectionString(), "10.0.0.9");
}

TEST_F(ConnectResponseTest, HistoryOfAnotherIntercomTypeGetsNewEntry)
{
    active()->setConnectionString("10.0.0.8");
    auto* settings = alias<ApplicationSettings>("applicationSettings");
    auto entry = context.build<IntercomConnectionHistoryEntry>();
    entry->setConnectionString("10.0.0.8");
    // The address is identical to the active one, so the type is the only reason for not reusing
    // this entry.
    entry->setIntercomType(IntercomDeviceType::PRAX2);
    settings->intercomConnectionHistoryEntrys()->append(entry);
    ASSERT_TRUE(receive(connectResponse(4)));
    EXPECT_EQ(settings->intercomConnectionHistoryEntrys()->list().size(), 2);
    // The old entry must stay untouched: its timestamp is still zero although the list has grown
    // to two.
    EXPECT_EQ(entry->lastConnectionTimestamp(), 0u);
}

// Login responses --------------------------------------------------------------

struct LoginCase {
    int status;
    IntercomConnectionState::Type connection;
    bool authError;
    bool loginDialog;
    std::vector<int> requests;
};

// Also serves as a plain fixture for the two TEST_F tests after the table, which set up their own
// state and do not read a parameter.
class LoginResponseTest : public HandlerFixture, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginResponseTest, AppliesStatusAndWipesPassword)
{
    const LoginCase& c = GetParam();
    setConnection(IntercomConnectionState::CONNECTING);
    // The window starts open, so the table can tell success, which closes it, from the other
    // statuses, which leave it open for another try.
    vs()->setIsIntercomLoginWindowVisible(true);
    alias<UserModel>("currentUser")->setPassword("secret");
    ASSERT_TRUE(receive(R"({"messageType":34,"loginStatus":)" + std::to_string(c.status) + "}"));
    EXPECT_EQ(app()->intercomConnectionStatus(), c.connection);
    EXPECT_EQ(vs()->isIntercomAuthenticationErrorVisible(), c.authError);
    EXPECT_EQ(vs()->isIntercomLoginWindowVisible(), c.loginDialog);
    EXPECT_EQ(requestTypes(), c.requests);
    // The password has to be gone whatever the status, including success and the unlisted value 9,
    // so a further attempt needs it entered again.
    EXPECT_TRUE(alias<UserModel>("currentUser")->password().isEmpty());
}

// Only status 2 raises the authentication error. Status 9 stands for a value beyond the others and
// must behave like 3 to 5: still connecting, window open, nothing sent. Success asks for the
// matrix list alone, whereas connect status 4 also asks for the colours.
INSTANTIATE_TEST_SUITE_P(
    Statuses, LoginResponseTest,
    ::testing::Values(LoginCase{1, IntercomConnectionState::CONNECTED, false, false, {MatrixListRequest}},
                      LoginCase{2, IntercomConnectionState::CONNECTING, true, true, {}},
                      LoginCase{3, IntercomConnectionState::CONNECTING, false, true, {}},
                      LoginCase{4, IntercomConnectionState::CONNECTING, false, true, {}},
                      LoginCase{5, IntercomConnectionState::CONNECTING, false, true, {}},
                      LoginCase{9, IntercomConnectionState::CONNECTING, false, true, {}}));

// Nothing of a success may take effect here. The open login window, the lack of requests and the
// empty history each stand for one step that must be skipped.
TEST_F(LoginResponseTest, SuccessWhileConnectedIsIgnored)
{
    setConnection(IntercomConnectionState::CONNECTED);
    vs()->setIsIntercomLoginWindowVisible(true);
    ASSERT_TRUE(receive(R"({"messageType":34,"loginStatus":1})"));
    EXPECT_TRUE(vs()->isIntercomLoginWindowVisible());
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(alias<ApplicationSettings>("applicationSettings")->intercomConnectionHistoryEntrys()->list().isEmpty());
}

TEST_F(LoginResponseTest, SuccessShowsConnectingAndMarksIntercomConnected)
{
    setConnection(IntercomConnectionState::CONNECTING);
    alias<FileModeModel>("fileModeModel")->setIsInFileMode(true);
    ASSERT_TRUE(receive(R"({"messageType":34,"loginStatus":1})"));
    // After a login the connecting window is opened again, since the login window had taken its
    // place when the connect answer asked for credentials.
    EXPECT_TRUE(vs()->isIntercomConnectingWindowVisible());
    EXPECT_EQ(active()->intercomStatus(), IntercomStatusState::CONNECTED);
    EXPECT_FALSE(alias<FileModeModel>("fileModeModel")->isInFileMode());
}

// Secure login -----------------------------------------------------------------

struct AuthorisationCase {
    // Becomes part of the generated test name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    IntercomConnectionState::Type connection;
    QString storedUser;
    QString storedPassword;
    QString activeAddress;
    QString reportedAddress; // the address the bridge's connect answer named
    bool sent;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// AuthorisationCase. Failures then show the case name instead of a dump of the raw bytes.
void PrintTo(const AuthorisationCase& c, std::ostream* out)
{
    *out << c.name;
}

class AuthorisationTest : public HandlerFixture, public ::testing::WithParamInterface<AuthorisationCase> {};

TEST_P(AuthorisationTest, SendsSecureLoginOnlyForOwnLoginAndWipesPassword)
{
    const AuthorisationCase& c = GetParam();
    setConnection(c.connection);
    auto* user = alias<UserModel>("currentUser");
    user->setUsername(c.storedUser);
    user->setPassword(c.storedPassword);
    active()->setConnectionString(c.activeAddress);
    active()->setIpAddress(c.reportedAddress);
    ASSERT_TRUE(receive(R"({"messageType":32,"username":"admin","token":"tok","clientLoginToken":"ctok",)"
                        R"("intercomIP":"10.0.0.8"})"));
    if (c.sent) {
        // ASSERT rather than EXPECT, because the lines below index the first request and must not
        // run when there is none.
        ASSERT_EQ(requestTypes(), std::vector<int>{LoginRequest});
        EXPECT_EQ(requests[0]["username"].asString(), "admin");
        EXPECT_EQ(requests[0]["intercomIP"].asString(), "10.0.0.8");
        EXPECT_TRUE(requests[0]["isSecure"].asBool());
        // The digest form is sent, never the plain password.
        EXPECT_NE(requests[0]["password"].asString(), "pw");
    } else {
        EXPECT_TRUE(requests.empty());
    }
    // Holds for refused answers as well: a token for another user or address also uses up the
    // stored password.
    EXPECT_TRUE(user->password().isEmpty());
}

// The bridge names the matrix by its address, whatever form the selection
// took: an answer for the address it reported is this connection's.
INSTANTIATE_TEST_SUITE_P(
    Cases, AuthorisationTest,
    ::testing::Values(
        AuthorisationCase{"own", IntercomConnectionState::CONNECTING, "admin", "pw", "10.0.0.8", "", true},
        AuthorisationCase{"ownAddressUnknown", IntercomConnectionState::CONNECTING, "admin", "pw", "", "", true},
        AuthorisationCase{"ownSelectedWithAPort", IntercomConnectionState::CONNECTING, "admin", "pw",
                          "10.0.0.8:27410", "10.0.0.8", true},
        AuthorisationCase{"ownSelectedByHostName", IntercomConnectionState::CONNECTING, "admin", "pw",
                          "matrix.studio", "10.0.0.8", true},
        AuthorisationCase{"ownAfterALoss", IntercomConnectionState::DISCONNECTED, "admin", "pw",
                          "matrix.studio:27410", "10.0.0.8", true},
        AuthorisationCase{"otherUser", IntercomConnectionState::CONNECTING, "guest", "pw", "10.0.0.8", "", false},
        AuthorisationCase{"otherAddress", IntercomConnectionState::CONNECTING, "admin", "pw", "10.0.0.7", "", false},
        AuthorisationCase{"otherReportedAddress", IntercomConnectionState::CONNECTING, "admin", "pw",
                          "matrix.studio", "10.0.0.7", false},
        AuthorisationCase{"noPasswordHeld", IntercomConnectionState::CONNECTING, "admin", "", "10.0.0.8", "", false},
        AuthorisationCase{"alreadyConnected", IntercomConnectionState::CONNECTED, "admin", "pw", "10.0.0.8", "",
                          false}),
    [](const auto& info) { return std::string(info.param.name); });

// Messages and endpoint information ------------------------------------------

TEST_F(HandlerFixture, MessageTimeoutShowsDialogOnlyWhileConnected)
{
    struct Case {
        IntercomConnectionState::Type connection;
        int status;
        bool timeout;
    };
    // Only status 5 in the CONNECTED state opens the time-out window. The second and third cases
    // change just the state and the last one just the status, so each condition is tested alone.
    for (const Case& c : {Case{IntercomConnectionState::CONNECTED, 5, true},
                          Case{IntercomConnectionState::CONNECTING, 5, false},
                          Case{IntercomConnectionState::DISCONNECTED, 5, false},
                          Case{IntercomConnectionState::CONNECTED, 4, false}}) {
        setConnection(c.connection);
        vs()->setIsTimeoutWindowVisible(false);
        // Opened before each pass because a shown time-out closes it. In the other cases it must
        // stay open, so this message does not end a running attempt.
        vs()->setIsIntercomConnectingWindowVisible(true);
        ASSERT_TRUE(receive(R"({"messageType":14,"status":)" + std::to_string(c.status)
                            + R"(,"errorMessage":"late"})"));
        EXPECT_EQ(vs()->isTimeoutWindowVisible(), c.timeout);
        EXPECT_EQ(vs()->isIntercomConnectingWindowVisible(), !c.timeout);
    }
}

// A failure the bridge words itself is shown to the user in its own window;
// a refused apply (an intercom failure while connected) also reads the
// bridge's pending counts back, since its edits are pending there again. A
// success with a text (an apply made, with what did not last) is shown as a
// notice, not as a failure. A time-out keeps to the time-out window, and a
// message without text shows nothing.
TEST_F(HandlerFixture, ABridgeFailureIsShownAndARefusalReadsTheCountsBack)
{
    struct Case {
        const char* name;
        IntercomConnectionState::Type connection;
        int status;
        const char* text;
        bool shown;
        bool countsRead;
    };
    // The counts are read back only for status 3 with a text while connected. The second case
    // drops the connection and the third changes the status, and both still show the text but send
    // nothing. Status 1 needs a text to be shown at all.
    const Case cases[] = {
        {"refused while connected", IntercomConnectionState::CONNECTED, 3,
         "Changes not applied: NAK. The edits are pending again.", true, true},
        {"refused after the connection went", IntercomConnectionState::DISCONNECTED, 3, "Changes not applied: NAK.",
         true, false},
        {"another failure", IntercomConnectionState::CONNECTED, 2, "Something failed <b>here</b>", true, false},
        {"a time-out", IntercomConnectionState::CONNECTED, 5, "Connection issues, timeout reached.", false, false},
        {"no text", IntercomConnectionState::CONNECTED, 3, "", false, false},
        {"a success told", IntercomConnectionState::CONNECTED, 1,
         "Changes applied, but the simulated intercom keeps no frame mapping; its own values are shown again.", true,
         false},
        {"a success without text", IntercomConnectionState::CONNECTED, 1, "", false, false},
    };
    for (const Case& c : cases) {
        // Adds the case name to failures inside the loop, which would otherwise all point to the
        // same lines.
        SCOPED_TRACE(c.name);
        setConnection(c.connection);
        vs()->setIsBridgeMessageWindowVisible(false);
        vs()->setBridgeMessageText(QString());
        // A notice before leaves no kind behind.
        vs()->setIsBridgeMessageNotice(c.status != 1);
        // The recorded requests belong to the fixture and outlive a pass, so without this the
        // request from the first case would be counted in the following ones.
        requests.clear();
        // Built as a JSON value instead of a joined string, so the writer takes care of any
        // escaping the texts need.
        Json::Value message;
        message["messageType"] = 14;
        message["status"] = c.status;
        message["errorMessage"] = c.text;
        ASSERT_TRUE(receive(message.toStyledString()));
        EXPECT_EQ(vs()->isBridgeMessageWindowVisible(), c.shown);
        // The text must reach the model unchanged, so the markup in the third case is expected as
        // literal characters. Cases that show nothing must also leave the cleared text empty.
        EXPECT_EQ(vs()->bridgeMessageText(), c.shown ? QString::fromUtf8(c.text) : QString());
        if (c.shown) {
            EXPECT_EQ(vs()->isBridgeMessageNotice(), c.status == 1);
            EXPECT_EQ(vs()->bridgeMessageTitle(), QString());
        }
        const auto sent = requestTypes();
        // Stops the test here if the number is wrong, since the checks below read the first
        // request.
        ASSERT_EQ(sent.size(), c.countsRead ? 1u : 0u);
        if (c.countsRead) {
            EXPECT_EQ(sent[0], static_cast<int>(BrimbleAPI::MessageTypes::ChangeRequest));
            // The read-back is sent as a change request of the clearing type whose resource holds
            // nothing, so the request itself names nothing to clear.
            EXPECT_EQ(requests[0]["type"].asInt(), static_cast<int>(BrimbleAPI::ChangeType::ClearResourceSpecific));
            EXPECT_TRUE(requests[0]["resource"].empty()) << "nothing is cleared";
        }
    }
}

TEST_F(HandlerFixture, EndpointInformationSetsBridgeVersionInAnyState)
{
    // No connection state is set before this message, in contrast to the tests whose result
    // depends on it.
    ASSERT_TRUE(receive(R"({"messageType":37,"applicationVersion":"2.1.0","brimbleAPIVersion":"7"})"));
    EXPECT_EQ(app()->bridgeVersionString(), "2.1.0");
}

// Discovery --------------------------------------------------------------------

namespace {

// Address and name are inserted without JSON escaping, so pass plain text. The session counts and
// the device type are fixed, which is where the expected 4 for maxSessions comes from.
std::string device(const char* address, const char* name, bool supported)
{
    return std::string(R"({"ipAddress":")") + address + R"(","name":")" + name + R"(","supported":)"
        + (supported ? "true" : "false") + R"(,"maxSessions":4,"availableSessions":3,"deviceType":2})";
}

// Puts a comma before each device except the first; an empty vector gives an empty detectedDevices
// array, which is valid JSON.
std::string intercomList(const std::vector<std::string>& devices)
{
    std::string list;
    for (const auto& d : devices)
        list += (list.empty() ? "" : ",") + d;
    return R"({"messageType":12,"detectedDevices":[)" + list + "]}";
}

} // namespace

TEST_F(HandlerFixture, IntercomListAddsEachAddressOnceAndUpdatesInPlace)
{
    auto* available = alias<ApplicationState>("appState")->availableIntercoms();
    ASSERT_TRUE(receive(intercomList({})));
    EXPECT_TRUE(available->list().isEmpty());

    ASSERT_TRUE(receive(intercomList({device("10.0.0.1", "A", true), device("10.0.0.1", "A2", false),
                                      device("Host", "H", true), device("host", "h", true)})));
    ASSERT_EQ(available->list().size(), 3);
    auto first = available->list().at(0);
    EXPECT_EQ(first->deviceName(), "A2");
    EXPECT_EQ(first->intercomStatus(), IntercomStatusState::UNSUPPORTED);
    EXPECT_EQ(first->maxSessions(), 4);

    ASSERT_TRUE(receive(intercomList({device("10.0.0.1", "A", true)})));
    // The new list names one device only, yet the entries it leaves out are kept: a list adds and
    // updates but does not remove.
    EXPECT_EQ(available->list().size(), 3);
    // Compares the entry itself, not its contents, so replacing it with a new object would fail
    // even with equal values.
    EXPECT_EQ(available->list().at(0), first);
    // A device reported as supported again goes back from UNSUPPORTED to UNKNOWN, since discovery
    // alone says nothing about a connection.
    EXPECT_EQ(first->intercomStatus(), IntercomStatusState::UNKNOWN);
    EXPECT_EQ(first->deviceName(), "A");
}

TEST_F(HandlerFixture, IntercomListUpdatesActiveIntercomOnlyWhileNotConnected)
{
    auto* available = alias<ApplicationState>("appState")->availableIntercoms();
    // Matches the address of the device sent below, so that device is the active intercom and must
    // not also appear among the available ones.
    active()->setConnectionString("10.0.0.8");
    active()->setDeviceName("MAIN");
    active()->setIntercomStatus(IntercomStatusState::CONNECTED);

    // While connected, a discovery result must not overwrite the name and status of the intercom
    // in use, even though the address matches.
    setConnection(IntercomConnectionState::CONNECTED);
    ASSERT_TRUE(receive(intercomList({device("10.0.0.8", "OTHER", false)})));
    EXPECT_EQ(active()->deviceName(), "MAIN");
    EXPECT_EQ(active()->intercomStatus(), IntercomStatusState::CONNECTED);
    EXPECT_TRUE(available->list().isEmpty());

    // The same message now goes through: the active intercom takes over name and status, and the
    // list of available intercoms still stays empty.
    setConnection(IntercomConnectionState::DISCONNECTED);
    ASSERT_TRUE(receive(intercomList({device("10.0.0.8", "OTHER", false)})));
    EXPECT_EQ(active()->deviceName(), "OTHER");
    EXPECT_EQ(active()->intercomStatus(), IntercomStatusState::UNSUPPORTED);
    EXPECT_TRUE(available->list().isEmpty());
}
