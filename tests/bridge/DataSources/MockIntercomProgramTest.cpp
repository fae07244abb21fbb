// The real orvelbridge program serves the simulated intercoms: a client on
// loopback selects one by name and is answered Connected with its preview.
#include "CoreTestSupport.h"

#include "MessageTestSupport.h"
#include "TestSupport.h"

#include "messages/Messages.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

using namespace CoreTest;
using MessageTest::FromText;
using MessageTest::Write;
using ServerTest::TestClient;

namespace {

std::shared_ptr<BrimbleMessages::ZorvanMessage> NextOfType(TestClient& client, BrimbleAPI::MessageTypes type)
{
    const auto deadline = std::chrono::steady_clock::now() + ServerTest::Patience;
    while (std::chrono::steady_clock::now() < deadline) {
        auto text = client.NextText(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
        if (!text)
            break;
        auto message = FromText(*text);
        if (message && message->GetMessageType() == type)
            return message;
    }
    return nullptr;
}

struct Selection {
    const char* intercom;
    const char* name;
    int ports;
    BrimbleAPI::IntercomDeviceType device;
};

TEST(MockIntercomProgram, EachSimulatedKindIsSelectedAndConnected)
{
    TemporaryHome home;
    BridgeProcess bridge(home, {"--port=0", "--listen=127.0.0.1"});
    const int port = bridge.WaitListening();
    ASSERT_GT(port, 0) << bridge.Console();

    const Selection selections[] = {
        {"mockdata", "MockIntercom-SampleData", 64, static_cast<BrimbleAPI::IntercomDeviceType>(10)},
        {"mockdata-tarn", "MockIntercom-TARN", 64, static_cast<BrimbleAPI::IntercomDeviceType>(13)},
        {"mockdata-fenda", "MockIntercom-FENDA", 64, static_cast<BrimbleAPI::IntercomDeviceType>(14)},
        {"MockData-HybridHalvo", "MockIntercom-SampleData", 72, static_cast<BrimbleAPI::IntercomDeviceType>(15)},
    };
    for (const Selection& selection : selections) {
        // A connection per selection, as a desktop client opening each.
        TestClient client(port);
        ASSERT_TRUE(client.WaitOpen());
        BrimbleMessages::SetIntercomRequest request;
        request.SetIntercomIP(selection.intercom);
        client.Send(Write(request));
        auto answer = NextOfType(client, BrimbleAPI::SetIntercomResponse);
        ASSERT_TRUE(answer) << selection.intercom << "\n" << home.Log();
        const auto& response = dynamic_cast<const BrimbleMessages::SetIntercomResponse&>(*answer);
        EXPECT_EQ(response.GetStatus(), BrimbleAPI::IntercomStatus::Connected) << selection.intercom;
        const auto& preview = response.GetPreview();
        EXPECT_EQ(preview.GetIntercomName(), selection.name);
        EXPECT_EQ(preview.GetPortCount(), selection.ports) << selection.intercom;
        EXPECT_EQ(preview.GetIntercomDeviceType(), selection.device) << selection.intercom;
        EXPECT_EQ(preview.GetIpAddress(), "127.0.0.1");
    }

    bridge.Signal(SIGINT);
    const auto status = bridge.WaitExit(std::chrono::seconds(30));
    ASSERT_TRUE(status.has_value()) << "the bridge did not end within the bound";
    EXPECT_EQ(*status, 0) << bridge.Console();
}

} // namespace
