#include "core/MACAddress.h"

#include "core/KeltoProtocolUtility.h"

#include <cctype>
#include <cstdio>
#include <ostream>

namespace Kelto {

namespace {

bool IsHexDigit(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

MACAddress::MACAddress(const std::string& text)
{
    FromString(text);
}

bool MACAddress::FromString(const std::string& text)
{
    Clear();
    const size_t length = text.size();
    if (length == 0) {
        return true;
    }
    if (length != 12 && length != 17) {
        return false;
    }
    const bool colons = length == 17;
    size_t position = 0;
    for (size_t i = 0; i < bytes_.size(); ++i) {
        if (colons && i > 0) {
            if (text[position] != ':') {
                return false;
            }
            ++position;
        }
        const char high = text[position];
        const char low = text[position + 1];
        if (!IsHexDigit(high) || !IsHexDigit(low)) {
            return false;
        }
        bytes_[i] = static_cast<uint8_t>((HexCharToInt(static_cast<unsigned char>(high)) << 4) |
                                         HexCharToInt(static_cast<unsigned char>(low)));
        position += 2;
    }
    return true;
}

std::string MACAddress::ToString() const
{
    char text[18];
    std::snprintf(text, sizeof(text), "%02x:%02x:%02x:%02x:%02x:%02x", bytes_[0], bytes_[1], bytes_[2], bytes_[3],
                  bytes_[4], bytes_[5]);
    return text;
}

unsigned int MACAddress::HexCharToInt(unsigned int c) const
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return 0;
}

void MACAddress::Serialize(uint8_t*& cursor) const
{
    for (uint8_t value : bytes_) {
        KeltoProtocolUtility::WriteEscapedUInt8(cursor, value);
    }
}

bool MACAddress::Deserialize(const uint8_t*& cursor)
{
    for (uint8_t& value : bytes_) {
        value = KeltoProtocolUtility::ReadEscapedUInt8(cursor);
    }
    return true;
}

std::ostream& operator<<(std::ostream& os, const MACAddress& address)
{
    return os << address.ToString();
}

} // namespace Kelto
