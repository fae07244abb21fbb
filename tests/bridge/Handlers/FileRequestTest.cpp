// The offline file requests: open, save and merge, on a client object and
// once through the running core over the websocket.
#include "CoreFixture.h"

#include "../protocol/file/FilledModel.h"

#include "DataSources/ConfigurationFile.h"
#include "DataSources/FileClient.h"
#include "Handlers/BrimbleClientFileInterface.h"
#include "Utility/PreviewChangeItem.h"
#include "comm/FunctionChange.h"
#include "comm/PortChange.h"
#include "model/records/FunctionListModel.h"

#include "messages/FileMessages.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvelBridge;
using BrimbleAPI::MergeConfigurationFileResult;
using BrimbleAPI::OpenFileResult;
using BrimbleAPI::SaveFileResult;
using FileTest::AlphaSize;
using FileTest::FunctionType;
using Kelto::Model::IntercomModel;

constexpr uint16_t kPorts = 8;
// 100 MiB, or 104857600 bytes, which fits in an int. It is far above the size limits the bounds
// tests set, so the limit plays no part in tests that use it.
constexpr int kLarge = 100 * 1024 * 1024;

// Copies the characters unchanged. The length comes from size(), so zero bytes inside the file
// data do not end the copy.
std::vector<std::byte> Bytes(const std::string& text)
{
    const auto* begin = reinterpret_cast<const std::byte*>(text.data());
    return {begin, begin + text.size()};
}

// Produces the bytes of a complete file. The edit, if there is one, changes the model before it is
// written, so each variant is written in the regular way; an empty function means no edit.
std::vector<std::byte> WrittenFile(const std::function<void(IntercomModel&)>& edit = {})
{
    Kelto::File::ConfigurationFileData data;
    data.GetConfiguration() = FileTest::FilledModel(false, kPorts);
    if (edit)
        edit(data.GetConfiguration());
    return Bytes(FileTest::Write(data));
}

// EXPECT is used because a fatal assertion cannot be placed in a function that returns a value.
// After a failed parse the test is marked failed but goes on with whatever was read.
IntercomModel Reparse(const std::vector<std::byte>& bytes)
{
    ConfigurationFile file("reread.cfg", bytes);
    EXPECT_EQ(file.Deserialize(), Kelto::File::DeserializationResult::Success);
    return file.GetContents().GetConfiguration();
}

// Open and merge requests share these fields. The fixed request id 7 is what the tests look for in
// answers and status events.
template <typename Request>
Request FileRequest(const std::vector<std::byte>& bytes, const std::string& name = "site.cfg")
{
    Request request;
    request.SetRequestId(7);
    request.SetFilename(name);
    request.GetData() = bytes;
    return request;
}

// A connection's client object with its status events recorded.
class FileRequests : public ::testing::Test {
protected:
    // Each handler stores the request id with the status, so a test can check that an event
    // belongs to its request. The final result is not found here: after a successful open, the
    // last event is still the completed transfer.
    void SetUp() override
    {
        subscriptions.push_back(client.GetFileOpenStatusChanged().Subscribe(
            [this](const BrimbleClient*, int id, OpenFileResult r) { opens.emplace_back(id, r); }));
        subscriptions.push_back(client.GetFileSaveStatusChanged().Subscribe(
            [this](const BrimbleClient*, int id, SaveFileResult r) { saves.emplace_back(id, r); }));
        subscriptions.push_back(client.GetFileMergeStatusChanged().Subscribe(
            [this](const BrimbleClient*, int id, MergeConfigurationFileResult r) { merges.emplace_back(id, r); }));
    }

    // Calls the handler directly, so the final answer is the return value and progress shows up
    // only in the recorded events. Over the websocket both arrive as messages.
    std::unique_ptr<BrimbleMessages::OpenFileResponse> Open(const std::vector<std::byte>& bytes, int maximum = kLarge,
                                                            const std::string& name = "site.cfg")
    {
        return client.GetBrimbleFileInterface().ProcessRequest(FileRequest<BrimbleMessages::OpenFileRequest>(bytes, name),
                                                               maximum);
    }
    std::unique_ptr<BrimbleMessages::MergeConfigurationFileResponse> Merge(const std::vector<std::byte>& bytes,
                                                                           bool force)
    {
        auto request = FileRequest<BrimbleMessages::MergeConfigurationFileRequest>(bytes);
        request.SetForceMerge(force);
        return client.GetBrimbleFileInterface().ProcessRequest(request, kLarge);
    }
    std::unique_ptr<BrimbleMessages::SaveFileResponse> Save()
    {
        BrimbleMessages::SaveFileRequest request;
        // An id other than the 7 of open and merge requests, so a save event cannot be mistaken
        // for one of theirs.
        request.SetRequestId(9);
        return client.GetBrimbleFileInterface().ProcessRequest(request);
    }
    // Null when the client has no data source or has a live intercom, so this also tells whether a
    // file is open.
    FileClient* OpenedFile() { return dynamic_cast<FileClient*>(client.GetDataSource().get()); }
    // Counts the edits not yet applied. A file must have been opened first, because the
    // configuration pointer is used without a check.
    std::size_t PendingEdits()
    {
        std::vector<PreviewChangeItem> items;
        client.GetConfig()->GenerateChangeList(items);
        return items.size();
    }

    // The empty handle means there is no network connection behind this client; requests are
    // passed to its file interface by hand.
    BrimbleClient client{BrimbleClient::ConnectionHandle()};
    EventSubscriptions subscriptions;
    std::vector<std::pair<int, OpenFileResult>> opens;
    std::vector<std::pair<int, SaveFileResult>> saves;
    std::vector<std::pair<int, MergeConfigurationFileResult>> merges;
};

struct TransferCase {
    const char* name;
    std::string fileName;
    bool emptyData;
    int maximumDelta; // maximum file size = the file's size + delta
    OpenFileResult expected;
};

// Lets the test framework print a failed case by its name.
std::ostream& operator<<(std::ostream& os, const TransferCase& c) { return os << c.name; }

// The base fixture is already a test class, so only the parameter interface is added; a second
// test base would not work.
class FileTransferBounds : public FileRequests, public ::testing::WithParamInterface<TransferCase> {};

TEST_P(FileTransferBounds, OpenAcceptsUpToTheMaximumSize)
{
    const TransferCase& c = GetParam();
    // The limit is worked out from the actual size, so the edge stays exact when the filled model
    // changes. For a file of n bytes, delta 0 allows n and delta -1 allows n - 1, one byte too
    // few.
    const std::vector<std::byte> bytes = c.emptyData ? std::vector<std::byte>() : WrittenFile();
    const auto response = Open(bytes, static_cast<int>(bytes.size()) + c.maximumDelta, c.fileName);
    EXPECT_EQ(response->GetResult(), c.expected);
    EXPECT_EQ(response->GetRequestId(), 7);
    // The two sides must agree: a refused transfer raises no event, and every other outcome raises
    // at least one.
    EXPECT_EQ(opens.empty(), c.expected == OpenFileResult::Failure_TransferFailure) << "no status before the transfer";

    // A merge has to obey the same limits. For accepted transfers only the transfer failure is
    // ruled out, since what the merge itself makes of the file is not the subject here.
    auto merge = FileRequest<BrimbleMessages::MergeConfigurationFileRequest>(bytes, c.fileName);
    const auto merged = client.GetBrimbleFileInterface().ProcessRequest(merge, static_cast<int>(bytes.size()) + c.maximumDelta);
    if (c.expected == OpenFileResult::Failure_TransferFailure)
        EXPECT_EQ(merged->GetResult(), MergeConfigurationFileResult::Failure_TransferFailure);
    else
        EXPECT_NE(merged->GetResult(), MergeConfigurationFileResult::Failure_TransferFailure);
}

// The case names become part of the test names, so they have to be unique and free of spaces.
// NoData gets a limit of 10 bytes, so its refusal comes from the missing data and not from the
// size.
INSTANTIATE_TEST_SUITE_P(Table, FileTransferBounds,
                         ::testing::Values(TransferCase{"ExactlyTheMaximum", "site.cfg", false, 0, OpenFileResult::Success},
                                           TransferCase{"OneByteMore", "site.cfg", false, -1,
                                                        OpenFileResult::Failure_TransferFailure},
                                           TransferCase{"NoFileName", "", false, 0,
                                                        OpenFileResult::Failure_TransferFailure},
                                           TransferCase{"NoData", "site.cfg", true, 10,
                                                        OpenFileResult::Failure_TransferFailure}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileRequests, FailedOpensKeepTheLiveSessionAndOnlyASuccessSwitches)
{
    auto live = std::make_shared<CoreTest::FakeIntercom>("192.0.2.1");
    client.SetDataSource(live);
    // Three files that must be refused for different reasons: one cut in half, one that is only a
    // header, and one that is well formed but has a capability switched off that conflicts with
    // its content.
    std::vector<std::byte> cut = WrittenFile();
    cut.resize(cut.size() / 2);
    const auto conflict = WrittenFile(
        [](IntercomModel& model) { model.capabilities.Merge({{Kelto::Capability::DESCRIPTIONS, false}}); });

    EXPECT_EQ(Open(cut)->GetResult(), OpenFileResult::Failure_FileOpenFailure);
    EXPECT_EQ(Open(Bytes(FileTest::Header('P')))->GetResult(), OpenFileResult::Failure_FileOpenFailure);
    const auto refused = Open(conflict);
    EXPECT_EQ(refused->GetResult(), OpenFileResult::Failure_IncompatibleCapabilities);
    EXPECT_FALSE(refused->GetPreview().GetCapabilityConflicts().empty());
    // After three refused files the live source is still the same object and was never stopped. A
    // file must therefore be checked completely before the session is touched.
    EXPECT_EQ(client.GetDataSource(), live);
    EXPECT_EQ(live->stops.load(), 0);

    const auto opened = Open(WrittenFile());
    ASSERT_EQ(opened->GetResult(), OpenFileResult::Success);
    // The old source is stopped exactly once, when the successful open replaces it.
    EXPECT_EQ(live->stops.load(), 1);
    ASSERT_NE(OpenedFile(), nullptr);
    ASSERT_NE(client.GetConfig(), nullptr);
    EXPECT_EQ(opens.back(), std::make_pair(7, OpenFileResult::StatusUpdate_TransferComplete));

    const auto& preview = opened->GetPreview();
    EXPECT_EQ(preview.GetIpAddress(), "0.0.0.0");
    EXPECT_EQ(preview.GetPortCount(), kPorts);
    EXPECT_EQ(preview.GetFrameCount(), 2);
    EXPECT_EQ(preview.GetTalkLayerCount(), 2);
    EXPECT_EQ(preview.GetResourceCounts().GetPartyLineCount().GetValue(), 3);
    // The file carries no intercom name: matrix 0 gets the made-up one.
    const Model::Function* name =
        client.GetConfig()->GetMatrix(0)->GetFunctionList(FunctionType::MatrixName)->GetFunction(0);
    ASSERT_NE(name, nullptr);
    // The made-up name has four characters, so it fits even the shortest size without being cut.
    for (const AlphaSize size : {AlphaSize::Four, AlphaSize::Six, AlphaSize::Eight, AlphaSize::EightWide})
        EXPECT_EQ(name->GetAlpha(size), "MTX0");
}

TEST_F(FileRequests, ANameTheFileCarriesIsKept)
{
    Kelto::File::ConfigurationFileData data;
    data.GetConfiguration() = FileTest::FilledModel(false, kPorts);
    // Only the eight-character size is filled; the others stay empty to show that each size is
    // treated separately.
    data.GetConfiguration().configuration.intercomNames[AlphaSize::Eight] = "STUDIO";
    std::ostringstream out;
    out << FileTest::Write(data);
    Kelto::File::BlockSpecificationParameters name;
    name.identifier = Kelto::File::ConfigurationFileBlockIdentifier::IntercomName;
    // The name's block is written separately, behind the rest of the file. It takes its text from
    // data, so the name must be set there before this call.
    data.WriteBlock(out, name);

    ASSERT_EQ(Open(Bytes(out.str()))->GetResult(), OpenFileResult::Success);
    const Model::Function* held =
        client.GetConfig()->GetMatrix(0)->GetFunctionList(FunctionType::MatrixName)->GetFunction(0);
    EXPECT_EQ(held->GetAlpha(AlphaSize::Eight), "STUDIO");
    EXPECT_EQ(held->GetAlpha(AlphaSize::Four), "MTX0") << "a size the file left empty is made up";
}

TEST_F(FileRequests, SaveWritesTheAppliedFileAndSaysWhenThereIsNothingToSave)
{
    // A client without any source fails at once, and since no loading began, no status event is
    // raised.
    const auto nothing = Save();
    EXPECT_EQ(nothing->GetResult(), SaveFileResult::Failure_MissingConfigurationSource);
    EXPECT_TRUE(saves.empty());
    // A live intercom whose configuration never arrived has nothing either.
    client.SetDataSource(std::make_shared<CoreTest::FakeIntercom>("192.0.2.1"));
    // Here a source exists but has no configuration to give, so the result is a time-out and not a
    // missing source.
    EXPECT_EQ(Save()->GetResult(), SaveFileResult::Failure_DataTransferTimeout);

    ASSERT_EQ(Open(WrittenFile())->GetResult(), OpenFileResult::Success);
    // An applied edit, as the apply request hands it to the source.
    auto ports = std::make_unique<Kelto::Model::FunctionListModel>(FunctionType::Port);
    Kelto::Model::FunctionModel port2(FunctionType::Port, 2);
    port2.GetAlpha(AlphaSize::Eight) = "EDITED";
    ports->SetFunction(2, port2);
    // The change takes over the list, so ports must not be used afterwards. The edit is handed to
    // the source first and then applied, the same two steps an apply request takes.
    OpenedFile()->AddChange(std::make_unique<OrvelComm::FunctionChange>(std::move(ports)));
    OpenedFile()->ApplyChanges();

    const auto saved = Save();
    ASSERT_EQ(saved->GetResult(), SaveFileResult::Success);
    EXPECT_EQ(saves.back(), std::make_pair(9, SaveFileResult::StatusUpdate_LoadingConfigurationFromSource));
    // The saved bytes are parsed by a separate object, so the checks see what was really written
    // and not what the open file holds in memory.
    ConfigurationFile reread("saved.cfg", saved->GetData());
    ASSERT_EQ(reread.Deserialize(), Kelto::File::DeserializationResult::Success);
    auto& header = reread.GetContents().GetHeader();
    EXPECT_EQ(header.SaveType(), Kelto::File::ConfigurationFileHeader::Full);
    EXPECT_EQ(header.GetLastSavedApplication(), Kelto::File::ConfigurationFileHeader::OrvelQuill);
    EXPECT_EQ(header.FileVersion(), "1.3.0");
    // Compares the whole configuration with the opened file, which proves that the save lost
    // nothing, the applied edit included.
    EXPECT_EQ(reread.GetContents().GetConfiguration(), OpenedFile()->GetConfigFile()->GetContents().GetConfiguration());

    // A file that cannot be written whole is never answered as saved.
    auto& frames = OpenedFile()->GetConfigFile()->GetContents().GetConfiguration().configuration.frameTable;
    const auto count = frames.frameCount;
    // The filled file has 2 frames, so a count of 50 promises frames that do not exist and the
    // write fails. The answer must then carry no data, or a client might store part of a file.
    frames.frameCount = 50;
    const auto failed = Save();
    EXPECT_EQ(failed->GetResult(), SaveFileResult::Failure_Unspecified);
    EXPECT_TRUE(failed->GetData().empty());
    // frames is a reference into the open file itself, so the count is put back before that file
    // is replaced below.
    frames.frameCount = count;

    // Reopened, the edit is the live value.
    ASSERT_EQ(Open(saved->GetData())->GetResult(), OpenFileResult::Success);
    // Opened from the bytes of the first save; the edited name is now the file's own value and no
    // longer a change.
    EXPECT_EQ(client.GetConfig()->GetMatrix(0)->GetFunctionList(FunctionType::Port)->GetFunction(2)->GetAlpha(
                  AlphaSize::Eight),
              "EDITED");
}

TEST_F(FileRequests, MergeNeedsTheForceFlagForOtherCountsAndListsWhatChanged)
{
    // The filled file has three IFBs.
    const auto counted = [](IntercomModel& model) { model.configuration.ifbCount = 3; };
    // Differs from the opened file in three places: 9 IFBs instead of 3, the name of port 1 and
    // the output gain of port 3.
    const auto other = WrittenFile([&](IntercomModel& model) {
        counted(model);
        model.configuration.ifbCount = 9;
        model.matrices[0].functionLists.at(FunctionType::Port).GetFunction(1).GetAlpha(AlphaSize::Eight) = "MERGED";
        // Port 3 is the output of IFB 2.
        model.ports.at(3).outputGain = static_cast<IntercomDefinitions::Gain>(200);
    });
    // Nothing is open yet, so there is no configuration to merge into.
    EXPECT_EQ(Merge(other, false)->GetResult(), MergeConfigurationFileResult::Failure_MissingMergeSource);
    ASSERT_EQ(Open(WrittenFile(counted))->GetResult(), OpenFileResult::Success);

    EXPECT_EQ(Merge(other, false)->GetResult(), MergeConfigurationFileResult::Warning_RequireForceFlag_ResourceCountMismatch);
    // The warning about 9 against 3 IFBs must come before anything is taken over, so that a client
    // can ask its user and send the request again with the flag.
    EXPECT_EQ(PendingEdits(), 0u);

    const auto merged = Merge(other, true);
    ASSERT_EQ(merged->GetResult(), MergeConfigurationFileResult::Success);
    EXPECT_EQ(merges.back(), std::make_pair(7, MergeConfigurationFileResult::StatusUpdate_LoadingConfigurationFromSource));
    // A merge only creates pending edits in the open configuration; applying them is a separate
    // step.
    EXPECT_GT(PendingEdits(), 0u);
    const auto& resources = merged->GetResourceChanges();
    // Other resources may be listed as well, so the test searches for port 1 instead of relying on
    // its place.
    EXPECT_TRUE(std::any_of(resources.begin(), resources.end(), [](const auto& r) {
        return r.GetResourceType() == BrimbleAPI::ResourceType(0) && r.GetResourceIndex() == 1;
    }));
    const auto& statistics = merged->GetChangeStatistics();
    EXPECT_NE(statistics.FindResourceCounter(BrimbleAPI::ResourceType(0), 3), nullptr);
    // IFB 2 was not edited itself, but port 3 is its output, so the gain change counts for both.
    // IFB 0 is not affected and must have no counter.
    EXPECT_NE(statistics.FindResourceCounter(BrimbleAPI::ResourceType(2), 2), nullptr)
        << "the IFB whose output port's gain changed";
    EXPECT_EQ(statistics.FindResourceCounter(BrimbleAPI::ResourceType(2), 0), nullptr);
    ASSERT_EQ(merged->GetIFBChanges().size(), 1u);
    EXPECT_EQ(merged->GetIFBChanges()[0].GetIndex(), 2);

    std::vector<std::byte> cut = other;
    // 300 bytes are too few to parse. The force flag overrides the difference in counts but not a
    // damaged file.
    cut.resize(300);
    EXPECT_EQ(Merge(cut, true)->GetResult(), MergeConfigurationFileResult::Failure_FileOpenFailure);
}

// Through the running core: open, save and reopen over the websocket.
class FileRequestsOverTheWire : public CoreTest::CoreInProcess {};

TEST_F(FileRequestsOverTheWire, OpenSaveAndReopenAnswerWithStatusFirst)
{
    auto connection = Connect();
    // One request brings two messages of the same type, first the progress status and then the
    // result, so they can be told apart only by their order and result.
    connection->Send(CoreTest::Write(FileRequest<BrimbleMessages::OpenFileRequest>(WrittenFile())));
    auto status = CoreTest::NextAs<BrimbleMessages::OpenFileResponse>(*connection);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetResult(), OpenFileResult::StatusUpdate_TransferComplete);
    auto opened = CoreTest::NextAs<BrimbleMessages::OpenFileResponse>(*connection);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetResult(), OpenFileResult::Success);
    EXPECT_EQ(opened->GetPreview().GetPortCount(), kPorts);

    BrimbleMessages::SaveFileRequest save;
    save.SetRequestId(3);
    connection->Send(CoreTest::Write(save));
    auto saving = CoreTest::NextAs<BrimbleMessages::SaveFileResponse>(*connection);
    ASSERT_NE(saving, nullptr);
    EXPECT_EQ(saving->GetResult(), SaveFileResult::StatusUpdate_LoadingConfigurationFromSource);
    auto saved = CoreTest::NextAs<BrimbleMessages::SaveFileResponse>(*connection);
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->GetResult(), SaveFileResult::Success);
    EXPECT_EQ(saved->GetRequestId(), 3);
    // Both sides are parsed again and compared as configurations, because the bytes may differ in
    // the header that a save writes.
    EXPECT_EQ(Reparse(saved->GetData()), Reparse(WrittenFile())) << "nothing was edited";

    connection->Send(CoreTest::Write(FileRequest<BrimbleMessages::OpenFileRequest>(saved->GetData())));
    // Reads and drops the progress status; otherwise the next read would return it in place of the
    // final result.
    CoreTest::NextAs<BrimbleMessages::OpenFileResponse>(*connection);
    auto reopened = CoreTest::NextAs<BrimbleMessages::OpenFileResponse>(*connection);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetResult(), OpenFileResult::Success);
}

} // namespace
