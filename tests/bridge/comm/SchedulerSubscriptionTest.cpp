/*
 * Checks how the scheduler keeps its subscriptions: reference counts, log lines, the batch queued
 * at once for a new subscription, and what later seconds ask. The fixture hands the scheduler
 * three callbacks, which collect front batches as text, collect log lines, and supply a clock that
 * stands still. A test adds, removes or queries a view, then calls GenerateSubscriptionMessages
 * with the fixed time plus an age to reach a chosen second. The scheduler keeps state between
 * those calls, so the order of the steps within a test matters.
 */
#include "CommLogCapture.h"
#include "SchedulerTestSupport.h"
#include "comm/MessageScheduler.h"

#include <gtest/gtest.h>

using namespace OrvelComm;
using namespace OrvelTest;
using View = QueryDataSet::View;
using Strings = std::vector<std::string>;
using namespace std::chrono_literals;

namespace {

class SchedulerSubscriptions : public testing::Test {
protected:
    // The callbacks capture this and write into members declared after the scheduler. That works
    // because the constructor body runs once all members exist; the outlet is set here and not
    // while the scheduler is being built.
    SchedulerSubscriptions()
    {
        configuration.ports = 8;
        configuration.pages = 1;
        MessageScheduler::Outlet outlet;
        outlet.enqueueToFront = [this](MessageList&& messages) { batches.push_back(Describe(messages)); };
        outlet.log = [this](Logger::Level, const std::string& text) { lines.push_back(text); };
        outlet.now = [this] { return now; };
        scheduler.SetOutlet(outlet);
    }

    // Stamps the record with the fixed clock, so the age later added to now is exactly the age of
    // the subscription.
    QueryDataSet Set(View view, uint16_t index) { return QueryDataSet(view, index, now); }

    // Information lines are written only when the log would show them.
    CommLogCapture log{Poco::Message::PRIO_INFORMATION};
    FakeQueryConfiguration configuration;
    MessageScheduler scheduler{configuration, nullptr};
    // No test moves this value. Time passes only through the second argument of
    // GenerateSubscriptionMessages.
    std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point(1'000'000s);
    std::vector<Strings> batches;
    Strings lines;
};

TEST(QueryDataSetText, PrintsViewIndexAndCount)
{
    // The text has up to three parts. An index is printed for Port and IFB but not for Functions
    // or Colors, so Colors with index 9 is plain "Colors". A count of zero leaves out the round
    // brackets, and a value outside the enumeration still gives a text, "Undefined".
    QueryDataSet port(View::Port, 12);
    port.AddSubscriber();
    port.AddSubscriber();
    QueryDataSet functions(View::Functions, 0);
    functions.AddSubscriber();
    const struct {
        QueryDataSet set;
        const char* text;
    } cases[] = {
        {port, "Port[12](2)"},
        {functions, "Functions(1)"},
        {QueryDataSet(View::IFB, 3), "IFB[3]"},
        {QueryDataSet(View::Colors, 9), "Colors"},
        {QueryDataSet(static_cast<View>(99), 0), "Undefined"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.set.ToString(), c.text);
    }
}

TEST(QueryDataSetText, EqualityIsViewAndIndexOnly)
{
    QueryDataSet early(View::Port, 5, std::chrono::system_clock::time_point(1s));
    QueryDataSet late(View::Port, 5, std::chrono::system_clock::time_point(100s));
    late.AddSubscriber();
    // These two differ in start time and in subscriber count and still compare equal, which lets a
    // freshly made record find the stored one when a subscription is removed.
    EXPECT_EQ(early, late);
    EXPECT_NE(QueryDataSet(View::Port, 5), QueryDataSet(View::Port, 6));
    // The index counts even for a view whose text does not show it.
    EXPECT_NE(QueryDataSet(View::Functions, 0), QueryDataSet(View::Functions, 7));
}

TEST_F(SchedulerSubscriptions, FirstPortSubscriptionBringsTheGlobalPortViewAndOneFrontBatch)
{
    scheduler.AddSubscription(Set(View::Port, 5));
    EXPECT_EQ(scheduler.GenerateSubscriptionList(), "{ GlobalPort(1) Port[5](1) }");
    ASSERT_EQ(batches.size(), 1u);
    // The global read-out (trims of the 8 ports) comes before the port's own.
    ASSERT_FALSE(batches[0].empty());
    EXPECT_EQ(batches[0].front(), "TRIM_RQST (0,8)");
    // Type 0, start 5, count 1: the port's own read covers a range of one, unlike the trims over
    // all 8 ports.
    EXPECT_EQ(batches[0][1], "FUNC_RES_RQST t0 (5,1)");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Added sub Port[5](1), updating polled messages. Subscriptions={ GlobalPort(1) Port[5](1) }");

    // Dropping the port keeps the global view until reset.
    scheduler.RemoveSubscription(Set(View::Port, 5));
    // The global view was added on behalf of the port, yet its count stays at 1 here.
    EXPECT_EQ(scheduler.GenerateSubscriptionList(), "{ GlobalPort(1) }");
    scheduler.Reset();
    EXPECT_EQ(scheduler.GenerateSubscriptionList(), "{ }");
}

TEST_F(SchedulerSubscriptions, ReferenceCountingAndItsLogLines)
{
    scheduler.AddSubscription(Set(View::Colors, 0));
    scheduler.AddSubscription(Set(View::Colors, 0));
    // The outlet is not called at all when nothing was built, so no empty batch appears either.
    EXPECT_EQ(batches.size(), 0u) << "no system colours capability: nothing to read";
    configuration.With(Kelto::Capability::SYSTEM_COLORS);
    // This raises the count from 2 to 3. The capability is now on, but only a new subscription is
    // read out at once, so the view stays unread until it is next due.
    scheduler.AddSubscription(Set(View::Colors, 0));
    EXPECT_EQ(batches.size(), 0u) << "a further subscriber sends nothing";
    // Four removals against three subscribers: the third drops the view, and the fourth finds
    // nothing and leaves no line. The drop line shows the count before the drop, hence Colors(1)
    // next to an empty list.
    scheduler.RemoveSubscription(Set(View::Colors, 0));
    scheduler.RemoveSubscription(Set(View::Colors, 0));
    scheduler.RemoveSubscription(Set(View::Colors, 0));
    scheduler.RemoveSubscription(Set(View::Colors, 0));
    // A count going up or down is a debug line: a client reading ports makes
    // one per read.
    EXPECT_EQ(lines, (Strings{"Added sub Colors(1), updating polled messages. Subscriptions={ Colors(1) }",
                              "Dropped sub Colors(1), updating polled messages.  Subscriptions={ }"}));
    {
        // Limited to this block, so that the two count changes between adding and dropping are
        // logged as well.
        CommLogCapture debug{Poco::Message::PRIO_DEBUG};
        lines.clear();
        scheduler.AddSubscription(Set(View::Colors, 0));
        scheduler.AddSubscription(Set(View::Colors, 0));
        scheduler.RemoveSubscription(Set(View::Colors, 0));
        scheduler.RemoveSubscription(Set(View::Colors, 0));
        EXPECT_EQ(lines, (Strings{"Added sub Colors(1), updating polled messages. Subscriptions={ Colors(1) }",
                                  "Updated sub: Colors(2)", "Updated sub: Colors(1)",
                                  "Dropped sub Colors(1), updating polled messages.  Subscriptions={ }"}));
    }

    // Nothing subscribed: no polling at any second.
    MessageList due;
    // Second 20 is when system colours would be due and the capability is on, so an empty list
    // here can only come from the missing subscription.
    scheduler.GenerateSubscriptionMessages(due, now + 20s);
    EXPECT_TRUE(due.empty());
}

TEST_F(SchedulerSubscriptions, OneOffQueryRunsOnceAndLeavesNoSubscription)
{
    configuration.With(Kelto::Capability::SYSTEM_COLORS);
    scheduler.ExecuteQuery(Set(View::Colors, 0));
    // The range (0,2) comes from the fake configuration's default of two system colours.
    EXPECT_EQ(batches, (std::vector<Strings>{{"SYS_COLOR_RQST (0,2)"}}));
    EXPECT_EQ(scheduler.GenerateSubscriptionList(), "{ }");
    EXPECT_TRUE(lines.empty());
    MessageList due;
    scheduler.GenerateSubscriptionMessages(due, now + 20s);
    EXPECT_TRUE(due.empty());

    // The batch count stays at 1, so a query that builds nothing does not reach the outlet.
    scheduler.ExecuteQuery(Set(static_cast<View>(77), 0));
    EXPECT_EQ(batches.size(), 1u) << "an unknown view builds nothing";
}

TEST_F(SchedulerSubscriptions, ElapsedSecondsAreTruncated)
{
    configuration.With(Kelto::Capability::SYSTEM_COLORS);
    scheduler.AddSubscription(Set(View::Colors, 0));
    // System colours are due at second 20 of each minute; a second already
    // asked is not asked again.
    const struct {
        std::chrono::microseconds age;
        size_t requests;
    } cases[] = {{19'900'000us, 0}, {20'999'999us, 1}, {21'000'000us, 0}, {80'000'000us, 1}, {80'500'000us, 0}};
    // All cases run on one scheduler and depend on their order. 19.9 s counts as 19 and is not
    // due; 20.999999 s counts as 20 and asks; 80 s is second 20 of the next minute and asks; 80.5
    // s is second 80 again and asks nothing.
    for (const auto& c : cases) {
        MessageList due;
        scheduler.GenerateSubscriptionMessages(due, now + c.age);
        EXPECT_EQ(due.size(), c.requests) << c.age.count();
    }
}

// A subscription's read-out is its second 0: the worker's next tick, within
// that second, asks nothing again, and a second evaluated twice asks once.
TEST_F(SchedulerSubscriptions, EachSecondOfASubscriptionIsAskedOnce)
{
    configuration.ports = 8;
    scheduler.AddSubscription(Set(View::Port, 5));
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_FALSE(OfType(batches[0], "SOFT_RQST_EX").empty());
    // Each call uses up the second it evaluates, so the calls below go forward in time and repeat
    // a second only on purpose.
    const auto at = [&](std::chrono::microseconds age) {
        MessageList due;
        scheduler.GenerateSubscriptionMessages(due, now + age);
        return Describe(due);
    };
    EXPECT_TRUE(at(300'000us).empty()) << "the tick after the selection";
    EXPECT_TRUE(at(999'999us).empty());
    EXPECT_TRUE(at(1'000'000us).empty()) << "second 1 is within every value's first period";
    EXPECT_FALSE(at(2'000'000us).empty()) << "second 2 has its own (key states)";
    EXPECT_TRUE(at(2'700'000us).empty()) << "second 2 again";
    EXPECT_FALSE(OfType(at(5'200'000us), "KEY_ASSN_RQST_EX").empty()) << "the poll table goes on";
    // The same port subscribed by a second reader builds nothing, and its
    // count changes no second.
    scheduler.AddSubscription(Set(View::Port, 5));
    EXPECT_EQ(batches.size(), 1u);
    // 5.5 s is still second 5, which the call at 5.2 s has already asked. The second subscriber
    // must not open it again.
    EXPECT_TRUE(at(5'500'000us).empty());
}

TEST_F(SchedulerSubscriptions, SharedRequestsFollowTheFirstSubscriptionOfTheView)
{
    configuration.keyLabels = true;
    configuration.remoteGains = true;
    scheduler.AddSubscription(Set(View::Port, 3));
    scheduler.AddSubscription(Set(View::Port, 9));
    configuration.Count(IntercomDefinitions::FunctionType::Port, 8);
    // Both subscribed ports also produce requests of their own, so only the two types that cover
    // all ports are kept. rfind with position 0 is a plain prefix test.
    auto sharedAt = [&](int64_t seconds) {
        MessageList messages;
        scheduler.GenerateSubscriptionMessages(messages, now + std::chrono::seconds(seconds));
        Strings shared;
        for (const auto& text : Describe(messages)) {
            if (text.rfind("KEYLABEL_STATE_RQST", 0) == 0 || text.rfind("REMVOL_ENABLE_QUERY", 0) == 0) {
                shared.push_back(text);
            }
        }
        return shared;
    };
    // After the read-out, key labels are due at second 9 (period 5, offset
    // 4), remote volume enables at 25 (15, 10).
    EXPECT_EQ(sharedAt(9), Strings{"KEYLABEL_STATE_RQST (0,8)"});
    EXPECT_EQ(sharedAt(25), Strings{"REMVOL_ENABLE_QUERY (0,8)"});
    scheduler.RemoveSubscription(Set(View::Port, 3));
    // 14 is 9 plus the period of 5. With port 3 gone, port 9 is the first subscription and takes
    // the shared requests over.
    EXPECT_EQ(sharedAt(14), Strings{"KEYLABEL_STATE_RQST (0,8)"});

    // One-off queries: port 5 builds neither, all ports builds the label states only.
    batches.clear();
    scheduler.ExecuteQuery(Set(View::Port, 5));
    scheduler.ExecuteQuery(Set(View::Port, QueryDataSet::kAll));
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_TRUE(OfType(batches[0], "KEYLABEL_STATE_RQST").empty());
    EXPECT_EQ(OfType(batches[1], "KEYLABEL_STATE_RQST").size(), 1u);
    EXPECT_TRUE(OfType(batches[1], "REMVOL_ENABLE_QUERY").empty());
}

} // namespace
