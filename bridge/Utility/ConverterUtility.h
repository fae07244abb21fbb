#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace OrvelBridge {

// Byte vectors between the API's unsigned bytes and the session's byte values.
class ConverterUtility {
public:
    static std::vector<std::byte> ToByteVector(const std::vector<uint8_t>& bytes)
    {
        std::vector<std::byte> out;
        out.reserve(bytes.size());
        for (uint8_t byte : bytes)
            out.push_back(static_cast<std::byte>(byte));
        return out;
    }

    static std::vector<uint8_t> ToUInt8Vector(const std::vector<std::byte>& bytes)
    {
        std::vector<uint8_t> out;
        out.reserve(bytes.size());
        for (std::byte byte : bytes)
            out.push_back(static_cast<uint8_t>(byte));
        return out;
    }
};

} // namespace OrvelBridge
