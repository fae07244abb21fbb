// The real orvelbridge program with a connection whose requests are heavy (an
// export of a file with tens of thousands of names, its save): another
// connection is served while the heavy answer is built, the heavy
// connection's own answers keep their order and each save holds what the file
// held at its turn, and a peer that leaves or a stop in the middle of a build
// ends cleanly.

#include "ProgramSessionSupport.h"
#include "RawPeer.h"

#include "../../../benchmarks/file/LargeIntercom.h"

#include "DataSources/ConfigurationFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace ProgramTest;
using BrimbleAPI::OpenFileResult;
using BrimbleAPI::SaveFileResult;

namespace {

// Few ports but 3,000 entries of each list: a workbook of 21,000 rows, built
// in about a second on two cores, from a file of a few megabytes.
std::vector<std::byte> ManyNamesFile()
{
    const std::string bytes = LargeIntercom::FileBytes(LargeIntercom::BuildFilled(64, 3000));
    const auto* begin = reinterpret_cast<const std::byte*>(bytes.data());
    return std::vector<std::byte>(begin, begin + bytes.size());
}

bool OpenManyNames(ProgramSession& session)
{
    BrimbleMessages::OpenFileRequest request;
    request.SetRequestId(1);
    request.SetFilename("names.cfg");
    request.GetData() = ManyNamesFile();
    session.Send(request);
    auto opened = session.Settled<BrimbleMessages::OpenFileResponse>(BrimbleAPI::OpenFileResponse);
    return opened && opened->GetResult() == OpenFileResult::Success;
}

std::string PortName(const std::vector<std::byte>& saved, uint16_t port)
{
    OrvelBridge::ConfigurationFile file("saved.cfg", saved);
    if (file.Deserialize() != Kelto::File::DeserializationResult::Success)
        return "(unreadable)";
    return file.GetContents()
        .GetConfiguration()
        .matrices.at(0)
        .functionLists.at(IntercomDefinitions::FunctionType::Port)
        .GetFunctions()
        .at(port)
        .GetAlpha(IntercomDefinitions::AlphaSize::Eight)
        .GetValue();
}

// The line's position in the log, npos without it.
std::size_t Where(const std::string& log, const std::string& line)
{
    return log.find(line);
}

// While one connection's export is built, another's request is answered: the
// worker only took the names, and the workbook is made beside it.
TEST(HeavyAnswersProgram, AnotherConnectionIsAnsweredWhileAnExportIsBuilt)
{
    ProgramSession session;
    ASSERT_TRUE(session.Ready()) << session.Describe();
    ASSERT_TRUE(OpenManyNames(session)) << session.Describe();
    ServerTest::TestClient reader(session.Port());
    ASSERT_TRUE(reader.WaitOpen());

    session.Send(BrimbleAPI::ExportExcelRequest);
    ASSERT_TRUE(session.Home().WaitForLog("Processing ExportExcelRequest", 1, Patience)) << session.Describe();
    reader.Send(MessageTest::Write(BrimbleMessages::ZorvanMessage(BrimbleAPI::NetworkAdaptersRequest)));
    ASSERT_TRUE(CoreTest::NextOfType(reader, BrimbleAPI::NetworkAdaptersResponse, Patience)) << session.Describe();

    auto exported = session.Next<BrimbleMessages::ExportExcelResponse>(BrimbleAPI::ExportExcelResponse);
    ASSERT_TRUE(exported) << session.Describe();
    EXPECT_EQ(exported->GetResult(), BrimbleAPI::ExportExcelResult::Success);
    EXPECT_FALSE(exported->GetFileContents().empty());
    const std::string log = session.Home().Log();
    const std::size_t readerAnswered = Where(log, "Processing NetworkAdaptersRequest");
    const std::size_t exportAnswered = Where(log, "  Sending ExportExcelResponse");
    ASSERT_NE(readerAnswered, std::string::npos) << log;
    ASSERT_NE(exportAnswered, std::string::npos) << log;
    EXPECT_LT(readerAnswered, exportAnswered) << "the reader waited for the whole export\n" << log;
}

// A connection's answers come in the order of its requests, heavy ones among
// them, and each save holds the file as it was in its turn: the rename
// applied after the first save is in the second only.
TEST(HeavyAnswersProgram, AConnectionsAnswersKeepTheirOrderAndEachSaveItsTurn)
{
    using namespace BrimbleMessages;
    ProgramSession session;
    ASSERT_TRUE(session.Ready()) << session.Describe();
    ASSERT_TRUE(OpenManyNames(session)) << session.Describe();

    SaveFileRequest first;
    first.SetRequestId(2);
    session.Send(first);
    session.Send(BrimbleAPI::ExportExcelRequest);
    Data::Resource rename(0, 0, BrimbleAPI::ResourceType(0));
    rename.GetAlphas().SetAlpha(BrimbleAPI::AlphaSize::Alpha8, "RENAMED");
    ResourceChangeRequest names;
    names.SetResources({rename});
    session.Send(names);
    session.Send(ChangeRequest(BrimbleAPI::ChangeType::AllChanges));
    SaveFileRequest second;
    second.SetRequestId(3);
    session.Send(second);
    session.Send(BrimbleAPI::RequestEndpointInformation);

    const std::vector<int> expected{BrimbleAPI::SaveFileResponse, BrimbleAPI::ExportExcelResponse,
        BrimbleAPI::ResourceChangeResponse, BrimbleAPI::ChangeResponse, BrimbleAPI::SaveFileResponse,
        BrimbleAPI::EndpointInformationResponse};
    std::vector<int> order;
    std::vector<std::shared_ptr<SaveFileResponse>> saves;
    while (order.size() < expected.size()) {
        auto text = session.Client().NextText(Patience);
        ASSERT_TRUE(text) << session.Describe();
        auto message = MessageTest::FromText(*text);
        ASSERT_TRUE(message);
        const int type = message->GetMessageType();
        if (type == BrimbleAPI::SaveFileResponse) {
            auto save = std::dynamic_pointer_cast<SaveFileResponse>(message);
            if (save->GetResult() == SaveFileResult::StatusUpdate_LoadingConfigurationFromSource)
                continue;
            saves.push_back(save);
        }
        if (std::find(expected.begin(), expected.end(), type) == expected.end())
            continue; // updates told beside the edit and the apply
        order.push_back(type);
    }
    EXPECT_EQ(order, expected) << session.Describe();
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0]->GetRequestId(), 2);
    EXPECT_EQ(saves[1]->GetRequestId(), 3);
    ASSERT_EQ(saves[0]->GetResult(), SaveFileResult::Success);
    ASSERT_EQ(saves[1]->GetResult(), SaveFileResult::Success);
    EXPECT_EQ(PortName(saves[0]->GetData(), 0), "PORT0");
    EXPECT_EQ(PortName(saves[1]->GetData(), 0), "RENAMED");
}

// A client that keeps four saves of a large file in flight and reads them is
// answered every one and kept: its next save's answer waits for the one
// before to be written, instead of piling up past the bound on what may wait
// for a peer.
TEST(HeavyAnswersProgram, SavesKeptInFlightByAClientThatReadsAreAllAnswered)
{
    using namespace BrimbleMessages;
    constexpr int Saves = 4;
    ProgramSession session;
    ASSERT_TRUE(session.Ready()) << session.Describe();
    BrimbleMessages::OpenFileRequest open;
    open.SetRequestId(1);
    open.SetFilename("large.cfg");
    // 23.8 MB: answers of 31.8 MB, just under the test client's frames of
    // 32,000,000 bytes.
    const std::string bytes = LargeIntercom::FileBytes(LargeIntercom::BuildFilled(2400, 1500));
    const auto* begin = reinterpret_cast<const std::byte*>(bytes.data());
    open.GetData().assign(begin, begin + bytes.size());
    session.Send(open);
    auto opened = session.Settled<OpenFileResponse>(BrimbleAPI::OpenFileResponse);
    ASSERT_TRUE(opened && opened->GetResult() == OpenFileResult::Success) << session.Describe();

    for (int i = 0; i < Saves; ++i) {
        SaveFileRequest save;
        save.SetRequestId(10 + i);
        session.Send(save);
    }
    for (int i = 0; i < Saves; ++i) {
        auto saved = session.Settled<SaveFileResponse>(BrimbleAPI::SaveFileResponse);
        ASSERT_TRUE(saved) << "save " << i << "\n" << session.Describe();
        EXPECT_EQ(saved->GetRequestId(), 10 + i);
        EXPECT_EQ(saved->GetResult(), SaveFileResult::Success);
        EXPECT_EQ(saved->GetData().size(), bytes.size());
    }
    EXPECT_TRUE(session.Client().IsOpen()) << session.Client().CloseSummary() << "\n" << session.Describe();
    EXPECT_EQ(CoreTest::CountOf(session.Home().Log(), "does not read its answers"), 0u) << session.Describe();
}

// A peer that leaves while its export is built: the exports it still had
// queued are not built, its close follows, the others are served, and the
// bridge stops cleanly. A stop in the middle of a build ends within the bound.
TEST(HeavyAnswersProgram, APeerLeavingOrAStopDuringABuildEndsCleanly)
{
    constexpr int Asked = 4;
    ProgramSession session;
    ASSERT_TRUE(session.Ready()) << session.Describe();
    ServerTest::RawPeer leaving(session.Port());
    ASSERT_TRUE(leaving.IsOpen()) << leaving.status << leaving.failure;
    {
        BrimbleMessages::OpenFileRequest request;
        request.SetRequestId(1);
        request.SetFilename("names.cfg");
        request.GetData() = ManyNamesFile();
        ASSERT_TRUE(leaving.Send({MessageTest::Write(request)}, Patience));
        ASSERT_TRUE(session.Home().WaitForLog("  Sending OpenFileResponse", 1, Patience)) << session.Describe();
    }
    ASSERT_TRUE(leaving.Send(std::vector<std::string>(Asked,
        MessageTest::Write(BrimbleMessages::ZorvanMessage(BrimbleAPI::ExportExcelRequest)))));
    ASSERT_TRUE(session.Home().WaitForLog("Processing ExportExcelRequest", 1, Patience)) << session.Describe();
    leaving.Reset();

    ASSERT_TRUE(session.Home().WaitForLog("Connection closed.", 1, Patience)) << session.Describe();
    session.Send(BrimbleAPI::RequestEndpointInformation);
    EXPECT_TRUE(session.Next(BrimbleAPI::EndpointInformationResponse)) << session.Describe();
    EXPECT_LT(CoreTest::CountOf(session.Home().Log(), "Processing ExportExcelRequest"), static_cast<std::size_t>(Asked))
        << session.Describe();

    // This connection's own export under way when the stop comes.
    ASSERT_TRUE(OpenManyNames(session)) << session.Describe();
    session.Send(BrimbleAPI::ExportExcelRequest);
    ASSERT_TRUE(session.Home().WaitForLog("Processing ExportExcelRequest", 2, Patience)) << session.Describe();
    const auto status = session.Stop();
    ASSERT_TRUE(status.has_value()) << "the bridge did not end within the bound";
    EXPECT_EQ(*status, 0) << session.Describe();
}

} // namespace
