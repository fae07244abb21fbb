#include "BinaryData.h"

#include <json/value.h>

#include <array>
#include <string>

namespace BrimbleMessages {
namespace Data {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Encode(const std::vector<std::byte>& bytes)
{
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned group = std::to_integer<unsigned>(bytes[i]) << 16 | std::to_integer<unsigned>(bytes[i + 1]) << 8
            | std::to_integer<unsigned>(bytes[i + 2]);
        text += kAlphabet[group >> 18 & 0x3F];
        text += kAlphabet[group >> 12 & 0x3F];
        text += kAlphabet[group >> 6 & 0x3F];
        text += kAlphabet[group & 0x3F];
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned group = std::to_integer<unsigned>(bytes[i]) << 16;
        if (rest == 2)
            group |= std::to_integer<unsigned>(bytes[i + 1]) << 8;
        text += kAlphabet[group >> 18 & 0x3F];
        text += kAlphabet[group >> 12 & 0x3F];
        text += rest == 2 ? kAlphabet[group >> 6 & 0x3F] : '=';
        text += '=';
    }
    return text;
}

// Reads up to the first '=' or character outside the alphabet; a final group
// of 2 or 3 characters gives 1 or 2 bytes, a lone character gives none.
std::vector<std::byte> Decode(const std::string& text)
{
    std::array<int, 256> value{};
    value.fill(-1);
    for (int i = 0; i < 64; ++i)
        value[static_cast<unsigned char>(kAlphabet[i])] = i;

    std::vector<std::byte> bytes;
    bytes.reserve(text.size() / 4 * 3 + 2);
    unsigned group = 0;
    int count = 0;
    for (const char c : text) {
        const int v = value[static_cast<unsigned char>(c)];
        if (v < 0)
            break;
        group = group << 6 | static_cast<unsigned>(v);
        if (++count == 4) {
            bytes.push_back(static_cast<std::byte>(group >> 16 & 0xFF));
            bytes.push_back(static_cast<std::byte>(group >> 8 & 0xFF));
            bytes.push_back(static_cast<std::byte>(group & 0xFF));
            group = 0;
            count = 0;
        }
    }
    if (count >= 2) {
        group <<= 6 * (4 - count);
        bytes.push_back(static_cast<std::byte>(group >> 16 & 0xFF));
        if (count == 3)
            bytes.push_back(static_cast<std::byte>(group >> 8 & 0xFF));
    }
    return bytes;
}

} // namespace

void BinaryData::Deserialize(const Json::Value& json)
{
    data_.clear();
    if (!json.isString())
        return;
    std::string text = json.asString();
    const auto nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
    data_ = Decode(text);
}

void BinaryData::Serialize(Json::Value& out) const
{
    out = Json::Value(Encode(data_));
}

} // namespace Data
} // namespace BrimbleMessages
