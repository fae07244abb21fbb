#pragma once

#include "ZorvanMessage.h"

#include <memory>

namespace Json {
class Value;
}

namespace BrimbleMessages {

// Turns a received JSON object into the message class of its "messageType".
class MessageFactory {
public:
    // The key under which the factory looks for the type.
    static constexpr const char* MESSAGE_FIELD = "messageType";

    // A new message built from `received`, or empty when `received` is not an
    // object, its type is not one of 0..112, or the document cannot be read.
    // The received object stays the caller's and is not kept.
    static std::shared_ptr<ZorvanMessage> GetMessageObject(Json::Value* received);
};

} // namespace BrimbleMessages
