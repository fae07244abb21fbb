// Connection life cycle: reconnect ticks, bounded close, endpoint changes and
// the forced key change that must not outlive its intercom connection.

#include "ApiClientFixture.h"

#include "AllEntities.h"
#include "api/WebsocketClient.h"
#include "handlers/application/ApplicationActionHandler.h"
#include "handlers/application/StartupEntities.h"
#include "handlers/configuration/ConfigurationFileReader.h"
#include "utilities/TransferLimits.h"
#include "messages/FileMessages.h"
#include "messages/MessageText.h"
#include "messages/Messages.h"

#include <velmoclient/ActionDispatcher.h>
#include <velmoclient/EntityContext.h>

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <mutex>
#include <optional>
#include <thread>

using namespace std::chrono_literals;
using zorvan_desktopclient::BrimbleApiClient;
namespace Data = BrimbleMessages::Data;

namespace {

bool threadEnded(const ApiClientHarness& harness)
{
    return waitUntil([&] { return !harness.client->isConnectionThreadRunning(); }, 10s);
}

std::vector<Data::KeyChange> oneKeyChange()
{
    Data::Key key(3);
    key.SetLabel("K");
    return {Data::KeyChange(1, 0, key)};
}

TEST(ApiClientConnection, RetriesOnEveryTickWhileNoConnectionRuns)
{
    LogCapture log;
    TestBridgeServer server;
    ApiClientHarness harness;
    EXPECT_EQ(harness.timer->interval, 10000ms);

    // A refused attempt: one status false, nothing before it.
    harness.client->Open("127.0.0.1:" + std::to_string(closedLoopbackPort()));
    ASSERT_TRUE(waitUntil([&] { return harness.statuses.size() == 1; }, 10s));
    EXPECT_FALSE(harness.statuses[0]);
    EXPECT_EQ(log.count("Connection Attempt failed."), 1);
    ASSERT_TRUE(threadEnded(harness));

    harness.timer->tick();
    ASSERT_TRUE(waitUntil([&] { return harness.statuses.size() == 2; }, 10s));
    EXPECT_EQ(log.count("Restarting websocket thread..."), 1);
    ASSERT_TRUE(threadEnded(harness));

    ASSERT_TRUE(harness.connectTo(server));
    // The client can see the handshake end before the server has counted it.
    ASSERT_TRUE(server.waitForConnections(1, 10s));
    // Ticks during an open connection do nothing.
    harness.timer->tick();
    harness.timer->tick();
    EXPECT_EQ(log.count("Restarting websocket thread..."), 1);
    EXPECT_EQ(server.openedConnections(), 1);

    // The bridge goes away: status false, and the next tick reconnects.
    server.closeConnections();
    ASSERT_TRUE(waitUntil([&] { return !harness.connected() && harness.statuses.size() == 4; }, 10s));
    ASSERT_TRUE(threadEnded(harness));
    harness.timer->tick();
    ASSERT_TRUE(server.waitForConnections(2, 10s));
    ASSERT_TRUE(waitUntil([&] { return harness.connected(); }, 10s));
    EXPECT_EQ(harness.statuses, std::vector<bool>({false, false, true, false, true}));
}

TEST(ApiClientConnection, FirstTickWithoutOpenUsesTheDefaultEndpoint)
{
    LogCapture log;
    ApiClientHarness harness;
    EXPECT_FALSE(harness.client->isConnectionThreadRunning());
    harness.timer->tick();
    ASSERT_TRUE(waitUntil([&] { return log.contains("Connecting to \"wss://127.0.0.1:7882\""); }, 10s));
}

TEST(ApiClientConnection, CloseDuringTlsHandshakeEndsWithinABound)
{
    SilentServer silent;
    ApiClientHarness harness;
    harness.client->Open("127.0.0.1:" + std::to_string(silent.port()));
    std::this_thread::sleep_for(200ms);  // TCP is up, the TLS handshake waits
    ASSERT_TRUE(harness.client->isConnectionThreadRunning());

    QElapsedTimer timer;
    timer.start();
    harness.client->Close();
    EXPECT_LT(timer.elapsed(), 6000);
    EXPECT_FALSE(harness.client->isConnectionThreadRunning());
}

TEST(ApiClientConnection, CloseWhileConnectedSendsANormalClosure)
{
    TestBridgeServer server;
    ApiClientHarness harness;
    ASSERT_TRUE(harness.connectTo(server));

    QElapsedTimer timer;
    timer.start();
    harness.client->Close();
    EXPECT_LT(timer.elapsed(), 6000);
    const auto closed = server.waitForClose(10s);
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->code, 1000);
    EXPECT_EQ(closed->reason, "Shutdown socket close");

    // Requests after Close find no connection and send nothing.
    harness.client->RequestColors();
    EXPECT_TRUE(server.receivesNothing(200ms));
}

TEST(ApiClientConnection, ChangingTheEndpointNeverWaitsOnTheCaller)
{
    TestBridgeServer first;
    TestBridgeServer second;
    SilentServer silent;
    ApiClientHarness harness;
    ASSERT_TRUE(harness.connectTo(first));

    // While connected, and while an attempt hangs in its handshake.
    for (const std::string& endpoint : {"127.0.0.1:" + std::to_string(silent.port()), second.endpoint()}) {
        QElapsedTimer timer;
        timer.start();
        harness.client->Open(endpoint);
        EXPECT_LT(timer.elapsed(), 500) << endpoint;
        std::this_thread::sleep_for(200ms);
    }
    ASSERT_TRUE(second.waitForConnections(1, 10s));
    ASSERT_TRUE(waitUntil([&] { return harness.connected() && harness.statuses.size() >= 3; }, 10s));
    harness.client->RequestMatrixList();
    EXPECT_EQ(second.nextFrame(5s).value_or(""), "{\"messageType\":38}");
}

TEST(ApiClientConnection, RequestsWithoutConnectionDoNothing)
{
    LogCapture log;
    TestBridgeServer server;
    ApiClientHarness harness;
    harness.client->IntercomConnect("10.0.0.1");
    harness.client->RequestKeyChange(oneKeyChange());
    harness.client->SendSpecialAssignmentCache();
    EXPECT_FALSE(log.contains("Sending Intercom connect"));

    ASSERT_TRUE(harness.connectTo(server));
    // The key change above never reached the cache.
    harness.client->SendSpecialAssignmentCache();
    harness.client->RequestColors();
    EXPECT_EQ(server.nextFrame(5s).value_or(""), "{\"messageType\":100}");
}

class SpecialAssignmentCache : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(harness.connectTo(server)); }

    // The next frame, or "none" when only the marker arrives.
    std::string nextAfterCacheSend()
    {
        harness.client->SendSpecialAssignmentCache();
        harness.client->RequestColors();
        const std::string frame = server.nextFrame(5s).value_or("");
        if (frame == "{\"messageType\":100}")
            return "none";
        server.nextFrame(5s);
        return frame;
    }

    TestBridgeServer server;
    ApiClientHarness harness;
};

TEST_F(SpecialAssignmentCache, ResendsTheLastKeyChangeForced)
{
    EXPECT_EQ(nextAfterCacheSend(), "none");

    harness.client->RequestKeyChange(oneKeyChange());
    const QJsonObject sent = parseObject(server.nextFrame(5s).value_or(""));
    EXPECT_FALSE(sent["force"].toBool());

    harness.client->RequestLabelChange("OTHER", 2, 0, 1);  // leaves the cache alone
    server.nextFrame(5s);
    for (int i = 0; i < 2; ++i) {
        const QJsonObject forced = parseObject(nextAfterCacheSend());
        EXPECT_TRUE(forced["force"].toBool());
        EXPECT_EQ(forced["keyChanges"], sent["keyChanges"]);
    }
}

TEST_F(SpecialAssignmentCache, IsClearedWhenTheIntercomConnectionChanges)
{
    // Bridge reports an intercom status change.
    harness.client->RequestKeyChange(oneKeyChange());
    server.nextFrame(5s);
    std::vector<int> statusChanges;
    QObject::connect(harness.client.get(), &BrimbleApiClient::intercomConnectionStatusChanged, &harness.receiver,
                     [&](BrimbleApiClient::IntercomConnectionStatusChangedAction) { statusChanges.push_back(1); });
    server.send("{\"messageType\":30}");
    ASSERT_TRUE(waitUntil([&] { return !statusChanges.empty(); }, 10s));
    EXPECT_EQ(nextAfterCacheSend(), "none");

    // The client connects to another intercom.
    harness.client->RequestKeyChange(oneKeyChange());
    server.nextFrame(5s);
    harness.client->IntercomConnect("10.0.0.2");
    server.nextFrame(5s);
    EXPECT_EQ(nextAfterCacheSend(), "none");

    // The bridge connection closes and opens again.
    harness.client->RequestKeyChange(oneKeyChange());
    server.nextFrame(5s);
    server.closeConnections();
    ASSERT_TRUE(waitUntil([&] { return !harness.connected(); }, 10s));
    ASSERT_TRUE(threadEnded(harness));
    harness.timer->tick();
    ASSERT_TRUE(waitUntil([&] { return harness.connected(); }, 10s));
    EXPECT_EQ(nextAfterCacheSend(), "none");
}

TEST(WebsocketClient, SendingWithoutAnOpenConnectionIsAnErrorCode)
{
    zorvan_desktopclient::WebsocketClient client;
    const BrimbleMessages::ZorvanMessage message(BrimbleAPI::MessageTypes::ColorsRequest);
    std::error_code error;
    EXPECT_NO_THROW(error = client.sendMessage(&message));
    EXPECT_TRUE(error);
    EXPECT_TRUE(client.sendMessage(nullptr));
    EXPECT_NO_THROW(client.close());
}

TEST(WebsocketClient, AnUnparsableUrlReturnsAtOnceWithoutCallbacks)
{
    zorvan_desktopclient::WebsocketClient client;
    int events = 0;
    client.failureCallback([&](zorvan_desktopclient::WebsocketClient::Handle) { ++events; });
    EXPECT_FALSE(client.connect("ws://127.0.0.1:notaport").empty());
    EXPECT_EQ(events, 0);
}

} // namespace

// The bridge connection ends between the connect request and its answer:
// dropped by the bridge, or closed by the client itself on a frame it refuses
// (invalid UTF-8). The attempt ends as a failed connect instead of staying
// "Connecting..." for good.
TEST(ApiClientConnection, AConnectWhoseAnswerIsCutOffEndsAsAFailedConnect)
{
    using namespace zorvan_desktopclient;
    for (const bool invalidFrame : {true, false}) {
        SCOPED_TRACE(invalidFrame ? "invalid UTF-8 from the bridge" : "connection dropped by the bridge");
        TestBridgeServer server;
        ApiClientHarness harness;
        velmoclient::EntityContext entities;
        createStartupEntities(entities);
        velmoclient::ActionDispatcher dispatcher;
        ActionHandlerContext context;
        context.entityContext = &entities;
        context.actionDispatcher = &dispatcher;
        context.apiClient = harness.client.get();
        ApplicationActionHandler application(context);
        dispatcher.registerHandler(&application);
        QObject::connect(harness.client.get(), &BrimbleApiClient::bridgeConnectionStatusChanged, &harness.receiver,
                         [&dispatcher](BrimbleApiClient::BridgeConnectionStatusChangedAction a) { dispatcher.dispatch(a); });
        ASSERT_TRUE(harness.connectTo(server));
        ASSERT_TRUE(server.nextFrame(5s));  // the endpoint information request

        dispatcher.dispatch(IntercomConnectAction{QStringLiteral("10.0.0.9")});
        ASSERT_EQ(server.nextFrame(5s).value_or(""), "{\"intercomIP\":\"10.0.0.9\",\"messageType\":28}");
        if (invalidFrame)
            server.sendUnchecked("{\"messageType\":29,\"x\":\"\xff\xfe\"}");
        else
            server.closeConnections();

        auto* app = entities.getByAlias<ApplicationModel>(QStringLiteral("appModel"));
        auto* vs = entities.getByAlias<VisualStateModel>(QStringLiteral("vsModel"));
        ASSERT_TRUE(waitUntil([&] { return vs->isIntercomConnectFailureWindowVisible(); }, 10s));
        EXPECT_EQ(app->intercomConnectionStatus(), IntercomConnectionState::DISCONNECTED);
        EXPECT_FALSE(vs->isIntercomConnectingWindowVisible());
        if (invalidFrame) {
            const auto closed = server.waitForClose(5s);
            ASSERT_TRUE(closed);
            EXPECT_EQ(closed->code, 1007);
        }
    }
}

// The client takes every answer the bridge sends for the largest file it
// reads: the file itself as Base64 in its envelope, or its resource list;
// a larger file is refused before it is read.
TEST(WebsocketClient, TakesEveryAnswerForTheLargestFileTheBridgeReads)
{
    zorvan_desktopclient::WebsocketClient client;
    const std::uint64_t largest = BrimbleUtilities::MaximumConfigurationFileSize;
    EXPECT_GE(client.maximumMessageSize(), (largest + 2) / 3 * 4 + 64 * 1024);
    EXPECT_GE(client.maximumMessageSize(), 2 * largest);
    EXPECT_EQ(zorvan_desktopclient::ConfigurationFileReader::BridgeMaximumFileSize, static_cast<qint64>(largest));
}

// The client frames and masks its requests itself: a file's request of any
// length (the mask's words and the bytes after the last whole one), a name
// that is not ASCII, and the small requests after it reach the bridge whole
// and in the order sent.
TEST(ApiClientConnection, RequestsOfEveryLengthArriveWholeAndInOrder)
{
    TestBridgeServer server;
    ApiClientHarness harness;
    ASSERT_TRUE(harness.connectTo(server));

    for (const int size : {0, 1, 5, 7, 8, 9, 1 << 20, (1 << 20) + 3}) {
        SCOPED_TRACE(size);
        QByteArray contents(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            contents[i] = static_cast<char>((i * 131 + 7) & 0xff);
        const std::string name = "Sch\xc3\xa4" "ferei \xe2\x82\xac.korb";
        harness.client->OpenFileRequest(name, contents);
        harness.client->RequestColors();

        BrimbleMessages::OpenFileRequest expected;
        expected.SetFilename(name);
        expected.GetData().assign(reinterpret_cast<const std::byte*>(contents.constData()),
                                  reinterpret_cast<const std::byte*>(contents.constData()) + size);
        const std::optional<std::string> file = server.nextFrame(10s);
        ASSERT_TRUE(file);
        EXPECT_TRUE(*file == BrimbleMessages::ToCompactJson(expected)) << file->substr(0, 200);
        EXPECT_EQ(server.nextFrame(5s).value_or(""),
                  BrimbleMessages::ToCompactJson(BrimbleMessages::ZorvanMessage(BrimbleAPI::MessageTypes::ColorsRequest)));
    }
}

// An answer handed back after its handlers is freed on the client's worker,
// not on the thread that hands it back (the GUI thread).
TEST(ApiClientConnection, AnAnswerHandedBackIsFreedOnTheWorker)
{
    ApiClientHarness harness;
    std::mutex mutex;
    std::optional<std::thread::id> freedOn;
    std::shared_ptr<int> answer(new int(1), [&](int* value) {
        delete value;
        std::lock_guard<std::mutex> lock(mutex);
        freedOn = std::this_thread::get_id();
    });
    harness.client->releaseAnswer(std::move(answer));
    ASSERT_TRUE(waitUntil([&] { std::lock_guard<std::mutex> lock(mutex); return freedOn.has_value(); }, 5s));
    EXPECT_NE(*freedOn, std::this_thread::get_id());
}
