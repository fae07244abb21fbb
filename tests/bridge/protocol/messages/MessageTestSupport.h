#pragma once

// Helpers of the message tests: hex strings to bytes and back, a frame
// around an answer body, and a request's body as written.

#include "core/KeltoMessage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace MessageTest {

// "00 0A ff" -> {0x00, 0x0A, 0xFF}; blanks are ignored.
std::vector<uint8_t> Bytes(const std::string& hex);
std::string Hex(const uint8_t* data, size_t length);
std::string Hex(const std::vector<uint8_t>& bytes);

// The body bytes (as they stand, escapes included) of a serialised request.
std::string BodyHex(Kelto::KeltoMessage& message);

// A received frame of the given type whose body is the given bytes as they
// stand in the frame (escape them yourself where a test needs it).
std::vector<uint8_t> Frame(uint16_t type, const std::vector<uint8_t>& rawBody, uint16_t number = 1);

// Builds Answer over a frame of its type around rawBody, synchronises it
// with request and parses it; returns the Deserialize result.
template <typename Message>
bool Answer(Message& answer, const Kelto::KeltoMessage& request)
{
    answer.Synchronize(request);
    return answer.Deserialize();
}

template <typename Message>
Message Received(const std::string& rawBodyHex)
{
    const auto frame = Frame(static_cast<uint16_t>(Message::kMessageType), Bytes(rawBodyHex));
    return Message(frame.data(), frame.size());
}

} // namespace MessageTest
