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

// Builds an answer body field by field, escaping as the matrix does.
class BodyBuilder {
public:
    BodyBuilder& U8(uint8_t value);
    BodyBuilder& U16(uint16_t value);
    BodyBuilder& U32(uint32_t value);
    BodyBuilder& Repeat16(uint16_t value, int count);
    BodyBuilder& Text(const std::string& text);
    const std::vector<uint8_t>& Raw() const { return raw_; }
    std::vector<uint8_t> Truncated(size_t drop) const
    {
        return std::vector<uint8_t>(raw_.begin(), raw_.end() - static_cast<std::ptrdiff_t>(drop));
    }

private:
    std::vector<uint8_t> raw_;
};

template <typename Message>
Message ReceivedRaw(const std::vector<uint8_t>& rawBody)
{
    const auto frame = Frame(static_cast<uint16_t>(Message::kMessageType), rawBody);
    return Message(frame.data(), frame.size());
}

template <typename Message>
Message Received(const std::string& rawBodyHex)
{
    const auto frame = Frame(static_cast<uint16_t>(Message::kMessageType), Bytes(rawBodyHex));
    return Message(frame.data(), frame.size());
}

// A request of a ranged class over [first, first + count).
template <class M>
M Ranged(uint16_t first, uint16_t count)
{
    M message;
    message.SetRange(first, count);
    return message;
}

// The hex text of bytes (" " before each) repeated count times.
inline std::string Repeat(const std::string& bytes, size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        text += " " + bytes;
    }
    return text;
}

} // namespace MessageTest
