#include "MessageTestSupport.h"

#include "core/KeltoProtocolUtility.h"

#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <stdexcept>

namespace MessageTest {

std::vector<uint8_t> Bytes(const std::string& hex)
{
    std::vector<uint8_t> bytes;
    std::string digits;
    for (char c : hex) {
        if (std::isxdigit(static_cast<unsigned char>(c))) {
            digits.push_back(c);
        }
    }
    if (digits.size() % 2 != 0) {
        throw std::invalid_argument("odd number of hex digits: " + hex);
    }
    for (size_t i = 0; i < digits.size(); i += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

std::string Hex(const uint8_t* data, size_t length)
{
    std::string text;
    char buffer[4];
    for (size_t i = 0; i < length; ++i) {
        std::snprintf(buffer, sizeof(buffer), i == 0 ? "%02X" : " %02X", data[i]);
        text += buffer;
    }
    return text;
}

std::string Hex(const std::vector<uint8_t>& bytes)
{
    return Hex(bytes.data(), bytes.size());
}

std::string BodyHex(Kelto::KeltoMessage& message)
{
    message.SetSession(1);
    message.SetMessageNumber(1);
    message.Serialize();
    // Parse our own frame to find where the body lies.
    Kelto::KeltoMessage frame(message.GetData(), message.GetLength());
    if (frame.DeserializeHeader() == nullptr) {
        return "<no frame>";
    }
    return Hex(frame.GetBodyStart(), frame.GetBodySize());
}

std::vector<uint8_t> Frame(uint16_t type, const std::vector<uint8_t>& rawBody, uint16_t number)
{
    std::vector<uint8_t> header = {0x00, 0x01, static_cast<uint8_t>(type & 0xFF),
                                   static_cast<uint8_t>(((type >> 4) & 0x30) | ((number >> 8) & 0x07)),
                                   static_cast<uint8_t>(number & 0xFF)};
    std::vector<uint8_t> frame = {0xD5};
    for (uint8_t byte : header) {
        if (Kelto::KeltoProtocolUtility::CharacterNeedsEscaped(byte)) {
            frame.push_back(0xDA);
        }
        frame.push_back(byte);
    }
    frame.insert(frame.end(), rawBody.begin(), rawBody.end());
    // Checksums are not verified on receipt; 0x00 keeps the trailer two bytes.
    frame.push_back(0x00);
    frame.push_back(0xDD);
    return frame;
}

BodyBuilder& BodyBuilder::U8(uint8_t value)
{
    if (Kelto::KeltoProtocolUtility::CharacterNeedsEscaped(value)) {
        raw_.push_back(0xDA);
    }
    raw_.push_back(value);
    return *this;
}

BodyBuilder& BodyBuilder::U16(uint16_t value)
{
    return U8(static_cast<uint8_t>(value >> 8)).U8(static_cast<uint8_t>(value));
}

BodyBuilder& BodyBuilder::U32(uint32_t value)
{
    return U16(static_cast<uint16_t>(value >> 16)).U16(static_cast<uint16_t>(value));
}

BodyBuilder& BodyBuilder::Repeat16(uint16_t value, int count)
{
    for (int i = 0; i < count; ++i) {
        U16(value);
    }
    return *this;
}

BodyBuilder& BodyBuilder::Text(const std::string& text)
{
    for (char c : text) {
        U8(static_cast<uint8_t>(c));
    }
    return *this;
}

} // namespace MessageTest

#include "core/Logger.h"

namespace {

// Refused answers log a line each; the tests provoke hundreds of them.
const bool kQuietLog = [] {
    Logger::SetLogLevel(std::getenv("ORVEL_TEST_LOG") ? "trace" : "fatal");
    return true;
}();

} // namespace
