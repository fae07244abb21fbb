#include "core/KeltoProtocolUtility.h"

#include <Poco/UnicodeConverter.h>

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__) && !defined(KELTO_PORTABLE_CODECS)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__) && !defined(KELTO_PORTABLE_CODECS)
#include <immintrin.h>
#endif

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
    // What the writers put out: the sum of the values and the bytes written.
    uint64_t tallySum = 0;
    uint64_t tallyBytes = 0;
};

thread_local CursorLimits t_limits;

// Sixteen bytes at a time: the bulk codecs find reserved values and escape
// bytes with a few vector compares per block and copy the runs between them
// whole. KELTO_PORTABLE_CODECS builds plain C++ block helpers instead.
constexpr size_t kBlockSize = 16;

#if defined(__SSE2__) && !defined(KELTO_PORTABLE_CODECS)

inline __m128i Load(const uint8_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline void Store(uint8_t* p, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Bit i set when byte i of the block is a reserved value.
inline unsigned ReservedMask(__m128i v)
{
    __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(0x1A)), _mm_cmpeq_epi8(v, _mm_set1_epi8(char(0x9E))));
    hits = _mm_or_si128(hits, _mm_cmpeq_epi8(v, _mm_set1_epi8(char(0xA5))));
    hits = _mm_or_si128(hits, _mm_cmpeq_epi8(v, _mm_set1_epi8(char(0xAD))));
    hits = _mm_or_si128(hits, _mm_cmpeq_epi8(v, _mm_set1_epi8(char(0xD5))));
    hits = _mm_or_si128(hits, _mm_cmpeq_epi8(v, _mm_set1_epi8(char(0xDA))));
    hits = _mm_or_si128(hits, _mm_cmpeq_epi8(v, _mm_set1_epi8(char(0xDD))));
    return static_cast<unsigned>(_mm_movemask_epi8(hits));
}

inline unsigned EscapeMask(__m128i v)
{
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(char(0xDA)))));
}

// Sum of the first count bytes of the block (count <= 16).
inline uint32_t SumPrefix(__m128i v, unsigned count)
{
    alignas(16) static const uint8_t kKeep[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                  0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const __m128i keep = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeep + 16 - count));
    const __m128i sums = _mm_sad_epu8(_mm_and_si128(v, keep), _mm_setzero_si128());
    return static_cast<uint32_t>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
}

#else

struct Bytes16 {
    uint8_t b[16];
};

inline Bytes16 Load(const uint8_t* p)
{
    Bytes16 v;
    std::memcpy(v.b, p, kBlockSize);
    return v;
}

inline void Store(uint8_t* p, const Bytes16& v)
{
    std::memcpy(p, v.b, kBlockSize);
}

inline unsigned ReservedMask(const Bytes16& v)
{
    unsigned mask = 0;
    for (unsigned i = 0; i < kBlockSize; ++i) {
        mask |= (kNeedsEscape[v.b[i]] ? 1u : 0u) << i;
    }
    return mask;
}

inline unsigned EscapeMask(const Bytes16& v)
{
    unsigned mask = 0;
    for (unsigned i = 0; i < kBlockSize; ++i) {
        mask |= (v.b[i] == 0xDA ? 1u : 0u) << i;
    }
    return mask;
}

inline uint32_t SumPrefix(const Bytes16& v, unsigned count)
{
    uint32_t sum = 0;
    for (unsigned i = 0; i < count; ++i) {
        sum += v.b[i];
    }
    return sum;
}

#endif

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
    t_limits.tallySum += value;
    t_limits.tallyBytes += escape ? 2 : 1;
    return escape ? 2 : 1;
}

inline size_t PutRaw(uint8_t*& cursor, uint8_t value)
{
    if (!HasRoom(cursor, 1)) {
        return 0;
    }
    *cursor++ = value;
    t_limits.tallySum += value;
    ++t_limits.tallyBytes;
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

// Escape bytes among the 0xDA bytes of a 64-byte window (bit i: byte i),
// given whether the window's first byte is escaped by the previous window:
// in a run of 0xDA the first, third, ... byte escapes the next one.
inline uint64_t EscapeBytes(uint64_t escapeValued, uint64_t& nextIsEscaped)
{
    if (escapeValued == 0) {
        nextIsEscaped = 0;
        return 0;
    }
    constexpr uint64_t kOddBits = 0xAAAAAAAAAAAAAAAAull;
    const uint64_t potential = escapeValued & ~nextIsEscaped;
    const uint64_t codes = (((potential << 1) | kOddBits) - potential) ^ kOddBits;
    const uint64_t escapes = codes & escapeValued;
    nextIsEscaped = escapes >> 63;
    return escapes;
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(KELTO_PORTABLE_CODECS)
#define KELTO_WIDE_CODECS 1

thread_local bool t_wideCodecsAllowed = true;

bool HasAvx2()
{
    static const bool available = __builtin_cpu_supports("avx2");
    return available && t_wideCodecsAllowed;
}

// Nonzero lanes for reserved values: a table by low nibble and one by high
// nibble, each value's bit set in both.
__attribute__((target("avx2"))) inline __m256i ReservedHits(__m256i v)
{
    const __m256i byLow = _mm256_setr_epi8(0, 0, 0, 0, 0, 12, 0, 0, 0, 0, 9, 0, 0, 12, 2, 0, //
                                           0, 0, 0, 0, 0, 12, 0, 0, 0, 0, 9, 0, 0, 12, 2, 0);
    const __m256i byHigh = _mm256_setr_epi8(0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 4, 0, 0, 8, 0, 0, //
                                            0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 4, 0, 0, 8, 0, 0);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i low = _mm256_and_si256(v, nibble);
    const __m256i high = _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble);
    return _mm256_and_si256(_mm256_shuffle_epi8(byLow, low), _mm256_shuffle_epi8(byHigh, high));
}

// Escapes whole 32-byte blocks. A block with reserved values is stored
// whole, then for each reserved value the escape byte goes in and the rest of
// the block is stored again one byte further on. The stores reach 96 bytes
// past the cursor, so that much output (and input) must remain.
__attribute__((target("avx2"))) inline __m256i ByteSums(__m256i v)
{
    return _mm256_sad_epu8(v, _mm256_setzero_si256());
}

// Adds the values of the bytes it escapes to sum.
__attribute__((target("avx2"))) void EscapeWide(const uint8_t* data, size_t n, size_t& index, uint8_t*& output,
                                                 const uint8_t* end, uint64_t& sum)
{
    __m256i sums = _mm256_setzero_si256();
    constexpr size_t kReach = 96;
    // Locals, so that the stores need not be checked against the references.
    size_t i = index;
    uint8_t* cursor = output;
    bool lastPlain = true;
    while (n - i >= 32 && (end == nullptr || (cursor <= end && static_cast<size_t>(end - cursor) >= 32))) {
        // Runs of plain bytes, 64 at a time, once a plain block was seen.
        while (lastPlain && n - i >= 64 && (end == nullptr || static_cast<size_t>(end - cursor) >= 64)) {
            const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i));
            const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + i + 32));
            const __m256i anyHits = _mm256_or_si256(ReservedHits(first), ReservedHits(second));
            if (!_mm256_testz_si256(anyHits, anyHits)) {
                break;
            }
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(cursor), first);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(cursor + 32), second);
            sums = _mm256_add_epi64(sums, _mm256_add_epi64(ByteSums(first), ByteSums(second)));
            cursor += 64;
            i += 64;
        }
        if (n - i < 32 || (end != nullptr && static_cast<size_t>(end - cursor) < 32)) {
            break;
        }
        const uint8_t* source = data + i;
        const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source));
        const __m256i hits = ReservedHits(block);
        lastPlain = _mm256_testz_si256(hits, hits) != 0;
        if (lastPlain) {
            sums = _mm256_add_epi64(sums, ByteSums(block));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(cursor), block);
            cursor += 32;
            i += 32;
            continue;
        }
        if (n - i < kReach || (end != nullptr && static_cast<size_t>(end - cursor) < kReach)) {
            break; // too near the end for the shifted stores
        }
        sums = _mm256_add_epi64(sums, ByteSums(block));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(cursor), block);
        auto reserved = static_cast<uint32_t>(
            ~_mm256_movemask_epi8(_mm256_cmpeq_epi8(hits, _mm256_setzero_si256())));
        size_t shift = 0;
        while (reserved != 0) {
            const auto k = static_cast<size_t>(__builtin_ctz(reserved));
            reserved &= reserved - 1;
            cursor[k + shift] = kEscape;
            ++shift;
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(cursor + k + shift),
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + k)));
        }
        cursor += 32 + shift;
        i += 32;
    }
    index = i;
    output = cursor;
    alignas(32) uint64_t lanes[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), sums);
    sum += lanes[0] + lanes[1] + lanes[2] + lanes[3];
}

// Unescapes 32-byte windows while 64 values are wanted and 64 raw bytes may
// be read: the window is stored whole, then for each escape byte the rest of
// it is stored again one byte further back.
__attribute__((target("avx2"))) void UnescapeWide(const uint8_t*& input, uint8_t*& output, size_t& count,
                                                   const uint8_t* end)
{
    const uint8_t* cursor = input;
    uint8_t* destination = output;
    size_t remaining = count;
    constexpr size_t kReach = 64;
    const __m256i escape = _mm256_set1_epi8(static_cast<char>(kEscape));
    uint64_t nextIsEscaped = 0;
    bool lastPlain = true;
    while (remaining >= kReach && (end == nullptr || (cursor <= end && static_cast<size_t>(end - cursor) >= kReach))) {
        // Runs without escape bytes, 64 at a time, once a plain window was seen.
        while (lastPlain && nextIsEscaped == 0 && remaining >= kReach &&
               (end == nullptr || static_cast<size_t>(end - cursor) >= kReach)) {
            const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cursor));
            const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cursor + 32));
            const __m256i anyEscape =
                _mm256_or_si256(_mm256_cmpeq_epi8(first, escape), _mm256_cmpeq_epi8(second, escape));
            if (!_mm256_testz_si256(anyEscape, anyEscape)) {
                break;
            }
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination), first);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination + 32), second);
            cursor += 64;
            destination += 64;
            remaining -= 64;
        }
        if (remaining < kReach || (end != nullptr && static_cast<size_t>(end - cursor) < kReach)) {
            break;
        }
        const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cursor));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination), block);
        const auto valued = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(block, escape)));
        lastPlain = valued == 0;
        uint64_t carry = nextIsEscaped;
        auto escapes = static_cast<uint32_t>(EscapeBytes(valued, carry));
        nextIsEscaped = (escapes >> 31) & 1u;
        size_t removed = 0;
        while (escapes != 0) {
            const auto e = static_cast<size_t>(__builtin_ctz(escapes));
            escapes &= escapes - 1;
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination + e - removed),
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cursor + e + 1)));
            ++removed;
        }
        cursor += 32;
        destination += 32 - removed;
        remaining -= 32 - removed;
    }
    if (nextIsEscaped != 0) {
        // The last window ended with an escape byte: its value comes next.
        *destination++ = *cursor++;
        --remaining;
    }
    input = cursor;
    output = destination;
    count = remaining;
}

// Sums 64-byte windows: all bytes, less 0xDA for every escape byte.
__attribute__((target("avx2"))) void SumWide(const uint8_t*& p, const uint8_t* end, uint64_t& sum,
                                              uint64_t& nextIsEscaped)
{
    const __m256i escape = _mm256_set1_epi8(static_cast<char>(kEscape));
    __m256i sums = _mm256_setzero_si256();
    uint64_t escapes = 0;
    while (static_cast<size_t>(end - p) >= 64) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        sums = _mm256_add_epi64(sums, _mm256_sad_epu8(a, _mm256_setzero_si256()));
        sums = _mm256_add_epi64(sums, _mm256_sad_epu8(b, _mm256_setzero_si256()));
        const uint64_t valued = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, escape))) |
                                (static_cast<uint64_t>(static_cast<uint32_t>(
                                     _mm256_movemask_epi8(_mm256_cmpeq_epi8(b, escape))))
                                 << 32);
        escapes += static_cast<uint64_t>(__builtin_popcountll(EscapeBytes(valued, nextIsEscaped)));
        p += 64;
    }
    alignas(32) uint64_t lanes[4];
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), sums);
    sum += lanes[0] + lanes[1] + lanes[2] + lanes[3] - escapes * kEscape;
}

#endif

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
    uint8_t* const start = cursor;
    const uint8_t* end = t_limits.writeEnd;
    size_t i = 0;
    uint64_t sum = 0;
#if defined(KELTO_WIDE_CODECS)
    if (HasAvx2()) {
        EscapeWide(data, n, i, cursor, end, sum);
    }
#endif
    // A block takes at most 32 bytes escaped; a whole block is stored and the
    // cursor moved past the run before the first reserved value in it.
    while (n - i >= kBlockSize && (end == nullptr || (cursor <= end && static_cast<size_t>(end - cursor) >= kBlockSize))) {
        const auto block = Load(data + i);
        const unsigned mask = ReservedMask(block);
        if (mask == 0) {
            Store(cursor, block);
            sum += SumPrefix(block, kBlockSize);
            cursor += kBlockSize;
            i += kBlockSize;
            continue;
        }
        if (end != nullptr && static_cast<size_t>(end - cursor) < 2 * kBlockSize) {
            break;
        }
        Store(cursor, block);
        const auto run = static_cast<unsigned>(__builtin_ctz(mask));
        sum += SumPrefix(block, run) + data[i + run];
        cursor += run;
        i += run;
        cursor[0] = kEscape;
        cursor[1] = data[i];
        cursor += 2;
        ++i;
    }
    t_limits.tallySum += sum;
    t_limits.tallyBytes += static_cast<uint64_t>(cursor - start);
    for (; i < n; ++i) {
        if (PutEscaped(cursor, data[i]) == 0) {
            break;
        }
    }
    return static_cast<size_t>(cursor - start);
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
#if defined(KELTO_WIDE_CODECS)
    if (HasAvx2()) {
        UnescapeWide(cursor, destination, remaining, end);
    }
#endif
    // Whole blocks while 16 raw bytes may be read (without a limit the caller
    // vouches for `remaining` raw bytes, at least one per value).
    while (remaining >= kBlockSize && (end == nullptr || (cursor <= end && static_cast<size_t>(end - cursor) >= kBlockSize))) {
        const auto block = Load(cursor);
        Store(destination, block);
        const unsigned mask = EscapeMask(block);
        if (mask == 0) {
            cursor += kBlockSize;
            destination += kBlockSize;
            remaining -= kBlockSize;
            continue;
        }
        const auto run = static_cast<unsigned>(__builtin_ctz(mask));
        cursor += run + 1;
        destination += run;
        remaining -= run;
        if (!CanRead(cursor)) {
            std::memset(destination, 0, remaining);
            return;
        }
        *destination++ = *cursor++;
        --remaining;
    }
    while (remaining > 0) {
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
    // Branch-free over whole windows: every byte, less 0xDA per escape byte.
    uint64_t sum = 0;
    uint64_t nextIsEscaped = 0;
    const uint8_t* p = begin;
    if (p >= end) {
        return 0;
    }
#if defined(KELTO_WIDE_CODECS)
    if (HasAvx2()) {
        SumWide(p, end, sum, nextIsEscaped);
    }
#endif
    uint64_t escapes = 0;
    while (static_cast<size_t>(end - p) >= 4 * kBlockSize) {
        uint64_t valued = 0;
        for (unsigned k = 0; k < 4; ++k) {
            const auto block = Load(p + k * kBlockSize);
            sum += SumPrefix(block, kBlockSize);
            valued |= static_cast<uint64_t>(EscapeMask(block)) << (k * kBlockSize);
        }
        escapes += static_cast<uint64_t>(__builtin_popcountll(EscapeBytes(valued, nextIsEscaped)));
        p += 4 * kBlockSize;
    }
    sum -= escapes * kEscape;
    // The rest one value at a time, the first one escaped when the last
    // window ended with an escape byte.
    if (nextIsEscaped != 0 && p < end) {
        sum += *p++;
    }
    while (p < end) {
        if (*p == kEscape) {
            ++p;
            if (p == end) {
                break;
            }
        }
        sum += *p++;
    }
    return static_cast<uint8_t>(sum);
}

void AllowWideCodecs(bool allowed)
{
#if defined(KELTO_WIDE_CODECS)
    t_wideCodecsAllowed = allowed;
#else
    (void)allowed;
#endif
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

ScopedWriteTally::ScopedWriteTally() : previousSum_(t_limits.tallySum), previousBytes_(t_limits.tallyBytes)
{
    t_limits.tallySum = 0;
    t_limits.tallyBytes = 0;
}

ScopedWriteTally::~ScopedWriteTally()
{
    t_limits.tallySum += previousSum_;
    t_limits.tallyBytes += previousBytes_;
}

uint8_t ScopedWriteTally::Sum() const
{
    return static_cast<uint8_t>(t_limits.tallySum);
}

uint64_t ScopedWriteTally::Bytes() const
{
    return t_limits.tallyBytes;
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
