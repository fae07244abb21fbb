#include "messages/IFBMessages.h"

#include "core/KeltoProtocolUtility.h"
#include "messages/BodyReader.h"
#include "messages/MessageClassTable.h"

namespace Kelto::Message {

namespace P = Kelto::KeltoProtocolUtility;

bool IFBEntry::ReadOne(BodyReader& reader, IFBEntry& entry)
{
    uint16_t input = 0;
    uint16_t mystery = 0;
    uint16_t output = 0;
    if (!(reader.U16(input) && reader.U16(mystery) && reader.U16(output))) {
        return false;
    }
    entry = IFBEntry(input, mystery, output);
    return true;
}

void IFBEntry::WriteOne(uint8_t*& cursor, const IFBEntry& entry)
{
    P::WriteEscapedUInt16(cursor, entry.inputPort_);
    P::WriteEscapedUInt16(cursor, entry.mysteryPort_);
    P::WriteEscapedUInt16(cursor, entry.outputPort_);
}

bool PriorityRangeRequest::DeserializeBody(const uint8_t*& cursor)
{
    BodyReader reader(cursor, *this);
    uint8_t bytes[6] = {};
    if (!reader.Bytes(bytes, sizeof(bytes))) {
        return false;
    }
    // Minimum and count of priority values; the maximum wraps in 8 bits.
    Range* ranges[] = {&ifbPriority_, &trunkIFBPriority_, &trunkPriority_};
    for (int i = 0; i < 3; ++i) {
        const uint8_t minimum = bytes[2 * i];
        ranges[i]->SetMinimum(minimum);
        ranges[i]->SetMaximum(static_cast<uint8_t>(minimum + bytes[2 * i + 1] - 1));
    }
    return true;
}

KELTO_DEFINE_MESSAGE_CLASS_ROWS(IFB)

} // namespace Kelto::Message
