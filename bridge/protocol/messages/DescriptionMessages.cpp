#include "messages/DescriptionMessages.h"

#include "core/IndexedBitField.h"
#include "core/KeltoProtocolUtility.h"
#include "core/StringUtility.h"
#include "messages/BodyReader.h"
#include "messages/FieldPrinter.h"
#include "messages/MessageClassTable.h"
#include "messages/RangeFamilies.h"
#include "utilities/NameText.h"

#include <sstream>

namespace Kelto::Message {

namespace P = Kelto::KeltoProtocolUtility;
using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::FunctionType;
using ResourceType = ResourceSpecificationDefinitions::Type;

namespace {

constexpr uint16_t kExtendedFlag = 0x8000;
constexpr uint8_t kUnicodeTypeFlag = 0x80;

uint16_t CountWithResourceFlag(uint16_t count, ResourceType type)
{
    return static_cast<uint16_t>((count & 0x7FFF) | (type == ResourceType::Description2 ? kExtendedFlag : 0));
}

} // namespace

// ---- FastDescriptionRequest -------------------------------------------------

std::string FastDescriptionRequest::GetDescription(int function) const
{
    const auto found = descriptions_.find(function);
    return found == descriptions_.end() ? std::string() : found->second;
}

void FastDescriptionRequest::Synchronize(const KeltoMessage& request)
{
    KeltoMessage::Synchronize(request);
    if (const auto* sent = dynamic_cast<const FastDescriptionRequest*>(&request)) {
        field_ = sent->field_;
        resourceType_ = sent->resourceType_;
    }
}

void FastDescriptionRequest::SerializeBody(uint8_t*& cursor)
{
    const auto type = static_cast<uint8_t>(static_cast<uint8_t>(GetFunctionType()) & 0x7F);
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(type | (field_.IsUnicode() ? kUnicodeTypeFlag : 0)));
    P::WriteEscapedUInt16(cursor, GetRangeStart());
    P::WriteEscapedUInt16(cursor, CountWithResourceFlag(GetRangeCount(), resourceType_));
}

bool FastDescriptionRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (GetFunctionType() == FunctionType::NotSet || (GetRangeStart() == 0 && GetRangeCount() == 0)) {
        return false;
    }
    BodyReader reader(cursor, *this);
    std::vector<bool> present;
    if (!reader.Bits(present, GetRangeCount())) {
        return false;
    }
    std::map<int, std::string> descriptions;
    for (size_t i = 0; i < present.size(); ++i) {
        std::string text;
        if (present[i]) {
            const bool read = field_.IsUnicode() ? reader.UnicodeText(text, field_.Width())
                                                 : reader.Text(text, field_.Width());
            if (!read) {
                descriptions_.clear();
                return false;
            }
            text = StringUtility::TrimSpacesRight(text);
        }
        descriptions[static_cast<int>(GetRangeStart()) + static_cast<int>(i)] = text;
    }
    descriptions_ = std::move(descriptions);
    return true;
}

std::string FastDescriptionRequest::ToString() const
{
    std::ostringstream text;
    text << KeltoMessage::ToString() << "{";
    if (GetFunctionType() != FunctionType::NotSet) {
        text << " FunctionType=" << GetFunctionType();
    }
    if (GetRangeStart() != 0 || GetRangeCount() != 0) {
        text << " Range={" << GetRangeStart() << " - "
             << static_cast<long>(GetRangeStart()) + static_cast<long>(GetRangeCount()) - 1 << "}";
    }
    text << " ResourceType=" << resourceType_ << "}";
    return text.str();
}

// ---- DescriptionCounterRequest ----------------------------------------------

void DescriptionCounterRequest::SerializeBody(uint8_t*& cursor)
{
    P::WriteEscapedUInt16(cursor, static_cast<uint8_t>(GetFirstFunctionType()));
    P::WriteEscapedUInt16(cursor, static_cast<uint8_t>(GetEndFunctionType()));
}

bool DescriptionCounterRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (GetFirstFunctionType() == FunctionType::NotSet || GetEndFunctionType() == FunctionType::NotSet) {
        return false;
    }
    counters_.clear();
    BodyReader reader(cursor, *this);
    const unsigned int first = static_cast<uint8_t>(GetFirstFunctionType());
    const unsigned int end = static_cast<uint8_t>(GetEndFunctionType());
    for (ResourceType resource : {ResourceType::Description, ResourceType::Description2}) {
        for (unsigned int type = first; type < end; ++type) {
            uint16_t counter = 0;
            if (!reader.U16(counter)) {
                counters_.clear();
                return false;
            }
            counters_[{static_cast<FunctionType>(type), resource}] = counter;
        }
    }
    return true;
}

std::string DescriptionCounterRequest::ToString() const
{
    std::ostringstream text;
    text << KeltoMessage::ToString() << "{FunctionState=" << GetFirstFunctionType()
         << ", FunctionEnd=" << GetEndFunctionType() << "}";
    return text.str();
}

// ---- DescriptionSet ---------------------------------------------------------

void DescriptionSet::SerializeBody(uint8_t*& cursor)
{
    const uint16_t first = GetRangeStart();
    const uint16_t count = GetRangeCount();
    const auto type = static_cast<uint8_t>(GetKeyAssignmentFunctionType());
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(field_.IsUnicode() ? (type | kUnicodeTypeFlag) : type));
    P::WriteEscapedUInt16(cursor, first);
    P::WriteEscapedUInt16(cursor, CountWithResourceFlag(count, resourceType_));
    // Only texts with a presence bit are sent, so that fields and bits agree.
    std::vector<const std::string*> texts;
    Kelto::IndexedBitField presence(count);
    for (const auto& [function, text] : descriptions_) {
        const long offset = static_cast<long>(function) - first;
        if (offset >= 0 && offset < count) {
            presence.Set(static_cast<int>(offset), true);
            texts.push_back(&text);
        }
    }
    presence.Serialize(cursor);
    const auto width = static_cast<int>(field_.Width());
    for (const std::string* text : texts) {
        if (field_.IsUnicode()) {
            P::WriteUnicodeStringAndFillWithSpaces(cursor, *text, width);
        } else {
            P::WriteString(cursor, *text, width);
        }
    }
}

// ---- IntercomNameSet --------------------------------------------------------

namespace {

constexpr unsigned int kNamePositions = 5;
constexpr unsigned int kWideNameUnits = 8;

} // namespace

void IntercomNameSet::SerializeBody(uint8_t*& cursor)
{
    Kelto::IndexedBitField presence(kNamePositions);
    for (const auto& entry : names_) {
        const auto size = static_cast<uint8_t>(entry.first);
        if (size >= 1 && size <= 4) {
            presence.Set(size - 1, true);
        }
    }
    presence.Serialize(cursor);
    for (const auto& [size, name] : names_) {
        const unsigned int width = IntercomDefinitions::GetAlphaSize(size);
        // Each name as its field holds it, as in the alpha sets.
        if (size == AlphaSize::EightWide) {
            std::string padded = BrimbleUtilities::NameText::Held(name, false, kWideNameUnits);
            if (padded.size() < kWideNameUnits) {
                padded.resize(kWideNameUnits, ' ');
            }
            P::WriteUnicodeString(cursor, padded, kWideNameUnits);
        } else if (width != 0) {
            std::string padded = BrimbleUtilities::NameText::Held(name, true, width);
            padded.resize(width, ' ');
            P::WriteString(cursor, padded, static_cast<int>(width));
        }
    }
}

bool IntercomNameSet::DeserializeBody(const uint8_t*& cursor)
{
    BodyReader reader(cursor, *this);
    return reader.U8(result_);
}

std::string IntercomNameSet::ToString() const
{
    std::ostringstream text;
    text << KeltoMessage::ToString();
    if (!names_.empty()) {
        text << " (Names={";
        bool first = true;
        for (const auto& [size, name] : names_) {
            text << (first ? "" : ",") << size << "=" << name;
            first = false;
        }
        text << "})";
    } else if (result_ != kNoResult) {
        text << "(Result=" << static_cast<int>(result_) << ")";
    }
    return text.str();
}

KELTO_DEFINE_MESSAGE_CLASS_ROWS(Description)

} // namespace Kelto::Message
