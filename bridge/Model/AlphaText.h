#pragma once

#include <cstddef>
#include <string>

namespace OrvelBridge {
namespace Model {

// Case rules of resource names (what a name field holds at all is
// BrimbleUtilities::NameText's). Texts are UTF-8.
namespace AlphaText {

// Upper-cases a to z only; every other byte stays.
std::string ToUpperAscii(const std::string& text);

// Full Unicode upper-casing (language-neutral); may lengthen the text
// (a sharp s becomes two letters). Invalid bytes become U+FFFD.
std::string ToUpperUnicode(const std::string& text);

} // namespace AlphaText
} // namespace Model
} // namespace OrvelBridge
