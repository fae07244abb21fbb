// The receive path: every message type the bridge sends becomes its signal,
// in arrival order, between the connection's status changes.

#include "ApiClientFixture.h"

#include "messages/Messages.h"

#include <gtest/gtest.h>

#include <thread>

using namespace std::chrono_literals;
using zorvan_desktopclient::BrimbleApiClient;

namespace {

struct Received {
    std::string signal;
    int type = -1;  // of the carried message; -1 when it carries none
};

// Every response signal, recorded on the GUI thread.
void recordAll(BrimbleApiClient* client, QObject* receiver, std::vector<Received>& received)
{
#define ORVEL_BRIDGE_RESPONSE(type, Message, signal, Action)                                            \
    QObject::connect(client, &BrimbleApiClient::signal, receiver, [&received](BrimbleApiClient::Action a) { \
        received.push_back({#signal, a.message ? static_cast<int>(a.message->GetMessageType()) : -1});  \
    });
#include "api/BridgeResponses.def"
#undef ORVEL_BRIDGE_RESPONSE
    QObject::connect(client, &BrimbleApiClient::networkAdapterListReceived, receiver,
                     [&received](BrimbleApiClient::NetworkAdpaterListResponseAction) {
                         received.push_back({"networkAdapterListReceived", -1});
                     });
}

// Received message type and the signal that must carry it.
const std::pair<int, const char*> expectedSignals[] = {
    {2, "keyAssignmentResourceListReceived"}, {3, "portReceived"}, {4, "resourceUpdated"}, {5, "keyUpdated"},
    {7, "setupPageReceived"}, {12, "intercomListReceived"}, {14, "messageResponseReceived"},
    {16, "keyChangeResponseReceived"}, {19, "exportExcelResonseReceived"}, {26, "previewChangesResponseReceived"},
    {29, "intercomConnectionResponseReceived"}, {30, "intercomConnectionStatusChanged"},
    {32, "usernameAuthorizationResponseReceived"}, {34, "intercomLoginResponseReceived"},
    {37, "endpointInformationReceived"}, {39, "matrixListReceived"}, {41, "keyPanelReceived"},
    {42, "keyPanelUpdated"}, {43, "changeResponseReceived"}, {44, "portUpdated"}, {45, "matrixResourceUpdated"},
    {49, "resourceChangeResponseReceived"}, {51, "portChangeResponseReceived"}, {53, "partyLineResponseReceived"},
    {55, "ifbResponseReceived"}, {57, "ifbSpecialListResponseReceived"}, {59, "specialListResponseReceived"},
    {60, "specialListUpdateReceived"}, {61, "ifbSpecialListUpdateReceived"}, {62, "partyLineUpdateReceived"},
    {63, "ifbUpdateReceived"}, {65, "intercomConfigurationReceived"}, {66, "intercomConfigurationUpdate"},
    {68, "ifbChangeResponseReceived"}, {70, "intercomConfigurationChangeResponse"}, {72, "intercomNameResponse"},
    {74, "intercomNameChangeResponse"}, {76, "partyLineChangeResponse"}, {78, "specialListChangeResponse"},
    {80, "ifbSpecialListChangeResponse"}, {82, "agrpResponseReceived"}, {83, "agrpUpdateReceived"},
    {85, "agrpChangeResponseReceived"}, {87, "intercomPortAllocationTableReceived"},
    {89, "portAllocationChangeResponse"}, {91, "frameMappingReceived"}, {93, "frameMappingChangeResponse"},
    {94, "frameMappingUpdate"}, {96, "frameLicensingResponse"}, {98, "keypanelFirmwareResponseReceived"},
    {99, "keypanelFirmwareUpdateReceived"}, {101, "colorsReceived"}, {102, "colorsUpdate"},
    {104, "openFileResponse"}, {107, "duplicateAlphaCheckResponse"}, {109, "saveFileResponse"},
    {111, "mergeFileResponse"},
};

std::string document(int type)
{
    return "{\"messageType\":" + std::to_string(type) + "}";
}

// A client connected to a test bridge, its signals recorded.
class ApiClientReceive : public ::testing::Test {
protected:
    void SetUp() override
    {
        recordAll(harness.client.get(), &harness.receiver, received);
        ASSERT_TRUE(harness.connectTo(server));
    }

    // Waits for `count` signals, and long enough after them for an extra one.
    void expectReceived(std::size_t count, std::chrono::milliseconds timeout)
    {
        ASSERT_TRUE(waitUntil([&] { return received.size() >= count; }, timeout));
        waitUntil([] { return false; }, 200ms);  // anything extra would arrive now
        ASSERT_EQ(received.size(), count);
    }

    TestBridgeServer server;
    ApiClientHarness harness;
    std::vector<Received> received;
};

TEST_F(ApiClientReceive, EveryMessageTypeBecomesItsSignalInArrivalOrder)
{
    // Sent newest-type-first, with frames that make no message mixed in; the
    // GUI thread is busy meanwhile, so everything queues up.
    const int unhandled[] = {9, 22, 24, 47, 1, 113};
    for (int i = static_cast<int>(std::size(expectedSignals)) - 1; i >= 0; --i) {
        server.send(document(expectedSignals[i].first));
        if (i % 10 == 0)
            server.send(document(unhandled[(i / 10) % std::size(unhandled)]));
    }
    server.send("[1,2,3]");
    server.send("not json");
    // Nested past the JSON nesting bound: the frame is dropped, the
    // connection stays.
    server.send(std::string(1200, '[') + std::string(1200, ']'));
    // Cut short: what parses of them is no whole answer.
    server.send(R"({"messageType":39,"matr)");
    server.send(R"({"messageType":2,"resource":[{"resourceType":0)");
    server.send("{\"noType\":3}");
    std::this_thread::sleep_for(300ms);

    ASSERT_NO_FATAL_FAILURE(expectReceived(std::size(expectedSignals), 10s));
    for (std::size_t i = 0; i < received.size(); ++i) {
        const auto& expected = expectedSignals[std::size(expectedSignals) - 1 - i];
        EXPECT_EQ(received[i].signal, expected.second) << "type " << expected.first;
        EXPECT_EQ(received[i].type, expected.first) << expected.second;
    }
    EXPECT_EQ(harness.statuses, std::vector<bool>({true}));

    server.closeConnections();
    ASSERT_TRUE(waitUntil([&] { return harness.statuses.size() == 2; }, 10s));
    EXPECT_FALSE(harness.statuses.back());
}

// A list whose element is nested far past the JSON nesting bound, as a
// damaged or hostile bridge could send it for any type: every such frame is
// dropped on the connection's thread, large ones (read in parts) and small
// ones alike, and the answers around them arrive in order.
TEST_F(ApiClientReceive, ListsNestedFarPastTheBoundAreDroppedAndTheConnectionServesOn)
{
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string records;
    for (int i = 0; i < 4000; ++i)
        records += "{\"resourceIndex\":" + std::to_string(i) + "},";
    for (const auto& expected : expectedSignals) {
        const std::string head = "{\"messageType\":" + std::to_string(expected.first) + ",\"resource\":[";
        server.send(head + records + deep + "]}");
        server.send(head + deep + ",{}]}");
        server.send(document(expected.first));
    }

    ASSERT_NO_FATAL_FAILURE(expectReceived(std::size(expectedSignals), 60s));
    for (std::size_t i = 0; i < received.size(); ++i)
        EXPECT_EQ(received[i].type, expectedSignals[i].first) << expectedSignals[i].second;
    EXPECT_EQ(harness.statuses, std::vector<bool>({true}));
}

TEST_F(ApiClientReceive, NothingIsEmittedAfterClose)
{
    harness.client->Close();
    server.send(document(3));
    waitUntil([] { return false; }, 300ms);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(harness.statuses, std::vector<bool>({true}));  // no false for our own close
}

} // namespace
