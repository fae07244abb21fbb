// A bridge that answers the connect request with a partner address of 33
// million characters, within the frame limit: the answer is read and taken
// through the client's own connection and response handler, and the active
// intercom holds an address no longer than an address is, with a log line.

#include "ApiClientFixture.h"

#include "AllEntities.h"
#include "entity/TextBounds.h"
#include "handlers/api/ApiActionHandler.h"
#include "handlers/application/StartupEntities.h"

#include <velmoclient/ActionDispatcher.h>
#include <velmoclient/EntityContext.h>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace zorvan_desktopclient;

TEST(OversizedAnswer, AHugePartnerAddressReachesTheActiveIntercomBounded)
{
    velmoclient::EntityContext context;
    createStartupEntities(context);
    velmoclient::ActionDispatcher dispatcher;
    TestBridgeServer server;
    ApiClientHarness harness;
    ActionHandlerContext handlerContext;
    handlerContext.entityContext = &context;
    handlerContext.actionDispatcher = &dispatcher;
    handlerContext.apiClient = harness.client.get();
    ApiActionHandler handler(handlerContext);
    dispatcher.registerHandler(&handler);
#define ORVEL_BRIDGE_RESPONSE(type, Message, signal, Action)                                   \
    QObject::connect(harness.client.get(), &BrimbleApiClient::signal, &harness.receiver,        \
                     [&](const BrimbleApiClient::Action& a) { dispatcher.dispatch(a); });
#include "api/BridgeResponses.def"
#undef ORVEL_BRIDGE_RESPONSE
    ASSERT_TRUE(harness.connectTo(server));

    LogCapture log;
    const std::string partner(33554432, '1');
    server.send(R"({"messageType":29,"status":4,"data":{"intercomName":"MAIN","ipAddress":"10.0.0.8","deviceType":3,)"
                R"("portCount":64,"partnerIp":")" + partner + R"("}})");
    auto* app = context.getByAlias<ApplicationModel>("appModel");
    auto* active = context.getByAlias<IntercomDevice>("activeIntercom");
    ASSERT_TRUE(waitUntil([&] { return app->intercomConnectionStatus() == IntercomConnectionState::CONNECTED; }, 60s));
    EXPECT_EQ(active->portCount(), 64);
    EXPECT_TRUE(active->ipPartner() == QString(textbounds::limit(textbounds::Kind::Address), QLatin1Char('1')))
        << active->ipPartner().size();
    EXPECT_TRUE(log.contains("IntercomDevice.ipPartner: a text of 33554432 characters cut to 300"))
        << log.lines().join('\n').left(4000).toStdString();
    harness.client->Close();
}
