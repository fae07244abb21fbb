#include "messages/SpecialListMessages.h"

#include "core/KeltoProtocolUtility.h"
#include "messages/BodyReader.h"
#include "messages/MessageClassTable.h"

namespace Kelto::Message {

namespace P = Kelto::KeltoProtocolUtility;

// ---- SpecialListGeneralFunctionRequestExtended ------------------------------

void SpecialListGeneralFunctionRequestExtended::SerializeBody(uint8_t*& cursor)
{
    P::WriteEscapedUInt16(cursor, GetFunctionIndex());
    P::WriteEscapedUInt16(cursor, kSlots);
}

bool SpecialListGeneralFunctionRequestExtended::DeserializeBody(const uint8_t*& cursor)
{
    if (!GetFunctionIndexProperty().IsSet()) {
        return false;
    }
    functions_.clear();
    BodyReader reader(cursor, *this);
    for (uint16_t slot = 0; slot < kSlots; ++slot) {
        FunctionAddress address;
        if (!reader.Record(address, FunctionAddress::kSize)) {
            return false;
        }
        functions_[slot] = address;
    }
    return true;
}

// ---- SpecialListGeneralFunctionSetExtended ----------------------------------

void SpecialListGeneralFunctionSetExtended::SerializeBody(uint8_t*& cursor)
{
    constexpr uint16_t kSlots = SpecialListGeneralFunctionRequestExtended::kSlots;
    P::WriteEscapedUInt16(cursor, GetFunctionIndex());
    P::WriteEscapedUInt16(cursor, kSlots);
    Kelto::IndexedBitField presence(kSlots);
    for (const auto& entry : functions_) {
        if (entry.first < kSlots) {
            presence.Set(entry.first, true);
        }
    }
    presence.Serialize(cursor);
    for (const auto& [slot, address] : functions_) {
        if (slot < kSlots) {
            address.Serialize(cursor);
        }
    }
}

KELTO_DEFINE_MESSAGE_CLASS_ROWS(SpecialList)

} // namespace Kelto::Message
