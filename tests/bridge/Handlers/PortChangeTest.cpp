#include "PortTestFixture.h"

namespace HandlerTest {
namespace {

using namespace BrimbleMessages;
using Result = BrimbleAPI::PortChangeResult;

Data::EnabledBoolState On(bool value) { return Data::EnabledBoolState(true, value); }

Data::KeyPanelInfo Panel(int index, int setupPage)
{
    Data::KeyPanelInfo info(index);
    info.SetSetupPageIndex(setupPage);
    return info;
}

struct PortChangeCase {
    const char* name;
    std::function<void(Data::Port&)> edit;
    int port;
    Result result;
    // Afterwards: the port's pending change count, the preview and whether undo is offered.
    int pending;
    std::vector<std::string> preview;
    bool undoable;
};

std::ostream& operator<<(std::ostream& os, const PortChangeCase& c) { return os << c.name; }

class PortChanges : public PortHandlers, public ::testing::WithParamInterface<PortChangeCase> {};

TEST_P(PortChanges, AnswerPendingEditsPreviewAndUndo)
{
    const PortChangeCase& c = GetParam();
    auto client = OpenFile();
    Data::Port port(c.port);
    c.edit(port);
    auto response = Ask<PortChangeResponse>(*client, PortChangeRequest(port));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->GetResult(), c.result);
    EXPECT_EQ(response->GetPendingPortChangeCount(), c.pending);
    EXPECT_EQ(response->GetPendingChangeCount(), static_cast<int>(c.preview.size()));
    EXPECT_EQ(Preview(*client), c.preview);
    auto undo = Ask<UndoResponse>(*client, ZorvanMessage(BrimbleAPI::UndoRequest));
    ASSERT_TRUE(undo);
    EXPECT_TRUE(Preview(*client).empty()) << "undo takes back what was recorded";
    if (c.undoable) {
        auto redo = Ask<RedoResponse>(*client, ZorvanMessage(BrimbleAPI::RedoRequest));
        ASSERT_TRUE(redo);
        EXPECT_EQ(Preview(*client), c.preview) << "redo puts it back";
    } else {
        auto redo = Ask<RedoResponse>(*client, ZorvanMessage(BrimbleAPI::RedoRequest));
        EXPECT_TRUE(Preview(*client).empty()) << "nothing was recorded to redo";
    }
}

const PortChangeCase kPortChanges[] = {
    {"ToneOn", [](Data::Port& p) { p.SetToneEnabled(On(true)); }, 3, Result::Success, 1,
     {"Port[4] ToneEnabled \"false\" -> \"true\""}, true},
    // Settled: a value equal to the current one is no edit and no undo step.
    {"ToneAlreadyOn", [](Data::Port& p) { p.SetToneEnabled(On(true)); }, 2, Result::Success, 0, {}, false},
    {"NothingSet", [](Data::Port&) {}, 3, Result::Success, 0, {}, false},
    {"BeyondThePorts", [](Data::Port& p) { p.SetToneEnabled(On(true)); }, kPorts, Result::GeneralFailure, 0, {}, false},
    // 300 would be stored as 44 once narrowed to 8 bits.
    {"GainBeyondEightBits", [](Data::Port& p) { p.SetPriorityCallVolumeGain(300); }, 3, Result::GeneralFailure, 0, {},
     false},
    {"SetupPageOnAPanelWithoutPages", [](Data::Port& p) { p.SetKeyPanelInfo({Panel(0, 2)}); }, 5,
     Result::InvalidPageSetup, 0, {}, false},
    {"SetupPageBeyondThePages", [](Data::Port& p) { p.SetKeyPanelInfo({Panel(1, 9)}); }, 3, Result::InvalidPageSetup, 0,
     {}, false},
};

INSTANTIATE_TEST_SUITE_P(Table, PortChanges, ::testing::ValuesIn(kPortChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PortHandlers, AKeypanelSetupPageEditStaysPendingAndUndoes)
{
    auto client = OpenFile();
    Data::Port port(3);
    port.SetKeyPanelInfo({Panel(1, 2), Panel(1, 3)}); // the first entry of an index wins
    auto response = Ask<PortChangeResponse>(*client, PortChangeRequest(port));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->GetResult(), Result::Success);
    ASSERT_EQ(response->GetPort().GetKeyPanelInfo().size(), 1u);
    EXPECT_EQ(response->GetPort().GetKeyPanelInfo()[0].GetSetupPageIndex().GetValue(), 2);
    EXPECT_EQ(response->GetPendingPortChangeCount(), 1);

    auto read = Ask<PortResponse>(*client, PortRequest(3));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->GetPort().GetKeyPanelInfo().size(), 2u);
    EXPECT_EQ(read->GetPort().GetKeyPanelInfo()[1].GetSetupPageIndex().GetValue(), 2) << "the edit is still there";
    EXPECT_EQ(read->GetPendingPortChangeCount(), 1);

    notices.clear();
    ASSERT_TRUE(Ask<UndoResponse>(*client, ZorvanMessage(BrimbleAPI::UndoRequest)));
    EXPECT_TRUE(Preview(*client).empty());
    read = Ask<PortResponse>(*client, PortRequest(3));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetPort().GetKeyPanelInfo()[1].GetSetupPageIndex().GetValue(), 1);
    EXPECT_EQ(CountOf(Join(notices), "\"keyPanelIndex\":1"), 1u) << "the connection is told of the undone keypanel";
}

TEST_F(PortHandlers, APortChangeBeforeAnIntercomAnswersUnknown)
{
    auto client = Connect();
    auto response = Ask<PortChangeResponse>(*client, PortChangeRequest(Data::Port(1)));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->GetResult(), Result::Unknown);
}

} // namespace
} // namespace HandlerTest
