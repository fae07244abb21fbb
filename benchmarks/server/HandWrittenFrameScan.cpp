// The frame scanner the server used before it read frames with simdjson:
// kept here only to time the two side by side (FrameParseSideBySide.cpp).

#include "HandWrittenFrameScan.h"

#include "FrameParse.h"
#include "HugePages.h"

#include "messages/FileMessages.h"
#include "messages/MessageFactory.h"
#include "messages/MessageTypes.h"
#include "messages/ZorvanMessage.h"
#include "utilities/Base64.h"

#include <json/reader.h>
#include <json/value.h>

#include <cctype>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace HandWrittenFrameScan {

using BrimbleServer::AdviseHugePages;
using BrimbleServer::InlineParseLimit;
using BrimbleServer::ParsedFrame;
using BrimbleServer::ReleaseWholeHugePages;



// What one pass over a received frame tells before it is parsed. Parsing
// builds a node of about 100 bytes per JSON value, so the number of values,
// not the frame's size, decides what a parse costs.
struct FrameShape {
    // Values counted by their separators and containers (strings' contents
    // are skipped); counting stops once it passes the scan's limit.
    std::size_t values = 0;
    bool tooManyValues = false;
    // The top-level "messageType" when it is an integer, else -1.
    long messageType = -1;
};

FrameShape ScanFrame(std::string_view text, std::size_t maximumValues);

// The limits a frame is parsed within. Only the messages that carry a file or
// a workbook as Base64 text may use the server's full message size; the rest
// are held to a much smaller one, and every frame to a number of values, so a
// frame costs memory in proportion to its size plus a fixed amount.
struct FrameLimits {
    std::size_t maximumValues = 262144;
    std::size_t plainMessageBytes = 16u * 1024 * 1024;
};

bool CarriesFileBytesOld(long messageType);

// Empty when the frame may be parsed, else why not (for the log line). With
// `messageType`, also the top-level type that the scan found (-1 for none).
std::string CheckFrame(std::string_view text, std::size_t fileMessageBytes, const FrameLimits& limits = {},
    long* messageType = nullptr);

// The contents (between the quotes) of the string value of top-level `key` in
// a plain object text: no comments, nothing but white space after the object,
// `key` present once and unescaped, and its string free of escapes. In such a
// text the JSON reader takes those bytes verbatim, so the Base64 text of a file
// can be decoded in place instead of being copied into a parsed document.
// Not found for any other text; the caller then parses it the usual way.
struct TextSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool found = false;
};
TextSpan FindPlainTopLevelString(std::string_view text, std::string_view key);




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

bool CarriesFileBytesOld(long messageType)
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
    const bool fileMessage = CarriesFileBytesOld(shape.messageType);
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



namespace {

// False when the text is not well-formed JSON (nesting beyond the reader's
// limit included).
bool ParseJson(std::string_view text, Json::CharReader& reader, Json::Value& document)
{
    try {
        std::string errors;
        return reader.parse(text.data(), text.data() + text.size(), &document, &errors);
    } catch (const std::exception&) {
        return false;
    }
}

std::shared_ptr<BrimbleMessages::ZorvanMessage> Build(Json::Value& document)
{
    try {
        return BrimbleMessages::MessageFactory::GetMessageObject(&document);
    } catch (...) {
        return {};
    }
}

// The bytes of a file message, whose "data" key holds them as Base64 text;
// null for every other message.
std::vector<std::byte>* FileBytes(BrimbleMessages::ZorvanMessage& message)
{
    using namespace BrimbleMessages;
    if (auto* open = dynamic_cast<OpenFileRequest*>(&message))
        return &open->GetData();
    if (auto* merge = dynamic_cast<MergeConfigurationFileRequest*>(&message))
        return &merge->GetData();
    if (auto* saved = dynamic_cast<SaveFileResponse*>(&message))
        return &saved->GetData();
    return nullptr;
}

// Decodes the file's text a piece at a time, giving back the pages of what
// was decoded when the text is the caller's to release (`releasable`): the
// bytes then grow into memory the text has just left. The pieces hold whole
// groups of four characters, so they decode as the whole text does.
void DecodeFileText(std::string_view text, char* releasable, std::vector<std::byte>& bytes)
{
    constexpr std::size_t kPiece = 2u * 1024 * 1024;
    char* releasedTo = releasable;
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view piece = text.substr(at, kPiece);
        const std::size_t before = bytes.size();
        BrimbleUtilities::Base64::AppendDecoded(piece, bytes);
        at += piece.size();
        if (releasable != nullptr)
            releasedTo = ReleaseWholeHugePages(releasedTo, releasable + at);
        // A piece that gave fewer bytes than its groups hold ended the text.
        if (bytes.size() - before < piece.size() / 4 * 3)
            break;
    }
}

// The message of a file frame parsed without its Base64 text, which is then
// decoded from the frame itself: the reader would otherwise copy that text
// twice (decoding it a character at a time) before the message decodes it.
// Null when the frame is not such a text; `malformed` when its JSON is not
// well-formed (the whole frame would fail alike, its tokens being the same).
// `releasable`: the payload's own memory, given back as its text is decoded.
std::shared_ptr<BrimbleMessages::ZorvanMessage> ParseFileFrame(
    std::string_view payload, char* releasable, Json::CharReader& reader, bool& malformed)
{
    const TextSpan base64 = FindPlainTopLevelString(payload, "data");
    if (!base64.found)
        return {};
    std::string envelope;
    envelope.reserve(payload.size() - (base64.end - base64.begin));
    envelope.append(payload.substr(0, base64.begin));
    envelope.append(payload.substr(base64.end));
    Json::Value document;
    if (!ParseJson(envelope, reader, document)) {
        malformed = true;
        return {};
    }
    auto message = Build(document);
    std::vector<std::byte>* bytes = message ? FileBytes(*message) : nullptr;
    if (bytes == nullptr)
        return {}; // "data" is not a file's bytes in this message: parse it whole
    const std::string_view text = payload.substr(base64.begin, base64.end - base64.begin);
    bytes->clear();
    bytes->reserve(text.size() / 4 * 3 + 2);
    AdviseHugePages(bytes->data(), bytes->capacity());
    DecodeFileText(text, releasable != nullptr ? releasable + base64.begin : nullptr, *bytes);
    return message;
}

ParsedFrame ParseInternal(std::string_view payload, char* releasable, Json::CharReader& reader, std::size_t fileMessageBytes)
{
    ParsedFrame result;
    bool malformed = false;
    if (payload.size() > InlineParseLimit) {
        long type = -1;
        std::string reason = CheckFrame(payload, fileMessageBytes, {}, &type);
        if (!reason.empty()) {
            result.tooBig = true;
            result.problem = "Closed a connection whose frame of " + std::to_string(payload.size()) + " bytes " + reason;
            return result;
        }
        if (CarriesFileBytesOld(type))
            result.message = ParseFileFrame(payload, releasable, reader, malformed);
    }
    if (!result.message && !malformed) {
        Json::Value document;
        if (ParseJson(payload, reader, document))
            result.message = Build(document);
        else
            malformed = true;
    }
    if (malformed) {
        // A cut-off text could still name a type; it is not turned into a message.
        result.problem = "Dropped a frame that is not well-formed JSON (" + std::to_string(payload.size()) + " bytes)";
        return result;
    }
    if (!result.message)
        result.problem = "Unknown message type recieved";
    return result;
}

} // namespace


ParsedFrame ParseFrame(std::string_view payload, Json::CharReader& reader, std::size_t fileMessageBytes)
{
    return ParseInternal(payload, nullptr, reader, fileMessageBytes);
}

} // namespace HandWrittenFrameScan
