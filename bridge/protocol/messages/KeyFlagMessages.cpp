#include "messages/KeyFlagMessages.h"

#include "core/KeltoProtocolUtility.h"
#include "messages/BodyReader.h"
#include "messages/FieldPrinter.h"
#include "messages/MessageClassTable.h"

namespace Kelto::Message {

namespace P = Kelto::KeltoProtocolUtility;

// ---- KeyAssignmentLatchDisableRequest ---------------------------------------

void KeyAssignmentLatchDisableRequest::SerializeBody(uint8_t*& cursor)
{
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(GetKeyAssignmentFunctionType()));
    WriteRange16(cursor, GetRangeStart(), GetRangeCount());
}

bool KeyAssignmentLatchDisableRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (GetKeyAssignmentFunctionType() == IntercomDefinitions::FunctionType::NotSet ||
        GetRangeStart() == kUnset16 || GetRangeCount() == kUnset16) {
        return false;
    }
    flags_.clear();
    BodyReader reader(cursor, *this);
    return ReadFlagsIntoMap(reader, static_cast<uint16_t>(GetRangeStart()), GetRangeCount(), flags_);
}

std::string KeyAssignmentLatchDisableRequest::ToString() const
{
    return FieldPrinter(KeltoMessage::ToString())
        .Add("FunctionType", GetKeyAssignmentFunctionType())
        .AddRange(GetRangeStart(), GetRangeCount())
        .Close();
}

// ---- KeyAssignmentLatchDisableSet -------------------------------------------

void KeyAssignmentLatchDisableSet::SerializeBody(uint8_t*& cursor)
{
    const uint16_t start = GetRangeStart();
    const uint16_t count = GetRangeCount();
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(GetKeyAssignmentFunctionType()));
    WriteRange16(cursor, start, count);
    Kelto::IndexedBitField mask(count);
    Kelto::IndexedBitField values(count);
    for (const auto& [function, disabled] : flags_) {
        const unsigned int offset = static_cast<uint16_t>(function - start);
        if (offset < count) {
            mask.Set(static_cast<int>(offset), true);
            values.Set(static_cast<int>(offset), disabled);
        }
    }
    mask.Serialize(cursor);
    values.Serialize(cursor);
}

KELTO_DEFINE_MESSAGE_CLASS_ROWS(KeyFlag)

} // namespace Kelto::Message
