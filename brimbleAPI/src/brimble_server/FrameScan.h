#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace BrimbleServer {

// Where the contents of a string lie in a frame's text (between its quotes).
struct TextSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool found = false;
};

// What one pass of the JSON scanner over a large received frame tells before
// it is parsed. Parsing builds a node of about 100 bytes per JSON value, so the
// number of values, not the frame's size, decides what a parse costs.
struct FrameShape {
    // Values (containers and scalars); counting stops once it passes the limit.
    std::size_t values = 0;
    bool tooManyValues = false;
    // The top-level "messageType" (its last occurrence) when it is a
    // non-negative whole number, else -1.
    long messageType = -1;
    // The scanner read the text as one well-formed JSON value to its end.
    // When it did not (a form the scanner refuses that the JSON reader may
    // still take, such as a comment), `values` is an upper bound from the
    // text's brackets and commas, and the type is unknown.
    bool scanned = false;
    // The contents of the top-level "data" when it is a string without
    // escapes and the key is there once: the JSON reader takes those bytes
    // verbatim, so the Base64 text of a file can be decoded in place instead
    // of being copied into a parsed document.
    TextSpan data;
};

// `readable`: the bytes that may be read from text.data(), at least its size;
// with the scanner's padding past the end the text is scanned in place, else
// a padded copy is scanned.
FrameShape ScanFrame(std::string_view text, std::size_t readable, std::size_t maximumValues);

// The limits a frame is parsed within. Only the messages that carry a file or
// a workbook as Base64 text may use the server's full message size; the rest
// are held to a much smaller one, and every frame to a number of values, so a
// frame costs memory in proportion to its size plus a fixed amount.
struct FrameLimits {
    std::size_t maximumValues = 262144;
    std::size_t plainMessageBytes = 16u * 1024 * 1024;
};

bool CarriesFileBytes(long messageType);

// Empty when a frame of this shape may be parsed, else why not (for the log line).
std::string CheckFrame(const FrameShape& shape, std::size_t size, std::size_t fileMessageBytes,
    const FrameLimits& limits = {});

} // namespace BrimbleServer
