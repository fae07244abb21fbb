#pragma once

// Turns one received frame into a typed message.

#include "FrameScan.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Json {
class CharReader;
}
namespace BrimbleMessages {
class ZorvanMessage;
}

namespace BrimbleServer {

// Frames up to this size are parsed on the loop thread; larger ones on the
// parse thread, so that one client's large frame never holds the others.
constexpr std::size_t InlineParseLimit = 256 * 1024;

// What became of one received frame.
struct ParsedFrame {
    std::shared_ptr<BrimbleMessages::ZorvanMessage> message;
    // Its connection is closed.
    bool tooBig = false;
    std::string problem; // log line when there is no message
    // Refused unparsed past a bound (too costly or nested too deep): what its
    // top level names, so that a request can be answered, and why.
    std::optional<FrameEnvelope> refused;
    std::string bound;
};

// A frame nested deeper than the JSON nesting bound is refused unparsed. A
// frame over `scanFrom` bytes (InlineParseLimit unless a test asks for
// less) is first scanned and checked against the frame limits
// (`fileMessageBytes` for the messages that carry a file). The Base64 text of
// a file is decoded straight from the frame where that gives the same message
// as parsing it whole; the parsed document then holds only the envelope. The
// payload's spare capacity serves as the scanner's padding: with less than it
// needs, the scanner reads a copy.
ParsedFrame ParseFrame(const std::string& payload, Json::CharReader& reader, std::size_t fileMessageBytes,
    std::size_t scanFrom = InlineParseLimit);

// The same for a payload the caller discards afterwards: as a file's text is
// decoded, its pages go back to the system, so that the text and the bytes
// it makes are never resident whole at once. What the payload holds after
// the call is unspecified.
ParsedFrame ParseAndReleaseFrame(std::string& payload, Json::CharReader& reader, std::size_t fileMessageBytes,
    std::size_t scanFrom = InlineParseLimit);

} // namespace BrimbleServer
