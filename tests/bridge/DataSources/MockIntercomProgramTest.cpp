// The real orvelbridge program serves the simulated intercoms: a client on
// loopback selects one by name and is answered Connected with its preview.
#include "CoreTestSupport.h"
#include "NextMessage.h"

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
        EXPECT_GT(preview.GetResourceCounts().GetPartyLineCount().GetValue(), 0) << "counts of the initial record";
    }

    bridge.Signal(SIGINT);
    const auto status = bridge.WaitExit(std::chrono::seconds(30));
    ASSERT_TRUE(status.has_value()) << "the bridge did not end within the bound";
    EXPECT_EQ(*status, 0) << bridge.Console();
}

// A user's session on a simulated intercom through the real program: read
// ports, lists and names, edit, preview, undo, redo and apply.
TEST(MockIntercomProgram, ReadEditPreviewUndoRedoAndApply)
{
    using namespace BrimbleMessages;
    TemporaryHome home;
    BridgeProcess bridge(home, {"--port=0", "--listen=127.0.0.1"});
    const int port = bridge.WaitListening();
    ASSERT_GT(port, 0) << bridge.Console();
    TestClient client(port);
    ASSERT_TRUE(client.WaitOpen());

    SetIntercomRequest select;
    select.SetIntercomIP("mockdata");
    client.Send(Write(select));
    ASSERT_TRUE(NextOfType(client, BrimbleAPI::SetIntercomResponse)) << home.Log();

    // Reads.
    client.Send(Write(PortRequest(3)));
    auto portAnswer = NextOfType(client, BrimbleAPI::PortResponse);
    ASSERT_TRUE(portAnswer) << home.Log();
    EXPECT_EQ(dynamic_cast<PortResponse&>(*portAnswer).GetPort().GetPortIndex(), 3);

    PartyLineRequest lines;
    lines.SetRequestType(BrimbleAPI::EditorRequestType::Single);
    lines.SetIndex(0);
    client.Send(Write(lines));
    auto lineAnswer = NextOfType(client, BrimbleAPI::PartyLineResponse);
    ASSERT_TRUE(lineAnswer) << home.Log();
    EXPECT_EQ(dynamic_cast<PartyLineResponse&>(*lineAnswer).GetPartyLines().size(), 1u);

    client.Send(Write(ZorvanMessage(BrimbleAPI::ResourceListRequest)));
    auto names = NextOfType(client, BrimbleAPI::ResourceListResponse);
    ASSERT_TRUE(names) << home.Log();
    EXPECT_FALSE(dynamic_cast<ResourceListResponse&>(*names).GetResources().empty());

    // An edit, its preview line, undo and redo.
    const auto preview = [&] {
        client.Send(Write(ZorvanMessage(BrimbleAPI::PreviewChanges)));
        auto answer = NextOfType(client, BrimbleAPI::PreviewChangesResponse);
        return answer ? dynamic_cast<PreviewChangesResponse&>(*answer).GetChanges().size() : 999u;
    };
    Data::Port edit(3);
    edit.SetToneEnabled(Data::EnabledBoolState(false, false)); // tone starts on
    client.Send(Write(PortChangeRequest(edit)));
    ASSERT_TRUE(NextOfType(client, BrimbleAPI::PortChangeResponse)) << home.Log();
    const std::size_t edited = preview();
    EXPECT_GE(edited, 1u);
    EXPECT_NE(edited, 999u);

    client.Send(Write(ZorvanMessage(BrimbleAPI::UndoRequest)));
    ASSERT_TRUE(NextOfType(client, BrimbleAPI::UndoResponse));
    EXPECT_EQ(preview(), 0u) << "the undo dropped the edit";
    client.Send(Write(ZorvanMessage(BrimbleAPI::RedoRequest)));
    ASSERT_TRUE(NextOfType(client, BrimbleAPI::RedoResponse));
    EXPECT_EQ(preview(), edited) << "the redo put it back";

    client.Send(Write(ChangeRequest(BrimbleAPI::ChangeType::AllChanges)));
    auto applied = NextOfType(client, BrimbleAPI::ChangeResponse);
    ASSERT_TRUE(applied) << home.Log();
    EXPECT_EQ(dynamic_cast<ChangeResponse&>(*applied).GetStatus(), BrimbleAPI::MessageStatus::Success);

    bridge.Signal(SIGTERM);
    const auto status = bridge.WaitExit(std::chrono::seconds(30));
    ASSERT_TRUE(status.has_value()) << "the bridge did not end within the bound";
    EXPECT_EQ(*status, 0) << bridge.Console();
}

} // namespace
