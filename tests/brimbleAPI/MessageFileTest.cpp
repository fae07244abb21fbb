// File contents inside messages: the file messages with their request id, and
// the Excel import and export.

#include "MessageTestSupport.h"
#include "messages/ExcelMessages.h"
#include "messages/FileMessages.h"

#include <gtest/gtest.h>

using namespace BrimbleMessages;
using namespace MessageTest;

namespace {

std::vector<std::byte> AllByteValues()
{
    std::vector<std::byte> bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<std::byte>(i));
    return bytes;
}

TEST(FileMessages, BytesPassThroughUnchanged)
{
    OpenFileRequest open;
    open.SetFilename("show.cfg");
    open.GetData() = AllByteValues();
    open.SetRequestId(3);
    const auto openRead = FromText(Write(open));
    EXPECT_EQ(As<OpenFileRequest>(openRead).GetData(), AllByteValues());
    EXPECT_EQ(As<OpenFileRequest>(openRead).GetRequestId(), 3);
    EXPECT_EQ(As<OpenFileRequest>(openRead).GetFilename(), "show.cfg");

    ImportExcelRequest import;
    import.SetFileContents(AllByteValues());
    EXPECT_EQ(As<ImportExcelRequest>(FromText(Write(import))).GetFileContents(), AllByteValues());

    ExportExcelResponse exported;
    exported.SetFileContents(AllByteValues());
    EXPECT_EQ(As<ExportExcelResponse>(FromText(Write(exported))).GetFileContents(), AllByteValues());
}

TEST(FileMessages, ContentsOfTheWrongKindGiveNoBytes)
{
    for (const char* value : {"{}", "[\"AAE=\"]", "7", "null"}) {
        EXPECT_TRUE(As<OpenFileRequest>(FromText(std::string(R"({"messageType":103,"data":)") + value + "}"))
                        .GetData()
                        .empty())
            << value;
        EXPECT_TRUE(As<ImportExcelRequest>(FromText(std::string(R"({"messageType":18,"fileContents":)") + value + "}"))
                        .GetFileContents()
                        .empty())
            << value;
    }
}

TEST(FileMessages, OpenFileResponseReadsItsResultOnlyUnderItsOwnKey)
{
    EXPECT_EQ(static_cast<int>(As<OpenFileResponse>(FromText(R"({"messageType":104,"result":3})")).GetResult()), 0);
    EXPECT_EQ(static_cast<int>(
                  As<OpenFileResponse>(FromText(R"({"messageType":104,"transferRequestResult":3})")).GetResult()),
        3);
}

TEST(FileMessages, ForceMergeTakesBooleansAndIntegers)
{
    EXPECT_FALSE(As<MergeConfigurationFileRequest>(FromText(R"({"messageType":110})")).ForceMerge());
    EXPECT_TRUE(As<MergeConfigurationFileRequest>(FromText(R"({"messageType":110,"forceMerge":1})")).ForceMerge());
    EXPECT_FALSE(As<MergeConfigurationFileRequest>(FromText(R"({"messageType":110,"forceMerge":"true"})")).ForceMerge());
}

TEST(FileMessages, MergeResponseWritesOnlyListsThatHoldEntries)
{
    MergeConfigurationFileResponse response;
    response.GetPortChanges().push_back(Data::Port(2));
    const Json::Value written = Parse(Write(response));
    for (const char* key : {"resourceChanges", "pageChanges", "partyLineChanges", "ifbChanges", "slChanges",
             "ifbslChanges", "agChanges"}) {
        EXPECT_FALSE(written.isMember(key)) << key;
    }
    for (const char* key : {"portChanges", "result", "requestId", "changeStatistics"}) {
        EXPECT_TRUE(written.isMember(key)) << key;
    }
    const auto groups = FromText(R"({"messageType":111,"agChanges":[{"index":1},3]})");
    EXPECT_EQ(As<MergeConfigurationFileResponse>(groups).GetAssignmentGroupChanges().size(), 1u);
}

TEST(FileMessages, CopiesWriteTheirOwnRequestId)
{
    SaveFileResponse original;
    original.SetRequestId(5);
    original.SetResult(BrimbleAPI::SaveFileResult(1));
    SaveFileResponse copy(original);
    copy.SetRequestId(6);
    // The copy's registered parameter is its own part, not the original's.
    EXPECT_EQ(Write(copy), Normal(R"({"messageType":109,"requestId":6,"result":1,"data":""})"));
    SaveFileResponse assigned;
    assigned = original;
    EXPECT_EQ(Write(assigned), Normal(R"({"messageType":109,"requestId":5,"result":1,"data":""})"));

    MergeConfigurationFileResponse merge;
    merge.SetRequestId(8);
    MergeConfigurationFileResponse mergeCopy(merge);
    const Json::Value written = Parse(Write(mergeCopy));
    EXPECT_EQ(written["requestId"].asInt(), 8);
    EXPECT_TRUE(written.isMember("changeStatistics"));
}

TEST(ExcelMessages, DuplicateCheckResourceIsOptional)
{
    for (const char* resource : {"[]", "3", "null"}) {
        const auto message = FromText(std::string(R"({"messageType":106,"resource":)") + resource + "}");
        EXPECT_FALSE(As<DuplicateAlphaCheckRequest>(message).GetResource().IsSet()) << resource;
    }
    DuplicateAlphaCheckRequest request;
    request.SetResource(Data::Resource(3, 0, BrimbleAPI::ResourceType(0)));
    DuplicateAlphaCheckResponse response(request);
    const Json::Value written = Parse(Write(response));
    EXPECT_EQ(written["resource"]["resourceIndex"].asInt(), 3);
    EXPECT_FALSE(written.isMember("duplicate"));
}

} // namespace
