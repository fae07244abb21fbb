// The real orvelbridge program works on an offline configuration file: a
// client opens a file written by the file writer, reads it, edits a port and a
// name, previews, applies and saves; the saved bytes hold the edits and
// everything else as it was; an applied edit the file has no place for is
// told.

#include "ProgramSessionSupport.h"

#include "../protocol/file/FilledModel.h"
#include "../../../benchmarks/file/LargeIntercom.h"

#include "DataSources/ConfigurationFile.h"
#include "Excel/ExcelUtility.h"
#include "Model/IntercomConfiguration.h"
#include "WebsocketServer.h"
#include "file/ConfigurationFileData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <tuple>

using namespace ProgramTest;
using BrimbleAPI::OpenFileResult;
using BrimbleAPI::SaveFileResult;
using FileTest::AlphaSize;
using FileTest::FunctionType;
using Kelto::Model::IntercomModel;

namespace {

constexpr uint16_t kPorts = 8;

using FileTest::Written;

std::optional<IntercomModel> Reread(const std::vector<std::byte>& bytes)
{
    OrvelBridge::ConfigurationFile file("saved.cfg", bytes);
    if (file.Deserialize() != Kelto::File::DeserializationResult::Success)
        return std::nullopt;
    return file.GetContents().GetConfiguration();
}

std::shared_ptr<BrimbleMessages::OpenFileResponse> Open(ProgramSession& session, const std::vector<std::byte>& bytes)
{
    BrimbleMessages::OpenFileRequest request;
    request.SetRequestId(11);
    request.SetFilename("site.cfg");
    request.GetData() = bytes;
    session.Send(request);
    return session.Settled<BrimbleMessages::OpenFileResponse>(BrimbleAPI::OpenFileResponse);
}

std::string PortName(const IntercomModel& model, uint16_t port, AlphaSize size)
{
    return model.matrices.at(0).functionLists.at(FunctionType::Port).GetFunctions().at(port).GetAlpha(size).GetValue();
}

const BrimbleMessages::Data::Resource* FindPort(const std::vector<BrimbleMessages::Data::Resource>& resources, int index)
{
    const auto found = std::find_if(resources.begin(), resources.end(), [index](const auto& resource) {
        return resource.GetResourceType() == BrimbleAPI::ResourceType(0) && resource.GetMatrixIndex() == 0 &&
               resource.GetResourceIndex() == index;
    });
    return found == resources.end() ? nullptr : &*found;
}

// A file has its data from the start: a read of what it lacks (keypanel
// versions, which only a matrix reports) is answered at once, also after a
// cancel with nothing running.
TEST(FileBridgeProgram, ReadsOfWhatAFileLacksAreAnsweredAtOnce)
{
    using namespace BrimbleMessages;
    using Clock = std::chrono::steady_clock;
    ProgramSession session;
    ASSERT_TRUE(session.Ready()) << session.Describe();
    auto opened = Open(session, Written(FileTest::FilledModel(false, kPorts)));
    ASSERT_TRUE(opened && opened->GetResult() == OpenFileResult::Success) << session.Describe();

    session.Send(BrimbleAPI::CancelOperation);
    for (const auto& [what, request, answer] :
         {std::make_tuple("keypanel firmware", BrimbleAPI::KeyPanelFirmwareRequest, BrimbleAPI::KeyPanelFirmwareResponse),
             std::make_tuple("configuration", BrimbleAPI::ConfigurationRequest, BrimbleAPI::ConfigurationResponse)}) {
        const auto start = Clock::now();
        session.Send(request);
        EXPECT_TRUE(session.Next(answer)) << what << "\n" << session.Describe();
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        std::cout << "[ timing   ] " << what << ": " << took.count() << " ms" << std::endl;
        EXPECT_LT(took, std::chrono::milliseconds(2500)) << what;
    }
    const auto status = session.Stop();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << session.Describe();
}

TEST(FileBridgeProgram, OpenReadEditApplySaveAndReopen)
{
    using namespace BrimbleMessages;
    const IntercomModel original = FileTest::FilledModel(false, kPorts);
    ProgramSession session;
    ASSERT_TRUE(session.Ready()) << session.Describe();

    // Blocks another editor wrote that this system has no class for
    // (identifiers 4 and 200) ride along after the known blocks.
    const std::string foreignText = std::string("XXXX\x00\x04\x00\x02\x00\x03\x03", 11) + "abcdef" +
                                    std::string("XXXX\x00\xC8\x00\x01\x00\x02\x01", 11) + "gh";
    const auto* foreignBegin = reinterpret_cast<const std::byte*>(foreignText.data());
    const std::vector<std::byte> foreign(foreignBegin, foreignBegin + foreignText.size());
    std::vector<std::byte> file = Written(original);
    file.insert(file.end(), foreign.begin(), foreign.end());

    auto opened = Open(session, file);
    ASSERT_TRUE(opened) << session.Describe();
    ASSERT_EQ(opened->GetResult(), OpenFileResult::Success) << session.Describe();
    EXPECT_EQ(opened->GetPreview().GetPortCount(), kPorts);

    // Reads: a port, a setup page's keys, a party line and the names.
    session.Send(PortRequest(3));
    auto port = session.Next<PortResponse>(BrimbleAPI::PortResponse);
    ASSERT_TRUE(port) << session.Describe();
    EXPECT_EQ(port->GetPort().GetPortIndex(), 3);
    ASSERT_TRUE(port->GetPort().GetDoNotInterrupt().IsSet());
    // The state's set flag carries the value.
    EXPECT_TRUE(port->GetPort().GetDoNotInterrupt()->GetIsSet()) << "as the file has it";

    session.Send(SetupPageRequest(1, 0));
    auto page = session.Next<SetupPageResponse>(BrimbleAPI::SetupPageResponse);
    ASSERT_TRUE(page) << session.Describe();
    ASSERT_EQ(page->GetKeys().size(), 12u);
    EXPECT_EQ(page->GetKeys()[0].GetLabel().GetValue(), "K\xC3\xA9y0");

    auto line = session.ReadPartyLine(1);
    ASSERT_TRUE(line) << session.Describe();
    ASSERT_EQ(line->GetPartyLines().size(), 1u);

    auto names = session.ReadNames();
    ASSERT_TRUE(names) << session.Describe();
    const Data::Resource* port2 = FindPort(names->GetResources(), 2);
    ASSERT_NE(port2, nullptr);
    EXPECT_EQ(port2->GetAlpha(BrimbleAPI::AlphaSize::Alpha8).GetValue(), PortName(original, 2, AlphaSize::Eight));

    // Edits: port 3 may be interrupted, port 2 gets a new eight-character name.
    Data::Port edit(3);
    edit.SetDoNotInterrupt(Data::EnabledBoolState(true, false));
    session.Send(PortChangeRequest(edit));
    ASSERT_TRUE(session.Next(BrimbleAPI::PortChangeResponse)) << session.Describe();
    Data::Resource rename(2, 0, BrimbleAPI::ResourceType(0));
    rename.GetAlphas().SetAlpha(BrimbleAPI::AlphaSize::Alpha8, "EDITED");
    ResourceChangeRequest names2;
    names2.SetResources({rename});
    session.Send(names2);
    ASSERT_TRUE(session.Next(BrimbleAPI::ResourceChangeResponse)) << session.Describe();

    const auto pending = session.Preview();
    ASSERT_TRUE(pending) << session.Describe();
    EXPECT_GE(*pending, 2u) << "a line for the port and one for the name";
    EXPECT_EQ(session.ApplyAll(), BrimbleAPI::MessageStatus::Success) << session.Describe();
    EXPECT_EQ(session.Preview(), 0u) << "nothing left pending";

    SaveFileRequest save;
    save.SetRequestId(12);
    session.Send(save);
    auto saved = session.Settled<SaveFileResponse>(BrimbleAPI::SaveFileResponse);
    ASSERT_TRUE(saved) << session.Describe();
    ASSERT_EQ(saved->GetResult(), SaveFileResult::Success) << session.Describe();
    EXPECT_EQ(saved->GetRequestId(), 12);

    // The saved bytes: the two edits, everything else as written.
    const auto reread = Reread(saved->GetData());
    ASSERT_TRUE(reread);
    IntercomModel expected = original;
    expected.ports.at(3).doNotInterrupt = false;
    expected.matrices.at(0).functionLists.at(FunctionType::Port).GetFunction(2).GetAlpha(AlphaSize::Eight) = "EDITED";
    EXPECT_EQ(PortName(*reread, 2, AlphaSize::Eight), "EDITED");
    EXPECT_EQ(PortName(*reread, 2, AlphaSize::Four), PortName(original, 2, AlphaSize::Four)) << "other sizes kept";
    EXPECT_FALSE(reread->ports.at(3).doNotInterrupt.GetValue());
    // Compared as read back, since the writer stores some fields in its own form.
    const auto expectedRead = Reread(Written(expected));
    ASSERT_TRUE(expectedRead);
    EXPECT_TRUE(*reread == *expectedRead) << "the saved file differs beyond the two edits";
    const auto& data = saved->GetData();
    ASSERT_GT(data.size(), foreign.size());
    EXPECT_TRUE(std::equal(foreign.begin(), foreign.end(), data.end() - static_cast<std::ptrdiff_t>(foreign.size())))
        << "the unknown blocks come back byte for byte, after the known ones";

    // Reopened through the program, the edits are what it serves.
    auto reopened = Open(session, saved->GetData());
    ASSERT_TRUE(reopened) << session.Describe();
    ASSERT_EQ(reopened->GetResult(), OpenFileResult::Success) << session.Describe();
    session.Send(PortRequest(3));
    port = session.Next<PortResponse>(BrimbleAPI::PortResponse);
    ASSERT_TRUE(port) << session.Describe();
    EXPECT_FALSE(port->GetPort().GetDoNotInterrupt()->GetIsSet());
    session.Send(BrimbleAPI::ResourceListRequest);
    names = session.Next<ResourceListResponse>(BrimbleAPI::ResourceListResponse);
    ASSERT_TRUE(names) << session.Describe();
    port2 = FindPort(names->GetResources(), 2);
    ASSERT_NE(port2, nullptr);
    EXPECT_EQ(port2->GetAlpha(BrimbleAPI::AlphaSize::Alpha8).GetValue(), "EDITED");

    const auto status = session.Stop();
    ASSERT_TRUE(status.has_value()) << "the bridge did not end within the bound";
    EXPECT_EQ(*status, 0) << session.Describe();
}

// An imported workbook and a merged file bring names their 8-bit fields
// cannot hold: what is kept is what the preview shows and the saved file's
// bytes hold, and the import says what it left out and cut.
TEST(FileBridgeProgram, ImportedAndMergedNamesAreSavedAsTheirFieldsHoldThem)
{
    using namespace BrimbleMessages;
    using P = BrimbleAPI::ResourceParameter;
    using W = BrimbleAPI::ResourceParameterWarning;
    const IntercomModel original = FileTest::FilledModel(false, kPorts);
    ProgramSession session;
    ASSERT_TRUE(session.Ready()) << session.Describe();
    auto opened = Open(session, Written(original));
    ASSERT_TRUE(opened && opened->GetResult() == OpenFileResult::Success) << session.Describe();

    // Another intercom's file, written before names were kept to their
    // fields: port 3's 4-character field holds the UTF-8 bytes of an umlaut.
    // (Merged first: a merge brings every name of its file.)
    IntercomModel other = original;
    other.matrices.at(0).functionLists.at(FunctionType::Port).GetFunction(2).GetAlpha(AlphaSize::Four) = std::string("QZQZ");
    std::vector<std::byte> otherFile = Written(other);
    const std::string marker = "QZQZ";
    const auto at = std::search(otherFile.begin(), otherFile.end(), reinterpret_cast<const std::byte*>(marker.data()),
                                reinterpret_cast<const std::byte*>(marker.data()) + marker.size());
    ASSERT_NE(at, otherFile.end());
    const std::string stale = "C\xC3\x84M";
    std::copy(reinterpret_cast<const std::byte*>(stale.data()), reinterpret_cast<const std::byte*>(stale.data()) + 4, at);
    MergeConfigurationFileRequest merge;
    merge.SetRequestId(13);
    merge.SetFilename("other.cfg");
    merge.GetData() = otherFile;
    session.Send(merge);
    // After its two status answers.
    std::shared_ptr<MergeConfigurationFileResponse> merged;
    do
        merged = session.Next<MergeConfigurationFileResponse>(BrimbleAPI::MergeConfigurationFileResponse);
    while (merged && static_cast<int>(merged->GetResult()) <= 2);
    ASSERT_TRUE(merged) << session.Describe();
    ASSERT_EQ(merged->GetResult(), BrimbleAPI::MergeConfigurationFileResult::Success) << session.Describe();
    const Data::Resource* port3 = FindPort(merged->GetResourceChanges(), 2);
    ASSERT_NE(port3, nullptr) << session.Describe();
    EXPECT_EQ(port3->GetAlpha(BrimbleAPI::AlphaSize::Alpha4).GetValue(), "CM");

    // The workbook a user's spreadsheet program saved: port 2's names.
    Data::Resource row(1, 0, BrimbleAPI::ResourceType(0));
    row.GetAlphas().SetAlpha(BrimbleAPI::AlphaSize::Alpha4, "C\xC3\x84M9");
    row.GetAlphas().SetAlpha(BrimbleAPI::AlphaSize::Alpha6, "C\xC3\x84MERALONG");
    const OrvelBridge::Model::IntercomConfiguration sheetLayout;
    ImportExcelRequest import;
    import.SetFileContents(OrvelBridge::ExcelUtility::ExportResourcesToExcel({row}, sheetLayout));
    session.Send(import);
    auto imported = session.Next<ResourceChangeResponse>(BrimbleAPI::ResourceChangeResponse);
    ASSERT_TRUE(imported) << session.Describe();
    EXPECT_EQ(imported->GetResult(), BrimbleAPI::ResourceChangeResponseSummary::Warning);
    const auto& changes = imported->GetResourceChanges();
    const auto port = std::find_if(changes.begin(), changes.end(), [](const Data::ResourceChange& change) {
        return change.GetResource().GetResourceType() == BrimbleAPI::ResourceType(0)
            && change.GetResource().GetResourceIndex() == 1;
    });
    ASSERT_NE(port, changes.end()) << session.Describe();
    EXPECT_EQ(port->GetResource().GetAlpha(BrimbleAPI::AlphaSize::Alpha4).GetValue(), "CM9");
    EXPECT_EQ(port->GetResource().GetAlpha(BrimbleAPI::AlphaSize::Alpha6).GetValue(), "CMERAL");
    using Said = std::vector<std::pair<P, W>>;
    EXPECT_EQ(port->GetResults(), (Said{{P::Alpha4, W::Warning_UnicodeAlphaIgnored}, {P::Alpha6, W::Warning_UnicodeAlphaIgnored},
                                       {P::Alpha6, W::Warning_Trimmed}}));

    // The preview shows what is kept.
    session.Send(BrimbleAPI::PreviewChanges);
    auto preview = session.Next<PreviewChangesResponse>(BrimbleAPI::PreviewChangesResponse);
    ASSERT_TRUE(preview) << session.Describe();
    std::string lines;
    for (const auto& line : preview->GetChanges())
        lines += line + "\n";
    EXPECT_NE(lines.find("CM9"), std::string::npos) << lines;
    EXPECT_NE(lines.find("CMERAL"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("\xC3\x84"), std::string::npos) << lines;

    EXPECT_EQ(session.ApplyAll(), BrimbleAPI::MessageStatus::Success) << session.Describe();
    SaveFileRequest save;
    save.SetRequestId(14);
    session.Send(save);
    auto saved = session.Settled<SaveFileResponse>(BrimbleAPI::SaveFileResponse);
    ASSERT_TRUE(saved && saved->GetResult() == SaveFileResult::Success) << session.Describe();
    // The port alphas' records ("Port Output Alphas"): the item number, then
    // the 4-, 6- and 8-character fields.
    const std::string port2 = FileTest::RecordBytes(saved->GetData(), 18, 1);
    ASSERT_EQ(port2.size(), 45u);
    EXPECT_EQ(port2.substr(3, 4), "CM9 ");
    EXPECT_EQ(port2.substr(7, 6), "CMERAL");
    const std::string port3Record = FileTest::RecordBytes(saved->GetData(), 18, 2);
    ASSERT_EQ(port3Record.size(), 45u);
    EXPECT_EQ(port3Record.substr(3, 4), "CM  ");

    const auto status = session.Stop();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << session.Describe();
}

} // namespace

// A file has no place for the intercom name: the apply takes the edit into
// the configuration and answers success, and the client is told that a save
// does not keep it.
TEST(FileBridgeProgram, AnAppliedEditTheFileHasNoPlaceForIsTold)
{
    using namespace BrimbleMessages;
    ProgramSession session;
    ASSERT_TRUE(session.Ready()) << session.Describe();
    auto opened = Open(session, Written(FileTest::FilledModel(false, kPorts)));
    ASSERT_TRUE(opened && opened->GetResult() == OpenFileResult::Success) << session.Describe();

    IntercomNameChangeRequest request;
    request.GetAlphas().SetAlpha(BrimbleAPI::AlphaSize::Alpha4, "HALL");
    session.Send(request);
    ASSERT_TRUE(session.Next(BrimbleAPI::IntercomNameChangeResponse)) << session.Describe();
    ASSERT_GE(session.Preview().value_or(0), 1u) << session.Describe();

    const auto [applied, told] = session.Apply(BrimbleAPI::ChangeType::AllChanges);
    ASSERT_TRUE(applied && told) << session.Describe();
    EXPECT_EQ(applied->GetStatus(), BrimbleAPI::MessageStatus::Success);
    EXPECT_EQ(told->GetErrorMessage(),
              "Changes applied, but the offline file has no place for: intercom name; a save of the file does not keep "
              "them.");
    EXPECT_EQ(told->GetStatus(), BrimbleAPI::MessageStatus::Success) << "a notice, not a failure";
    EXPECT_EQ(session.Preview(), 0u) << "applied, nothing left pending";

    const auto status = session.Stop();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << session.Describe();
}

namespace {

// The "messageType" of a compact answer, -1 without one.
int TypeOf(const std::string& text)
{
    static const std::string key = "\"messageType\":";
    const auto at = text.find(key);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + key.size());
}

} // namespace

// A client opening a large file asks, as the desktop client does, for the
// matrices, colours and names together, then a port editor's ports and the
// save, without waiting in between, and reads as they come: every answer
// arrives, the save's (larger than the limit on what may wait for a peer)
// among them, and the connection stays open.
TEST(FileBridgeProgram, AClientAskingALargeFilesAnswersTogetherGetsEveryOne)
{
    using namespace BrimbleMessages;
    constexpr int Ports = 2400;
    constexpr int PortReads = 64;
    std::string bytes = LargeIntercom::FileBytes(LargeIntercom::BuildFilled(Ports, 1000));
    ASSERT_FALSE(bytes.empty());
    const auto* begin = reinterpret_cast<const std::byte*>(bytes.data());
    ProgramSession session;
    ASSERT_TRUE(session.Ready()) << session.Describe();
    auto opened = Open(session, std::vector<std::byte>(begin, begin + bytes.size()));
    bytes.clear();
    ASSERT_TRUE(opened && opened->GetResult() == OpenFileResult::Success) << session.Describe();

    session.Send(BrimbleAPI::MatrixListRequest);
    session.Send(BrimbleAPI::ColorsRequest);
    session.Send(BrimbleAPI::ResourceListRequest);
    for (int port = 0; port < PortReads; ++port)
        session.Send(PortRequest(port * (Ports / PortReads)));
    SaveFileRequest save;
    save.SetRequestId(7);
    session.Send(save);

    std::map<int, int> answers;
    std::size_t saveBytes = 0;
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (!(answers[BrimbleAPI::SaveFileResponse] > 0 && answers[BrimbleAPI::PortResponse] == PortReads) &&
           std::chrono::steady_clock::now() < deadline) {
        auto text = session.Client().NextText(Patience);
        if (!text)
            break;
        const int type = TypeOf(*text);
        if (type == BrimbleAPI::SaveFileResponse && text->find("\"result\":1") != std::string::npos)
            continue; // a status update
        ++answers[type];
        if (type == BrimbleAPI::SaveFileResponse)
            saveBytes = text->size();
    }
    EXPECT_EQ(answers[BrimbleAPI::MatrixListResponse], 1) << session.Describe();
    EXPECT_EQ(answers[BrimbleAPI::ColorsResponse], 1);
    EXPECT_EQ(answers[BrimbleAPI::ResourceListResponse], 1);
    EXPECT_EQ(answers[BrimbleAPI::PortResponse], PortReads);
    EXPECT_EQ(answers[BrimbleAPI::SaveFileResponse], 1);
    EXPECT_GT(saveBytes, WebsocketServer::DefaultUnwrittenAnswerLimit);
    EXPECT_TRUE(session.Client().IsOpen());
    EXPECT_EQ(CoreTest::CountOf(session.Home().Log(), "does not read its answers"), 0u);
}
