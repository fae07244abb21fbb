#pragma once

#include <algorithm>
#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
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
// is read one entry at a time under the mutex; removing dead entries renumbers
// the running raises with it, so subscribing or raising from several threads
// at once is safe.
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
        // Raises of this event running on this thread call the new subscriber
        // too; raises on other threads end where they began.
        const auto thread = std::this_thread::get_id();
        for (Walk* walk : _walks)
            if (walk->thread == thread)
                walk->end = _subscribers.size();
        if (_subscribers.size() >= _compactAt) {
            RemoveEndedLocked();
            _compactAt = std::max<std::size_t>(kFirstCompaction, 2 * _subscribers.size());
        }
        return handle;
    }

    // Calls every live subscriber in subscription order. A subscriber added
    // during the raise on the raising thread is called later in the same raise.
    // An exception from a subscriber reaches the raiser; the remaining
    // subscribers are skipped.
    template <typename... Args>
    void operator()(Args&&... args)
    {
        Walk walk;
        WalkScope scope(*this, walk);
        for (;;) {
            std::shared_ptr<Callable> callable;
            {
                std::lock_guard<std::mutex> lock(_mutex);
                if (walk.position >= walk.end)
                    break;
                callable = _subscribers[walk.position++].lock();
            }
            if (callable)
                (*callable)(args...);
        }
    }

    // True while any subscription lives: a publisher may skip building what
    // no one would receive.
    bool HasSubscribers() const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return std::any_of(_subscribers.begin(), _subscribers.end(),
                           [](const std::weak_ptr<Callable>& entry) { return !entry.expired(); });
    }

    // Live and not yet removed entries; for tests and diagnostics.
    std::size_t GetEntryCount() const
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _subscribers.size();
    }

private:
    static constexpr std::size_t kFirstCompaction = 16;

    // One running raise: where it is and where it stops. Compaction renumbers
    // both, so dead entries can go while raises overlap on several threads.
    struct Walk {
        std::size_t position = 0;
        std::size_t end = 0;
        std::thread::id thread = std::this_thread::get_id();
    };

    class WalkScope {
    public:
        WalkScope(Event& event, Walk& walk) : _event(event), _walk(walk)
        {
            std::lock_guard<std::mutex> lock(_event._mutex);
            _walk.end = _event._subscribers.size();
            _event._walks.push_back(&_walk);
        }
        ~WalkScope()
        {
            std::lock_guard<std::mutex> lock(_event._mutex);
            auto& walks = _event._walks;
            walks.erase(std::find(walks.begin(), walks.end(), &_walk));
            if (walks.empty())
                _event.RemoveEndedLocked();
        }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;

    private:
        Event& _event;
        Walk& _walk;
    };

    void RemoveEndedLocked()
    {
        std::size_t kept = 0;
        const std::size_t count = _subscribers.size();
        for (std::size_t i = 0; i < count; ++i) {
            for (Walk* walk : _walks) {
                if (walk->position == i)
                    walk->position = kept;
                if (walk->end == i)
                    walk->end = kept;
            }
            if (_subscribers[i].expired())
                continue;
            if (i != kept)
                _subscribers[kept] = std::move(_subscribers[i]);
            ++kept;
        }
        for (Walk* walk : _walks) {
            if (walk->position >= count)
                walk->position = kept;
            if (walk->end >= count)
                walk->end = kept;
        }
        _subscribers.resize(kept);
    }

    mutable std::mutex _mutex;
    std::vector<Walk*> _walks;
    std::size_t _compactAt = kFirstCompaction;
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
