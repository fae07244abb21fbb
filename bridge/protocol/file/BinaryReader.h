#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace Kelto::File {

// Reads the primitive forms of a configuration file: bytes, big-endian
// integers, bit maps and fixed-width 8-bit and UTF-16 texts.
//
// A reader works either on a stream or on one record already taken from the
// file. Every read starts from zeroes, so bytes that are not there read as 0;
// a read past the end marks the reader (and a stream) as failed instead of
// throwing.
class BinaryReader {
public:
    explicit BinaryReader(std::istream& stream);
    // Reads one record held in memory; reads never go beyond `size` bytes.
    BinaryReader(const std::byte* data, std::size_t size);

    bool ReadBool();
    char ReadChar();
    uint8_t ReadUChar();
    std::bitset<8> ReadByteBitset();
    std::vector<bool> ReadBitset(uint16_t count);
    uint16_t ReadUShort();
    uint32_t ReadUInt();
    void ReadBytes(std::byte* buffer, std::size_t count);

    // Fixed-width 8-bit text, trailing spaces removed, NUL bytes kept.
    std::string ReadString(std::size_t length);
    // `length` UTF-16 little-endian units; trailing U+0000, then U+0020, then
    // U+3000 runs removed; returned as UTF-8.
    std::string ReadWideString(std::size_t length);
    // `length` UTF-16 big-endian units converted whole, nothing trimmed.
    std::string ReadBigEndianWideString(std::size_t length);

    void Skip(std::size_t count);

    // False once a read ran past the end of the record or the stream failed.
    bool Good() const;
    // Bytes left in a record; for a stream, what its buffer holds.
    std::size_t Remaining() const;

private:
    std::size_t Raw(char* out, std::size_t count);
    std::vector<uint16_t> ReadUnits(std::size_t length, bool bigEndian);

    std::istream* stream_ = nullptr;
    const std::byte* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t position_ = 0;
    bool overrun_ = false;
};

} // namespace Kelto::File
