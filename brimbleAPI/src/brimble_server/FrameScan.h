#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace BrimbleServer {

// Where the contents of a string lie in a frame's text (between its quotes).
struct TextSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool found = false;
};

// What a large received frame holds, found before it is parsed. Parsing
// builds a node of about 100 bytes per JSON value, so the number of values,
// not the frame's size, decides what a parse costs; the JSON scanner's own
// index costs 4 bytes per character of JSON structure.
struct FrameShape {
    // An upper bound of the values: one, and one more for each comma and
    // opening bracket (inside strings too). Counting stops past the limit.
    std::size_t values = 0;
    bool tooManyValues = false;
    // More characters of JSON structure (brackets, commas, colons, quotes,
    // white space) than a frame within the value limit needs; not scanned.
    bool tooDense = false;
    // The scanner read the top-level object to its end.
    bool scanned = false;
    // Its "messageType" (the last occurrence) when it is a non-negative whole
    // number, else -1.
    long messageType = -1;
    // The contents of the top-level "data" when it is a string without
    // escapes, the key is there once, the message is one that carries a file,
    // and the whole text is strict JSON: the JSON reader then takes those
    // bytes verbatim, so the Base64 text of a file can be decoded in place
    // instead of being copied into a parsed document.
    TextSpan data;
};

// `readable`: the bytes that may be read from text.data(), at least its size;
// with the scanner's padding past the end the text is scanned in place, else
// a padded copy is scanned.
FrameShape ScanFrame(std::string_view text, std::size_t readable, std::size_t maximumValues);

// What the top level of a refused frame names, to answer it by: read without
// parsing, each member's value stepped over however large or deep it is.
struct FrameEnvelope {
    // "messageType" and "requestId" by the integer rule, the last occurrence
    // counting; -1 and none when absent or unreadable.
    long messageType = -1;
    std::optional<int> requestId;
};

// A text that is not an object gives nothing; one cut short or malformed
// gives what was read before that.
FrameEnvelope ReadEnvelope(std::string_view text);

// The limits a frame is parsed within. Only the messages that carry a file or
// a workbook as Base64 text may use the server's full message size; the rest
// are held to a much smaller one, and every frame to a number of values, so a
// frame costs memory in proportion to its size plus a fixed amount.
struct FrameLimits {
    std::size_t maximumValues = 262144;
    // Characters of JSON structure per value that the scanner reads a frame with.
    static constexpr std::size_t StructurePerValue = 16;
    std::size_t plainMessageBytes = 16u * 1024 * 1024;
};

bool CarriesFileBytes(long messageType);

// Empty when a frame of this shape may be parsed, else why not (for the log line).
std::string CheckFrame(const FrameShape& shape, std::size_t size, std::size_t fileMessageBytes,
    const FrameLimits& limits = {});

} // namespace BrimbleServer
