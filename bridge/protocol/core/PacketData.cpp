#include "core/PacketData.h"

PacketData::PacketData(const uint8_t* data, size_t length)
{
    if (data != nullptr && length > 0) {
        buffer_.assign(data, data + length);
    }
}

uint8_t* PacketData::GetData()
{
    if (buffer_.empty()) {
        buffer_.resize(kStandardSize);
    }
    return buffer_.data();
}

void PacketData::Reset()
{
    buffer_.clear();
    buffer_.resize(kStandardSize);
}
