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

    // The small reads of a record in memory are inline: a file holds
    // millions of them. Streams and reads past the end take the slow path.
    bool ReadBool() { return ReadUChar() != 0; }
    char ReadChar() { return static_cast<char>(ReadUChar()); }
    uint8_t ReadUChar()
    {
        const unsigned char* at = Take(1);
        return at != nullptr ? at[0] : ReadUCharSlowly();
    }
    std::bitset<8> ReadByteBitset();
    std::vector<bool> ReadBitset(uint16_t count);
    uint16_t ReadUShort()
    {
        const unsigned char* at = Take(2);
        return at != nullptr ? static_cast<uint16_t>((at[0] << 8) | at[1]) : ReadUShortSlowly();
    }
    uint32_t ReadUInt()
    {
        const unsigned char* at = Take(4);
        return at != nullptr ? (static_cast<uint32_t>(at[0]) << 24) | (static_cast<uint32_t>(at[1]) << 16) |
                                   (static_cast<uint32_t>(at[2]) << 8) | at[3]
                             : ReadUIntSlowly();
    }
    void ReadBytes(std::byte* buffer, std::size_t count);
    // The next `count` bytes of a record in memory, consumed, to be parsed in
    // place; null, and nothing consumed, when they are not all there or the
    // reader works on a stream.
    const std::byte* Consume(std::size_t count)
    {
        return reinterpret_cast<const std::byte*>(Take(count));
    }

    // Fixed-width 8-bit text, trailing spaces removed, NUL bytes kept.
    std::string ReadString(std::size_t length);
    // `length` UTF-16 little-endian units; trailing U+0000, then U+0020, then
    // U+3000 runs removed; returned as UTF-8.
    std::string ReadWideString(std::size_t length);
    // The text of ReadString written into `out`, which keeps its room.
    void ReadStringInto(std::size_t length, std::string& out);
    // The texts of ReadString read as Latin-1, and of ReadWideString, written
    // into `out`: a field read again (a key label in each width) keeps its
    // room, and a short ASCII text is copied once.
    void ReadLatin1StringInto(std::size_t length, std::string& out);
    void ReadWideStringInto(std::size_t length, std::string& out);
    // `length` UTF-16 big-endian units converted whole, nothing trimmed.
    std::string ReadBigEndianWideString(std::size_t length);

    void Skip(std::size_t count);

    // False once a read ran past the end of the record or the stream failed.
    bool Good() const;
    // Bytes left in a record; for a stream, what its buffer holds.
    std::size_t Remaining() const;

private:
    // The next `count` bytes of a record in memory, consumed; null when they
    // are not all there or the reader works on a stream.
    const unsigned char* Take(std::size_t count)
    {
        if (data_ == nullptr || count > size_ - position_) {
            return nullptr;
        }
        const auto* at = reinterpret_cast<const unsigned char*>(data_) + position_;
        position_ += count;
        return at;
    }
    uint8_t ReadUCharSlowly();
    uint16_t ReadUShortSlowly();
    uint32_t ReadUIntSlowly();
    std::size_t Raw(char* out, std::size_t count);
    std::vector<uint16_t> ReadUnits(std::size_t length, bool bigEndian);

    std::istream* stream_ = nullptr;
    const std::byte* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t position_ = 0;
    bool overrun_ = false;
};

} // namespace Kelto::File
