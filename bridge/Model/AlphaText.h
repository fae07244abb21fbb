#pragma once

#include <cstddef>
#include <string>

namespace OrvelBridge {
namespace Model {

// Text rules of resource names. Texts are UTF-8; invalid bytes count as one
// character each and are never joined to their neighbours.
namespace AlphaText {

// Characters (code points) in the text.
std::size_t CountCharacters(const std::string& text);

// Cuts the text after maxCharacters characters; true when something was cut.
bool CutToCharacters(std::string& text, std::size_t maxCharacters);

// UTF-16 code units that the text takes.
std::size_t CountUtf16Units(const std::string& text);

// Cuts the text so that it takes at most maxUnits UTF-16 code units, never
// splitting a surrogate pair; true when something was cut.
bool CutToUtf16Units(std::string& text, std::size_t maxUnits);

// Upper-cases a to z only; every other byte stays.
std::string ToUpperAscii(const std::string& text);

// Full Unicode upper-casing (language-neutral); may lengthen the text
// (a sharp s becomes two letters). Invalid bytes become U+FFFD.
std::string ToUpperUnicode(const std::string& text);

} // namespace AlphaText
} // namespace Model
} // namespace OrvelBridge
