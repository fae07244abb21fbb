#include "AppFixture.h"

#include "handlers/application/StartupEntities.h"
#include "messages/Messages.h"

using namespace zorvan_desktopclient;

AppFixture::AppFixture()
{
    createStartupEntities(context);
    api.setRequestSink([this](const BrimbleMessages::ZorvanMessage& message) {
        requests.push_back(*message.Serialize());
    });
    handlerContext.entityContext = &context;
    handlerContext.actionDispatcher = &dispatcher;
    handlerContext.apiClient = &api;
    handler = std::make_unique<ApplicationActionHandler>(handlerContext);
    dispatcher.registerHandler(handler.get());
}

AppFixture::~AppFixture() = default;

std::vector<int> AppFixture::requestTypes() const
{
    std::vector<int> types;
    for (const auto& request : requests)
        types.push_back(request["messageType"].asInt());
    return types;
}
