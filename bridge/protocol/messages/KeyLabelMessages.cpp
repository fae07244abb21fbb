#include "messages/KeyLabelMessages.h"

#include "core/KeltoProtocolUtility.h"
#include "core/StringUtility.h"
#include "messages/BodyReader.h"
#include "messages/FieldPrinter.h"
#include "messages/MessageClassTable.h"
#include "utilities/NameText.h"

namespace Kelto::Message {

namespace P = Kelto::KeltoProtocolUtility;

namespace {

constexpr uint16_t kUnicodeFlag = 0x8000;

} // namespace

// ---- KeyLabelRequest --------------------------------------------------------

bool KeyLabelRequest::InRange(uint8_t key) const
{
    const auto end = static_cast<uint8_t>(GetRangeStart() + GetRangeCount());
    return GetRangeStart() <= key && key < end;
}

bool KeyLabelRequest::HasLabel(uint8_t key) const
{
    return InRange(key) && labels_.count(key) != 0;
}

std::string KeyLabelRequest::GetLabel(uint8_t key) const
{
    if (!HasLabel(key)) {
        return "";
    }
    return labels_.at(key);
}

void KeyLabelRequest::Synchronize(const KeltoMessage& request)
{
    KeltoMessage::Synchronize(request);
    if (const auto* sent = dynamic_cast<const KeyLabelRequest*>(&request)) {
        supportsUnicode_ = sent->supportsUnicode_;
    }
}

void KeyLabelRequest::SerializeBody(uint8_t*& cursor)
{
    P::WriteEscapedUInt16(cursor, static_cast<uint16_t>(GetPortNumber() | (supportsUnicode_ ? kUnicodeFlag : 0)));
    P::WriteEscapedUInt8(cursor, GetPageIndex());
    P::WriteEscapedUInt8(cursor, GetRangeStart());
    P::WriteEscapedUInt8(cursor, GetRangeCount());
}

bool KeyLabelRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (GetPortNumber() == kUnset16 || GetPageIndex() == kUnset8 || GetRangeStart() == kUnset8 ||
        GetRangeCount() == kUnset8) {
        return false;
    }
    BodyReader reader(cursor, *this);
    std::vector<bool> present;
    labels_.clear();
    if (!reader.Bits(present, GetRangeCount())) {
        return false;
    }
    for (size_t i = 0; i < present.size(); ++i) {
        if (!present[i]) {
            continue;
        }
        std::string label;
        const bool read = supportsUnicode_ ? reader.UnicodeText3000(label, kLabelWidth) : reader.Text(label, kLabelWidth);
        if (!read) {
            return false;
        }
        labels_[static_cast<uint8_t>(GetRangeStart() + i)] = StringUtility::TrimSpacesRight(label);
    }
    return true;
}

std::string KeyLabelRequest::ToString() const
{
    return FieldPrinter(KeltoMessage::ToString())
        .Add("PortIndex", GetPortNumber())
        .Add("PageIndex", GetPageIndex())
        .Add("Unicode", supportsUnicode_)
        .Close();
}

// ---- KeyLabelSet ------------------------------------------------------------

void KeyLabelSet::SerializeBody(uint8_t*& cursor)
{
    const uint8_t keys = GetRangeCount();
    P::WriteEscapedUInt16(cursor, static_cast<uint16_t>(GetPortNumber() | (supportsUnicode_ ? kUnicodeFlag : 0)));
    P::WriteEscapedUInt8(cursor, GetPageIndex());
    P::WriteEscapedUInt8(cursor, GetRangeStart());
    P::WriteEscapedUInt8(cursor, keys);
    P::WriteEscapedUInt8(cursor, add_ ? 1 : 0);
    Kelto::IndexedBitField present(keys);
    for (const auto& entry : labels_) {
        present.Set(entry.first, true);
    }
    present.Serialize(cursor);
    if (!add_) {
        return;
    }
    for (const auto& [key, label] : labels_) {
        // A key beyond the range has no bit, so it sends no text either.
        if (!label.first || key >= keys) {
            continue;
        }
        if (supportsUnicode_) {
            P::WriteUnicodeStringWithWeird0x3000Endings(cursor, label.second, 8);
        } else {
            // A label's 8-bit field holds printable ASCII, as a name's does.
            std::string text = BrimbleUtilities::NameText::Held(label.second, true, 8);
            text.resize(8, ' ');
            P::WriteString(cursor, text, 8);
        }
    }
}

bool KeyLabelSet::DeserializeBody(const uint8_t*& cursor)
{
    BodyReader reader(cursor, *this);
    return reader.U8(response_);
}

// ---- KeyLabelStateSet -------------------------------------------------------

bool KeyLabelStateSet::DeserializeBody(const uint8_t*& cursor)
{
    BodyReader reader(cursor, *this);
    uint16_t first = 0;
    uint16_t count = 0;
    if (!(reader.U16(first) && reader.U16(count))) {
        return false;
    }
    flags_.clear();
    return ReadFlagsIntoMap(reader, first, count, flags_, true);
}

// ---- KeyStateRequest --------------------------------------------------------

void KeyStateRequest::SerializeBody(uint8_t*& cursor)
{
    P::WriteEscapedUInt16(cursor, GetPortNumber());
    P::WriteEscapedUInt8(cursor, GetRangeStart());
    P::WriteEscapedUInt16(cursor, GetRangeCount());
}

bool KeyStateRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (GetPortNumber() == kUnset16 || GetRangeStart() == kUnset8 || GetRangeCount() == kUnset16) {
        return false;
    }
    talk_.clear();
    listen_.clear();
    BodyReader reader(cursor, *this);
    const uint16_t start = GetRangeStart();
    return ReadFlagsIntoMap(reader, start, GetRangeCount(), talk_) &&
           ReadFlagsIntoMap(reader, start, GetRangeCount(), listen_);
}

// ---- KeyStateSet ------------------------------------------------------------

void KeyStateSet::SerializeBody(uint8_t*& cursor)
{
    const auto key = static_cast<uint8_t>(GetKeypanelIndex() * static_cast<uint8_t>(GetKeyCount()) + GetKeyIndex());
    P::WriteEscapedUInt16(cursor, GetPortNumber());
    P::WriteEscapedUInt8(cursor, key);
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>((talkChanged_ ? 1 : 0) | (listenChanged_ ? 2 : 0)));
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>((talkState_ ? 1 : 0) | (listenState_ ? 2 : 0)));
}

KELTO_DEFINE_MESSAGE_CLASS_ROWS(KeyLabel)

} // namespace Kelto::Message
