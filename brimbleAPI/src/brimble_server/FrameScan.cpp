#include "FrameScan.h"

#include "messages/JSONSerializer.h"
#include "messages/MessageTypes.h"
#include "utilities/FramePadding.h"
#include "utilities/JsonNesting.h"
#include "utilities/StrictJson.h"

#include <json/reader.h>
#include <simdjson.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <cstring>
#include <exception>

namespace BrimbleServer {

namespace {

namespace od = simdjson::ondemand;
using simdjson::error_code;
using simdjson::SUCCESS;

static_assert(BrimbleUtilities::FrameTextPadding >= simdjson::SIMDJSON_PADDING,
    "frame buffers keep the JSON scanner's padding");

// Byte counts of a text, taken before the scanner indexes it: the scanner's
// work and memory grow with the structure it finds, so a text with more of it
// than the limits allow is refused on these counts alone.
struct Tally {
    std::size_t opens = 0;     // commas and opening brackets
    std::size_t structure = 0; // those, closing brackets, colons, quotes, white space and control characters
    std::size_t escapes = 0;   // backslashes
};

void TallyByte(unsigned char c, Tally& tally)
{
    const bool opens = c == ',' || c == '[' || c == '{';
    tally.opens += opens;
    tally.structure += opens || c == ']' || c == '}' || c == ':' || c == '"' || c <= ' ';
    tally.escapes += c == '\\';
}

#if defined(__x86_64__)
// Counts 32 bytes at a time where the processor has AVX2 (the Base64 text of a
// file is hundreds of megabytes), else 16. Each returns where it stopped: the
// text's end when a bound was passed.
bool Add(unsigned opens, unsigned structure, unsigned escapes, Tally& tally, std::size_t maximumOpens,
    std::size_t maximumStructure)
{
    tally.opens += static_cast<std::size_t>(__builtin_popcount(opens));
    tally.structure += static_cast<std::size_t>(__builtin_popcount(structure));
    tally.escapes += static_cast<std::size_t>(__builtin_popcount(escapes));
    return tally.opens <= maximumOpens && tally.structure <= maximumStructure;
}

// With AVX2, each byte is classed by two table look-ups, on its low and its
// high half (a class bit is set when both halves allow it): bit 0 control
// characters and white space below 0x20, 1 space and '"', 2 ',', 3 ':',
// 4 '[' and '{', 5 ']' and '}', 6 the backslash.
__attribute__((target("avx2"))) std::size_t TallyAvx2(
    std::string_view text, Tally& tally, std::size_t maximumOpens, std::size_t maximumStructure)
{
    const __m256i byHigh = _mm256_setr_epi8(0x01, 0x01, 0x06, 0x08, 0, 0x70, 0, 0x30, 0, 0, 0, 0, 0, 0, 0, 0,
        0x01, 0x01, 0x06, 0x08, 0, 0x70, 0, 0x30, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m256i byLow = _mm256_setr_epi8(0x03, 0x01, 0x03, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x09, 0x11,
        0x45, 0x21, 0x01, 0x01, 0x03, 0x01, 0x03, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x09, 0x11, 0x45, 0x21,
        0x01, 0x01);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opensBits = _mm256_set1_epi8(0x14);
    const __m256i structureBits = _mm256_set1_epi8(0x3F);
    const __m256i escapeBit = _mm256_set1_epi8(0x40);
    std::size_t at = 0;
    for (; at + 32 <= text.size(); at += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text.data() + at));
        const __m256i high = _mm256_and_si256(_mm256_srli_epi16(v, 4), nibble);
        const __m256i low = _mm256_and_si256(v, nibble);
        const __m256i classes = _mm256_and_si256(_mm256_shuffle_epi8(byHigh, high), _mm256_shuffle_epi8(byLow, low));
        if (_mm256_testz_si256(classes, classes))
            continue;
        const auto none = [&](const __m256i& bits) __attribute__((target("avx2"))) {
            return static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(classes, bits), zero)));
        };
        if (!Add(~none(opensBits), ~none(structureBits), ~none(escapeBit), tally, maximumOpens, maximumStructure))
            return text.size();
    }
    return at;
}

std::size_t TallySse2(std::string_view text, Tally& tally, std::size_t maximumOpens, std::size_t maximumStructure)
{
    // c | 2 pairs '[' with ']', '{' with '}' and ' ' with '"'.
    const auto set = [](char c) { return _mm_set1_epi8(c); };
    std::size_t at = 0;
    for (; at + 16 <= text.size(); at += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        const __m128i paired = _mm_or_si128(v, set(2));
        const __m128i opens = _mm_or_si128(
            _mm_cmpeq_epi8(v, set(',')), _mm_or_si128(_mm_cmpeq_epi8(v, set('[')), _mm_cmpeq_epi8(v, set('{'))));
        const __m128i structure = _mm_or_si128(_mm_or_si128(opens, _mm_cmpeq_epi8(_mm_min_epu8(v, set(' ')), v)),
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(paired, set(']')), _mm_cmpeq_epi8(paired, set('}'))),
                _mm_or_si128(_mm_cmpeq_epi8(paired, set('"')), _mm_cmpeq_epi8(v, set(':')))));
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(structure));
        const auto escapes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, set('\\'))));
        if ((found | escapes) != 0
            && !Add(static_cast<unsigned>(_mm_movemask_epi8(opens)), found, escapes, tally, maximumOpens,
                maximumStructure))
            return text.size();
    }
    return at;
}
#endif

// Stops once `opens` or `structure` passes its bound.
Tally TallyText(std::string_view text, std::size_t maximumOpens, std::size_t maximumStructure)
{
    Tally tally;
    std::size_t at = 0;
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    at = avx2 ? TallyAvx2(text, tally, maximumOpens, maximumStructure)
              : TallySse2(text, tally, maximumOpens, maximumStructure);
#endif
    for (; at < text.size(); ++at)
        TallyByte(static_cast<unsigned char>(text[at]), tally);
    return tally;
}

// The string's contents when `value` is a string without escapes.
TextSpan PlainString(od::value& value, const char* base, bool textHasEscapes)
{
    TextSpan span;
    const std::string_view token = value.raw_json_token();
    if (token.empty() || token.front() != '"')
        return span;
    // The token runs to the next structural character: the string and the
    // white space after it.
    const std::size_t close = token.rfind('"');
    if (close == 0)
        return span;
    const char* contents = token.data() + 1;
    const std::size_t length = close - 1;
    if (textHasEscapes && std::memchr(contents, '\\', length) != nullptr)
        return span;
    span.begin = static_cast<std::size_t>(contents - base);
    span.end = span.begin + length;
    span.found = true;
    return span;
}

bool AtEnd(od::document& document)
{
    const char* after = nullptr;
    return document.current_location().get(after) != SUCCESS;
}

// The top level's type and plain "data" string; the values below it are
// skipped unread.
error_code ReadTopLevel(od::document& document, const char* base, bool textHasEscapes, FrameShape& shape)
{
    od::object object;
    SIMDJSON_TRY(document.get_object().get(object));
    bool dataTwice = false;
    for (auto field : object) {
        std::string_view key;
        od::value value;
        od::json_type kind;
        SIMDJSON_TRY(field.unescaped_key().get(key));
        SIMDJSON_TRY(field.value().get(value));
        SIMDJSON_TRY(value.type().get(kind));
        if (key == "messageType") {
            // The last occurrence counts, as for the JSON reader.
            int64_t number = -1;
            if (kind != od::json_type::number || value.get_int64().get(number) != SUCCESS || number < 0)
                number = -1;
            shape.messageType = static_cast<long>(number);
        } else if (key == "data") {
            // The reader keeps the last of a key given twice: then the text
            // is parsed whole.
            dataTwice = dataTwice || shape.data.found;
            shape.data = dataTwice || kind != od::json_type::string ? TextSpan{}
                                                                    : PlainString(value, base, textHasEscapes);
        }
    }
    return AtEnd(document) ? SUCCESS : simdjson::TRAILING_CONTENT;
}

// Reads every value but the plain "data" string, whose characters the
// scanner's first pass checked, so that the text is known to be strict JSON.
error_code ReadAllButData(od::document& document)
{
    od::object object;
    SIMDJSON_TRY(document.get_object().get(object));
    for (auto field : object) {
        std::string_view key;
        od::value value;
        SIMDJSON_TRY(field.unescaped_key().get(key));
        SIMDJSON_TRY(field.value().get(value));
        if (key != "data")
            SIMDJSON_TRY(BrimbleUtilities::ReadStrictly(value, 2));
    }
    return AtEnd(document) ? SUCCESS : simdjson::TRAILING_CONTENT;
}

// Steps through a text's top level without building anything.
class EnvelopeWalk {
public:
    explicit EnvelopeWalk(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    bool Take(char c)
    {
        SkipSpace();
        if (at_ == end_ || *at_ != c)
            return false;
        ++at_;
        return true;
    }

    bool Peek(char c)
    {
        SkipSpace();
        return at_ != end_ && *at_ == c;
    }

    // A string's contents, after its opening quote was taken; `escaped` when
    // it holds an escape (its contents are then not compared).
    bool String(std::string_view& contents, bool& escaped)
    {
        const char* begin = at_;
        escaped = false;
        for (; at_ != end_; ++at_) {
            if (*at_ == '\\') {
                escaped = true;
                if (++at_ == end_)
                    return false;
            } else if (*at_ == '"') {
                contents = std::string_view(begin, static_cast<std::size_t>(at_ - begin));
                ++at_;
                return true;
            }
        }
        return false;
    }

    // A scalar's text: up to the next separator.
    std::string_view Scalar()
    {
        SkipSpace();
        const char* begin = at_;
        while (at_ != end_ && !IsSpace(*at_) && *at_ != ',' && *at_ != '}' && *at_ != ']')
            ++at_;
        return std::string_view(begin, static_cast<std::size_t>(at_ - begin));
    }

    // Over one value of any size and depth (a count, no recursion).
    bool SkipValue()
    {
        SkipSpace();
        if (at_ == end_)
            return false;
        std::size_t depth = 0;
        do {
            const char c = *at_;
            if (c == '"') {
                ++at_;
                std::string_view ignored;
                bool escaped = false;
                if (!String(ignored, escaped))
                    return false;
                continue;
            }
            if (c == '[' || c == '{')
                ++depth;
            else if (c == ']' || c == '}') {
                if (depth == 0)
                    return false;
                --depth;
            } else if (depth == 0) {
                return !Scalar().empty();
            }
            ++at_;
        } while (depth > 0 && at_ != end_);
        return depth == 0;
    }

private:
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    void SkipSpace()
    {
        while (at_ != end_ && IsSpace(*at_))
            ++at_;
    }

    const char* at_;
    const char* end_;
};

// A scalar's text read as the messages read an integer member.
std::optional<int> IntegerOf(std::string_view scalar)
{
    if (scalar.empty())
        return std::nullopt;
    Json::Value value;
    std::string errors;
    try {
        if (!BrimbleUtilities::NewJsonReader(false)->parse(scalar.data(), scalar.data() + scalar.size(), &value,
                &errors))
            return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    int32_t number = 0;
    if (!BrimbleMessages::JSONSerializer::ReadInt(value, number))
        return std::nullopt;
    return number;
}

} // namespace

FrameShape ScanFrame(std::string_view text, std::size_t readable, std::size_t maximumValues)
{
    FrameShape shape;
    const std::size_t maximumStructure = maximumValues * FrameLimits::StructurePerValue;
    const Tally tally = TallyText(text, maximumValues, maximumStructure);
    shape.values = tally.opens + 1;
    shape.tooManyValues = shape.values > maximumValues;
    shape.tooDense = tally.structure > maximumStructure;
    if (shape.tooManyValues || shape.tooDense)
        return shape;

    simdjson::padded_string copy;
    simdjson::padded_string_view input(text.data(), text.size(), readable);
    if (readable < text.size() + simdjson::SIMDJSON_PADDING) {
        copy = simdjson::padded_string(text.data(), text.size());
        input = simdjson::padded_string_view(copy);
    }
    BrimbleUtilities::Scanner parser;
    od::document document;
    if (parser.iterate(input).get(document) != SUCCESS
        || ReadTopLevel(document, input.data(), tally.escapes != 0, shape) != SUCCESS) {
        shape.messageType = -1;
        shape.data = {};
        return shape;
    }
    shape.scanned = true;
    if (shape.data.found && CarriesFileBytes(shape.messageType)) {
        document.rewind();
        if (ReadAllButData(document) != SUCCESS)
            shape.data = {};
    } else {
        shape.data = {};
    }
    return shape;
}

bool CarriesFileBytes(long messageType)
{
    switch (messageType) {
    case BrimbleAPI::ImportExcelRequest:
    case BrimbleAPI::ExportExcelResponse:
    case BrimbleAPI::OpenFileRequest:
    case BrimbleAPI::SaveFileResponse:
    case BrimbleAPI::MergeConfigurationFileRequest:
        return true;
    default:
        return false;
    }
}

std::string CheckFrame(const FrameShape& shape, std::size_t size, std::size_t fileMessageBytes, const FrameLimits& limits)
{
    if (shape.tooManyValues)
        return "holds more than " + std::to_string(limits.maximumValues) + " JSON values";
    if (shape.tooDense)
        return "holds more JSON structure than " + std::to_string(limits.maximumValues) + " values take";
    const bool fileMessage = CarriesFileBytes(shape.messageType);
    const std::size_t limit = fileMessage ? fileMessageBytes : limits.plainMessageBytes;
    if (size > limit)
        return "is over the limit of " + std::to_string(limit) + " bytes for its message type";
    return {};
}

FrameEnvelope ReadEnvelope(std::string_view text)
{
    FrameEnvelope envelope;
    EnvelopeWalk walk(text);
    if (!walk.Take('{') || walk.Take('}'))
        return envelope;
    do {
        std::string_view key;
        bool escaped = false;
        if (!walk.Take('"') || !walk.String(key, escaped) || !walk.Take(':'))
            break;
        const bool type = !escaped && key == "messageType";
        if (type || (!escaped && key == "requestId")) {
            if (walk.Peek('"') || walk.Peek('[') || walk.Peek('{')) {
                // Not a number: no type, or no id, whatever came before.
                if (type)
                    envelope.messageType = -1;
                else
                    envelope.requestId.reset();
                if (!walk.SkipValue())
                    break;
                continue;
            }
            const std::optional<int> number = IntegerOf(walk.Scalar());
            if (type)
                envelope.messageType = number && *number >= 0 ? *number : -1;
            else
                envelope.requestId = number;
        } else if (!walk.SkipValue()) {
            break;
        }
    } while (walk.Take(','));
    return envelope;
}

} // namespace BrimbleServer
