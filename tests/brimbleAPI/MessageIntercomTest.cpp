// Messages whose fields have a reading of their own: network adapters,
// discovery replies, the secure login tokens, resources, keys and ports.

#include "MessageTestSupport.h"
#include "messages/IntercomMessages.h"
#include "messages/KeyMessages.h"
#include "messages/PortMessages.h"
#include "messages/ResourceMessages.h"
#include "utilities/Base64.h"

#include <gtest/gtest.h>

using namespace BrimbleMessages;
using namespace MessageTest;

namespace {

TEST(IntercomMessages, AdaptersReadAsText)
{
    const auto message = FromText(
        R"({"messageType":9,"adapters":{"a":"10.0.0.1","b":7,"c":[1],"d":null,"e":true,"f":{"x":1}}})");
    const std::map<std::string, std::string> expected{{"a", "10.0.0.1"}, {"b", "7"}, {"d", ""}, {"e", "true"}};
    EXPECT_EQ(As<NetworkAdaptersResponse>(message).GetAdapters(), expected);
    EXPECT_TRUE(As<NetworkAdaptersResponse>(FromText(R"({"messageType":9,"adapters":["a"]})")).GetAdapters().empty());
}

TEST(IntercomMessages, DiscoveryKeepsObjectDevicesOnly)
{
    const auto message = FromText(R"({"messageType":12,"detectedDevices":[3,{},"x"]})");
    const auto devices = As<IntercomQueryResponse>(message).GetDetectedDevices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].GetMaxSessions(), -1);
    EXPECT_EQ(devices[0].GetFrameCount(), -1);
}

TEST(IntercomMessages, TokensFromBytesTravelAsBase64)
{
    SetUsernameAuthorizationResponse response;
    const std::vector<unsigned char> token{0, 1, 2, 250, 255};
    response.SetLoginToken(token);
    response.SetClientLoginToken(std::string_view("plain"));
    const auto received = FromText(Write(response));
    EXPECT_EQ(BrimbleUtilities::Base64::Decode(As<SetUsernameAuthorizationResponse>(received).GetLoginToken()), token);
    EXPECT_EQ(As<SetUsernameAuthorizationResponse>(received).GetClientLoginToken(), "plain");
}

TEST(IntercomMessages, StatusFlagsTakeIntegers)
{
    const auto message = FromText(R"({"messageType":30,"configStructureChanged":3,"capabilitiesChanged":"true"})");
    EXPECT_TRUE(As<IntercomStatusChanged>(message).GetConfigStructureChanged());
    EXPECT_FALSE(As<IntercomStatusChanged>(message).GetCapabilitiesChanged());
}

TEST(ResourceMessages, FilteredLists)
{
    ResourceListResponse response;
    std::vector<Data::Resource> resources;
    for (int type : {0, 10, 7, 8, 11, 12, 15, 255, 13, 1, 2, 14, 3, 4, 5, 9, 6, 10})
        resources.emplace_back(static_cast<int>(resources.size()), 0, BrimbleAPI::ResourceType(type));
    response.SetResources(resources);

    auto types = [](const std::vector<Data::Resource>& list) {
        std::vector<int> out;
        for (const auto& resource : list)
            out.push_back(static_cast<int>(resource.GetResourceType()));
        return out;
    };
    EXPECT_EQ(types(response.GetAssignableResources()), (std::vector<int>{0, 1, 2, 14, 3, 4, 5, 9, 6}));
    EXPECT_EQ(types(response.GetInputAlphas()), (std::vector<int>{10, 10}));
    EXPECT_EQ(types(response.GetAssignmentGroupResources()), (std::vector<int>{13}));
}

TEST(ResourceMessages, ListsSkipElementsThatAreNotObjects)
{
    const auto message = FromText(
        R"({"messageType":2,"resource":[{"resourceIndex":1},5,null,{"resourceIndex":2}]})");
    ASSERT_EQ(As<ResourceListResponse>(message).GetResources().size(), 2u);
    EXPECT_EQ(As<ResourceListResponse>(message).GetResources()[1].GetResourceIndex(), 2);
    const auto update = FromText(R"({"messageType":4,"resourceUpdate":[1]})");
    EXPECT_EQ(static_cast<int>(As<ResourceUpdate>(update).GetResource().GetResourceType()), 255);
}

TEST(KeyMessages, ResponsesCopyTheirRequest)
{
    std::vector<Data::KeyChange> changes(2);
    changes[0].GetKey() = Data::Key(1);
    changes[1].GetKey() = Data::Key(2);
    KeyChangeRequest request(changes);
    KeyChangeResponse response(&request);
    const Json::Value written = Parse(Write(response));
    ASSERT_EQ(written["keyChanges"].size(), 2u);
    EXPECT_EQ(written["keyChanges"][0]["key"]["keyIndex"].asInt(), 1);
    EXPECT_EQ(written["keyChanges"][1]["key"]["keyIndex"].asInt(), 2);
    EXPECT_EQ(written["result"].asInt(), 13);

    KeyActivityChangeRequest activity(2, 0, 5, BrimbleAPI::KeyAssignmentLevelDirection(1), true);
    activity.SetRequestId(9);
    KeyActivityChangeResponse answer(&activity, BrimbleAPI::KeyActivityChangeResult(0));
    EXPECT_EQ(Write(answer),
        Normal(R"({"messageType":47,"portIndex":2,"keyPanelIndex":0,"keyIndex":5,"direction":1,"result":0,"requestId":9})"));
}

TEST(KeyMessages, ForceTakesBooleansAndIntegers)
{
    EXPECT_TRUE(As<KeyChangeRequest>(FromText(R"({"messageType":15,"force":1})")).GetForce());
    EXPECT_FALSE(As<KeyChangeRequest>(FromText(R"({"messageType":15,"force":"true"})")).GetForce());
    EXPECT_EQ(static_cast<int>(As<KeyActivityChangeRequest>(FromText(R"({"messageType":46})")).GetDirection()), 2);
}

TEST(PortMessages, RecordsOfTheWrongKindKeepTheDefaults)
{
    const auto port = FromText(R"({"messageType":3,"port":5})");
    EXPECT_EQ(Write(*port), Normal(R"({"messageType":3,"port":{"portIndex":0},"pendingPortChangeCount":-1,"responseId":-1})"));
    const auto panel = FromText(R"({"messageType":41,"keyPanel":[]})");
    EXPECT_EQ(As<KeyPanelResponse>(panel).GetKeyPanel().GetPortIndex(), -1);
    EXPECT_EQ(As<KeyPanelResponse>(panel).GetKeyPanel().GetKeyPanelIndex(), -1);
    const auto ports = FromText(R"({"messageType":98,"ports":[{"portIndex":1},2,{"portIndex":3}]})");
    ASSERT_EQ(As<KeyPanelFirmwareResponse>(ports).GetPorts().size(), 2u);
    EXPECT_EQ(As<KeyPanelFirmwareResponse>(ports).GetPorts()[1].GetPortIndex(), 3);
}

TEST(PortMessages, FirmwareUpdateHoldsItsOwnCopy)
{
    Data::Port port(4);
    KeyPanelFirmwareUpdate update(port);
    port.SetPortIndex(9);
    EXPECT_EQ(update.GetPort().GetPortIndex(), 4);
}

} // namespace
