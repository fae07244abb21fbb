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

    void WriteBool(bool value);
    void WriteChar(char value);
    void WriteUChar(uint8_t value);
    void WriteByte(std::byte value);
    void WriteUShort(uint16_t value);
    void WriteUInt(uint32_t value);
    void WriteBytes(const std::byte* buffer, std::size_t count);
    void WriteZeroes(std::size_t count);

    // The bytes of the text, nothing added.
    void WriteString(std::string_view text);
    // The first min(size, length) bytes, then 0x00 up to `length`.
    void WriteString(const std::string& text, std::size_t length);
    void WriteSpacePaddedString(const std::string& text, std::size_t length);
    // UTF-16 little-endian in `length` units, padded with U+0020.
    void WriteSpacePaddedWideString(const std::string& text, std::size_t length);
    // UTF-16 big-endian up to the first NUL, padded with U+0020.
    void WriteSpacePaddedBigEndianWideString(const std::string& text, std::size_t length);
    // UTF-16 little-endian up to the first NUL, padded with U+3000.
    void Write0x3000PaddedWideString(const std::string& text, std::size_t length);
    // UTF-16 big-endian up to the first NUL, padded with 0x00 bytes.
    void WriteBigEndianWideString(const std::string& text, std::size_t length);
    // Bits 0 to 7 in the first byte, 8 to 15 in the second, LSB first.
    void WriteBitset(const std::bitset<16>& bits);
    // (bits.size() + 7) / 8 bytes, bit i in byte i / 8 at position i mod 8.
    void WriteBits(const std::vector<bool>& bits);

    // Bytes written through this writer.
    std::size_t Written() const { return written_; }

private:
    void Raw(const char* data, std::size_t count);
    void Units(const std::vector<uint16_t>& units, std::size_t length, uint16_t pad, bool bigEndian);

    std::ostream* stream_ = nullptr;
    std::string* buffer_ = nullptr;
    std::size_t written_ = 0;
};

} // namespace Kelto::File
