#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace BrimbleServer {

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

bool CarriesFileBytes(long messageType);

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

} // namespace BrimbleServer
