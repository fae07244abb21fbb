// The secure login with the real orvelbridge program on the test matrix, as a
// client speaks it: the matrix selected by "address:port" or by a host name
// with a port, the user name handed in, the tokens answered, the digest sent;
// a second user name while a login is under way, a matrix lost and back, and
// a login whose answer got lost.

#include "ProgramSessionSupport.h"
#include "TestMatrix.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace ProgramTest;
using OrvelTest::TestMatrix;
using OrvelTest::TestMatrixConfiguration;
using Status = BrimbleAPI::IntercomStatus;
using Message = std::shared_ptr<BrimbleMessages::ZorvanMessage>;

namespace {

TestMatrixConfiguration SecureMatrix()
{
    TestMatrixConfiguration c;
    for (int port = 0; port < 4; ++port)
        c.ports.push_back({"SP0" + std::to_string(port + 1)});
    c.partyLines = {{"PL01", {}}};
    c.secureLogin = true;
    c.answerDelay = std::chrono::milliseconds(5);
    return c;
}

class SecureLoginProgram : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.Ready()) << session.Describe(); }
    void TearDown() override
    {
        const auto status = session.Stop();
        ASSERT_TRUE(status.has_value()) << "the bridge did not end within the bound";
        EXPECT_EQ(*status, 0) << session.Describe();
    }

    std::string Port() const { return std::to_string(matrix.GetEndpoint().port); }

    // Every message up to the first that `done` takes (included); all of
    // them when none does in time.
    std::vector<Message> Until(const std::function<bool(const BrimbleMessages::ZorvanMessage&)>& done,
        std::chrono::milliseconds timeout = Patience)
    {
        std::vector<Message> seen;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            auto text = session.Client().NextText(std::max(left, std::chrono::milliseconds(1)));
            if (!text)
                break;
            Message message = MessageTest::FromText(*text);
            if (!message)
                continue;
            seen.push_back(message);
            if (done(*message))
                break;
        }
        return seen;
    }
    template <typename T>
    std::shared_ptr<T> Next(BrimbleAPI::MessageTypes type, std::chrono::milliseconds timeout = Patience)
    {
        return session.Next<T>(type, timeout);
    }

    // Selects the matrix; the answer's status.
    std::optional<Status> Select(const std::string& intercom)
    {
        BrimbleMessages::SetIntercomRequest select;
        select.SetIntercomIP(intercom);
        session.Send(select);
        auto answer = Next<BrimbleMessages::SetIntercomResponse>(BrimbleAPI::SetIntercomResponse);
        if (!answer)
            return std::nullopt;
        address = answer->GetPreview().GetIpAddress();
        return answer->GetStatus();
    }

    std::shared_ptr<BrimbleMessages::SetUsernameAuthorizationResponse> AskTokens(const std::string& user)
    {
        BrimbleMessages::SetUsernameAuthorizationRequest request;
        request.SetUsername(user);
        session.Send(request);
        return Next<BrimbleMessages::SetUsernameAuthorizationResponse>(BrimbleAPI::SetUsernameAuthorizationResponse);
    }

    // The login a client sends for the tokens of `answer`.
    void SendLogin(const BrimbleMessages::SetUsernameAuthorizationResponse& answer, const std::string& password)
    {
        BrimbleMessages::LoginRequest login(true);
        login.SetIntercomIP(answer.GetIntercomIP());
        login.SetUsername(answer.GetUsername());
        login.SetPassword(answer.GetUsername(), answer.GetLoginToken(), answer.GetClientLoginToken(), password);
        session.Send(login);
    }

    std::optional<BrimbleAPI::AuthStatus> LoginResult()
    {
        auto result = Next<BrimbleMessages::LoginResponse>(BrimbleAPI::LoginResponse);
        if (!result)
            return std::nullopt;
        return result->GetLoginStatus();
    }

    // Whether a status change to `wanted` comes (the messages before it are passed over).
    bool StatusComes(Status wanted)
    {
        const auto seen = Until([wanted](const BrimbleMessages::ZorvanMessage& m) {
            const auto* status = dynamic_cast<const BrimbleMessages::IntercomStatusChanged*>(&m);
            return status && status->GetStatus() == wanted;
        });
        const auto* last = seen.empty() ? nullptr : dynamic_cast<BrimbleMessages::IntercomStatusChanged*>(seen.back().get());
        return last != nullptr && last->GetStatus() == wanted;
    }

    // Selects the matrix and logs in, and the login's answer is lost: the
    // matrix takes the login, the bridge hears nothing of it.
    void LogInWithoutAnAnswer()
    {
        ASSERT_EQ(Select("127.0.0.1:" + Port()), Status::SecureAuthNeeded) << session.Describe();
        auto tokens = AskTokens(configuration.user);
        ASSERT_TRUE(tokens) << session.Describe();
        matrix.LoseLoginAnswers(1);
        SendLogin(*tokens, configuration.password);
        ASSERT_TRUE(matrix.WaitUntil([&] { return matrix.Logins() == 1; }));
    }

    // A new connect of the client: selects the matrix, asks for tokens and logs in.
    void LogInAnew()
    {
        ASSERT_EQ(Select("127.0.0.1:" + Port()), Status::SecureAuthNeeded) << session.Describe();
        auto fresh = AskTokens(configuration.user);
        ASSERT_TRUE(fresh) << session.Describe();
        SendLogin(*fresh, configuration.password);
        EXPECT_EQ(LoginResult(), BrimbleAPI::AuthStatus::LoggedIn) << session.Describe();
    }

    TestMatrixConfiguration configuration = SecureMatrix();
    TestMatrix matrix{configuration};
    ProgramSession session;
    std::string address;
};

TEST_F(SecureLoginProgram, LogsInWhateverFormTheSelectionTook)
{
    // The bridge names the matrix by its address in every answer, however
    // the client named it.
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        ASSERT_EQ(Select(host + ":" + Port()), Status::SecureAuthNeeded) << session.Describe();
        EXPECT_EQ(address, "127.0.0.1");
        auto tokens = AskTokens(configuration.user);
        ASSERT_TRUE(tokens) << session.Describe();
        EXPECT_EQ(tokens->GetIntercomIP(), "127.0.0.1");
        EXPECT_EQ(tokens->GetUsername(), configuration.user);
        EXPECT_FALSE(tokens->GetLoginToken().empty());
        EXPECT_FALSE(tokens->GetClientLoginToken().empty());
        const int logins = matrix.Logins();
        SendLogin(*tokens, configuration.password);
        EXPECT_EQ(LoginResult(), BrimbleAPI::AuthStatus::LoggedIn) << session.Describe();
        EXPECT_EQ(matrix.Logins(), logins + 1);
        session.Send(BrimbleAPI::DisconnectIntercom);
    }
}

TEST_F(SecureLoginProgram, AWrongPasswordIsRefusedAndANewAttemptGetsNewTokens)
{
    ASSERT_EQ(Select("127.0.0.1:" + Port()), Status::SecureAuthNeeded) << session.Describe();
    auto first = AskTokens(configuration.user);
    ASSERT_TRUE(first) << session.Describe();
    SendLogin(*first, "wrong");
    EXPECT_EQ(LoginResult(), BrimbleAPI::AuthStatus::AuthenticationFailure) << session.Describe();
    auto second = AskTokens(configuration.user);
    ASSERT_TRUE(second) << session.Describe();
    EXPECT_NE(second->GetLoginToken(), first->GetLoginToken());
    SendLogin(*second, configuration.password);
    EXPECT_EQ(LoginResult(), BrimbleAPI::AuthStatus::LoggedIn) << session.Describe();
}

// Every login gets an answer, also one on tokens already used: a resend of
// the login that went through gets its answer again (another login on them,
// or one for another user, is refused and leaves the session logged in); a
// retry on the tokens of a refused login (its password wrong again or now
// right) is refused, and the client's next attempt, with new tokens, logs in.
TEST_F(SecureLoginProgram, ALoginOnUsedTokensIsAnswered)
{
    using Auth = BrimbleAPI::AuthStatus;
    struct Case {
        const char* name;
        const char* firstPassword;
        const char* againUser;
        const char* againPassword;
        Auth first;
        Auth again;
    };
    const std::string user = configuration.user;
    for (const Case& row : {Case{"a resend of a login that went through", "secret", "", "secret", Auth::LoggedIn,
                                 Auth::LoggedIn},
                            Case{"another password on a login that went through", "secret", "", "wrong",
                                 Auth::LoggedIn, Auth::AuthenticationFailure},
                            Case{"another user on a login that went through", "secret", "someone", "secret",
                                 Auth::LoggedIn, Auth::AuthenticationFailure},
                            Case{"a wrong password again on its tokens", "wrong", "", "wrong",
                                 Auth::AuthenticationFailure, Auth::AuthenticationFailure},
                            Case{"the right password on a refused login's tokens", "wrong", "", "secret",
                                 Auth::AuthenticationFailure, Auth::AuthenticationFailure}}) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(Select("127.0.0.1:" + Port()), Status::SecureAuthNeeded) << session.Describe();
        auto tokens = AskTokens(user);
        ASSERT_TRUE(tokens) << session.Describe();
        SendLogin(*tokens, row.firstPassword);
        ASSERT_EQ(LoginResult(), row.first) << session.Describe();
        auto again = *tokens;
        if (*row.againUser != '\0')
            again.SetUsername(row.againUser);
        const int logins = matrix.Logins();
        SendLogin(again, row.againPassword);
        EXPECT_EQ(LoginResult(), row.again) << "no answer to the login on used tokens\n" << session.Describe();
        EXPECT_EQ(matrix.Logins(), logins) << "used tokens went to the matrix";
        if (row.first != Auth::LoggedIn) {
            auto fresh = AskTokens(configuration.user);
            ASSERT_TRUE(fresh) << session.Describe();
            EXPECT_NE(fresh->GetLoginToken(), tokens->GetLoginToken());
            SendLogin(*fresh, configuration.password);
            EXPECT_EQ(LoginResult(), Auth::LoggedIn) << session.Describe();
        }
        session.Send(BrimbleAPI::DisconnectIntercom);
    }
}

// Tokens belong to the connection that asked for them: another connection
// on the same matrix that logs in with them is refused, and the owner's
// login goes through.
TEST_F(SecureLoginProgram, AnotherConnectionsTokensAreRefused)
{
    ASSERT_EQ(Select("127.0.0.1:" + Port()), Status::SecureAuthNeeded) << session.Describe();
    auto tokens = AskTokens(configuration.user);
    ASSERT_TRUE(tokens) << session.Describe();

    ServerTest::TestClient other(session.Port());
    ASSERT_TRUE(other.WaitOpen());
    BrimbleMessages::SetIntercomRequest select;
    select.SetIntercomIP("127.0.0.1:" + Port());
    other.Send(MessageTest::Write(select));
    ASSERT_TRUE(CoreTest::NextOfType<BrimbleMessages::SetIntercomResponse>(other, BrimbleAPI::SetIntercomResponse,
                                                                           Patience))
        << session.Describe();
    BrimbleMessages::LoginRequest login(true);
    login.SetIntercomIP(tokens->GetIntercomIP());
    login.SetUsername(tokens->GetUsername());
    login.SetPassword(tokens->GetUsername(), tokens->GetLoginToken(), tokens->GetClientLoginToken(),
                      configuration.password);
    other.Send(MessageTest::Write(login));
    auto refused = CoreTest::NextOfType<BrimbleMessages::LoginResponse>(other, BrimbleAPI::LoginResponse, Patience);
    ASSERT_TRUE(refused) << session.Describe();
    EXPECT_EQ(refused->GetLoginStatus(), BrimbleAPI::AuthStatus::AuthenticationFailure);

    SendLogin(*tokens, configuration.password);
    EXPECT_EQ(LoginResult(), BrimbleAPI::AuthStatus::LoggedIn) << session.Describe();
}

// A user name handed in again before the login went out (a second Connect)
// is answered: with the tokens held for the same user, with new ones for
// another; the login then goes through.
TEST_F(SecureLoginProgram, AUserNameHandedInAgainIsAnswered)
{
    struct Case {
        const char* name;
        std::string first;
        bool sameTokens;
    };
    for (const Case& row : {Case{"the same user", configuration.user, true}, Case{"another user", "someone", false}}) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(Select("127.0.0.1:" + Port()), Status::SecureAuthNeeded) << session.Describe();
        auto first = AskTokens(row.first);
        ASSERT_TRUE(first) << session.Describe();
        auto again = AskTokens(configuration.user);
        ASSERT_TRUE(again) << "no answer to the user name handed in again\n" << session.Describe();
        EXPECT_EQ(again->GetUsername(), configuration.user);
        EXPECT_EQ(again->GetLoginToken() == first->GetLoginToken(), row.sameTokens);
        SendLogin(*again, configuration.password);
        EXPECT_EQ(LoginResult(), BrimbleAPI::AuthStatus::LoggedIn) << session.Describe();
        session.Send(BrimbleAPI::DisconnectIntercom);
    }
}

// The bridge keeps no password: a matrix that comes back asks the client
// for the login again, with the user name that logged in, and the session
// goes on once it is given.
TEST_F(SecureLoginProgram, AMatrixBackFromALossAsksForTheLoginAgain)
{
    ASSERT_EQ(Select("127.0.0.1:" + Port()), Status::SecureAuthNeeded) << session.Describe();
    auto tokens = AskTokens(configuration.user);
    ASSERT_TRUE(tokens) << session.Describe();
    SendLogin(*tokens, configuration.password);
    ASSERT_EQ(LoginResult(), BrimbleAPI::AuthStatus::LoggedIn) << session.Describe();

    matrix.Lose();
    auto lost = Until([](const BrimbleMessages::ZorvanMessage& m) {
        const auto* status = dynamic_cast<const BrimbleMessages::IntercomStatusChanged*>(&m);
        return status && status->GetStatus() == Status::UnableToConnect;
    });
    ASSERT_FALSE(lost.empty()) << session.Describe();
    matrix.Return();
    auto asked = Next<BrimbleMessages::SetUsernameAuthorizationResponse>(BrimbleAPI::SetUsernameAuthorizationResponse);
    ASSERT_TRUE(asked) << "the bridge did not ask for the login again\n" << session.Describe();
    EXPECT_EQ(asked->GetUsername(), configuration.user);
    EXPECT_EQ(asked->GetIntercomIP(), "127.0.0.1");

    // The client asks the user, who may take a while: the user name handed
    // in again is answered with the tokens held.
    auto again = AskTokens(configuration.user);
    ASSERT_TRUE(again) << session.Describe();
    EXPECT_EQ(again->GetLoginToken(), asked->GetLoginToken());
    const int logins = matrix.Logins();
    SendLogin(*again, configuration.password);
    auto back = Until([](const BrimbleMessages::ZorvanMessage& m) {
        const auto* status = dynamic_cast<const BrimbleMessages::IntercomStatusChanged*>(&m);
        return status && status->GetStatus() == Status::Connected;
    });
    ASSERT_FALSE(back.empty()) << session.Describe();
    EXPECT_NE(dynamic_cast<BrimbleMessages::IntercomStatusChanged*>(back.back().get()), nullptr)
        << "not connected again\n" << session.Describe();
    EXPECT_EQ(matrix.Logins(), logins + 1);
}

// The answer to the login is lost on its way from the matrix and the bridge
// hears no more of it: the client gives the attempt up (its time-out) and
// the next attempt, on a new session, logs in.
TEST_F(SecureLoginProgram, AfterALostLoginAnswerANewAttemptLogsIn)
{
    LogInWithoutAnAnswer();
    EXPECT_FALSE(Next<BrimbleMessages::LoginResponse>(BrimbleAPI::LoginResponse, std::chrono::seconds(2)));

    session.Send(BrimbleAPI::DisconnectIntercom);
    LogInAnew();
}

// The login's answer is lost and the matrix goes quiet: the session drops
// before the login completed and the client is told that the connect failed.
// The session ends there: the matrix hears no more of it, also once it
// answers again, until the client connects anew, which logs in.
TEST_F(SecureLoginProgram, AFailedConnectEndsTheSessionsAttempts)
{
    LogInWithoutAnAnswer();
    matrix.Lose();
    ASSERT_TRUE(StatusComes(Status::UnableToConnect)) << "the client was not told that the connect failed\n"
                                                      << session.Describe();
    ASSERT_TRUE(session.Home().WaitForLog("failed before its login completed: the session has ended"))
        << session.Describe();

    matrix.Return();
    const std::size_t heard = matrix.Fake().Requests().size();
    const int tokenRequests = matrix.TokenRequests();
    EXPECT_FALSE(matrix.Fake().WaitFor([heard](const auto& requests) { return requests.size() > heard; }, 6s))
        << "the bridge went on connecting\n" << session.Describe();
    EXPECT_EQ(matrix.TokenRequests(), tokenRequests);

    LogInAnew();
}

} // namespace
