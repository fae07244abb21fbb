/*
 * Converts port allocation data between message bodies and objects: the frame and card table, the
 * cloud frame's port types and reservations, and the per-port table. Record classes decode their
 * own bytes without a bounds check, so the messages hand them to BodyReader with their size. Cloud
 * messages translate between absolute port numbers in the maps and positions relative to the cloud
 * frame on the wire, which requires the cloud frame's starting port to be set first.
 */
#include "messages/PortAllocationMessages.h"

#include "core/KeltoProtocolUtility.h"
#include "messages/BodyReader.h"
#include "messages/MessageClassTable.h"

namespace Kelto::Message {

namespace P = Kelto::KeltoProtocolUtility;

namespace {

// The cloud bodies count ports from the cloud frame's first port.
template <class Message>
uint16_t RelativeFirstPort(const Message& message)
{
    // With a cloud frame starting at port 100, range start 105 is sent as 5. The subtraction is
    // done in int, hence the cast back to 16 bits.
    return static_cast<uint16_t>(message.GetRangeStart() - message.GetCloudFrameStartingPortIndex());
}

// The cloud frame's starting port is required as well as the range, because the answer's items are
// keyed from it.
template <class Message>
bool IsCloudReadRefused(const Message& message)
{
    return message.GetRangeStart() == kUnset16 || message.GetRangeCount() == kUnset16 ||
           !message.IsCloudFrameStartingPortIndexSet();
}

// Writes one bit per port, set where the map holds a non-zero value. A port stored with zero or
// false is sent like a port that is not in the map. With a cloud frame starting at 100, a true
// entry for port 103 sets bit 3.
template <class Message, typename Value>
void WriteCloudBits(uint8_t*& cursor, const Message& message, const std::map<uint16_t, Value>& map)
{
    WritePresenceBits(cursor, 0, message.GetRangeCount(), [&] {
        std::map<uint16_t, bool> relative;
        for (const auto& [port, value] : map) {
            if (static_cast<int>(value) != 0) {
                relative[static_cast<uint16_t>(port - message.GetCloudFrameStartingPortIndex())] = true;
            }
        }
        return relative;
    }());
}

} // namespace

// ---- Records ----------------------------------------------------------------

void PortAllocationCardGroup::Serialize(uint8_t*&) const {}

bool PortAllocationCardGroup::Deserialize(const uint8_t*& cursor)
{
    // Both bytes count in blocks of eight ports: 2 and 3 mean start port 16 and 24 ports. They are
    // read in separate statements to keep the wire order.
    startPort_ = static_cast<uint16_t>(P::ReadEscapedUInt8(cursor) * 8);
    portCount_ = static_cast<uint16_t>(P::ReadEscapedUInt8(cursor) * 8);
    return true;
}

void PortAllocationCardData::Serialize(uint8_t*&) const {}

// Reads the type, the port maximum in eights and then every group. The groups are read without a
// check of their own, so kSize has to cover them too.
bool PortAllocationCardData::Deserialize(const uint8_t*& cursor)
{
    type_ = P::ReadEscapedUInt8(cursor);
    maxPorts_ = static_cast<uint8_t>(P::ReadEscapedUInt8(cursor) * 8);
    for (auto& group : groups_) {
        group.Deserialize(cursor);
    }
    return true;
}

void PortAllocationFrame::Serialize(uint8_t*&) const {}

// Takes only the card count and creates that many cards numbered by slot from 0. Their data comes
// later in the body, through DeserializeCardData.
bool PortAllocationFrame::Deserialize(const uint8_t*& cursor)
{
    const uint8_t cards = P::ReadEscapedUInt8(cursor);
    cards_.clear();
    for (unsigned int slot = 0; slot < cards; ++slot) {
        cards_.emplace_back(static_cast<uint8_t>(slot));
    }
    return true;
}

// Fills the cards made by Deserialize, in slot order, so it must run after it. A frame without
// cards reads nothing and succeeds.
bool PortAllocationFrame::DeserializeCardData(BodyReader& reader)
{
    for (auto& card : cards_) {
        if (!reader.Record(card, PortAllocationCardData::kSize)) {
            return false;
        }
    }
    return true;
}

void SkarnPortAllocationTablePortAllocation::Serialize(uint8_t*& cursor) const
{
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(type_));
    P::WriteEscapedUInt8(cursor, instanceIndex_);
}

bool SkarnPortAllocationTablePortAllocation::Deserialize(const uint8_t*& cursor)
{
    type_ = static_cast<IntercomDefinitions::PortConnectionType>(P::ReadEscapedUInt8(cursor));
    instanceIndex_ = P::ReadEscapedUInt8(cursor);
    return true;
}

// ---- PortAllocationRequest --------------------------------------------------

bool PortAllocationRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (GetBodySize() == 0) {
        return false;
    }
    BodyReader reader(cursor, *this);
    uint8_t frameCount = 0;
    if (!reader.U8(frameCount)) {
        return false;
    }
    // The count is a single byte, so at most 255 frames are created before the reader checks their
    // records.
    std::vector<PortAllocationFrame> frames(frameCount);
    for (auto& frame : frames) {
        if (!reader.Record(frame, 1)) {
            return false;
        }
    }
    // A second pass is needed because the card counts of all frames come before any card data. For
    // two frames with 2 and 1 cards, the body holds 2, the counts 2 and 1, then three card
    // records.
    for (auto& frame : frames) {
        if (!frame.DeserializeCardData(reader)) {
            return false;
        }
    }
    // Only a whole table replaces the previous one.
    frames_ = std::move(frames);
    return true;
}

// ---- Cloud frame ports ------------------------------------------------------

void PortAllocationCloudRequest::SerializeBody(uint8_t*& cursor)
{
    WriteRange16(cursor, RelativeFirstPort(*this), GetRangeCount());
}

bool PortAllocationCloudRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (IsCloudReadRefused(*this)) {
        return false;
    }
    types_.clear();
    BodyReader reader(cursor, *this);
    return ReadRangeItems<ByteItems<IntercomDefinitions::CloudConnectionType>>(
        reader, GetCloudFrameStartingPortIndex(), GetRangeCount(), types_);
}

void PortAllocationCloudSet::SerializeBody(uint8_t*& cursor)
{
    const uint16_t first = RelativeFirstPort(*this);
    WriteRange16(cursor, first, GetRangeCount());
    // Bits count from the cloud frame's first port, as the first port does.
    WritePresenceAndValues<ByteItems<IntercomDefinitions::CloudConnectionType>>(
        cursor, GetCloudFrameStartingPortIndex(), GetRangeCount(), types_);
}

bool ReservedPortRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (IsCloudReadRefused(*this)) {
        return false;
    }
    reserved_.clear();
    BodyReader reader(cursor, *this);
    return ReadFlagsIntoMap(reader, GetCloudFrameStartingPortIndex(), GetRangeCount(), reserved_);
}

void ReservedPortSet::SerializeBody(uint8_t*& cursor)
{
    WriteRange16(cursor, RelativeFirstPort(*this), GetRangeCount());
    // Two bit fields of equal length follow the range: first the ports to change, then their new
    // state. A port that is true in changed_ and false in reserved_ is sent as 1 and 0.
    WriteCloudBits(cursor, *this, changed_);
    WriteCloudBits(cursor, *this, reserved_);
}

// ---- Per-port allocation table ----------------------------------------------

bool SkarnPortAllocationTableRequest::DeserializeBody(const uint8_t*& cursor)
{
    entries_.clear();
    BodyReader reader(cursor, *this);
    // The body carries no entry count, so entries are read until it ends. An empty body gives an
    // empty table and still succeeds.
    while (!reader.AtEnd()) {
        SkarnPortAllocationTablePortAllocation entry;
        if (!reader.Record(entry, SkarnPortAllocationTablePortAllocation::kSize)) {
            // A trailing half entry: keep the whole ones.
            break;
        }
        entries_.push_back(entry);
    }
    // The port count is taken from the entries actually read, so it matches the table after every
    // answer.
    SetPortCount(static_cast<uint16_t>(entries_.size()));
    return true;
}

// Sends neither count nor port numbers; only an entry's position in the list identifies it, so the
// order of entries_ matters.
void SkarnPortAllocationTableSet::SerializeBody(uint8_t*& cursor)
{
    for (const auto& entry : entries_) {
        entry.Serialize(cursor);
    }
}

KELTO_DEFINE_MESSAGE_CLASS_ROWS(PortAllocation)

} // namespace Kelto::Message
