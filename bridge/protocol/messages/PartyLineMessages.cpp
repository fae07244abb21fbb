/*
 * Writes and parses the bodies of the extended party-line messages. Each body starts with the
 * function index and the port range; the set message adds presence bits and 2-bit codes. Answers
 * are keyed by port from the range held in the object, so the request's parameters must be in
 * place before parsing.
 */
#include "messages/PartyLineMessages.h"

#include "core/KeltoProtocolUtility.h"
#include "messages/BodyReader.h"
#include "messages/MessageClassTable.h"

namespace Kelto::Message {

namespace P = Kelto::KeltoProtocolUtility;

namespace {

template <class Message>
void WriteIndexAndRange(uint8_t*& cursor, const Message& message)
{
    P::WriteEscapedUInt16(cursor, message.GetFunctionIndex());
    WriteRange16(cursor, message.GetRangeStart(), message.GetRangeCount());
}

// True while the index, range start or count is unset; the answer's items could not be tied to
// ports then. Callers test this before clearing, so a refusal keeps earlier results.
template <class Message>
bool IsPortRangeReadRefused(const Message& message)
{
    return !message.GetFunctionIndexProperty().IsSet() || message.GetRangeStart() == kUnset16 ||
           message.GetRangeCount() == kUnset16;
}

} // namespace

// ---- PartyLineRequestExtended -----------------------------------------------

void PartyLineRequestExtended::SerializeBody(uint8_t*& cursor)
{
    WriteIndexAndRange(cursor, *this);
}

bool PartyLineRequestExtended::DeserializeBody(const uint8_t*& cursor)
{
    if (IsPortRangeReadRefused(*this)) {
        return false;
    }
    participation_.clear();
    BodyReader reader(cursor, *this);
    const unsigned int count = GetRangeCount();
    unsigned int stored = 0;
    // Four 2-bit codes per byte, lowest bits first.
    while (stored < count) {
        uint8_t byte = 0;
        if (!reader.U8(byte)) {
            participation_.clear();
            return false;
        }
        for (unsigned int pair = 0; pair < 4 && stored < count; ++pair, ++stored) {
            // The constructor keeps only the low two bits, so the shift needs no mask. With start
            // 10, byte 0x39 gives port 10 code 1, port 11 code 2, port 12 code 3 and port 13 code
            // 0.
            participation_[static_cast<uint16_t>(GetRangeStart() + stored)] =
                PortPartyLineParticipation(static_cast<uint8_t>(byte >> (2 * pair)));
        }
    }
    return true;
}

std::string PartyLineRequestExtended::ToString() const
{
    // The second number is start plus count, not the last port: start 10 and count 5 print 10-15.
    return KeltoMessage::ToString() + "{Index=" + std::to_string(GetFunctionIndex()) +
           ", PortRange=" + std::to_string(GetRangeStart()) + "-" +
           std::to_string(static_cast<unsigned int>(GetRangeStart()) + GetRangeCount()) + "}";
}

// ---- PartyLineSetExtended ---------------------------------------------------

void PartyLineSetExtended::SerializeBody(uint8_t*& cursor)
{
    const uint16_t start = GetRangeStart();
    const uint16_t count = GetRangeCount();
    WriteIndexAndRange(cursor, *this);
    WritePresenceBits(cursor, start, count, participation_);
    const auto codes = ValuesInRange(start, count, participation_);
    // Sized by the codes found, two bits each, low bit first: codes 1 and 2 set bits 0 and 3.
    Kelto::IndexedBitField field(static_cast<unsigned int>(2 * codes.size()));
    for (size_t j = 0; j < codes.size(); ++j) {
        field.Set(static_cast<int>(2 * j), (codes[j].GetCode() & 0x01) != 0);
        field.Set(static_cast<int>(2 * j + 1), (codes[j].GetCode() & 0x02) != 0);
    }
    field.Serialize(cursor);
}

// ---- PartyLineKeyRequestExtended --------------------------------------------

void PartyLineKeyRequestExtended::SerializeBody(uint8_t*& cursor)
{
    WriteIndexAndRange(cursor, *this);
}

bool PartyLineKeyRequestExtended::DeserializeBody(const uint8_t*& cursor)
{
    if (IsPortRangeReadRefused(*this)) {
        return false;
    }
    talk_.clear();
    listen_.clear();
    BodyReader reader(cursor, *this);
    const uint16_t start = GetRangeStart();
    // The listen flags follow the talk flags in the body, so a failed talk read skips the listen
    // read.
    return ReadFlagsIntoMap(reader, start, GetRangeCount(), talk_) &&
           ReadFlagsIntoMap(reader, start, GetRangeCount(), listen_);
}

KELTO_DEFINE_MESSAGE_CLASS_ROWS(PartyLine)

} // namespace Kelto::Message
