/*
 * Drives the sleep monitor with a scripted source in place of the platform's, so that sleep and
 * wake notices come on demand. The monitor hands the source a callback in Start, the test calls it
 * through Deliver, and subscribers see the resulting events. The last test uses the platform's own
 * source and checks only that it starts and stops in time.
 */
#include "Utility/MacOsSleep.h"
#include "Utility/SleepSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

class ScriptedSource : public OrvelBridge::SleepSource {
public:
    // The flag is what Start returns: false plays a system without power notices.
    explicit ScriptedSource(bool available) : available_(available) {}
    bool Start(Delivery deliver) override
    {
        ++starts;
        deliver_ = std::move(deliver);
        return available_;
    }
    void Stop() override { ++stops; }
    // Usable only after Start, which stores the callback.
    void Deliver(ApplicationDefinitions::SleepState state) { deliver_(state); }
    int starts = 0;
    int stops = 0;

private:
    bool available_;
    Delivery deliver_;
};

TEST(SleepMonitor, NoticesBecomeSleepStateEvents)
{
    auto source = std::make_unique<ScriptedSource>(true);
    // Taken before the move, as the monitor owns the source afterwards. The pointer is valid only
    // while the monitor keeps it.
    ScriptedSource* notices = source.get();
    OrvelBridge::MacOsSleep monitor(std::move(source));
    std::vector<ApplicationDefinitions::SleepState> seen;
    auto subscription = monitor.GetSleepStateChanged().Subscribe(
        [&seen](ApplicationDefinitions::SleepState state) { seen.push_back(state); });

    monitor.Start();
    // Repeated on purpose: a second Start or Stop must not reach the source.
    monitor.Start();
    EXPECT_EQ(notices->starts, 1);
    EXPECT_TRUE(monitor.IsMonitoring());
    notices->Deliver(ApplicationDefinitions::Sleep);
    notices->Deliver(ApplicationDefinitions::Wake);
    notices->Deliver(static_cast<ApplicationDefinitions::SleepState>(7)); // not a state: nothing
    EXPECT_EQ(seen, (std::vector<ApplicationDefinitions::SleepState>{ApplicationDefinitions::Sleep,
                        ApplicationDefinitions::Wake}));
    monitor.Stop();
    monitor.Stop();
    EXPECT_EQ(notices->stops, 1);
    EXPECT_FALSE(monitor.IsMonitoring());
}

TEST(SleepMonitor, WithoutPowerNoticesNothingRunsAndStopIsHarmless)
{
    auto source = std::make_unique<ScriptedSource>(false);
    ScriptedSource* notices = source.get();
    OrvelBridge::MacOsSleep monitor(std::move(source));
    monitor.Start();
    EXPECT_FALSE(monitor.IsMonitoring());
    monitor.Stop();
    // A source that refused to start is not stopped either.
    EXPECT_EQ(notices->stops, 0);
}

TEST(SleepMonitor, ThePlatformSourceStartsAndStopsPromptly)
{
    // With a system bus this listens to logind; without one it stays silent.
    OrvelBridge::MacOsSleep monitor;
    const auto before = std::chrono::steady_clock::now();
    monitor.Start();
    monitor.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    EXPECT_FALSE(monitor.IsMonitoring());
}

} // namespace
