#pragma once

// A session clock whose time moves only when told. A wait whose condition
// does not hold re-checks it every millisecond of real time; with auto
// advance on, a wait that has seen nothing happen for a short real while
// moves the clock to its own deadline, so silences of seconds pass at once
// and nothing depends on the machine's speed.

#include "comm/SessionClock.h"

#include <atomic>
#include <thread>

namespace OrvelTest {

class ManualClock : public OrvelComm::ISessionClock {
public:
    explicit ManualClock(bool autoAdvance = true) : autoAdvance_(autoAdvance) {}

    TimePoint Now() const override { return TimePoint(std::chrono::microseconds(now_.load())); }
    std::chrono::system_clock::time_point SystemNow() const override
    {
        return std::chrono::system_clock::time_point(std::chrono::microseconds(now_.load()));
    }

    void Advance(std::chrono::microseconds step) { now_ += step.count(); }
    void SetAutoAdvance(bool on) { autoAdvance_ = on; }
    // Threads inside WaitUntil right now.
    int Waiters() const { return waiters_.load(); }

    bool WaitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, TimePoint deadline,
                   const std::function<bool()>& done) override
    {
        ++waiters_;
        auto idleSince = std::chrono::steady_clock::now();
        bool result = false;
        for (;;) {
            if (done()) {
                result = true;
                break;
            }
            if (Now() >= deadline) {
                break;
            }
            cv.wait_for(lock, std::chrono::milliseconds(1));
            if (autoAdvance_.load() && std::chrono::steady_clock::now() - idleSince > kIdleGrace) {
                // Nothing happened for a while: let the time run to this deadline.
                const auto target = std::chrono::duration_cast<std::chrono::microseconds>(deadline.time_since_epoch()).count();
                auto current = now_.load();
                while (current < target && !now_.compare_exchange_weak(current, target)) {
                }
                idleSince = std::chrono::steady_clock::now();
            }
        }
        --waiters_;
        return result;
    }

private:
    static constexpr std::chrono::milliseconds kIdleGrace{30};
    std::atomic<int64_t> now_{1'000'000'000};
    std::atomic<bool> autoAdvance_;
    std::atomic<int> waiters_{0};
};

} // namespace OrvelTest
