#include "messages/AudioLevelMessages.h"

#include "core/KeltoProtocolUtility.h"
#include "messages/BodyReader.h"
#include "messages/FieldPrinter.h"
#include "messages/MessageClassTable.h"

namespace Kelto::Message {

namespace P = Kelto::KeltoProtocolUtility;
using IntercomDefinitions::Gain;

// ---- Trims ------------------------------------------------------------------

void TrimRequest::SerializeBody(uint8_t*& cursor)
{
    WriteRange16(cursor, GetRangeStart(), GetRangeCount());
}

bool TrimRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (IsRangeRefused(*this, RangeRefusal::Unset16)) {
        return false;
    }
    input_.clear();
    output_.clear();
    BodyReader reader(cursor, *this);
    for (unsigned int i = 0; i < GetRangeCount(); ++i) {
        uint8_t input = 0;
        uint8_t output = 0;
        if (!(reader.U8(input) && reader.U8(output))) {
            input_.clear();
            output_.clear();
            return false;
        }
        const auto port = static_cast<uint16_t>(GetRangeStart() + i);
        input_[port] = input;
        output_[port] = output;
    }
    return true;
}

bool GainPairCodec::ReadOne(BodyReader& reader, Value& value)
{
    uint8_t input = 0;
    uint8_t output = 0;
    if (!(reader.U8(input) && reader.U8(output))) {
        return false;
    }
    value = {static_cast<Gain>(input), static_cast<Gain>(output)};
    return true;
}

void GainPairCodec::WriteOne(uint8_t*& cursor, const Value& value)
{
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(value.first));
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(value.second));
}

// ---- VolumeRequest ----------------------------------------------------------

uint8_t VolumeRequest::GetVolume(uint16_t function) const
{
    const uint32_t first = GetRangeStart();
    if (function < first || function >= first + GetRangeCount()) {
        return 0;
    }
    const auto found = volumes_.find(function);
    return found == volumes_.end() ? 0 : found->second;
}

void VolumeRequest::Synchronize(const KeltoMessage& request)
{
    KeltoMessage::Synchronize(request);
    if (const auto* sent = dynamic_cast<const VolumeRequest*>(&request)) {
        volumeType_ = sent->volumeType_;
    }
}

void VolumeRequest::SerializeBody(uint8_t*& cursor)
{
    P::WriteEscapedUInt16(cursor, GetPortNumber());
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(volumeType_));
    WriteRange16(cursor, GetRangeStart(), GetRangeCount());
}

bool VolumeRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (GetPortNumber() == kUnset16 || volumeType_ == IntercomDefinitions::VolumeType::NotSet ||
        IsRangeRefused(*this, RangeRefusal::BothZero)) {
        return false;
    }
    volumes_.clear();
    BodyReader reader(cursor, *this);
    if (!ReadRangeItems<ByteItems<uint8_t>>(reader, GetRangeStart(), GetRangeCount(), volumes_)) {
        return false;
    }
    return true;
}

std::string VolumeRequest::ToString() const
{
    const char* type = "Unknown";
    if (volumeType_ == IntercomDefinitions::VolumeType::Crosspoint) {
        type = "Crosspoint";
    } else if (volumeType_ == IntercomDefinitions::VolumeType::PartyLine) {
        type = "PartyLine";
    }
    return FieldPrinter(KeltoMessage::ToString()).Add("PortIndex", GetPortNumber()).Add("Type", type).Close();
}

// ---- Gain table -------------------------------------------------------------

void VolumeTableEntry::Serialize(uint8_t*& cursor) const
{
    P::WriteEscapedUInt16(cursor, mixerMultiplier_);
    P::WriteString(cursor, gainAlpha_.substr(0, kAlphaWidth), kAlphaWidth);
}

bool VolumeTableEntry::Deserialize(const uint8_t*& cursor)
{
    mixerMultiplier_ = P::ReadEscapedUInt16(cursor);
    gainAlpha_ = P::ReadString(cursor, kAlphaWidth);
    return true;
}

void VolumeTableRequest::Synchronize(const KeltoMessage& request)
{
    KeltoMessage::Synchronize(request);
    if (const auto* sent = dynamic_cast<const VolumeTableRequest*>(&request)) {
        alphaSizeConfiguration_ = sent->alphaSizeConfiguration_;
        multiAlphaSize_ = sent->multiAlphaSize_;
    }
}

bool VolumeTableRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (!alphaSizeConfiguration_.IsSet() || !multiAlphaSize_.IsSet()) {
        return false;
    }
    BodyReader reader(cursor, *this);
    uint16_t rows = 0;
    if (!reader.U16(rows)) {
        return false;
    }
    std::vector<VolumeTableEntry> table;
    for (uint16_t i = 0; i < rows; ++i) {
        VolumeTableEntry entry(i);
        if (!reader.Record(entry, VolumeTableEntry::kSize)) {
            return false;
        }
        table.push_back(entry);
    }
    table_ = std::move(table);
    return true;
}

// ---- Remote volumes ---------------------------------------------------------

bool RemoteVolumeEnableSet::DeserializeBody(const uint8_t*& cursor)
{
    BodyReader reader(cursor, *this);
    uint16_t first = 0;
    uint16_t count = 0;
    if (!(reader.U16(first) && reader.U16(count))) {
        return false;
    }
    std::map<uint16_t, bool> flags;
    if (!ReadFlagsIntoMap(reader, first, count, flags)) {
        return false;
    }
    SetRange(first, count);
    items_ = std::move(flags);
    return true;
}

void RemoteVolumeQuery::SerializeBody(uint8_t*& cursor)
{
    P::WriteEscapedUInt16(cursor, GetPortNumber());
}

bool RemoteVolumeQuery::DeserializeBody(const uint8_t*& cursor)
{
    if (GetPortNumber() == kUnset16) {
        return false;
    }
    gains_.clear();
    BodyReader reader(cursor, *this);
    uint16_t count = 0;
    if (!reader.U16(count)) {
        return false;
    }
    for (uint16_t i = 0; i < count; ++i) {
        uint8_t bytes[4] = {};
        if (!reader.Bytes(bytes, sizeof(bytes))) {
            gains_.clear();
            return false;
        }
        const Kelto::Model::FunctionAddressModel address(
            bytes[0], static_cast<IntercomDefinitions::FunctionType>(bytes[1] >> 4),
            static_cast<uint16_t>(((bytes[1] & 0x0F) << 8) | bytes[2]));
        // The first entry of an address that comes twice is kept.
        gains_.emplace(address, static_cast<IntercomDefinitions::DIMGain>(bytes[3]));
    }
    return true;
}

KELTO_DEFINE_MESSAGE_CLASS_ROWS(AudioLevel)

} // namespace Kelto::Message
