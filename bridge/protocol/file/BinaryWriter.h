#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace Kelto::File {

// Writes the primitive forms of a configuration file (the counterpart of
// BinaryReader). Works on a stream or appends to a memory buffer; blocks
// write their records into a buffer so that the record size can be checked
// before anything reaches the file.
class BinaryWriter {
public:
    explicit BinaryWriter(std::ostream& stream);
    explicit BinaryWriter(std::string& buffer);

    // The small writes into a buffer are inline: a file holds millions of them.
    void WriteBool(bool value) { WriteUChar(value ? 1 : 0); }
    void WriteChar(char value)
    {
        if (buffer_ != nullptr) {
            buffer_->push_back(value);
            ++written_;
        } else {
            Raw(&value, 1);
        }
    }
    void WriteUChar(uint8_t value) { WriteChar(static_cast<char>(value)); }
    void WriteByte(std::byte value) { WriteChar(static_cast<char>(value)); }
    void WriteUShort(uint16_t value)
    {
        const char bytes[2] = {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
        Raw(bytes, 2);
    }
    void WriteUInt(uint32_t value)
    {
        const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>((value >> 16) & 0xFF),
                               static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
        Raw(bytes, 4);
    }
    void WriteBytes(const std::byte* buffer, std::size_t count);
    void WriteZeroes(std::size_t count);

    // The bytes of the text, nothing added.
    void WriteString(std::string_view text);
    // The first min(size, length) bytes, then 0x00 up to `length`.
    void WriteString(const std::string& text, std::size_t length);
    void WriteSpacePaddedString(const std::string& text, std::size_t length);
    // UTF-16 little-endian in `length` units, padded with U+0020. The wide
    // writers cut a longer text by units, never inside a surrogate pair.
    void WriteSpacePaddedWideString(const std::string& text, std::size_t length);
    // UTF-16 big-endian up to the first NUL, padded with U+0020.
    void WriteSpacePaddedBigEndianWideString(const std::string& text, std::size_t length);
    // UTF-16 little-endian up to the first NUL, padded with U+3000.
    void Write0x3000PaddedWideString(const std::string& text, std::size_t length);
    // UTF-16 big-endian up to the first NUL, padded with 0x00 bytes.
    void WriteBigEndianWideString(const std::string& text, std::size_t length);
    // A name field of `length` characters: what a name of that length holds
    // of the text (printable ASCII, no character split), padded with spaces.
    void WriteSpacePaddedName(const std::string& text, std::size_t length);
    // The Unicode name field of `length` UTF-16 units, little-endian: what
    // the name holds of the text (no hidden characters, no pair split),
    // padded with U+0020.
    void WriteSpacePaddedWideName(const std::string& text, std::size_t length);
    // Bits 0 to 7 in the first byte, 8 to 15 in the second, LSB first.
    void WriteBitset(const std::bitset<16>& bits);
    // (bits.size() + 7) / 8 bytes, bit i in byte i / 8 at position i mod 8.
    void WriteBits(const std::vector<bool>& bits);

    // Bytes written through this writer.
    std::size_t Written() const { return written_; }

private:
    void Raw(const char* data, std::size_t count)
    {
        if (buffer_ != nullptr) {
            buffer_->append(data, count);
            written_ += count;
        } else {
            ToStream(data, count);
        }
    }
    void ToStream(const char* data, std::size_t count);
    void Units(const std::vector<uint16_t>& units, std::size_t length, uint16_t pad, bool bigEndian);
    // `length` units of the text up to the first NUL (or all of it), padded;
    // an ASCII text is written without a UTF-16 copy.
    void WideString(const std::string& text, bool stopAtNul, std::size_t length, uint16_t pad, bool bigEndian);

    std::ostream* stream_ = nullptr;
    std::string* buffer_ = nullptr;
    std::size_t written_ = 0;
};

} // namespace Kelto::File
