#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace OrvelBridge {

// Publish/subscribe for every notification inside the bridge. Subscribing
// returns a shared handle; the subscription lasts while the handle (or an
// EventSubscription made from it) lives. The event keeps only weak references,
// so a publisher never keeps its subscribers alive.
//
// Threads: subscribers run on the raising thread with no lock of the event
// held, so a subscriber may subscribe, drop its handle or raise again. The list
// is read one entry at a time under the mutex, and dead entries are removed
// only when no raise runs on any thread, so positions never move under a walk
// and subscribing or raising from several threads at once is safe.
template <typename Callable>
class Event {
public:
    using Handle = std::shared_ptr<Callable>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Handle Subscribe(Callable callable)
    {
        auto handle = std::make_shared<Callable>(std::move(callable));
        std::lock_guard<std::mutex> lock(_mutex);
        _subscribers.push_back(handle);
        return handle;
    }

    // Calls every live subscriber in subscription order. A subscriber added
    // during the raise is called later in the same raise. An exception from a
    // subscriber reaches the raiser; the remaining subscribers are skipped.
    template <typename... Args>
    void operator()(Args&&... args)
    {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            ++_raiseDepth;
        }
        try {
            for (std::size_t position = 0;; ++position) {
                std::shared_ptr<Callable> callable;
                {
                    std::lock_guard<std::mutex> lock(_mutex);
                    if (position >= _subscribers.size())
                        break;
                    callable = _subscribers[position].lock();
                }
                if (callable)
                    (*callable)(args...);
            }
        } catch (...) {
            std::lock_guard<std::mutex> lock(_mutex);
            --_raiseDepth;
            throw;
        }
        std::lock_guard<std::mutex> lock(_mutex);
        if (--_raiseDepth == 0)
            RemoveEndedLocked();
    }

    // Live and not yet removed entries; for tests and diagnostics.
    std::size_t GetEntryCount() const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _subscribers.size();
    }

private:
    void RemoveEndedLocked()
    {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _subscribers.size(); ++i) {
            if (_subscribers[i].expired())
                continue;
            if (i != kept)
                _subscribers[kept] = std::move(_subscribers[i]);
            ++kept;
        }
        _subscribers.resize(kept);
    }

    mutable std::mutex _mutex;
    int _raiseDepth = 0;
    std::vector<std::weak_ptr<Callable>> _subscribers;
};

// Event over a plain signature: Event<void(int)> holds std::function<void(int)>.
template <typename R, typename... Args>
class Event<R(Args...)> : public Event<std::function<void(Args...)>> {};

// Keeps one subscription of any event alive; copies share it.
class EventSubscription {
public:
    EventSubscription() = default;
    template <typename Callable>
    EventSubscription(std::shared_ptr<Callable> handle) : _handle(std::move(handle))
    {
    }
    explicit EventSubscription(std::any holder) : _holder(std::move(holder)) {}

    bool IsActive() const { return _handle != nullptr || _holder.has_value(); }
    void Reset()
    {
        _handle.reset();
        _holder.reset();
    }

private:
    std::shared_ptr<void> _handle;
    std::any _holder;
};

using EventSubscriptions = std::vector<EventSubscription>;

} // namespace OrvelBridge
