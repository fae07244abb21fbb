#include "file/BinaryWriter.h"

#include "file/TextCoding.h"
#include "utilities/NameText.h"

#include <Poco/BinaryWriter.h>

#include <algorithm>
#include <ostream>

namespace Kelto::File {

BinaryWriter::BinaryWriter(std::ostream& stream) : stream_(&stream) {}

BinaryWriter::BinaryWriter(std::string& buffer) : buffer_(&buffer) {}

void BinaryWriter::ToStream(const char* data, std::size_t count)
{
    if (count == 0) {
        return;
    }
    written_ += count;
    Poco::BinaryWriter writer(*stream_, Poco::BinaryWriter::BIG_ENDIAN_BYTE_ORDER);
    writer.writeRaw(data, static_cast<std::streamsize>(count));
}

void BinaryWriter::WriteBytes(const std::byte* buffer, std::size_t count)
{
    Raw(reinterpret_cast<const char*>(buffer), count);
}

void BinaryWriter::WriteZeroes(std::size_t count)
{
    static const char zeroes[64] = {};
    while (count > 0) {
        const std::size_t chunk = std::min<std::size_t>(count, sizeof(zeroes));
        Raw(zeroes, chunk);
        count -= chunk;
    }
}

void BinaryWriter::WriteString(std::string_view text)
{
    Raw(text.data(), text.size());
}

void BinaryWriter::WriteString(const std::string& text, std::size_t length)
{
    const std::size_t used = std::min(text.size(), length);
    Raw(text.data(), used);
    WriteZeroes(length - used);
}

void BinaryWriter::WriteSpacePaddedString(const std::string& text, std::size_t length)
{
    const std::size_t used = std::min(text.size(), length);
    Raw(text.data(), used);
    // The padding in one write, not a write per space.
    static const std::string spaces(64, ' ');
    for (std::size_t left = length - used; left > 0;) {
        const std::size_t chunk = std::min(left, spaces.size());
        Raw(spaces.data(), chunk);
        left -= chunk;
    }
}

void BinaryWriter::WriteSpacePaddedName(const std::string& text, std::size_t length)
{
    if (BrimbleUtilities::NameText::Holds(text, true, length)) {
        WriteSpacePaddedString(text, length);
    } else {
        WriteSpacePaddedString(BrimbleUtilities::NameText::Keep(text, true, length).text, length);
    }
}

void BinaryWriter::WriteSpacePaddedWideName(const std::string& text, std::size_t length)
{
    if (BrimbleUtilities::NameText::Holds(text, false, length)) {
        WriteSpacePaddedWideString(text, length);
    } else {
        WriteSpacePaddedWideString(BrimbleUtilities::NameText::Keep(text, false, length).text, length);
    }
}

void BinaryWriter::Units(const std::vector<uint16_t>& units, std::size_t length, uint16_t pad, bool bigEndian)
{
    std::size_t used = std::min(units.size(), length);
    // The half of a surrogate pair that the field's end would cut off goes
    // with its other half.
    if (used < units.size() && used > 0 && units[used - 1] >= 0xD800 && units[used - 1] <= 0xDBFF) {
        --used;
    }
    std::string bytes;
    bytes.reserve(length * 2);
    for (std::size_t i = 0; i < length; ++i) {
        const uint16_t unit = i < used ? units[i] : pad;
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes.push_back(bigEndian ? high : low);
        bytes.push_back(bigEndian ? low : high);
    }
    Raw(bytes.data(), bytes.size());
}

void BinaryWriter::WideString(const std::string& text, bool stopAtNul, std::size_t length, uint16_t pad,
                              bool bigEndian)
{
    char piece[128];
    const auto put = [bigEndian](char*& out, uint16_t unit) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        *out++ = bigEndian ? high : low;
        *out++ = bigEndian ? low : high;
    };
    // A name or label: checked and written in one pass over what it writes
    // (past `length` nothing of the text is written, so nothing is checked).
    if (buffer_ != nullptr && length <= sizeof(piece) / 2) {
        char* out = piece;
        std::size_t i = 0;
        for (const std::size_t end = std::min(length, text.size()); i < end; ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (stopAtNul && c == 0) {
                break;
            }
            if (c >= 0x80) {
                Units(TextCoding::ToUTF16(text, stopAtNul), length, pad, bigEndian);
                return;
            }
            put(out, c);
        }
        for (; i < length; ++i) {
            put(out, pad);
        }
        Raw(piece, static_cast<std::size_t>(out - piece));
        return;
    }
    std::size_t used = text.size();
    if (stopAtNul) {
        used = std::min(used, text.find('\0'));
    }
    const bool ascii =
        std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(used),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii || buffer_ == nullptr) {
        Units(TextCoding::ToUTF16(text, stopAtNul), length, pad, bigEndian);
        return;
    }
    // An ASCII character is one unit of the same value, made in pieces on
    // the stack and appended a piece at a time.
    std::size_t i = 0;
    while (i < length) {
        const std::size_t end = std::min(length, i + sizeof(piece) / 2);
        char* out = piece;
        for (; i < end; ++i) {
            put(out, i < used ? static_cast<unsigned char>(text[i]) : pad);
        }
        Raw(piece, static_cast<std::size_t>(out - piece));
    }
}

void BinaryWriter::WriteSpacePaddedWideString(const std::string& text, std::size_t length)
{
    WideString(text, false, length, 0x0020, false);
}

void BinaryWriter::WriteSpacePaddedBigEndianWideString(const std::string& text, std::size_t length)
{
    WideString(text, true, length, 0x0020, true);
}

void BinaryWriter::Write0x3000PaddedWideString(const std::string& text, std::size_t length)
{
    WideString(text, true, length, 0x3000, false);
}

void BinaryWriter::WriteBigEndianWideString(const std::string& text, std::size_t length)
{
    WideString(text, true, length, 0x0000, true);
}

void BinaryWriter::WriteBitset(const std::bitset<16>& bits)
{
    const auto value = bits.to_ulong();
    const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
    Raw(bytes, 2);
}

void BinaryWriter::WriteBits(const std::vector<bool>& bits)
{
    std::string bytes((bits.size() + 7) / 8, '\0');
    for (std::size_t i = 0; i < bits.size(); ++i) {
        if (bits[i]) {
            bytes[i / 8] = static_cast<char>(bytes[i / 8] | (1 << (i % 8)));
        }
    }
    Raw(bytes.data(), bytes.size());
}

} // namespace Kelto::File
