#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace OrvelBridge {
namespace Model {

// The one lock of a data source's live root and every derived root over it.
// It is recursive for the thread that owns it, so an entity operation may call
// another while holding it, and a wait gives up every level it holds while it
// sleeps. Lock order: client map, model, configuration copy, session; events
// are raised only after the lock is released.
class ModelLock {
public:
    using Clock = std::chrono::steady_clock;

    ModelLock() = default;
    ModelLock(const ModelLock&) = delete;
    ModelLock& operator=(const ModelLock&) = delete;

    void lock();
    void unlock();
    bool IsHeldByCurrentThread() const;

    // Waits until ready() is true or the deadline passes; ready() runs with the
    // model lock held by the caller. Every level this thread holds is released
    // while it sleeps and taken back before ready() runs again. Returns the
    // last answer of ready().
    bool WaitUntil(Clock::time_point deadline, const std::function<bool()>& ready);

    // Wakes every wait so that it asks its condition again (data arrived,
    // operations cancelled).
    void NotifyAll();

    // The length of one "second" of the data waits; tests shorten it so that
    // a 3 s time-out passes in a few milliseconds.
    void SetSecondLength(std::chrono::milliseconds length);
    Clock::time_point DeadlineAfter(int seconds) const;
    // False for a data source that has all its data at once or never (a
    // simulated intercom, a file): every deadline is then now, so a wait
    // asks its condition once and never holds the worker.
    void SetDataArrivesLater(bool later);
    bool DataArrivesLater() const;

private:
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    // Written under _mutex; the owner also reads them without it, and takes
    // and gives back its further levels without it (an entity's getters take
    // the lock once each, thousands of times in one request).
    std::atomic<std::thread::id> _owner{};
    std::atomic<int> _depth{0};
    std::uint64_t _generation = 0; // counts NotifyAll calls
    std::chrono::milliseconds _secondLength{1000};
    bool _dataArrivesLater = true;
};

// Scoped hold of the model lock (or of nothing, for a lock-less entity).
class ModelLockGuard {
public:
    explicit ModelLockGuard(ModelLock* lock) : _lock(lock)
    {
        if (_lock != nullptr)
            _lock->lock();
    }
    ~ModelLockGuard()
    {
        if (_lock != nullptr)
            _lock->unlock();
    }
    ModelLockGuard(const ModelLockGuard&) = delete;
    ModelLockGuard& operator=(const ModelLockGuard&) = delete;

private:
    ModelLock* _lock;
};

} // namespace Model
} // namespace OrvelBridge
