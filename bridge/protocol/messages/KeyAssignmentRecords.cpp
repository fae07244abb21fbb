#include "messages/KeyAssignmentRecords.h"

#include "core/KeltoProtocolUtility.h"

namespace Kelto::Message {

namespace P = Kelto::KeltoProtocolUtility;
using Direction = IntercomDefinitions::KeypanelLayerDirection;

void WriteFunctionAddressBytes(uint8_t*& cursor, uint8_t matrix, IntercomDefinitions::FunctionType type,
                               uint16_t index)
{
    P::WriteEscapedUInt8(cursor, matrix);
    P::WriteEscapedNibbles(cursor, static_cast<std::byte>(static_cast<uint8_t>(type) & 0x0F),
                           static_cast<std::byte>((index >> 8) & 0x0F));
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(index & 0xFF));
}

namespace {

void ReadFunctionAddressBytes(const uint8_t*& cursor, uint8_t& matrix, IntercomDefinitions::FunctionType& type,
                              uint16_t& index)
{
    matrix = P::ReadEscapedUInt8(cursor);
    const uint8_t packed = P::ReadEscapedUInt8(cursor);
    const uint8_t low = P::ReadEscapedUInt8(cursor);
    type = static_cast<IntercomDefinitions::FunctionType>(packed >> 4);
    index = static_cast<uint16_t>(((packed & 0x0F) << 8) | low);
}

} // namespace

void KeyLevelAssignment::Serialize(uint8_t*& cursor) const
{
    WriteFunctionAddressBytes(cursor, matrixNumber_, GetKeyAssignmentFunctionType(), functionIndex_);
}

bool KeyLevelAssignment::Deserialize(const uint8_t*& cursor)
{
    IntercomDefinitions::FunctionType type;
    ReadFunctionAddressBytes(cursor, matrixNumber_, type, functionIndex_);
    SetKeyAssignmentFunctionType(type);
    return true;
}

void KeyAssignment::Serialize(uint8_t*&) const {}

bool KeyAssignment::Deserialize(const uint8_t*& cursor)
{
    levels_.clear();
    for (uint8_t level = 0; level < talkLevels_; ++level) {
        levels_.emplace_back(Direction::Talk, level);
        levels_.back().Deserialize(cursor);
    }
    for (uint8_t level = 0; level < listenLevels_; ++level) {
        levels_.emplace_back(Direction::Listen, level);
        levels_.back().Deserialize(cursor);
    }
    return true;
}

void KeyAssignmentPage::Serialize(uint8_t*&) const {}

bool KeyAssignmentPage::Deserialize(const uint8_t*& cursor)
{
    if (keyCount_ == 0) {
        return false;
    }
    keys_.clear();
    for (unsigned int key = 0; key < keyCount_; ++key) {
        keys_.emplace_back(static_cast<uint8_t>(key), talkLevels_, listenLevels_);
        keys_.back().Deserialize(cursor);
    }
    return true;
}

void FunctionAddress::Serialize(uint8_t*& cursor) const
{
    WriteFunctionAddressBytes(cursor, GetMatrixIndex(), GetFunctionType(), GetFunctionIndex());
}

bool FunctionAddress::Deserialize(const uint8_t*& cursor)
{
    uint8_t matrix = 0;
    IntercomDefinitions::FunctionType type;
    uint16_t index = 0;
    ReadFunctionAddressBytes(cursor, matrix, type, index);
    SetMatrixIndex(matrix);
    SetFunctionType(type);
    SetFunctionIndex(index);
    return true;
}

} // namespace Kelto::Message
