#include "messages/KeypanelMessages.h"

#include "core/KeltoProtocolUtility.h"
#include "messages/BodyReader.h"
#include "messages/MessageClassTable.h"

#include <algorithm>

namespace Kelto::Message {

namespace P = Kelto::KeltoProtocolUtility;
using KeypanelDefinitions::KeypanelType;

namespace {

constexpr uint16_t kNoPanel = 1;
constexpr uint16_t kFamilyMainPanelA = 52;
constexpr uint16_t kFamilyMainPanelB = 55;
constexpr uint16_t kFamilyNoPanel = 108;

} // namespace

bool ReadKeypanelTypes(BodyReader& reader, uint16_t start, uint16_t count, uint8_t positions, int typeBytes,
                       std::map<std::pair<uint16_t, uint8_t>, KeypanelType>& types)
{
    if (count == 0 || positions == 0) {
        return true;
    }
    for (uint32_t j = 0; j < count; ++j) {
        const auto port = static_cast<uint16_t>(start + j);
        bool familyMainPanel = false;
        for (unsigned int position = 0; position < positions; ++position) {
            uint16_t type = 0;
            if (typeBytes == 2) {
                if (!reader.U16(type)) {
                    return false;
                }
            } else {
                uint8_t narrow = 0;
                if (!reader.U8(narrow)) {
                    return false;
                }
                type = narrow;
            }
            if (position == 0) {
                familyMainPanel = type == kFamilyMainPanelA || type == kFamilyMainPanelB;
            } else if (type == kNoPanel && familyMainPanel) {
                type = kFamilyNoPanel;
            }
            types[{port, static_cast<uint8_t>(position)}] = static_cast<KeypanelType>(type);
        }
    }
    return true;
}

// ---- ConfigurableKeypanelTypeSetExtended2 -----------------------------------

ConfigurableKeypanelTypeSetExtended2::ConfigurableKeypanelTypeSetExtended2(const uint8_t* bytes, size_t length)
    : NonCloneableMessageBase(bytes, length)
{
    Deserialize();
}

void ConfigurableKeypanelTypeSetExtended2::SerializeBody(uint8_t*& cursor)
{
    const uint16_t start = GetRangeStart();
    const uint16_t count = GetRangeCount();
    const unsigned int positions = GetKeypanelCount() == kUnset8 ? 0 : GetKeypanelCount();
    // Checked first, so a missing position leaves no half-written body.
    for (const auto& [port, panels] : types_) {
        for (unsigned int position = 0; position < positions; ++position) {
            panels.at(static_cast<uint8_t>(position));
        }
    }
    WriteRange16(cursor, start, count);
    WritePresenceBits(cursor, start, count, types_);
    if (types_.empty() || positions == 0) {
        return;
    }
    for (const auto& [port, panels] : types_) {
        // A port outside the range has no presence bit, so it sends no types.
        if (static_cast<uint16_t>(port - start) >= count) {
            continue;
        }
        for (unsigned int position = 0; position < positions; ++position) {
            P::WriteEscapedUInt16(cursor, panels.at(static_cast<uint8_t>(position)));
        }
    }
}

// ---- KeypanelPasswordRequest ------------------------------------------------

void KeypanelPasswordRequest::SerializeBody(uint8_t*& cursor)
{
    WriteRange16(cursor, GetRangeStart(), GetRangeCount());
}

bool KeypanelPasswordRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (GetRangeStart() == 0 && GetRangeCount() == 0) {
        return false;
    }
    passwords_.clear();
    BodyReader reader(cursor, *this);
    const uint32_t end = std::min<uint32_t>(static_cast<uint32_t>(GetRangeStart()) + GetRangeCount(), 0x10000);
    for (uint32_t number = GetRangeStart(); number < end; ++number) {
        std::string password(kPasswordSize, '\0');
        if (!reader.Bytes(reinterpret_cast<uint8_t*>(password.data()), kPasswordSize)) {
            passwords_.clear();
            return false;
        }
        passwords_[static_cast<uint16_t>(number)] = std::move(password);
    }
    return true;
}

// ---- KeypanelScreensaverRequest ---------------------------------------------

void KeypanelScreensaverRequest::Synchronize(const KeltoMessage& request)
{
    KeltoMessage::Synchronize(request);
    if (const auto* sent = dynamic_cast<const KeypanelScreensaverRequest*>(&request)) {
        unicode_ = sent->unicode_;
        unicodeSet_ = sent->unicodeSet_;
    }
}

void KeypanelScreensaverRequest::SerializeBody(uint8_t*& cursor)
{
    P::WriteEscapedUInt16(cursor, static_cast<uint16_t>((unicode_ ? 0x8000 : 0) | (GetRangeStart() & 0x7FFF)));
    P::WriteEscapedUInt16(cursor, GetRangeCount());
}

bool KeypanelScreensaverRequest::DeserializeBody(const uint8_t*& cursor)
{
    if ((GetRangeStart() == 0 && GetRangeCount() == 0) || !unicodeSet_) {
        return false;
    }
    lines_.clear();
    BodyReader reader(cursor, *this);
    uint8_t lineCount = 0;
    uint8_t width = 0;
    if (!(reader.U8(lineCount) && reader.U8(width))) {
        return false;
    }
    if (GetRangeCount() == 0 || lineCount == 0) {
        return true;
    }
    if (unicode_ && width > kMaxUnicodeWidth) {
        return reader.Refuse("screensaver line of " + std::to_string(width) + " characters is wider than " +
                             std::to_string(kMaxUnicodeWidth));
    }
    const uint32_t end = std::min<uint32_t>(static_cast<uint32_t>(GetRangeStart()) + GetRangeCount(), 0x10000);
    for (uint32_t saver = GetRangeStart(); saver < end; ++saver) {
        for (uint16_t line = 0; line < lineCount; ++line) {
            std::string text;
            if (!(unicode_ ? reader.UnicodeText(text, width) : reader.Text(text, width))) {
                return false;
            }
            lines_[line] = text;
        }
    }
    return true;
}

KELTO_DEFINE_MESSAGE_CLASS_ROWS(Keypanel)

} // namespace Kelto::Message
