#include "core/StringUtility.h"

#include <Poco/TextConverter.h>
#include <Poco/UTF16Encoding.h>
#include <Poco/UTF8Encoding.h>
#include <Poco/UnicodeConverter.h>
#include <Poco/Windows1252Encoding.h>

namespace {

template <typename Text, typename Set>
Text TrimLeftOf(Text& text, const Set& set)
{
    const size_t first = text.find_first_not_of(set);
    text.erase(0, first == Text::npos ? text.size() : first);
    return text;
}

template <typename Text, typename Set>
Text TrimRightOf(Text& text, const Set& set)
{
    const size_t last = text.find_last_not_of(set);
    text.erase(last == Text::npos ? 0 : last + 1);
    return text;
}

// Bytes that Windows-1252 leaves undefined; Poco passes them through as C1
// controls, the matrices show them as nothing sensible.
bool IsUndefinedInWindows1252(char c)
{
    switch (static_cast<unsigned char>(c)) {
    case 0x81:
    case 0x8D:
    case 0x8F:
    case 0x90:
    case 0x9D:
        return true;
    default:
        return false;
    }
}

std::string ReplaceUndefinedWindows1252(std::string text)
{
    for (char& c : text) {
        if (IsUndefinedInWindows1252(c)) {
            c = '?';
        }
    }
    return text;
}

std::string Convert(const std::string& text, Poco::TextEncoding& from, Poco::TextEncoding& to)
{
    std::string result;
    if (!text.empty()) {
        Poco::TextConverter converter(from, to, '?');
        converter.convert(text, result);
    }
    return result;
}

} // namespace

std::string StringUtility::TrimLeft(std::string& text, std::string_view set)
{
    if (set.empty()) {
        return text;
    }
    return TrimLeftOf(text, set);
}

std::string StringUtility::TrimRight(std::string& text, std::string_view set)
{
    if (set.empty()) {
        return text;
    }
    return TrimRightOf(text, set);
}

std::string StringUtility::TrimSpacesRight(std::string& text)
{
    return TrimRightOf(text, std::string_view(" "));
}

std::wstring StringUtility::TrimLeft(std::wstring& text, const std::wstring& set)
{
    if (set.empty()) {
        return text;
    }
    return TrimLeftOf(text, set);
}

std::wstring StringUtility::TrimRight(std::wstring& text, const std::wstring& set)
{
    if (set.empty()) {
        return text;
    }
    return TrimRightOf(text, set);
}

std::wstring StringUtility::TrimSpacesRight(std::wstring& text)
{
    return TrimRightOf(text, std::wstring(L" "));
}

bool StringUtility::ContainsUnicodeCharacter(std::string_view text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return true;
        }
    }
    return false;
}

std::string StringUtility::GetStringWithUnicodeCharactersReplacedByQuestionMarks(const std::string& text)
{
    if (!ContainsUnicodeCharacter(text)) {
        return text;
    }
    const std::string units = ConvertUTF8StringToUTF16BigEndian(text);
    std::string result;
    result.reserve(units.size() / 2);
    for (size_t i = 0; i + 1 < units.size(); i += 2) {
        const auto high = static_cast<unsigned char>(units[i]);
        result += high == 0 ? units[i + 1] : '?';
    }
    return result;
}

std::string StringUtility::ConvertUTF16StringToUTF8(const std::wstring& text)
{
    std::string result;
    Poco::UnicodeConverter::convert(text, result);
    return result;
}

std::string StringUtility::ConvertUTF8StringToUTF16LittleEndian(const std::string& text)
{
    Poco::UTF8Encoding utf8;
    Poco::UTF16Encoding utf16(Poco::UTF16Encoding::LITTLE_ENDIAN_BYTE_ORDER);
    return Convert(text, utf8, utf16);
}

std::string StringUtility::ConvertUTF8StringToUTF16BigEndian(const std::string& text)
{
    Poco::UTF8Encoding utf8;
    Poco::UTF16Encoding utf16(Poco::UTF16Encoding::BIG_ENDIAN_BYTE_ORDER);
    return Convert(text, utf8, utf16);
}

std::string StringUtility::ConvertWindows1252EncodingToUTF16(const std::string& text)
{
    Poco::Windows1252Encoding windows1252;
    Poco::UTF16Encoding utf16(Poco::UTF16Encoding::BIG_ENDIAN_BYTE_ORDER);
    return Convert(ReplaceUndefinedWindows1252(text), windows1252, utf16);
}

std::string StringUtility::ConvertWindows1252EncodingToUTF8(const std::string& text)
{
    Poco::Windows1252Encoding windows1252;
    Poco::UTF8Encoding utf8;
    return Convert(ReplaceUndefinedWindows1252(text), windows1252, utf8);
}

std::string StringUtility::ConvertUTF16ToWindows1252(const std::string& text)
{
    Poco::UTF16Encoding utf16(Poco::UTF16Encoding::BIG_ENDIAN_BYTE_ORDER);
    Poco::Windows1252Encoding windows1252;
    return ReplaceUndefinedWindows1252(Convert(text, utf16, windows1252));
}

std::string StringUtility::ConvertUTF8ToWindows1252(const std::string& text)
{
    Poco::UTF8Encoding utf8;
    Poco::Windows1252Encoding windows1252;
    return ReplaceUndefinedWindows1252(Convert(text, utf8, windows1252));
}

std::string StringUtility::ToHexString(const std::vector<std::byte>& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::byte b : bytes) {
        const auto value = static_cast<unsigned char>(b);
        text += digits[value >> 4];
        text += digits[value & 0x0F];
    }
    return text;
}
