#pragma once

#include "core/ISerializable.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace Kelto {

// A six-byte hardware address, most significant (first printed) byte first.
class MACAddress : public ISerializable {
public:
    MACAddress() = default;
    // Parses with FromString; a failed parse keeps what was read before it.
    explicit MACAddress(const std::string& text);

    // Accepts "" (all zero), twelve hex digits, or six colon-separated pairs.
    bool FromString(const std::string& text);
    void Clear() { bytes_.fill(0); }
    // "00:1a:2b:3c:4d:5e".
    std::string ToString() const;
    // 0-15 for a hex digit, 0 for anything else.
    unsigned int HexCharToInt(unsigned int character) const;

    const std::array<uint8_t, 6>& GetBytes() const { return bytes_; }

    void Serialize(uint8_t*& cursor) const override;
    bool Deserialize(const uint8_t*& cursor) override;

    bool operator==(const MACAddress& other) const { return bytes_ == other.bytes_; }
    bool operator!=(const MACAddress& other) const { return bytes_ != other.bytes_; }
    friend bool operator<(const MACAddress& a, const MACAddress& b) { return a.bytes_ < b.bytes_; }

private:
    std::array<uint8_t, 6> bytes_{};
};

std::ostream& operator<<(std::ostream& os, const MACAddress& address);

} // namespace Kelto
