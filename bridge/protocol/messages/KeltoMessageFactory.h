#pragma once

#include "core/KeltoMessage.h"

#include <cstddef>
#include <memory>

namespace Kelto {

// Turns a received datagram into the message object of its type. The object
// holds a copy of the bytes and is not parsed yet: the caller synchronises it
// with its request and calls Deserialize.
class KeltoMessageFactory {
public:
    // An empty pointer for a datagram without a frame and for a type that
    // has no class (or whose class is never built from a received frame).
    static std::unique_ptr<KeltoMessage> Create(const unsigned char* bytes, size_t length);
    static std::unique_ptr<KeltoMessage> Create(const char* bytes, size_t length);
};

} // namespace Kelto
