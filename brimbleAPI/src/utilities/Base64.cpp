#include "Base64.h"

#include <array>

namespace BrimbleUtilities {
namespace Base64 {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeReverse()
{
    std::array<int8_t, 256> table{};
    for (auto& entry : table)
        entry = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}

constexpr std::array<int8_t, 256> kReverse = MakeReverse();

template <typename Out>
void DecodeInto(std::string_view text, Out& out)
{
    using Byte = typename Out::value_type;
    out.reserve(text.size() / 4 * 3 + 2);
    uint32_t buffer = 0;
    int count = 0;
    for (const char c : text) {
        const int8_t value = kReverse[static_cast<unsigned char>(c)];
        if (value < 0)
            break; // "=", NUL or any other character ends the text
        buffer = (buffer << 6) | static_cast<uint32_t>(value);
        if (++count == 4) {
            out.push_back(static_cast<Byte>((buffer >> 16) & 0xFF));
            out.push_back(static_cast<Byte>((buffer >> 8) & 0xFF));
            out.push_back(static_cast<Byte>(buffer & 0xFF));
            buffer = 0;
            count = 0;
        }
    }
    if (count == 2) {
        out.push_back(static_cast<Byte>((buffer >> 4) & 0xFF));
    } else if (count == 3) {
        out.push_back(static_cast<Byte>((buffer >> 10) & 0xFF));
        out.push_back(static_cast<Byte>((buffer >> 2) & 0xFF));
    }
}

} // namespace

void AppendEncoded(const unsigned char* data, std::size_t length, std::string& out)
{
    // Two output characters per 12 input bits, from one table.
    static const auto kPairs = [] {
        std::array<char, 2 * 4096> pairs{};
        for (int i = 0; i < 4096; ++i) {
            pairs[2 * i] = kAlphabet[i >> 6];
            pairs[2 * i + 1] = kAlphabet[i & 0x3F];
        }
        return pairs;
    }();
    const std::size_t start = out.size();
    out.resize(start + (length + 2) / 3 * 4);
    char* cursor = &out[start];
    std::size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        const uint32_t group = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
        const char* high = &kPairs[2 * (group >> 12)];
        const char* low = &kPairs[2 * (group & 0xFFF)];
        cursor[0] = high[0];
        cursor[1] = high[1];
        cursor[2] = low[0];
        cursor[3] = low[1];
        cursor += 4;
    }
    const std::size_t rest = length - i;
    if (rest == 1) {
        const uint32_t group = uint32_t(data[i]) << 16;
        cursor[0] = kAlphabet[(group >> 18) & 0x3F];
        cursor[1] = kAlphabet[(group >> 12) & 0x3F];
        cursor[2] = '=';
        cursor[3] = '=';
    } else if (rest == 2) {
        const uint32_t group = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8);
        cursor[0] = kAlphabet[(group >> 18) & 0x3F];
        cursor[1] = kAlphabet[(group >> 12) & 0x3F];
        cursor[2] = kAlphabet[(group >> 6) & 0x3F];
        cursor[3] = '=';
    }
}

std::string Encode(const unsigned char* data, std::size_t length)
{
    std::string text;
    AppendEncoded(data, length, text);
    return text;
}

std::string Encode(const std::vector<unsigned char>& bytes)
{
    return Encode(bytes.data(), bytes.size());
}

std::string Encode(const std::vector<std::byte>& bytes)
{
    return Encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::vector<unsigned char> Decode(std::string_view text)
{
    std::vector<unsigned char> out;
    DecodeInto(text, out);
    return out;
}

std::vector<std::byte> DecodeBytes(std::string_view text)
{
    std::vector<std::byte> out;
    DecodeInto(text, out);
    return out;
}

} // namespace Base64
} // namespace BrimbleUtilities
