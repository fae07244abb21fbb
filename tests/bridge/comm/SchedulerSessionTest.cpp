// The scheduler inside a running session, against the fake matrix on
// loopback with the session's injected clock: requests go out at the poll
// table's rates, polling ends with the last subscriber, a one-off query runs
// once, and subscriptions taken from another thread while the worker polls
// are safe (run these under the tsan preset too).

#include "Eventually.h"
#include "FakeMatrix.h"
#include "ManualClock.h"
#include "SchedulerTestSupport.h"
#include "TestMatrixCopy.h"
#include "comm/KeltoSession.h"
#include "comm/Intercom.h"
#include "comm/MessageScheduler.h"
#include "comm/ScheduledSession.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace OrvelComm;
using namespace OrvelTest;
using View = QueryDataSet::View;
using namespace std::chrono_literals;

namespace {

constexpr uint16_t kConnections = 261;
constexpr uint16_t kSystemColors = 307;

class SchedulerInSession : public testing::Test {
protected:
    SchedulerInSession()
    {
        matrix.UseConnectScript();
        matrix.OnRequest(kConnections, [this](const ReceivedRequest& r) {
            std::lock_guard<std::mutex> lock(mutex);
            connectionTimes.push_back(clock->SystemNow());
            return Replies{AnswerTo(r, {0})};
        });
        // Two system colours of four bytes each.
        matrix.OnRequest(kSystemColors, [](const ReceivedRequest& r) { return Replies{AnswerTo(r, Bytes(8, 0))}; });
        configuration.With(Kelto::Capability::SYSTEM_COLORS);

        auto copy = std::make_unique<TestMatrixCopy>();
        auto schedulerOwned = std::make_unique<MessageScheduler>(configuration, &copy->GetPortStatusTracker());
        scheduler = schedulerOwned.get();
        session = std::make_unique<KeltoSession>(matrix.GetEndpoint(), std::move(copy), std::move(schedulerOwned), clock);
        scheduler->AttachSession(*session);
        session->Start();
    }
    ~SchedulerInSession() override { session->Stop(); }

    bool WaitUntil(const std::function<bool()>& done, std::chrono::seconds limit = 20s)
    {
        return Eventually(done, limit);
    }
    bool LoggedIn()
    {
        return WaitUntil([&] {
            return session->GetSessionState() == KeltoSession::ConnectionState::Connected &&
                   session->GetAuthenticationState() == KeltoSession::AuthState::Complete;
        });
    }
    // Lets the session's clock run until it is at least seconds past from.
    bool RunClockTo(std::chrono::system_clock::time_point from, std::chrono::seconds seconds)
    {
        return WaitUntil([&] { return clock->SystemNow() >= from + seconds; });
    }
    QueryDataSet Set(View view) { return QueryDataSet(view, 0, clock->SystemNow()); }

    std::mutex mutex;
    std::vector<std::chrono::system_clock::time_point> connectionTimes;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(true);
    FakeQueryConfiguration configuration;
    // Its responders use the members above: it stops before they go.
    FakeMatrix matrix;
    MessageScheduler* scheduler = nullptr;
    std::unique_ptr<KeltoSession> session;
};

// Requests the scheduler produced: a resend of a late answer under load is the
// session's doing, not another poll.
size_t FirstSends(const FakeMatrix& matrix, uint16_t type)
{
    size_t count = 0;
    for (const auto& request : matrix.Requests()) {
        count += request.type == type && !request.resend ? 1 : 0;
    }
    return count;
}

TEST_F(SchedulerInSession, SubscriptionPollsAtItsRateAndStopsWithTheLastSubscriber)
{
    ASSERT_TRUE(LoggedIn());
    // Connections are due every 5 seconds (only while one subscriber holds the view).
    const auto start = clock->SystemNow();
    scheduler->AddSubscription(QueryDataSet(View::KeltoSessions, 0, start));
    ASSERT_TRUE(RunClockTo(start, 61s));
    // Due at seconds 0, 5, ..., 60; a second in which the worker does not
    // evaluate is skipped, one evaluated twice asks once.
    const size_t polled = FirstSends(matrix, kConnections);
    EXPECT_GE(polled, 4u);
    EXPECT_LE(polled, 15u);

    scheduler->RemoveSubscription(Set(View::KeltoSessions));
    const size_t atRemoval = FirstSends(matrix, kConnections);
    const auto removed = clock->SystemNow();
    ASSERT_TRUE(RunClockTo(removed, 30s));
    EXPECT_LE(FirstSends(matrix, kConnections), atRemoval + 1) << "at most one already queued";
}

TEST_F(SchedulerInSession, ReferenceCountKeepsPollingUntilTheLastSubscriberLeaves)
{
    ASSERT_TRUE(LoggedIn());
    const auto start = clock->SystemNow();
    scheduler->AddSubscription(QueryDataSet(View::Colors, 0, start));
    scheduler->AddSubscription(QueryDataSet(View::Colors, 0, start));
    ASSERT_TRUE(Eventually([&] { return FirstSends(matrix, kSystemColors) >= 1; }));
    // System colours: second 0, then second 20 of every minute.
    ASSERT_TRUE(RunClockTo(start, 21s));
    ASSERT_TRUE(Eventually([&] { return FirstSends(matrix, kSystemColors) >= 2; }));
    EXPECT_LE(FirstSends(matrix, kSystemColors), 3u);

    scheduler->RemoveSubscription(Set(View::Colors));
    ASSERT_TRUE(RunClockTo(start, 81s));
    EXPECT_TRUE(Eventually([&] { return FirstSends(matrix, kSystemColors) >= 3; })) << "one subscriber is left";

    scheduler->RemoveSubscription(Set(View::Colors));
    const size_t atRemoval = FirstSends(matrix, kSystemColors);
    ASSERT_TRUE(RunClockTo(start, 150s));
    EXPECT_LE(FirstSends(matrix, kSystemColors), atRemoval + 1);
    EXPECT_EQ(scheduler->GenerateSubscriptionList(), "{ }");
}

TEST_F(SchedulerInSession, OneOffQueryRunsOnce)
{
    ASSERT_TRUE(LoggedIn());
    const auto start = clock->SystemNow();
    scheduler->ExecuteQuery(Set(View::Colors));
    ASSERT_TRUE(matrix.WaitForRequests(kSystemColors, 1));
    ASSERT_TRUE(RunClockTo(start, 90s));
    EXPECT_EQ(FirstSends(matrix, kSystemColors), 1u);
}

TEST_F(SchedulerInSession, SubscriptionsFromAnotherThreadWhileTheWorkerPolls)
{
    ASSERT_TRUE(LoggedIn());
    configuration.ports = 4;
    std::thread bridge([&] {
        for (int round = 0; round < 300; ++round) {
            // Views whose requests the fake answers; indexes make distinct subscriptions.
            const auto view = round % 2 == 0 ? View::Colors : View::KeltoSessions;
            scheduler->AddSubscription(QueryDataSet(view, static_cast<uint16_t>(round % 4), clock->SystemNow()));
            if (round % 50 == 0) {
                scheduler->ExecuteQuery(QueryDataSet(View::Colors, 0, clock->SystemNow()));
            }
            (void)scheduler->GenerateSubscriptionList();
            scheduler->RemoveSubscription(QueryDataSet(view, static_cast<uint16_t>(round % 4)));
            std::this_thread::sleep_for(1ms);
        }
    });
    bridge.join();
    EXPECT_TRUE(matrix.WaitForRequests(kSystemColors, 6)) << matrix.CountOf(kSystemColors) << " state "
                                                          << GetStateName(session->GetSessionState());
    EXPECT_EQ(session->GetSessionState(), KeltoSession::ConnectionState::Connected);
    EXPECT_EQ(scheduler->GenerateSubscriptionList(), "{ }");
}

TEST(ScheduledSession, AFileSaveReadOutOfTheRealCopyGoesToTheFrontOfTheQueue)
{
    auto session = CreateScheduledSession(UdpEndpoint::FromString("127.0.0.1", 27410),
                                          std::make_unique<Intercom>(0x7F000001u, 27410),
                                          std::make_shared<ManualClock>(true));
    ASSERT_TRUE(session);
    // A copy that has heard nothing yet: priority ranges, the nine whole-range
    // port requests and the tally definitions.
    session->ExecuteQuery(QueryDataSet(View::AllFileParameters, 0));
    EXPECT_EQ(session->GetQueueLength(), 11u);
    EXPECT_EQ(session->GenerateSubscriptionList(), "{ }");
    session->AddSubscription(QueryDataSet(View::Port, 2));
    EXPECT_EQ(session->GenerateSubscriptionList(), "{ GlobalPort(1) Port[2](1) }");
    session->Reset();
    EXPECT_EQ(session->GenerateSubscriptionList(), "{ }");
}

} // namespace
