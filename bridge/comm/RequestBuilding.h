#pragma once

// Helpers every request builder uses: make a request, set its selection,
// append it; and cut a span of items into ranges. Ranges are computed in 32
// bits and never pass index 65535: a loop near the 16-bit limit ends after
// its last chunk instead of starting again at 0, and no range is empty or
// inverted.

#include "MessageList.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

namespace OrvelComm::RequestBuilding {

// Items 0 to 65535: the end of every range, exclusive.
constexpr uint32_t kIndexEnd = 0x10000;

// Calls emit(start, count) for each chunk of [first, first + total), in
// ascending order; nothing when total is 0 or chunk is 0.
template <class Emit>
void ForEachChunk(uint32_t first, uint32_t total, uint32_t chunk, Emit&& emit)
{
    if (chunk == 0) {
        return;
    }
    const uint32_t end = std::min<uint32_t>(first + total, kIndexEnd);
    for (uint32_t start = first; start < end; start += chunk) {
        emit(static_cast<uint16_t>(start), static_cast<uint16_t>(std::min<uint32_t>(chunk, end - start)));
    }
}

// The count of a range that starts at start and should hold count items,
// cut so that it ends at index 65535 at the latest.
inline uint16_t CountWithinIndexes(uint16_t start, uint16_t count)
{
    return static_cast<uint16_t>(std::min<uint32_t>(count, kIndexEnd - start));
}

// Creates a request with its default constructor, lets setup fill its
// selection and appends it.
template <class Message, class Setup>
Message& Append(MessageList& messages, Setup&& setup)
{
    auto message = std::make_unique<Message>();
    Message& ref = *message;
    setup(ref);
    messages.push_back(std::move(message));
    return ref;
}

template <class Message>
Message& Append(MessageList& messages)
{
    return Append<Message>(messages, [](Message&) {});
}

// One request over the whole range (0, count).
template <class Message>
void AppendWholeRange(MessageList& messages, uint16_t count)
{
    Append<Message>(messages, [&](Message& m) { m.SetRange(0, count); });
}

// One request per chunk of (0, total); then applies extra to each.
template <class Message, class Extra>
void AppendChunked(MessageList& messages, uint32_t first, uint32_t total, uint32_t chunk, Extra&& extra)
{
    ForEachChunk(first, total, chunk, [&](uint16_t start, uint16_t count) {
        Append<Message>(messages, [&](Message& m) {
            m.SetRange(start, count);
            extra(m);
        });
    });
}

template <class Message>
void AppendChunked(MessageList& messages, uint32_t total, uint32_t chunk)
{
    AppendChunked<Message>(messages, 0, total, chunk, [](Message&) {});
}

// Steps a request that caps its own count (names and aliases, whose cap
// depends on the alpha size): make(start) builds and appends one request
// for start and returns the count it received. Ends on a count of 0 too.
template <class Make>
void ForEachSelfCappedChunk(uint16_t total, Make&& make)
{
    uint32_t start = 0;
    while (start < total) {
        const uint16_t count = make(static_cast<uint16_t>(start));
        if (count == 0) {
            break;
        }
        start += count;
    }
}

} // namespace OrvelComm::RequestBuilding
