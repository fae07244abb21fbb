#include "PortTestFixture.h"

#include "Model/PortConfiguration.h"

namespace HandlerTest {
namespace {

using namespace BrimbleMessages;
using OrvelBridge::Model::PortStatusModel;

TEST_F(PortHandlers, TheFirmwareTableListsEachPortsStatusAndSubscribesOnce)
{
    auto client = OpenIntercom();
    auto& ports = live->GetLiveConfig().GetPortConfiguration();
    PortStatusModel offline(0);
    offline.online = false;
    offline.detectedKeypanelType = Kelto::KeypanelDefinitions::KP_PANEL16_006;
    PortStatusModel running(1);
    running.online = true;
    running.firmwareVersion = std::string("2.1.0");
    PortStatusModel unknown(2);
    for (const auto& status : {offline, running, unknown})
        ports.UpdatePortStatus(status);

    auto response = Ask<KeyPanelFirmwareResponse>(*client, ZorvanMessage(BrimbleAPI::KeyPanelFirmwareRequest));
    ASSERT_TRUE(response);
    const auto& table = response->GetPorts();
    ASSERT_EQ(table.size(), 3u);
    EXPECT_FALSE(table[0].GetOnlineStatus().GetValue());
    ASSERT_EQ(table[0].GetKeyPanelInfo().size(), 1u) << "an offline keypanel still reports its type";
    EXPECT_EQ(table[0].GetKeyPanelInfo()[0].GetKeyPanelIndex(), 0);
    EXPECT_EQ(static_cast<int>(table[0].GetKeyPanelInfo()[0].GetDetectedKeypanelType().GetValue()),
              Kelto::KeypanelDefinitions::KP_PANEL16_006);
    EXPECT_EQ(table[0].GetKeyPanelInfo()[0].GetDetectedKeypanelTypeText().GetValue(),
              Kelto::KeypanelDefinitions::GetKeypanelInfo(Kelto::KeypanelDefinitions::KP_PANEL16_006).GetDescription());
    EXPECT_EQ(table[1].GetFirmwareVersion().GetValue(), "2.1.0");
    EXPECT_TRUE(table[2].GetKeyPanelInfo().empty());
    EXPECT_FALSE(table[2].GetFirmwareVersion().IsSet());

    ASSERT_TRUE(Ask<KeyPanelFirmwareResponse>(*client, ZorvanMessage(BrimbleAPI::KeyPanelFirmwareRequest)));
    UnsubscribeRequest unsubscribe(0, BrimbleAPI::UnsubscribeType::KeyPanelFirmware);
    client->Send(Write(unsubscribe));
    ASSERT_TRUE(home.WaitForLog("Processing UnsubscribeRequest{View=KeyPanelFirmware}"));
    ASSERT_TRUE(Ask<EndpointInformationResponse>(*client, ZorvanMessage(BrimbleAPI::RequestEndpointInformation)));
    std::lock_guard<std::mutex> lock(live->mutex);
    EXPECT_EQ(std::count(live->subscriptions.begin(), live->subscriptions.end(), "KeypanelVersions"), 1)
        << "two requests subscribed twice, one unsubscribe removed one";
}

// A cancel with nothing running changes nothing: the data stays ready, so
// the next read is answered at once instead of waiting for data anew.
TEST_F(PortHandlers, ACancelWithNothingRunningKeepsTheDataReady)
{
    auto client = OpenIntercom();
    PortStatusModel running(1);
    running.online = true;
    live->GetLiveConfig().GetPortConfiguration().UpdatePortStatus(running);
    ASSERT_TRUE(Ask<KeyPanelFirmwareResponse>(*client, ZorvanMessage(BrimbleAPI::KeyPanelFirmwareRequest)));

    client->Send(Write(ZorvanMessage(BrimbleAPI::CancelOperation)));
    ASSERT_TRUE(Ask<EndpointInformationResponse>(*client, ZorvanMessage(BrimbleAPI::RequestEndpointInformation)));
    auto again = Ask<KeyPanelFirmwareResponse>(*client, ZorvanMessage(BrimbleAPI::KeyPanelFirmwareRequest));
    ASSERT_TRUE(again) << "answered from the data already there";
    EXPECT_EQ(again->GetPorts().size(), 1u);
    EXPECT_EQ(CountOf(home.Log(), "Port Status Models not yet populated"), 0u);
}

// A cancel reaches a request that still queues behind another connection's
// wait: once that wait is cancelled too, the queued read ends at once.
TEST_F(PortHandlers, ACancelReachesARequestQueuedBehindAnotherConnection)
{
    auto first = OpenIntercom();
    auto second = OpenIntercom();
    first->Send(Write(ZorvanMessage(BrimbleAPI::KeyPanelFirmwareRequest)));
    ASSERT_TRUE(home.WaitForLog("Processing KeyPanelFirmwareRequest"));
    second->Send(Write(ZorvanMessage(BrimbleAPI::KeyPanelFirmwareRequest)));
    second->Send(Write(ZorvanMessage(BrimbleAPI::CancelOperation)));
    first->Send(Write(ZorvanMessage(BrimbleAPI::CancelOperation)));
    ASSERT_TRUE(Ask<EndpointInformationResponse>(*second, ZorvanMessage(BrimbleAPI::RequestEndpointInformation)))
        << "neither read held the worker for its 30 s";
    EXPECT_EQ(CountOf(home.Log(), "Port Status Models not yet populated"), 0u);
    EXPECT_EQ(CountOf(Join(notices), "Connection issues, timeout reached."), 0u);
}

TEST_F(PortHandlers, AWaitEndedByCancellationSendsNothing)
{
    auto client = OpenIntercom();
    client->Send(Write(ZorvanMessage(BrimbleAPI::KeyPanelFirmwareRequest)));
    ASSERT_TRUE(home.WaitForLog("Processing KeyPanelFirmwareRequest"));
    client->Send(Write(ZorvanMessage(BrimbleAPI::CancelOperation)));
    auto answer = Ask<EndpointInformationResponse>(*client, ZorvanMessage(BrimbleAPI::RequestEndpointInformation));
    ASSERT_TRUE(answer) << "the worker was released well before the 30 s wait";
    EXPECT_EQ(CountOf(home.Log(), "Port Status Models not yet populated"), 0u);
    EXPECT_EQ(CountOf(Join(notices), "Connection issues, timeout reached."), 0u);
}

} // namespace
} // namespace HandlerTest
