#include "messages/FunctionRestrictionMessages.h"

#include "core/KeltoProtocolUtility.h"
#include "core/StringUtility.h"
#include "messages/BodyReader.h"
#include "messages/FieldPrinter.h"
#include "messages/MessageClassTable.h"

namespace Kelto::Message {

namespace P = Kelto::KeltoProtocolUtility;
using IntercomDefinitions::Restriction;

namespace {

// Type nibble with bits 11-8 of the first number, bits 7-0, then the count.
template <class Message>
void WriteTypeAndRange(uint8_t*& cursor, const Message& message)
{
    const uint16_t first = message.GetRangeStart();
    P::WriteEscapedNibbles(cursor, static_cast<std::byte>(static_cast<uint8_t>(message.GetKeyAssignmentFunctionType()) & 0x0F),
                           static_cast<std::byte>((first >> 8) & 0x0F));
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(first & 0xFF));
    P::WriteEscapedUInt16(cursor, message.GetRangeCount());
}

} // namespace

void FunctionRestrictionRequest::SerializeBody(uint8_t*& cursor)
{
    WriteTypeAndRange(cursor, *this);
}

bool FunctionRestrictionRequest::DeserializeBody(const uint8_t*& cursor)
{
    if (GetKeyAssignmentFunctionType() == IntercomDefinitions::FunctionType::NotSet ||
        (GetRangeStart() == 0 && GetRangeCount() == 0)) {
        return false;
    }
    restrictions_.clear();
    BodyReader reader(cursor, *this);
    return ReadRangeItems<ByteItems<Restriction>>(reader, GetRangeStart(), GetRangeCount(), restrictions_);
}

std::string FunctionRestrictionRequest::ToString() const
{
    return FieldPrinter(KeltoMessage::ToString())
        .Add("FunctionType", GetKeyAssignmentFunctionType())
        .AddRange(GetRangeStart(), GetRangeCount())
        .Close();
}

void FunctionRestrictionSet::SerializeBody(uint8_t*& cursor)
{
    const uint16_t first = GetRangeStart();
    const uint16_t count = GetRangeCount();
    WriteTypeAndRange(cursor, *this);
    WritePresenceBits(cursor, first, count, restrictions_);
    for (const auto& [mask, value] : ValuesInRange(first, count, restrictions_)) {
        P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(mask));
        P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(value));
    }
}

template <class Base, unsigned int Width>
bool AutoDialNumberRequest<Base, Width>::DeserializeBody(const uint8_t*& cursor)
{
    if (this->GetRangeStart() == 0 && this->GetRangeCount() == 0) {
        return false;
    }
    numbers_.clear();
    BodyReader reader(cursor, *this);
    for (unsigned int i = 0; i < this->GetRangeCount(); ++i) {
        std::string number;
        if (!reader.Text(number, Width)) {
            numbers_.clear();
            return false;
        }
        numbers_[static_cast<uint16_t>(this->GetRangeStart() + i)] = StringUtility::TrimSpacesRight(number);
    }
    return true;
}

template class AutoDialNumberRequest<MessageBase<AutoDialPhoneNumberRequest, MT::AD_PHONE_NUM_RQST, IUsesFunctionRange>,
                                     32>;
template class AutoDialNumberRequest<
    MessageBase<AutoDialPhoneNumberRequestExtended, MT::AD_PHONENUM_RQST_EX, IUsesFunctionRange>, 64>;

KELTO_DEFINE_MESSAGE_CLASS_ROWS(FunctionRestriction)

} // namespace Kelto::Message
