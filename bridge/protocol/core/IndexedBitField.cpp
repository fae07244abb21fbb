#include "core/IndexedBitField.h"

#include "core/KeltoProtocolUtility.h"

#include <istream>
#include <ostream>

namespace OrvelProtocol {

IndexedBitField::IndexedBitField(unsigned int count) : bits_(count, false) {}

void IndexedBitField::SetBitCount(unsigned int count)
{
    bits_.assign(count, false);
}

void IndexedBitField::Set(int position, bool value)
{
    if (position >= 0 && static_cast<size_t>(position) < bits_.size()) {
        bits_[static_cast<size_t>(position)] = value;
    }
}

bool IndexedBitField::IsSet(int position) const
{
    return position >= 0 && static_cast<size_t>(position) < bits_.size() && bits_[static_cast<size_t>(position)];
}

uint8_t IndexedBitField::PackByte(size_t byteIndex) const
{
    uint8_t value = 0;
    const size_t first = byteIndex * 8;
    for (size_t bit = 0; bit < 8 && first + bit < bits_.size(); ++bit) {
        if (bits_[first + bit]) {
            value = static_cast<uint8_t>(value | (1u << bit));
        }
    }
    return value;
}

void IndexedBitField::UnpackByte(size_t byteIndex, uint8_t value)
{
    const size_t first = byteIndex * 8;
    for (size_t bit = 0; bit < 8 && first + bit < bits_.size(); ++bit) {
        bits_[first + bit] = ((value >> bit) & 1u) != 0;
    }
}

void IndexedBitField::Serialize(std::ostream& stream) const
{
    for (size_t i = 0; i < GetByteCount(); ++i) {
        stream.put(static_cast<char>(PackByte(i)));
    }
}

bool IndexedBitField::Deserialize(std::istream& stream)
{
    for (size_t i = 0; i < GetByteCount(); ++i) {
        char value = 0;
        stream.read(&value, 1);
        UnpackByte(i, static_cast<uint8_t>(value));
    }
    return true;
}

} // namespace OrvelProtocol

namespace Kelto {

void IndexedBitField::Serialize(uint8_t*& cursor) const
{
    for (size_t i = 0; i < GetByteCount(); ++i) {
        KeltoProtocolUtility::WriteEscapedUInt8(cursor, PackByte(i));
    }
}

bool IndexedBitField::Deserialize(const uint8_t*& cursor)
{
    for (size_t i = 0; i < GetByteCount(); ++i) {
        UnpackByte(i, static_cast<uint8_t>(KeltoProtocolUtility::ReadEscapedByte(cursor)));
    }
    return true;
}

} // namespace Kelto
