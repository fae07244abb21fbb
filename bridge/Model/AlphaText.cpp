#include "Model/AlphaText.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utypes.h>

#include <vector>

namespace OrvelBridge {
namespace Model {
namespace AlphaText {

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
