#pragma once

#include "api/BrimbleApiClient.h"
#include "dispatch/ActionHandlerContext.h"
#include "handlers/application/StartupEntities.h"
#include "messages/ZorvanMessage.h"

#include <velmoclient/ActionDispatcher.h>
#include <velmoclient/EntityContext.h>

#include <json/value.h>

#include <memory>
#include <vector>

// A registry with the start-up singletons, an API client whose requests are
// recorded as the JSON it would send, and a handler of type Handler
// registered with the dispatcher over them, as the application registers it.
template <typename Handler>
std::unique_ptr<Handler> makeRecordedHandler(velmoclient::EntityContext& context,
                                             velmoclient::ActionDispatcher& dispatcher,
                                             zorvan_desktopclient::BrimbleApiClient& api,
                                             std::vector<Json::Value>& requests)
{
    zorvan_desktopclient::createStartupEntities(context);
    api.setRequestSink(
        [&requests](const BrimbleMessages::ZorvanMessage& message) { requests.push_back(*message.Serialize()); });
    zorvan_desktopclient::ActionHandlerContext handlerContext;
    handlerContext.entityContext = &context;
    handlerContext.actionDispatcher = &dispatcher;
    handlerContext.apiClient = &api;
    auto handler = std::make_unique<Handler>(handlerContext);
    dispatcher.registerHandler(handler.get());
    return handler;
}
