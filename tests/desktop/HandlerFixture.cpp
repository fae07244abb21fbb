#include "HandlerFixture.h"

#include "handlers/application/StartupEntities.h"
#include "RecordedHandler.h"
#include "messages/MessageFactory.h"
#include "messages/Messages.h"

#include <QCoreApplication>

#include <json/reader.h>

using namespace zorvan_desktopclient;

HandlerFixture::HandlerFixture()
{
    handler = makeRecordedHandler<ApiActionHandler>(context, dispatcher, api, requests);
}

HandlerFixture::~HandlerFixture() = default;

bool HandlerFixture::receive(const std::string& json)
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

std::vector<int> HandlerFixture::requestTypes() const
{
    std::vector<int> types;
    for (const auto& request : requests)
        types.push_back(request["messageType"].asInt());
    return types;
}

void HandlerFixture::setConnection(IntercomConnectionState::Type status)
{
    app()->setIntercomConnectionStatus(status);
}
