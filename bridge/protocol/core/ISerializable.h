#pragma once

#include <cstdint>

// A record written into or read from a matrix message body with the escaped
// codecs (core/KeltoProtocolUtility.h).
class ISerializable {
public:
    virtual ~ISerializable() = default;
    virtual void Serialize(uint8_t*& cursor) const = 0;
    virtual bool Deserialize(const uint8_t*& cursor) = 0;
};
