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
