#pragma once

// A bridge message as the client's connection receives it: parsed from its
// JSON text, and turned into the action the connection dispatches.

#include "api/BrimbleApiClient.h"
#include "messages/MessageFactory.h"
#include "messages/Messages.h"

#include <velmoclient/ActionDispatcher.h>

#include <json/reader.h>

#include <functional>
#include <memory>
#include <string>

namespace benchmarks {

inline std::shared_ptr<BrimbleMessages::ZorvanMessage> parse(const std::string& json)
{
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value document;
    std::string errors;
    if (!reader->parse(json.data(), json.data() + json.size(), &document, &errors))
        return {};
    return BrimbleMessages::MessageFactory::GetMessageObject(&document);
}

// Empty for a message the client takes no action on.
inline std::function<void(velmoclient::ActionDispatcher&)> actionOf(
    const std::shared_ptr<BrimbleMessages::ZorvanMessage>& message)
{
    if (!message)
        return {};
#define ORVEL_BRIDGE_RESPONSE(type, Message, signal, Action)                                   \
    if (message->GetMessageType() == BrimbleAPI::MessageTypes::type) {                        \
        zorvan_desktopclient::BrimbleApiClient::Action action;                                \
        action.message = std::dynamic_pointer_cast<BrimbleMessages::Message>(message);        \
        return [action](velmoclient::ActionDispatcher& d) { d.dispatch(action); };            \
    }
#include "api/BridgeResponses.def"
#undef ORVEL_BRIDGE_RESPONSE
    return {};
}

inline std::function<void(velmoclient::ActionDispatcher&)> actionOf(const std::string& json)
{
    return actionOf(parse(json));
}

} // namespace benchmarks
