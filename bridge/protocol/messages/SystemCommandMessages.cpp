#include "messages/SystemCommandMessages.h"

#include "core/KeltoProtocolUtility.h"
#include "messages/BodyReader.h"
#include "messages/MessageClassTable.h"

namespace Kelto::Message {

namespace P = Kelto::KeltoProtocolUtility;

void ActivateAll::SerializeBody(uint8_t*& cursor)
{
    if (supportsEnhancedActivate_) {
        P::WriteEscapedUInt8(cursor, saveToFlash_ ? 1 : 0);
    }
}

bool ActivateQuery::DeserializeBody(const uint8_t*& cursor)
{
    BodyReader reader(cursor, *this);
    if (reader.AtEnd()) {
        status_ = 4;
        return true;
    }
    uint8_t answer = 0;
    if (!reader.U8(answer)) {
        return false;
    }
    if (answer <= 1) {
        status_ = 1;
    } else if (answer == 3) {
        status_ = 2;
    } else {
        status_ = 3;
    }
    return true;
}

void LogDTSet::SerializeBody(uint8_t*& cursor)
{
    if (dateTime_.julianDay() == 0.0) {
        dateTime_ = Poco::DateTime();
    }
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(dateTime_.year() - 1900));
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(dateTime_.month()));
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(dateTime_.day()));
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(dateTime_.hour()));
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(dateTime_.minute()));
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(dateTime_.second()));
}

bool LoggingStatusRequest::DeserializeBody(const uint8_t*& cursor)
{
    BodyReader reader(cursor, *this);
    uint8_t status = 0;
    if (!reader.U8(status)) {
        return false;
    }
    status_ = static_cast<LoggingStatusCode>(static_cast<int8_t>(status));
    return true;
}

void LoggingStatusSet::SerializeBody(uint8_t*& cursor)
{
    P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(status_));
}

KELTO_DEFINE_MESSAGE_CLASS_ROWS(SystemCommand)

} // namespace Kelto::Message
