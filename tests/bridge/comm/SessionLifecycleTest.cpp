// Whole sessions against the fake matrix on loopback: the worker, the
// transport thread, time-outs and resends with the manual clock, and stops
// that end within a bound whatever the matrix does.

#include "CommLogCapture.h"
#include "SessionMessageTypes.h"
#include "Eventually.h"
#include "FakeMatrix.h"
#include "ManualClock.h"
#include "TestMatrixCopy.h"
#include "comm/KeltoSession.h"
#include "messages/SystemCommandMessages.h"
#include "messages/SingleByteRequest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

namespace {

using namespace OrvelTest;
using namespace std::chrono_literals;
using CS = OrvelComm::KeltoSession::ConnectionState;
using AS = OrvelComm::KeltoSession::AuthState;

using namespace SessionMessageTypes;

// Runs f on another thread and tells whether it ended within the bound.
template <typename F>
bool EndsWithin(F f, std::chrono::milliseconds bound = 30s)
{
    // The async policy forces a real thread. Without it the library may defer f, and wait_for
    // would then report deferred instead of ready, whatever f does.
    auto done = std::async(std::launch::async, f);
    return done.wait_for(bound) == std::future_status::ready;
}

// Counts what the matrix received, not what the session meant to send, so a disconnect that was
// sent again would count twice.
size_t CountDisconnects(const FakeMatrix& matrix)
{
    size_t count = 0;
    for (const auto& request : matrix.Requests()) {
        // The emptiness test has to stand before body[0]. A single-byte request with body {26}
        // adds 1; one with an empty body or another code adds 0.
        count += request.type == kSingleByte && !request.body.empty() && request.body[0] == 26 ? 1 : 0;
    }
    return count;
}

// Members are built in the order they are declared and destroyed in reverse. The matrix therefore
// exists before the session asks for its endpoint, and the session goes first at the end, while
// log, matrix and clock are still there.
struct SessionFixture : ::testing::Test {
    // The clock starts out moving by itself, so time-outs pass without the test advancing it. Only
    // the test that counts resends switches this off.
    SessionFixture()
        : clock(std::make_shared<ManualClock>(true)),
          session(std::make_unique<OrvelComm::KeltoSession>(matrix.GetEndpoint(), MakeCopy(), nullptr, clock))
    {
    }

    std::unique_ptr<OrvelComm::IMatrixCopy> MakeCopy()
    {
        auto copy = std::make_unique<TestMatrixCopy>();
        // Ownership moves to the session through the returned pointer. copy_ only watches the
        // object, so it must not be used once the session is gone.
        copy_ = copy.get();
        return copy;
    }

    // Polls until both states hold in the same check. Being connected is not enough, since the
    // login follows the connection and may still be open.
    bool Connected()
    {
        return Eventually([&] {
            return session->GetSessionState() == CS::Connected && session->GetAuthenticationState() == AS::Complete;
        });
    }

    CommLogCapture log;
    FakeMatrix matrix;
    std::shared_ptr<ManualClock> clock;
    // Must stay declared before session: MakeCopy sets this pointer while session is being
    // initialized, and a later nullptr initializer would wipe it out again.
    TestMatrixCopy* copy_ = nullptr;
    std::unique_ptr<OrvelComm::KeltoSession> session;
};

TEST_F(SessionFixture, ConnectsLogsInAndStops)
{
    matrix.UseConnectScript();
    session->Start();
    ASSERT_TRUE(Connected());
    EXPECT_EQ(0x0042, session->GetSessionNumber());
    // A lower bound, because an establish request may be re-sent when the clock runs ahead of the
    // answer.
    EXPECT_GE(matrix.CountOf(kEstablish), 1u);

    ASSERT_TRUE(EndsWithin([&] { session->Stop(); }));
    EXPECT_EQ(1u, CountDisconnects(matrix));
    EXPECT_EQ(CS::Uninitialized, session->GetSessionState());
    // The log lines are counted after Stop has returned, so they also show that the reset and the
    // end of the worker happen before Stop gives control back.
    EXPECT_EQ(1u, log.Count("Reset(): { SentMessages.Count="));
    EXPECT_EQ(1u, log.Count("Worker thread ended"));
}

TEST_F(SessionFixture, StopEndsWhenTheMatrixNeverConfirmsTheDisconnect)
{
    matrix.UseConnectScript();
    session->Start();
    ASSERT_TRUE(Connected());
    matrix.ClearResponder(kSingleByte); // silence from now on, the disconnect included
    ASSERT_TRUE(EndsWithin([&] { session->Stop(); }));
    // Still exactly one: an unanswered disconnect is not repeated the way other requests are, and
    // Stop gives up waiting for its answer.
    EXPECT_EQ(1u, CountDisconnects(matrix));
}

TEST_F(SessionFixture, StopWhileEstablishingSendsNothingMore)
{
    session->Start(); // a silent matrix
    // Waiting for the first establish request makes sure Stop meets a worker that is already
    // waiting for an answer, not one that has yet to begin.
    ASSERT_TRUE(matrix.WaitForRequests(kEstablish, 1));
    ASSERT_TRUE(EndsWithin([&] { session->Stop(); }));
    // The disconnect belongs to a connected session. Here no establish was ever answered, so there
    // is nothing to take leave of.
    EXPECT_EQ(0u, CountDisconnects(matrix));
}

// Covers the short limit used while connecting: attempts 2 and 3 send the establish request again,
// and attempt 4 gives up.
TEST_F(SessionFixture, QuietTicksResendTwiceThenReconnect)
{
    session->Start(); // a silent matrix
    // Attempt 4 is logged last, so once it shows up the lines for attempts 2 and 3 can be checked
    // without waiting.
    ASSERT_TRUE(Eventually([&] { return log.Count("timedout (attempt 4)") >= 1; }));
    EXPECT_GE(log.Count("timedout (attempt 2): Re-queuing last message (ESTABLISH_CONNECT"), 1u);
    EXPECT_GE(log.Count("timedout (attempt 3): Re-queuing last message (ESTABLISH_CONNECT"), 1u);
    // The state change is logged after the last timeout's line.
    EXPECT_TRUE(Eventually([&] { return log.Count("SessionState=Disconnected") >= 1; }));
    // Re-sent requests keep their number.
    bool resentWithSameNumber = false;
    const auto requests = matrix.Requests();
    // Starts at 1 because each request is compared with the one before it. With fewer than two
    // requests the loop does not run and the expectation below fails, as it should when nothing
    // was re-sent.
    for (size_t i = 1; i < requests.size(); ++i) {
        resentWithSameNumber = resentWithSameNumber || requests[i].number == requests[i - 1].number;
    }
    EXPECT_TRUE(resentWithSameNumber);
    ASSERT_TRUE(EndsWithin([&] { session->Stop(); }));
}

// Covers the longer limit of a connected session: one first send, six resends on attempts 2 to 7,
// and the drop on attempt 8.
TEST_F(SessionFixture, UnansweredRequestIsResentSixTimesThenTheSessionDrops)
{
    matrix.UseConnectScript(); // answers everything but the abort
    session->Start();
    ASSERT_TRUE(Connected());
    // From here the test moves the time: once every answer is in, the worker
    // waits in its keepalive and nothing else goes out.
    clock->SetAutoAdvance(false);
    size_t seen = 0;
    // Settled means that two looks 20 ms apart saw the same number of requests while some thread
    // waits on the clock. As seen starts at 0, the first look after a connect cannot pass.
    ASSERT_TRUE(Eventually([&] {
        const size_t now = matrix.Requests().size();
        const bool settled = now == seen && clock->Waiters() > 0;
        seen = now;
        std::this_thread::sleep_for(20ms);
        return settled;
    }));
    session->Enqueue(std::make_unique<Kelto::Message::AbortAll>(), true, true);
    // The worker may sit in the 10 ms gap after an answer: move past it.
    for (int step = 0; step < 100 && matrix.CountOf(kAbortAll) == 0; ++step) {
        clock->Advance(20ms);
        matrix.WaitForRequests(kAbortAll, 1, 20ms);
    }
    // Exactly one send is the starting point for the arithmetic below; an early resend would shift
    // every later count.
    ASSERT_EQ(1u, matrix.CountOf(kAbortAll));
    for (int step = 0; step < 40 && log.Count("timedout (attempt 8)") == 0; ++step) {
        // Taken before the clock moves, so that a resend arriving at once is still seen as an
        // increase.
        const size_t before = matrix.CountOf(kAbortAll);
        clock->Advance(600ms);
        // Each advance either lets one reply wait pass quietly or brings a resend.
        Eventually([&] { return matrix.CountOf(kAbortAll) > before || log.Count("timedout (attempt 8)") > 0; }, 200ms);
    }
    ASSERT_EQ(1u, log.Count("timedout (attempt 8)"));
    for (int attempt = 2; attempt <= 7; ++attempt) {
        EXPECT_EQ(1u, log.Count("timedout (attempt " + std::to_string(attempt) + "): Re-queuing last message (ABORT_ALL"));
    }
    // The first send plus the six resends of attempts 2 to 7 makes 7. Attempt 8 sends nothing.
    EXPECT_EQ(7u, matrix.CountOf(kAbortAll));
    // The test stops moving the time here, so the clock has to run by itself again for the waits
    // inside the drop and the Stop below.
    clock->SetAutoAdvance(true);
    EXPECT_TRUE(Eventually([&] { return log.Count("SessionState=Disconnected") >= 1; }));
    ASSERT_TRUE(EndsWithin([&] { session->Stop(); }));
}

TEST_F(SessionFixture, StrangersAndBadDatagramsDoNotDisturbTheSession)
{
    matrix.UseConnectScript();
    session->Start();
    ASSERT_TRUE(Connected());
    // A stranger's "disconnect" is dropped; so is garbage from the matrix.
    FrameSpec disconnect;
    disconnect.type = kSingleByte;
    disconnect.body = {26};
    // The frame is well formed and would end the session if it came from the matrix, so only the
    // sender's address can be the reason to drop it.
    matrix.SendFromStranger(BuildFrame(disconnect));
    matrix.SendToClient({0x00, 0x01, 0x02});
    matrix.SendToClient({0xD5, 0x00, 0x01});
    // A duplicated answer is harmless.
    matrix.OnRequest(kAbortAll, [](const ReceivedRequest& r) { return Replies{AnswerTo(r), AnswerTo(r)}; });
    session->Enqueue(std::make_unique<Kelto::Message::AbortAll>(), true, true);
    ASSERT_TRUE(matrix.WaitForRequests(kAbortAll, 1));
    // Both garbage datagrams are three bytes long, so the line may come from either one; at least
    // one is enough.
    ASSERT_TRUE(Eventually([&] { return log.Count("ProcessReceivedData: Unable to parse message (3 bytes)") >= 1; }));
    EXPECT_TRUE(Connected());
    // Checked after the later garbage has reached the log, which gives the stranger's frame time
    // to be handled.
    EXPECT_EQ(0u, log.Count("Received disconnect"));
    ASSERT_TRUE(EndsWithin([&] { session->Stop(); }));
}

TEST_F(SessionFixture, SubscriberMayCallBackIntoTheSession)
{
    matrix.UseConnectScript();
    std::atomic<int> calls{0};
    auto subscription = session->GetSessionStateChanged().Subscribe([&](const OrvelComm::SessionModel& model) {
        // These calls would hang if the session raised the event while holding a plain mutex that
        // the getters also take.
        session->GetSessionState();
        session->GetAuthenticationState();
        ++calls;
        // A model carries just the fields that changed, so IsSet has to be asked before GetValue.
        if (model.Authorization.IsSet() && model.Authorization.GetValue() == OrvelComm::SessionModel::AuthorizationState::Complete) {
            session->Stop(); // on the session's own thread: only asks for the stop
        }
    });
    session->Start();
    ASSERT_TRUE(Eventually([&] { return CountDisconnects(matrix) >= 1; }));
    // The Stop inside the callback cannot wait for the thread it runs on. This second one, from
    // the test's thread, does the waiting and must cope with a stop already asked for.
    ASSERT_TRUE(EndsWithin([&] { session->Stop(); }));
    EXPECT_GT(calls.load(), 2);
}

TEST_F(SessionFixture, PauseKeepsTheCredentialsAndStopForgetsThem)
{
    matrix.UseConnectScript();
    // The matrix asks for a plain login and accepts it.
    matrix.OnRequest(kExclusiveClear, [](const ReceivedRequest& r) { return Replies{AnswerTo(r, {}, true, true)}; });
    matrix.OnRequest(kLogin, [](const ReceivedRequest& r) { return Replies{AnswerTo(r, Bodies::LoginResult(true, false, true))}; });
    // Set before Start because it decides which login the probe leads to: Absent takes the plain
    // path, which is where these credentials are used.
    copy_->secureLogin = Kelto::CapabilityState::Absent;
    OrvelComm::UnsecureAuthenticationModel credentials;
    credentials.SetUsername("operator");
    session->SetUnsecureSessionCredentials(credentials);
    session->Start();
    ASSERT_TRUE(Connected());
    ASSERT_TRUE(EndsWithin([&] { session->Pause(); }));
    // Drops the first login from the record, so the count below can be met only by a login made
    // after the pause.
    matrix.ClearRequests();
    session->Start();
    ASSERT_TRUE(Connected()); // logged in again without new credentials
    EXPECT_GE(matrix.CountOf(kLogin), 1u);

    ASSERT_TRUE(EndsWithin([&] { session->Stop(); }));
    session->Start();
    // The same script now ends in a question for credentials, because Stop has dropped the ones
    // that Pause kept.
    EXPECT_TRUE(Eventually([&] { return session->GetAuthenticationState() == AS::NeedInsecureAuth; }));
    ASSERT_TRUE(EndsWithin([&] { session->Stop(); }));
}

TEST_F(SessionFixture, AppliesChangesUnderExclusiveControl)
{
    matrix.UseConnectScript();
    for (uint16_t type : {kExclusiveRequest, kAbortAll, kActivateAll}) {
        matrix.OnRequest(type, [](const ReceivedRequest& r) { return Replies{AnswerTo(r)}; });
    }
    matrix.OnRequest(kActivateQuery, [](const ReceivedRequest& r) { return Replies{AnswerTo(r, Bodies::ActivateQuery(1))}; });
    // This request type serves twice: as the login probe while connecting, and as the step that
    // gives control back after the changes. The answer here lets the connection complete without a
    // login.
    matrix.OnRequest(kExclusiveClear, [](const ReceivedRequest& r) { return Replies{AnswerTo(r, {}, true, false)}; });
    session->Start();
    ASSERT_TRUE(Connected());
    copy_->AddPendingChange(std::make_unique<Kelto::Message::ActivateAll>());
    // Sent after control has been given back, so its request is the last one in the expected
    // order.
    copy_->AddPostApply(std::make_unique<Kelto::Message::IPParametersRequest>());
    // Connecting has already sent an exclusive-clear request as its probe; clearing the record
    // keeps the order check to the application alone.
    matrix.ClearRequests();
    session->ApplyPendingChanges();
    ASSERT_TRUE(matrix.WaitFor([](const std::vector<ReceivedRequest>& requests) {
        // In this order; keepalives may come in between, and a step that
        // waits asks again whenever the worker wakes before its answer.
        const std::vector<uint16_t> expected = {kExclusiveRequest, kAbortAll, kActivateAll, kActivateQuery,
                                                kExclusiveClear, 220};
        // Index of the next step still to be found; other requests are skipped. For exclusive,
        // keepalive, abort, abort, activate it goes 1, 1, 2, 2, 3, so repeats do no harm but a
        // swapped order never reaches 6.
        size_t next = 0;
        for (const auto& r : requests) {
            if (next < expected.size() && r.type == expected[next]) {
                ++next;
            }
        }
        return next == expected.size();
    })) << [&] {
        // The assertion macro evaluates this message only on failure. It lists the request types,
        // with an r after each resend, and then the whole log.
        std::string text;
        for (const auto& r : matrix.Requests()) {
            text += std::to_string(r.type) + (r.resend ? "r " : " ");
        }
        for (const auto& line : log.Lines()) {
            text += "\n" + line;
        }
        return text;
    }();
    EXPECT_TRUE(Connected());
    // Repeated steps must not build the changes again, so one application means one build.
    EXPECT_EQ(1, copy_->ChangeBuilds());
    ASSERT_TRUE(EndsWithin([&] { session->Stop(); }));
}

TEST_F(SessionFixture, RefusedExclusiveControlIsReportedAndReleasesTheChanges)
{
    matrix.UseConnectScript();
    matrix.OnRequest(kExclusiveRequest, [](const ReceivedRequest& r) { return Replies{AnswerTo(r, {}, true)}; });
    std::promise<std::string> failure;
    // A promise takes one value and set_value throws on a second, so this handler relies on the
    // failure being reported once.
    auto subscription = session->GetChangeApplicationFailed().Subscribe(
        [&](const std::string& reason) { failure.set_value(reason); });
    session->Start();
    ASSERT_TRUE(Connected());
    copy_->AddPendingChange(std::make_unique<Kelto::Message::ActivateAll>());
    session->ApplyPendingChanges();
    auto reported = failure.get_future();
    ASSERT_EQ(std::future_status::ready, reported.wait_for(20s));
    EXPECT_EQ("the matrix refused exclusive control", reported.get());
    EXPECT_TRUE(Connected());
    EXPECT_FALSE(copy_->HasPendingChanges()) << "never sent again unasked";
    // The refusal comes before the changes are needed, so they are released without ever having
    // been built.
    EXPECT_EQ(0, copy_->ChangeBuilds());
    ASSERT_TRUE(EndsWithin([&] { session->Stop(); }));
}

TEST_F(SessionFixture, StopDuringAChangeApplicationWaitsWithinItsBound)
{
    matrix.UseConnectScript();
    matrix.OnRequest(kExclusiveRequest, [](const ReceivedRequest& r) { return Replies{AnswerTo(r)}; });
    // The abort is never answered: the application hangs at AbortAllWait.
    session->Start();
    ASSERT_TRUE(Connected());
    copy_->AddPendingChange(std::make_unique<Kelto::Message::ActivateAll>());
    session->ApplyPendingChanges();
    // The abort shows that the application is under way and stuck, which is the moment Stop has to
    // deal with.
    ASSERT_TRUE(matrix.WaitForRequests(kAbortAll, 1));
    ASSERT_TRUE(EndsWithin([&] { session->Stop(); }));
    // Stop waits for the application instead of cutting it off. The unanswered abort runs out of
    // attempts, the application counts as completed, and only then does the session stop.
    EXPECT_EQ(1u, log.Count("Stop() delayed, waiting for SendChanges completion..."));
    EXPECT_EQ(1u, log.Count("SendChanges completed: stopping session..."));
}

TEST_F(SessionFixture, DisconnectFromTheMatrixEndsTheWorkerAndStartReconnects)
{
    matrix.UseConnectScript();
    session->Start();
    ASSERT_TRUE(Connected());
    FrameSpec disconnect;
    disconnect.type = kSingleByte;
    disconnect.number = 0x7FF;
    disconnect.body = {26};
    matrix.SendToClient(BuildFrame(disconnect));
    ASSERT_TRUE(Eventually([&] { return log.Count("Worker thread ended") == 1; }));
    // Differs from the state after Stop, which is Uninitialized: here the matrix ended the session
    // and the worker left by itself.
    EXPECT_EQ(CS::Disconnected, session->GetSessionState());
    // Works without a Stop in between, since the earlier worker has already ended.
    session->Start();
    EXPECT_TRUE(Connected());
    ASSERT_TRUE(EndsWithin([&] { session->Stop(); }));
}

TEST_F(SessionFixture, StandbyMatrixLeavesTheSessionIdleButTicking)
{
    matrix.UseConnectScript();
    matrix.OnRequest(kEstablish, [](const ReceivedRequest& r) { return Replies{AnswerTo(r, {}, false, false, 0xFFFE)}; });
    std::vector<OrvelComm::SessionModel::ConnectionState> published;
    std::mutex publishedMutex;
    auto subscription = session->GetSessionStateChanged().Subscribe([&](const OrvelComm::SessionModel& model) {
        // The handler runs on the session's thread while the test reads the vector on its own, so
        // both sides take this mutex.
        std::lock_guard<std::mutex> lock(publishedMutex);
        if (model.Connection.IsSet()) {
            published.push_back(model.Connection.GetValue());
        }
    });
    session->Start();
    ASSERT_TRUE(matrix.WaitForRequests(220, 1)); // the partner's address is asked for
    // Nothing left to resend; the fourth quiet tick changes nothing.
    ASSERT_TRUE(Eventually([&] { return log.Count("timedout (attempt 4)") >= 1; }));
    EXPECT_GE(log.Count("timedout (attempt 2): Unable to resend last message: sent message queue is empty"), 1u);
    EXPECT_EQ(CS::Uninitialized, session->GetSessionState());
    {
        using P = OrvelComm::SessionModel::ConnectionState;
        std::lock_guard<std::mutex> lock(publishedMutex);
        // The exact list also shows that the quiet ticks published nothing further, neither a
        // disconnect nor a new attempt.
        EXPECT_EQ((std::vector<P>{P::Trying, P::DeviceInStandbyMode, P::Uninitialized}), published);
    }
    ASSERT_TRUE(EndsWithin([&] { session->Pause(); }));
    ASSERT_TRUE(EndsWithin([&] { session->Stop(); }));
}

TEST_F(SessionFixture, PauseEndsWhenTheMatrixFallsSilent)
{
    matrix.UseConnectScript();
    session->Start();
    ASSERT_TRUE(Connected());
    // Both the default answer and the answers set for single types have to go, or the matrix would
    // still reply to some requests.
    matrix.SetDefaultResponder(nullptr);
    for (uint16_t type : {218, 219, 93, 220, 9, 47, 96}) {
        matrix.ClearResponder(type);
    }
    ASSERT_TRUE(EndsWithin([&] { session->Pause(); }));
    EXPECT_EQ(1u, log.Count("paused"));
    ASSERT_TRUE(EndsWithin([&] { session->Stop(); }));
}

TEST_F(SessionFixture, StartOnARunningSessionStartsNoSecondWorker)
{
    matrix.UseConnectScript();
    session->Start();
    ASSERT_TRUE(Connected());
    session->Start();
    ASSERT_TRUE(EndsWithin([&] { session->Stop(); }));
    // Counted after Stop, when a second worker would have had its chance to log its start.
    EXPECT_EQ(1u, log.Count("Worker thread started"));
}

} // namespace
