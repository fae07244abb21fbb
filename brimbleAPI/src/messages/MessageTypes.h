#pragma once

#include <cstdint>
#include <iosfwd>

namespace BrimbleAPI {

// Travels as the integer "messageType" of every API message.
enum MessageTypes : int32_t {
#define ORVEL_API_MESSAGE(value, name, cls) name = value,
#include "MessageTypes.def"
#undef ORVEL_API_MESSAGE
    MaxSize = 113,
};

// Writes the type's name; values outside 0..113 write "Unspecified".
std::ostream& operator<<(std::ostream& os, MessageTypes type);

} // namespace BrimbleAPI
