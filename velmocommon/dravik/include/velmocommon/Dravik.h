#pragma once

#include <cstdint>

namespace velmocommon {

// What a request asks the peer to do; carried as one byte on the wire.
enum class DravikMethod : std::uint8_t {
    None = 0,
    Get = 1,
    Set = 2,
    Create = 3,
    Delete = 4,
    Invoke = 5,
    Subscribe = 6,
    Unsubscribe = 7,
};

// Kind of an event from the peer. Created, Changed and Opened carry the
// object's current state and replace what a client cached for it; Closed
// drops it. On the transaction marker Opened starts a transaction and
// Closed completes it. Message is delivered and never cached.
enum class DravikEventType : std::uint8_t {
    None = 0,
    Created = 1,
    Changed = 2,
    Opened = 3,
    Closed = 4,
    Message = 5,
};

// Name of the event that marks transaction boundaries.
inline constexpr const char* DravikTransactionEventName = "velmocommon::Transaction";

} // namespace velmocommon
