#include "file/TextCoding.h"

#include <Poco/UnicodeConverter.h>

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
    std::string result;
    bool ascii = true;
    for (std::size_t i = 0; i < count; ++i) {
        if (units[i] >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        result.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            result.push_back(static_cast<char>(units[i]));
        }
        return result;
    }
    Poco::UnicodeConverter::convert(reinterpret_cast<const Poco::UTF16Char*>(units), count, result);
    return result;
}

} // namespace Kelto::File::TextCoding
