#include "messages/AssignmentGroupMessages.h"

#include "core/KeltoProtocolUtility.h"
#include "messages/BodyReader.h"
#include "messages/MessageClassTable.h"

namespace Kelto::Message {

namespace P = Kelto::KeltoProtocolUtility;

namespace {

void WriteAddresses(uint8_t*& cursor, const std::vector<FunctionAddress>& addresses)
{
    P::WriteEscapedUInt16(cursor, static_cast<uint16_t>(addresses.size()));
    for (const auto& address : addresses) {
        address.Serialize(cursor);
    }
}

} // namespace

// ---- AssignmentGroupRequest -------------------------------------------------

void AssignmentGroupRequest::SerializeBody(uint8_t*& cursor)
{
    P::WriteEscapedUInt16(cursor, GetFunctionIndex());
}

bool AssignmentGroupRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (!GetFunctionIndexProperty().IsSet()) {
        return false;
    }
    members_.clear();
    BodyReader reader(cursor, *this);
    uint16_t count = 0;
    if (!reader.U16(count)) {
        return false;
    }
    // A count larger than the body fails at the first missing address.
    for (uint16_t i = 0; i < count; ++i) {
        FunctionAddress address;
        if (!reader.Record(address, FunctionAddress::kSize)) {
            members_.clear();
            return false;
        }
        members_.push_back(address);
    }
    return true;
}

// ---- AssignmentGroupSet -----------------------------------------------------

void AssignmentGroupSet::SerializeBody(uint8_t*& cursor)
{
    P::WriteEscapedUInt16(cursor, GetFunctionIndex());
    P::WriteEscapedUInt8(cursor, deleteAll_ ? 1 : 0);
    WriteAddresses(cursor, removed_);
    WriteAddresses(cursor, added_);
}

// ---- RelayRequestExtended ---------------------------------------------------

void RelayRequestExtended::SerializeBody(uint8_t*& cursor)
{
    WriteRange16(cursor, GetRangeStart(), GetRangeCount());
}

bool RelayRequestExtended::DeserializeBody(const uint8_t*& cursor)
{
    if (IsRangeRefused(*this, RangeRefusal::BothZero)) {
        return false;
    }
    models_.clear();
    BodyReader reader(cursor, *this);
    for (unsigned int i = 0; i < GetRangeCount(); ++i) {
        uint16_t first = 0;
        uint16_t second = 0;
        if (!(reader.U16(first) && reader.U16(second))) {
            models_.clear();
            return false;
        }
        const auto relay = static_cast<uint16_t>(GetRangeStart() + i);
        Kelto::Model::RelayModel model(relay);
        model.firstIndex = first;
        model.secondIndex = second;
        models_[relay] = model;
    }
    return true;
}

// ---- DIM messages -----------------------------------------------------------

void DIMMembershipRequestExtended::SerializeBody(uint8_t*& cursor)
{
    P::WriteEscapedUInt16(cursor, GetDIMIndex());
    WriteRange16(cursor, GetRangeStart(), GetRangeCount());
}

bool DIMMembershipRequestExtended::DeserializeBody(const uint8_t*& cursor)
{
    if (GetDIMIndex() == kUnset16 || IsRangeRefused(*this, RangeRefusal::Unset16)) {
        return false;
    }
    members_.clear();
    BodyReader reader(cursor, *this);
    return ReadFlagsIntoMap(reader, static_cast<uint16_t>(GetRangeStart()), GetRangeCount(), members_);
}

void DIMNameRequestExtended::SerializeBody(uint8_t*& cursor)
{
    P::WriteEscapedUInt16(cursor, GetDIMIndex());
}

bool DIMNameRequestExtended::DeserializeBody(const uint8_t*& cursor)
{
    if (GetDIMIndex() == kUnset16) {
        return false;
    }
    BodyReader reader(cursor, *this);
    std::string name;
    if (!reader.Text(name, kNameWidth)) {
        return false;
    }
    name_ = name;
    return true;
}

void DIMVolumeRequestExtended::SerializeBody(uint8_t*& cursor)
{
    P::WriteEscapedUInt16(cursor, GetDIMIndex());
}

bool DIMVolumeRequestExtended::DeserializeBody(const uint8_t*& cursor)
{
    if (GetDIMIndex() == kUnset16) {
        return false;
    }
    BodyReader reader(cursor, *this);
    return reader.U16(volume_);
}

KELTO_DEFINE_MESSAGE_CLASS_ROWS(AssignmentGroup)

} // namespace Kelto::Message
