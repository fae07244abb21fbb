// The real orvelbridge program serves the simulated intercoms: a client on
// loopback selects one by name and is answered Connected with its preview.
#include "CoreTestSupport.h"
#include "NextMessage.h"
#include "ProgramSessionSupport.h"

#include "MessageTestSupport.h"
#include "TestSupport.h"

#include "../protocol/file/FilledModel.h"
#include "DataSources/ConfigurationFile.h"
#include "messages/Messages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <algorithm>
#include <csignal>
#include <iostream>
#include <memory>
#include <optional>

using namespace CoreTest;
using MessageTest::Write;
using ServerTest::TestClient;

namespace {

using FileTest::Written;

// The simulated intercom "mockdata" selected by the session, as a client does first.
bool selectMockdata(ProgramTest::ProgramSession& session)
{
    BrimbleMessages::SetIntercomRequest select;
    select.SetIntercomIP("mockdata");
    session.Send(select);
    return session.Next(BrimbleAPI::SetIntercomResponse) != nullptr;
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
    ProgramTest::ProgramSession session;
    ASSERT_TRUE(session.Ready()) << session.Describe();

    ASSERT_TRUE(selectMockdata(session)) << session.Describe();

    // A login naming another intercom than the one selected is answered,
    // not left waiting.
    LoginRequest login(false);
    login.SetUsername("operator");
    login.SetIntercomIP("10.0.0.5");
    session.Send(login);
    auto loginAnswer = session.Next<LoginResponse>(BrimbleAPI::LoginResponse);
    ASSERT_TRUE(loginAnswer) << session.Describe();
    EXPECT_EQ(loginAnswer->GetLoginStatus(), BrimbleAPI::AuthStatus::AuthenticationFailure);

    // Assignment group 13 has members 0 to 13; member 11 names special list
    // 11 of 11, and the read answers it as held.
    AssignmentGroupRequest group;
    group.SetRequestType(BrimbleAPI::EditorRequestType::Single);
    group.SetIndex(13);
    session.Send(group);
    auto groupAnswer = session.Next<AssignmentGroupResponse>(BrimbleAPI::AssignmentGroupResponse);
    ASSERT_TRUE(groupAnswer) << session.Describe();
    ASSERT_EQ(groupAnswer->GetAssignmentGroup().size(), 1u);
    const auto& members = groupAnswer->GetAssignmentGroup()[0].GetMemberList();
    ASSERT_EQ(members.size(), 14u);
    EXPECT_TRUE(std::any_of(members.begin(), members.end(), [](const Data::AssignmentGroupMember& member) {
        return member.GetResourceType() == BrimbleAPI::ResourceType(3) && member.GetResourceIndex() == 11;
    })) << "special list 11";

    // Reads.
    session.Send(PortRequest(3));
    auto portAnswer = session.Next<PortResponse>(BrimbleAPI::PortResponse);
    ASSERT_TRUE(portAnswer) << session.Describe();
    EXPECT_EQ(portAnswer->GetPort().GetPortIndex(), 3);

    auto lineAnswer = session.ReadPartyLine(0);
    ASSERT_TRUE(lineAnswer) << session.Describe();
    EXPECT_EQ(lineAnswer->GetPartyLines().size(), 1u);

    auto names = session.ReadNames();
    ASSERT_TRUE(names) << session.Describe();
    EXPECT_FALSE(names->GetResources().empty());

    // An edit, its preview line, undo and redo.
    Data::Port edit(3);
    edit.SetToneEnabled(Data::EnabledBoolState(false, false)); // tone starts on
    session.Send(PortChangeRequest(edit));
    ASSERT_TRUE(session.Next(BrimbleAPI::PortChangeResponse)) << session.Describe();
    const auto edited = session.Preview();
    ASSERT_TRUE(edited) << session.Describe();
    EXPECT_GE(*edited, 1u);

    ASSERT_TRUE(session.Undo());
    EXPECT_EQ(session.Preview(), 0u) << "the undo dropped the edit";
    ASSERT_TRUE(session.Redo());
    EXPECT_EQ(session.Preview(), edited) << "the redo put it back";

    EXPECT_EQ(session.ApplyAll(), BrimbleAPI::MessageStatus::Success) << session.Describe();

    const auto status = session.Stop();
    ASSERT_TRUE(status.has_value()) << "the bridge did not end within the bound";
    EXPECT_EQ(*status, 0) << session.Describe();
    // A deliberate stop and a simulated intercom's selection are no errors.
    const std::string log = session.Home().Log();
    for (const char* error : {"[error]", "[fatal]", "Invalid argument", "Websocket loop"})
        EXPECT_EQ(CountOf(log, error), 0u) << error << " in\n" << log;
}

// A simulated intercom has its data at once or never: no request waits for
// data it will not send. Each request is answered well inside the shortest
// data wait (3 s), also after a cancel with nothing running, and the longest
// hold of the worker is printed for the record.
TEST(MockIntercomProgram, NoRequestWaitsForDataTheSimulationNeverSends)
{
    using namespace BrimbleMessages;
    using Clock = std::chrono::steady_clock;
    constexpr auto kPrompt = std::chrono::milliseconds(2500);
    // The forced merge writes every port and list of the file: under a
    // sanitizer that work alone takes seconds. A wait for data would still
    // take 30 s per port.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    constexpr auto kMergePrompt = 4 * kPrompt;
#else
    constexpr auto kMergePrompt = kPrompt;
#endif
    ProgramTest::ProgramSession session;
    ASSERT_TRUE(session.Ready()) << session.Describe();
    SetIntercomRequest select;
    select.SetIntercomIP("mockdata-tarn");
    session.Send(select);
    ASSERT_TRUE(session.Next(BrimbleAPI::SetIntercomResponse)) << session.Describe();

    std::chrono::milliseconds longest{0};
    const auto timed = [&](const char* what, const ZorvanMessage& request, BrimbleAPI::MessageTypes answer) {
        const auto start = Clock::now();
        session.Send(request);
        auto reply = session.Next(answer);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        longest = std::max(longest, took);
        std::cout << "[ timing   ] " << what << ": " << took.count() << " ms" << std::endl;
        EXPECT_LT(took, kPrompt) << what;
        return reply;
    };

    // Nothing runs: the cancel changes nothing, every read after it is prompt.
    session.Send(BrimbleAPI::CancelOperation);
    EXPECT_TRUE(timed("configuration", ZorvanMessage(BrimbleAPI::ConfigurationRequest),
        BrimbleAPI::ConfigurationResponse)) << session.Describe();
    timed("colours", ZorvanMessage(BrimbleAPI::ColorsRequest), BrimbleAPI::ColorsResponse);
    timed("licence", ZorvanMessage(BrimbleAPI::FrameLicensingRequest), BrimbleAPI::FrameLicensingResponse);
    timed("port allocation", ZorvanMessage(BrimbleAPI::PortAllocationRequest), BrimbleAPI::PortAllocationResponse);
    EXPECT_TRUE(timed("keypanel firmware", ZorvanMessage(BrimbleAPI::KeyPanelFirmwareRequest),
        BrimbleAPI::KeyPanelFirmwareResponse)) << "no versions is an answer";

    // This simulation has no assignment groups: the read is answered, empty.
    auto groups = std::dynamic_pointer_cast<AssignmentGroupResponse>(
        timed("assignment groups", AssignmentGroupRequest(), BrimbleAPI::AssignmentGroupResponse));
    ASSERT_TRUE(groups) << session.Describe();
    EXPECT_TRUE(groups->GetAssignmentGroup().empty());

    // The simulated intercom saves to a file that reads back.
    SaveFileRequest save;
    save.SetRequestId(4);
    const auto saveStart = Clock::now();
    session.Send(save);
    auto saved = session.Settled<SaveFileResponse>(BrimbleAPI::SaveFileResponse);
    const auto saveTook = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - saveStart);
    longest = std::max(longest, saveTook);
    std::cout << "[ timing   ] save: " << saveTook.count() << " ms" << std::endl;
    ASSERT_TRUE(saved) << session.Describe();
    ASSERT_EQ(saved->GetResult(), BrimbleAPI::SaveFileResult::Success) << session.Describe();
    EXPECT_LT(saveTook, kPrompt);
    EXPECT_FALSE(saved->GetData().empty());

    // A forced merge of that file collects the current configuration without
    // waiting port by port.
    MergeConfigurationFileRequest merge;
    merge.SetRequestId(5);
    merge.SetFilename("site.cfg");
    merge.SetForceMerge(true);
    merge.GetData() = Written(FileTest::FilledModel(false, 64));
    const auto mergeStart = Clock::now();
    session.Send(merge);
    std::shared_ptr<MergeConfigurationFileResponse> merged;
    while (auto answer = session.Next<MergeConfigurationFileResponse>(BrimbleAPI::MergeConfigurationFileResponse)) {
        const int result = static_cast<int>(answer->GetResult());
        if (result != 1 && result != 2) {
            merged = answer;
            break;
        }
    }
    const auto mergeTook = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - mergeStart);
    longest = std::max(longest, mergeTook);
    std::cout << "[ timing   ] forced merge: " << mergeTook.count() << " ms" << std::endl;
    ASSERT_TRUE(merged) << session.Describe();
    EXPECT_EQ(merged->GetResult(), BrimbleAPI::MergeConfigurationFileResult::Success);
    EXPECT_LT(mergeTook, kMergePrompt);
    // The merge logs one summary line, not a line per changed entity, so
    // the session's earlier lines stay in the log.
    ASSERT_FALSE(merged->GetSetupPageChanges().empty()) << "the file differs from the intercom";
    const std::string log = session.Home().Log();
    EXPECT_EQ(CountOf(log, "    Merge changed "), 1u) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
    EXPECT_EQ(CountOf(log, "Sending KeyUpdate"), 0u);
    EXPECT_EQ(CountOf(log, "Processing SetIntercomRequest"), 1u);
    std::cout << "[ timing   ] longest hold of the worker: " << longest.count() << " ms" << std::endl;

    const auto status = session.Stop();
    ASSERT_TRUE(status.has_value()) << "the bridge did not end within the bound";
    EXPECT_EQ(*status, 0) << session.Describe();
}

// A key assignment that was applied is what every later read of its setup
// page answers, on the simulated intercom as on a matrix.
TEST(MockIntercomProgram, AnAppliedKeyAssignmentIsWhatLaterReadsAnswer)
{
    using namespace BrimbleMessages;
    ProgramTest::ProgramSession session;
    ASSERT_TRUE(session.Ready()) << session.Describe();
    ASSERT_TRUE(selectMockdata(session)) << session.Describe();

    constexpr int kPort = 3;
    constexpr int kPage = 0;
    constexpr int kKey = 1;
    const auto readTalk = [&]() -> std::optional<Data::KeyAssignment> {
        session.Send(SetupPageRequest(kPort, kPage));
        auto page = session.Next<SetupPageResponse>(BrimbleAPI::SetupPageResponse);
        if (!page)
            return std::nullopt;
        for (const Data::Key& key : page->GetKeys())
            if (key.GetKeyIndex() == kKey)
                for (const Data::KeyAssignment& talk : key.GetTxKeyAssignments())
                    if (talk.GetLevelIndex() == 0)
                        return talk;
        return Data::KeyAssignment();
    };
    const auto original = readTalk();
    ASSERT_TRUE(original) << session.Describe();
    // Talk to a port the key does not talk to yet.
    const int target = original->GetResourceType() == BrimbleAPI::ResourceType(0) &&
                               original->GetResourceIndex() == 10 ? 11 : 10;

    Data::Key key(kKey);
    key.SetTxKeyAssignments({Data::KeyAssignment(0, 0, BrimbleAPI::ResourceType(0), target)});
    KeyChangeRequest change(std::vector<Data::KeyChange>{});
    change.GetKeyChanges().emplace_back(kPort, kPage, key);
    change.SetForce(true);
    session.Send(change);
    auto changed = session.Next<KeyChangeResponse>(BrimbleAPI::KeyChangeResponse);
    ASSERT_TRUE(changed) << session.Describe();
    ASSERT_EQ(changed->GetResult(), BrimbleAPI::KeyChangeResult::Success);
    const auto pending = session.Preview();
    ASSERT_TRUE(pending);
    EXPECT_GE(*pending, 1u);

    ASSERT_EQ(session.ApplyAll(), BrimbleAPI::MessageStatus::Success) << session.Describe();
    EXPECT_EQ(session.Preview(), 0u) << "the apply took the edit";
    // Read twice: the second read must not fall back either.
    for (int read = 0; read < 2; ++read) {
        const auto held = readTalk();
        ASSERT_TRUE(held) << session.Describe();
        EXPECT_EQ(held->GetResourceType(), BrimbleAPI::ResourceType(0)) << "read " << read;
        EXPECT_EQ(held->GetResourceIndex(), target) << "read " << read;
    }
}

// The configuration saved from a simulated intercom merges back into it: it
// is compatible by construction, also without forcing, and stages nothing.
TEST(MockIntercomProgram, ASavedFileMergesBackIntoItsIntercom)
{
    using namespace BrimbleMessages;
    TemporaryHome home;
    BridgeProcess bridge(home, {"--port=0", "--listen=127.0.0.1"});
    const int port = bridge.WaitListening();
    ASSERT_GT(port, 0) << bridge.Console();

    // The final answer of a file request, past its status updates (save: 1;
    // merge: 1 and 2).
    const auto settled = [](TestClient& client, BrimbleAPI::MessageTypes type) -> std::shared_ptr<ZorvanMessage> {
        while (auto answer = NextOfType(client, type, ProgramTest::Patience)) {
            bool update = false;
            if (auto* saved = dynamic_cast<SaveFileResponse*>(answer.get()))
                update = static_cast<int>(saved->GetResult()) == 1;
            else if (auto* merged = dynamic_cast<MergeConfigurationFileResponse*>(answer.get()))
                update = static_cast<int>(merged->GetResult()) == 1 || static_cast<int>(merged->GetResult()) == 2;
            if (!update)
                return answer;
        }
        return nullptr;
    };

    for (const char* intercom : {"mockdata", "mockdata-halvo", "mockdata-hybridhalvo", "mockdata-tarn",
                                 "mockdata-fenda"}) {
        SCOPED_TRACE(intercom);
        TestClient client(port);
        ASSERT_TRUE(client.WaitOpen());
        SetIntercomRequest select;
        select.SetIntercomIP(intercom);
        client.Send(Write(select));
        ASSERT_TRUE(NextOfType(client, BrimbleAPI::SetIntercomResponse)) << home.Log();

        SaveFileRequest save;
        save.SetRequestId(1);
        client.Send(Write(save));
        auto saved = std::dynamic_pointer_cast<SaveFileResponse>(settled(client, BrimbleAPI::SaveFileResponse));
        ASSERT_TRUE(saved) << home.Log();
        ASSERT_EQ(saved->GetResult(), BrimbleAPI::SaveFileResult::Success);

        MergeConfigurationFileRequest merge;
        merge.SetRequestId(2);
        merge.SetFilename("saved.cfg");
        merge.SetForceMerge(false);
        merge.GetData() = saved->GetData();
        client.Send(Write(merge));
        auto merged = std::dynamic_pointer_cast<MergeConfigurationFileResponse>(
            settled(client, BrimbleAPI::MergeConfigurationFileResponse));
        ASSERT_TRUE(merged) << home.Log();
        EXPECT_EQ(merged->GetResult(), BrimbleAPI::MergeConfigurationFileResult::Success) << home.Log();
        // Its own configuration (every page, also those never read here):
        // nothing differs, so nothing is staged and no row is marked.
        EXPECT_TRUE(merged->GetPartyLineChanges().empty()) << merged->GetPartyLineChanges().size();
        EXPECT_TRUE(merged->GetSpecialListChanges().empty()) << merged->GetSpecialListChanges().size();
        EXPECT_TRUE(merged->GetPortChanges().empty()) << merged->GetPortChanges().size();
        EXPECT_TRUE(merged->GetSetupPageChanges().empty()) << merged->GetSetupPageChanges().size();
        client.Send(Write(ZorvanMessage(BrimbleAPI::PreviewChanges)));
        auto preview = std::dynamic_pointer_cast<PreviewChangesResponse>(
            NextOfType(client, BrimbleAPI::PreviewChangesResponse, ProgramTest::Patience));
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->GetChanges().size(), 0u)
            << (preview->GetChanges().empty() ? std::string() : preview->GetChanges()[0]);
    }

    // A file whose capabilities this system cannot work with is still refused.
    TestClient client(port);
    ASSERT_TRUE(client.WaitOpen());
    SetIntercomRequest select;
    select.SetIntercomIP("mockdata");
    client.Send(Write(select));
    ASSERT_TRUE(NextOfType(client, BrimbleAPI::SetIntercomResponse));
    Kelto::Model::IntercomModel foreign = FileTest::FilledModel(false, 64);
    foreign.capabilities.SetCapabilities({{Kelto::Capability::DEVICE_DOWNLOAD, true},
                                          {Kelto::Capability::ICOM_VARDO, true}});
    MergeConfigurationFileRequest merge;
    merge.SetRequestId(3);
    merge.SetFilename("foreign.cfg");
    merge.GetData() = Written(foreign);
    client.Send(Write(merge));
    auto refused = std::dynamic_pointer_cast<MergeConfigurationFileResponse>(
        settled(client, BrimbleAPI::MergeConfigurationFileResponse));
    ASSERT_TRUE(refused) << home.Log();
    EXPECT_EQ(refused->GetResult(), BrimbleAPI::MergeConfigurationFileResult::Failure_IncompatibleCapabilities);

    bridge.Signal(SIGINT);
    EXPECT_TRUE(bridge.WaitExit(std::chrono::seconds(30)).has_value());
}

const BrimbleMessages::Data::Resource* FindResource(const std::vector<BrimbleMessages::Data::Resource>& resources,
                                                    int type, int index)
{
    const auto found = std::find_if(resources.begin(), resources.end(), [&](const auto& resource) {
        return static_cast<int>(resource.GetResourceType()) == type && resource.GetMatrixIndex() == 0 &&
               resource.GetResourceIndex() == index;
    });
    return found == resources.end() ? nullptr : &*found;
}

// The simulated intercom holds IFB special lists and assignment groups
// without reporting their capabilities: a save keeps them with their names
// and records (and the lists' colours), and the file opened offline serves
// them as the intercom did, so a key assigned to one finds its name and colour.
TEST(MockIntercomProgram, ASavedFileKeepsTheListsItHoldsAndOpensWithThem)
{
    using namespace BrimbleMessages;
    using IntercomDefinitions::AlphaSize;
    using IntercomDefinitions::FunctionType;
    constexpr int kIFBSpecialList = 14;
    constexpr int kAssignmentGroup = 13;

    std::vector<Data::Resource> online;
    std::vector<std::byte> bytes;
    {
        ProgramTest::ProgramSession session;
        ASSERT_TRUE(session.Ready()) << session.Describe();
        ASSERT_TRUE(selectMockdata(session)) << session.Describe();
        auto names = session.ReadNames();
        ASSERT_TRUE(names) << session.Describe();
        online = names->GetResources();

        SaveFileRequest save;
        save.SetRequestId(1);
        session.Send(save);
        auto saved = session.Settled<SaveFileResponse>(BrimbleAPI::SaveFileResponse);
        ASSERT_TRUE(saved) << session.Describe();
        ASSERT_EQ(saved->GetResult(), BrimbleAPI::SaveFileResult::Success) << session.Describe();
        bytes = saved->GetData();
    }
    const auto* list = FindResource(online, kIFBSpecialList, 1);
    const auto* group = FindResource(online, kAssignmentGroup, 0);
    ASSERT_NE(list, nullptr) << "the simulation serves IFB special list 1";
    ASSERT_NE(group, nullptr) << "the simulation serves assignment group 0";
    ASSERT_FALSE(list->GetAlpha(BrimbleAPI::AlphaSize::Alpha4).GetValue().empty());

    // The bytes as a file: the lists' names, colours and records.
    OrvelBridge::ConfigurationFile file("saved.korb", bytes);
    ASSERT_EQ(file.Deserialize(), Kelto::File::DeserializationResult::Success);
    const Kelto::Model::IntercomModel& model = file.GetContents().GetConfiguration();
    const auto& lists = model.matrices.at(0).functionLists;
    ASSERT_TRUE(lists.count(FunctionType::IFBSL)) << "no IFB special list names in the file";
    const auto& functions = lists.at(FunctionType::IFBSL).GetFunctions();
    ASSERT_TRUE(functions.count(1));
    EXPECT_EQ(functions.at(1).GetAlpha(AlphaSize::Four).GetValue(),
              list->GetAlpha(BrimbleAPI::AlphaSize::Alpha4).GetValue());
    ASSERT_TRUE(model.ifbSpecialLists.count(1)) << "no IFB special list records in the file";
    EXPECT_TRUE(model.ifbSpecialLists.at(1).GetRemoteTally().GetValue());
    EXPECT_FALSE(model.ifbSpecialLists.at(1).GetIFBParticipationList().empty());
    EXPECT_TRUE(lists.count(FunctionType::AssignmentGroup));
    EXPECT_TRUE(model.assignmentGroups.count(0)) << "no assignment groups in the file";

    // Opened offline, the program serves them with the names and colours
    // the intercom had.
    ProgramTest::ProgramSession offline;
    ASSERT_TRUE(offline.Ready()) << offline.Describe();
    OpenFileRequest open;
    open.SetRequestId(2);
    open.SetFilename("saved.korb");
    open.GetData() = bytes;
    offline.Send(open);
    auto opened = offline.Settled<OpenFileResponse>(BrimbleAPI::OpenFileResponse);
    ASSERT_TRUE(opened) << offline.Describe();
    ASSERT_EQ(opened->GetResult(), BrimbleAPI::OpenFileResult::Success) << offline.Describe();
    auto names = offline.ReadNames();
    ASSERT_TRUE(names) << offline.Describe();
    for (const auto* expected : {list, group}) {
        const int type = static_cast<int>(expected->GetResourceType());
        SCOPED_TRACE(type);
        const auto* served = FindResource(names->GetResources(), type, expected->GetResourceIndex());
        ASSERT_NE(served, nullptr) << "not served from the file";
        for (const auto size : {BrimbleAPI::AlphaSize::Alpha4, BrimbleAPI::AlphaSize::Alpha8})
            EXPECT_EQ(served->GetAlpha(size).GetValue(), expected->GetAlpha(size).GetValue());
    }
    // The format keeps no colours of assignment groups; those of the IFB
    // special lists come back.
    const auto* served = FindResource(names->GetResources(), kIFBSpecialList, 1);
    ASSERT_NE(served, nullptr);
    ASSERT_TRUE(list->GetBackgroundColor().IsSet());
    EXPECT_EQ(served->GetBackgroundColor().GetValue(), list->GetBackgroundColor().GetValue());
    EXPECT_EQ(served->GetTextColor().GetValue(), list->GetTextColor().GetValue());
    const auto status = offline.Stop();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << offline.Describe();
}

// The file saved from each simulated intercom, opened and saved again with
// nothing applied, comes back as it was but for the save's date.
TEST(MockIntercomProgram, ASavedFileOpenedAndSavedAgainIsUnchanged)
{
    using namespace BrimbleMessages;
    ProgramTest::ProgramSession session;
    ASSERT_TRUE(session.Ready()) << session.Describe();
    const auto save = [&session](int id) -> std::string {
        SaveFileRequest request;
        request.SetRequestId(id);
        session.Send(request);
        auto saved = session.Settled<SaveFileResponse>(BrimbleAPI::SaveFileResponse);
        if (!saved || saved->GetResult() != BrimbleAPI::SaveFileResult::Success)
            return {};
        const auto& bytes = saved->GetData();
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    };
    int id = 0;
    for (const char* intercom : {"mockdata", "mockdata-halvo", "mockdata-hybridhalvo", "mockdata-hybridfenda",
                                 "mockdata-tarn", "mockdata-fenda", "mockdata-ialpha-trunk-devices"}) {
        SCOPED_TRACE(intercom);
        SetIntercomRequest select;
        select.SetIntercomIP(intercom);
        session.Send(select);
        ASSERT_TRUE(session.Next(BrimbleAPI::SetIntercomResponse)) << session.Describe();
        const std::string first = save(++id);
        ASSERT_FALSE(first.empty()) << session.Describe();

        OpenFileRequest open;
        open.SetRequestId(++id);
        open.SetFilename("saved.cfg");
        open.GetData().assign(reinterpret_cast<const std::byte*>(first.data()),
                              reinterpret_cast<const std::byte*>(first.data() + first.size()));
        session.Send(open);
        auto opened = session.Settled<OpenFileResponse>(BrimbleAPI::OpenFileResponse);
        ASSERT_TRUE(opened) << session.Describe();
        ASSERT_EQ(opened->GetResult(), BrimbleAPI::OpenFileResult::Success) << session.Describe();
        const std::string second = save(++id);
        ASSERT_FALSE(second.empty()) << session.Describe();
        EXPECT_EQ(FileTest::SaveDifferences(first, second), "");
    }
    const auto status = session.Stop();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << session.Describe();
}

} // namespace

// A set-up edit the simulation does not keep (intercom configuration, intercom
// name, frame mapping, port allocation): All Changes leaves it pending and
// says nothing, as on every intercom, except the name, which it applies as
// the names editor's edit; the apply that takes it answers success, leaves
// nothing pending, tells the user what was not kept and then answers, as to
// a read, what the simulation holds.
TEST(MockIntercomProgram, AnAppliedSetupItDoesNotKeepIsToldAndItsOwnValuesShown)
{
    using namespace BrimbleMessages;
    using Session = ProgramTest::ProgramSession;
    struct Case {
        const char* what;
        const char* intercom;
        std::function<void(Session&)> edit;
        BrimbleAPI::MessageTypes answer;
        int applyType;
        bool allChangesTakesIt;
        BrimbleAPI::MessageTypes held;
        std::function<void(Session&)> expectHeld;
    };
    const auto rename = [](Session& s) {
        IntercomNameChangeRequest request;
        request.GetAlphas().SetAlpha(BrimbleAPI::AlphaSize::Alpha4, "HALL");
        s.Send(request);
    };
    const auto heldName = [](Session& s) {
        auto held = s.Next<IntercomNameResponse>(BrimbleAPI::IntercomNameResponse);
        ASSERT_TRUE(held) << s.Describe();
        EXPECT_EQ(held->GetAlphas().GetAlpha4().GetValue(), "MTX01") << "the simulation's own name";
    };
    const Case cases[] = {
        {"intercom configuration", "mockdata",
         [](Session& s) {
             Data::IntercomConfiguration item;
             item.GetResourceCounts().SetPartyLineCount(20);
             s.Send(ConfigurationChangeRequest(item));
         },
         BrimbleAPI::ConfigurationChangeResponse, 8, false, BrimbleAPI::ConfigurationResponse,
         [](Session& s) {
             auto held = s.Next<ConfigurationResponse>(BrimbleAPI::ConfigurationResponse);
             ASSERT_TRUE(held) << s.Describe();
             EXPECT_EQ(held->GetIntercomConfiguration().GetResourceCounts().GetPartyLineCount().GetValue(), 10);
         }},
        // The size wizard's resize: a frame's port count, accepted at once
        // (the resizing results); the simulations report no memory figures.
        {"intercom configuration", "mockdata",
         [](Session& s) {
             Data::Frame frame(0);
             frame.SetPortCount(32);
             Data::FrameMapping mapping;
             mapping.SetFrames({frame});
             Data::IntercomConfiguration item;
             item.SetFrameMapping(mapping);
             s.Send(ConfigurationChangeRequest(item));
             auto sized = s.Next<ConfigurationChangeResponse>(BrimbleAPI::ConfigurationChangeResponse);
             ASSERT_TRUE(sized) << s.Describe();
             EXPECT_EQ(sized->GetResult(), BrimbleAPI::ConfigurationChangeResult::Success);
             s.Send(BrimbleAPI::PreviewChanges);
         },
         BrimbleAPI::PreviewChangesResponse, 8, false, BrimbleAPI::ConfigurationResponse,
         [](Session& s) {
             auto held = s.Next<ConfigurationResponse>(BrimbleAPI::ConfigurationResponse);
             ASSERT_TRUE(held) << s.Describe();
             const auto& frames = held->GetIntercomConfiguration().GetFrameMapping().GetFrames();
             ASSERT_FALSE(frames.empty());
             EXPECT_EQ(frames[0].GetPortCount().GetValue(), 64) << "the simulation's own size";
         }},
        // Only an intercom that can be renamed takes the edit; both applies
        // that carry it give one answer.
        {"intercom name", "mockdata-tarn", rename, BrimbleAPI::IntercomNameChangeResponse, 10, true,
         BrimbleAPI::IntercomNameResponse, heldName},
        {"intercom name", "mockdata-tarn", rename, BrimbleAPI::IntercomNameChangeResponse, 0, true,
         BrimbleAPI::IntercomNameResponse, heldName},
        // The mapping is read first, as the frame set-up dialog does.
        {"frame mapping", "mockdata",
         [](Session& s) {
             s.Send(BrimbleAPI::FrameMappingRequest);
             ASSERT_TRUE(s.Next(BrimbleAPI::FrameMappingResponse)) << s.Describe();
             Data::Frame frame(0);
             frame.SetFrameIP("127.0.0.2");
             Data::FrameMapping mapping;
             mapping.SetFrames({frame});
             FrameMappingChangeRequest request;
             request.SetFrameMapping(mapping);
             s.Send(request);
         },
         BrimbleAPI::FrameMappingChangeResponse, 14, false, BrimbleAPI::FrameMappingResponse,
         [](Session& s) {
             auto held = s.Next<FrameMappingResponse>(BrimbleAPI::FrameMappingResponse);
             ASSERT_TRUE(held) << s.Describe();
             ASSERT_FALSE(held->GetFrameMapping().GetFrames().empty());
             EXPECT_EQ(held->GetFrameMapping().GetFrames()[0].GetFrameIP().GetValue(), "127.0.0.1");
         }},
        {"port allocation", "mockdata-tarn",
         [](Session& s) {
             s.Send(BrimbleAPI::PortAllocationRequest);
             ASSERT_TRUE(s.Next(BrimbleAPI::PortAllocationResponse)) << s.Describe();
             Data::PortAllocationTablePort port(0);
             port.SetAllocationIndex(40);
             Data::Frame frame(0);
             frame.SetPortAllocationTable({port});
             Data::FrameMapping mapping;
             mapping.SetFrames({frame});
             PortAllocationChangeRequest request;
             request.SetFrameMapping(mapping);
             s.Send(request);
         },
         BrimbleAPI::PortAllocationChangeResponse, 12, false, BrimbleAPI::PortAllocationResponse,
         [](Session& s) {
             auto held = s.Next<PortAllocationTableResponse>(BrimbleAPI::PortAllocationResponse);
             ASSERT_TRUE(held) << s.Describe();
             ASSERT_FALSE(held->GetFrameMapping().GetFrames().empty());
             const auto& table = held->GetFrameMapping().GetFrames()[0].GetPortAllocationTable();
             const auto port = std::find_if(table.begin(), table.end(), [](const auto& p) { return p.GetPortIndex() == 0; });
             ASSERT_NE(port, table.end());
             EXPECT_EQ(port->GetAllocationIndex().GetValue(), 0) << "the simulation's own channel";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " by apply type " + std::to_string(c.applyType));
        Session session;
        ASSERT_TRUE(session.Ready()) << session.Describe();
        SetIntercomRequest select;
        select.SetIntercomIP(c.intercom);
        session.Send(select);
        ASSERT_TRUE(session.Next(BrimbleAPI::SetIntercomResponse)) << session.Describe();
        c.edit(session);
        ASSERT_TRUE(session.Next(c.answer)) << session.Describe();
        const auto edited = session.Preview();
        ASSERT_TRUE(edited && *edited >= 1u) << session.Describe();

        if (!c.allChangesTakesIt) {
            // All Changes does not take this set-up edit: nothing applied, nothing told.
            EXPECT_EQ(session.ApplyAll(), BrimbleAPI::MessageStatus::Success) << session.Describe();
            EXPECT_EQ(session.Preview(), edited) << "still pending after All Changes";
        }

        const auto [applied, told] = session.Apply(static_cast<BrimbleAPI::ChangeType>(c.applyType));
        ASSERT_TRUE(applied && told) << session.Describe();
        EXPECT_EQ(applied->GetStatus(), BrimbleAPI::MessageStatus::Success);
        EXPECT_EQ(told->GetErrorMessage(), std::string("Changes applied, but the simulated intercom keeps no ") + c.what +
                                               "; its own values are shown again.");
        // A notice, not a failure: the apply was made.
        EXPECT_EQ(told->GetStatus(), BrimbleAPI::MessageStatus::Success);
        c.expectHeld(session);
        EXPECT_EQ(session.Preview(), 0u) << "nothing left pending";
        const auto status = session.Stop();
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, 0) << session.Describe();
    }
}
