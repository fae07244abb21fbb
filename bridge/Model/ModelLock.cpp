#include "Model/ModelLock.h"

namespace OrvelBridge {
namespace Model {

void ModelLock::lock()
{
    const auto self = std::this_thread::get_id();
    // Only this thread makes the owner itself or takes that back, so it sees
    // itself there exactly while it holds the lock; a further level never
    // makes the count zero, which is all another thread waits for.
    if (_owner.load(std::memory_order_relaxed) == self) {
        _depth.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    std::unique_lock<std::mutex> guard(_mutex);
    _changed.wait(guard, [this] { return _depth == 0; });
    _owner = self;
    _depth = 1;
}

void ModelLock::unlock()
{
    if (_owner.load(std::memory_order_relaxed) != std::this_thread::get_id())
        return; // not held here: nothing to release
    if (_depth.load(std::memory_order_relaxed) > 1) {
        _depth.fetch_sub(1, std::memory_order_relaxed);
        return;
    }
    {
        std::lock_guard<std::mutex> guard(_mutex);
        _depth = 0;
        _owner = std::thread::id();
    }
    _changed.notify_all();
}

bool ModelLock::IsHeldByCurrentThread() const
{
    return _owner.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

bool ModelLock::WaitUntil(Clock::time_point deadline, const std::function<bool()>& ready)
{
    const auto self = std::this_thread::get_id();
    std::unique_lock<std::mutex> guard(_mutex);
    // Take the model lock for the condition if the caller does not hold it.
    int held = 0;
    if (_depth > 0 && _owner == self) {
        held = _depth;
    } else {
        _changed.wait(guard, [this] { return _depth == 0; });
        _owner = self;
        _depth = 1;
    }
    bool result = false;
    for (;;) {
        // ready() runs without the inner mutex, so that it may take the model
        // lock again (which this thread owns); a notification meanwhile is
        // seen through the generation.
        const std::uint64_t seen = _generation;
        guard.unlock();
        result = ready();
        guard.lock();
        if (result || Clock::now() >= deadline)
            break;
        if (_generation != seen)
            continue;
        const int saved = _depth;
        _depth = 0;
        _owner = std::thread::id();
        _changed.notify_all();
        _changed.wait_until(guard, deadline);
        _changed.wait(guard, [this] { return _depth == 0; });
        _owner = self;
        _depth = saved;
    }
    if (held == 0) {
        _depth = 0;
        _owner = std::thread::id();
        guard.unlock();
        _changed.notify_all();
    }
    return result;
}

void ModelLock::NotifyAll()
{
    // Taking the mutex orders the notification after any condition check in
    // progress, so a wait cannot miss it.
    {
        std::lock_guard<std::mutex> guard(_mutex);
        ++_generation;
    }
    _changed.notify_all();
}

void ModelLock::SetSecondLength(std::chrono::milliseconds length)
{
    std::lock_guard<std::mutex> guard(_mutex);
    _secondLength = length;
}

ModelLock::Clock::time_point ModelLock::DeadlineAfter(int seconds) const
{
    std::lock_guard<std::mutex> guard(_mutex);
    if (!_dataArrivesLater)
        return Clock::now();
    return Clock::now() + _secondLength * (seconds < 0 ? 0 : seconds);
}

void ModelLock::SetDataArrivesLater(bool later)
{
    {
        std::lock_guard<std::mutex> guard(_mutex);
        _dataArrivesLater = later;
    }
    // A wait in progress asks again and sees its deadline.
    NotifyAll();
}

bool ModelLock::DataArrivesLater() const
{
    std::lock_guard<std::mutex> guard(_mutex);
    return _dataArrivesLater;
}

} // namespace Model
} // namespace OrvelBridge
