#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Kelto::File::TextCoding {

// UTF-8 to UTF-16 code units; with `stopAtNul` the text ends at its first NUL.
std::vector<uint16_t> ToUTF16(const std::string& text, bool stopAtNul);
// UTF-16 code units to UTF-8; U+0000 becomes a NUL byte.
std::string ToUTF8(const uint16_t* units, std::size_t count);

// UTF-8 to Windows-1252; what the code page cannot hold becomes "?".
std::string ToWindows1252(const std::string& text);
// Windows-1252 to UTF-8; undefined bytes become "?".
std::string FromWindows1252(const std::string& text);
// One byte per UTF-16 unit: units up to 0xFF as themselves, others "?".
std::string ToSingleBytes(const std::string& text);
// A zero-padded 8-bit field without its padding.
std::string WithoutTrailingNul(std::string text);
// One byte per character (ISO 8859-1) to UTF-8.
std::string FromLatin1(std::string text);

} // namespace Kelto::File::TextCoding
