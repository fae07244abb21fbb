#include "messages/DeviceInfoMessages.h"

#include "core/KeltoProtocolUtility.h"
#include "messages/MessageClassTable.h"
#include "messages/RangeFamilies.h"

#include <algorithm>

namespace Kelto::Message {

namespace P = Kelto::KeltoProtocolUtility;

namespace {

constexpr size_t kMADIChannels = Kelto::Model::MADIConfigurationModel::CHANNEL_COUNT;

} // namespace

// ---- CapabilityRequest ------------------------------------------------------

bool CapabilityRequest::HasVESKCapability(uint16_t number) const
{
    if (number >= count_ || number >= kCapabilityBits) {
        return false;
    }
    return ((bits_[number / 8] >> (number % 8)) & 1U) != 0;
}

void CapabilityRequest::SetVESKCapability(uint16_t number, bool value)
{
    if (number >= kCapabilityBits) {
        return;
    }
    const uint8_t mask = static_cast<uint8_t>(1U << (number % 8));
    bits_[number / 8] = value ? (bits_[number / 8] | mask) : (bits_[number / 8] & ~mask);
    count_ = std::max<uint16_t>(count_, static_cast<uint16_t>(number + 1));
}

bool CapabilityRequest::DeserializeBody(const uint8_t*& cursor)
{
    BodyReader reader(cursor, *this);
    reader.AcceptShortBody();
    size_t read = 0;
    while (read < bits_.size() && !reader.AtEnd() && reader.U8(bits_[read])) {
        ++read;
    }
    count_ = std::max<uint16_t>(count_, static_cast<uint16_t>(8 * read));
    return true;
}

// ---- HalvoVersionInspect ----------------------------------------------------

void HalvoVersionInspect::Synchronize(const KeltoMessage& request)
{
    KeltoMessage::Synchronize(request);
    if (const auto* sent = dynamic_cast<const HalvoVersionInspect*>(&request)) {
        standby_ = sent->standby_;
    }
}

void HalvoVersionInspect::SerializeBody(uint8_t*& cursor)
{
    // A standby controller is marked in bit 7, as in the licence request.
    const uint8_t standby = standby_.value_or(false) ? 0x80 : 0x00;
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(standby | (GetFrameIndex() & 0x7F)));
}

bool HalvoVersionInspect::DeserializeBody(const uint8_t*& cursor)
{
    if (GetFrameIndex() == kUnset8 || !standby_) {
        return false;
    }
    versions_.clear();
    BodyReader reader(cursor, *this);
    reader.AcceptShortBody();
    // An entry cut short by the body's end is dropped; the ones before it are kept.
    while (!reader.AtEnd()) {
        uint8_t key = 0;
        std::string version;
        if (!(reader.U8(key) && reader.ZeroTerminated(version))) {
            break;
        }
        versions_[key] = version;
    }
    return true;
}

// ---- ActiveMasterControllerRequest ------------------------------------------

void ActiveMasterControllerRequest::SerializeBody(uint8_t*& cursor)
{
    for (int i = 0; i < 3; ++i) {
        P::WriteEscapedUInt8(cursor, 0);
    }
}

bool ActiveMasterControllerRequest::DeserializeBody(const uint8_t*& cursor)
{
    BodyReader reader(cursor, *this);
    reader.AcceptShortBody();
    reader.U8(activeController_);
    return true;
}

// ---- MasterControllerToGantrelMapRequest ------------------------------------

void MasterControllerToGantrelMapRequest::SerializeBody(uint8_t*& cursor)
{
    P::WriteEscapedUInt8(cursor, GetRangeStart());
    P::WriteEscapedUInt8(cursor, GetRangeCount());
}

bool MasterControllerToGantrelMapRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (GetRangeCount() == 0) {
        return GetRangeStart() != 0;
    }
    entries_.clear();
    BodyReader reader(cursor, *this);
    reader.AcceptShortBody();
    const unsigned int end = std::min(static_cast<unsigned int>(GetRangeStart()) + GetRangeCount(), 256U);
    for (unsigned int index = GetRangeStart(); index < end; ++index) {
        uint8_t first = 0;
        uint8_t second = 0;
        if (!(reader.U8(first) && reader.U8(second))) {
            break;
        }
        entries_.emplace(static_cast<uint8_t>(index), std::make_pair(first, second));
    }
    return true;
}

// ---- MachineStatusRequest ---------------------------------------------------

bool MachineStatusRequest::IsSelectionSet() const
{
    return GetRangeStart() != kUnset16 && GetRangeCount() != kUnset16 &&
           GetMachineType() != MachineDefinitions::MachineType::NotSet;
}

void MachineStatusRequest::SerializeBody(uint8_t*& cursor)
{
    if (!IsSelectionSet()) {
        return;
    }
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(GetMachineType()));
    WriteRange16(cursor, GetRangeStart(), GetRangeCount());
}

bool MachineStatusRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (!IsSelectionSet()) {
        return false;
    }
    statuses_.clear();
    BodyReader reader(cursor, *this);
    reader.AcceptShortBody();
    // Machines beyond a short answer have no status (GetStatus tells).
    for (uint32_t i = 0; i < GetRangeCount(); ++i) {
        uint8_t status = 0;
        if (!reader.U8(status)) {
            break;
        }
        statuses_[static_cast<uint16_t>(GetRangeStart() + i)] = MachineStatus(status);
    }
    return true;
}

// ---- MachineVersionRequest --------------------------------------------------

void MachineVersionRequest::SerializeBody(uint8_t*& cursor)
{
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(GetMachineType()));
    P::WriteEscapedUInt16(cursor, GetFunctionIndex());
}

bool MachineVersionRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (GetMachineType() == MachineDefinitions::MachineType::NotSet || !GetFunctionIndexProperty().IsSet()) {
        return false;
    }
    BodyReader reader(cursor, *this);
    reader.AcceptShortBody();
    std::string text;
    uint8_t character = 0;
    while (!reader.AtEnd() && reader.U8(character)) {
        text.push_back(static_cast<char>(character));
    }
    version_ = text.substr(0, text.find('\0'));
    return true;
}

// ---- LicenseInfoRequest -----------------------------------------------------

void LicenseInfoRequest::Synchronize(const KeltoMessage& request)
{
    KeltoMessage::Synchronize(request);
    if (const auto* sent = dynamic_cast<const LicenseInfoRequest*>(&request)) {
        standby_ = sent->standby_;
    }
}

void LicenseInfoRequest::SerializeBody(uint8_t*& cursor)
{
    const uint8_t standby = standby_.value_or(false) ? 0x80 : 0x00;
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(standby | (GetFrameIndex() & 0x7F)));
}

bool LicenseInfoRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (GetFrameIndex() == kUnset8 || !standby_) {
        return false;
    }
    featureFlags_.reset();
    licensedPorts_.reset();
    licensedPELK64Ports_.reset();
    BodyReader reader(cursor, *this);
    reader.AcceptShortBody();
    uint16_t flags = 0;
    if (reader.AtEnd() || !reader.U16(flags)) {
        return true;
    }
    featureFlags_ = flags;
    uint16_t ports = 0;
    if (!reader.U16(ports)) {
        return true;
    }
    if ((flags & 0x0001) != 0) {
        licensedPorts_ = ports;
    }
    uint16_t pelk = 0;
    if ((flags & 0x0008) != 0 && reader.U16(pelk)) {
        licensedPELK64Ports_ = pelk;
    }
    return true;
}

// ---- LicensedPortRequest ----------------------------------------------------

void LicensedPortRequest::Synchronize(const KeltoMessage& request)
{
    KeltoMessage::Synchronize(request);
    if (const auto* sent = dynamic_cast<const LicensedPortRequest*>(&request)) {
        includePELKPortCounts_ = sent->includePELKPortCounts_;
    }
}

void LicensedPortRequest::SerializeBody(uint8_t*& cursor)
{
    if (includePELKPortCounts_.value_or(false)) {
        P::WriteEscapedUInt8(cursor, 1);
    }
}

bool LicensedPortRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (!includePELKPortCounts_) {
        return false;
    }
    const bool withPELK = *includePELKPortCounts_;
    portsByFrame_.clear();
    pelkPortsByFrame_.clear();
    BodyReader reader(cursor, *this);
    // Counted in data bytes, so escaped values do not add phantom frames.
    const size_t values = reader.UnescapedLeft() / (withPELK ? 4 : 2);
    for (size_t i = 0; i < values; ++i) {
        uint16_t ports = 0;
        if (!reader.U16(ports)) {
            return false;
        }
        portsByFrame_.push_back(ports);
    }
    while (withPELK && reader.Has(2)) {
        uint16_t ports = 0;
        reader.U16(ports);
        pelkPortsByFrame_.push_back(ports);
    }
    return true;
}

// ---- MADIConfigRequest ------------------------------------------------------

void MADIConfigRequest::SerializeBody(uint8_t*& cursor)
{
    P::WriteEscapedUInt16(cursor, GetFunctionIndex());
}

bool MADIConfigRequest::ReadRecord(BodyReader& reader)
{
    uint8_t tag = 0;
    uint8_t length = 0;
    if (!(reader.U8(tag) && reader.U8(length))) {
        return false;
    }
    uint8_t byte = 0;
    switch (tag) {
    case 0:
    case 1:
    case 2:
    case 5: {
        if (!reader.U8(byte)) {
            return false;
        }
        Property<uint8_t>& target = tag == 0   ? model_.tag0Value
                                    : tag == 1 ? model_.tag1Value
                                    : tag == 2 ? model_.tag2Value
                                               : model_.tag5Value;
        target = byte;
        return true;
    }
    case 3: {
        uint16_t value = 0;
        if (!reader.U16(value)) {
            return false;
        }
        model_.tag3Value = value;
        return true;
    }
    case 4: {
        // Entries beyond the table are stepped over, keeping the records aligned.
        for (size_t entry = 0; entry < length; ++entry) {
            if (!reader.U8(byte)) {
                return false;
            }
            if (entry < kMADIChannels) {
                model_.channelValues[entry] = byte;
            }
        }
        return true;
    }
    case 6: {
        std::vector<bool> flags;
        if (!reader.Bits(flags, length)) {
            return false;
        }
        for (size_t entry = 0; entry < flags.size() && entry < kMADIChannels; ++entry) {
            model_.channelFlags[entry] = static_cast<bool>(flags[entry]);
        }
        return true;
    }
    default:
        return reader.SkipRaw(length);
    }
}

bool MADIConfigRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (!GetFunctionIndexProperty().IsSet()) {
        return false;
    }
    model_ = Kelto::Model::MADIConfigurationModel(GetFunctionIndex());
    BodyReader reader(cursor, *this);
    reader.AcceptShortBody();
    // The records that the body holds are kept; reading stops at its end.
    uint8_t records = 0;
    if (!reader.U8(records)) {
        return true;
    }
    for (unsigned int i = 0; i < records && ReadRecord(reader); ++i) {
    }
    return true;
}

// ---- IPParametersRequest ----------------------------------------------------

bool IPParametersRequestAdapter::Deserialize(BodyReader& reader)
{
    return reader.U8(flags_) && reader.U32(ip_) && reader.U32(subnet_) && reader.U32(gateway_) &&
           reader.U16(port_) && reader.Record(mac_, 6);
}

bool IPParametersRequest::DeserializeBody(const uint8_t*& cursor)
{
    BodyReader reader(cursor, *this);
    reader.AcceptShortBody();
    reader.U8(validity_) && left_.Deserialize(reader) && right_.Deserialize(reader);
    return true;
}

KELTO_DEFINE_MESSAGE_CLASS_ROWS(DeviceInfo)

} // namespace Kelto::Message
