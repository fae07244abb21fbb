#include "ZorvanMessage.h"

#include "JSONSerializer.h"

#include <json/value.h>

namespace BrimbleMessages {

ZorvanMessage::ZorvanMessage() : document_(std::make_shared<Json::Value>()) {}

ZorvanMessage::ZorvanMessage(BrimbleAPI::MessageTypes type)
    : document_(std::make_shared<Json::Value>()), type_(type)
{
}

ZorvanMessage::ZorvanMessage(const Json::Value* received) : document_(std::make_shared<Json::Value>())
{
    if (received != nullptr && received->isObject())
        type_ = JSONSerializer::Set<BrimbleAPI::MessageTypes>((*received)["messageType"], BrimbleAPI::MaxSize);
}

ZorvanMessage::~ZorvanMessage() = default;

Json::Value* ZorvanMessage::Serialize() const
{
    *document_ = Json::Value(Json::objectValue);
    (*document_)[Json::StaticString("messageType")] = static_cast<Json::Int>(type_);
    return document_.get();
}

} // namespace BrimbleMessages
