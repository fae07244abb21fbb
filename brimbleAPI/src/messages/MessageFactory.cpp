#include "MessageFactory.h"

#include "JSONSerializer.h"
#include "Messages.h"

#include <exception>

namespace BrimbleMessages {

namespace {

std::shared_ptr<ZorvanMessage> Build(const Json::Value* received)
{
    const auto type = JSONSerializer::Set<BrimbleAPI::MessageTypes>(
        JSONSerializer::Field(*received, MessageFactory::MESSAGE_FIELD), BrimbleAPI::MaxSize);

    // No default: the compiler flags a type that the table does not build.
    switch (type) {
#define ORVEL_API_MESSAGE(value, name, cls) \
    case BrimbleAPI::name:                  \
        return std::make_shared<cls>(received);
#include "MessageTypes.def"
#undef ORVEL_API_MESSAGE
    case BrimbleAPI::MaxSize:
        break;
    }
    return {};
}

} // namespace

std::shared_ptr<ZorvanMessage> MessageFactory::GetMessageObject(Json::Value* received)
{
    if (received == nullptr || !received->isObject())
        return {};
    try {
        return Build(received);
    } catch (const std::exception&) {
        // A record that uses the JSON library's own conversions may throw on a
        // value of the wrong kind: such a text yields no message.
        return {};
    }
}

} // namespace BrimbleMessages
