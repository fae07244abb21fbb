#pragma once

#include "core/ISerializable.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <vector>

namespace OrvelProtocol {

// A fixed number of flags packed eight to a byte, position 8k in bit 0 of
// byte k. Both sides must agree on the count: it alone gives the size.
class IndexedBitField {
public:
    explicit IndexedBitField(unsigned int count = 0);
    virtual ~IndexedBitField() = default;
    IndexedBitField(const IndexedBitField&) = default;
    IndexedBitField& operator=(const IndexedBitField&) = default;

    // Resizes to count positions, all clear.
    void SetBitCount(unsigned int count);
    unsigned int GetBitCount() const { return static_cast<unsigned int>(bits_.size()); }
    size_t GetByteCount() const { return (bits_.size() + 7) / 8; }

    // Positions outside the field are ignored by Set and read false.
    void Set(int position, bool value);
    bool IsSet(int position) const;

    std::vector<bool>& operator*() { return bits_; }
    const std::vector<bool>& operator*() const { return bits_; }

    // Packed bytes on a plain stream, unescaped.
    void Serialize(std::ostream& stream) const;
    // A byte the stream cannot supply reads as 0; the stream's state tells.
    bool Deserialize(std::istream& stream);

protected:
    uint8_t PackByte(size_t byteIndex) const;
    void UnpackByte(size_t byteIndex, uint8_t value);

private:
    std::vector<bool> bits_;
};

} // namespace OrvelProtocol

namespace Kelto {

// The bit field inside message bodies, each packed byte escaped.
class IndexedBitField : public ISerializable, public OrvelProtocol::IndexedBitField {
public:
    using OrvelProtocol::IndexedBitField::IndexedBitField;
    using OrvelProtocol::IndexedBitField::Deserialize;
    using OrvelProtocol::IndexedBitField::Serialize;

    void Serialize(uint8_t*& cursor) const override;
    bool Deserialize(const uint8_t*& cursor) override;
};

} // namespace Kelto
