#include "messages/SingleByteRequest.h"

#include "messages/KeyAssignmentRecords.h"
#include "messages/MessageClassTable.h"

#include "core/DeviceCode.h"
#include "core/KeltoProtocolUtility.h"
#include "core/StringUtility.h"

namespace Kelto::Message {

namespace {

using AlphaSize = IntercomDefinitions::AlphaSize;

constexpr uint16_t kDefaultAlphaCharacters = 4;
constexpr uint16_t kDefaultMaxMatrices = 31;
constexpr uint32_t kConfigFlagTwoFrameFamily = 1U << 17;

bool ReadByteInto(BodyReader& reader, uint16_t& field)
{
    uint8_t value = 0;
    if (!reader.U8(value)) {
        return false;
    }
    field = value;
    return true;
}

} // namespace

std::string SingleByteRequest::GetOperationString(Operation operation)
{
    switch (operation) {
    case Unspecified:
        return "Unspecified";
    case Disconnect:
        return "Disconnect";
    case IDRequest:
        return "IDRequest";
    case ZombieIDRequest:
        return "ZombieIDRequest";
    case NewIDRequest:
        return "NewIDRequest";
    }
    return "";
}

void SingleByteRequest::SerializeBody(uint8_t*& cursor)
{
    KeltoProtocolUtility::WriteEscapedUInt8(cursor, operation_);
}

bool SingleByteRequest::DeserializeBody(const uint8_t*& cursor)
{
    BodyReader reader(cursor, *this);
    uint8_t operation = 0;
    if (!reader.U8(operation)) {
        return accepted_;
    }
    operation_ = static_cast<Operation>(operation);
    switch (operation_) {
    case Disconnect:
        accepted_ = true;
        break;
    case IDRequest:
        accepted_ = ReadOldForm(reader);
        break;
    case NewIDRequest:
        accepted_ = ReadNewForm(reader);
        break;
    default:
        break;
    }
    return accepted_;
}

bool SingleByteRequest::ReadOldForm(BodyReader& reader)
{
    uint8_t status = 0;
    if (!reader.U8(status)) {
        return false;
    }
    status_ = status;
    if (!(reader.U16(ins_) && reader.U16(outs_) && reader.U16(ports_))) {
        return false;
    }
    for (uint16_t* field : {&pgms_, &partyLines_, &ifbs_, &specialLists_, &relays_, &isos_, &slFunctions_, &frames_,
                            &ioCards_, &tavs_, &setupPagesPerPort_, &panelsPerPort_}) {
        if (!ReadByteInto(reader, *field)) {
            return false;
        }
    }
    if (!(reader.U16(digitalInputs_) && ReadByteInto(reader, dims_) && ReadByteInto(reader, groups_) &&
          reader.U32(sfBitmap_))) {
        return false;
    }

    version_ = 0;
    uplResources_ = 0;
    blockInhibits_ = 0;
    uplStatements_ = 0;
    keys_ = OldFormLayout::kKeys;
    talkLevels_ = OldFormLayout::kTalkLevels;
    listenLevels_ = OldFormLayout::kListenLevels;
    specialFunctions_ = dims_ != 0 ? 12 : 11;
    SetLaterFieldsToDefaults();
    ComputeUIOs();
    if (frames_ == 0) {
        frames_ = 1;
    }
    return true;
}

bool SingleByteRequest::ReadNewForm(BodyReader& reader)
{
    if (!(reader.U16(status_) && reader.U16(version_))) {
        return false;
    }
    if (version_ == 0) {
        return true;
    }
    for (uint16_t* field : {&ports_, &partyLines_, &ifbs_, &specialLists_, &relays_, &isos_, &groups_,
                            &uplResources_, &specialFunctions_, &digitalInputs_, &blockInhibits_, &uplStatements_,
                            &dims_, &slFunctions_, &frames_, &ioCards_, &tavs_, &panelsPerPort_,
                            &setupPagesPerPort_, &keys_, &talkLevels_, &listenLevels_}) {
        if (!reader.U16(*field)) {
            return false;
        }
    }
    ComputeUIOs();
    ins_ = ports_;
    outs_ = ports_;
    pgms_ = 0;
    sfBitmap_ = 0xFFFFFFFF;
    SetLaterFieldsToDefaults();

    // Each row below belongs to a layout version; a version stops after its last row.
    uint16_t value = 0;
    if (version_ < 2) {
        return true;
    }
    if (!reader.U16(value)) {
        return false;
    }
    configFlags_ = value;
    if (version_ < 3) {
        return true;
    }
    if (!reader.U16(autoDials_)) {
        return false;
    }
    if (version_ < 4) {
        return true;
    }
    if (!reader.U16(alphaSize_)) {
        return false;
    }
    if (version_ < 5) {
        return true;
    }
    for (AlphaSize size : {AlphaSize::Four, AlphaSize::Six, AlphaSize::Eight}) {
        if (!reader.U16(value)) {
            return false;
        }
        alphaChangeCounters_[size] = value;
    }
    if (!reader.U16(maxMatricesOld_)) {
        return false;
    }
    if (version_ < 6) {
        return true;
    }
    if (!reader.U16(value)) {
        return false;
    }
    alphaChangeCounters_[AlphaSize::EightWide] = value;
    if (version_ < 7) {
        return true;
    }
    if (!(reader.U16(assignmentGroups_) && reader.U16(ifbSpecialLists_))) {
        return false;
    }
    if (version_ < 8) {
        return true;
    }
    for (int frame = 0; frame < 8; ++frame) {
        if (!reader.U16(portsInFrame_[frame])) {
            return false;
        }
    }
    if (version_ < 9) {
        return true;
    }
    if (!(reader.U16(portsWithLabels_) && reader.U16(maxLabelsPerPort_))) {
        return false;
    }
    if (version_ < 10) {
        return true;
    }
    std::string name;
    if (!reader.Text(name, 4)) {
        return false;
    }
    intercomName_ = StringUtility::TrimSpacesRight(name);
    if (version_ < 11) {
        return true;
    }
    if (!reader.U16(myFrameID_)) {
        return false;
    }
    if (version_ < 12) {
        return true;
    }
    if (!(reader.U16(newAlarmCounter_) && reader.U16(changedAlarmCounter_))) {
        return false;
    }
    if (version_ < 13) {
        return true;
    }
    for (int frame = 0; frame < 8; ++frame) {
        if (!reader.U16(slotsInFrame_[frame])) {
            return false;
        }
    }
    if (version_ < 14) {
        return true;
    }
    for (int frame = 0; frame < 8; ++frame) {
        if (!reader.U16(value)) {
            return false;
        }
        frameType_[frame] = static_cast<uint8_t>(value);
    }
    if (version_ < 15) {
        return true;
    }
    if (!reader.U16(value)) {
        return false;
    }
    configFlags_ |= static_cast<uint32_t>(value) << 16;
    if (version_ < 16) {
        return true;
    }
    for (int frame = 8; frame < kFrameSlots; ++frame) {
        if (!(reader.U16(portsInFrame_[frame]) && reader.U16(value) && reader.U16(slotsInFrame_[frame]))) {
            return false;
        }
        frameType_[frame] = static_cast<uint8_t>(value);
    }
    if (version_ < 17) {
        return true;
    }
    if (!reader.U16(maxMatricesNew_)) {
        return false;
    }
    if (version_ < 18) {
        return true;
    }
    if (!(reader.U16(sipPorts_[0]) && reader.U16(sipNameCounter_))) {
        return false;
    }
    sipServers_ = 1;
    if (version_ < 19) {
        return true;
    }
    if (!(reader.U16(maxEnhancedTallies_) && reader.U16(maxFixedTallies_))) {
        return false;
    }
    if (version_ < 20) {
        return true;
    }
    if (!reader.U16(sipServers_)) {
        return false;
    }
    // Ports of servers beyond the table are read and dropped.
    for (uint32_t server = 1; server < sipServers_; ++server) {
        if (!reader.U16(value)) {
            return false;
        }
        if (server < kSIPServerSlots) {
            sipPorts_[server] = value;
        }
    }
    if (version_ < 21) {
        return true;
    }
    if (!reader.U16(descriptionCounter_)) {
        return false;
    }
    if (version_ < 22) {
        return true;
    }
    if (!(reader.U16(tav4186_) && reader.U16(tav4186Pages_))) {
        return false;
    }
    if (version_ < 23) {
        return true;
    }
    if (!(reader.U16(portsWithRemoteVols_) && reader.U16(remoteVolsPerPort_))) {
        return false;
    }
    if (version_ < 24) {
        return true;
    }
    if (!reader.U16(value)) {
        return false;
    }
    deviceType_ = static_cast<uint8_t>(value);
    if (version_ < 25) {
        return true;
    }
    return reader.U16(value);
}

void SingleByteRequest::SetLaterFieldsToDefaults()
{
    configFlags_ = 0;
    autoDials_ = 0;
    alphaSize_ = kDefaultAlphaCharacters;
    maxMatricesOld_ = kDefaultMaxMatrices;
    myFrameID_ = 0;
    assignmentGroups_ = 0;
    ifbSpecialLists_ = 0;
    alphaChangeCounters_.clear();
    portsWithLabels_ = 0;
    maxLabelsPerPort_ = 0;
    newAlarmCounter_ = 0;
    changedAlarmCounter_ = 0;
    sipNameCounter_ = 0;
    maxEnhancedTallies_ = 0;
    maxFixedTallies_ = 0;
    sipServers_ = 0;
    descriptionCounter_ = 0;
    tav4186_ = 0;
    tav4186Pages_ = 0;
    portsWithRemoteVols_ = 0;
    remoteVolsPerPort_ = 0;
}

void SingleByteRequest::ComputeUIOs()
{
    const uint32_t larger = relays_ > digitalInputs_ ? relays_ : digitalInputs_;
    uios_ = static_cast<uint16_t>((larger + 15) / 16);
}

uint16_t SingleByteRequest::GetFunctionCount(IntercomDefinitions::FunctionType type) const
{
    switch (static_cast<uint8_t>(type)) {
    case 0:
    case 10:
        return GetPorts();
    case 1:
        return GetPartyLines();
    case 2:
        return GetIFBs();
    case 3:
        return GetSpecialLists();
    case 4:
        return GetRelays();
    case 5:
        return GetISOs();
    case 6:
        return GetSpecialFunctions();
    case 8:
        return GetGroups();
    case 9:
        return GetUPLResources();
    case 12:
        return GetAutoDials();
    case 13:
        return GetAssignmentGroups();
    case 14:
        return GetIFBSpecialLists();
    case 32:
        return GetDIMs();
    case 33:
        return GetDigitalInputs();
    case 42:
        return GetUPLStatements();
    case 55:
        return GetTAVs();
    case 64:
        return GetSIPServers();
    default:
        return 0;
    }
}

bool SingleByteRequest::IsSkarn() const
{
    return !IsPelmar() && !IsTARN() && GetIOCards() == 0 && (configFlags_ & kConfigFlagTwoFrameFamily) != 0;
}

bool SingleByteRequest::IsVardo() const
{
    return !IsPelmar() && !IsTARN() && GetIOCards() == 0 && (configFlags_ & kConfigFlagTwoFrameFamily) == 0;
}

bool SingleByteRequest::IsVesk() const
{
    return !IsPelmar() && GetFrames() != 0 && GetIOCards() / GetFrames() >= 5;
}

bool SingleByteRequest::IsHestra() const
{
    return !IsPelmar() && GetFrames() != 0 && GetIOCards() / GetFrames() == 4;
}

bool SingleByteRequest::IsValidIntercom() const
{
    if ((operation_ != IDRequest && operation_ != NewIDRequest) || !accepted_ || IsPelmar() || IsSlave()) {
        return false;
    }
    return IsVesk() || IsVardo() || IsHestra() || IsSkarn() || IsTARN();
}

uint8_t SingleByteRequest::GetDeviceType() const
{
    if (deviceType_ != 0) {
        return deviceType_;
    }
    if (!IsValidIntercom()) {
        return 0;
    }
    return static_cast<uint8_t>(
        KeltoProtocol::GetDeviceTypeFromFlags(IsVardo(), IsVesk(), IsHestra(), IsSkarn(), IsTARN(), false, false));
}

std::string SingleByteRequest::ToString() const
{
    return KeltoMessage::ToString() + "{Operation=" + GetOperationString(operation_) + "}";
}

KELTO_DEFINE_MESSAGE_CLASS_ROWS(SingleByte)

} // namespace Kelto::Message
