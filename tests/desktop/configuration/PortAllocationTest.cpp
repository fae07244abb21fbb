/*
 * Covers port allocation from the channel search and display texts up to the Apply gate. The
 * action tests put ports into the context, dispatch an edit, and compare the port's new values and
 * change marks with the single table entry sent to the bridge. The gate tests work the other way:
 * they feed bridge messages in through receive() and read validity and the explaining text from
 * the view model. Port indexes in actions and entities count from 1, those in the messages from 0.
 */
#include "ConfigurationFixture.h"

#include "handlers/configuration/IntercomDefinitions.h"

#include <string>
#include <vector>

using namespace zorvan_desktopclient;

class PortAllocationTest : public ConfigurationFixture {
protected:
    IntercomFrameSetupViewModel* setup() const { return alias<IntercomFrameSetupViewModel>("intercomFrameSetupVm"); }

    // The channel text starts as "old", so a handler that forgets to write it is noticed. The port
    // lives in the context, and the returned pointer must not be used after detachAllByType().
    PortAllocationTablePort* port(int frame, int index, ConnectionType::Type type, int channel)
    {
        auto p = context.build<PortAllocationTablePort>();
        p->setFrameIndex(frame);
        p->setPortIndex(index);
        p->setConnectionIndex(type);
        p->setAllocationIndex(channel);
        p->setChannel(QStringLiteral("old"));
        return p.data();
    }
    // Expects exactly one request with exactly one frame, so clear the requests before a second
    // edit. The checks are EXPECT because ASSERT cannot be used in a function that returns a
    // value; after a failure the lookups yield null JSON and the test goes on.
    Json::Value entry() const
    {
        EXPECT_EQ(requests.size(), 1u);
        const Json::Value frames = requests.empty() ? Json::Value() : requests[0]["frameMapping"]["frames"];
        EXPECT_EQ(frames.size(), 1u);
        return frames[0]["portAllocationTable"][0];
    }
};

TEST(IntercomDefinitionsTest, SmallestFreeChannelIgnoresValuesOutsideTheSixteen)
{
    struct Case {
        std::vector<int> used;
        int expected;
    };
    std::vector<int> all(16);
    for (int i = 0; i < 16; ++i)
        all[static_cast<size_t>(i)] = i;
    // Values outside 0 to 15 take up nothing, so {16, 255, -1} still gives 0. Order and duplicates
    // do not matter: {1, 0, 0, 3} gives 2. With all sixteen taken the result is -1.
    for (const Case& c : {Case{{}, 0}, Case{{0, 2}, 1}, Case{{16, 255, -1}, 0}, Case{all, -1}, Case{{1, 0, 0, 3}, 2}})
        EXPECT_EQ(PortAllocationActionHandler::findMinimumUnallocated(c.used), c.expected);
}

TEST(IntercomDefinitionsTest, Texts)
{
    EXPECT_EQ(IntercomDefinitions::GetConnectionTypeString(0), "<unallocated>");
    EXPECT_EQ(IntercomDefinitions::GetConnectionTypeString(3), "2W");
    EXPECT_EQ(IntercomDefinitions::GetConnectionTypeString(8), "UNKNOWN");
    EXPECT_EQ(IntercomDefinitions::GetConnectionTypeString(99), "UNKNOWN");
    EXPECT_EQ(IntercomDefinitions::GetCloudConnectionTypeString(4), "Mobile User");
    EXPECT_EQ(IntercomDefinitions::GetCloudConnectionTypeString(1), "UNKNOWN");
    // The text depends on the type: channel 1 reads "2" for type 5, counted from 1, but "CH B" for
    // type 3. A channel outside the type's range, such as 4 for type 3 or -1, reads "<no
    // channel>".
    EXPECT_EQ(IntercomDefinitions::GetPortChannel(5, 1), "2");
    EXPECT_EQ(IntercomDefinitions::GetPortChannel(3, 1), "CH B");
    EXPECT_EQ(IntercomDefinitions::GetPortChannel(3, 4), "<no channel>");
    EXPECT_EQ(IntercomDefinitions::GetPortChannel(5, -1), "<no channel>");
    // Codes without a text, below or above the known ones, give an empty string and not "UNKNOWN"
    // as the types do.
    EXPECT_EQ(IntercomDefinitions::GetWarningAsString(-1), "");
    EXPECT_EQ(IntercomDefinitions::GetWarningAsString(7), "Duplicate channel allocation.");
    EXPECT_EQ(IntercomDefinitions::GetWarningAsString(9), "");
}

TEST_F(PortAllocationTest, ANewTypeTakesTheFirstFreeChannelOfItsKind)
{
    addLiveFrame(0, 1, 128);
    addLiveFrame(1, 129, 128);
    struct Case {
        const char* name;
        std::vector<std::pair<ConnectionType::Type, int>> others;  // ports 1.. of frame 0
        int portIndex;
        ConnectionType::Type type;
        int channel;
        const char* text;
    };
    std::vector<std::pair<ConnectionType::Type, int>> pelks;
    for (int i = 0; i < 16; ++i)
        pelks.emplace_back(ConnectionType::PELK, i);
    // Only ports of the same type in the same frame count as taken. For VRX, 0 and 2 are used, so
    // 1 is free even though a PELK port sits on 1. 2W has just two channels, so it is full after 0
    // and 1. QUENZA does not search: its channel follows the port, and port 12 gets 11.
    const std::vector<Case> cases = {
        {"VRX", {{ConnectionType::VRX, 0}, {ConnectionType::VRX, 2}, {ConnectionType::PELK, 1}}, 20, ConnectionType::VRX, 1, "2"},
        {"PELK full", pelks, 20, ConnectionType::PELK, -1, "<no channel>"},
        {"2W B", {{ConnectionType::_2W, 0}}, 20, ConnectionType::_2W, 1, "CH B"},
        {"2W full", {{ConnectionType::_2W, 0}, {ConnectionType::_2W, 1}}, 20, ConnectionType::_2W, -1, "<no channel>"},
        {"QUENZA", {}, 12, ConnectionType::QUENZA, 11, "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ports from the previous case would otherwise still occupy channels in this one.
        context.detachAllByType<PortAllocationTablePort>();
        requests.clear();
        for (size_t i = 0; i < c.others.size(); ++i)
            port(0, static_cast<int>(i) + 1, c.others[i].first, c.others[i].second);
        // A port of another frame on channel 0 does not count.
        port(1, 200, c.type, 0);
        // Starts on channel 7, which no case expects, so an untouched port cannot pass.
        PortAllocationTablePort* changed = port(0, c.portIndex, ConnectionType::NOT_MAPPED, 7);
        dispatcher.dispatch(ChangeConnectionTypeAction{0, c.portIndex, c.type});
        EXPECT_EQ(changed->allocationIndex(), c.channel);
        EXPECT_EQ(changed->channel(), c.text);
        EXPECT_EQ(changed->connectionIndex(), c.type);
        EXPECT_TRUE(changed->allocationIndex_changed());
        EXPECT_TRUE(changed->connectionType_changed());
        const Json::Value sent = entry();
        // The entity's port 12 goes out as portIndex 11.
        EXPECT_EQ(sent["portIndex"].asInt(), c.portIndex - 1);
        EXPECT_EQ(sent["connection"].asInt(), static_cast<int>(c.type));
        EXPECT_EQ(sent["allocationIndex"].asInt(), c.channel);
    }
}

TEST_F(PortAllocationTest, AnUnchannelledTypeChangesTheTypeAlone)
{
    addLiveFrame(0, 1, 128);
    PortAllocationTablePort* p = port(0, 5, ConnectionType::VRX, 3);
    dispatcher.dispatch(ChangeConnectionTypeAction{0, 5, ConnectionType::MADI});
    EXPECT_EQ(p->connectionType(), "MADI");
    EXPECT_TRUE(p->connectionType_changed());
    // Only the type text and its change mark move. The index and channel still describe VRX, so
    // code that reads connectionIndex() after such an edit sees the old type.
    EXPECT_EQ(p->connectionIndex(), ConnectionType::VRX);
    EXPECT_EQ(p->allocationIndex(), 3);
    EXPECT_FALSE(p->allocationIndex_changed());
    // A missing key also looks absent in an empty entry; it is the request count inside entry()
    // that proves something was sent.
    EXPECT_FALSE(entry().isMember("allocationIndex"));
}

TEST_F(PortAllocationTest, ChannelCloudTypeAndReserve)
{
    addLiveFrame(0, 1, 128);
    PortAllocationTablePort* p = port(0, 5, ConnectionType::VRX, 3);
    dispatcher.dispatch(ChangeChannelAction{0, 5, -1, ConnectionType::VRX});
    EXPECT_EQ(p->channel(), "<no channel>");
    EXPECT_EQ(p->allocationIndex(), -1);
    // The port keeps -1 for no channel, but this action sends it as 255.
    EXPECT_EQ(entry()["allocationIndex"].asInt(), 255);

    requests.clear();
    // The client's mobile user is the bridge's cloud connection type 4.
    dispatcher.dispatch(ChangeCloudConnectionTypeAction{2, 5, CloudConnectionType::MOBILE_USER});
    EXPECT_EQ(p->connectionType(), "Mobile User");
    EXPECT_TRUE(p->cloudConnectionIndex_changed());
    EXPECT_EQ(entry()["cloudConnection"].asInt(), 4);
    // The port was built in frame 0 and the action names frame 2. The port is still updated, and
    // the request repeats the frame index from the action.
    EXPECT_EQ(requests[0]["frameMapping"]["frames"][0]["frameIndex"].asInt(), 2);

    requests.clear();
    dispatcher.dispatch(ChangeReserveAction{2, 5, true});
    EXPECT_TRUE(p->isReserve_changed());
    // The action marks the reserve as changed but leaves the port's own value alone; the new value
    // travels in the request only.
    EXPECT_FALSE(p->isReserve());
    EXPECT_TRUE(entry()["reserve"].asBool());
}

TEST_F(PortAllocationTest, AMissingFrameOrPortSendsNothing)
{
    addLiveFrame(0, 1, 128);
    port(0, 5, ConnectionType::VRX, 3);
    // The first action names a missing frame, the others a missing port 6.
    dispatcher.dispatch(ChangeConnectionTypeAction{4, 5, ConnectionType::VRX});
    dispatcher.dispatch(ChangeConnectionTypeAction{0, 6, ConnectionType::VRX});
    dispatcher.dispatch(ChangeChannelAction{0, 6, 1, ConnectionType::VRX});
    dispatcher.dispatch(ChangeCloudConnectionTypeAction{0, 6, CloudConnectionType::MOBILE_USER});
    dispatcher.dispatch(ChangeReserveAction{0, 6, true});
    EXPECT_TRUE(requests.empty());
    // A dropped edit must not put the view model into its waiting state, because no answer would
    // come to end it.
    EXPECT_TRUE(setup()->isValidPortAllocation());
}

TEST_F(PortAllocationTest, ApplyIsOfferedOnlyWhileTheBridgeReportsNoBlockingWarning)
{
    // A freshly loaded table with a blocking warning.
    ASSERT_TRUE(receive(
        R"({"messageType":87,"frameMapping":{"frames":[{"frameIndex":0,"type":1,"portCount":32,)"
        R"("portAllocationTable":[{"portIndex":0,"connection":5,"allocationIndex":0,"warning":7},)"
        R"({"portIndex":1,"connection":5,"allocationIndex":0,"warning":7}]}]}})"));
    EXPECT_FALSE(setup()->isValidPortAllocation());
    // Frame 1 in the text is frameIndex 0 in the message.
    EXPECT_EQ(setup()->portAllocationBlockedText(), QStringLiteral("Apply is disabled until the warnings on Frame 1 are resolved."));

    // A clean table.
    ASSERT_TRUE(receive(
        R"({"messageType":87,"frameMapping":{"frames":[{"frameIndex":0,"type":1,"portCount":32,)"
        R"("portAllocationTable":[{"portIndex":0,"connection":5,"allocationIndex":0,"warning":0},)"
        R"({"portIndex":1,"connection":5,"allocationIndex":1,"warning":0}]}]}})"));
    EXPECT_TRUE(setup()->isValidPortAllocation());
    EXPECT_EQ(setup()->portAllocationBlockedText(), QString());

    // An edit waits for the bridge's answer.
    dispatcher.dispatch(ChangeChannelAction{0, 2, 0, ConnectionType::VRX});
    // The table has no warnings at this point; the pending answer alone blocks Apply. The answer
    // below names portIndex 1, which is port 2 of the action, and its warning 0 lifts the block.
    EXPECT_FALSE(setup()->isValidPortAllocation());
    EXPECT_EQ(setup()->portAllocationBlockedText(), QStringLiteral("Apply waits for the intercom's answer to the last change."));
    ASSERT_TRUE(receive(
        R"({"messageType":89,"frameMapping":{"frames":[{"frameIndex":0,)"
        R"("portAllocationTable":[{"portIndex":1,"warning":0}]}]}})"));
    EXPECT_TRUE(setup()->isValidPortAllocation());

    dispatcher.dispatch(ApplyPortAllocationChangesAction{});
    dispatcher.dispatch(ClearPortAllocationChangesAction{});
    // The channel edit is request 0, so Apply is request 1 and Clear request 2. Received messages
    // are not counted.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1]["messageType"].asInt(), 27);
}

// Apply held back by a frame the user is not looking at says which frames:
// an unallocated port (2) holds nothing back, and neither does "no warning" (-1).
TEST_F(PortAllocationTest, TheFramesThatHoldApplyBackAreNamed)
{
    // An empty text stands for a table that does not block Apply. Frames and ports are named
    // counting from 1, so portIndex 2 with connection 8 reads as "Port 3".
    struct Case {
        const char* frames;
        const char* text;
    } cases[] = {
        {R"({"frameIndex":0,"type":1,"portCount":1,"portAllocationTable":[{"portIndex":0,"connection":0,"warning":2}]},)"
         R"({"frameIndex":1,"type":1,"portCount":1,"portAllocationTable":[{"portIndex":1,"connection":5,"warning":7}]})",
         "Apply is disabled until the warnings on Frame 2 are resolved."},
        {R"({"frameIndex":0,"type":1,"portCount":1,"portAllocationTable":[{"portIndex":0,"connection":5,"warning":8}]},)"
         R"({"frameIndex":1,"type":1,"portCount":1,"portAllocationTable":[{"portIndex":1,"connection":5,"warning":7}]},)"
         R"({"frameIndex":2,"type":1,"portCount":1,"portAllocationTable":[{"portIndex":2,"connection":5,"warning":4}]})",
         "Apply is disabled until the warnings on Frames 1, 2, 3 are resolved."},
        {R"({"frameIndex":0,"type":1,"portCount":1,"portAllocationTable":[{"portIndex":0,"connection":0,"warning":2}]},)"
         R"({"frameIndex":1,"type":1,"portCount":1,"portAllocationTable":[{"portIndex":1,"connection":5,"warning":-1}]})",
         ""},
        // Ports of unknown type: their rows offer no channel, so the text
        // says where the remedy is.
        {R"({"frameIndex":2,"type":1,"portCount":1,"portAllocationTable":[{"portIndex":2,"connection":8,"warning":1}]})",
         "Apply is disabled until the warnings on Frame 3 are resolved. Port 3 has an unknown type: choose one under TYPE."},
        {R"({"frameIndex":0,"type":1,"portCount":1,"portAllocationTable":[{"portIndex":0,"connection":8,"warning":1}]},)"
         R"({"frameIndex":2,"type":1,"portCount":1,"portAllocationTable":[{"portIndex":2,"connection":8,"warning":1}]})",
         "Apply is disabled until the warnings on Frames 1, 3 are resolved. Ports 1, 3 have an unknown type: choose one under TYPE."},
    };
    // Each message must replace the whole table. The third case sends only frames 0 and 1 and
    // expects no text, which fails if frame 2 and its warning 4 survive from the second case.
    for (const Case& c : cases) {
        ASSERT_TRUE(receive(std::string(R"({"messageType":87,"frameMapping":{"frames":[)") + c.frames + "]}}"));
        EXPECT_EQ(setup()->portAllocationBlockedText(), QString::fromLatin1(c.text)) << c.frames;
        // Text and validity have to agree: Apply is offered exactly when there is nothing to
        // explain.
        EXPECT_EQ(setup()->isValidPortAllocation(), std::string(c.text).empty()) << c.frames;
    }
}
