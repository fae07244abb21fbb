#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Kelto::File::TextCoding {

// UTF-8 to UTF-16 code units; with `stopAtNul` the text ends at its first NUL.
std::vector<uint16_t> ToUTF16(const std::string& text, bool stopAtNul);
// UTF-16 code units to UTF-8; U+0000 becomes a NUL byte.
std::string ToUTF8(const uint16_t* units, std::size_t count);

} // namespace Kelto::File::TextCoding
