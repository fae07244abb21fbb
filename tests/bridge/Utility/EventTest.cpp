/*
 * Checks an event whose subscribers live as long as the handle that Subscribe returns. A raise
 * calls the live entries in order of subscription, and entries whose handle has gone are skipped
 * and later removed from the list. Much of the file is about changes during a raise: handles
 * dropped, subscriptions added and further raises made, from the same thread or from others.
 * GetEntryCount exposes ended entries that are still listed, so the tests can tell skipping from
 * removal.
 */
#include "Utility/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using OrvelBridge::Event;
using OrvelBridge::EventSubscription;

namespace {

TEST(Event, RaiseWithoutSubscribersDoesNothing)
{
    Event<void(int)> event;
    event(1);
    EXPECT_EQ(event.GetEntryCount(), 0u);
}

TEST(Event, CallsLiveSubscribersInOrderAndDropsEndedOnes)
{
    Event<void(int)> event;
    std::vector<int> calls;
    auto first = event.Subscribe([&](int v) { calls.push_back(10 + v); });
    auto second = event.Subscribe([&](int v) { calls.push_back(20 + v); });
    event(1);
    // Ends the subscription, so event(2) adds 12 but no 22. That raise also clears the dead entry,
    // leaving a count of 1.
    second.reset();
    event(2);
    EXPECT_EQ(calls, (std::vector<int>{11, 21, 12}));
    EXPECT_EQ(event.GetEntryCount(), 1u);
}

TEST(Event, HasSubscribersOnlyWhileAHandleLives)
{
    Event<void()> event;
    EXPECT_FALSE(event.HasSubscribers());
    auto first = event.Subscribe([] {});
    auto second = event.Subscribe([] {});
    first.reset();
    EXPECT_TRUE(event.HasSubscribers()); // the ended entry is still listed
    second.reset();
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(Event, ReferencesPassThrough)
{
    Event<void(int&)> event;
    auto sub = event.Subscribe([](int& v) { ++v; });
    auto sub2 = event.Subscribe([](int& v) { ++v; });
    int value = 0;
    event(value);
    EXPECT_EQ(value, 2);
}

TEST(Event, SubscriberDroppingItsOwnHandleFinishesItsCall)
{
    Event<void()> event;
    int calls = 0;
    // Declared before the subscription so that the subscriber can capture it and drop it from
    // inside its own call.
    std::shared_ptr<std::function<void()>> handle;
    handle = event.Subscribe([&] {
        // This is the last outside owner of the running function. The raise has to keep the
        // function alive until it returns, or the next line would use captures that are already
        // destroyed.
        handle.reset();
        ++calls;
    });
    event();
    event();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.GetEntryCount(), 0u);
}

TEST(Event, SubscriptionMadeDuringRaiseIsCalledInSameRaise)
{
    Event<void()> event;
    std::vector<std::string> calls;
    Event<void()>::Handle late;
    auto first = event.Subscribe([&] {
        calls.push_back("first");
        // Without this guard a later raise would replace the handle and so end the earlier
        // subscription.
        if (!late)
            late = event.Subscribe([&] { calls.push_back("late"); });
    });
    event();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(Event, NestedRaiseCallsEveryoneAndKeepsPositionsUntilOuterEnds)
{
    Event<void(int)> event;
    std::vector<int> calls;
    Event<void(int)>::Handle dropped;
    auto outer = event.Subscribe([&](int depth) {
        calls.push_back(depth);
        if (depth == 0) {
            // Ends an entry that the outer raise has not reached yet. The inner raise skips it and
            // calls depth 1 on the other two (1, 201), then the outer one goes on to 200. Removing
            // the entry inside would shift the positions the outer walk still relies on.
            dropped.reset();
            event(1);
            EXPECT_EQ(event.GetEntryCount(), 3u); // not removed by the inner raise
        }
    });
    dropped = event.Subscribe([&](int depth) { calls.push_back(100 + depth); });
    auto last = event.Subscribe([&](int depth) { calls.push_back(200 + depth); });
    event(0);
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 201, 200}));
    EXPECT_EQ(event.GetEntryCount(), 2u);
}

TEST(Event, ThrowingSubscriberStopsTheRaiseButNotLaterRaises)
{
    Event<void(bool)> event;
    int second = 0;
    auto a = event.Subscribe([](bool fail) {
        if (fail)
            throw std::runtime_error("boom");
    });
    auto b = event.Subscribe([&](bool) { ++second; });
    // The exception reaches the raiser and the second subscriber is not called. The next raise
    // must work normally, so leaving by exception has to end the raise properly.
    EXPECT_THROW(event(true), std::runtime_error);
    EXPECT_EQ(second, 0);
    event(false);
    EXPECT_EQ(second, 1);
}

TEST(Event, HandlesOutliveTheEvent)
{
    Event<void()>::Handle handle;
    {
        Event<void()> event;
        // The event is destroyed first, so releasing the handle afterwards must not reach back
        // into it.
        handle = event.Subscribe([] {});
    }
    ASSERT_TRUE(handle);
    handle.reset();
}

TEST(Event, SubscriptionEndsWithItsLastCopy)
{
    Event<void()> event;
    int calls = 0;
    // Held by pointer so that the original can be destroyed at a chosen moment while its copy
    // lives on.
    auto copy = std::make_unique<EventSubscription>(event.Subscribe([&] { ++calls; }));
    {
        EventSubscription other = *copy;
        copy.reset();
        event();
        EXPECT_EQ(calls, 1);
    }
    event();
    EXPECT_EQ(calls, 1);
}

// Run under the tsan preset: raises on one thread while another subscribes and
// drops subscriptions.
TEST(Event, RaiseAndSubscribeFromTwoThreads)
{
    Event<void(int)> event;
    std::atomic<int> calls{0};
    std::atomic<bool> stop{false};
    auto keep = event.Subscribe([&](int) { calls.fetch_add(1, std::memory_order_relaxed); });

    std::thread raiser([&] {
        while (!stop.load())
            event(1);
    });
    for (int i = 0; i < 2000; ++i) {
        // The subscriber itself subscribes and drops a handle, so the list also changes from
        // inside a raise on the other thread. It may still be running there when this thread lets
        // go of it.
        auto transient = event.Subscribe([&](int) {
            auto nested = event.Subscribe([](int) {});
            (void)nested;
        });
        if (i % 2 == 0)
            std::this_thread::yield();
    }
    stop = true;
    raiser.join();
    // With the raiser joined, this raise clears leftover dead entries. It also guarantees at least
    // one call if the other thread saw the stop flag before raising.
    event(1);
    EXPECT_GT(calls.load(), 0);
    EXPECT_EQ(event.GetEntryCount(), 1u);
}

// Two threads raise at once while their subscriber raises again from inside
// its call and a third thread takes and drops subscriptions: every raise still
// reaches the permanent subscriber, and dead entries go once all raises end.
TEST(Event, ConcurrentAndNestedRaisesWhileHandlesComeAndGo)
{
    Event<void(int)> event;
    std::atomic<int> outerCalls{0};
    std::atomic<int> innerCalls{0};
    auto keep = event.Subscribe([&](int depth) {
        // Depth 1 does not raise again, which ends the recursion. Each outer call thus makes one
        // inner call.
        if (depth == 0) {
            outerCalls.fetch_add(1);
            event(1);
        } else {
            innerCalls.fetch_add(1);
        }
    });
    constexpr int raises = 500;
    auto raise = [&] {
        for (int i = 0; i < raises; ++i)
            event(0);
    };
    std::atomic<bool> stop{false};
    std::thread churn([&] {
        while (!stop.load()) {
            EventSubscription transient(event.Subscribe([](int) {}));
            std::this_thread::yield();
        }
    });
    std::thread first(raise);
    std::thread second(raise);
    first.join();
    second.join();
    // Set after both raising threads are done, so subscriptions keep changing for as long as they
    // run.
    stop = true;
    churn.join();
    // Two threads with 500 raises give exactly 1000 calls at each depth; a lost or doubled call
    // would show here.
    EXPECT_EQ(outerCalls.load(), 2 * raises);
    EXPECT_EQ(innerCalls.load(), 2 * raises);
    keep.reset();
    event(0);
    EXPECT_EQ(event.GetEntryCount(), 0u);
}

// A raise walks what existed when it began plus what its own thread adds; a
// subscriber another thread adds meanwhile waits for the next raise, so raises
// overlapping with subscriptions on other threads always end.
TEST(Event, RaiseEndsAtWhatItsOwnThreadCouldSee)
{
    Event<void(int)> event;
    std::vector<int> calls;
    std::vector<Event<void(int)>::Handle> added;
    auto first = event.Subscribe([&](int v) {
        calls.push_back(1);
        // Subscribers are added during the first raise alone, so the second one shows the settled
        // order.
        if (v == 0) {
            added.push_back(event.Subscribe([&](int) { calls.push_back(2); }));
            // Joining inside the subscriber means the entry surely exists before the walk goes on,
            // so its absence from the first result is no matter of timing. It also keeps the two
            // push_back calls apart, and would hang if a raise held a lock that Subscribe needs.
            std::thread other([&] { added.push_back(event.Subscribe([&](int) { calls.push_back(3); })); });
            other.join();
        }
    });
    event(0);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    calls.clear();
    event(1);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
}

// Subscriptions that come and go while a raise is running are removed without
// waiting for the raise, and the raise still reaches the subscribers after it.
TEST(Event, EndedEntriesGoWhileARaiseRuns)
{
    Event<void()> event;
    std::vector<int> calls;
    std::size_t entriesDuringRaise = 0;
    auto first = event.Subscribe([&] {
        calls.push_back(1);
        // The handle dies within its own iteration, so 99 must not appear in the calls even though
        // the raise is still running.
        for (int i = 0; i < 10000; ++i)
            EventSubscription transient(event.Subscribe([&] { calls.push_back(99); }));
        entriesDuringRaise = event.GetEntryCount();
    });
    auto second = event.Subscribe([&] { calls.push_back(2); });
    event();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    // Two entries are live. The bound leaves room for some dead ones awaiting removal but fails if
    // the 10000 pile up.
    EXPECT_LT(entriesDuringRaise, 64u);
}

} // namespace
