#include "PortTestFixture.h"

namespace HandlerTest {
namespace {

using namespace BrimbleMessages;

PortRequest ForPort(int index, int requestId = 0)
{
    PortRequest request(index);
    request.SetRequestId(requestId);
    return request;
}

TEST_F(PortHandlers, APortRequestAnswersThePortWithItsKeypanelsUpToTheLastPort)
{
    auto client = OpenFile();
    auto response = Ask<PortResponse>(*client, ForPort(2, 41));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->GetResponseId(), 41);
    EXPECT_EQ(response->GetPendingPortChangeCount(), 0);
    Data::Port& port = response->GetPort();
    EXPECT_EQ(port.GetPortIndex(), 2);
    EXPECT_EQ(port.GetPageCount().GetValue(), 4);
    ASSERT_TRUE(port.GetToneEnabled().IsSet());
    EXPECT_TRUE(port.GetToneEnabled().GetValue().GetIsSet());
    ASSERT_EQ(port.GetKeyPanelInfo().size(), 2u);
    EXPECT_EQ(port.GetKeyPanelInfo()[1].GetKeyPanelIndex(), 1);
    EXPECT_EQ(port.GetKeyPanelInfo()[1].GetSetupPageIndex().GetValue(), 1);

    EXPECT_TRUE(Ask<PortResponse>(*client, ForPort(kPorts - 1))) << "the last port";
}

TEST_F(PortHandlers, PortRequestsOutsideThePortsOrBeforeAnIntercomGetNoAnswer)
{
    auto bare = Connect();
    bare->Send(Write(ForPort(1)));
    EXPECT_TRUE(home.WaitForLog("  Error: ClientConfig not created."));
    EXPECT_FALSE(bare->NextText(300ms));

    auto client = OpenFile();
    // 65538 would be port 2 once narrowed to 16 bits.
    for (int index : {int(kPorts), -1, 65536 + 2}) {
        client->Send(Write(ForPort(index)));
        EXPECT_TRUE(home.WaitForLog("  Error: Port request for Port[" + std::to_string(index) +
                                    "] exceeds valid range. Ignoring request..."));
    }
    EXPECT_FALSE(client->NextText(300ms));
}

TEST_F(PortHandlers, APortRequestSubscribesTheLivePortView)
{
    auto client = OpenIntercom();
    ASSERT_TRUE(Ask<PortResponse>(*client, ForPort(3)));
    ASSERT_TRUE(Ask<PortResponse>(*client, ForPort(3)));
    std::lock_guard<std::mutex> lock(live->mutex);
    EXPECT_EQ(std::count(live->subscriptions.begin(), live->subscriptions.end(), "Port[3]"), 2);
}

// A live matrix is asked for a port's keypanels only once a read subscribes
// the port: the small intercom without them, in a matrix that reports types.
Kelto::Model::IntercomModel SmallIntercomWithoutKeypanels()
{
    Kelto::Model::IntercomModel model = SmallIntercom();
    for (auto& [index, port] : model.ports)
        port.keypanels.clear();
    for (auto capability : {Kelto::Capability::KEYPANEL_TYPES, Kelto::Capability::MORE_KP_TYPES})
        model.capabilities.capabilities[capability] = true;
    return model;
}

Kelto::Model::KeypanelModel ArrivedKeypanel(uint8_t setupPage, std::optional<Kelto::KeypanelDefinitions::KeypanelType> type)
{
    Kelto::Model::KeypanelModel record;
    record.setupPageIndex = setupPage;
    if (type) {
        record.configuredType = *type;
        record.detectedType = *type;
    }
    return record;
}

TEST_F(PortHandlers, AFirstLivePortReadWaitsForTheKeypanelsAskedWhenItSubscribes)
{
    auto client = OpenIntercom(SmallIntercomWithoutKeypanels());
    ASSERT_TRUE(live);
    live->GetLiveConfig().SetConfigurationSource(OrvelBridge::Model::IntercomConfigurationSource::LiveIntercom);
    const auto subscribed = [&] {
        std::lock_guard<std::mutex> lock(live->mutex);
        return std::count(live->subscriptions.begin(), live->subscriptions.end(), "Port[3]") > 0;
    };
    // The matrix answers one read after another: the setup pages, then the types.
    std::thread matrix([&] {
        if (!Eventually(subscribed))
            return;
        std::this_thread::sleep_for(100ms);
        for (uint8_t panel : {0, 1}) {
            const auto record = ArrivedKeypanel(panel, std::nullopt);
            live->GetLiveConfig().OnKeypanelModelDataReceived(3, panel, &record);
        }
        std::this_thread::sleep_for(100ms);
        for (uint8_t panel : {0, 1}) {
            const auto record = ArrivedKeypanel(panel, Kelto::KeypanelDefinitions::KP_PANEL16_006);
            live->GetLiveConfig().OnKeypanelModelDataReceived(3, panel, &record);
        }
    });
    auto response = Ask<PortResponse>(*client, ForPort(3, 12));
    matrix.join();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->GetResponseId(), 12);
    const auto& keypanels = response->GetPort().GetKeyPanelInfo();
    ASSERT_EQ(keypanels.size(), 2u) << "the first answer lists the port's keypanels";
    for (int panel : {0, 1}) {
        EXPECT_EQ(keypanels[panel].GetKeyPanelIndex(), panel);
        EXPECT_EQ(keypanels[panel].GetSetupPageIndex().GetValue(), panel);
        ASSERT_TRUE(keypanels[panel].GetConfiguredKeypanelType().IsSet());
        EXPECT_EQ(static_cast<int>(keypanels[panel].GetConfiguredKeypanelType().GetValue()),
                  static_cast<int>(Kelto::KeypanelDefinitions::KP_PANEL16_006));
        EXPECT_TRUE(keypanels[panel].GetDetectedKeypanelType().IsSet());
    }
    EXPECT_EQ(home.Log().find("keypanel data not yet populated"), std::string::npos);

    // Read once, the port answers at once.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Ask<PortResponse>(*client, ForPort(3)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

TEST_F(PortHandlers, APortWhoseKeypanelsNeverAllComeIsAnsweredAfterTheBoundWithWhatArrived)
{
    auto client = OpenIntercom(SmallIntercomWithoutKeypanels());
    ASSERT_TRUE(live);
    live->GetLiveConfig().SetConfigurationSource(OrvelBridge::Model::IntercomConfigurationSource::LiveIntercom);
    // A "second" of 20 ms: the bound passes in a tenth of a second.
    live->GetLiveConfig().GetLock()->SetSecondLength(20ms);
    // Keypanel 0 comes without its types, keypanel 1 not at all.
    const auto record = ArrivedKeypanel(4, std::nullopt);
    live->GetLiveConfig().OnKeypanelModelDataReceived(3, 0, &record);
    const auto start = std::chrono::steady_clock::now();
    auto response = Ask<PortResponse>(*client, ForPort(3));
    ASSERT_TRUE(response);
    EXPECT_GE(std::chrono::steady_clock::now() - start,
              20ms * OrvelBridge::Model::IntercomConfiguration::KEYPANEL_WAIT_SECONDS);
    const auto& keypanels = response->GetPort().GetKeyPanelInfo();
    ASSERT_EQ(keypanels.size(), 1u);
    EXPECT_EQ(keypanels[0].GetSetupPageIndex().GetValue(), 4);
    EXPECT_FALSE(keypanels[0].GetConfiguredKeypanelType().IsSet());
    EXPECT_TRUE(home.WaitForLog("  Error: Port[3] keypanel data not yet populated; answering with what arrived"));
}

// Not a live matrix: nothing more will come, and the answer is not held.
TEST_F(PortHandlers, AFilePortWithoutKeypanelsIsAnsweredAtOnce)
{
    auto client = OpenFile(SmallIntercomWithoutKeypanels());
    const auto start = std::chrono::steady_clock::now();
    auto response = Ask<PortResponse>(*client, ForPort(3));
    ASSERT_TRUE(response);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_TRUE(response->GetPort().GetKeyPanelInfo().empty());
    EXPECT_EQ(home.Log().find("keypanel data not yet populated"), std::string::npos);
}

TEST_F(PortHandlers, KeypanelAndSetupPageReadsAnswerInRangeAndWarnOutside)
{
    auto client = OpenFile();
    KeyPanelRequest keypanel(1, 0);
    keypanel.SetRequestId(7);
    auto panel = Ask<KeyPanelResponse>(*client, keypanel);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetResponseId(), 7);
    EXPECT_EQ(panel->GetKeyPanel().GetPortIndex(), 1);
    EXPECT_EQ(panel->GetKeyPanel().GetKeyCount().GetValue(),
              Kelto::KeypanelDefinitions::GetKeypanelInfo(Kelto::KeypanelDefinitions::KP_PANEL16_006).GetNumberOfKeys());

    auto page = Ask<SetupPageResponse>(*client, SetupPageRequest(1, 0));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetSetupPageIndex(), 0);
    ASSERT_EQ(page->GetKeys().size(), 1u);
    EXPECT_EQ(page->GetKeys()[0].GetKeyIndex(), 3);
    EXPECT_EQ(page->GetKeys()[0].GetLabel().GetValue(), "CAM1");

    client->Send(Write(KeyPanelRequest(1, 2)));
    EXPECT_TRUE(home.WaitForLog("  Error: Keypanel request for Port[1] + Keypanel[2] exceeds valid ranges. Ignoring request..."));
    client->Send(Write(SetupPageRequest(kPorts, 0)));
    EXPECT_TRUE(home.WaitForLog("  Error: Page request for Port[8] + Page[0] exceeds valid ranges. Ignoring request..."));
    client->Send(Write(SetupPageRequest(1, 4)));
    EXPECT_TRUE(home.WaitForLog("  Error: Page request for Port[1] + Page[4] exceeds valid ranges. Ignoring request..."));
    EXPECT_FALSE(client->NextText(300ms));
}

} // namespace
} // namespace HandlerTest
