#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Text helpers of the matrix protocol. The trims change the text in place and
// return a copy of the result. Conversions put "?" for a character the target
// cannot hold; UTF-16 results are byte strings, two bytes a code unit.
class StringUtility {
public:
    // Removes the leading characters that belong to the set.
    static std::string TrimLeft(std::string& text, std::string_view set);
    static std::string TrimRight(std::string& text, std::string_view set);
    // Removes trailing U+0020 only.
    static std::string TrimSpacesRight(std::string& text);
    static std::wstring TrimLeft(std::wstring& text, const std::wstring& set);
    static std::wstring TrimRight(std::wstring& text, const std::wstring& set);
    static std::wstring TrimSpacesRight(std::wstring& text);

    // True when any byte is 0x80 or above.
    static bool ContainsUnicodeCharacter(std::string_view text);
    // One byte per UTF-16 unit of the text: the unit when it is at most 0xFF,
    // else "?". Plain ASCII comes back unchanged.
    static std::string GetStringWithUnicodeCharactersReplacedByQuestionMarks(const std::string& text);

    static std::string ConvertUTF16StringToUTF8(const std::wstring& text);
    static std::string ConvertUTF8StringToUTF16LittleEndian(const std::string& text);
    static std::string ConvertUTF8StringToUTF16BigEndian(const std::string& text);
    // Windows-1252 to UTF-16, big-endian.
    static std::string ConvertWindows1252EncodingToUTF16(const std::string& text);
    static std::string ConvertWindows1252EncodingToUTF8(const std::string& text);
    // UTF-16 big-endian to Windows-1252.
    static std::string ConvertUTF16ToWindows1252(const std::string& text);
    static std::string ConvertUTF8ToWindows1252(const std::string& text);

    // Two upper-case hex digits per byte, no separators.
    static std::string ToHexString(const std::vector<std::byte>& bytes);
};
