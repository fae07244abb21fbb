// The list areas: requests, responses and the per-list pending counters.

#include "MessageTestSupport.h"
#include "messages/ListMessages.h"

#include <gtest/gtest.h>

using namespace BrimbleMessages;
using namespace MessageTest;

namespace {

TEST(ListMessages, RequestsWriteTheIndexOnlyWhenSet)
{
    PartyLineRequest request(4);
    request.SetRequestId(2);
    EXPECT_EQ(Write(request), Normal(R"({"messageType":52,"requestType":0,"requestId":2,"index":4})"));
    IFBRequest all;
    EXPECT_FALSE(all.GetIndex().IsSet());
    EXPECT_EQ(all.GetIndex().GetValue(), 0);
}

TEST(ListMessages, RequestsReadWithTheirDefaults)
{
    const auto bare = FromText(R"({"messageType":58})");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(static_cast<int>(As<SpecialListRequest>(bare).GetRequestType()), 2);
    EXPECT_EQ(As<SpecialListRequest>(bare).GetRequestId(), -1);
    EXPECT_FALSE(As<SpecialListRequest>(bare).GetIndex().IsSet());

    const auto filled = FromText(R"({"messageType":58,"requestType":true,"index":3})");
    EXPECT_EQ(static_cast<int>(As<SpecialListRequest>(filled).GetRequestType()), 1);
    EXPECT_TRUE(As<SpecialListRequest>(filled).GetIndex().IsSet());
    EXPECT_EQ(As<SpecialListRequest>(filled).GetIndex().GetValue(), 3);

    const auto ifb = FromText(R"({"messageType":54,"index":"3"})");
    EXPECT_EQ(As<IFBRequest>(ifb).GetRequestId(), 0);
    EXPECT_FALSE(As<IFBRequest>(ifb).GetIndex().IsSet());
}

TEST(ListMessages, ShapesOfTheWrongKindKeepTheDefaults)
{
    const auto response = FromText(R"({"messageType":53,"pls":{"index":1}})");
    EXPECT_TRUE(As<PartyLineResponse>(response).GetPartyLines().empty());
    const auto update = FromText(R"({"messageType":62,"pl":[{"index":4}]})");
    EXPECT_EQ(As<PartyLineUpdate>(update).GetPartyLine().GetIndex(), 0);
    const auto groups = FromText(R"({"messageType":82,"responseId":9})");
    EXPECT_EQ(As<AssignmentGroupResponse>(groups).GetResponseId(), -1);
}

TEST(ListMessages, AssignmentGroupResponseCarriesItsIdAsRequestId)
{
    AssignmentGroupResponse response(9);
    response.SetAssignmentGroup({Data::AssignmentGroup(2)});
    const std::string text = Write(response);
    EXPECT_EQ(text, Normal(R"({"messageType":82,"requestType":2,"requestId":9,"assignmentGroup":[{"index":2}]})"));
    const auto received = FromText(text);
    EXPECT_EQ(As<AssignmentGroupResponse>(received).GetResponseId(), 9);
    ASSERT_EQ(As<AssignmentGroupResponse>(received).GetAssignmentGroup().size(), 1u);
}

TEST(ListMessages, PerListCounterFollowsTheHeldRecord)
{
    SpecialListChangeResponse response;
    response.SetSpecialListMember(Data::SpecialMember(4));
    EXPECT_EQ(response.GetPendingSpecialListChangeCount(), 0);
    EXPECT_TRUE(response.GetChangeStatistics().GetResourceChangeCounts().empty()) << "a get adds nothing";

    response.SetPendingSpecialListChangeCount(5);
    response.SetPendingSpecialListChangeCount(6);
    const auto& counters = response.GetChangeStatistics().GetResourceChangeCounts();
    ASSERT_EQ(counters.size(), 1u);
    EXPECT_EQ(static_cast<int>(counters[0].GetResourceAddress().GetResourceType()), 3);
    EXPECT_EQ(counters[0].GetResourceAddress().GetResourceIndex(), 4);
    EXPECT_EQ(counters[0].GetResourceAddress().GetMatrixIndex(), 0);
    EXPECT_EQ(response.GetPendingSpecialListChangeCount(), 6);

    // Set before the record: filed under the default index 0.
    PartyLineChangeResponse early;
    early.SetPendingPartyLineChangeCount(2);
    early.SetPartyLine(Data::PartyLine(7));
    EXPECT_EQ(early.GetPendingPartyLineChangeCount(), 0);
    early.SetPartyLine(Data::PartyLine(0));
    EXPECT_EQ(early.GetPendingPartyLineChangeCount(), 2);
}

TEST(ListMessages, CountersOfEachAreaUseTheirResourceType)
{
    struct Case {
        std::function<std::shared_ptr<ZorvanMessage>()> make;
        int resourceType;
    };
    const Case cases[] = {
        {[] {
             auto m = std::make_shared<PartyLineChangeResponse>();
             m->SetPartyLine(Data::PartyLine(1));
             m->SetPendingPartyLineChangeCount(9);
             return m;
         },
            1},
        {[] {
             auto m = std::make_shared<IFBChangeResponse>();
             m->SetIFB(Data::IFB(1));
             m->SetPendingIfbChangeCount(9);
             return m;
         },
            2},
        {[] {
             auto m = std::make_shared<IFBSpecialListChangeResponse>();
             m->SetIFBSpecialMember(Data::IFBSpecialMember(1));
             m->SetPendingIfbSpecialListChangeCount(9);
             return m;
         },
            14},
        {[] {
             auto m = std::make_shared<AssignmentGroupChangeResponse>();
             m->SetAssignmentGroup(Data::AssignmentGroup(1));
             m->SetAssignmentGroupPendingChangeCount(9);
             return m;
         },
            13},
    };
    for (const Case& c : cases) {
        const auto message = c.make();
        const auto received = FromText(Write(*message));
        ASSERT_NE(received, nullptr);
        const auto* statistics = dynamic_cast<const Interface::IHasChangeStatistics*>(received.get());
        ASSERT_NE(statistics, nullptr);
        const auto* counter = statistics->GetChangeStatistics().FindResourceCounter(BrimbleAPI::ResourceType(c.resourceType), 1);
        ASSERT_NE(counter, nullptr) << c.resourceType;
        EXPECT_EQ(counter->GetPendingChangeCount(), 9);
    }
}

TEST(ListMessages, IFBChangeResponsePortCountsTravel)
{
    IFBChangeResponse response;
    response.SetPendingOutputPortChangeCount(3);
    response.SetPendingOutputPortGainChangeCount(4);
    response.SetResult(BrimbleAPI::ResourceChangeResult(1));
    const auto received = FromText(Write(response));
    const auto& read = As<IFBChangeResponse>(received);
    EXPECT_EQ(read.GetPendingOutputPortChangeCount(), 3);
    EXPECT_EQ(read.GetPendingOutputPortGainChangeCount(), 4);
    EXPECT_EQ(static_cast<int>(read.GetResult()), 1);
}

} // namespace
