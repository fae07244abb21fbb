#include "FrameScan.h"

#include "messages/MessageTypes.h"

#include <cctype>
#include <cstring>

namespace BrimbleServer {

namespace {

// The index of the quote that ends the string starting at `start` (the size
// of the text when none does). Long strings (a file's Base64 text) are
// crossed with memchr: a quote ends the string unless an odd run of
// backslashes precedes it.
std::size_t StringEnd(std::string_view text, std::size_t start)
{
    const std::size_t size = text.size();
    std::size_t close = start;
    for (;;) {
        const void* quote = close < size ? std::memchr(text.data() + close, '"', size - close) : nullptr;
        if (quote == nullptr)
            return size;
        close = static_cast<std::size_t>(static_cast<const char*>(quote) - text.data());
        std::size_t slashes = 0;
        while (close - slashes > start && text[close - slashes - 1] == '\\')
            ++slashes;
        if (slashes % 2 == 0)
            return close;
        ++close;
    }
}

} // namespace

FrameShape ScanFrame(std::string_view text, std::size_t maximumValues)
{
    FrameShape shape;
    std::size_t depth = 0;
    bool topIsObject = false;
    bool expectKey = false;   // the next string at depth 1 is a key
    bool keyIsType = false;   // the last key at depth 1 was "messageType"
    const std::size_t size = text.size();
    std::size_t i = 0;
    auto count = [&] {
        if (++shape.values > maximumValues)
            shape.tooManyValues = true;
    };
    for (; i < size && !shape.tooManyValues; ++i) {
        const char c = text[i];
        switch (c) {
        case '"': {
            const std::size_t start = i + 1;
            i = StringEnd(text, start);
            if (depth == 1 && topIsObject && expectKey) {
                keyIsType = text.substr(start, i - start) == "messageType";
                expectKey = false;
            }
            break;
        }
        case '{':
        case '[':
            if (depth == 0)
                topIsObject = c == '{';
            ++depth;
            expectKey = depth == 1 && c == '{';
            count();
            break;
        case '}':
        case ']':
            if (depth > 0)
                --depth;
            break;
        case ',':
            count();
            expectKey = depth == 1 && topIsObject;
            break;
        case ':':
            if (depth == 1 && keyIsType) {
                keyIsType = false;
                std::size_t j = i + 1;
                while (j < size && std::isspace(static_cast<unsigned char>(text[j])))
                    ++j;
                const bool negative = j < size && text[j] == '-';
                if (negative)
                    ++j;
                long value = 0;
                std::size_t digits = 0;
                while (j < size && std::isdigit(static_cast<unsigned char>(text[j])) && digits < 9) {
                    value = value * 10 + (text[j] - '0');
                    ++j;
                    ++digits;
                }
                const bool integer = digits > 0 && (j >= size || (text[j] != '.' && text[j] != 'e' && text[j] != 'E'
                                                                   && !std::isdigit(static_cast<unsigned char>(text[j]))));
                shape.messageType = integer && !negative ? value : -1;
            }
            break;
        default:
            break;
        }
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

std::string CheckFrame(
    std::string_view text, std::size_t fileMessageBytes, const FrameLimits& limits, long* messageType)
{
    const FrameShape shape = ScanFrame(text, limits.maximumValues);
    if (messageType != nullptr)
        *messageType = shape.messageType;
    if (shape.tooManyValues)
        return "holds more than " + std::to_string(limits.maximumValues) + " JSON values";
    const bool fileMessage = CarriesFileBytes(shape.messageType);
    const std::size_t limit = fileMessage ? fileMessageBytes : limits.plainMessageBytes;
    if (text.size() > limit)
        return "is over the limit of " + std::to_string(limit) + " bytes for its message type";
    return {};
}

namespace {

bool JsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

TextSpan FindPlainTopLevelString(std::string_view text, std::string_view key)
{
    const TextSpan none;
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size && JsonSpace(text[i]))
        ++i;
    if (i == size || text[i] != '{')
        return none; // a byte order mark, or not an object
    TextSpan span;
    std::size_t depth = 0;
    bool expectKey = false;  // the next string at depth 1 is a key
    bool keyMatched = false; // the last key at depth 1 was `key`
    bool expectValue = false; // `key`'s colon seen, its value is next
    for (; i < size; ++i) {
        const char c = text[i];
        if (c == '"') {
            const std::size_t start = i + 1;
            const std::size_t close = StringEnd(text, start);
            if (close == size)
                return none;
            const bool escaped = std::memchr(text.data() + start, '\\', close - start) != nullptr;
            if (depth == 1 && expectKey) {
                if (escaped)
                    return none; // an escaped key might read as `key`
                keyMatched = text.substr(start, close - start) == key;
                if (keyMatched && span.found)
                    return none; // the key twice: the reader keeps the last
                expectKey = false;
            } else if (expectValue) {
                if (escaped)
                    return none;
                span.begin = start;
                span.end = close;
                span.found = true;
                expectValue = false;
            }
            i = close;
            continue;
        }
        if (expectValue && !JsonSpace(c))
            return none; // `key`'s value is not a string
        switch (c) {
        case '{':
        case '[':
            ++depth;
            expectKey = depth == 1;
            break;
        case '}':
        case ']':
            if (depth == 0)
                return none;
            if (--depth == 0) {
                for (++i; i < size; ++i) {
                    if (!JsonSpace(text[i]))
                        return none; // the reader would stop before it
                }
                return span.found ? span : none;
            }
            break;
        case ',':
            expectKey = depth == 1;
            break;
        case ':':
            if (depth == 1 && keyMatched) {
                keyMatched = false;
                expectValue = true;
            }
            break;
        case '/':
            return none; // a comment
        default:
            break;
        }
    }
    return none;
}

} // namespace BrimbleServer
