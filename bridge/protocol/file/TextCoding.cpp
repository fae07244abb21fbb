#include "file/TextCoding.h"

#include "core/StringUtility.h"

#include <Poco/UnicodeConverter.h>

#include <algorithm>

namespace Kelto::File::TextCoding {

std::vector<uint16_t> ToUTF16(const std::string& text, bool stopAtNul)
{
    std::size_t length = text.size();
    if (stopAtNul) {
        const auto nul = text.find('\0');
        if (nul != std::string::npos) {
            length = nul;
        }
    }
    std::vector<uint16_t> units;
    if (length == 0) {
        return units;
    }
    bool ascii = true;
    for (std::size_t i = 0; i < length; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            ascii = false;
            break;
        }
    }
    units.reserve(length);
    if (ascii) {
        for (std::size_t i = 0; i < length; ++i) {
            units.push_back(static_cast<unsigned char>(text[i]));
        }
        return units;
    }
    Poco::UTF16String converted;
    Poco::UnicodeConverter::convert(text.data(), length, converted);
    units.assign(converted.begin(), converted.end());
    return units;
}

std::string ToUTF8(const uint16_t* units, std::size_t count)
{
    std::size_t ascii = 0;
    while (ascii < count && units[ascii] < 0x80) {
        ++ascii;
    }
    if (ascii == count) {
        // Most names and labels: short ones are narrowed on the stack and
        // made in one step.
        constexpr std::size_t kShort = 64;
        if (count <= kShort) {
            char narrow[kShort];
            std::copy(units, units + count, narrow);
            return std::string(narrow, count);
        }
        return std::string(units, units + count);
    }
    std::string result;
    Poco::UnicodeConverter::convert(reinterpret_cast<const Poco::UTF16Char*>(units), count, result);
    return result;
}

namespace {

bool IsAscii(const std::string& text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string ToWindows1252(const std::string& text)
{
    return IsAscii(text) ? text : StringUtility::ConvertUTF8ToWindows1252(text);
}

std::string FromWindows1252(const std::string& text)
{
    return IsAscii(text) ? text : StringUtility::ConvertWindows1252EncodingToUTF8(text);
}

std::string ToSingleBytes(const std::string& text)
{
    return StringUtility::GetStringWithUnicodeCharactersReplacedByQuestionMarks(text);
}

std::string WithoutTrailingNul(std::string text)
{
    const auto end = text.find_last_not_of('\0');
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

std::string FromLatin1(std::string text)
{
    if (IsAscii(text)) {
        return text;
    }
    std::string result;
    result.reserve(text.size() * 2);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            result.push_back(c);
        } else {
            result.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            result.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return result;
}

} // namespace Kelto::File::TextCoding
