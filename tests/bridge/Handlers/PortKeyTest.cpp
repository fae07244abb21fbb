#include "PortTestFixture.h"

namespace HandlerTest {
namespace {

using namespace BrimbleMessages;
using KeyResult = BrimbleAPI::KeyChangeResult;

Data::KeyAssignment ToPort(int port, int level = 0)
{
    return Data::KeyAssignment(level, 0, BrimbleAPI::ResourceType(0), port);
}

struct KeyCase {
    const char* name;
    int key;
    std::vector<Data::KeyAssignment> talk;
    std::vector<Data::KeyAssignment> listen;
    bool force;
    KeyResult result;
    int warning;
    bool changed;
};

std::ostream& operator<<(std::ostream& os, const KeyCase& c) { return os << c.name; }

class KeyChanges : public PortHandlers, public ::testing::WithParamInterface<KeyCase> {};

// Port 7 is a trunk: assigning it needs confirmation.
TEST_P(KeyChanges, ValidatedInOrderAndAppliedOnlyWhenAllPass)
{
    const KeyCase& c = GetParam();
    auto client = OpenFile();
    Self()->GetConfig()->SetPortFactsProvider([](uint16_t port) {
        OrvelBridge::Model::IntercomConfiguration::PortFacts facts;
        facts.isTrunk = port == 7;
        return facts;
    });
    Data::Key key(c.key);
    key.SetLabel("NEW");
    key.SetTxKeyAssignments(c.talk);
    key.SetRxKeyAssignments(c.listen);
    KeyChangeRequest request(std::vector<Data::KeyChange>{});
    request.GetKeyChanges().emplace_back(1, 0, key);
    request.SetForce(c.force);

    auto response = Ask<KeyChangeResponse>(*client, request);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->GetResult(), c.result);
    EXPECT_EQ(static_cast<int>(response->GetWarning()), c.warning);
    const int pending = c.changed ? 1 + static_cast<int>(c.talk.size() + c.listen.size()) : 0;
    EXPECT_EQ(response->GetPendingChangeCount(), pending) << Join(Preview(*client));
    ASSERT_EQ(response->GetKeyChanges().size(), 1u);
    EXPECT_EQ(response->GetKeyChanges()[0].GetPendingPortChangeCount().GetValue(), pending);
    EXPECT_EQ(response->GetKeyChanges()[0].GetPendingPageChangeCount().GetValue(), pending);
    EXPECT_EQ(Preview(*client).size(), static_cast<std::size_t>(pending));
}

const KeyCase kKeyChanges[] = {
    {"LabelOnly", 3, {}, {}, false, KeyResult::Success, 0, true},
    {"TalkToAPort", 3, {ToPort(2)}, {}, false, KeyResult::Success, 0, true},
    {"KeyBeyondThePage", 16, {}, {}, false, KeyResult::Invalid_DestinationIndexesOutOfRange, 0, false},
    // 65538 would be port 2 once narrowed to 16 bits.
    {"PortIndexBeyondSixteenBits", 3, {ToPort(65536 + 2)}, {}, false, KeyResult::Invalid_DestinationIndexesOutOfRange, 0,
     false},
    {"UnknownPort", 3, {ToPort(kPorts)}, {}, false, KeyResult::Invalid_UnableToAssignUnknownFunction, 0, false},
    {"TrunkNeedsConfirmation", 3, {ToPort(7)}, {}, false, KeyResult::NeedsConfirmation, 1, false},
    {"TrunkForced", 3, {ToPort(7)}, {}, true, KeyResult::Success, 1, true},
    {"ALaterFailureReplacesTheConfirmation", 3, {ToPort(7)}, {ToPort(kPorts)}, false,
     KeyResult::Invalid_UnableToAssignUnknownFunction, 1, false},
};

INSTANTIATE_TEST_SUITE_P(Table, KeyChanges, ::testing::ValuesIn(kKeyChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortHandlers, UndoAndRedoWalkBackAcrossKeyAndPortEdits)
{
    auto client = OpenFile();
    Data::Port port(1);
    port.SetToneEnabled(Data::EnabledBoolState(true, true));
    ASSERT_TRUE(Ask<PortChangeResponse>(*client, PortChangeRequest(port)));
    Data::Key key(3);
    key.SetLabel("NEW");
    KeyChangeRequest request(std::vector<Data::KeyChange>{});
    request.GetKeyChanges().emplace_back(1, 0, key);
    ASSERT_TRUE(Ask<KeyChangeResponse>(*client, request));
    ASSERT_EQ(Preview(*client).size(), 2u);

    auto undo = Ask<UndoResponse>(*client, ZorvanMessage(BrimbleAPI::UndoRequest));
    ASSERT_TRUE(undo);
    EXPECT_TRUE(undo->IsUndoAvailable());
    auto page = Ask<SetupPageResponse>(*client, SetupPageRequest(1, 0));
    ASSERT_TRUE(page);
    ASSERT_FALSE(page->GetKeys().empty());
    EXPECT_EQ(page->GetKeys().back().GetLabel().GetValue(), "CAM1") << "the key edit went first";
    EXPECT_EQ(Preview(*client).size(), 1u);

    undo = Ask<UndoResponse>(*client, ZorvanMessage(BrimbleAPI::UndoRequest));
    ASSERT_TRUE(undo);
    EXPECT_FALSE(undo->IsUndoAvailable());
    EXPECT_TRUE(Preview(*client).empty());

    auto redo = Ask<RedoResponse>(*client, ZorvanMessage(BrimbleAPI::RedoRequest));
    ASSERT_TRUE(redo);
    EXPECT_TRUE(redo->IsRedoAvailable());
    EXPECT_EQ(Preview(*client), std::vector<std::string>{"Port[2] ToneEnabled \"false\" -> \"true\""});
}

TEST_F(PortHandlers, KeyActivityGoesOnlyToALiveIntercom)
{
    auto file = OpenFile();
    KeyActivityChangeRequest press(1, 0, 3, BrimbleAPI::KeyAssignmentLevelDirection::Listen, true);
    ASSERT_TRUE(Ask<KeyActivityChangeResponse>(*file, press));
    EXPECT_EQ(source->Count(), 0u);

    auto client = OpenIntercom();
    ASSERT_TRUE(Ask<KeyActivityChangeResponse>(*client, press));
    auto sent = source->Of<OrvelComm::KeyActivityChange>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->GetPortIndex(), 1);
    EXPECT_EQ(sent[0]->GetKeyIndex(), 3);
    EXPECT_EQ(sent[0]->GetDirection(), OrvelComm::KeyActivityChange::Direction::Listen);
    EXPECT_TRUE(sent[0]->GetState());

    KeyActivityChangeRequest beyond(1, 2, 3, BrimbleAPI::KeyAssignmentLevelDirection::Talk, true);
    client->Send(Write(beyond));
    EXPECT_TRUE(home.WaitForLog("Error: KeyActivityChangeRequest exceeds valid ranges. Ignoring request..."));
    EXPECT_FALSE(client->NextText(300ms));
    EXPECT_EQ(source->Count(), 1u);
}

} // namespace
} // namespace HandlerTest
