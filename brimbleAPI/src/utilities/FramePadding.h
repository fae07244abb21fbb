#pragma once

#include <cstddef>

namespace BrimbleUtilities {

// Spare bytes kept after a received frame's text in its buffer: the JSON
// scanner reads up to this far past a text's end, so a text whose buffer has
// them is scanned where it lies instead of being copied first. (The sources
// that use the scanner check this against its own constant.)
constexpr std::size_t FrameTextPadding = 64;

} // namespace BrimbleUtilities
