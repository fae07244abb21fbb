// The compact writer gives exactly the text of jsoncpp's compact stream writer,
// and so does the message text written straight from the field lists.

#include "MessageTestSupport.h"
#include "messages/MessageText.h"
#include "messages/Messages.h"
#include "utilities/CompactJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace MessageTest;

namespace {

TEST(CompactJson, MatchesJsoncppOnAwkwardValues)
{
    Json::Value document(Json::objectValue);
    document["text"] = "plain";
    document["escapes"] = "quote\" backslash\\ slash/ tab\t newline\n cr\r bell\x07 formfeed\f back\b del\x7f";
    document["nul"] = Json::Value(std::string("a\0b", 3));
    document["utf8"] = "Gr\xc3\xbc\xc3\x9f\x65 \xe2\x82\xac \xf0\x9f\x8e\x89";
    document["invalidUtf8"] = "\xff\xfe\xc3";
    document["emptyKey"][""] = 1;
    document["key\"with\\escapes\n"] = true;
    document["ints"].append(0);
    document["ints"].append(-1);
    document["ints"].append(std::numeric_limits<Json::Int64>::min());
    document["ints"].append(std::numeric_limits<Json::UInt64>::max());
    for (double d : {0.0, -0.0, 1.0, 0.1, 2.5, 1e300, -1e-300, 123456789.125, 1.0 / 3.0,
             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), std::nan("")})
        document["reals"].append(d);
    document["empties"]["array"] = Json::Value(Json::arrayValue);
    document["empties"]["object"] = Json::Value(Json::objectValue);
    document["empties"]["null"] = Json::Value();
    document["nested"].append(Json::Value(Json::arrayValue));
    document["nested"][0].append(Json::Value(Json::objectValue));
    document["b"] = false;
    document["ab"] = 1;
    document["a"] = 2;

    EXPECT_EQ(BrimbleUtilities::ToCompactJson(document), Compact(document));
    for (const char* key : {"text", "escapes", "nul", "utf8", "invalidUtf8", "reals"}) {
        EXPECT_EQ(BrimbleUtilities::ToCompactJson(document[key]), Compact(document[key])) << key;
    }
    for (const Json::Value& scalar : {Json::Value(), Json::Value(true), Json::Value(7), Json::Value("x")}) {
        EXPECT_EQ(BrimbleUtilities::ToCompactJson(scalar), Compact(scalar));
    }
}

TEST(CompactJson, MatchesJsoncppOnEveryMessageDefault)
{
    for (int type = 0; type <= 112; ++type) {
        const auto message = FromText("{\"messageType\":" + std::to_string(type) + "}");
        ASSERT_NE(message, nullptr);
        const Json::Value& document = *message->Serialize();
        EXPECT_EQ(BrimbleUtilities::ToCompactJson(document), Compact(document)) << type;
    }
}

// Every message type as the factory builds it from the bare envelope.
TEST(MessageText, MatchesTheDocumentOfEveryMessageDefault)
{
    for (int type = 0; type <= 112; ++type) {
        const auto message = FromText("{\"messageType\":" + std::to_string(type) + "}");
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(BrimbleMessages::ToCompactJson(*message), Compact(*message->Serialize())) << type;
    }
}

// Records with every kind of member set: names with markers, optional texts
// that need escapes or hold UTF-8 and NUL, enabled states, lists.
TEST(MessageText, MatchesTheDocumentOfPopulatedMessages)
{
    using namespace BrimbleMessages;
    std::vector<Data::Resource> resources;
    for (int i = 0; i < 6; ++i) {
        Data::Resource resource(i, i % 3, BrimbleAPI::ResourceType(i));
        resource.GetAlpha(BrimbleAPI::AlphaSize(1)) = "P" + std::to_string(i);
        resource.GetAlpha(BrimbleAPI::AlphaSize(2)).SetDuplicate(i % 2 == 0);
        resource.GetTrunkedAlpha(BrimbleAPI::AlphaSize(4)) = "Gr\xc3\xbc\xc3\x9f\x65";
        if (i % 2 == 1) {
            resource.SetDescription("quote\" backslash\\ tab\t");
            resource.SetDescriptionEx(std::string("a\0b", 3));
            resource.SetLatch(Data::EnabledBoolState(true, i == 3));
            resource.SetScrollLocal(Data::EnabledBoolState(false, true));
            resource.SetTextColor("#FFFFFF");
            resource.SetNullified(true);
        }
        resources.push_back(resource);
    }
    ResourceListResponse list;
    list.SetResources(resources);
    ResourceUpdate update(resources[3]);
    SpecialListRequest request(4);
    NetworkAdaptersResponse adapters;
    adapters.SetAdapters({{"eth0", "10.0.0.2"}, {"wlan0", ""}});
    PortRequest retyped(17); // a class not of its type's row: through its document
    retyped.SetMessageType(BrimbleAPI::MessageTypes::ResourceListRequest);

    for (const ZorvanMessage* message :
         std::initializer_list<const ZorvanMessage*>{&list, &update, &request, &adapters, &retyped}) {
        const std::string streamed = ToCompactJson(*message);
        EXPECT_EQ(streamed, Compact(*message->Serialize()));
        // And as the receiver reads it back.
        const auto received = FromText(streamed);
        ASSERT_NE(received, nullptr);
        EXPECT_EQ(ToCompactJson(*received), Compact(*received->Serialize())) << streamed;
    }
}

// Keys read by presence with null, and markers without names.
// The classes with mix-in keys or hand-written keys, populated.
TEST(MessageText, MatchesTheDocumentOfMessagesWithExtraKeys)
{
    using namespace BrimbleMessages;
    OpenFileRequest open;
    open.SetRequestId(7);
    open.SetFilename("a \"quoted\" name.cfg");
    for (int i = 0; i < 1000; ++i)
        open.GetData().push_back(static_cast<std::byte>(i * 37));
    SaveFileResponse save;
    save.SetRequestId(-2);
    save.GetData() = open.GetData();
    MergeConfigurationFileResponse merge;
    merge.SetRequestId(3);
    merge.GetChangeStatistics().SetPendingChangeCount(5);
    PreviewChangesResponse preview;
    preview.SetChanges({"Port 1: alpha \"A\"", "tab\there", ""});
    PreviewChangesResponse emptyPreview;
    NetworkAdaptersResponse adapters;
    adapters.SetAdapters({{"eth\"0", "10.0.0.2"}, {"b", "\n"}});
    IFBChangeResponse ifb;
    ifb.SetPendingOutputPortChangeCount(4);
    ifb.SetPendingChangeCount(9);
    ChangeResponse change(BrimbleAPI::ChangeType(2));
    change.GetChangeStatistics().SetPendingChangeCount(1);

    for (const ZorvanMessage* message : std::initializer_list<const ZorvanMessage*>{
             &open, &save, &merge, &preview, &emptyPreview, &adapters, &ifb, &change}) {
        const std::string streamed = ToCompactJson(*message);
        EXPECT_EQ(streamed, Compact(*message->Serialize()));
        const auto received = FromText(streamed);
        ASSERT_NE(received, nullptr) << streamed;
        EXPECT_EQ(ToCompactJson(*received), Compact(*received->Serialize())) << streamed;
    }
}

TEST(MessageText, MatchesTheDocumentOfOddlyReadRecords)
{
    const auto message = FromText(R"({"messageType":4,"resource":{"resourceIndex":2.0,"description":null,)"
                                  R"("alphas":{"alpha4IsDuplicate":1,"alpha8":7},"trunkedAlphas":{},)"
                                  R"("latch":{"isEnabled":true,"isSet":false},"scrollLocal":{"isEnabled":1}}})");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(BrimbleMessages::ToCompactJson(*message), Compact(*message->Serialize()));
}

} // namespace
