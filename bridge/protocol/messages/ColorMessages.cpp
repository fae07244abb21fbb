#include "messages/ColorMessages.h"

#include "core/IndexedBitField.h"
#include "core/KeltoProtocolUtility.h"
#include "messages/BodyReader.h"
#include "messages/MessageClassTable.h"

namespace Kelto::Message {

namespace P = Kelto::KeltoProtocolUtility;
using IntercomDefinitions::FunctionType;

namespace {

constexpr int kColorBits = 8;

// One colour per set bit of the colour types, in ascending bit order.
template <typename Key, typename Color>
bool ReadColors(BodyReader& reader, uint8_t types, const Key& key, std::map<std::pair<Key, Color>, uint32_t>& colors)
{
    for (int bit = 0; bit < kColorBits; ++bit) {
        if ((types & (1 << bit)) == 0) {
            continue;
        }
        uint32_t color = 0;
        if (!reader.U32(color)) {
            return false;
        }
        colors[{key, static_cast<Color>(1 << bit)}] = color;
    }
    return true;
}

} // namespace

// ---- KeyAssignmentColorRequest ----------------------------------------------

void KeyAssignmentColorRequest::Synchronize(const KeltoMessage& request)
{
    KeltoMessage::Synchronize(request);
    if (const auto* sent = dynamic_cast<const KeyAssignmentColorRequest*>(&request)) {
        colorTypes_ = sent->colorTypes_;
    }
}

void KeyAssignmentColorRequest::SerializeBody(uint8_t*& cursor)
{
    const uint16_t first = GetRangeStart();
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(colorTypes_));
    P::WriteEscapedNibbles(cursor, static_cast<std::byte>(static_cast<uint8_t>(GetFunctionType()) & 0x0F),
                           static_cast<std::byte>((first >> 8) & 0x0F));
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(first & 0xFF));
    P::WriteEscapedUInt16(cursor, GetRangeCount());
}

bool KeyAssignmentColorRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (static_cast<uint8_t>(colorTypes_) == 0 || GetFunctionType() == FunctionType::NotSet ||
        (GetRangeStart() == 0 && GetRangeCount() == 0)) {
        return false;
    }
    colors_.clear();
    BodyReader reader(cursor, *this);
    for (unsigned int j = 0; j < GetRangeCount(); ++j) {
        if (!ReadColors(reader, static_cast<uint8_t>(colorTypes_), static_cast<uint16_t>(GetRangeStart() + j),
                        colors_)) {
            colors_.clear();
            return false;
        }
    }
    return true;
}

// ---- KeyAssignmentColorSet --------------------------------------------------

void KeyAssignmentColorSet::SerializeBody(uint8_t*& cursor)
{
    const uint16_t first = GetRangeStart();
    const uint16_t count = GetRangeCount();
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(colorTypes_));
    P::WriteEscapedUInt16(cursor, static_cast<uint16_t>(((static_cast<uint8_t>(GetFunctionType()) & 0x0F) << 12) |
                                                        (first & 0x0FFF)));
    // The count travels rounded up to whole bytes of the presence field.
    P::WriteEscapedUInt16(cursor, static_cast<uint16_t>((count + 7) & ~7));
    WritePresenceBits(cursor, first, count, colors_);
    for (const auto& [background, text] : ValuesInRange(first, count, colors_)) {
        P::WriteEscapedUInt32(cursor, background);
        P::WriteEscapedUInt32(cursor, text);
    }
}

// ---- MatrixFunctionColorRequest ---------------------------------------------

void MatrixFunctionColorRequest::AddDefaultRequestedFunctionTypes()
{
    const unsigned int end = static_cast<uint8_t>(GetEndFunctionType());
    for (unsigned int type = static_cast<uint8_t>(GetFirstFunctionType()); type < end; ++type) {
        if (IntercomDefinitions::DoesFunctionTypeUseColors(static_cast<FunctionType>(type))) {
            AddRequestedFunctionType(static_cast<FunctionType>(type));
        }
    }
}

void MatrixFunctionColorRequest::Synchronize(const KeltoMessage& request)
{
    KeltoMessage::Synchronize(request);
    if (const auto* sent = dynamic_cast<const MatrixFunctionColorRequest*>(&request)) {
        colorTypes_ = sent->colorTypes_;
        requested_ = sent->requested_;
    }
}

void MatrixFunctionColorRequest::SerializeBody(uint8_t*& cursor)
{
    const auto end = static_cast<uint8_t>(GetEndFunctionType());
    P::WriteEscapedUInt8(cursor, colorTypes_);
    P::WriteEscapedUInt8(cursor, GetMatrixIndex());
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(GetFirstFunctionType()));
    P::WriteEscapedUInt8(cursor, end);
    // Positions are the function types themselves.
    Kelto::IndexedBitField requested(end);
    for (const auto& entry : requested_) {
        requested.Set(static_cast<uint8_t>(entry.first), true);
    }
    requested.Serialize(cursor);
}

bool MatrixFunctionColorRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (colorTypes_ == None || !IsMatrixIndexSet() || GetFirstFunctionType() == FunctionType::NotSet ||
        GetEndFunctionType() == FunctionType::NotSet || requested_.empty()) {
        return false;
    }
    colors_.clear();
    BodyReader reader(cursor, *this);
    const unsigned int end = static_cast<uint8_t>(GetEndFunctionType());
    for (unsigned int type = static_cast<uint8_t>(GetFirstFunctionType()); type < end; ++type) {
        if (requested_.count(static_cast<FunctionType>(type)) == 0) {
            continue;
        }
        if (!ReadColors(reader, colorTypes_, static_cast<FunctionType>(type), colors_)) {
            colors_.clear();
            return false;
        }
    }
    return true;
}

KELTO_DEFINE_MESSAGE_CLASS_ROWS(Color)

} // namespace Kelto::Message
