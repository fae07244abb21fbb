#include "messages/PortStateMessages.h"

#include "core/KeltoProtocolUtility.h"
#include "messages/BodyReader.h"
#include "messages/FieldPrinter.h"
#include "messages/MessageClassTable.h"

namespace Kelto::Message {

namespace P = Kelto::KeltoProtocolUtility;

std::string CrosspointForceInhibitInputRequest::ToString() const
{
    return FieldPrinter(KeltoMessage::ToString()).Add("PortIndex", GetPortNumber()).Close();
}

// ---- MicMuteRequest ---------------------------------------------------------

MicMuteRequest::MicMuteRequest(const uint8_t* bytes, size_t length) : MessageBase(bytes, length)
{
    SetRange(kUnset16, kUnset16);
    // The status needs no request parameters, so the frame is read at once.
    Deserialize();
}

void MicMuteRequest::SerializeBody(uint8_t*& cursor)
{
    WriteRange16(cursor, GetRangeStart(), GetRangeCount());
}

bool MicMuteRequest::DeserializeBody(const uint8_t*& cursor)
{
    status_.clear();
    BodyReader reader(cursor, *this);
    while (!reader.AtEnd()) {
        uint8_t byte = 0;
        if (!reader.U8(byte)) {
            // A lone escape byte at the end: nothing more to read.
            break;
        }
        for (int bit = 0; bit < 8; ++bit) {
            status_.push_back(((byte >> bit) & 1) != 0);
        }
    }
    return true;
}

// ---- MirrorStatusRequest ----------------------------------------------------

void MirrorStatusRequest::Synchronize(const KeltoMessage& request)
{
    KeltoMessage::Synchronize(request);
    if (const auto* sent = dynamic_cast<const MirrorStatusRequest*>(&request)) {
        destination_ = sent->destination_;
    }
}

void MirrorStatusRequest::SerializeBody(uint8_t*& cursor)
{
    WriteRange16(cursor, GetRangeStart(), GetRangeCount());
    P::WriteEscapedUInt8(cursor, destination_);
}

bool MirrorStatusRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (destination_ == NotSet || IsRangeRefused(*this, RangeRefusal::Unset16)) {
        return false;
    }
    status_.clear();
    BodyReader reader(cursor, *this);
    return ReadFlagsIntoMap(reader, static_cast<uint16_t>(GetRangeStart()), GetRangeCount(), status_);
}

// ---- SIP numbers ------------------------------------------------------------

bool SIPNumbersCodec::ReadOne(BodyReader& reader, Value& value)
{
    uint16_t first = 0;
    uint16_t second = 0;
    if (!(reader.U16(first) && reader.U16(second))) {
        return false;
    }
    value = {second == kUnset16 ? kUnset16 : first, second};
    return true;
}

void SIPNumbersCodec::WriteOne(uint8_t*& cursor, const Value& value)
{
    P::WriteEscapedUInt16(cursor, value.first);
    P::WriteEscapedUInt16(cursor, value.second);
}

KELTO_DEFINE_MESSAGE_CLASS_ROWS(PortState)

} // namespace Kelto::Message
