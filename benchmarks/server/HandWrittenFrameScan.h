#pragma once

// The frame scanner the server used before it read frames with simdjson, for
// the side-by-side timing only.

#include "FrameParse.h"

#include <cstddef>
#include <string_view>

namespace HandWrittenFrameScan {

BrimbleServer::ParsedFrame ParseFrame(std::string_view payload, Json::CharReader& reader, std::size_t fileMessageBytes);

} // namespace HandWrittenFrameScan
