#include "core/KeltoProtocolUtility.h"

#include <Poco/UnicodeConverter.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace Kelto::KeltoProtocolUtility {

namespace {

constexpr std::array<bool, 256> MakeEscapeTable()
{
    std::array<bool, 256> table{};
    for (uint8_t value : {0x1A, 0x9E, 0xA5, 0xAD, 0xD5, 0xDA, 0xDD}) {
        table[value] = true;
    }
    return table;
}

constexpr std::array<bool, 256> kNeedsEscape = MakeEscapeTable();

// The limits of the thread's current read and write scopes (null: none).
struct CursorLimits {
    const uint8_t* readEnd = nullptr;
    uint8_t* writeEnd = nullptr;
    bool readOverrun = false;
    bool writeOverflow = false;
};

thread_local CursorLimits t_limits;

// Sixteen bytes at a time: the bulk codecs test a whole block for reserved
// values and copy it at once when it holds none.
typedef uint8_t Block __attribute__((vector_size(16)));
constexpr size_t kBlockSize = sizeof(Block);

inline Block LoadBlock(const uint8_t* p)
{
    Block block;
    std::memcpy(&block, p, kBlockSize);
    return block;
}

inline bool BlockNeedsEscape(const uint8_t* p)
{
    const Block v = LoadBlock(p);
    const auto hits = (v == 0x1A) | (v == 0x9E) | (v == 0xA5) | (v == 0xAD) | (v == 0xD5) | (v == 0xDA) |
                      (v == 0xDD);
    uint64_t halves[2];
    std::memcpy(halves, &hits, sizeof(halves));
    return (halves[0] | halves[1]) != 0;
}

uint8_t SumBytes(const uint8_t* p, size_t n)
{
    Block sum = {};
    size_t i = 0;
    for (; i + kBlockSize <= n; i += kBlockSize) {
        sum += LoadBlock(p + i);
    }
    uint8_t total = 0;
    for (size_t k = 0; k < kBlockSize; ++k) {
        total = static_cast<uint8_t>(total + sum[k]);
    }
    for (; i < n; ++i) {
        total = static_cast<uint8_t>(total + p[i]);
    }
    return total;
}

inline bool RoomFor(const uint8_t* cursor, size_t n)
{
    const uint8_t* end = t_limits.writeEnd;
    return end == nullptr || (cursor <= end && static_cast<size_t>(end - cursor) >= n);
}

// Room for n more bytes at cursor under the thread's write limit; records an
// overflow when there is none.
inline bool HasRoom(const uint8_t* cursor, size_t n)
{
    if (RoomFor(cursor, n)) {
        return true;
    }
    t_limits.writeOverflow = true;
    return false;
}

// An escaped value is written whole or not at all.
inline size_t PutEscaped(uint8_t*& cursor, uint8_t value)
{
    const bool escape = kNeedsEscape[value];
    if (!HasRoom(cursor, escape ? 2 : 1)) {
        return 0;
    }
    if (escape) {
        *cursor++ = kEscape;
    }
    *cursor++ = value;
    return escape ? 2 : 1;
}

inline size_t PutRaw(uint8_t*& cursor, uint8_t value)
{
    if (!HasRoom(cursor, 1)) {
        return 0;
    }
    *cursor++ = value;
    return 1;
}

// True when the reader may take the byte at cursor.
inline bool CanRead(const uint8_t* cursor)
{
    const uint8_t* end = t_limits.readEnd;
    if (end == nullptr || cursor < end) {
        return true;
    }
    t_limits.readOverrun = true;
    return false;
}

enum class Fill : uint16_t { Zero = 0x0000, Space = 0x0020, IdeographicSpace = 0x3000 };

size_t WriteUTF16Field(uint8_t*& cursor, std::string_view text, int width, Fill fill)
{
    if (width <= 0) {
        return 0;
    }
    Poco::UTF16String units;
    Poco::UnicodeConverter::convert(text.data(), text.size(), units);
    size_t used = std::min(units.size(), static_cast<size_t>(width));
    // Never leave half of a surrogate pair at the cut.
    if (used < units.size() && used > 0 && units[used - 1] >= 0xD800 && units[used - 1] <= 0xDBFF) {
        --used;
    }
    size_t written = 0;
    for (size_t i = 0; i < used; ++i) {
        written += WriteEscapedUInt16(cursor, static_cast<uint16_t>(units[i]));
    }
    const auto fillUnit = static_cast<uint16_t>(fill);
    for (size_t i = used; i < static_cast<size_t>(width); ++i) {
        written += PutRaw(cursor, static_cast<uint8_t>(fillUnit >> 8));
        written += PutRaw(cursor, static_cast<uint8_t>(fillUnit & 0xFF));
    }
    return written;
}

Poco::UTF16String ReadUTF16Units(const uint8_t*& cursor, unsigned int width)
{
    Poco::UTF16String units;
    units.reserve(width);
    for (unsigned int i = 0; i < width; ++i) {
        units.push_back(static_cast<Poco::UTF16Char>(ReadEscapedUInt16(cursor)));
    }
    return units;
}

std::string ToUTF8(const Poco::UTF16String& units)
{
    std::string text;
    if (!units.empty()) {
        Poco::UnicodeConverter::convert(units.data(), units.size(), text);
    }
    return text;
}

} // namespace

bool CharacterNeedsEscaped(uint8_t value)
{
    return kNeedsEscape[value];
}

bool CharacterNeedsEscaped(std::byte value)
{
    return kNeedsEscape[static_cast<uint8_t>(value)];
}

size_t WriteEscapedUInt8(uint8_t*& cursor, uint8_t value)
{
    return PutEscaped(cursor, value);
}

size_t WriteEscapedByte(uint8_t*& cursor, std::byte value)
{
    return PutEscaped(cursor, static_cast<uint8_t>(value));
}

size_t WriteEscapedNibbles(uint8_t*& cursor, std::byte high, std::byte low)
{
    const auto value = static_cast<uint8_t>(((static_cast<uint8_t>(high) & 0x0F) << 4) |
                                            (static_cast<uint8_t>(low) & 0x0F));
    return PutEscaped(cursor, value);
}

size_t WriteEscapedUInt16(uint8_t*& cursor, uint16_t value)
{
    size_t written = PutEscaped(cursor, static_cast<uint8_t>(value >> 8));
    written += PutEscaped(cursor, static_cast<uint8_t>(value & 0xFF));
    return written;
}

size_t WriteEscapedUInt32(uint8_t*& cursor, uint32_t value)
{
    size_t written = 0;
    for (int shift = 24; shift >= 0; shift -= 8) {
        written += PutEscaped(cursor, static_cast<uint8_t>((value >> shift) & 0xFF));
    }
    return written;
}

size_t WriteEscapedBuffer(uint8_t*& cursor, const uint8_t* data, int count)
{
    if (data == nullptr || count <= 0) {
        return 0;
    }
    const auto n = static_cast<size_t>(count);
    size_t written = 0;
    size_t i = 0;
    while (i < n) {
        if (n - i >= kBlockSize && RoomFor(cursor, kBlockSize) && !BlockNeedsEscape(data + i)) {
            std::memcpy(cursor, data + i, kBlockSize);
            cursor += kBlockSize;
            written += kBlockSize;
            i += kBlockSize;
            continue;
        }
        const size_t stop = std::min(n, i + kBlockSize);
        for (; i < stop; ++i) {
            const size_t put = PutEscaped(cursor, data[i]);
            if (put == 0) {
                return written;
            }
            written += put;
        }
    }
    return written;
}

size_t WriteEscapedBuffer(uint8_t*& cursor, const std::vector<std::byte>& data)
{
    if (data.size() > static_cast<size_t>(INT32_MAX)) {
        return 0;
    }
    return WriteEscapedBuffer(cursor, reinterpret_cast<const uint8_t*>(data.data()), static_cast<int>(data.size()));
}

size_t WriteString(uint8_t*& cursor, std::string_view text, int width)
{
    if (width <= 0) {
        return 0;
    }
    const size_t used = std::min(text.size(), static_cast<size_t>(width));
    size_t written = 0;
    for (size_t i = 0; i < used; ++i) {
        written += PutEscaped(cursor, static_cast<uint8_t>(text[i]));
    }
    for (size_t i = used; i < static_cast<size_t>(width); ++i) {
        written += PutRaw(cursor, 0);
    }
    return written;
}

size_t WriteUnicodeString(uint8_t*& cursor, std::string_view text, int width)
{
    return WriteUTF16Field(cursor, text, width, Fill::Zero);
}

size_t WriteUnicodeStringAndFillWithSpaces(uint8_t*& cursor, std::string_view text, int width)
{
    return WriteUTF16Field(cursor, text, width, Fill::Space);
}

size_t WriteUnicodeStringWithWeird0x3000Endings(uint8_t*& cursor, std::string_view text, int width)
{
    return WriteUTF16Field(cursor, text, width, Fill::IdeographicSpace);
}

uint8_t ReadEscapedUInt8(const uint8_t*& cursor)
{
    if (!CanRead(cursor)) {
        return 0;
    }
    if (*cursor == kEscape) {
        ++cursor;
        if (!CanRead(cursor)) {
            return 0;
        }
    }
    return *cursor++;
}

std::byte ReadEscapedByte(const uint8_t*& cursor)
{
    return static_cast<std::byte>(ReadEscapedUInt8(cursor));
}

uint16_t ReadEscapedUInt16(const uint8_t*& cursor)
{
    const uint16_t high = ReadEscapedUInt8(cursor);
    const uint16_t low = ReadEscapedUInt8(cursor);
    return static_cast<uint16_t>((high << 8) | low);
}

uint32_t ReadEscapedUInt32(const uint8_t*& cursor)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value = (value << 8) | ReadEscapedUInt8(cursor);
    }
    return value;
}

void ReadEscapedArray(const uint8_t*& cursor, uint8_t* destination, unsigned long count)
{
    if (count == 0) {
        return;
    }
    const uint8_t* end = t_limits.readEnd;
    size_t remaining = count;
    while (remaining > 0) {
        // Without a limit the caller vouches for at least `remaining` raw bytes.
        size_t span = remaining;
        if (end != nullptr) {
            span = cursor < end ? std::min(remaining, static_cast<size_t>(end - cursor)) : 0;
        }
        if (span == 0) {
            t_limits.readOverrun = true;
            std::memset(destination, 0, remaining);
            return;
        }
        const auto* escape = static_cast<const uint8_t*>(std::memchr(cursor, kEscape, span));
        const size_t run = escape != nullptr ? static_cast<size_t>(escape - cursor) : span;
        std::memcpy(destination, cursor, run);
        destination += run;
        cursor += run;
        remaining -= run;
        if (escape != nullptr) {
            ++cursor;
            if (!CanRead(cursor)) {
                std::memset(destination, 0, remaining);
                return;
            }
            *destination++ = *cursor++;
            --remaining;
        }
    }
}

void ReadEscapedArray(const uint8_t*& cursor, std::byte* destination, unsigned long count)
{
    ReadEscapedArray(cursor, reinterpret_cast<uint8_t*>(destination), count);
}

std::string ReadString(const uint8_t*& cursor, unsigned int width)
{
    std::string text(width, '\0');
    ReadEscapedArray(cursor, reinterpret_cast<uint8_t*>(text.data()), width);
    const size_t zero = text.find('\0');
    if (zero != std::string::npos) {
        text.resize(zero);
    }
    return text;
}

std::string ReadString(const uint8_t*& cursor)
{
    const uint8_t* end = t_limits.readEnd;
    if (end == nullptr) {
        const auto* text = reinterpret_cast<const char*>(cursor);
        const size_t length = std::strlen(text);
        cursor += length + 1;
        return std::string(text, length);
    }
    const size_t available = cursor < end ? static_cast<size_t>(end - cursor) : 0;
    const auto* zero = static_cast<const uint8_t*>(std::memchr(cursor, 0, available));
    if (zero == nullptr) {
        // Unterminated: keep what is there and report the short body.
        t_limits.readOverrun = true;
        std::string text(reinterpret_cast<const char*>(cursor), available);
        cursor += available;
        return text;
    }
    std::string text(reinterpret_cast<const char*>(cursor), static_cast<size_t>(zero - cursor));
    cursor = zero + 1;
    return text;
}

std::string ReadUnicodeString(const uint8_t*& cursor, unsigned int width)
{
    Poco::UTF16String units = ReadUTF16Units(cursor, width);
    const size_t zero = units.find(static_cast<Poco::UTF16Char>(0));
    if (zero != Poco::UTF16String::npos) {
        units.resize(zero);
    }
    return ToUTF8(units);
}

std::string ReadUnicodeStringWith0x3000Endings(const uint8_t*& cursor, unsigned int width)
{
    Poco::UTF16String units = ReadUTF16Units(cursor, width);
    const size_t ending = units.find(static_cast<Poco::UTF16Char>(0x3000));
    if (ending != Poco::UTF16String::npos) {
        units.resize(ending);
    }
    return ToUTF8(units);
}

uint8_t SumUnescaped(const uint8_t* begin, const uint8_t* end)
{
    uint8_t sum = 0;
    const uint8_t* p = begin;
    while (p < end) {
        const size_t span = static_cast<size_t>(end - p);
        const auto* escape = static_cast<const uint8_t*>(std::memchr(p, kEscape, span));
        if (escape == nullptr) {
            return static_cast<uint8_t>(sum + SumBytes(p, span));
        }
        sum = static_cast<uint8_t>(sum + SumBytes(p, static_cast<size_t>(escape - p)));
        if (escape + 1 < end) {
            sum = static_cast<uint8_t>(sum + escape[1]);
        }
        p = escape + 2;
    }
    return sum;
}

ScopedReadLimit::ScopedReadLimit(const uint8_t* end)
    : previousEnd_(t_limits.readEnd), previousOverrun_(t_limits.readOverrun)
{
    t_limits.readEnd = end;
    t_limits.readOverrun = false;
}

ScopedReadLimit::~ScopedReadLimit()
{
    t_limits.readEnd = previousEnd_;
    t_limits.readOverrun = previousOverrun_;
}

bool ScopedReadLimit::Overran() const
{
    return t_limits.readOverrun;
}

ScopedWriteLimit::ScopedWriteLimit(uint8_t* end)
    : previousEnd_(t_limits.writeEnd), previousOverflow_(t_limits.writeOverflow)
{
    t_limits.writeEnd = end;
    t_limits.writeOverflow = false;
}

ScopedWriteLimit::~ScopedWriteLimit()
{
    t_limits.writeEnd = previousEnd_;
    t_limits.writeOverflow = previousOverflow_;
}

bool ScopedWriteLimit::Overflowed() const
{
    return t_limits.writeOverflow;
}

} // namespace Kelto::KeltoProtocolUtility
