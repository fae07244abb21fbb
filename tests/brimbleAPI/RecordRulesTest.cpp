// The reading rules of the value records, case by case, and their operations
// beyond reading and writing (lookups, equality, alpha selection, Base64), and
// the field-list machinery on lists that visit a key twice or only sometimes.

#include "MessageTestSupport.h"
#include "messages/data/AssignmentGroup.h"
#include "messages/data/BinaryData.h"
#include "messages/data/ChangeStatistics.h"
#include "messages/data/DetectedDevice.h"
#include "messages/data/IFB.h"
#include "messages/data/IFBSpecialMember.h"
#include "messages/data/IntercomColors.h"
#include "messages/data/IntercomConfiguration.h"
#include "messages/data/IntercomConfigurationPreview.h"
#include "messages/data/KeyChange.h"
#include "messages/data/KeyPanel.h"
#include "messages/data/Matrix.h"
#include "messages/data/PartyLine.h"
#include "messages/data/Port.h"
#include "messages/data/ResourceChange.h"
#include "messages/data/SetupPage.h"
#include "messages/data/SpecialMember.h"
#include "messages/FieldIO.h"
#include "messages/JSONSerializer.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using MessageTest::Compact;
using MessageTest::ParseValid;

using namespace BrimbleMessages::Data;
using BrimbleAPI::AlphaSize;
using BrimbleAPI::ResourceType;

template <typename R>
Json::Value Reread(const Json::Value& document)
{
    const R record(&document);
    Json::Value out;
    record.Serialize(out);
    return out;
}

struct ReadCase {
    std::string record;
    std::function<Json::Value(const Json::Value&)> reread;
    std::string input;
    // The whole output, or with `partial` only the listed keys; "<absent>" as a
    // key's value means the key must not be written.
    std::string expected;
    bool partial;
};

std::ostream& operator<<(std::ostream& os, const ReadCase& c) { return os << c.record << " " << c.input; }

template <typename R>
ReadCase Whole(const char* record, const char* input, const char* expected)
{
    return {record, Reread<R>, input, expected, false};
}

template <typename R>
ReadCase Keys(const char* record, const char* input, const char* expected)
{
    return {record, Reread<R>, input, expected, true};
}

class RecordReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RecordReading, ReadsAndWritesBackAsExpected)
{
    const ReadCase& c = GetParam();
    Json::Value written;
    ASSERT_NO_THROW(written = c.reread(ParseValid(c.input)));
    const Json::Value expected = ParseValid(c.expected);
    if (!c.partial) {
        EXPECT_EQ(Compact(written), Compact(expected));
        return;
    }
    for (const std::string& key : expected.getMemberNames()) {
        if (expected[key] == Json::Value("<absent>"))
            EXPECT_FALSE(written.isMember(key)) << key << " in " << Compact(written);
        else
            EXPECT_EQ(Compact(written[key]), Compact(expected[key])) << key << " in " << Compact(written);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordReading,
    ::testing::Values(
        // Integer, boolean and text rules on plain members.
        Keys<DetectedDevice>("DetectedDevice", R"({"maxSessions": true, "isActive": 2, "frameId": "4", "name": 5})",
                             R"({"maxSessions": 1, "isActive": true, "frameId": -1, "name": ""})"),
        Keys<IntercomConfigurationPreview>("Preview", R"({"frameCount": true, "intercomName": 5, "deviceType": 2.0})",
                                           R"({"frameCount": 1, "intercomName": "", "deviceType": 2})"),
        Keys<IntercomConfigurationPreview>("Preview", R"({"capabilityConflicts": {"a": "b"}})",
                                           R"({"capabilityConflicts": "<absent>"})"),
        Keys<IntercomConfigurationPreview>("Preview", R"({"capabilityConflicts": ["b", "a", 3, null, [1], true]})",
                                           R"({"capabilityConflicts": ["b", "a", "3", "", "true"]})"),
        // Optional members become set only when their rule takes the value.
        Whole<IntercomResourceCounts>("IntercomResourceCounts", R"({"ifbCount": true, "isoCount": "3", "autoDialCount": 1.5})",
                                      R"({"ifbCount": 1})"),
        Whole<IntercomOptions>("IntercomOptions", R"({"keysPerPort": 32})", R"({"keysPerPort": 32})"),
        Whole<IntercomOptions>("IntercomOptions", R"({"generateIndefinitePartyLineTallies": {"isEnabled": true}})", "null"),
        Whole<IntercomStatistics>("IntercomStatistics", R"({"ramUsage": 5})",
                                  R"({"ramUsage": 5, "ramAvailable": 0, "flashUsage": 0, "flashAvailable": 0,
                                      "currentPoolSize": 0, "newPoolSize": 0, "currentAllocated": 0})"),
        Keys<IntercomConfiguration>("IntercomConfiguration", R"({"flags": [1]})", R"({"flags": "<absent>"})"),
        Keys<IntercomConfiguration>("IntercomConfiguration", R"({"flags": {}})",
                                    R"({"flags": {"intercomType": 0, "redundantAudio": false, "ringWiring": false, "testAudio": false}})"),
        // Change statistics: lists of records skip what is not an object.
        Keys<ChangeStatistics>("ChangeStatistics", R"({"resourceChanges": {"x": 1}})", R"({"resourceChanges": "<absent>"})"),
        Keys<ChangeStatistics>("ChangeStatistics", R"({"resourceChanges": [{}, 3, {"pendingChangeCount": 2}]})",
                               R"({"resourceChanges": [
                                   {"resourceAddress": {"matrixIndex": -1, "resourceType": 255, "resourceIndex": -1}, "pendingChangeCount": 0},
                                   {"resourceAddress": {"matrixIndex": -1, "resourceType": 255, "resourceIndex": -1}, "pendingChangeCount": 2}]})"),
        Whole<ResourceAddress>("ResourceAddress", R"({"resourceType": 2})",
                               R"({"matrixIndex": -1, "resourceType": 2, "resourceIndex": -1})"),
        // Colours are read by presence: null is an empty, set colour.
        Whole<SystemColor>("SystemColor", R"({"talkActiveColor": null})", R"({"talkActiveColor": ""})"),
        Whole<SystemColor>("SystemColor", R"({"listenActiveColor": 12, "talkActiveColor": [1]})",
                           R"({"listenActiveColor": "12"})"),
        Whole<IntercomColors>("IntercomColors", R"({"systemColors": null})", R"({"systemColors": null})"),
        // Frames.
        Keys<FrameMapping>("FrameMapping", R"({"frames": [{"frameIndex": 1}, 7, {"frameIndex": 3}], "redundancy": true})",
                           R"({"frames": [{"frameIndex": 1, "type": 0, "availableConnectionTypes": [], "availableCloudConnectionTypes": []},
                                          {"frameIndex": 3, "type": 0, "availableConnectionTypes": [], "availableCloudConnectionTypes": []}],
                               "redundancy": 1})"),
        Whole<FrameMapping>("FrameMapping", R"({"isBehindNat": true})", R"({"isBehindNat": true})"),
        Keys<Frame>("Frame", R"({"availableConnectionTypes": [1, "4", true, 5], "availableCloudConnectionTypes": 4})",
                    R"({"availableConnectionTypes": [1, 1, 5], "availableCloudConnectionTypes": []})"),
        Keys<Frame>("Frame", R"({"frameIP": 17, "frameMAC": null, "frameLicensing": {"portCount": 32, "frameSwap": 1}})",
                    R"({"frameIP": "17", "frameMAC": "", "frameLicensing": {"portCount": 32, "frameSwap": true}})"),
        Keys<Frame>("Frame", R"({"frameLicensing": {}})", R"({"frameLicensing": {}})"),
        Keys<Frame>("Frame", R"({"frameLicensing": null, "frameIP": {"a": 1}})",
                    R"({"frameLicensing": "<absent>", "frameIP": "<absent>"})"),
        Whole<RedundancyFrame>("RedundancyFrame", R"({"frameIndex": 2, "guardBitmap": 5})",
                               R"({"frameIndex": 2, "guardBitmap": 5})"),
        Whole<RedundantFrameMappingTableWarning>("Warning", R"({"frameIndex": null})",
                                                 R"({"warningCode": 0, "frameIndex": 0})"),
        Whole<RedundantFrameMappingTableWarning>("Warning", R"({"warningCode": 2.7, "frameIndex": true})",
                                                 R"({"warningCode": 2, "frameIndex": 1})"),
        Whole<RedundantFrameMappingTableWarning>("Warning", R"({"warningCode": "2", "frameIndex": [3]})",
                                                 R"({"warningCode": 0})"),
        // Port allocation entries: a member set to its default is still written.
        Whole<PortAllocationTablePort>("PortAllocationTablePort", R"({"portIndex": "3"})", R"({"portIndex": -1})"),
        Whole<PortAllocationTablePort>("PortAllocationTablePort",
                                       R"({"portIndex": 1, "connection": true, "reserve": 0, "allocationIndex": -1, "cloudConnection": "4"})",
                                       R"({"portIndex": 1, "connection": 1, "reserve": false, "allocationIndex": -1})"),
        Keys<PortAllocationTablePort>("PortAllocationTablePort", R"({"reserve": 2, "warning": 1000})",
                                      R"({"reserve": true, "warning": 1000})"),
        // Keys.
        Whole<Key>("Key", R"({"rxAssignments": [{"levelIndex": 1}, 3, null]})",
                   R"({"keyIndex": -1, "rxAssignments": [{"levelIndex": 1, "matrixIndex": -1, "resourceIndex": -1, "resourceType": 255}]})"),
        Whole<Key>("Key", R"({"label": "", "rxLatchDisabled": 0})", R"({"keyIndex": -1, "label": "", "rxLatchDisabled": false})"),
        Whole<Key>("Key", R"({"keyIndex": 3, "label": [1]})", R"({"keyIndex": 3})"),
        Whole<KeyAssignment>("KeyAssignment", R"({"levelIndex": true})",
                             R"({"levelIndex": 1, "matrixIndex": -1, "resourceIndex": -1, "resourceType": 255})"),
        Whole<KeyChange>("KeyChange", R"({"key": 5, "pendingPortChangeCount": 0})",
                         R"({"portIndex": -1, "pageIndex": -1, "pendingPortChangeCount": 0, "key": {"keyIndex": -1}})"),
        // Resources.
        Whole<Alphas>("Alphas", R"({"alpha4IsDuplicate": 1, "alpha6": null, "alpha8": 5})",
                      R"({"alpha4IsDuplicate": true, "alpha6": "", "alpha8": "5"})"),
        Whole<Alphas>("Alphas", R"({"alpha4IsDuplicate": "yes", "alpha8U": {}})", "null"),
        Keys<Resource>("Resource", R"({"scrollLocal": {"isEnabled": 1, "isSet": 0}, "latch": "x"})",
                       R"({"scrollLocal": "<absent>", "latch": "<absent>"})"),
        Keys<Resource>("Resource", R"({"scrollLocal": {"isEnabled": true, "isSet": false, "extra": 1}, "description": null})",
                       R"({"scrollLocal": {"isEnabled": true, "isSet": false}, "description": ""})"),
        Keys<Resource>("Resource", R"({"nullified": 3, "resourceType": "2"})", R"({"nullified": true, "resourceType": 255})"),
        Keys<ResourceChange>("ResourceChange", R"({"changeResult": [{"param": 4}, 7, {"warning": 2, "param": "x"}]})",
                             R"({"changeResult": [{"param": 4, "warning": 0}, {"param": 0, "warning": 2}]})"),
        Keys<ResourceChange>("ResourceChange", R"({"changeResult": [], "resource": [1]})",
                             R"({"changeResult": "<absent>", "resource": {"resourceIndex": -1, "matrixIndex": -1,
                                 "resourceType": 255, "alphas": null, "trunkedAlphas": null, "nullified": false}})"),
        Whole<Matrix>("Matrix", R"({"alphas": []})", R"({"matrixIndex": 0, "alphas": null})"),
        // Keypanels and setup pages.
        Whole<KeyPanelInfo>("KeyPanelInfo", R"({"keyPanelIndex": 3})", R"({"keypanelIndex": 0})"),
        Whole<KeyPanelInfo>("KeyPanelInfo", R"({"keypanelIndex": 1, "setupPageIndex": null})",
                            R"({"keypanelIndex": 1, "setupPageIndex": 0})"),
        Whole<KeyPanelInfo>("KeyPanelInfo", R"({"configuredHide": 5, "configuredKeypanelTypeText": 7, "reportedUsage": 1.9})",
                            R"({"keypanelIndex": 0, "configuredHide": true, "configuredKeypanelTypeText": "7", "reportedUsage": 1})"),
        Whole<KeyPanelInfo>("KeyPanelInfo",
                            R"({"keypanelIndex": 4000000000, "reportedUsage": "x", "detectedKeypanelTypeText": [1], "reportedHide": {}})",
                            R"({"keypanelIndex": 0})"),
        Whole<KeyPanel>("KeyPanel", R"({"alphaLength": true})", R"({"keyPanelIndex": -1, "portIndex": -1, "alphaLength": 1})"),
        Whole<KeyPanel>("KeyPanel", R"({"keyCount": 24, "portIndex": 2, "keyPanelIndex": 0, "keyActivity": [{"keyIndex": 1, "isTalkActive": 0}, 2]})",
                        R"({"keyCount": 24, "keyPanelIndex": 0, "portIndex": 2, "keyActivity": [{"keyIndex": 1, "isTalkActive": false}]})"),
        Whole<SetupPage>("SetupPage", R"({"portIndex": 4, "key": [{}, 3]})",
                         R"({"portIndex": 4, "setupPageIndex": -1, "key": [{"keyIndex": -1}]})"),
        // Ports.
        Whole<Port>("Port", R"({"portIndex": true, "gpioInputStatuses": [true, 0, "x", 2], "crossPointGains": [10, true, "7", null]})",
                    R"({"portIndex": 1, "gpioInputStatuses": [true, false, true], "crossPointGains": [10, 1]})"),
        Whole<Port>("Port", R"({"portIndex": "3", "keyLabels": {"isEnabled": true}, "toneEnabled": {"isEnabled": 1, "isSet": 0}, "crossPointGains": []})",
                    R"({"portIndex": 0})"),
        Keys<Port>("Port", R"({"firmwareVersion": null, "online": 0})", R"({"firmwareVersion": "", "online": false})"),
        Keys<Port>("Port", R"({"firmwareVersion": 12, "defaultViewMode": true})", R"({"firmwareVersion": "12", "defaultViewMode": 1})"),
        Keys<Port>("Port", R"({"firmwareVersion": [12], "online": "yes"})", R"({"firmwareVersion": "<absent>", "online": "<absent>"})"),
        Keys<Port>("Port", R"({"keyPanelInfo": [{"keypanelIndex": 1}, 5, {"keypanelIndex": 2}]})",
                   R"({"keyPanelInfo": [{"keypanelIndex": 1}, {"keypanelIndex": 2}]})"),
        // Lists.
        Whole<PartyLineMember>("PartyLineMember", R"({"index": 5, "plt": 1})", R"({"index": 5, "plt": true})"),
        Whole<PartyLine>("PartyLine", R"({"memberList": [{"index": 1}, 7, {"index": 2}]})",
                         R"({"index": 0, "memberList": [{"index": 1}, {"index": 2}]})"),
        Whole<SpecialMemberRelay>("SpecialMemberRelay",
                                  R"({"index": 0, "relayMatrixIndex": 0, "relayResourceType": 4, "relayResourceIndex": 12})",
                                  R"({"index": 0, "relayMatrixIndex": 0, "relayResourceType": 4, "relayResourceIndex": 12})"),
        Whole<SpecialMemberRelay>("SpecialMemberRelay", R"({"index": 0, "relayMatrixIndex": 0, "relayResourceIndex": 12})",
                                  R"({"index": 0, "relayMatrixIndex": -1, "relayResourceType": 255, "relayResourceIndex": -1})"),
        Whole<PortMember>("PortMember", R"({"index": 3})", R"({"index": 3, "member": false})"),
        Whole<AssignmentGroup>("AssignmentGroup", R"({"memberOnlyScrollEnabled": 0})",
                               R"({"index": -1, "memberOnlyScrollEnabled": false})"),
        Whole<IFB>("IFB", R"({"remoteTally": {"isEnabled": true, "isSet": 1}, "dimLevel": "5"})", R"({"index": -1})"),
        Whole<IFB>("IFB", R"({"remoteTally": {"isEnabled": false, "isSet": false}})",
                   R"({"index": -1, "remoteTally": {"isEnabled": false, "isSet": false}})"),
        Whole<IFBSpecialMember>("IFBSpecialMember", R"({"listenSourceIndex": true, "ifbml": [{"index": 2, "member": 1}]})",
                                R"({"index": -1, "listenSourceIndex": 1, "ifbml": [{"index": 2, "member": true}]})")),
    [](const ::testing::TestParamInfo<ReadCase>& info) {
        return info.param.record + "_" + std::to_string(info.index);
    });

// The library conversions that presence-read keys use: jsoncpp's own results
// where it converts, "not taken" where it would throw.
TEST(LibraryConversion, MatchesTheJsonLibraryWithoutThrowing)
{
    struct Row {
        const char* json;
        bool intTaken;
        int intValue;
        bool boolTaken;
        bool boolValue;
        bool textTaken;
        const char* textValue;
    };
    const std::vector<Row> rows = {
        {"null", true, 0, true, false, true, ""},
        {"true", true, 1, true, true, true, "true"},
        {"-7", true, -7, true, true, true, "-7"},
        {"2.9", true, 2, true, true, true, "2.8999999999999999"},
        {"-2.9", true, -2, true, true, true, "-2.8999999999999999"},
        {"0", true, 0, true, false, true, "0"},
        {"4000000000", false, 99, true, true, true, "4000000000"},
        {"1e20", false, 99, true, true, true, "1e+20"},
        {"\"12\"", false, 99, false, true, true, "12"},
        {"[1]", false, 99, false, true, false, "keep"},
        {"{}", false, 99, false, true, false, "keep"},
    };
    using BrimbleMessages::JSONSerializer::Convert;
    for (const Row& row : rows) {
        const Json::Value value = ParseValid(row.json);
        int number = 99;
        bool flag = true;
        std::string text = "keep";
        EXPECT_EQ(Convert(number, value), row.intTaken) << row.json;
        EXPECT_EQ(number, row.intValue) << row.json;
        EXPECT_EQ(Convert(flag, value), row.boolTaken) << row.json;
        EXPECT_EQ(flag, row.boolValue) << row.json;
        EXPECT_EQ(Convert(text, value), row.textTaken) << row.json;
        EXPECT_EQ(text, row.textValue) << row.json;
    }
}

// ---- operations beyond reading and writing ----

TEST(ChangeStatisticsLookup, FindOrCreateAddsOneCounterPerTypeAndIndex)
{
    ChangeStatistics statistics;
    EXPECT_EQ(statistics.FindResourceCounter(ResourceType::IFB, 4), nullptr);
    EXPECT_TRUE(statistics.GetResourceChangeCounts().empty());

    statistics.FindOrCreateResourceCounter(ResourceType::IFB, 4).SetPendingChangeCount(2);
    ResourceChangeCounter& again = statistics.FindOrCreateResourceCounter(ResourceType::IFB, 4);
    EXPECT_EQ(again.GetPendingChangeCount(), 2);
    ASSERT_EQ(statistics.GetResourceChangeCounts().size(), 1u);
    EXPECT_EQ(again.GetResourceAddress(), ResourceAddress(0, ResourceType::IFB, 4));
    EXPECT_EQ(statistics.FindResourceCounter(ResourceType::IFB, 5), nullptr);
    EXPECT_EQ(statistics.FindResourceCounter(ResourceType::PartyLine, 4), nullptr);
}

TEST(ChangeStatisticsLookup, MatrixIndexIsIgnoredAndTheFirstMatchWins)
{
    const Json::Value document = ParseValid(R"({"resourceChanges": [
        {"resourceAddress": {"matrixIndex": 1, "resourceType": 2, "resourceIndex": 4}, "pendingChangeCount": 7},
        {"resourceAddress": {"matrixIndex": 0, "resourceType": 2, "resourceIndex": 4}, "pendingChangeCount": 9}]})");
    ChangeStatistics statistics(&document);
    const ResourceChangeCounter* found = statistics.FindResourceCounter(ResourceType::IFB, 4);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, &statistics.GetResourceChangeCounts()[0]);
    EXPECT_EQ(&statistics.FindOrCreateResourceCounter(ResourceType::IFB, 4), &statistics.GetResourceChangeCounts()[0]);
    EXPECT_EQ(statistics.GetResourceChangeCounts().size(), 2u);
    // Equality, unlike the lookups, tells the two matrices apart.
    EXPECT_NE(statistics.GetResourceChangeCounts()[0], statistics.GetResourceChangeCounts()[1]);
}

TEST(RecordEquality, ComparesEveryField)
{
    const ResourceAddress address(1, ResourceType::IFB, 4);
    EXPECT_EQ(address, ResourceAddress(1, ResourceType::IFB, 4));
    EXPECT_NE(address, ResourceAddress(0, ResourceType::IFB, 4));
    EXPECT_NE(address, ResourceAddress(1, ResourceType::PartyLine, 4));
    EXPECT_NE(address, ResourceAddress(1, ResourceType::IFB, 5));
    EXPECT_EQ(ResourceAddress(ResourceType::IFB, 4).GetMatrixIndex(), 0);

    EXPECT_EQ(ResourceTypeChangeCounter(ResourceType::IFB, 2), ResourceTypeChangeCounter(ResourceType::IFB, 2));
    EXPECT_NE(ResourceTypeChangeCounter(ResourceType::IFB, 2), ResourceTypeChangeCounter(ResourceType::IFB, 3));
    EXPECT_NE(ResourceChangeCounter(ResourceType::IFB, 4, 1), ResourceChangeCounter(ResourceType::IFB, 4, 2));

    EXPECT_EQ(EnabledBoolState(true, false), EnabledBoolState(true, false));
    EXPECT_NE(EnabledBoolState(true, false), EnabledBoolState(false, false));
    EXPECT_NE(EnabledBoolState(true, false), EnabledBoolState(true, true));
    EXPECT_FALSE(EnabledBoolState(true, true) != EnabledBoolState(true, true));
}

TEST(EnabledStateProperty, SetReportsAChangeAndAlwaysMarksSet)
{
    BrimbleMessages::BrimbleProperty<EnabledBoolState> option;
    EXPECT_TRUE(option.Set(EnabledBoolState(true, false)));
    EXPECT_FALSE(option.Set(EnabledBoolState(true, false)));
    EXPECT_TRUE(option.IsSet());

    BrimbleMessages::BrimbleProperty<EnabledBoolState> fresh;
    EXPECT_FALSE(fresh.Set(EnabledBoolState()));
    EXPECT_TRUE(fresh.IsSet());
}

TEST(EnabledStateProperty, ReaderTakesOnlyTwoBooleans)
{
    for (const char* refused : {R"({"isEnabled": 1, "isSet": 0})", R"({"isEnabled": true})", R"({"isSet": true})",
                                R"("x")", "5", "null", "[true, true]"}) {
        BrimbleMessages::BrimbleProperty<EnabledBoolState> option;
        BrimbleMessages::JSONSerializer::SetPropertyEnableBoolState(option, ParseValid(refused));
        EXPECT_FALSE(option.IsSet()) << refused;
    }
    BrimbleMessages::BrimbleProperty<EnabledBoolState> option;
    BrimbleMessages::JSONSerializer::SetPropertyEnableBoolState(option, ParseValid(R"({"isSet": true, "isEnabled": false})"));
    ASSERT_TRUE(option.IsSet());
    EXPECT_EQ(*option, EnabledBoolState(false, true));
}

TEST(AlphaSelection, SizesOutsideTwoToFourSelectAlpha4)
{
    Alphas alphas;
    for (int size : {0, 1, 5, 255, -1}) {
        alphas.SetAlpha(static_cast<AlphaSize>(size), "N" + std::to_string(size));
        EXPECT_EQ(alphas.GetAlpha4().GetValue(), "N" + std::to_string(size));
        EXPECT_EQ(&alphas.GetAlpha(static_cast<AlphaSize>(size)), &alphas.GetAlpha4());
    }
    EXPECT_EQ(&alphas.GetAlpha(AlphaSize::Alpha6), &alphas.GetAlpha6());
    EXPECT_EQ(&alphas.GetAlpha(AlphaSize::Alpha8), &alphas.GetAlpha8());
    EXPECT_EQ(&alphas.GetAlpha(AlphaSize::Alpha8U), &alphas.GetAlpha8U());
    EXPECT_FALSE(alphas.GetAlpha6().IsSet());
}

TEST(AlphaSelection, SettingANameKeepsTheDuplicateMarkerAndCopiesKeepBoth)
{
    Resource resource;
    resource.GetAlpha(AlphaSize::Alpha8).SetDuplicate(true);
    resource.GetAlphas().SetAlpha(AlphaSize::Alpha8, "CAMERA 1");
    const Resource copy = resource;
    const Alphas::Alpha& alpha = copy.GetAlpha(AlphaSize::Alpha8);
    EXPECT_TRUE(alpha.IsSet());
    EXPECT_EQ(alpha.GetValue(), "CAMERA 1");
    EXPECT_TRUE(alpha.IsDuplicate().IsSet());
    EXPECT_TRUE(alpha.IsDuplicate().GetValue());
    EXPECT_FALSE(copy.GetAlpha(AlphaSize::Alpha4).IsDuplicate().IsSet());
}

std::vector<std::byte> Bytes(std::initializer_list<int> values)
{
    std::vector<std::byte> bytes;
    for (int v : values)
        bytes.push_back(static_cast<std::byte>(v));
    return bytes;
}

TEST(BinaryDataBase64, WritesPaddedStandardAlphabet)
{
    const std::vector<std::pair<std::vector<std::byte>, std::string>> cases = {
        {{}, ""}, {Bytes({1}), "AQ=="}, {Bytes({1, 2}), "AQI="}, {Bytes({1, 2, 3}), "AQID"},
        {Bytes({0xFB, 0xFF, 0xBF}), "+/+/"}, {Bytes({'M', 'a', 'n', 'y'}), "TWFueQ=="}};
    for (const auto& [bytes, text] : cases) {
        BinaryData data;
        data.GetData() = bytes;
        Json::Value out;
        data.Serialize(out);
        EXPECT_EQ(out, Json::Value(text));
    }
}

TEST(BinaryDataBase64, ReadingStopsAtTheFirstCharacterOutsideTheAlphabet)
{
    const std::vector<std::pair<Json::Value, std::vector<std::byte>>> cases = {
        {Json::Value("AQID"), Bytes({1, 2, 3})},
        {Json::Value("AQ ID"), Bytes({1})},
        {Json::Value("AQ==AQID"), Bytes({1})},
        {Json::Value("AQI\nD"), Bytes({1, 2})},
        {Json::Value(std::string("AQID\0AQID", 9)), Bytes({1, 2, 3})},
        {Json::Value("A"), {}},
        {Json::Value(""), {}},
        {Json::Value(5), {}},
        {Json::Value(), {}},
        {ParseValid(R"({"data": "AQID"})"), {}},
    };
    for (const auto& [value, bytes] : cases) {
        BinaryData data;
        data.GetData() = Bytes({9});
        data.Deserialize(value);
        EXPECT_EQ(data.GetData(), bytes) << Compact(value);
        EXPECT_EQ(BinaryData(&value).GetData(), bytes) << Compact(value);
    }
}

TEST(BinaryDataBase64, EveryByteSequenceSurvivesARoundTrip)
{
    for (size_t length = 0; length <= 260; ++length) {
        BinaryData data;
        for (size_t i = 0; i < length; ++i)
            data.GetData().push_back(static_cast<std::byte>((i * 37 + length) & 0xFF));
        Json::Value out;
        data.Serialize(out);
        EXPECT_EQ(BinaryData(out).GetData(), data.GetData()) << length;
    }
}

// Field lists that visit a key twice, or a key only sometimes: the one-pass
// reader still reads every visit, and the text writer still gives the
// document's text.
struct UnevenFields {
    int b = 0;
    int a = 0;
    int aAgain = 0;
    bool withC = false;
    int c = 0;

    template <typename Self, typename Visit>
    static void VisitFields(Self& self, Visit&& visit)
    {
        visit("b", self.b);
        visit("a", self.a);
        if (self.withC)
            visit("c", self.c);
        visit("a", self.aAgain);
    }
};

TEST(FieldLists, KeysVisitedTwiceOrOnlySometimesAreRead)
{
    using BrimbleMessages::FieldIO::ReadObject;
    const auto visitAll = [](UnevenFields& self, auto& reader) { UnevenFields::VisitFields(self, reader); };
    const Json::Value document = ParseValid(R"({"a": 1, "b": 2, "c": 3, "z": 4})");
    UnevenFields without;
    ReadObject(without, &document, visitAll);
    EXPECT_EQ(without.b, 2);
    EXPECT_EQ(without.a, 1);
    EXPECT_EQ(without.aAgain, 1);
    EXPECT_EQ(without.c, 0);
    UnevenFields with;
    with.withC = true;
    ReadObject(with, &document, visitAll);
    EXPECT_EQ(with.c, 3);
    EXPECT_EQ(with.aAgain, 1);
}

TEST(FieldLists, TextOfUnevenListsIsTheDocumentsText)
{
    using namespace BrimbleMessages::FieldIO;
    const auto visitAll = [](const UnevenFields& self, auto& fields) { UnevenFields::VisitFields(self, fields); };
    for (const bool withC : {false, true}) {
        UnevenFields fields;
        fields.withC = withC;
        fields.a = 5;
        fields.aAgain = 6;
        Json::Value document;
        UnevenFields::VisitFields(fields, Writer(document));
        std::string text;
        // A key visited twice is one key in a document: the caller writes that instead.
        EXPECT_FALSE(AppendObject(fields, text, visitAll));
        EXPECT_TRUE(text.empty());
        EXPECT_EQ(document["a"].asInt(), 6);
    }
    // Without the repeated key, a key visited only sometimes is written in its place.
    const auto visitOnce = [](const UnevenFields& self, auto& fields) {
        fields("b", self.b);
        if (self.withC)
            fields("c", self.c);
        fields("a", self.a);
    };
    for (const bool withC : {false, true, false}) {
        UnevenFields fields;
        fields.withC = withC;
        std::string text;
        EXPECT_TRUE(AppendObject(fields, text, visitOnce));
        EXPECT_EQ(text, withC ? R"({"a":0,"b":0,"c":0})" : R"({"a":0,"b":0})");
    }
    // Keys are written as they stand: one that JSON escapes is left to the document.
    const auto visitQuoted = [](const UnevenFields& self, auto& fields) {
        fields("b", self.b);
        fields("say \"a\"", self.a);
    };
    UnevenFields quoted;
    std::string text;
    EXPECT_FALSE(AppendObject(quoted, text, visitQuoted));
    EXPECT_TRUE(text.empty());
}

} // namespace
