#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace OrvelBridge {

// One connection's work on the bridge worker: its opening, its requests and
// its closing run in order, one item per turn, and the connections take turns
// (each turn goes to the back of the worker's queue), so that one peer's many
// requests never hold back another's. Once the connection has closed, what it
// still has queued is dropped unrun and only its closing item follows.
// An item may hold the connection's next turn (Hold) while the rest of its
// work is done on another thread (the answer thread, OrvelBridge.h): the
// connection's later items, its closing one too, wait for the release, while
// the other connections take their turns.
// Its lock is a leaf: held only around its own queue, never while an item
// runs or a turn is posted.
class ConnectionWork : public std::enable_shared_from_this<ConnectionWork> {
public:
    using Item = std::function<void()>;
    // Puts one turn on the worker's queue; called from any thread.
    using PostTurn = std::function<void(std::function<void()>)>;

    explicit ConnectionWork(PostTurn postTurn);

    // Queues `item` behind the connection's others; after the close it is
    // dropped and counted instead.
    void Post(Item item);
    // The connection has closed: the queued items are dropped (destroyed on
    // the calling thread) and `last` is the connection's final item.
    void Close(Item last);

    // Called by the item that runs: the connection's next turn waits until
    // the returned release has been called (once, from any thread).
    std::function<void()> Hold();

    bool IsClosed() const;
    // Items dropped unrun because the connection had closed.
    std::size_t Dropped() const;

    // Counts an answer that could not be sent; true for the first one.
    bool CountUnsent() { return _unsent++ == 0; }
    std::size_t Unsent() const { return _unsent; }

private:
    void Schedule(std::unique_lock<std::mutex>& lock);
    void RunTurn();
    void Release();

    const PostTurn _postTurn;
    mutable std::mutex _mutex;
    std::deque<Item> _items;
    bool _scheduled = false; // a turn is on the worker's queue or running
    std::size_t _holds = 0;  // holds not yet released: no turn is scheduled
    bool _closed = false;
    std::size_t _dropped = 0;
    std::atomic<std::size_t> _unsent{0};
};

} // namespace OrvelBridge
