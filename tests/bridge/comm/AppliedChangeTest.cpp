// A change record applied through a real session and the real copy, against
// the fake matrix on loopback: exclusive control, the record's set request,
// activation, release, then the read-back whose answer reaches the copy's
// event; a refusal at any step is reported, control released, the true
// values read back and the refused change released to whoever applied it,
// so that a later apply sends only its own changes.

#include "CommLogCapture.h"
#include "SessionMessageTypes.h"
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
#include <optional>
#include <ostream>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using namespace OrvelTest;

using namespace SessionMessageTypes;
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

std::unique_ptr<OrvelComm::Change> LocalTally(uint16_t partyLine, bool on)
{
    OrvelComm::PartyLineChange::Models models;
    models[partyLine] = std::make_unique<Kelto::Model::PartyLineModel>(partyLine);
    models[partyLine]->GetLocalTally() = on;
    return std::make_unique<OrvelComm::PartyLineChange>(std::move(models));
}

std::unique_ptr<OrvelComm::Change> LocalTallyOn(uint16_t partyLine) { return LocalTally(partyLine, true); }

// The value a local tally set gives party line `index`; none when the set
// does not carry it. Its body is the range (start, count), a presence bitmap
// and a value bitmap.
std::optional<bool> TallyOf(const ReceivedRequest& request, uint16_t index)
{
    if (request.type != kTallySet || request.body.size() < 4)
        return std::nullopt;
    const uint16_t start = static_cast<uint16_t>(request.body[0] << 8 | request.body[1]);
    const uint16_t count = static_cast<uint16_t>(request.body[2] << 8 | request.body[3]);
    if (index < start || index >= start + count)
        return std::nullopt;
    const std::size_t bytes = (count + 7u) / 8u;
    const std::size_t bit = index - start;
    if (request.body.size() < 4 + 2 * bytes)
        return std::nullopt;
    const auto set = [&](std::size_t offset) { return (request.body[4 + offset + bit / 8] >> (bit % 8) & 1) != 0; };
    if (!set(0))
        return std::nullopt;
    return set(bytes);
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

TEST_F(AppliedChange, RefusedExclusiveControlReleasesTheChangeToItsOwner)
{
    AcceptLogin();
    matrix.OnRequest(kExclusiveRequest, [](const ReceivedRequest& r) { return Replies{AnswerTo(r, {}, true)}; });
    session->Start();
    ASSERT_TRUE(Connected());
    const auto owner = std::make_shared<const int>(7);
    intercom->AddPendingChange(LocalTallyOn(2));
    intercom->ClaimPendingChanges(owner);
    session->ApplyPendingChanges();
    ASSERT_TRUE(Eventually([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return !failure.empty();
    }));
    EXPECT_EQ(failure, "the matrix refused exclusive control");
    EXPECT_FALSE(intercom->HasPendingChanges());
    EXPECT_EQ(matrix.CountOf(kTallySet), 0u);
    const auto owners = intercom->TakeRefusedChangeOwners();
    ASSERT_EQ(owners.size(), 1u);
    EXPECT_EQ(owners[0], owner);
    EXPECT_TRUE(intercom->TakeRefusedChangeOwners().empty());

    // The matrix gives control now: a later apply sends its own change only.
    AcceptTheApplication();
    intercom->AddPendingChange(LocalTallyOn(3));
    matrix.ClearRequests();
    session->ApplyPendingChanges();
    ASSERT_TRUE(matrix.WaitFor([](const std::vector<ReceivedRequest>& requests) {
        return InOrder(requests, {kExclusiveRequest, kTallySet, kActivateAll, kExclusiveClear, kTallyRead});
    }));
    EXPECT_EQ(matrix.CountOf(kTallySet), 1u);
    EXPECT_TRUE(Eventually([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return readBack.count(3) != 0;
    }));
    EXPECT_FALSE(intercom->HasPendingChanges());
}

// Two applies of one item before the batch is built (the matrix was slow to
// grant control) go out in one batch: the older change first, so that the
// matrix keeps the newer edit. Sent newest first, the older edit would win.
TEST_F(AppliedChange, TwoEditsOfOneItemInOneBatchLeaveTheNewerOne)
{
    AcceptLogin();
    AcceptTheApplication();
    session->Start();
    ASSERT_TRUE(Connected()) << Describe();
    intercom->AddPendingChange(LocalTally(2, true));
    intercom->AddPendingChange(LocalTally(2, false));
    matrix.ClearRequests();
    session->ApplyPendingChanges();
    ASSERT_TRUE(matrix.WaitFor([](const std::vector<ReceivedRequest>& requests) {
        return InOrder(requests, {kExclusiveRequest, kTallySet, kTallySet, kActivateAll, kExclusiveClear});
    })) << Describe();
    std::vector<bool> sent;
    for (const auto& request : matrix.Requests()) {
        if (const auto value = TallyOf(request, 2))
            sent.push_back(*value);
    }
    EXPECT_EQ(sent, (std::vector<bool>{true, false})) << "the newer edit goes out last";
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

TEST_P(RefusedApplication, IsReportedReadBackAndReleasedToItsOwner)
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
    const auto first = std::make_shared<const int>(1);
    const auto second = std::make_shared<const int>(2);
    intercom->AddPendingChange(LocalTallyOn(2));
    intercom->ClaimPendingChanges(first);
    intercom->AddPendingChange(LocalTallyOn(4));
    intercom->ClaimPendingChanges(second);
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
    // Released at once, each owner handed back once, oldest first.
    EXPECT_FALSE(intercom->HasPendingChanges());
    EXPECT_EQ(intercom->TakeRefusedChangeOwners(), (std::vector<std::shared_ptr<const void>>{first, second}));

    // The matrix accepts now: a later apply sends only its own change.
    AcceptTheApplication();
    intercom->AddPendingChange(LocalTallyOn(3));
    matrix.ClearRequests();
    session->ApplyPendingChanges();
    ASSERT_TRUE(matrix.WaitFor([](const std::vector<ReceivedRequest>& requests) {
        return InOrder(requests, {kExclusiveRequest, kTallySet, kActivateAll, kExclusiveClear, kTallyRead});
    })) << Describe();
    EXPECT_TRUE(Eventually([&] { return !intercom->HasPendingChanges(); }));
    EXPECT_EQ(matrix.CountOf(kTallySet), 1u) << Describe();
    EXPECT_TRUE(intercom->TakeRefusedChangeOwners().empty());
}

INSTANTIATE_TEST_SUITE_P(
    AppliedChange, RefusedApplication,
    ::testing::Values(Refusal{"AbortRefused", kAbortAll, true, false}, Refusal{"SetRequestRefused", kTallySet, true, true},
                      Refusal{"ActivationRefused", kActivateAll, true, true},
                      Refusal{"ActivationQueryRefused", kActivateQuery, true, true},
                      Refusal{"ActivationFailed", kActivateQuery, false, true}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

} // namespace
