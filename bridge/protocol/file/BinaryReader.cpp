#include "file/BinaryReader.h"

#include "file/TextCoding.h"

#include <Poco/BinaryReader.h>

#include <algorithm>
#include <cstring>
#include <istream>
#include <string_view>

namespace Kelto::File {

namespace {

// Trailing U+0000, then U+0020, then U+3000 runs removed; as UTF-8.
std::string TrimmedUTF8(const uint16_t* units, std::size_t length)
{
    std::size_t end = length;
    for (const uint16_t pad : {0x0000, 0x0020, 0x3000}) {
        while (end > 0 && units[end - 1] == pad) {
            --end;
        }
    }
    return TextCoding::ToUTF8(units, end);
}

// True when any of `count` bytes has a bit of `maskBytes` (repeated every
// eight bytes) set; eight bytes at a time.
bool AnyMaskedBit(const unsigned char* bytes, std::size_t count, const unsigned char (&maskBytes)[8])
{
    uint64_t mask = 0;
    std::memcpy(&mask, maskBytes, sizeof mask);
    uint64_t bits = 0;
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + i, sizeof word);
        bits |= word;
    }
    if (i < count) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + i, count - i);
        bits |= word;
    }
    return (bits & mask) != 0;
}

// Bytes above 0x7F.
constexpr unsigned char kNonASCIIBytes[8] = {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
// UTF-16 little-endian units above U+007F: the low byte's top bit, any bit
// of the high byte.
constexpr unsigned char kNonASCIIUnits[8] = {0x80, 0xFF, 0x80, 0xFF, 0x80, 0xFF, 0x80, 0xFF};

// A field read again with the same text (a key label in each width) is left
// as it is.
void AssignIfDifferent(std::string& out, const char* text, std::size_t length)
{
    if (std::string_view(out) != std::string_view(text, length)) {
        out.assign(text, length);
    }
}

} // namespace

BinaryReader::BinaryReader(std::istream& stream) : stream_(&stream) {}

BinaryReader::BinaryReader(const std::byte* data, std::size_t size) : data_(data), size_(size) {}

std::size_t BinaryReader::Raw(char* out, std::size_t count)
{
    if (data_ != nullptr && count <= size_ - position_) {
        std::memcpy(out, data_ + position_, count);
        position_ += count;
        return count;
    }
    std::memset(out, 0, count);
    if (count == 0) {
        return 0;
    }
    if (stream_ != nullptr) {
        Poco::BinaryReader reader(*stream_, Poco::BinaryReader::BIG_ENDIAN_BYTE_ORDER);
        reader.readRaw(out, static_cast<std::streamsize>(count));
        return static_cast<std::size_t>(stream_->gcount());
    }
    const std::size_t available = std::min(count, size_ - position_);
    if (available > 0) {
        std::memcpy(out, data_ + position_, available);
    }
    position_ += available;
    if (available < count) {
        overrun_ = true;
    }
    return available;
}

bool BinaryReader::Good() const
{
    if (stream_ != nullptr) {
        return stream_->good();
    }
    return !overrun_;
}

std::size_t BinaryReader::Remaining() const
{
    if (stream_ != nullptr) {
        const auto available = stream_->rdbuf() != nullptr ? stream_->rdbuf()->in_avail() : 0;
        return available > 0 ? static_cast<std::size_t>(available) : 0;
    }
    return size_ - position_;
}

uint8_t BinaryReader::ReadUCharSlowly()
{
    char value = 0;
    Raw(&value, 1);
    return static_cast<uint8_t>(value);
}

std::bitset<8> BinaryReader::ReadByteBitset()
{
    return std::bitset<8>(ReadUChar());
}

std::vector<bool> BinaryReader::ReadBitset(uint16_t count)
{
    std::vector<bool> bits(count, false);
    const std::size_t bytes = (static_cast<std::size_t>(count) + 7) / 8;
    for (std::size_t b = 0; b < bytes; ++b) {
        const uint8_t byte = ReadUChar();
        for (std::size_t bit = 0; bit < 8; ++bit) {
            const std::size_t index = b * 8 + bit;
            if (index < count) {
                bits[index] = ((byte >> bit) & 1U) != 0;
            }
        }
    }
    return bits;
}

uint16_t BinaryReader::ReadUShortSlowly()
{
    unsigned char bytes[2];
    Raw(reinterpret_cast<char*>(bytes), 2);
    return static_cast<uint16_t>((bytes[0] << 8) | bytes[1]);
}

uint32_t BinaryReader::ReadUIntSlowly()
{
    unsigned char bytes[4];
    Raw(reinterpret_cast<char*>(bytes), 4);
    return (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
           (static_cast<uint32_t>(bytes[2]) << 8) | bytes[3];
}

void BinaryReader::ReadBytes(std::byte* buffer, std::size_t count)
{
    Raw(reinterpret_cast<char*>(buffer), count);
}

std::string BinaryReader::ReadString(std::size_t length)
{
    if (const unsigned char* at = Take(length)) {
        std::size_t end = length;
        while (end > 0 && at[end - 1] == ' ') {
            --end;
        }
        return std::string(reinterpret_cast<const char*>(at), end);
    }
    std::string text(length, '\0');
    Raw(text.data(), length);
    const auto end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

std::vector<uint16_t> BinaryReader::ReadUnits(std::size_t length, bool bigEndian)
{
    // One read for the whole text; bytes that are not there read as 0.
    std::vector<uint16_t> units(length);
    auto* bytes = reinterpret_cast<unsigned char*>(units.data());
    Raw(reinterpret_cast<char*>(bytes), length * 2);
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char first = bytes[2 * i];
        const unsigned char second = bytes[2 * i + 1];
        units[i] = bigEndian ? static_cast<uint16_t>((first << 8) | second)
                             : static_cast<uint16_t>((second << 8) | first);
    }
    return units;
}

std::string BinaryReader::ReadWideString(std::size_t length)
{
    // Short texts (names, labels) of a record in memory are read in place.
    constexpr std::size_t kShort = 64;
    if (length <= kShort && data_ != nullptr && length * 2 <= size_ - position_) {
        uint16_t units[kShort];
        const auto* bytes = reinterpret_cast<const unsigned char*>(data_) + position_;
        position_ += length * 2;
        for (std::size_t i = 0; i < length; ++i) {
            units[i] = static_cast<uint16_t>((bytes[2 * i + 1] << 8) | bytes[2 * i]);
        }
        return TrimmedUTF8(units, length);
    }
    const auto units = ReadUnits(length, false);
    return TrimmedUTF8(units.data(), units.size());
}

void BinaryReader::ReadStringInto(std::size_t length, std::string& out)
{
    if (const unsigned char* at = Take(length)) {
        std::size_t end = length;
        while (end > 0 && at[end - 1] == ' ') {
            --end;
        }
        AssignIfDifferent(out, reinterpret_cast<const char*>(at), end);
        return;
    }
    out = ReadString(length);
}

void BinaryReader::ReadLatin1StringInto(std::size_t length, std::string& out)
{
    if (const unsigned char* at = Take(length)) {
        std::size_t end = length;
        while (end > 0 && at[end - 1] == ' ') {
            --end;
        }
        const auto* text = reinterpret_cast<const char*>(at);
        if (!AnyMaskedBit(at, end, kNonASCIIBytes)) {
            AssignIfDifferent(out, text, end);
        } else {
            out = TextCoding::FromLatin1(std::string(text, end));
        }
        return;
    }
    out = TextCoding::FromLatin1(ReadString(length));
}

void BinaryReader::ReadWideStringInto(std::size_t length, std::string& out)
{
    // A short ASCII text of a record in memory (most labels and names) is
    // narrowed in place; U+3000 padding or any other character takes the
    // general path.
    constexpr std::size_t kShort = 64;
    if (length <= kShort && data_ != nullptr && length * 2 <= size_ - position_) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(data_) + position_;
        if (!AnyMaskedBit(bytes, length * 2, kNonASCIIUnits)) {
            std::size_t end = length;
            while (end > 0 && bytes[2 * (end - 1)] == 0) {
                --end;
            }
            while (end > 0 && bytes[2 * (end - 1)] == ' ') {
                --end;
            }
            char narrow[kShort];
            for (std::size_t i = 0; i < end; ++i) {
                narrow[i] = static_cast<char>(bytes[2 * i]);
            }
            position_ += length * 2;
            AssignIfDifferent(out, narrow, end);
            return;
        }
    }
    out = ReadWideString(length);
}

std::string BinaryReader::ReadBigEndianWideString(std::size_t length)
{
    const auto units = ReadUnits(length, true);
    return TextCoding::ToUTF8(units.data(), units.size());
}

void BinaryReader::Skip(std::size_t count)
{
    if (stream_ != nullptr) {
        stream_->ignore(static_cast<std::streamsize>(count));
        if (static_cast<std::size_t>(stream_->gcount()) < count) {
            stream_->setstate(std::ios::failbit);
        }
        return;
    }
    const std::size_t available = std::min(count, size_ - position_);
    position_ += available;
    if (available < count) {
        overrun_ = true;
    }
}

} // namespace Kelto::File
