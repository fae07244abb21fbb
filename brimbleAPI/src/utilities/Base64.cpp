#include "Base64.h"

#include <array>
#include <cstring>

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

// The 6 bits of a character placed for its position in a group of four, one
// table per position; a character outside the alphabet sets bit 24 in all of
// them, so one test checks a whole group.
constexpr uint32_t kInvalid = 1u << 24;

constexpr std::array<uint32_t, 256> MakePlaced(int shift)
{
    std::array<uint32_t, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = kReverse[c] < 0 ? kInvalid : static_cast<uint32_t>(kReverse[c]) << shift;
    return table;
}

constexpr std::array<uint32_t, 256> kPlaced0 = MakePlaced(18);
constexpr std::array<uint32_t, 256> kPlaced1 = MakePlaced(12);
constexpr std::array<uint32_t, 256> kPlaced2 = MakePlaced(6);
constexpr std::array<uint32_t, 256> kPlaced3 = MakePlaced(0);

template <typename Out>
void DecodeInto(std::string_view text, Out& out)
{
    // Sized once and written through a pointer: a file's text is megabytes.
    const std::size_t start = out.size();
    out.resize(start + text.size() / 4 * 3 + 2);
    auto* const first = reinterpret_cast<unsigned char*>(out.data()) + start;
    unsigned char* cursor = first;
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t length = text.size();
    std::size_t i = 0;
    // Whole groups of four characters, while every one is in the alphabet.
    for (; i + 4 <= length; i += 4) {
        const uint32_t group = kPlaced0[in[i]] | kPlaced1[in[i + 1]] | kPlaced2[in[i + 2]] | kPlaced3[in[i + 3]];
        if ((group & kInvalid) != 0)
            break;
        cursor[0] = static_cast<unsigned char>(group >> 16);
        cursor[1] = static_cast<unsigned char>(group >> 8);
        cursor[2] = static_cast<unsigned char>(group);
        cursor += 3;
    }
    uint32_t buffer = 0;
    int count = 0;
    for (; i < length; ++i) {
        const int8_t value = kReverse[in[i]];
        if (value < 0)
            break; // "=", NUL or any other character ends the text
        buffer = (buffer << 6) | static_cast<uint32_t>(value);
        if (++count == 4) {
            cursor[0] = static_cast<unsigned char>((buffer >> 16) & 0xFF);
            cursor[1] = static_cast<unsigned char>((buffer >> 8) & 0xFF);
            cursor[2] = static_cast<unsigned char>(buffer & 0xFF);
            cursor += 3;
            buffer = 0;
            count = 0;
        }
    }
    if (count == 2) {
        *cursor++ = static_cast<unsigned char>((buffer >> 4) & 0xFF);
    } else if (count == 3) {
        *cursor++ = static_cast<unsigned char>((buffer >> 10) & 0xFF);
        *cursor++ = static_cast<unsigned char>((buffer >> 2) & 0xFF);
    }
    out.resize(start + static_cast<std::size_t>(cursor - first));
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
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Six bytes at a time, read as one word and written as eight characters
    // at once: a configuration file is megabytes.
    static const auto kPairWords = [] {
        std::array<std::uint16_t, 4096> words{};
        for (int i = 0; i < 4096; ++i)
            std::memcpy(&words[i], &kPairs[2 * i], 2);
        return words;
    }();
    for (; i + 8 <= length; i += 6) {
        std::uint64_t word = 0;
        std::memcpy(&word, data + i, sizeof word);
        word = __builtin_bswap64(word);
        const std::uint64_t text = std::uint64_t(kPairWords[(word >> 52) & 0xFFF])
                                   | std::uint64_t(kPairWords[(word >> 40) & 0xFFF]) << 16
                                   | std::uint64_t(kPairWords[(word >> 28) & 0xFFF]) << 32
                                   | std::uint64_t(kPairWords[(word >> 16) & 0xFFF]) << 48;
        std::memcpy(cursor, &text, sizeof text);
        cursor += 8;
    }
#endif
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

void AppendDecoded(std::string_view text, std::vector<std::byte>& out)
{
    DecodeInto(text, out);
}

} // namespace Base64
} // namespace BrimbleUtilities
