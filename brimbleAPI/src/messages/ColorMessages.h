#pragma once

// The intercom's two system colours, sent as the answer to ColorsRequest and
// whenever they change.

#include "RecordMessages.h"
#include "data/IntercomColors.h"

namespace BrimbleMessages {

namespace Keys {
inline constexpr char IntercomColors[] = "intercomColors";
}

class ColorResponse
    : public RecordMessage<BrimbleAPI::MessageTypes::ColorsResponse, Data::IntercomColors, Keys::IntercomColors> {
public:
    using RecordMessage::RecordMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::IntercomColors, IntercomColors)
};

class ColorUpdate
    : public RecordMessage<BrimbleAPI::MessageTypes::ColorsUpdate, Data::IntercomColors, Keys::IntercomColors> {
public:
    using RecordMessage::RecordMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::IntercomColors, IntercomColors)
};

} // namespace BrimbleMessages
