// Apply, clear and preview messages, and the change statistics that change
// responses carry.

#include "MessageTestSupport.h"
#include "messages/ChangeMessages.h"
#include "messages/PortMessages.h"
#include "messages/ResourceMessages.h"

#include <gtest/gtest.h>

using namespace BrimbleMessages;
using namespace MessageTest;

namespace {

TEST(ChangeMessages, ResponseRepeatsTheRequest)
{
    ChangeRequest request(BrimbleAPI::ChangeType(2));
    request.SetResources({Data::ResourceAddress(0, BrimbleAPI::ResourceType(1), 4),
        Data::ResourceAddress(0, BrimbleAPI::ResourceType(2), 9)});
    ChangeResponse response(request);
    EXPECT_EQ(Write(response),
        Normal(R"({"messageType":43,"changeStatistics":{"nameEditorChangeCount":0,"pendingChangeCount":0},)"
               R"("status":0,"type":2,"resource":[{"matrixIndex":0,"resourceIndex":4,"resourceType":1},)"
               R"({"matrixIndex":0,"resourceIndex":9,"resourceType":2}]})"));
    response.GetChangeStatistics().SetPendingChangeCount(5);
    EXPECT_EQ(response.GetRemainingChangeCount(), 5);
}

TEST(ChangeMessages, MissingTypeReadsAsOnePastTheLast)
{
    EXPECT_EQ(static_cast<int>(As<ChangeRequest>(FromText(R"({"messageType":27})")).GetType()), 16);
    EXPECT_EQ(static_cast<int>(As<ChangeResponse>(FromText(R"({"messageType":43,"type":"2"})")).GetType()), 16);
}

TEST(ChangeMessages, StatisticsOfTheWrongKindAreEmpty)
{
    for (const char* statistics : {"[]", "3", "null", "\"x\""}) {
        const auto message = FromText(std::string(R"({"messageType":49,"changeStatistics":)") + statistics + "}");
        const auto& read = As<ResourceChangeResponse>(message).GetChangeStatistics();
        EXPECT_EQ(read.GetPendingChangeCount(), 0);
        EXPECT_EQ(read.GetPendingNamesEditorChangeCount(), 0);
        EXPECT_TRUE(read.GetResourceChangeCounts().empty());
        EXPECT_TRUE(read.GetResourceTypeChangeCounts().empty());
    }
}

TEST(ChangeMessages, PreviewLines)
{
    struct Case {
        const char* changes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"null", {}},
        {"[{\"change\":[{\"message\":\"a\"}]}]", {}},
        {"{\"change\":[{\"message\":\"a\"},{},null,{\"message\":7},{\"message\":true},{\"message\":null}]}",
            {"a", "", "", "7", "true", ""}},
        {"{\"change\":\"a\"}", {}},
        {"{\"change\":{\"message\":\"a\"}}", {}},
        {"{\"change\":[{\"message\":[1]},{\"message\":{\"a\":1}},5]}", {"", "", ""}},
    };
    for (const Case& c : cases) {
        const auto message = FromText(std::string(R"({"messageType":26,"changes":)") + c.changes + "}");
        ASSERT_NE(message, nullptr) << c.changes;
        EXPECT_EQ(As<PreviewChangesResponse>(message).GetChanges(), c.lines) << c.changes;
    }
    PreviewChangesResponse response;
    response.SetChanges({"one", "two"});
    EXPECT_EQ(Write(response),
        Normal(R"({"messageType":26,"changes":{"change":[{"message":"one"},{"message":"two"}]}})"));
}

TEST(ChangeMessages, PortChangeResponseCountsItsPort)
{
    PortChangeRequest request;
    request.SetPort(Data::Port(5));
    PortChangeResponse response(&request);
    EXPECT_EQ(static_cast<int>(response.GetResult()), 0);
    EXPECT_EQ(response.GetPort().GetPortIndex(), 5);
    EXPECT_EQ(response.GetPendingPortChangeCount(), 0);
    response.SetPendingPortChangeCount(3);
    EXPECT_EQ(response.GetPendingPortChangeCount(), 3);
    const auto* counter = response.GetChangeStatistics().FindResourceCounter(BrimbleAPI::ResourceType(0), 5);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetPendingChangeCount(), 3);

    const auto received = FromText(Write(response));
    EXPECT_EQ(As<PortChangeResponse>(received).GetPendingPortChangeCount(), 3);
}

TEST(ChangeMessages, ResourceChangeResponsePendingCountLivesInTheStatistics)
{
    ResourceChangeResponse response;
    response.SetPendingChangeCount(7);
    const auto received = FromText(Write(response));
    EXPECT_EQ(As<ResourceChangeResponse>(received).GetChangeStatistics().GetPendingChangeCount(), 7);
    EXPECT_TRUE(As<ResourceChangeResponse>(received).GetResourceChanges().empty());
}

TEST(ChangeMessages, ResultKeysTakeIntegersAndBooleansOnly)
{
    struct Case {
        const char* text;
        int result;
    };
    for (const Case& c : {Case{R"({"messageType":51,"result":true})", 1}, Case{R"({"messageType":51,"result":"1"})", 0},
             Case{R"({"messageType":51,"result":1000})", 1000}}) {
        EXPECT_EQ(static_cast<int>(As<PortChangeResponse>(FromText(c.text)).GetResult()), c.result) << c.text;
    }
}

} // namespace
