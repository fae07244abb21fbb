// A change record applied through a real session and the real copy, against
// the fake matrix on loopback: exclusive control, the record's set request,
// activation, release, then the read-back whose answer reaches the copy's
// event; a refusal at any step is reported, control released, the true
// values read back and the change kept for a retry.

#include "CommLogCapture.h"
#include "Eventually.h"
#include "FakeMatrix.h"
#include "ManualClock.h"
#include "comm/Intercom.h"
#include "comm/KeltoSession.h"
#include "comm/ListChanges.h"
#include "core/CapabilityUtility.h"
#include "messages/PartyLineMessages.h"
#include "model/records/ListModels.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using namespace OrvelTest;

constexpr uint16_t kExclusiveRequest = 46, kAbortAll = 4, kActivateAll = 3, kActivateQuery = 56,
                   kExclusiveClear = 47, kLogin = 257;
constexpr auto kTallySet = static_cast<uint16_t>(Kelto::Message::PartyLineLocalTallySet::kMessageType);
constexpr auto kTallyRead = static_cast<uint16_t>(Kelto::Message::PartyLineLocalTallyRequest::kMessageType);

// True when the types were requested in this order (others may come between).
bool InOrder(const std::vector<ReceivedRequest>& requests, const std::vector<uint16_t>& expected)
{
    size_t next = 0;
    for (const auto& request : requests) {
        if (next < expected.size() && request.type == expected[next]) {
            ++next;
        }
    }
    return next == expected.size();
}

// The capabilities (older numbering, as the matrix sends them) that pass the
// session's checks: every required one present.
std::vector<uint16_t> PassingCapabilities()
{
    std::vector<uint16_t> numbers;
    const auto& requirements = Kelto::CapabilityUtility::GetCapabilityRequirementMap();
    for (uint16_t n = 0; n < 240; ++n) {
        const auto found = requirements.find(Kelto::CapabilityUtility::MapVESKCapabilityToKeltoCapability(n));
        if (found != requirements.end() && found->second == Kelto::Model::CapabilityCheckResultItem::required) {
            numbers.push_back(n);
        }
    }
    return numbers;
}

std::unique_ptr<OrvelComm::Change> LocalTallyOn(uint16_t partyLine)
{
    OrvelComm::PartyLineChange::Models models;
    models[partyLine] = std::make_unique<Kelto::Model::PartyLineModel>(partyLine);
    models[partyLine]->GetLocalTally() = true;
    return std::make_unique<OrvelComm::PartyLineChange>(std::move(models));
}

struct AppliedChange : ::testing::Test {
    AppliedChange()
    {
        matrix.UseConnectScript(PassingCapabilities());
        const auto endpoint = matrix.GetEndpoint();
        auto copy = std::make_unique<OrvelComm::Intercom>(endpoint.address, endpoint.port);
        intercom = copy.get();
        tallies = intercom->GetConfig().GetPartyLineDataReceived().Subscribe(
            [this](unsigned short index, Kelto::Model::PartyLineModel* model) {
                if (model != nullptr && model->GetLocalTally().IsSet()) {
                    std::lock_guard<std::mutex> lock(mutex);
                    readBack[index] = model->GetLocalTally().GetValue();
                }
            });
        session = std::make_unique<OrvelComm::KeltoSession>(endpoint, std::move(copy), nullptr,
                                                            std::make_shared<ManualClock>(true));
        failures = session->GetChangeApplicationFailed().Subscribe([this](const std::string& reason) {
            std::lock_guard<std::mutex> lock(mutex);
            failure = reason;
        });
    }

    ~AppliedChange() override
    {
        auto stopped = std::async(std::launch::async, [&] { session->Stop(); });
        EXPECT_EQ(stopped.wait_for(30s), std::future_status::ready);
    }

    void AcceptTheApplication()
    {
        for (uint16_t type : {kExclusiveRequest, kAbortAll, kActivateAll, kTallySet}) {
            matrix.OnRequest(type, [](const ReceivedRequest& r) { return Replies{AnswerTo(r)}; });
        }
        matrix.OnRequest(kActivateQuery,
                         [](const ReceivedRequest& r) { return Replies{AnswerTo(r, Bodies::ActivateQuery(1))}; });
        // Party line 2 now has its local tally on.
        matrix.OnRequest(kTallyRead, [](const ReceivedRequest& r) { return Replies{AnswerTo(r, {0x01})}; });
    }

    // The matrix asks for a plain login and accepts it.
    void AcceptLogin()
    {
        matrix.OnRequest(kExclusiveClear,
                         [](const ReceivedRequest& r) { return Replies{AnswerTo(r, {}, true, true)}; });
        matrix.OnRequest(kLogin, [](const ReceivedRequest& r) {
            return Replies{AnswerTo(r, Bodies::LoginResult(true, false, true))};
        });
        OrvelComm::UnsecureAuthenticationModel credentials;
        credentials.SetUsername("operator");
        session->SetUnsecureSessionCredentials(credentials);
    }

    std::string Describe()
    {
        std::string text = "state " + std::to_string(static_cast<int>(session->GetSessionState())) + " auth " +
                           std::to_string(static_cast<int>(session->GetAuthenticationState())) + ":";
        for (const auto& request : matrix.Requests()) {
            text += " " + std::to_string(request.type);
        }
        for (const auto& line : log.Lines()) {
            text += "\n" + line;
        }
        return text;
    }

    bool Connected()
    {
        return Eventually([&] {
            return session->GetSessionState() == OrvelComm::KeltoSession::ConnectionState::Connected &&
                   session->GetAuthenticationState() == OrvelComm::KeltoSession::AuthState::Complete;
        });
    }

    CommLogCapture log;
    FakeMatrix matrix;
    OrvelComm::Intercom* intercom = nullptr;
    std::mutex mutex;
    std::map<unsigned short, bool> readBack;
    std::string failure;
    std::shared_ptr<void> tallies; // subscriptions: dropping one ends it
    std::shared_ptr<void> failures;
    std::unique_ptr<OrvelComm::KeltoSession> session;
};

TEST_F(AppliedChange, SetsActivatesReadsBackAndUpdatesTheCopy)
{
    AcceptLogin();
    AcceptTheApplication();
    session->Start();
    ASSERT_TRUE(Connected()) << Describe();
    intercom->AddPendingChange(LocalTallyOn(2));
    matrix.ClearRequests();
    session->ApplyPendingChanges();
    ASSERT_TRUE(matrix.WaitFor([](const std::vector<ReceivedRequest>& requests) {
        return InOrder(requests,
                       {kExclusiveRequest, kAbortAll, kTallySet, kActivateAll, kActivateQuery, kExclusiveClear,
                        kTallyRead});
    }));
    EXPECT_TRUE(Eventually([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return readBack.count(2) != 0 && readBack.at(2);
    }));
    EXPECT_FALSE(intercom->HasPendingChanges());
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_TRUE(failure.empty()) << failure;
}

TEST_F(AppliedChange, RefusedExclusiveControlKeepsTheChangeForARetry)
{
    AcceptLogin();
    matrix.OnRequest(kExclusiveRequest, [](const ReceivedRequest& r) { return Replies{AnswerTo(r, {}, true)}; });
    session->Start();
    ASSERT_TRUE(Connected());
    intercom->AddPendingChange(LocalTallyOn(2));
    session->ApplyPendingChanges();
    ASSERT_TRUE(Eventually([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return !failure.empty();
    }));
    EXPECT_EQ(failure, "the matrix refused exclusive control");
    EXPECT_TRUE(intercom->HasPendingChanges());
    EXPECT_EQ(matrix.CountOf(kTallySet), 0u);

    // The matrix gives control now: the kept change goes out.
    AcceptTheApplication();
    matrix.ClearRequests();
    session->ApplyPendingChanges();
    ASSERT_TRUE(matrix.WaitFor([](const std::vector<ReceivedRequest>& requests) {
        return InOrder(requests, {kExclusiveRequest, kTallySet, kActivateAll, kExclusiveClear, kTallyRead});
    }));
    EXPECT_TRUE(Eventually([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return readBack.count(2) != 0;
    }));
    EXPECT_FALSE(intercom->HasPendingChanges());
}

// A step of the application that the matrix refuses after granting control.
struct Refusal {
    std::string name;
    uint16_t type;  // the request it refuses
    bool nak;       // else an activation query answered with a failure status
    bool setSent;   // the set request went out before the refusal
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

struct RefusedApplication : AppliedChange, ::testing::WithParamInterface<Refusal> {
};

TEST_P(RefusedApplication, IsReportedReleasedReadBackAndKeptForARetry)
{
    const Refusal& refusal = GetParam();
    AcceptLogin();
    AcceptTheApplication();
    if (refusal.nak) {
        matrix.OnRequest(refusal.type, [](const ReceivedRequest& r) { return Replies{AnswerTo(r, {}, true)}; });
        if (refusal.type == kActivateAll) {
            // Should a query overtake the refusal, it must not finish the activation.
            matrix.OnRequest(kActivateQuery,
                             [](const ReceivedRequest& r) { return Replies{AnswerTo(r, Bodies::ActivateQuery(3))}; });
        }
    } else {
        matrix.OnRequest(refusal.type,
                         [](const ReceivedRequest& r) { return Replies{AnswerTo(r, Bodies::ActivateQuery(2))}; });
    }
    session->Start();
    ASSERT_TRUE(Connected()) << Describe();
    intercom->AddPendingChange(LocalTallyOn(2));
    matrix.ClearRequests();
    session->ApplyPendingChanges();
    ASSERT_TRUE(Eventually([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return !failure.empty();
    })) << Describe();
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_NE(failure.find("the matrix"), std::string::npos) << failure;
    }
    // Control is released and the session is back to normal; what the batch
    // may have changed is read back.
    ASSERT_TRUE(matrix.WaitFor([&](const std::vector<ReceivedRequest>& requests) {
        return InOrder(requests, {kExclusiveRequest, refusal.type, kExclusiveClear});
    })) << Describe();
    EXPECT_TRUE(Eventually([&] {
        return session->GetSessionState() == OrvelComm::KeltoSession::ConnectionState::Connected;
    })) << Describe();
    if (refusal.setSent) {
        EXPECT_TRUE(matrix.WaitForRequests(kTallyRead, 1)) << Describe();
    }
    // A refused abort stops the batch before it is built. (A later refusal
    // stops what is still unsent; the worker may have sent the next request
    // of the batch before the refusal arrived.)
    if (refusal.setSent) {
        EXPECT_NE(matrix.CountOf(kTallySet), 0u);
    } else {
        EXPECT_EQ(matrix.CountOf(kTallySet), 0u);
        EXPECT_EQ(matrix.CountOf(kActivateAll), 0u);
    }
    EXPECT_TRUE(intercom->HasPendingChanges());

    // The matrix accepts now: the kept change goes out again and completes.
    AcceptTheApplication();
    matrix.ClearRequests();
    session->ApplyPendingChanges();
    ASSERT_TRUE(matrix.WaitFor([](const std::vector<ReceivedRequest>& requests) {
        return InOrder(requests, {kExclusiveRequest, kTallySet, kActivateAll, kExclusiveClear, kTallyRead});
    })) << Describe();
    EXPECT_TRUE(Eventually([&] { return !intercom->HasPendingChanges(); }));
}

INSTANTIATE_TEST_SUITE_P(
    AppliedChange, RefusedApplication,
    ::testing::Values(Refusal{"AbortRefused", kAbortAll, true, false}, Refusal{"SetRequestRefused", kTallySet, true, true},
                      Refusal{"ActivationRefused", kActivateAll, true, true},
                      Refusal{"ActivationQueryRefused", kActivateQuery, true, true},
                      Refusal{"ActivationFailed", kActivateQuery, false, true}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

} // namespace
