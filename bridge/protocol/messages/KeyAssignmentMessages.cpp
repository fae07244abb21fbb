#include "messages/KeyAssignmentMessages.h"

#include "core/KeltoProtocolUtility.h"
#include "messages/MessageClassTable.h"

#include <algorithm>
#include "messages/BodyReader.h"
#include "messages/RangeFamilies.h"

namespace Kelto::Message {

namespace P = Kelto::KeltoProtocolUtility;
using Direction = IntercomDefinitions::KeypanelLayerDirection;


// ---- KeyAssignmentRequest ---------------------------------------------------

void KeyAssignmentRequest::SerializeBody(uint8_t*& cursor)
{
    P::WriteEscapedUInt16(cursor, GetPortNumber());
    P::WriteEscapedUInt8(cursor, 0);
    P::WriteEscapedUInt8(cursor, OldFormLayout::kPages);
}

bool KeyAssignmentRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (GetPortNumber() == kUnset16) {
        return false;
    }
    pages_.clear();
    BodyReader reader(cursor, *this);
    for (uint8_t page = 0; page < OldFormLayout::kPages; ++page) {
        KeyAssignmentPage keys(page, OldFormLayout::kKeys, OldFormLayout::kTalkLevels, OldFormLayout::kListenLevels);
        if (!reader.Record(keys, keys.GetSize())) {
            return false;
        }
        pages_.push_back(std::move(keys));
    }
    return true;
}

// ---- KeyAssignmentRequestExtended -------------------------------------------

void KeyAssignmentRequestExtended::SerializeBody(uint8_t*& cursor)
{
    P::WriteEscapedUInt16(cursor, GetPortNumber());
    P::WriteEscapedUInt8(cursor, GetPageIndex());
    P::WriteEscapedUInt8(cursor, GetRangeStart());
    P::WriteEscapedUInt8(cursor, GetRangeCount());
}

bool KeyAssignmentRequestExtended::DeserializeBody(const uint8_t*& cursor)
{
    if (GetPortNumber() == kUnset16 || GetPageIndex() == kUnset8 || GetRangeStart() == kUnset8 ||
        GetRangeCount() == kUnset8) {
        return false;
    }
    BodyReader reader(cursor, *this);
    keys_.clear();
    if (!(reader.U8(talkLevelCount_) && reader.U8(listenLevelCount_))) {
        return false;
    }
    // Key numbers are 8 bits: a range past key 255 stops there.
    const unsigned int end = std::min(static_cast<unsigned int>(GetRangeStart()) + GetRangeCount(), 256U);
    for (unsigned int key = GetRangeStart(); key < end; ++key) {
        KeyAssignment assignment(static_cast<uint8_t>(key), talkLevelCount_, listenLevelCount_);
        if (!reader.Record(assignment, assignment.GetSize())) {
            return false;
        }
        keys_.push_back(std::move(assignment));
    }
    return true;
}

std::string KeyAssignmentRequestExtended::ToString() const
{
    // The page keeps its separator even without a port before it.
    std::string text = KeltoMessage::ToString() + " {";
    if (GetPortNumber() != kUnset16) {
        text += "Port=" + std::to_string(GetPortNumber());
    }
    if (GetPageIndex() != kUnset8) {
        text += ", Page=" + std::to_string(GetPageIndex());
    }
    return text + "}";
}

// ---- KeyAssignmentSetExtended -----------------------------------------------

void KeyAssignmentSetExtended::AddKeyAssignment(uint8_t key, const KeyLevelAssignment& level)
{
    const Key where(key, level.GetDirection(), level.GetLevel());
    auto found = levels_.find(where);
    if (found == levels_.end()) {
        levels_.emplace(where, level);
        return;
    }
    found->second.SetKeyAssignmentFunctionType(level.GetKeyAssignmentFunctionType());
    found->second.SetMatrixNumber(level.GetMatrixNumber());
    found->second.SetFunctionIndex(level.GetFunctionIndex());
}

void KeyAssignmentSetExtended::WriteLevels(uint8_t*& cursor, Direction direction, uint8_t levels, uint8_t keys,
                                           bool records) const
{
    for (uint8_t level = 0; level < levels; ++level) {
        Kelto::IndexedBitField presence(keys);
        for (const auto& [where, assignment] : levels_) {
            const uint8_t key = std::get<0>(where);
            if (std::get<1>(where) != direction || std::get<2>(where) != level || key >= keys) {
                continue;
            }
            // A key beyond the key count has no presence bit, so its record
            // is left out too: the matrix reads one record per set bit.
            if (records) {
                assignment.Serialize(cursor);
            } else {
                presence.Set(key, true);
            }
        }
        if (!records) {
            presence.Serialize(cursor);
        }
    }
}

void KeyAssignmentSetExtended::SerializeBody(uint8_t*& cursor)
{
    const auto talkLevels = static_cast<uint8_t>(GetTalkLevelCount());
    const auto listenLevels = static_cast<uint8_t>(GetListenLevelCount());
    const auto keys = static_cast<uint8_t>(GetKeyCount());
    P::WriteEscapedUInt16(cursor, GetPortNumber());
    P::WriteEscapedUInt8(cursor, GetPageIndex());
    P::WriteEscapedUInt8(cursor, talkLevels);
    P::WriteEscapedUInt8(cursor, listenLevels);
    P::WriteEscapedUInt8(cursor, 0);
    P::WriteEscapedUInt8(cursor, keys);
    WriteLevels(cursor, Direction::Talk, talkLevels, keys, false);
    WriteLevels(cursor, Direction::Listen, listenLevels, keys, false);
    WriteLevels(cursor, Direction::Talk, talkLevels, keys, true);
    WriteLevels(cursor, Direction::Listen, listenLevels, keys, true);
}

// ---- FindByKeyAssignment ----------------------------------------------------

void FindByKeyAssignment::Synchronize(const KeltoMessage& request)
{
    KeltoMessage::Synchronize(request);
    if (const auto* sent = dynamic_cast<const FindByKeyAssignment*>(&request)) {
        SetPortCount(sent->GetPortCount());
    }
}

void FindByKeyAssignment::SerializeBody(uint8_t*& cursor)
{
    P::WriteEscapedUInt16(cursor, 0);
    P::WriteEscapedUInt16(cursor, GetPortCount());
    WriteFunctionAddressBytes(cursor, GetMatrixIndex(), GetFunctionType(), GetFunctionIndex());
}

bool FindByKeyAssignment::DeserializeBody(const uint8_t*& cursor)
{
    if (GetPortCount() == 0 || !IsMatrixIndexSet() ||
        GetFunctionType() == IntercomDefinitions::FunctionType::NotSet || !GetFunctionIndexProperty().IsSet()) {
        return false;
    }
    ports_.clear();
    BodyReader reader(cursor, *this);
    std::vector<bool> bits;
    if (!reader.Bits(bits, GetPortCount())) {
        return false;
    }
    for (size_t port = 0; port < bits.size(); ++port) {
        if (bits[port]) {
            ports_.push_back(static_cast<uint16_t>(port));
        }
    }
    return true;
}

KELTO_DEFINE_MESSAGE_CLASS_ROWS(KeyAssignment)

} // namespace Kelto::Message
