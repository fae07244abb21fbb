#include "utilities/JsonNesting.h"

#include <json/reader.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cstdint>

namespace BrimbleUtilities {

namespace {

// The walk over a text's quotes, backslashes and brackets, in order.
class NestingWalk {
public:
    explicit NestingWalk(std::size_t stopPast) : stopPast_(stopPast) {}

    // False once the nesting passed the bound.
    bool Take(const char* text, std::size_t at)
    {
        if (at < skipTo_)
            return true; // the character after a backslash
        const char c = text[at];
        if (inString_) {
            if (c == '\\')
                skipTo_ = at + 2;
            else if (c == '"')
                inString_ = false;
        } else if (c == '"') {
            inString_ = true;
        } else if (c == '[' || c == '{') {
            if (++depth_ > deepest_)
                deepest_ = depth_;
            return deepest_ <= stopPast_;
        } else if ((c == ']' || c == '}') && depth_ > 0) {
            --depth_;
        }
        return true;
    }

    std::size_t Deepest() const { return deepest_; }

private:
    std::size_t stopPast_;
    std::size_t depth_ = 0;
    std::size_t deepest_ = 0;
    std::size_t skipTo_ = 0;
    bool inString_ = false;
};

bool Notable(char c)
{
    return c == '"' || c == '\\' || c == '[' || c == ']' || c == '{' || c == '}';
}

} // namespace

std::size_t JsonNestingDepth(std::string_view text, std::size_t stopPast)
{
    NestingWalk walk(stopPast);
    const char* data = text.data();
    std::size_t at = 0;
#if defined(__SSE2__)
    // Sixteen characters at a time: most are none of those the walk takes
    // (the Base64 text of a file has none at all).
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    // c | 0x20 turns '[' into '{' and ']' into '}', and no other character into either.
    const __m128i lower = _mm_set1_epi8(0x20);
    const __m128i opening = _mm_set1_epi8('{');
    const __m128i closing = _mm_set1_epi8('}');
    for (; at + 16 <= text.size(); at += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        const __m128i folded = _mm_or_si128(v, lower);
        const __m128i found = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
            _mm_or_si128(_mm_cmpeq_epi8(folded, opening), _mm_cmpeq_epi8(folded, closing)));
        for (auto mask = static_cast<std::uint32_t>(_mm_movemask_epi8(found)); mask != 0; mask &= mask - 1) {
            if (!walk.Take(data, at + static_cast<std::size_t>(__builtin_ctz(mask))))
                return walk.Deepest();
        }
    }
#endif
    for (; at < text.size(); ++at) {
        if (Notable(data[at]) && !walk.Take(data, at))
            return walk.Deepest();
    }
    return walk.Deepest();
}

std::unique_ptr<Json::CharReader> NewJsonReader(bool collectComments)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = collectComments;
    // The reader counts a scalar as a level below its container.
    builder["stackLimit"] = static_cast<Json::UInt>(JsonNestingLimit + 1);
    return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

} // namespace BrimbleUtilities
