// The real orvelbridge program (HOME in a temporary folder) with a client on
// loopback selecting the fake matrix by "address:port": the selection is
// answered, the login goes through, a lost matrix is reported and its return
// brings the connection back.

#include "LiveTestSupport.h"

#include "CoreTestSupport.h"
#include "NextMessage.h"
#include "MessageTestSupport.h"
#include "TestSupport.h"

#include "messages/Messages.h"
#include "utilities/Base64.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace LiveTest;
using CoreTest::BridgeProcess;
using CoreTest::TemporaryHome;
using MessageTest::FromText;
using MessageTest::Write;
using ServerTest::TestClient;
using Status = BrimbleAPI::IntercomStatus;

namespace {

// The bridge's session runs on the real clock: a silent matrix takes seconds
// to be declared lost.
constexpr auto Patience = 60s;

// The next connection status notification whose status is one of `wanted`.
std::shared_ptr<BrimbleMessages::IntercomStatusChanged> NextStatus(TestClient& client, std::vector<Status> wanted)
{
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (std::chrono::steady_clock::now() < deadline) {
        auto status = CoreTest::NextOfType<BrimbleMessages::IntercomStatusChanged>(client, BrimbleAPI::IntercomStatusChanged,
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
        if (!status)
            break;
        if (std::find(wanted.begin(), wanted.end(), status->GetStatus()) != wanted.end())
            return status;
    }
    return nullptr;
}

TEST(LiveBridgeProgram, SelectsLogsInLosesAndRegainsTheMatrix)
{
    FakeMatrix matrix;
    ScriptLiveMatrix(matrix);
    TemporaryHome home;
    BridgeProcess bridge(home);
    const int port = bridge.WaitListening();
    ASSERT_GT(port, 0) << bridge.Console();
    TestClient client(port);
    ASSERT_TRUE(client.WaitOpen());

    BrimbleMessages::SetIntercomRequest select;
    select.SetIntercomIP("127.0.0.1:" + std::to_string(matrix.GetEndpoint().port));
    client.Send(Write(select));
    // The matrix asks for a login: that is the first settled state.
    auto selected = CoreTest::NextOfType<BrimbleMessages::SetIntercomResponse>(client, BrimbleAPI::SetIntercomResponse, Patience);
    ASSERT_TRUE(selected) << home.Log();
    EXPECT_EQ(selected->GetStatus(), Status::InsecureAuthNeeded) << home.Log();
    EXPECT_EQ(selected->GetPreview().GetIpAddress(), "127.0.0.1");

    BrimbleMessages::LoginRequest login(false);
    login.SetUsername("operator");
    login.SetIntercomIP("127.0.0.1");
    login.SetPassword("secret");
    client.Send(Write(login));
    auto loggedIn = CoreTest::NextOfType<BrimbleMessages::LoginResponse>(client, BrimbleAPI::LoginResponse, Patience);
    ASSERT_TRUE(loggedIn) << home.Log();
    EXPECT_EQ(loggedIn->GetLoginStatus(), BrimbleAPI::AuthStatus::LoggedIn);
    EXPECT_GE(matrix.CountOf(kLogin), 1u);

    Silence(matrix);
    ASSERT_TRUE(NextStatus(client, {Status::UnableToConnect})) << home.Log();
    EXPECT_TRUE(home.WaitForLog("OnIntercomSessionStateChanged: (ConnectionState=Disconnected"));

    ScriptLiveMatrix(matrix);
    // The session logs in again with the credentials it kept.
    ASSERT_TRUE(NextStatus(client, {Status::Connected})) << home.Log();

    bridge.Signal(SIGTERM);
    const auto status = bridge.WaitExit(30s);
    ASSERT_TRUE(status.has_value()) << "the bridge did not end within the bound";
    EXPECT_EQ(*status, 0) << bridge.Console();
}

// A wrong password: the client is told by the login's answer alone, with no
// connected status before it, and the next login goes through.
TEST(LiveBridgeProgram, ARefusedLoginIsAnsweredWithoutAConnectedStatus)
{
    FakeMatrix matrix;
    ScriptLiveMatrix(matrix);
    auto refusals = std::make_shared<std::atomic<int>>(1);
    matrix.OnRequest(kLogin, [refusals](const ReceivedRequest& r) {
        return Replies{AnswerTo(r, Bodies::LoginResult(refusals->fetch_sub(1) <= 0, false, true))};
    });
    TemporaryHome home;
    BridgeProcess bridge(home);
    const int port = bridge.WaitListening();
    ASSERT_GT(port, 0) << bridge.Console();
    TestClient client(port);
    ASSERT_TRUE(client.WaitOpen());

    BrimbleMessages::SetIntercomRequest select;
    select.SetIntercomIP("127.0.0.1:" + std::to_string(matrix.GetEndpoint().port));
    client.Send(Write(select));
    auto selected = CoreTest::NextOfType<BrimbleMessages::SetIntercomResponse>(client, BrimbleAPI::SetIntercomResponse, Patience);
    ASSERT_TRUE(selected) << home.Log();
    ASSERT_EQ(selected->GetStatus(), Status::InsecureAuthNeeded) << home.Log();

    // Every message up to the login's answer. Sent in another second, a
    // plain password has another pad after its end (otherPad).
    const auto logIn = [&](const std::string& password, std::vector<int>& statuses, bool otherPad = false) {
        BrimbleMessages::LoginRequest login(false);
        login.SetUsername("operator");
        login.SetIntercomIP("127.0.0.1");
        login.SetPassword(password);
        std::string text = Write(login);
        if (otherPad) {
            std::vector<unsigned char> bytes = login.GetDecodedPassword();
            bytes.back() ^= 0x5A;
            const std::string padded = BrimbleUtilities::Base64::Encode(bytes.data(), bytes.size());
            text.replace(text.find(login.GetPassword()), login.GetPassword().size(), padded);
        }
        client.Send(text);
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        while (std::chrono::steady_clock::now() < deadline) {
            auto text = client.NextText(std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now()));
            auto message = text ? FromText(*text) : nullptr;
            if (!message)
                break;
            if (auto answer = std::dynamic_pointer_cast<BrimbleMessages::LoginResponse>(message))
                return answer;
            if (auto status = std::dynamic_pointer_cast<BrimbleMessages::IntercomStatusChanged>(message))
                statuses.push_back(static_cast<int>(status->GetStatus()));
        }
        return std::shared_ptr<BrimbleMessages::LoginResponse>();
    };
    std::vector<int> statuses;
    auto refused = logIn("wrong", statuses);
    ASSERT_TRUE(refused) << home.Log();
    EXPECT_EQ(refused->GetLoginStatus(), BrimbleAPI::AuthStatus::AuthenticationFailure);
    EXPECT_TRUE(statuses.empty()) << "a status came before the refusal: " << statuses.front();

    statuses.clear();
    auto loggedIn = logIn("secret", statuses);
    ASSERT_TRUE(loggedIn) << home.Log();
    EXPECT_EQ(loggedIn->GetLoginStatus(), BrimbleAPI::AuthStatus::LoggedIn);
    EXPECT_EQ(matrix.CountOf(kLogin), 2u);

    // Logged in, the session sends no login: a resend is answered as the
    // login was, in the same second or a later one; another password is
    // refused.
    const struct {
        const char* password;
        bool otherPad;
        BrimbleAPI::AuthStatus answer;
    } resends[] = {{"secret", false, BrimbleAPI::AuthStatus::LoggedIn},
                   {"secret", true, BrimbleAPI::AuthStatus::LoggedIn},
                   {"wrong", false, BrimbleAPI::AuthStatus::AuthenticationFailure}};
    for (const auto& [password, otherPad, answer] : resends) {
        SCOPED_TRACE(std::string(password) + (otherPad ? ", another pad" : ""));
        auto again = logIn(password, statuses, otherPad);
        ASSERT_TRUE(again) << "no answer to a login while logged in\n" << home.Log();
        EXPECT_EQ(again->GetLoginStatus(), answer);
    }
    EXPECT_EQ(matrix.CountOf(kLogin), 2u);

    bridge.Signal(SIGTERM);
    const auto status = bridge.WaitExit(30s);
    ASSERT_TRUE(status.has_value()) << "the bridge did not end within the bound";
    EXPECT_EQ(*status, 0) << bridge.Console();
}

} // namespace
