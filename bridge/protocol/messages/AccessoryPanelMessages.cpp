#include "messages/AccessoryPanelMessages.h"

#include "core/KeltoProtocolUtility.h"
#include "messages/BodyReader.h"
#include "messages/MessageClassTable.h"

namespace Kelto::Message {

namespace P = Kelto::KeltoProtocolUtility;

namespace {

constexpr uint8_t kMIRELMode2 = 2;

} // namespace

bool ReadPanelKey(BodyReader& reader, Kelto::Model::FunctionAddressModel& key)
{
    uint8_t bytes[3] = {};
    if (!reader.Bytes(bytes, sizeof(bytes))) {
        return false;
    }
    key = Kelto::Model::FunctionAddressModel(bytes[0], static_cast<IntercomDefinitions::FunctionType>(bytes[1] >> 4),
                                             static_cast<uint16_t>(((bytes[1] & 0x0F) << 8) | bytes[2]));
    return true;
}

bool IsPanelRangeReadable(uint16_t first, uint16_t count)
{
    // An unset range (0xFFFF) would ask the reader for 65535 panels.
    return !(first == 0 && count == 0) && first != kUnset16 && count != kUnset16;
}

uint16_t TAV4186TableRequest::GetTAVMapping(int entry) const
{
    if (entry < 0 || static_cast<size_t>(entry) >= ports_.size()) {
        return 0;
    }
    return ports_[static_cast<size_t>(entry)];
}

bool TAV4186TableRequest::DeserializeBody(const uint8_t*& cursor)
{
    ports_.clear();
    BodyReader reader(cursor, *this);
    while (!reader.AtEnd()) {
        uint16_t port = 0;
        if (!reader.U16(port)) {
            // A trailing half value: keep the whole ones.
            break;
        }
        ports_.push_back(port);
    }
    return true;
}

// ---- MIREL6AssignmentRequest ------------------------------------------------

void MIREL6AssignmentRequest::SerializeBody(uint8_t*& cursor)
{
    P::WriteEscapedUInt8(cursor, GetMIRELIndex());
    P::WriteEscapedUInt8(cursor, GetMIRELMode());
    P::WriteEscapedUInt8(cursor, 0);
    P::WriteEscapedUInt8(cursor, kKeyCount);
}

bool MIREL6AssignmentRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (!IsMIRELIndexSet() || !IsMIRELModeSet()) {
        return false;
    }
    pages_.clear();
    BodyReader reader(cursor, *this);
    constexpr unsigned int keysPerPage = Kelto::Model::MIREL6Model::KEYS_PER_PAGE;
    for (unsigned int i = 0; i < kKeyCount; ++i) {
        uint16_t value = 0;
        if (!reader.U16(value)) {
            pages_.clear();
            return false;
        }
        // Mode 2 numbers its keys from 1.
        pages_[static_cast<uint8_t>(i / keysPerPage)][i % keysPerPage] =
            static_cast<uint16_t>(GetMIRELMode() == kMIRELMode2 ? value - 1 : value);
    }
    return true;
}

// ---- MIREL6SetupRequest -----------------------------------------------------

void MIREL6SetupRequest::SerializeBody(uint8_t*& cursor)
{
    P::WriteEscapedUInt8(cursor, GetRangeStart());
    P::WriteEscapedUInt8(cursor, GetRangeCount());
    P::WriteEscapedUInt8(cursor, GetMIRELMode());
}

bool MIREL6SetupRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (GetRangeStart() == kUnset8 || GetRangeCount() == kUnset8 || !IsMIRELModeSet()) {
        return false;
    }
    activePages_.clear();
    BodyReader reader(cursor, *this);
    for (unsigned int i = 0; i < GetRangeCount(); ++i) {
        uint8_t page = 0;
        if (!reader.U8(page)) {
            activePages_.clear();
            return false;
        }
        activePages_[static_cast<uint8_t>(GetRangeStart() + i)] = page;
    }
    return true;
}

// ---- MIRELModeRestrictRequest -----------------------------------------------

void MIRELModeRestrictRequest::SerializeBody(uint8_t*& cursor)
{
    P::WriteEscapedUInt8(cursor, GetRangeStart());
    P::WriteEscapedUInt8(cursor, GetRangeCount());
}

bool MIRELModeRestrictRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (GetRangeStart() == kUnset8 || GetRangeCount() == kUnset8) {
        return false;
    }
    restricts_.clear();
    BodyReader reader(cursor, *this);
    for (unsigned int i = 0; i < GetRangeCount(); ++i) {
        uint8_t modes = 0;
        if (!reader.U8(modes)) {
            restricts_.clear();
            return false;
        }
        restricts_[static_cast<uint8_t>(GetRangeStart() + i)] = std::bitset<3>(modes & 0x07);
    }
    return true;
}

KELTO_DEFINE_MESSAGE_CLASS_ROWS(AccessoryPanel)

} // namespace Kelto::Message
