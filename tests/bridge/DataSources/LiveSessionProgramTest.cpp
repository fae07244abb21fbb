// A user's session with the real orvelbridge program on a live intercom (the
// fake matrix on loopback): select it by "address:port", log in, read ports,
// keypanels, lists and names, edit, preview, undo, redo and apply, and the
// matrix receives the change batch with the edited values.

#include "LiveTestSupport.h"
#include "ProgramSessionSupport.h"

#include "DataSources/ConfigurationFile.h"
#include "messages/KeyAssignmentMessages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <algorithm>
#include <map>
#include <optional>

using namespace ProgramTest;
using LiveTest::FakeMatrix;
using LiveTest::ReceivedRequest;
using Status = BrimbleAPI::IntercomStatus;

namespace {

constexpr uint16_t kLivePorts = 8, kPartyLines = 4;

// A local tally set that turns party line `index` on: its body is the range
// (start, count), a presence bitmap and a value bitmap.
bool SetsLocalTallyOn(const ReceivedRequest& request, uint16_t index)
{
    if (request.type != LiveTest::kTallySet || request.body.size() < 4)
        return false;
    const uint16_t start = static_cast<uint16_t>(request.body[0] << 8 | request.body[1]);
    const uint16_t count = static_cast<uint16_t>(request.body[2] << 8 | request.body[3]);
    if (index < start || index >= start + count)
        return false;
    const std::size_t bytes = (count + 7u) / 8u;
    const std::size_t bit = index - start;
    if (request.body.size() < 4 + 2 * bytes)
        return false;
    const auto set = [&](std::size_t offset) { return (request.body[4 + offset + bit / 8] >> (bit % 8) & 1) != 0; };
    return set(0) && set(bytes);
}

constexpr auto kPartyLineRead = static_cast<uint16_t>(Kelto::Message::PartyLineRequestExtended::kMessageType);
constexpr auto kPartyLineSet = static_cast<uint16_t>(Kelto::Message::PartyLineSetExtended::kMessageType);

uint16_t U16At(const LiveTest::Bytes& body, std::size_t offset)
{
    return static_cast<uint16_t>(body[offset] << 8 | body[offset + 1]);
}

// Party line reads answered with these ports' codes (1 talks and listens, 2
// talks, 3 listens; every other port 0) for every party line: four codes a
// byte, lowest bits first, over the asked range.
void ScriptPartyLineMembers(FakeMatrix& matrix, std::map<uint16_t, uint8_t> codes)
{
    matrix.OnRequest(kPartyLineRead, [codes](const ReceivedRequest& r) {
        if (r.body.size() < 6)
            return LiveTest::Replies{LiveTest::AnswerTo(r, {}, true)};
        const uint16_t start = U16At(r.body, 2), count = U16At(r.body, 4);
        LiveTest::Bytes body((count + 3u) / 4u, 0);
        for (unsigned i = 0; i < count; ++i) {
            const auto found = codes.find(static_cast<uint16_t>(start + i));
            if (found != codes.end())
                body[i / 4] |= static_cast<uint8_t>(found->second << (2 * (i % 4)));
        }
        return LiveTest::Replies{LiveTest::AnswerTo(r, body)};
    });
    matrix.OnRequest(kPartyLineSet, [](const ReceivedRequest& r) { return LiveTest::Replies{LiveTest::AnswerTo(r)}; });
}

// The port codes that the matrix was sent for one party line: party line,
// first port and count, a presence bit per port of the range, then two bits
// per present port.
std::map<uint16_t, uint8_t> SentCodes(const std::vector<ReceivedRequest>& requests, uint16_t partyLine)
{
    std::map<uint16_t, uint8_t> codes;
    for (const auto& r : requests) {
        if (r.type != kPartyLineSet || r.body.size() < 6 || U16At(r.body, 0) != partyLine)
            continue;
        const uint16_t start = U16At(r.body, 2), count = U16At(r.body, 4);
        const std::size_t presence = (count + 7u) / 8u;
        unsigned entry = 0;
        for (unsigned i = 0; i < count && 6 + presence <= r.body.size(); ++i) {
            if ((r.body[6 + i / 8] >> (i % 8) & 1) == 0)
                continue;
            const std::size_t bit = 2 * entry++;
            if (6 + presence + bit / 8 >= r.body.size())
                break;
            codes[static_cast<uint16_t>(start + i)] = static_cast<uint8_t>(r.body[6 + presence + bit / 8] >> (bit % 8) & 3);
        }
    }
    return codes;
}

// The program with a client that selected the small matrix and logged in.
class LiveSessionProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        OrvelTest::ScriptSmallLiveMatrix(matrix, shape);
        ASSERT_TRUE(session.Ready()) << session.Describe();

        BrimbleMessages::SetIntercomRequest select;
        select.SetIntercomIP("127.0.0.1:" + std::to_string(matrix.GetEndpoint().port));
        session.Send(select);
        auto selected = session.Next<BrimbleMessages::SetIntercomResponse>(BrimbleAPI::SetIntercomResponse);
        ASSERT_TRUE(selected) << session.Describe();
        EXPECT_EQ(selected->GetStatus(), Status::InsecureAuthNeeded) << session.Describe();

        BrimbleMessages::LoginRequest login(false);
        login.SetUsername("operator");
        login.SetIntercomIP("127.0.0.1");
        login.SetPassword("secret");
        session.Send(login);
        auto loggedIn = session.Next<BrimbleMessages::LoginResponse>(BrimbleAPI::LoginResponse);
        ASSERT_TRUE(loggedIn) << session.Describe();
        ASSERT_EQ(loggedIn->GetLoginStatus(), BrimbleAPI::AuthStatus::LoggedIn) << session.Describe();
    }

    void TearDown() override
    {
        const auto status = session.Stop();
        ASSERT_TRUE(status.has_value()) << "the bridge did not end within the bound";
        EXPECT_EQ(*status, 0) << session.Describe();
    }

    OrvelTest::SmallMatrix shape{kLivePorts, kPartyLines};
    FakeMatrix matrix;
    ProgramSession session;
};

TEST_F(LiveSessionProgram, ReadEditPreviewUndoRedoAndApply)
{
    using namespace BrimbleMessages;

    // Reads.
    session.Send(PortRequest(3));
    auto port = session.Next<PortResponse>(BrimbleAPI::PortResponse);
    ASSERT_TRUE(port) << session.Describe();
    EXPECT_EQ(port->GetPort().GetPortIndex(), 3);

    session.Send(KeyPanelRequest(3, 0));
    auto keypanel = session.Next<KeyPanelResponse>(BrimbleAPI::KeyPanelResponse);
    ASSERT_TRUE(keypanel) << session.Describe();
    EXPECT_EQ(keypanel->GetKeyPanel().GetPortIndex(), 3);

    session.Send(SetupPageRequest(3, 0));
    auto page = session.Next<SetupPageResponse>(BrimbleAPI::SetupPageResponse);
    ASSERT_TRUE(page) << session.Describe();
    EXPECT_EQ(page->GetPortIndex(), 3);

    auto line = session.ReadPartyLine(1);
    ASSERT_TRUE(line) << session.Describe();
    ASSERT_EQ(line->GetPartyLines().size(), 1u);

    auto names = session.ReadNames();
    ASSERT_TRUE(names) << session.Describe();
    EXPECT_FALSE(names->GetResources().empty());

    // An edit, its preview, undo and redo.
    Data::PartyLine edit(1);
    edit.SetLocalTally(Data::EnabledBoolState(true, true));
    session.Send(PartyLineChangeRequest(edit));
    ASSERT_TRUE(session.Next(BrimbleAPI::PartyLineChangeResponse)) << session.Describe();
    const auto edited = session.Preview();
    ASSERT_TRUE(edited) << session.Describe();
    EXPECT_GE(*edited, 1u);
    ASSERT_TRUE(session.Undo());
    EXPECT_EQ(session.Preview(), 0u) << "the undo dropped the edit";
    ASSERT_TRUE(session.Redo());
    EXPECT_EQ(session.Preview(), edited) << "the redo put it back";

    // The apply reaches the matrix as one batch, with the edited value.
    matrix.ClearRequests();
    EXPECT_EQ(session.ApplyAll(), BrimbleAPI::MessageStatus::Success) << session.Describe();
    ASSERT_TRUE(matrix.WaitFor(
        [](const std::vector<ReceivedRequest>& requests) {
            return LiveTest::InOrder(requests, {LiveTest::kExclusiveRequest, LiveTest::kAbortAll, LiveTest::kTallySet,
                                                   LiveTest::kActivateAll, LiveTest::kExclusiveClear});
        },
        Patience))
        << session.Describe();
    const auto requests = matrix.Requests();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
        [](const ReceivedRequest& request) { return SetsLocalTallyOn(request, 1); }))
        << "the batch carries party line 1's tally on";
    EXPECT_EQ(session.Preview(), 0u) << "nothing left pending";
}

// Party-line edits as the client sends them, each naming one flag: the apply
// sends every edited port's code of talk and listen, the others from the
// matrix's values, and the read after it shows what the matrix has.
TEST_F(LiveSessionProgram, OneFlagPartyLineEditsReachTheMatrix)
{
    using namespace BrimbleMessages;
    ScriptPartyLineMembers(matrix, {{2, 1}, {3, 3}});
    ASSERT_TRUE(session.ReadPartyLine(1)) << session.Describe();

    const auto edit = [&](int port, std::optional<bool> member, std::optional<bool> talker,
                          std::optional<bool> listener) {
        Data::PartyLineMember m(port);
        if (member)
            m.SetIsMember(*member);
        if (talker)
            m.SetIsTalker(*talker);
        if (listener)
            m.SetIsListener(*listener);
        Data::PartyLine line(1);
        line.SetPartyLineMemberList({m});
        session.Send(PartyLineChangeRequest(line));
        auto answer = session.Next<PartyLineChangeResponse>(BrimbleAPI::PartyLineChangeResponse);
        return answer && static_cast<int>(answer->GetResult()) == 1;
    };
    ASSERT_TRUE(edit(3, true, true, std::nullopt)) << "the listener talks too";
    ASSERT_TRUE(edit(2, true, std::nullopt, false)) << "the talker-listener stops listening";
    ASSERT_TRUE(edit(5, true, std::nullopt, std::nullopt)) << "a member, no flag named";
    ASSERT_TRUE(edit(6, true, true, std::nullopt)) << "a new talker";
    ASSERT_TRUE(edit(7, true, std::nullopt, true)) << "a new listener";

    matrix.ClearRequests();
    EXPECT_EQ(session.ApplyAll(), BrimbleAPI::MessageStatus::Success) << session.Describe();
    ASSERT_TRUE(matrix.WaitFor(
        [](const std::vector<ReceivedRequest>& requests) {
            return LiveTest::InOrder(requests, {LiveTest::kExclusiveRequest, kPartyLineSet, LiveTest::kActivateAll,
                                                   LiveTest::kExclusiveClear});
        },
        Patience))
        << session.Describe();
    const std::map<uint16_t, uint8_t> expected = {{2, 2}, {3, 1}, {5, 3}, {6, 2}, {7, 3}};
    EXPECT_EQ(SentCodes(matrix.Requests(), 1), expected);
    EXPECT_EQ(session.Preview(), 0u) << "nothing left pending";
}

// The matrix refuses the first apply (exclusive control). The refused batch
// leaves the session at once: the edit is this connection's pending edit
// again, the client is told with a message response, and a later apply of
// another edit carries only that edit.
TEST_F(LiveSessionProgram, ARefusedApplyGivesTheEditsBackAndLeavesLaterAppliesAlone)
{
    using namespace BrimbleMessages;
    auto refusals = std::make_shared<std::atomic<int>>(1);
    matrix.OnRequest(LiveTest::kExclusiveRequest, [refusals](const ReceivedRequest& r) {
        return LiveTest::Replies{LiveTest::AnswerTo(r, {}, refusals->fetch_sub(1) > 0)};
    });
    const auto editTally = [&](int index) {
        Data::PartyLine edit(index);
        edit.SetLocalTally(Data::EnabledBoolState(true, true));
        session.Send(PartyLineChangeRequest(edit));
        return session.Next(BrimbleAPI::PartyLineChangeResponse) != nullptr;
    };
    ASSERT_TRUE(session.ReadPartyLine(1)) << session.Describe();
    ASSERT_TRUE(editTally(1)) << session.Describe();
    const auto edited = session.Preview();
    ASSERT_TRUE(edited && *edited >= 1u) << session.Describe();

    // The apply is answered at once; the refusal follows as a message response.
    session.Send(ChangeRequest(BrimbleAPI::ChangeType::AllChanges));
    std::shared_ptr<ChangeResponse> applied;
    std::shared_ptr<MessageResponse> refused;
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while ((!applied || !refused) && std::chrono::steady_clock::now() < deadline) {
        auto text = session.Client().NextText(Patience);
        if (!text)
            break;
        auto message = MessageTest::FromText(*text);
        if (message && message->GetMessageType() == BrimbleAPI::ChangeResponse)
            applied = std::dynamic_pointer_cast<ChangeResponse>(message);
        else if (message && message->GetMessageType() == BrimbleAPI::MessageResponse)
            refused = std::dynamic_pointer_cast<MessageResponse>(message);
    }
    ASSERT_TRUE(applied && refused) << session.Describe();
    EXPECT_EQ(refused->GetStatus(), BrimbleAPI::MessageStatus::IntercomFailure);
    EXPECT_NE(refused->GetErrorMessage().find("Changes not applied"), std::string::npos) << refused->GetErrorMessage();
    EXPECT_NE(refused->GetErrorMessage().find("The edits are pending again."), std::string::npos)
        << refused->GetErrorMessage();
    EXPECT_EQ(session.Preview(), edited) << "the refused edit is pending again";
    EXPECT_TRUE(session.Home().WaitForLog("; The edits are pending again.")) << "the log says so too";

    // The user drops it and applies another edit: only that one goes out.
    session.Send(ChangeRequest(BrimbleAPI::ChangeType::ClearAll));
    ASSERT_TRUE(session.Next(BrimbleAPI::ChangeResponse)) << session.Describe();
    EXPECT_EQ(session.Preview(), 0u);
    ASSERT_TRUE(session.ReadPartyLine(2)) << session.Describe();
    ASSERT_TRUE(editTally(2)) << session.Describe();
    matrix.ClearRequests();
    EXPECT_EQ(session.ApplyAll(), BrimbleAPI::MessageStatus::Success) << session.Describe();
    ASSERT_TRUE(matrix.WaitFor(
        [](const std::vector<ReceivedRequest>& requests) {
            return LiveTest::InOrder(requests, {LiveTest::kExclusiveRequest, LiveTest::kTallySet,
                                                   LiveTest::kActivateAll, LiveTest::kExclusiveClear});
        },
        Patience))
        << session.Describe();
    const auto requests = matrix.Requests();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
        [](const ReceivedRequest& request) { return SetsLocalTallyOn(request, 2); }));
    EXPECT_FALSE(std::any_of(requests.begin(), requests.end(),
        [](const ReceivedRequest& request) { return SetsLocalTallyOn(request, 1); }))
        << "the refused change is not sent again";
    EXPECT_EQ(session.Preview(), 0u);
    EXPECT_EQ(session.Next(BrimbleAPI::MessageResponse, 500ms), nullptr) << "no refusal this time";
}

// A matrix that offers key labels: whether its ports have them follows from
// its capabilities, which the small matrix answers after its identity (it
// answers the first identity request in the newer form).
class LiveSessionProgramWithKeyLabels : public LiveSessionProgram {
protected:
    LiveSessionProgramWithKeyLabels()
    {
        shape.portsWithLabels = kLivePorts;
        shape.labelsPerPort = 4;
    }

    // What the client was sent from now until the next connected status.
    struct Return {
        std::shared_ptr<BrimbleMessages::IntercomStatusChanged> connected;
        std::vector<int> before; // message types, status notices as 1000 + status
    };
    Return LoseAndReturn(const OrvelTest::SmallMatrix& back)
    {
        Return result;
        LiveTest::Silence(matrix);
        if (!WaitForStatus(Status::UnableToConnect, result))
            return result;
        result.before.clear();
        matrix.ClearRequests();
        OrvelTest::ScriptSmallLiveMatrix(matrix, back);
        WaitForStatus(Status::Connected, result);
        return result;
    }

private:
    bool WaitForStatus(Status wanted, Return& result)
    {
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        while (std::chrono::steady_clock::now() < deadline) {
            auto text = session.Client().NextText(
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
            auto message = text ? MessageTest::FromText(*text) : nullptr;
            if (!message)
                return false;
            auto status = std::dynamic_pointer_cast<BrimbleMessages::IntercomStatusChanged>(message);
            if (status && status->GetStatus() == wanted) {
                result.connected = wanted == Status::Connected ? status : nullptr;
                return true;
            }
            result.before.push_back(status ? 1000 + static_cast<int>(status->GetStatus())
                                           : static_cast<int>(message->GetMessageType()));
        }
        return false;
    }
};

// A lost matrix that comes back with the same structure is the same matrix:
// the session goes on with the login the bridge holds, its connected status
// reports no change, and the connection's pending edit is still pending. One
// that comes back with another port count is reported changed, once.
TEST_F(LiveSessionProgramWithKeyLabels, AMatrixThatComesBackIsReportedChangedOnlyWhenItChanged)
{
    using namespace BrimbleMessages;
    ASSERT_TRUE(session.ReadNames()) << session.Describe();
    ASSERT_TRUE(session.ReadPartyLine(1)) << session.Describe();
    Data::PartyLine edit(1);
    edit.SetLocalTally(Data::EnabledBoolState(true, true));
    session.Send(PartyLineChangeRequest(edit));
    ASSERT_TRUE(session.Next(BrimbleAPI::PartyLineChangeResponse)) << session.Describe();
    const auto edited = session.Preview();
    ASSERT_TRUE(edited && *edited >= 1u) << session.Describe();

    const auto asksForALogin = [](const Return& r) {
        return std::any_of(r.before.begin(), r.before.end(), [](int type) {
            return type == 1000 + static_cast<int>(Status::InsecureAuthNeeded) ||
                   type == 1000 + static_cast<int>(Status::SecureAuthNeeded) ||
                   type == static_cast<int>(BrimbleAPI::SetUsernameAuthorizationResponse) ||
                   type == static_cast<int>(BrimbleAPI::LoginResponse);
        });
    };
    // Twice the same: what the first return read before the capabilities came
    // must not show as a change at the second.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const Return back = LoseAndReturn(shape);
        ASSERT_TRUE(back.connected) << session.Describe();
        EXPECT_FALSE(back.connected->GetConfigStructureChanged()) << session.Describe();
        EXPECT_FALSE(back.connected->GetCapabilitiesChanged());
        EXPECT_FALSE(back.connected->GetPendingChangesPresent());
        EXPECT_FALSE(asksForALogin(back)) << "the bridge logs in again with the login it holds";
        EXPECT_GE(matrix.CountOf(LiveTest::kLogin), 1u);
        EXPECT_TRUE(LiveTest::InOrder(matrix.Requests(), {LiveTest::kSingleByte, LiveTest::kCapabilities}))
            << "the identity is asked (and answered) before the capabilities";
        EXPECT_EQ(session.Preview(), edited) << "the edit is still pending";
    }
    EXPECT_TRUE(session.ReadNames()) << session.Describe();

    OrvelTest::SmallMatrix grown = shape;
    grown.ports = kLivePorts + 2;
    Return back = LoseAndReturn(grown);
    ASSERT_TRUE(back.connected) << session.Describe();
    EXPECT_TRUE(back.connected->GetConfigStructureChanged()) << "two more ports";
    back = LoseAndReturn(grown);
    ASSERT_TRUE(back.connected) << session.Describe();
    EXPECT_FALSE(back.connected->GetConfigStructureChanged()) << "the change was reported once";
}

// The first names read after the login lists every kind, the special
// function (which comes with the key colours) too: as many as later reads.
TEST_F(LiveSessionProgram, TheFirstNamesReadListsEveryKind)
{
    const auto kinds = [&] {
        std::map<int, int> counts;
        if (auto names = session.ReadNames())
            for (const auto& resource : names->GetResources())
                ++counts[static_cast<int>(resource.GetResourceType())];
        return counts;
    };
    const auto first = kinds();
    EXPECT_EQ(first.count(static_cast<int>(IntercomDefinitions::FunctionType::SPCL)), 1u) << session.Describe();
    EXPECT_EQ(first, kinds());
}

// The save waits for the read-out's configuration record (the bridge model's
// file parameters) and then for the matrix copy's read-out.
TEST_F(LiveSessionProgram, SavesTheIntercomsConfigurationToAFile)
{
    using namespace BrimbleMessages;
    SaveFileRequest save;
    save.SetRequestId(21);
    session.Send(save);
    auto saved = session.Settled<SaveFileResponse>(BrimbleAPI::SaveFileResponse, 3 * Patience);
    ASSERT_TRUE(saved) << session.Describe();
    ASSERT_EQ(saved->GetResult(), BrimbleAPI::SaveFileResult::Success) << session.Describe();
    // It reads back as this matrix's configuration.
    OrvelBridge::ConfigurationFile reread("saved.cfg", saved->GetData());
    ASSERT_EQ(reread.Deserialize(), Kelto::File::DeserializationResult::Success);
    const auto& configuration = reread.GetContents().GetConfiguration();
    EXPECT_EQ(configuration.configuration.portCount.GetValue(), kLivePorts);
    EXPECT_EQ(configuration.configuration.partyLineCount.GetValue(), kPartyLines);
    EXPECT_EQ(configuration.ports.size(), kLivePorts);
}

} // namespace

// Two windows of one connection read party line 1 and port 3 (each with its
// own request id): the matrix goes on reading them while either window still
// shows them, and stops once both let go.
TEST_F(LiveSessionProgram, AResourceTwoWindowsReadStaysPolledUntilBothLetGo)
{
    using namespace BrimbleMessages;
    for (int window : {1, 2}) {
        PartyLineRequest line;
        line.SetRequestType(BrimbleAPI::EditorRequestType::Single);
        line.SetIndex(1);
        line.SetRequestId(window);
        session.Send(line);
        ASSERT_TRUE(session.Next(BrimbleAPI::PartyLineResponse)) << session.Describe();
        PortRequest port(3);
        port.SetRequestId(window);
        session.Send(port);
        ASSERT_TRUE(session.Next(BrimbleAPI::PortResponse)) << session.Describe();
    }
    constexpr auto kKeyAssignmentRead = static_cast<uint16_t>(Kelto::Message::KeyAssignmentRequestExtended::kMessageType);
    const auto readsLine = [](const ReceivedRequest& r) {
        return r.type == kPartyLineRead && r.body.size() >= 2 && U16At(r.body, 0) == 1;
    };
    const auto readsPort = [](const ReceivedRequest& r) {
        return r.type == kKeyAssignmentRead && r.body.size() >= 2 && U16At(r.body, 0) == 3;
    };
    const auto letGo = [&] {
        session.Send(UnsubscribeRequest(1, BrimbleAPI::UnsubscribeType::PartyLine));
        session.Send(UnsubscribeRequest(3, BrimbleAPI::UnsubscribeType::Port));
        // Answered after the unsubscribes, which are handled in order.
        ASSERT_TRUE(session.Preview()) << session.Describe();
        // What was queued before is sent before the next poll falls due.
        std::this_thread::sleep_for(1s);
        matrix.ClearRequests();
    };

    letGo();
    EXPECT_TRUE(matrix.WaitFor(
        [&](const std::vector<ReceivedRequest>& requests) {
            return std::any_of(requests.begin(), requests.end(), readsLine) &&
                   std::any_of(requests.begin(), requests.end(), readsPort);
        },
        10s))
        << "the other window still shows them\n" << session.Describe();

    letGo();
    // Both are polled every 5 seconds while subscribed.
    std::this_thread::sleep_for(6s);
    const auto requests = matrix.Requests();
    EXPECT_FALSE(std::any_of(requests.begin(), requests.end(), readsLine)) << "nobody shows party line 1";
    EXPECT_FALSE(std::any_of(requests.begin(), requests.end(), readsPort)) << "nobody shows port 3";
}
