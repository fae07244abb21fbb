#include "FrameScan.h"

#include "messages/MessageTypes.h"
#include "utilities/FramePadding.h"
#include "utilities/StrictJson.h"

#include <simdjson.h>

#include <cstring>

namespace BrimbleServer {

namespace {

namespace od = simdjson::ondemand;
using simdjson::error_code;
using simdjson::SUCCESS;

static_assert(BrimbleUtilities::FrameTextPadding >= simdjson::SIMDJSON_PADDING,
    "frame buffers keep the JSON scanner's padding");

// Counts `value` and every value inside it, stopping once the count passes
// `limit`, and reads them strictly.
error_code CountValues(od::value& value, std::size_t& values, std::size_t limit)
{
    if (++values > limit)
        return SUCCESS;
    od::json_type type;
    SIMDJSON_TRY(value.type().get(type));
    if (type == od::json_type::object) {
        od::object object;
        SIMDJSON_TRY(value.get_object().get(object));
        for (auto field : object) {
            std::string_view key;
            od::value member;
            SIMDJSON_TRY(field.unescaped_key().get(key));
            SIMDJSON_TRY(field.value().get(member));
            SIMDJSON_TRY(CountValues(member, values, limit));
            if (values > limit)
                return SUCCESS;
        }
        return SUCCESS;
    }
    if (type == od::json_type::array) {
        od::array array;
        SIMDJSON_TRY(value.get_array().get(array));
        for (auto element : array) {
            od::value item;
            SIMDJSON_TRY(element.get(item));
            SIMDJSON_TRY(CountValues(item, values, limit));
            if (values > limit)
                return SUCCESS;
        }
        return SUCCESS;
    }
    return BrimbleUtilities::CheckScalar(value, type);
}

// The string's contents when `value` is a string without escapes.
TextSpan PlainString(od::value& value, const char* base)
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
    if (std::memchr(contents, '\\', length) != nullptr)
        return span;
    span.begin = static_cast<std::size_t>(contents - base);
    span.end = span.begin + length;
    span.found = true;
    return span;
}

error_code ScanDocument(od::document& document, const char* base, std::size_t limit, FrameShape& shape)
{
    od::json_type type;
    SIMDJSON_TRY(document.type().get(type));
    if (type == od::json_type::array) {
        shape.values = 1;
        od::array array;
        SIMDJSON_TRY(document.get_array().get(array));
        for (auto element : array) {
            od::value item;
            SIMDJSON_TRY(element.get(item));
            SIMDJSON_TRY(CountValues(item, shape.values, limit));
            if (shape.values > limit)
                return SUCCESS;
        }
    } else if (type == od::json_type::object) {
        shape.values = 1;
        od::object object;
        SIMDJSON_TRY(document.get_object().get(object));
        bool dataTwice = false;
        for (auto field : object) {
            std::string_view key;
            SIMDJSON_TRY(field.unescaped_key().get(key));
            od::value value;
            SIMDJSON_TRY(field.value().get(value));
            od::json_type kind;
            SIMDJSON_TRY(value.type().get(kind));
            if (key == "messageType" && kind == od::json_type::number) {
                // The last occurrence counts, as for the JSON reader.
                int64_t number = -1;
                if (value.get_int64().get(number) == SUCCESS) {
                    shape.messageType = number >= 0 ? static_cast<long>(number) : -1;
                    ++shape.values;
                    continue;
                }
                shape.messageType = -1;
            } else if (key == "messageType") {
                shape.messageType = -1;
            } else if (key == "data") {
                // The reader keeps the last of a key given twice: then the
                // text is parsed whole.
                dataTwice = dataTwice || shape.data.found;
                shape.data = dataTwice || kind != od::json_type::string ? TextSpan{} : PlainString(value, base);
                if (shape.data.found) {
                    ++shape.values; // its characters were checked by the first pass
                    continue;
                }
            }
            SIMDJSON_TRY(CountValues(value, shape.values, limit));
            if (shape.values > limit)
                return SUCCESS;
        }
    } else {
        return simdjson::INCORRECT_TYPE; // a bare scalar: the reader decides
    }
    // Nothing but white space may follow the value.
    const char* after = nullptr;
    if (document.current_location().get(after) == SUCCESS)
        return simdjson::TRAILING_CONTENT;
    return SUCCESS;
}

// An upper bound of the values of a text the scanner refused: every value but
// the first follows a comma or opens a container.
std::size_t ValueBound(std::string_view text)
{
    std::size_t count = 1;
    for (const char c : text)
        count += static_cast<std::size_t>(c == ',' || c == '[' || c == '{');
    return count;
}

} // namespace

FrameShape ScanFrame(std::string_view text, std::size_t readable, std::size_t maximumValues)
{
    FrameShape shape;
    simdjson::padded_string copy;
    simdjson::padded_string_view input(text.data(), text.size(), readable);
    if (readable < text.size() + simdjson::SIMDJSON_PADDING) {
        copy = simdjson::padded_string(text.data(), text.size());
        input = simdjson::padded_string_view(copy);
    }
    od::parser parser;
    od::document document;
    error_code error = parser.iterate(input).get(document);
    if (error == SUCCESS)
        error = ScanDocument(document, input.data(), maximumValues, shape);
    if (error != SUCCESS) {
        shape = FrameShape{};
        shape.values = ValueBound(text);
    } else {
        shape.scanned = shape.values <= maximumValues;
    }
    shape.tooManyValues = shape.values > maximumValues;
    if (!shape.scanned) {
        shape.messageType = -1;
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
    const bool fileMessage = CarriesFileBytes(shape.messageType);
    const std::size_t limit = fileMessage ? fileMessageBytes : limits.plainMessageBytes;
    if (size > limit)
        return "is over the limit of " + std::to_string(limit) + " bytes for its message type";
    return {};
}

} // namespace BrimbleServer
