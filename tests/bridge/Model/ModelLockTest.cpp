/*
 * Tests the recursive model lock and the data-ready waits of entities that share it. The entity
 * tests use a pair, one live and one derived over it, where the derived side waits on the live
 * side's flag. Data or cancellation comes from a second thread while the main thread sleeps in the
 * wait.
 */
#include "Model/ConfigurationEntity.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace OrvelBridge::Model;
using namespace std::chrono_literals;

namespace {

struct Cancellation : ICancellationSource {
    std::atomic<bool> cancelled{false};
    bool AreOperationsCancelled() const override { return cancelled; }
};

struct Fixture {
    Cancellation cancellation;
    // Members are built in declaration order, so the cancellation must stand before the context
    // that takes its address, and the context before both entities.
    ModelContext context{std::make_shared<ModelLock>(), &cancellation};
    IWaitableConfigurationEntity live{context, nullptr};
    IWaitableConfigurationEntity derived{context, &live};
};

} // namespace

TEST(ModelLock, IsRecursiveForItsOwner)
{
    ModelLock lock;
    lock.lock();
    lock.lock();
    EXPECT_TRUE(lock.IsHeldByCurrentThread());
    lock.unlock();
    EXPECT_TRUE(lock.IsHeldByCurrentThread());
    lock.unlock();
    EXPECT_FALSE(lock.IsHeldByCurrentThread());
}

// A wait gives up every level it holds, so the thread that delivers the data
// can take the lock while the waiter sleeps.
TEST(ModelLock, WaitReleasesEveryLevelAndTakesThemBack)
{
    Fixture f;
    ModelLockGuard outer(f.context.lock.get());
    ModelLockGuard inner(f.context.lock.get());
    // This thread blocks in its guard until the wait below lets go of both levels; with one still
    // held, the wait would run its 60 seconds and return false.
    std::thread deliver([&] {
        ModelLockGuard hold(f.context.lock.get());
        f.live.SetDataReady();
    });
    EXPECT_TRUE(f.derived.WaitForDataReady(60));
    deliver.join();
    EXPECT_TRUE(f.context.lock->IsHeldByCurrentThread());
}

TEST(WaitableEntity, DerivedReadsTheLiveFlag)
{
    Fixture f;
    EXPECT_FALSE(f.derived.IsDataReady());
    f.live.SetDataReady();
    EXPECT_TRUE(f.derived.IsDataReady());
    f.derived.SetDataReady(); // data never arrives on the derived side
    // The reset goes through the derived entity, yet it is the live flag that drops.
    f.derived.ResetDataReady();
    EXPECT_FALSE(f.live.IsDataReady());
}

TEST(WaitableEntity, CancellationEndsAWaitEarly)
{
    Fixture f; // a wait of 60 real seconds
    std::thread cancel([&] {
        std::this_thread::sleep_for(20ms);
        // The flag is set before the notify, so a waiter woken by it finds the wait cancelled.
        f.cancellation.cancelled = true;
        f.context.lock->NotifyAll();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(f.derived.WaitForDataReady(60));
    cancel.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
    // Once cancelled, a wait returns at once.
    EXPECT_FALSE(f.derived.WaitForDataReady(60));
}

TEST(WaitableEntity, TimesOutAfterItsSeconds)
{
    Fixture f;
    // With a second of 1 ms, the wait of 3 below takes about 3 ms.
    f.context.lock->SetSecondLength(1ms);
    EXPECT_FALSE(f.derived.WaitForDataReady(3));
    f.live.SetDataReady();
    EXPECT_TRUE(f.derived.WaitForDataReady(3));
}
