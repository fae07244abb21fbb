#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Escaped field codecs of matrix protocol bodies. Between the frame's start
// and end byte every reserved value travels behind the escape byte 0xDA.
//
// Writers take the write cursor, write at it, advance it and return the bytes
// written (escape bytes included). Readers take the read cursor and advance it
// past what they read. Multi-byte integers and UTF-16 units are big-endian.
//
// The cursors carry no end. While a ScopedReadLimit / ScopedWriteLimit is alive
// on the thread (the message base sets them around every body it reads or
// writes), no reader goes past the limit and no writer writes past it: a read
// beyond the limit yields 0 and a write beyond it is dropped, and the scope
// records the event so that the caller can refuse the frame.
namespace Kelto::KeltoProtocolUtility {

constexpr uint8_t kEscape = 0xDA;

// True for 0x1A, 0x9E, 0xA5, 0xAD, 0xD5, 0xDA and 0xDD.
bool CharacterNeedsEscaped(uint8_t value);
bool CharacterNeedsEscaped(std::byte value);

size_t WriteEscapedUInt8(uint8_t*& cursor, uint8_t value);
size_t WriteEscapedByte(uint8_t*& cursor, std::byte value);
// One byte: the low four bits of high in bits 7-4, those of low in bits 3-0.
size_t WriteEscapedNibbles(uint8_t*& cursor, std::byte high, std::byte low);
size_t WriteEscapedUInt16(uint8_t*& cursor, uint16_t value);
size_t WriteEscapedUInt32(uint8_t*& cursor, uint32_t value);
// A count of 0 or less writes nothing.
size_t WriteEscapedBuffer(uint8_t*& cursor, const uint8_t* data, int count);
size_t WriteEscapedBuffer(uint8_t*& cursor, const std::vector<std::byte>& data);
// 8-bit text field of exactly width bytes: the text's bytes, cut or zero-filled.
size_t WriteString(uint8_t*& cursor, std::string_view text, int width);
// UTF-16 fields of width code units (text given as UTF-8); a longer text is
// cut to width units, a shorter one filled with U+0000, U+0020 or U+3000.
size_t WriteUnicodeString(uint8_t*& cursor, std::string_view text, int width);
size_t WriteUnicodeStringAndFillWithSpaces(uint8_t*& cursor, std::string_view text, int width);
size_t WriteUnicodeStringWithWeird0x3000Endings(uint8_t*& cursor, std::string_view text, int width);

uint8_t ReadEscapedUInt8(const uint8_t*& cursor);
std::byte ReadEscapedByte(const uint8_t*& cursor);
uint16_t ReadEscapedUInt16(const uint8_t*& cursor);
uint32_t ReadEscapedUInt32(const uint8_t*& cursor);
// count unescaped bytes into destination (zeros for what the limit cuts off).
void ReadEscapedArray(const uint8_t*& cursor, uint8_t* destination, unsigned long count);
void ReadEscapedArray(const uint8_t*& cursor, std::byte* destination, unsigned long count);
// 8-bit text field of width bytes, cut at its first zero byte.
std::string ReadString(const uint8_t*& cursor, unsigned int width);
// Raw bytes up to the first zero byte (not unescaped); the cursor passes the zero.
std::string ReadString(const uint8_t*& cursor);
// UTF-16 field of width units as UTF-8, cut at its first U+0000.
std::string ReadUnicodeString(const uint8_t*& cursor, unsigned int width);
// UTF-16 field of width units as UTF-8, ended by its first U+3000.
std::string ReadUnicodeStringWith0x3000Endings(const uint8_t*& cursor, unsigned int width);

// Sum modulo 256 of the values that the escaped bytes [begin, end) carry,
// read as ReadEscapedUInt8 would; an escape byte at the very end is ignored.
uint8_t SumUnescaped(const uint8_t* begin, const uint8_t* end);

// Lets the bulk codecs of this thread use the CPU's wide vector unit when it
// has one (the default); tests switch it off to exercise the baseline path.
void AllowWideCodecs(bool allowed);

// Bounds every reader on this thread to bytes before end while alive. A null
// end lifts an outer limit (for parsing a buffer of one's own).
class ScopedReadLimit {
public:
    explicit ScopedReadLimit(const uint8_t* end);
    ~ScopedReadLimit();
    ScopedReadLimit(const ScopedReadLimit&) = delete;
    ScopedReadLimit& operator=(const ScopedReadLimit&) = delete;

    // True once a reader wanted a byte at or beyond the limit.
    bool Overran() const;

private:
    const uint8_t* previousEnd_;
    bool previousOverrun_;
};

// Bounds every writer on this thread to bytes before end while alive.
class ScopedWriteLimit {
public:
    explicit ScopedWriteLimit(uint8_t* end);
    ~ScopedWriteLimit();
    ScopedWriteLimit(const ScopedWriteLimit&) = delete;
    ScopedWriteLimit& operator=(const ScopedWriteLimit&) = delete;

    // True once a writer dropped bytes that did not fit.
    bool Overflowed() const;

private:
    uint8_t* previousEnd_;
    bool previousOverflow_;
};

// Counts, while alive, what the writers of this thread put out: the sum
// (modulo 256) of the values they wrote and the bytes they wrote, escape
// bytes included. When the bytes of a span were all put there by the writers,
// the sum is that of SumUnescaped over the span, without reading it again.
class ScopedWriteTally {
public:
    ScopedWriteTally();
    ~ScopedWriteTally();
    ScopedWriteTally(const ScopedWriteTally&) = delete;
    ScopedWriteTally& operator=(const ScopedWriteTally&) = delete;

    uint8_t Sum() const;
    uint64_t Bytes() const;

private:
    uint64_t previousSum_;
    uint64_t previousBytes_;
};

} // namespace Kelto::KeltoProtocolUtility
