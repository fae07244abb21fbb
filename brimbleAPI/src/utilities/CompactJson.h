#pragma once

#include <string>
#include <string_view>

namespace Json {
class Value;
}

namespace BrimbleUtilities {

// Writes a document as one line of JSON, byte for byte the text of jsoncpp's
// StreamWriterBuilder with an empty indentation (keys in the same order, the
// same escapes and number forms), without its stream machinery. Comments
// attached to values are not written.
std::string ToCompactJson(const Json::Value& value);
void AppendCompactJson(const Json::Value& value, std::string& out);
// Appends `text` as a quoted JSON string, as the writer above quotes it.
void AppendQuotedJson(std::string_view text, std::string& out);

} // namespace BrimbleUtilities
