#include "messages/AlphaMessages.h"

#include "core/KeltoProtocolUtility.h"
#include "core/StringUtility.h"
#include "messages/BodyReader.h"
#include "messages/FieldPrinter.h"
#include "messages/MessageClassTable.h"
#include "messages/RangeFamilies.h"
#include "messages/ValueRangeFamilies.h"
#include "utilities/NameText.h"

#include <algorithm>
#include <sstream>

namespace Kelto::Message {

namespace P = Kelto::KeltoProtocolUtility;
using IntercomDefinitions::AlphaSize;
using IntercomDefinitions::FunctionType;

namespace {

constexpr unsigned int kWideUnits = 8;

// Type nibble with bits 11-8 of the number, then bits 7-0.
void WriteTypeAndNumber(uint8_t*& cursor, FunctionType type, uint16_t number)
{
    P::WriteEscapedNibbles(cursor, static_cast<std::byte>(static_cast<uint8_t>(type) & 0x0F),
                           static_cast<std::byte>((number >> 8) & 0x0F));
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(number & 0xFF));
}

} // namespace

// ---- AlphaRequestAlpha ------------------------------------------------------

AlphaRequestAlpha::AlphaRequestAlpha(AlphaSize size, FunctionType type) : alphaSize_(size)
{
    SetFunctionType(type);
}

size_t AlphaRequestAlpha::FieldWidth(AlphaSize size)
{
    return IntercomDefinitions::GetAlphaSize(size);
}

void AlphaRequestAlpha::Serialize(uint8_t*&) const {}

bool AlphaRequestAlpha::IsNullField(const uint8_t* cursor, size_t rawLeft) const
{
    if (alphaSize_ == AlphaSize::EightWide) {
        return rawLeft >= 2 && cursor[0] == 0 && cursor[1] == 0;
    }
    return rawLeft >= 1 && cursor[0] == 0;
}

bool AlphaRequestAlpha::Deserialize(const uint8_t*& cursor)
{
    const size_t width = FieldWidth(alphaSize_);
    null_ = IsNullField(cursor, width);
    value_.clear();
    if (null_) {
        cursor += width;
        return true;
    }
    std::string text = alphaSize_ == AlphaSize::EightWide ? P::ReadUnicodeString(cursor, kWideUnits)
                                                                 : P::ReadString(cursor, static_cast<unsigned int>(width));
    value_ = StringUtility::TrimSpacesRight(text);
    return true;
}

bool AlphaRequestAlpha::Read(BodyReader& reader, const uint8_t*& cursor)
{
    const size_t width = FieldWidth(alphaSize_);
    if (width == 0) {
        return reader.Refuse("alpha size without a field width");
    }
    const bool fits = IsNullField(cursor, reader.RawLeft()) ? reader.RawLeft() >= width : reader.Has(width);
    if (!fits) {
        return reader.Refuse("alpha field cut short");
    }
    return Deserialize(cursor);
}

// ---- Reading alphas and aliases ---------------------------------------------

template <class Base>
void AlphaReadBase<Base>::SerializeBody(uint8_t*& cursor)
{
    const uint16_t first = this->GetRangeStart();
    const uint16_t count = this->GetRangeCount();
    P::WriteEscapedUInt8(cursor, this->GetMatrixIndex());
    WriteTypeAndNumber(cursor, this->GetFunctionType(), first);
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>((static_cast<uint8_t>(this->GetAlphaSize()) << 4) |
                                                      ((count >> 8) & 0x03)));
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(count & 0xFF));
}

template <class Base>
bool AlphaReadBase<Base>::IsRefused() const
{
    return !this->IsMatrixIndexSet() || this->GetAlphaSize() == AlphaSize::Default ||
           this->GetFunctionType() == FunctionType::NotSet ||
           (this->GetRangeStart() == 0 && this->GetRangeCount() == 0);
}

template <class Base>
bool AlphaReadBase<Base>::ReadRecords(BodyReader& reader, const uint8_t*& cursor, uint16_t limit)
{
    auto number = static_cast<uint16_t>(this->GetRangeStart());
    while (alphas_.size() < limit && !reader.AtEnd()) {
        AlphaRequestAlpha alpha(this->GetAlphaSize(), this->GetFunctionType());
        if (!alpha.Read(reader, cursor)) {
            return false;
        }
        alpha.SetIndex(number++);
        alphas_.push_back(std::move(alpha));
    }
    return true;
}

AlphaRequest::AlphaRequest(uint8_t matrix, FunctionType type, AlphaSize size)
{
    SetMatrixIndex(matrix);
    SetFunctionType(type);
    SetAlphaSize(size);
}

bool AlphaRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (IsRefused()) {
        return false;
    }
    BodyReader reader(cursor, *this);
    if (!reader.U16(availableCount_)) {
        return false;
    }
    alphas_.clear();
    uint16_t toRead = GetRangeCount();
    if (availableCount_ != 0 && static_cast<uint32_t>(GetRangeStart()) + GetRangeCount() > availableCount_) {
        toRead = static_cast<uint16_t>(availableCount_ - GetRangeStart());
    }
    return ReadRecords(reader, cursor, toRead);
}

std::string AlphaRequest::ToString() const
{
    FieldPrinter printer(KeltoMessage::ToString());
    printer.Add("MatrixIndex", GetMatrixIndex())
        .Add("FunctionType", GetFunctionType())
        .Add("AlphaSize", GetAlphaSize())
        .AddRange(GetRangeStart(), GetRangeCount());
    if (availableCount_ != 0) {
        printer.Add("AvailableCount", availableCount_);
    }
    return printer.Close();
}

AliasRequest::AliasRequest(FunctionType type, AlphaSize size)
{
    SetMatrixIndex(0);
    SetFunctionType(type);
    SetAlphaSize(size);
}

bool AliasRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (IsRefused()) {
        return false;
    }
    BodyReader reader(cursor, *this);
    if (!reader.U16(availableCount_)) {
        return false;
    }
    // Input and lookup alphas are port aliases.
    if (GetFunctionType() == FunctionType::InputAlpha || GetFunctionType() == FunctionType::LookupAlpha) {
        SetFunctionType(FunctionType::Port);
    }
    alphas_.clear();
    return ReadRecords(reader, cursor, availableCount_);
}

std::string AliasRequest::ToString() const
{
    FieldPrinter printer(KeltoMessage::ToString());
    printer.Add("FunctionType", GetFunctionType())
        .Add("AlphaSize", GetAlphaSize())
        .AddRange(GetRangeStart(), GetRangeCount());
    if (availableCount_ != 0) {
        printer.Add("AvailableCount", availableCount_);
    }
    return printer.Close();
}

// ---- Writing alphas and aliases ---------------------------------------------

template <class Base>
void AlphaWriteBase<Base>::SerializeBody(uint8_t*& cursor)
{
    const uint16_t first = this->GetRangeStart();
    const uint16_t count = this->GetRangeCount();
    const AlphaSize size = this->GetAlphaSize();
    WriteTypeAndNumber(cursor, this->GetKeyAssignmentFunctionType(), first);
    P::WriteEscapedNibbles(cursor, static_cast<std::byte>(static_cast<uint8_t>(size) & 0x0F),
                           static_cast<std::byte>((count >> 8) & 0x0F));
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(count & 0xFF));
    WritePresenceBits(cursor, first, count, texts_);
    const auto width = static_cast<int>(AlphaRequestAlpha::FieldWidth(size));
    // Only names with a presence bit are sent, so that fields and bits agree.
    // Each name as its field holds it, whatever reached the set: printable
    // ASCII in the 8-bit fields, no character split.
    for (const auto& text : ValuesInRange(first, count, texts_)) {
        if (size == AlphaSize::EightWide) {
            P::WriteUnicodeStringAndFillWithSpaces(cursor, BrimbleUtilities::NameText::Held(text, false, kWideUnits),
                                                   static_cast<int>(kWideUnits));
        } else {
            std::string field = BrimbleUtilities::NameText::Held(text, true, static_cast<size_t>(width));
            field.resize(static_cast<size_t>(width), ' ');
            P::WriteString(cursor, field, width);
        }
    }
}

// ---- Change counters --------------------------------------------------------

namespace {

template <class Message>
bool IsCounterReadRefused(const Message& message)
{
    return message.GetAlphaSize() == AlphaSize::Default || message.GetRangeStart() == kUnset16 ||
           message.GetRangeCount() == kUnset16;
}

template <class Message>
void WriteCounterRequest(uint8_t*& cursor, const Message& message)
{
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(message.GetAlphaSize()));
    WriteRange16(cursor, message.GetRangeStart(), message.GetRangeCount());
}

template <class Message>
std::string CounterText(const Message& message)
{
    std::ostringstream text;
    text << message.KeltoMessage::ToString() << "{MatrixRange=" << message.GetRangeStart() << "-"
         << static_cast<long>(message.GetRangeStart()) + message.GetRangeCount() - 1
         << ", AlphaSize=" << message.GetAlphaSize() << "}";
    return text.str();
}

} // namespace

uint16_t AlphaCounterRequest::GetChangeCounter(uint16_t matrix, FunctionType type) const
{
    const auto found = counters_.find({matrix, type});
    return found == counters_.end() ? 0 : found->second;
}

void AlphaCounterRequest::SerializeBody(uint8_t*& cursor)
{
    WriteCounterRequest(cursor, *this);
}

bool AlphaCounterRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (IsCounterReadRefused(*this)) {
        return false;
    }
    BodyReader reader(cursor, *this);
    uint8_t types = 0;
    if (!reader.U8(types)) {
        return false;
    }
    functionTypeCount_ = types;
    counters_.clear();
    for (unsigned int j = 0; j < GetRangeCount(); ++j) {
        for (unsigned int i = 0; i < types; ++i) {
            uint16_t counter = 0;
            if (!reader.U16(counter)) {
                // Counters the body lacks read as 0 through GetChangeCounter.
                return false;
            }
            counters_[{static_cast<uint16_t>(GetRangeStart() + j), static_cast<FunctionType>(i)}] = counter;
        }
    }
    return true;
}

std::string AlphaCounterRequest::ToString() const
{
    return CounterText(*this);
}

uint16_t AlphaCounterRequestExtended::GetChangeCounter(uint16_t matrix) const
{
    const auto found = counters_.find(matrix);
    return found == counters_.end() ? 0 : found->second;
}

void AlphaCounterRequestExtended::SerializeBody(uint8_t*& cursor)
{
    WriteCounterRequest(cursor, *this);
}

bool AlphaCounterRequestExtended::DeserializeBody(const uint8_t*& cursor)
{
    if (IsCounterReadRefused(*this)) {
        return false;
    }
    counters_.clear();
    BodyReader reader(cursor, *this);
    for (unsigned int i = 0; i < GetRangeCount(); ++i) {
        uint16_t counter = 0;
        if (!reader.U16(counter)) {
            return false;
        }
        counters_[static_cast<uint16_t>(GetRangeStart() + i)] = counter;
    }
    return true;
}

std::string AlphaCounterRequestExtended::ToString() const
{
    return CounterText(*this);
}

template class AlphaReadBase<MessageBase<AlphaRequest, MT::ALPHA_RQST, IUsesMatrixIndex, IUsesFunctionType,
                                         IUsesAlphaSize, IUsesFunctionRange, ICanRequestNextRange>>;
template class AlphaReadBase<
    MessageBase<AliasRequest, MT::ALIAS_RQST, IUsesMatrixIndex, IUsesFunctionType, IUsesFunctionRange, IUsesAlphaSize>>;
template class AlphaWriteBase<
    MessageBase<AlphaSet, MT::ALPHA_SET, IUsesKeyAssignmentFunctionType, IUsesAlphaSize, IUsesFunctionRange>>;
template class AlphaWriteBase<
    MessageBase<AliasSet, MT::ALIAS_SET, IUsesKeyAssignmentFunctionType, IUsesAlphaSize, IUsesFunctionRange>>;

KELTO_DEFINE_MESSAGE_CLASS_ROWS(Alpha)

} // namespace Kelto::Message
