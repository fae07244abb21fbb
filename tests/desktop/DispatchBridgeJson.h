#pragma once

// Turns the JSON text of a bridge answer into its response action and
// dispatches it, as the bridge connection does; false when the text is no
// answer the client takes.

#include "api/BrimbleApiClient.h"
#include "messages/MessageFactory.h"
#include "messages/Messages.h"

#include <velmoclient/ActionDispatcher.h>

#include <QCoreApplication>

#include <json/reader.h>

#include <memory>
#include <string>

namespace desktop_test {

using namespace zorvan_desktopclient;

inline bool dispatchBridgeJson(velmoclient::ActionDispatcher& dispatcher, const std::string& json)
{
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value document;
    std::string errors;
    if (!reader->parse(json.data(), json.data() + json.size(), &document, &errors))
        return false;
    const auto message = BrimbleMessages::MessageFactory::GetMessageObject(&document);
    if (!message)
        return false;
#define ORVEL_BRIDGE_RESPONSE(type, Message, signal, Action)                                   \
    if (message->GetMessageType() == BrimbleAPI::MessageTypes::type) {                        \
        BrimbleApiClient::Action action;                                                      \
        action.message = std::dynamic_pointer_cast<BrimbleMessages::Message>(message);        \
        if (!action.message)                                                                  \
            return false;                                                                     \
        dispatcher.dispatch(action);                                                          \
        QCoreApplication::processEvents();                                                    \
        return true;                                                                          \
    }
#include "api/BridgeResponses.def"
#undef ORVEL_BRIDGE_RESPONSE
    return false;
}

} // namespace desktop_test
