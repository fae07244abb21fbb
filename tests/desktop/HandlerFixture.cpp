#include "HandlerFixture.h"

#include "DispatchBridgeJson.h"

#include "handlers/application/StartupEntities.h"
#include "RecordedHandler.h"

using namespace zorvan_desktopclient;

HandlerFixture::HandlerFixture()
{
    handler = makeRecordedHandler<ApiActionHandler>(context, dispatcher, api, requests);
}

HandlerFixture::~HandlerFixture() = default;

bool HandlerFixture::receive(const std::string& json)
{
    return desktop_test::dispatchBridgeJson(dispatcher, json);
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
