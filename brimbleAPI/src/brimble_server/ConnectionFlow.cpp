#include "ConnectionFlow.h"

#include "messages/ZorvanMessage.h"

namespace BrimbleServer {

RequestsInFlight::RequestsInFlight(std::size_t countLimit, std::size_t byteLimit, Wake wake)
    : countLimit_(countLimit), byteLimit_(byteLimit), wake_(std::move(wake))
{
}

RequestsInFlight::MessagePointer RequestsInFlight::Counted(MessagePointer message, std::size_t frameBytes)
{
    ++count_;
    bytes_ += frameBytes;
    BrimbleMessages::ZorvanMessage* raw = message.get();
    std::shared_ptr<RequestsInFlight> self = shared_from_this();
    return MessagePointer(raw, [message = std::move(message), self = std::move(self), frameBytes](
                                   BrimbleMessages::ZorvanMessage*) mutable {
        message.reset();
        self->Release(frameBytes);
    });
}

bool RequestsInFlight::AtLimit() const
{
    const std::size_t count = count_.load();
    return count >= countLimit_ || (count > 0 && bytes_.load() >= byteLimit_);
}

void RequestsInFlight::WakeBelowLimit()
{
    // Set before the count is read again: a release on another thread either
    // sees the wish or has already lowered what this thread reads.
    wakeWanted_ = true;
    WakeIfBelow();
}

void RequestsInFlight::Release(std::size_t frameBytes)
{
    bytes_ -= frameBytes;
    --count_;
    WakeIfBelow();
}

void RequestsInFlight::WakeIfBelow()
{
    if (!AtLimit() && wakeWanted_.exchange(false))
        wake_();
}

std::size_t SentFrames::WaitingBehindNext(std::size_t unwritten)
{
    while (total_ > unwritten && !sizes_.empty())
        PopFront();
    if (sizes_.empty() || unwritten <= sizes_.front())
        return 0;
    return unwritten - sizes_.front();
}

void SentFrames::PopFront()
{
    total_ -= sizes_.front();
    sizes_.pop_front();
    ++front_;
    // The new first frame is being written: no longer behind it.
    if (!largest_.empty() && largest_.front().first == front_)
        largest_.pop_front();
}

std::uint64_t SentFrames::Add(std::size_t bytes)
{
    if (!sizes_.empty()) {
        while (!largest_.empty() && largest_.back().second <= bytes)
            largest_.pop_back();
        largest_.emplace_back(front_ + sizes_.size(), bytes);
    }
    sizes_.push_back(bytes);
    total_ += bytes;
    return front_ + sizes_.size() - 1;
}

} // namespace BrimbleServer
