#include "CompactJson.h"

#include <json/value.h>
#include <json/writer.h>

#include <charconv>
#include <memory>
#include <sstream>

namespace BrimbleUtilities {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// Text that needs jsoncpp's UTF-8 handling (a byte above 0x7F) is quoted by
// jsoncpp itself, so the output stays identical to its writer.
void AppendQuotedByJsoncpp(const char* begin, const char* end, std::string& out)
{
    static const std::unique_ptr<Json::StreamWriter> writer = [] {
        Json::StreamWriterBuilder builder;
        builder["indentation"] = "";
        return std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter());
    }();
    std::ostringstream text;
    writer->write(Json::Value(begin, end), &text);
    out += text.str();
}

void AppendQuoted(const char* begin, const char* end, std::string& out)
{
    bool plain = true;
    for (const char* c = begin; c != end; ++c) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        if (byte > 0x7F)
            return AppendQuotedByJsoncpp(begin, end, out);
        if (byte < 0x20 || byte == '"' || byte == '\\')
            plain = false;
    }
    out.push_back('"');
    if (plain) {
        out.append(begin, end);
    } else {
        for (const char* c = begin; c != end; ++c) {
            switch (*c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: {
                const unsigned char byte = static_cast<unsigned char>(*c);
                if (byte < 0x20) {
                    out += "\\u00";
                    out.push_back(kHex[byte >> 4]);
                    out.push_back(kHex[byte & 0xF]);
                } else {
                    out.push_back(*c);
                }
            }
            }
        }
    }
    out.push_back('"');
}

template <typename Integer>
void AppendInteger(Integer value, std::string& out)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void Append(const Json::Value& value, std::string& out)
{
    switch (value.type()) {
    case Json::nullValue:
        out += "null";
        break;
    case Json::intValue:
        AppendInteger(value.asLargestInt(), out);
        break;
    case Json::uintValue:
        AppendInteger(value.asLargestUInt(), out);
        break;
    case Json::realValue:
        out += Json::valueToString(value.asDouble(), 17, Json::PrecisionType::significantDigits);
        break;
    case Json::stringValue: {
        const char* begin = nullptr;
        const char* end = nullptr;
        if (value.getString(&begin, &end))
            AppendQuoted(begin, end, out);
        else
            out += "\"\"";
        break;
    }
    case Json::booleanValue:
        out += value.asBool() ? "true" : "false";
        break;
    case Json::arrayValue: {
        out.push_back('[');
        bool first = true;
        for (const Json::Value& element : value) {
            if (!first)
                out.push_back(',');
            first = false;
            Append(element, out);
        }
        out.push_back(']');
        break;
    }
    case Json::objectValue: {
        out.push_back('{');
        bool first = true;
        // Iteration follows the member map, the order jsoncpp's writer uses.
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first)
                out.push_back(',');
            first = false;
            const char* end = nullptr;
            const char* begin = it.memberName(&end);
            AppendQuoted(begin, end, out);
            out.push_back(':');
            Append(*it, out);
        }
        out.push_back('}');
        break;
    }
    }
}

} // namespace

void AppendCompactJson(const Json::Value& value, std::string& out)
{
    Append(value, out);
}

void AppendQuotedJson(std::string_view text, std::string& out)
{
    AppendQuoted(text.data(), text.data() + text.size(), out);
}

std::string ToCompactJson(const Json::Value& value)
{
    std::string out;
    out.reserve(256);
    Append(value, out);
    return out;
}

} // namespace BrimbleUtilities
