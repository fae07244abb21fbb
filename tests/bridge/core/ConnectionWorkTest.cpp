// One connection's work in turns: an item that holds the connection's next
// turn lets the other connections go on, and the held connection's later
// items (its closing one too) run only after the release, in order.
#include "ConnectionWork.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using OrvelBridge::ConnectionWork;

namespace {

// The worker's queue, run by hand.
struct Worker {
    std::deque<std::function<void()>> turns;
    ConnectionWork::PostTurn Poster()
    {
        return [this](std::function<void()> turn) { turns.push_back(std::move(turn)); };
    }
    void RunAll()
    {
        while (!turns.empty()) {
            auto turn = std::move(turns.front());
            turns.pop_front();
            turn();
        }
    }
};

TEST(ConnectionWork, AHeldTurnLetsOthersGoOnAndKeepsTheConnectionsOrder)
{
    Worker worker;
    auto heavy = std::make_shared<ConnectionWork>(worker.Poster());
    auto other = std::make_shared<ConnectionWork>(worker.Poster());
    std::vector<std::string> ran;
    std::function<void()> release;
    heavy->Post([&] {
        ran.push_back("heavy 1");
        release = heavy->Hold();
    });
    heavy->Post([&] { ran.push_back("heavy 2"); });
    other->Post([&] { ran.push_back("other 1"); });
    other->Post([&] { ran.push_back("other 2"); });
    worker.RunAll();
    EXPECT_EQ(ran, (std::vector<std::string>{"heavy 1", "other 1", "other 2"}));

    // A close while held: the queued request is dropped, the closing item
    // waits for the release like any other.
    heavy->Post([&] { ran.push_back("heavy 3"); });
    heavy->Close([&] { ran.push_back("heavy closed"); });
    worker.RunAll();
    EXPECT_EQ(ran.back(), "other 2");
    ASSERT_TRUE(release);
    release();
    worker.RunAll();
    EXPECT_EQ(ran, (std::vector<std::string>{"heavy 1", "other 1", "other 2", "heavy closed"}));
    EXPECT_EQ(heavy->Dropped(), 2u);
}

TEST(ConnectionWork, AReleaseBeforeTheItemEndsSchedulesOnce)
{
    Worker worker;
    auto work = std::make_shared<ConnectionWork>(worker.Poster());
    int second = 0;
    work->Post([&] { work->Hold()(); }); // finished at once, as when run in place
    work->Post([&] { ++second; });
    worker.RunAll();
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(worker.turns.empty());
}

} // namespace
