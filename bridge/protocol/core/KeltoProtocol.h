#pragma once

#include <cstdint>
#include <string>

namespace Kelto::KeltoProtocol {

// The matrix message type; 10 bits travel in the frame header. INVALID is
// what a datagram without a valid header reports.
enum MessageType : uint16_t {
#define KELTO_MESSAGE_TYPE(number, name, text) name = number,
#include "core/MessageTypes.def"
#undef KELTO_MESSAGE_TYPE
};

// The type's printed name; "Unknown" for a number without one (and for 0).
std::string GetMessageTypeString(MessageType type);

// Signed 8-bit logging status code of the logging status messages; 255 (-1)
// is the value of a new message.
using LoggingStatus = int8_t;

} // namespace Kelto::KeltoProtocol
