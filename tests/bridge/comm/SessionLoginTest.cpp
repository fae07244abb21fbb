// Plain and secure login, the credential setters and what never reaches the log.

#include "CommLogCapture.h"
#include "SessionMessageTypes.h"
#include "SessionTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace OrvelTest;
using CS = OrvelComm::KeltoSession::ConnectionState;
using AS = OrvelComm::KeltoSession::AuthState;
using Model = OrvelComm::SessionModel;

using namespace SessionMessageTypes;
// The login probe is the exclusive-clear request; its answer tells whether the matrix wants a
// login.
constexpr uint16_t kProbe = kExclusiveClear;
const std::string kPassword = "Hunter2-plain";
// The secrets are long, distinct texts, so finding one in a body or a log line cannot be a
// coincidence.
const std::string kToken = "TOKEN-ABCDEFGHIJKLMNOP";  // 22 bytes
const std::string kDigest = "DIGEST-0123456789abcdef";
const std::string kClientToken = "CLIENT-TOKEN-0123456789!"; // 24 bytes

std::vector<std::byte> AsBytes(const std::string& text)
{
    std::vector<std::byte> bytes;
    for (char c : text) {
        bytes.push_back(static_cast<std::byte>(c));
    }
    return bytes;
}

bool Contains(const Bytes& haystack, const std::string& needle)
{
    // std::search returns the end when nothing matches. An empty needle matches at the start, so
    // it counts as contained in everything but an empty haystack.
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

// Start is never called here. The tests drive the session by hand: Answer feeds it a reply, Pass
// lets it send what its state calls for, and the vectors collect what it publishes.
struct LoginFixture : ::testing::Test {
    LoginFixture()
    {
        // Subscribed before the first state change, so models already holds entries when a test
        // begins; tests that count them clear it first.
        subscription = session.GetSessionStateChanged().Subscribe([this](const Model& model) { models.push_back(model); });
        parametersSubscription = session.GetSecureAuthParametersNeeded().Subscribe(
            [this](OrvelComm::SecureAuthenticationModel& parameters) { asked.push_back(parameters); });
        session.UpdateSessionState(CS::Connected);
    }

    // The matrix answers the login probe: a login is required.
    void ProbeRequiresLogin()
    {
        // Back to Unknown, so that the answer is taken as the reply to a probe whatever state the
        // test was in before.
        session.UpdateAuthState(AS::Unknown);
        session.Answer(kProbe, {}, true, true);
    }

    CommLogCapture log;
    CapturingSession session;
    std::vector<Model> models;
    std::vector<OrvelComm::SecureAuthenticationModel> asked;
    // The handles are declared last and so destroyed first, while the session and the vectors
    // their handlers write to still exist.
    OrvelComm::KeltoSession::SessionStateChangedEvent::Handle subscription;
    OrvelComm::KeltoSession::SecureAuthParametersNeededEvent::Handle parametersSubscription;
};

TEST_F(LoginFixture, PlainLogin)
{
    session.Copy().secureLogin = Kelto::CapabilityState::Absent;
    ProbeRequiresLogin();
    // Without stored credentials the session stops here and waits for the caller.
    EXPECT_EQ(AS::NeedInsecureAuth, session.GetAuthenticationState());

    OrvelComm::UnsecureAuthenticationModel credentials;
    credentials.SetUsername("operator");
    credentials.SetPassword(AsBytes(kPassword));
    session.SetUnsecureSessionCredentials(credentials);
    // The setter only moves the state; the login itself goes out in the next Pass.
    EXPECT_EQ(AS::RequestInsecureAuthentication, session.GetAuthenticationState());
    session.Pass();
    EXPECT_EQ(AS::AuthenticationWait, session.GetAuthenticationState());
    const ReceivedRequest login = session.LastOf(kLogin);
    ASSERT_FALSE(login.body.empty());
    // The first byte tells the login requests apart: 1 for this plain login, 255 for the token
    // request of the secure one.
    EXPECT_EQ(1, login.body[0]);
    EXPECT_TRUE(Contains(login.body, "operator"));
    EXPECT_TRUE(Contains(login.body, kPassword));

    // Leaves just the models caused by the answer, so the indexes below are fixed.
    models.clear();
    session.Answer(kLogin, Bodies::LoginResult(true, true, false));
    ASSERT_EQ(2u, models.size());
    // The rights are published before the completion, so a subscriber that reacts to Complete has
    // already been told them.
    EXPECT_TRUE(models[0].IsAdministrator.IsSet() && models[0].IsAdministrator.GetValue());
    EXPECT_TRUE(models[0].IsRestrictionFileRequired.IsSet() && !models[0].IsRestrictionFileRequired.GetValue());
    EXPECT_FALSE(models[0].Authorization.IsSet());
    EXPECT_EQ(Model::AuthorizationState::Complete, models[1].Authorization.GetValue());
    EXPECT_TRUE(session.IsAdministrator());
}

// Follows the secure login in its two round trips: user name for a login token, then client token,
// login token and digest for the result. In between the session asks its subscriber for the
// parameters.
TEST_F(LoginFixture, SecureLogin)
{
    session.Copy().secureLogin = Kelto::CapabilityState::Present;
    ProbeRequiresLogin();
    EXPECT_EQ(AS::NeedSecureAuth, session.GetAuthenticationState());
    session.SetSecureUsername("operator");
    EXPECT_EQ(AS::RequestLoginToken, session.GetAuthenticationState());
    session.Pass();
    const ReceivedRequest tokenRequest = session.LastOf(kLogin);
    ASSERT_FALSE(tokenRequest.body.empty());
    EXPECT_EQ(255, tokenRequest.body[0]);

    session.Answer(kLogin, Bodies::LoginToken(Bytes(kToken.begin(), kToken.end())));
    EXPECT_EQ(AS::NeedSecureParameters, session.GetAuthenticationState());
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ("operator", asked[0].GetUsername());
    EXPECT_EQ(AsBytes(kToken), asked[0].GetLoginToken());
    // The session fills in the name and the matrix's token; the client token and the digest are
    // left to the caller.
    EXPECT_TRUE(asked[0].GetClientLoginToken().empty());

    OrvelComm::SecureAuthenticationModel parameters = asked[0];
    parameters.SetClientLoginToken(AsBytes(kClientToken));
    parameters.SetSecureDigest(AsBytes(kDigest));
    auto wrongToken = parameters;
    auto token = AsBytes(kToken);
    // Replaces the dash in the token by an x, so the length stays right and a single byte differs.
    // A check of the length alone would let it through.
    token[5] = std::byte{'x'};
    wrongToken.SetLoginToken(token);
    session.SetSecureSessionParameters(wrongToken);
    EXPECT_EQ(1u, log.Count("SetSecureSessionParameters: Username/LoginToken does not match. Ignoring!"));
    // A mismatch leaves the state alone, so the right parameters can still be handed in
    // afterwards.
    EXPECT_EQ(AS::NeedSecureParameters, session.GetAuthenticationState());

    session.SetSecureSessionParameters(parameters);
    EXPECT_EQ(AS::RequestSecureAuthentication, session.GetAuthenticationState());
    session.Pass();
    const ReceivedRequest login = session.LastOf(kLogin);
    EXPECT_TRUE(Contains(login.body, kClientToken));
    EXPECT_TRUE(Contains(login.body, kToken));
    EXPECT_TRUE(Contains(login.body, kDigest));

    // Refused: everything is forgotten, so late parameters are refused too.
    session.Answer(kLogin, Bodies::LoginResult(false, false, false));
    EXPECT_EQ(AS::InvalidAuth, session.GetAuthenticationState());
    EXPECT_FALSE(session.IsAdministrator());
    // The flags of a refused login are not taken over. Its last argument is false, as in
    // PlainLogin where no file was required, yet here the session falls back to the stricter
    // answer.
    EXPECT_TRUE(session.IsRestrictionFileRequired());
    session.SetSecureSessionParameters(parameters);
    EXPECT_EQ(AS::InvalidAuth, session.GetAuthenticationState());
    // One line from the wrong token above and one from these late parameters, which no longer
    // match since name and token are gone.
    EXPECT_EQ(2u, log.Count("does not match. Ignoring!"));

    // Nothing secret reached the log at any level.
    for (const std::string& line : log.Lines()) {
        for (const std::string& secret : {kToken, kDigest, kClientToken}) {
            EXPECT_EQ(std::string::npos, line.find(secret)) << line;
        }
    }
}

TEST_F(LoginFixture, SettersOutsideTheirStatesOnlyStore)
{
    session.Copy().secureLogin = Kelto::CapabilityState::Present;
    // Puts the session into the plain state although the matrix offers the secure login, so
    // neither setter fits and no state may change.
    session.UpdateAuthState(AS::NeedInsecureAuth);
    session.SetSecureUsername("operator");
    EXPECT_EQ(AS::NeedInsecureAuth, session.GetAuthenticationState());
    OrvelComm::UnsecureAuthenticationModel credentials;
    credentials.SetUsername("operator");
    session.SetUnsecureSessionCredentials(credentials); // the matrix offers the secure login
    EXPECT_EQ(AS::NeedInsecureAuth, session.GetAuthenticationState());
    // The stored name is used at the next probe.
    ProbeRequiresLogin();
    // Skips NeedSecureAuth, the state a probe leads to when no name is stored.
    EXPECT_EQ(AS::RequestLoginToken, session.GetAuthenticationState());
}

// The same user handed in again keeps the held token; another user gets a
// token of its own, since the held one would never log that user in.
TEST_F(LoginFixture, AnotherUserWhileATokenIsHeldAsksForANewToken)
{
    session.Copy().secureLogin = Kelto::CapabilityState::Present;
    ProbeRequiresLogin();
    session.SetSecureUsername("operator");
    session.Pass();
    session.Answer(kLogin, Bodies::LoginToken(Bytes(kToken.begin(), kToken.end())));
    ASSERT_EQ(AS::NeedSecureParameters, session.GetAuthenticationState());

    // Asking again for the same name would throw away a good token and cost another round trip.
    session.SetSecureUsername("operator");
    EXPECT_EQ(AS::NeedSecureParameters, session.GetAuthenticationState());
    session.SetSecureUsername("someone");
    EXPECT_EQ(AS::RequestLoginToken, session.GetAuthenticationState());
    session.Pass();
    const ReceivedRequest tokenRequest = session.LastOf(kLogin);
    // One marker byte and the seven letters of the name make 8, so the range 1 to 8 read below
    // stays inside the body.
    ASSERT_GE(tokenRequest.body.size(), 8u);
    EXPECT_EQ(255, tokenRequest.body[0]);
    EXPECT_EQ("someone", std::string(tokenRequest.body.begin() + 1, tokenRequest.body.begin() + 8));

    // The first user's token request went out twice while its answer was
    // awaited: the second answer, arriving after the rename, is no token of
    // the new user's.
    session.Answer(kLogin, Bodies::LoginToken(Bytes(kToken.begin(), kToken.end())));
    // Any state but this one will do: what matters is that the old user's token is not offered for
    // the new name.
    EXPECT_NE(AS::NeedSecureParameters, session.GetAuthenticationState());
    // Same length as the first token but other content, so it is accepted for its place in the
    // order of answers and not for its size.
    const Bytes fresh(kToken.size(), 0x5a);
    session.Answer(kLogin, Bodies::LoginToken(fresh));
    EXPECT_EQ(AS::NeedSecureParameters, session.GetAuthenticationState());
}

TEST_F(LoginFixture, NoPasswordInTheLogAtTraceLevel)
{
    session.Copy().secureLogin = Kelto::CapabilityState::Absent;
    OrvelComm::UnsecureAuthenticationModel credentials;
    credentials.SetUsername("operator");
    credentials.SetPassword(AsBytes(kPassword));
    // Set before the probe, so the credentials are only stored now and the probe's answer leads
    // straight to the login request.
    session.SetUnsecureSessionCredentials(credentials);
    ProbeRequiresLogin();
    session.Pass();
    session.Answer(kLogin, Bodies::LoginResult(false, false, false));
    // Makes sure there is a log to search; with no lines the loop below would pass without
    // checking anything.
    ASSERT_GT(log.Lines().size(), 3u);
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(std::string::npos, line.find(kPassword)) << line;
    }
}

TEST(SecureAuthenticationModel, ClientTokenIsTwentyFourFreshRandomBytes)
{
    OrvelComm::SecureAuthenticationModel first;
    OrvelComm::SecureAuthenticationModel second;
    // The result has to be checked, since a failed draw would leave no usable token.
    ASSERT_TRUE(first.RandomizeClientLoginToken());
    ASSERT_TRUE(second.RandomizeClientLoginToken());
    EXPECT_EQ(24u, first.GetClientLoginToken().size());
    EXPECT_EQ(24u, second.GetClientLoginToken().size());
    // Two random draws of 24 bytes are equal with a chance of 1 in 2 to the power of 192, so a
    // match means the bytes are not random.
    EXPECT_NE(first.GetClientLoginToken(), second.GetClientLoginToken());
    // The form with pointer and length replaces the whole token: 24 bytes become 3, with nothing
    // left of the old tail.
    first.SetClientLoginToken(first.GetClientLoginToken().data(), 3);
    EXPECT_EQ(3u, first.GetClientLoginToken().size());
}

TEST(UserSessionModel, KeepsWhatItWasMadeWith)
{
    const OrvelComm::UserSessionModel user("operator", 0x0A000105, static_cast<Kelto::AuthTable::Flags>(0x8001));
    EXPECT_EQ("operator", user.GetUsername());
    EXPECT_EQ(0x0A000105u, user.GetIP());
    // The value has the top bit of 16 set. Held as a signed 16-bit number it would come back as
    // -32767 instead of 32769.
    EXPECT_EQ(0x8001, static_cast<int>(user.GetFlags()));
}

} // namespace
