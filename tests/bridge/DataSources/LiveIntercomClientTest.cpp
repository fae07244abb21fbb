// The live matrix data source on its own: against the fake matrix on loopback
// it connects, logs in, fills the live configuration, polls, applies a change
// batch, reports a lost matrix and recovers; its state bookkeeping and login
// steps driven directly.

#include "LiveTestSupport.h"
#include "ManualClock.h"

#include "ClientModelLink.h"
#include "DataSources/IntercomClient.h"
#include "Model/IntercomConfiguration.h"
#include "comm/AuthenticationModels.h"
#include "comm/Intercom.h"
#include "comm/KeltoSession.h"
#include "comm/KeyActivityChange.h"
#include "comm/QueryDataSet.h"
#include "messages/LoginMessages.h"
#include "model/records/IntercomConfigurationModel.h"

#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/ip/udp.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

using namespace LiveTest;
using ConnectionState = OrvelComm::SessionModel::ConnectionState;
using AuthorizationState = OrvelComm::SessionModel::AuthorizationState;
using View = OrvelComm::QueryDataSet::View;

namespace {

// The source with its session's copy and session in reach of the test.
class ProbedIntercomClient : public OrvelBridge::IntercomClient {
public:
    using IntercomClient::GetIntercom;
    using IntercomClient::GetSession;
    using IntercomClient::IntercomClient;
};

boost::asio::ip::udp::endpoint Loopback(uint16_t port)
{
    return {boost::asio::ip::make_address_v4("127.0.0.1"), port};
}

BrimbleMessages::LoginRequest PlainLogin(const std::string& user, const std::string& intercom)
{
    BrimbleMessages::LoginRequest request(false);
    request.SetUsername(user);
    request.SetIntercomIP(intercom);
    request.SetPassword("secret");
    return request;
}

// Everything the source reported, as (connection, authorisation) pairs.
struct StateRecorder {
    void Attach(OrvelBridge::IntercomClient& source)
    {
        handle = source.GetSessionStateChangedEvent().Subscribe([this, &source] {
            std::lock_guard<std::mutex> lock(mutex);
            states.emplace_back(source.GetConnectionState(), source.GetAuthState());
        });
    }
    bool Saw(ConnectionState connection, size_t from = 0)
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (size_t i = from; i < states.size(); ++i) {
            if (states[i].first == connection)
                return true;
        }
        return false;
    }
    size_t Count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return states.size();
    }

    std::mutex mutex;
    std::vector<std::pair<ConnectionState, AuthorizationState>> states;
    OrvelBridge::EventSubscription handle;
};

class LiveIntercomClient : public ::testing::Test {
protected:
    LiveIntercomClient()
    {
        ScriptLiveMatrix(matrix);
        source = std::make_shared<ProbedIntercomClient>(Loopback(matrix.GetEndpoint().port), clock);
        recorder.Attach(*source);
        // The matrix asks for a plain login: the connection's client gives one.
        login = source->GetSessionStateChangedEvent().Subscribe([this] {
            if (source->GetAuthState() == AuthorizationState::NeedInsecureAuth) {
                const auto request = PlainLogin("operator", "127.0.0.1");
                source->ProcessLogin(&request);
            }
        });
    }
    ~LiveIntercomClient() override { EXPECT_TRUE(EndsWithin([this] { source->Stop(); })); }

    bool LoggedIn()
    {
        return Eventually([&] {
            return source->GetConnectionState() == ConnectionState::Connected &&
                   source->GetAuthState() == AuthorizationState::Complete;
        });
    }

    std::string Describe()
    {
        std::string text = "requests:";
        for (const auto& request : matrix.Requests())
            text += " " + std::to_string(request.type);
        for (const auto& line : commLog.Lines())
            text += "\n" + line;
        return text;
    }

    LogCapture commLog{"Orvel.Comm"};
    LogCapture bridgeLog{"Orvel.Bridge"};
    FakeMatrix matrix;
    std::shared_ptr<OrvelTest::ManualClock> clock = std::make_shared<OrvelTest::ManualClock>(true);
    std::shared_ptr<ProbedIntercomClient> source;
    StateRecorder recorder;
    OrvelBridge::EventSubscription login;
};

TEST_F(LiveIntercomClient, ConnectsLogsInAndFillsTheLiveConfiguration)
{
    EXPECT_EQ(source->GetClientID(), 0x7F000001u);
    EXPECT_EQ(source->GetIntercomAddressText(), "127.0.0.1");
    EXPECT_EQ(source->GetLiveConfig().GetConfigurationSource(),
        OrvelBridge::Model::IntercomConfigurationSource::LiveIntercom);

    source->Start();
    ASSERT_TRUE(LoggedIn()) << Describe();
    EXPECT_TRUE(recorder.Saw(ConnectionState::Trying));
    EXPECT_EQ(source->GetSessionUsername(), "operator");
    EXPECT_GE(matrix.CountOf(kLogin), 1u);
    // The copy's answers reached the live root on the transport thread.
    EXPECT_TRUE(OrvelBridge::ModelLink::WaitForInitialConfigPopulated(source->GetLiveConfig()));

    EXPECT_TRUE(EndsWithin([this] { source->Stop(); }));
    // Stop ends the session with the matrix: a disconnect request went out.
    const auto requests = matrix.Requests();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const ReceivedRequest& r) {
        return r.type == kSingleByte && !r.body.empty() && r.body[0] == 26;
    }));
}

TEST_F(LiveIntercomClient, PollsASubscribedPort)
{
    source->Start();
    ASSERT_TRUE(LoggedIn()) << Describe();
    const auto volumes = static_cast<uint16_t>(Kelto::KeltoProtocol::VOL_RQST);
    EXPECT_EQ(matrix.CountOf(volumes), 0u);
    source->AddSubscription(OrvelComm::QueryDataSet(View::Port, 3));
    EXPECT_TRUE(matrix.WaitForRequests(volumes, 1)) << Describe();
    EXPECT_EQ(source->GetSession().GenerateSubscriptionList(), "{ GlobalPort(1) Port[3](1) }");
    source->RemoveSubscription(OrvelComm::QueryDataSet(View::Port, 3));
    EXPECT_EQ(source->GetSession().GenerateSubscriptionList().find("Port[3]"), std::string::npos);
}

TEST_F(LiveIntercomClient, AppliesAChangeBatchAndTheReadBackReachesTheLiveModel)
{
    source->Start();
    ASSERT_TRUE(LoggedIn()) << Describe();
    // As a connection would see it: a derived root over the live one.
    OrvelBridge::Model::IntercomConfiguration derived(&source->GetLiveConfig());
    std::atomic<int> tallies{0};
    auto handle = derived.GetPartyLineChangedEvent().Subscribe([&](uint16_t index, Kelto::Model::PartyLineModel* line) {
        if (index == 2 && line != nullptr && line->GetLocalTally().IsSet() && line->GetLocalTally().GetValue())
            ++tallies;
    });

    source->AddChange(LocalTallyOn(2));
    EXPECT_TRUE(source->GetIntercom().HasPendingChanges()) << "waits for the apply";
    matrix.ClearRequests();
    source->ApplyChanges();
    ASSERT_TRUE(matrix.WaitFor([](const std::vector<ReceivedRequest>& requests) {
        return InOrder(requests,
            {kExclusiveRequest, kAbortAll, kTallySet, kActivateAll, kActivateQuery, kExclusiveClear, kTallyRead});
    })) << Describe();
    EXPECT_TRUE(Eventually([&] { return tallies > 0; }));
    EXPECT_FALSE(source->GetIntercom().HasPendingChanges());
    EXPECT_EQ(bridgeLog.Count("changes not applied"), 0u);
}

TEST_F(LiveIntercomClient, ARefusedApplyIsLoggedReleasedAndItsEditsHandedBack)
{
    matrix.OnRequest(kExclusiveRequest, [](const ReceivedRequest& r) { return Replies{AnswerTo(r, {}, true)}; });
    source->Start();
    ASSERT_TRUE(LoggedIn()) << Describe();
    OrvelBridge::Model::IntercomConfiguration derived(&source->GetLiveConfig());
    const auto edits = std::make_shared<const OrvelBridge::Model::IntercomConfiguration>(derived);
    std::mutex mutex;
    std::vector<OrvelBridge::IntercomSessionSource::AppliedEdits> handedBack;
    auto handle = source->GetChangesRefusedEvent().Subscribe(
        [&](const std::string&, const std::vector<OrvelBridge::IntercomSessionSource::AppliedEdits>& refused) {
            std::lock_guard<std::mutex> lock(mutex);
            handedBack.insert(handedBack.end(), refused.begin(), refused.end());
        });
    source->AddChange(LocalTallyOn(2));
    source->ApplyChangesOf(edits);
    EXPECT_TRUE(Eventually([&] {
        return bridgeLog.Count("IntercomClient: Error: changes not applied on 127.0.0.1: the matrix refused") == 1;
    }));
    EXPECT_TRUE(Eventually([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return handedBack.size() == 1 && handedBack[0] == edits;
    }));
    EXPECT_FALSE(source->GetIntercom().HasPendingChanges());
}

TEST_F(LiveIntercomClient, AnImmediateChangeSkipsThePendingList)
{
    source->AddChange(std::make_unique<OrvelComm::KeyActivityChange>(1, 0, 2,
        OrvelComm::KeyActivityChange::Direction::Talk, true));
    EXPECT_FALSE(source->GetIntercom().HasPendingChanges());
    source->AddChange(LocalTallyOn(1));
    EXPECT_TRUE(source->GetIntercom().HasPendingChanges());
    source->AddChange(nullptr);
}

TEST_F(LiveIntercomClient, ALostMatrixIsReportedDisconnectedAndTheSessionRecovers)
{
    source->Start();
    ASSERT_TRUE(LoggedIn()) << Describe();
    const size_t connectedAt = recorder.Count();

    Silence(matrix);
    ASSERT_TRUE(Eventually([&] { return recorder.Saw(ConnectionState::Disconnected, connectedAt); })) << Describe();
    // Still trying: the matrix comes back and the session logs in again.
    const size_t lostAt = recorder.Count();
    ScriptLiveMatrix(matrix);
    ASSERT_TRUE(Eventually([&] { return recorder.Saw(ConnectionState::Connected, lostAt); })) << Describe();
    EXPECT_TRUE(LoggedIn()) << Describe();
}

TEST_F(LiveIntercomClient, PauseForSleepAndStartAgainOnWake)
{
    source->Start();
    ASSERT_TRUE(LoggedIn()) << Describe();
    ASSERT_TRUE(EndsWithin([this] { source->Pause(); }));
    const size_t pausedAt = recorder.Count();
    source->Start();
    EXPECT_TRUE(Eventually([&] { return recorder.Saw(ConnectionState::Connected, pausedAt); })) << Describe();
    EXPECT_TRUE(LoggedIn()) << Describe();
}

TEST_F(LiveIntercomClient, StopIsBoundedWhenTheMatrixIsGone)
{
    source->Start();
    ASSERT_TRUE(LoggedIn()) << Describe();
    Silence(matrix);
    EXPECT_TRUE(EndsWithin([this] { source->Stop(); }));
}

TEST_F(LiveIntercomClient, AfterStopDataFromTheCopyNoLongerReachesTheLiveModel)
{
    auto deliver = [this](uint16_t ports) {
        Kelto::Model::IntercomConfigurationModel record;
        record.portCount = ports;
        source->GetIntercom().GetConfig().GetIntercomConfigurationReceived()(&record);
    };
    deliver(24);
    EXPECT_EQ(source->GetLiveConfig().GetPortCount(), 24);
    source->Stop();
    deliver(48);
    EXPECT_EQ(source->GetLiveConfig().GetPortCount(), 24);
}

// ---- State notifications, driven as the session would send them -------------

struct StateStep {
    const char* name;
    std::optional<ConnectionState> connection;
    std::optional<AuthorizationState> authorization;
    std::vector<Kelto::Model::CapabilityCheckResultItem> failedChecks;
    bool raised;
    ConnectionState connectionAfter;
    AuthorizationState authorizationAfter;
    size_t conflictsAfter;
};

TEST_F(LiveIntercomClient, StateNotificationsAreStoredAndRaisedOnlyOnChange)
{
    const Kelto::Model::CapabilityCheckResultItem forbidden(static_cast<Kelto::Capability>(61),
        Kelto::Model::CapabilityCheckResultItem::forbidden);
    const Kelto::Model::CapabilityCheckResultItem required(static_cast<Kelto::Capability>(17),
        Kelto::Model::CapabilityCheckResultItem::required);
    const StateStep steps[] = {
        {"trying", ConnectionState::Trying, std::nullopt, {}, true, ConnectionState::Trying,
            AuthorizationState::Unknown, 0},
        {"trying again", ConnectionState::Trying, std::nullopt, {}, false, ConnectionState::Trying,
            AuthorizationState::Unknown, 0},
        {"authorisation only", std::nullopt, AuthorizationState::Working, {}, true, ConnectionState::Trying,
            AuthorizationState::Working, 0},
        {"both repeated", ConnectionState::Trying, AuthorizationState::Working, {}, false, ConnectionState::Trying,
            AuthorizationState::Working, 0},
        {"conflict with checks", ConnectionState::CapabilityConflict, std::nullopt, {forbidden, required}, true,
            ConnectionState::CapabilityConflict, AuthorizationState::Working, 2},
        {"conflict without checks keeps the texts", ConnectionState::CapabilityConflict, std::nullopt, {}, false,
            ConnectionState::CapabilityConflict, AuthorizationState::Working, 2},
        {"connected and complete", ConnectionState::Connected, AuthorizationState::Complete, {}, true,
            ConnectionState::Connected, AuthorizationState::Complete, 2},
        {"conflict with one check replaces them", ConnectionState::CapabilityConflict, std::nullopt, {required}, true,
            ConnectionState::CapabilityConflict, AuthorizationState::Complete, 1},
    };
    for (const StateStep& step : steps) {
        SCOPED_TRACE(step.name);
        OrvelComm::SessionModel model;
        if (step.connection)
            model.Connection = *step.connection;
        if (step.authorization)
            model.Authorization = *step.authorization;
        model.CapabilityCheckResults = step.failedChecks;
        const size_t before = recorder.Count();
        source->OnSessionStateChanged(model);
        EXPECT_EQ(recorder.Count() - before, step.raised ? 1u : 0u);
        EXPECT_EQ(source->GetConnectionState(), step.connectionAfter);
        EXPECT_EQ(source->GetAuthState(), step.authorizationAfter);
        EXPECT_EQ(source->GetCapabilityConflicts().size(), step.conflictsAfter);
    }
    EXPECT_EQ(source->GetCapabilityConflicts().front(), required.ToString());
}

// ---- Login steps ------------------------------------------------------------

TEST_F(LiveIntercomClient, PlainLoginNeedsTheMatrixAddressAsTextAndAUserName)
{
    struct Case {
        const char* name;
        const char* user;
        const char* intercom;
        const char* userAfter;
        const char* logLine;
    };
    const Case cases[] = {
        {"empty user name", "", "127.0.0.1", "", "ProcessLogin: Login Username is empty. Ignoring request."},
        {"leading zero in the address", "operator", "127.0.0.01", "",
            "ProcessLogin: Error: Login address does not match intercom"},
        {"another matrix", "operator", "10.0.0.5", "", "ProcessLogin: Error: Login address does not match intercom"},
        {"this matrix", "operator", "127.0.0.1", "operator", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto request = PlainLogin(c.user, c.intercom);
        const size_t before = c.logLine ? bridgeLog.Count(c.logLine) : 0;
        EXPECT_EQ(source->ProcessLogin(&request).has_value(), c.logLine != nullptr) << "a refusal is answered at once";
        EXPECT_EQ(source->GetSessionUsername(), c.userAfter);
        if (c.logLine) {
            EXPECT_EQ(bridgeLog.Count(c.logLine), before + 1);
        }
    }
}

TEST_F(LiveIntercomClient, SecureLoginSteps)
{
    std::vector<OrvelComm::SecureAuthenticationModel> asked;
    auto handle = source->GetSecureAuthorizationNeeded().Subscribe(
        [&](const OrvelComm::SecureAuthenticationModel& model) { asked.push_back(model); });

    source->ProcessSetUsername("");
    EXPECT_EQ(bridgeLog.Count("ProcessSetUsername: Username is empty. Ignoring request."), 1u);
    source->ProcessSetUsername("admin");
    EXPECT_EQ(source->GetSessionUsername(), "admin");

    // The matrix's login token for another user is refused.
    OrvelComm::SecureAuthenticationModel token;
    token.SetUsername("intruder");
    token.SetLoginToken({std::byte{1}, std::byte{2}});
    source->GetSession().GetSecureAuthParametersNeeded()(token);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(bridgeLog.Count("OnSecurePasswordHashNeeded: Error: Usernames do not match. Local=admin Intercom=intruder"),
        1u);
    // For the named user it is passed on with a fresh client token.
    token.SetUsername("admin");
    source->GetSession().GetSecureAuthParametersNeeded()(token);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].GetUsername(), "admin");
    EXPECT_EQ(asked[0].GetLoginToken(), token.GetLoginToken());
    EXPECT_EQ(asked[0].GetClientLoginToken().size(), OrvelComm::SecureAuthenticationModel::kClientLoginTokenSize);

    // A secure login for another user or matrix is refused.
    BrimbleMessages::LoginRequest other(true);
    other.SetUsername("someone");
    other.SetIntercomIP("127.0.0.1");
    EXPECT_EQ(source->ProcessLogin(&other), AuthorizationState::InvalidAuth);
    EXPECT_EQ(bridgeLog.Count("ProcessLogin: Error: Login Username/Intercom does not match Session Login/Intercom"), 1u);

    // Once logged in, the same name asks again with the held credentials;
    // another name does nothing.
    OrvelComm::SessionModel complete;
    complete.Connection = ConnectionState::Connected;
    complete.Authorization = AuthorizationState::Complete;
    source->OnSessionStateChanged(complete);
    source->ProcessSetUsername("admin");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].GetClientLoginToken(), asked[0].GetClientLoginToken()) << "credentials kept";
    source->ProcessSetUsername("other");
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(source->GetSessionUsername(), "admin");
}

} // namespace
