#include "FrameScan.h"

#include "messages/MessageTypes.h"

#include <cctype>

namespace BrimbleServer {

FrameShape ScanFrame(std::string_view text, std::size_t maximumValues)
{
    FrameShape shape;
    std::size_t depth = 0;
    bool topIsObject = false;
    bool expectKey = false;   // the next string at depth 1 is a key
    bool keyIsType = false;   // the last key at depth 1 was "messageType"
    const std::size_t size = text.size();
    std::size_t i = 0;
    auto count = [&] {
        if (++shape.values > maximumValues)
            shape.tooManyValues = true;
    };
    for (; i < size && !shape.tooManyValues; ++i) {
        const char c = text[i];
        switch (c) {
        case '"': {
            const std::size_t start = i + 1;
            bool escaped = false;
            for (++i; i < size; ++i) {
                if (escaped)
                    escaped = false;
                else if (text[i] == '\\')
                    escaped = true;
                else if (text[i] == '"')
                    break;
            }
            if (depth == 1 && topIsObject && expectKey) {
                keyIsType = text.substr(start, i - start) == "messageType";
                expectKey = false;
            }
            break;
        }
        case '{':
        case '[':
            if (depth == 0)
                topIsObject = c == '{';
            ++depth;
            expectKey = depth == 1 && c == '{';
            count();
            break;
        case '}':
        case ']':
            if (depth > 0)
                --depth;
            break;
        case ',':
            count();
            expectKey = depth == 1 && topIsObject;
            break;
        case ':':
            if (depth == 1 && keyIsType) {
                keyIsType = false;
                std::size_t j = i + 1;
                while (j < size && std::isspace(static_cast<unsigned char>(text[j])))
                    ++j;
                const bool negative = j < size && text[j] == '-';
                if (negative)
                    ++j;
                long value = 0;
                std::size_t digits = 0;
                while (j < size && std::isdigit(static_cast<unsigned char>(text[j])) && digits < 9) {
                    value = value * 10 + (text[j] - '0');
                    ++j;
                    ++digits;
                }
                const bool integer = digits > 0 && (j >= size || (text[j] != '.' && text[j] != 'e' && text[j] != 'E'
                                                                   && !std::isdigit(static_cast<unsigned char>(text[j]))));
                shape.messageType = integer && !negative ? value : -1;
            }
            break;
        default:
            break;
        }
    }
    return shape;
}

bool CarriesFileBytes(long messageType)
{
    switch (messageType) {
    case BrimbleAPI::ImportExcelRequest:
    case BrimbleAPI::ExportExcelResponse:
    case BrimbleAPI::OpenFileRequest:
    case BrimbleAPI::SaveFileResponse:
    case BrimbleAPI::MergeConfigurationFileRequest:
        return true;
    default:
        return false;
    }
}

std::string CheckFrame(std::string_view text, std::size_t fileMessageBytes, const FrameLimits& limits)
{
    const FrameShape shape = ScanFrame(text, limits.maximumValues);
    if (shape.tooManyValues)
        return "holds more than " + std::to_string(limits.maximumValues) + " JSON values";
    const bool fileMessage = CarriesFileBytes(shape.messageType);
    const std::size_t limit = fileMessage ? fileMessageBytes : limits.plainMessageBytes;
    if (text.size() > limit)
        return "is over the limit of " + std::to_string(limit) + " bytes for its message type";
    return {};
}

} // namespace BrimbleServer
