#include "Model/AlphaText.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utypes.h>

#include <cstdint>
#include <vector>

namespace OrvelBridge {
namespace Model {
namespace AlphaText {

namespace {

// Length in bytes of the well-formed UTF-8 sequence at pos, or 1 for an
// invalid byte; code receives the code point (U+FFFD for an invalid byte).
std::size_t NextCharacter(const std::string& text, std::size_t pos, uint32_t& code)
{
    const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(pos);
    code = 0xFFFD;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    std::size_t length = 0;
    uint32_t value = 0;
    uint32_t minimum = 0;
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
    if (pos + length > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const uint8_t next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            return 1;
        }
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 1;
    }
    code = value;
    return length;
}

} // namespace

std::size_t CountCharacters(const std::string& text)
{
    std::size_t count = 0;
    uint32_t code = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += NextCharacter(text, pos, code)) {
        ++count;
    }
    return count;
}

bool CutToCharacters(std::string& text, std::size_t maxCharacters)
{
    std::size_t count = 0;
    uint32_t code = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += NextCharacter(text, pos, code)) {
        if (count == maxCharacters) {
            text.resize(pos);
            return true;
        }
        ++count;
    }
    return false;
}

std::size_t CountUtf16Units(const std::string& text)
{
    std::size_t units = 0;
    uint32_t code = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += NextCharacter(text, pos, code)) {
        units += code > 0xFFFF ? 2 : 1;
    }
    return units;
}

bool CutToUtf16Units(std::string& text, std::size_t maxUnits)
{
    std::size_t units = 0;
    uint32_t code = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = NextCharacter(text, pos, code);
        const std::size_t width = code > 0xFFFF ? 2 : 1;
        if (units + width > maxUnits) {
            text.resize(pos);
            return true;
        }
        units += width;
        pos += length;
    }
    return false;
}

std::string ToUpperAscii(const std::string& text)
{
    std::string upper = text;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

std::string ToUpperUnicode(const std::string& text)
{
    if (text.empty()) {
        return text;
    }
    UErrorCode status = U_ZERO_ERROR;
    int32_t length16 = 0;
    u_strFromUTF8WithSub(nullptr, 0, &length16, text.data(), static_cast<int32_t>(text.size()), 0xFFFD, nullptr,
                         &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
        return text;
    }
    std::vector<UChar> source(static_cast<std::size_t>(length16) + 1);
    status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(source.data(), length16 + 1, nullptr, text.data(), static_cast<int32_t>(text.size()),
                         0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) {
        return text;
    }
    // Upper-casing grows a text at most threefold per unit.
    std::vector<UChar> upper(static_cast<std::size_t>(length16) * 3 + 1);
    status = U_ZERO_ERROR;
    const int32_t upperLength =
        u_strToUpper(upper.data(), static_cast<int32_t>(upper.size()), source.data(), length16, "", &status);
    if (U_FAILURE(status)) {
        return text;
    }
    int32_t length8 = 0;
    status = U_ZERO_ERROR;
    u_strToUTF8(nullptr, 0, &length8, upper.data(), upperLength, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
        return text;
    }
    std::string result(static_cast<std::size_t>(length8), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8(result.data(), length8, nullptr, upper.data(), upperLength, &status);
    if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) {
        return text;
    }
    return result;
}

} // namespace AlphaText
} // namespace Model
} // namespace OrvelBridge
