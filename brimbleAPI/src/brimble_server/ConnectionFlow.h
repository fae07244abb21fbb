#pragma once

// What one connection may hold of the server and of the program behind it:
// the requests its handlers still hold, and the answers waiting to be written
// to it. The loop thread owns both; a request's count is given back on
// whatever thread lets the request go.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace BrimbleMessages {
class ZorvanMessage;
}

namespace BrimbleServer {

// The requests of one connection that handlers hold. A delivered message
// counts, with its frame's bytes, until its last copy goes; past either limit
// the connection is read no further until the count is below both again.
class RequestsInFlight : public std::enable_shared_from_this<RequestsInFlight> {
public:
    using MessagePointer = std::shared_ptr<BrimbleMessages::ZorvanMessage>;
    using Wake = std::function<void()>;

    // `wake` is called, on the thread that frees a message, once after each
    // WakeBelowLimit() when the count has come below the limits.
    RequestsInFlight(std::size_t countLimit, std::size_t byteLimit, Wake wake);

    // The message as the handlers get it: counted (with `frameBytes`) until
    // every copy of the returned pointer is gone.
    MessagePointer Counted(MessagePointer message, std::size_t frameBytes);

    std::size_t Count() const { return count_.load(); }
    // At least one of the limits is reached. One message of any size always
    // fits beside none.
    bool AtLimit() const;
    // `wake` follows as soon as the count is below the limits: at once (on
    // this thread) when it already is.
    void WakeBelowLimit();

private:
    void Release(std::size_t frameBytes);
    void WakeIfBelow();

    const std::size_t countLimit_;
    const std::size_t byteLimit_;
    const Wake wake_;
    std::atomic<std::size_t> count_{0};
    std::atomic<std::size_t> bytes_{0};
    std::atomic<bool> wakeWanted_{false};
};

// The sizes of the frames handed to the websocket library for one connection,
// oldest first, matched against what the library still holds unwritten. The
// library hands everything it holds to the socket in one write as soon as the
// write before has ended, so a reading peer's queue holds what came during
// one write; a peer that reads nothing holds its queue for ever.
class SentFrames {
public:
    // Forgets the frames the library has handed to the socket, given the
    // bytes it still holds (`unwritten`); returns what waits behind the
    // first of those, the next frame to be written.
    std::size_t WaitingBehindNext(std::size_t unwritten);
    // The largest of the frames behind the next one (as of the last
    // WaitingBehindNext()), 0 without any.
    std::size_t LargestBehindNext() const { return largest_.empty() ? 0 : largest_.front().second; }
    // Returns the frame's number; frames before FirstUnwritten() (as of the
    // last WaitingBehindNext()) have been handed to the socket whole.
    std::uint64_t Add(std::size_t bytes);
    std::uint64_t FirstUnwritten() const { return front_; }

private:
    void PopFront();

    std::deque<std::size_t> sizes_;
    std::size_t total_ = 0;
    std::uint64_t front_ = 0; // the number of the first frame in sizes_
    // Frames behind the first, each larger than every later one: the first
    // is the largest (a sliding window's maximum).
    std::deque<std::pair<std::uint64_t, std::size_t>> largest_;
};

} // namespace BrimbleServer
