#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What a name field of the intercom holds, for the bridge and the desktop
// client alike, whatever path a text takes to it (a keystroke, a paste, an
// imported workbook, a merged file, a change request) and whatever writes
// it out (a configuration file, a matrix set request). The 4-, 6- and
// 8-character names hold printable ASCII, one byte per character; the
// 8-character Unicode name holds 8 UTF-16 units of any text. No name holds
// what no name shows: control characters, line and paragraph separators,
// the bidirectional marks, embeddings, overrides and isolates that would
// reorder how a name reads, nor bytes that are no UTF-8.
namespace BrimbleUtilities::NameText {

// Characters no name shows.
constexpr bool IsHidden(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F
        || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || (c >= 0xD800 && c <= 0xDFFF)
        || c == 0xFFFD || c > 0x10FFFF;
}

// Whether a field holds the character: printable ASCII only where asciiOnly.
constexpr bool IsHeld(char32_t c, bool asciiOnly)
{
    return asciiOnly ? (c >= 0x20 && c <= 0x7E) : !IsHidden(c);
}

// What a field kept of a text, and what it did not.
struct Kept {
    std::string text;      // UTF-8, within the field
    std::string leftOut;   // the visible characters the field cannot hold, UTF-8
    bool hidden = false;   // hidden characters (or bytes that are no UTF-8) went too
    bool cut = false;      // the text was longer than the field

    bool Whole() const { return leftOut.empty() && !hidden && !cut; }
};

// One character of UTF-8 text at `pos`: its code point and its length in
// bytes. A byte that starts no well-formed sequence is one character of its
// own, with a code point no field holds.
constexpr char32_t NotUtf8 = 0xFFFFFFFF;

inline std::size_t NextCharacter(std::string_view text, std::size_t pos, char32_t& code)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(pos);
    code = NotUtf8;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 1;
    }
    if (pos + length > text.size())
        return 1;
    for (std::size_t i = 1; i < length; ++i) {
        const std::uint8_t next = byte(pos + i);
        if ((next & 0xC0) != 0x80)
            return 1;
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 1;
    code = value;
    return length;
}

// The part of a UTF-8 text that a field holds: the characters it holds, in
// order, up to `units` of them (UTF-16 units where the field is not
// asciiOnly); the first character that no longer fits ends the text, so a
// character is never split, a surrogate pair included.
inline Kept Keep(std::string_view text, bool asciiOnly, std::size_t units)
{
    Kept kept;
    kept.text.reserve(text.size() < units * 4 ? text.size() : units * 4);
    std::size_t used = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t code = 0;
        const std::size_t length = NextCharacter(text, pos, code);
        if (!IsHeld(code, asciiOnly)) {
            if (code == NotUtf8 || IsHidden(code))
                kept.hidden = true;
            else
                kept.leftOut.append(text.substr(pos, length));
        } else {
            const std::size_t width = code > 0xFFFF && !asciiOnly ? 2 : 1;
            if (used + width > units) {
                kept.cut = true;
                break;
            }
            kept.text.append(text.substr(pos, length));
            used += width;
        }
        pos += length;
    }
    return kept;
}

// Whether the field holds the text whole, without building what it keeps:
// most names break no rule, and writers pass them on as they are.
inline bool Holds(std::string_view text, bool asciiOnly, std::size_t units)
{
    bool ascii = true;
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x20 || byte > 0x7E) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return text.size() <= units;
    return !asciiOnly && Keep(text, false, units).Whole();
}

// What a writer puts in the field: the text when the field holds it whole,
// else what the field keeps of it.
inline std::string Held(const std::string& text, bool asciiOnly, std::size_t units)
{
    return Holds(text, asciiOnly, units) ? text : Keep(text, asciiOnly, units).text;
}

} // namespace BrimbleUtilities::NameText
