#include "ConnectionWork.h"

namespace OrvelBridge {

ConnectionWork::ConnectionWork(PostTurn postTurn) : _postTurn(std::move(postTurn)) {}

void ConnectionWork::Post(Item item)
{
    std::unique_lock<std::mutex> lock(_mutex);
    if (_closed) {
        ++_dropped;
        lock.unlock();
        return; // `item` goes here, outside the lock
    }
    _items.push_back(std::move(item));
    Schedule(lock);
}

void ConnectionWork::Close(Item last)
{
    std::deque<Item> dropped;
    std::unique_lock<std::mutex> lock(_mutex);
    if (_closed)
        return;
    _closed = true;
    _dropped += _items.size();
    dropped.swap(_items);
    _items.push_back(std::move(last));
    Schedule(lock);
}

bool ConnectionWork::IsClosed() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _closed;
}

std::size_t ConnectionWork::Dropped() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _dropped;
}

std::function<void()> ConnectionWork::Hold()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        ++_holds;
    }
    return [self = shared_from_this()] { self->Release(); };
}

void ConnectionWork::Release()
{
    std::unique_lock<std::mutex> lock(_mutex);
    if (_holds > 0)
        --_holds;
    Schedule(lock);
}

void ConnectionWork::Schedule(std::unique_lock<std::mutex>& lock)
{
    if (_scheduled || _holds > 0 || _items.empty())
        return;
    _scheduled = true;
    lock.unlock();
    _postTurn([self = shared_from_this()] { self->RunTurn(); });
}

void ConnectionWork::RunTurn()
{
    Item item;
    {
        std::unique_lock<std::mutex> lock(_mutex);
        if (_items.empty()) {
            _scheduled = false;
            return;
        }
        item = std::move(_items.front());
        _items.pop_front();
    }
    item();
    item = nullptr;
    // The next turn queues behind the other connections' turns, unless the
    // item held it.
    std::unique_lock<std::mutex> lock(_mutex);
    _scheduled = false;
    Schedule(lock);
}

} // namespace OrvelBridge
