#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace BrimbleUtilities {

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
namespace Base64 {

std::string Encode(const unsigned char* data, std::size_t length);
// Appends the Base64 text of the bytes to `out`.
void AppendEncoded(const unsigned char* data, std::size_t length, std::string& out);
std::string Encode(const std::vector<unsigned char>& bytes);
std::string Encode(const std::vector<std::byte>& bytes);

// Reads up to the first "=", the first character outside the alphabet or the
// first NUL, and ignores the rest; a trailing single character gives nothing.
std::vector<unsigned char> Decode(std::string_view text);
std::vector<std::byte> DecodeBytes(std::string_view text);
// As DecodeBytes, appending to `out` (whose reserved room it uses).
void AppendDecoded(std::string_view text, std::vector<std::byte>& out);

} // namespace Base64
} // namespace BrimbleUtilities
