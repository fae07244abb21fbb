#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace OrvelComm {

// The time a session and discovery go by, and their waits. Injected so that
// tests run time-outs and resends without waiting for them.
class ISessionClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~ISessionClock() = default;
    virtual TimePoint Now() const = 0;
    // Wall-clock time (subscription ages are wall-clock).
    virtual std::chrono::system_clock::time_point SystemNow() const = 0;
    // Waits on cv (lock held on entry and exit) until done() or the deadline;
    // returns done().
    virtual bool WaitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, TimePoint deadline,
                           const std::function<bool()>& done) = 0;
};

// The steady clock and plain condition-variable waits.
class SteadySessionClock : public ISessionClock {
public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }
    std::chrono::system_clock::time_point SystemNow() const override { return std::chrono::system_clock::now(); }
    bool WaitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, TimePoint deadline,
                   const std::function<bool()>& done) override
    {
        return cv.wait_until(lock, deadline, done);
    }
};

} // namespace OrvelComm
