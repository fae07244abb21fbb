#include "ChangeTestSupport.h"

#include "comm/ListChanges.h"
#include "messages/AssignmentGroupMessages.h"
#include "messages/IFBMessages.h"
#include "messages/KeyAssignmentRecords.h"
#include "messages/PartyLineMessages.h"
#include "messages/SpecialListMessages.h"
#include "model/records/ListModels.h"

#include <functional>

using namespace Kelto::Message;
using namespace Kelto::Model;
using ChangeTest::List;
using ChangeTest::Make;
using ChangeTest::Ranged;
using IntercomDefinitions::FunctionType;
using OrvelComm::Change;
using OrvelComm::MessageList;

namespace {

template <class Model>
using Models = std::map<uint16_t, std::unique_ptr<Model>>;

template <class Model>
Model& Add(Models<Model>& models, uint16_t index)
{
    auto& slot = models[index];
    if (!slot) {
        slot = std::make_unique<Model>(index);
    }
    return *slot;
}

template <class Message>
std::unique_ptr<Message> Indexed(uint16_t list)
{
    auto message = std::make_unique<Message>();
    message->SetFunctionIndex(list);
    return message;
}

template <class Message>
std::unique_ptr<Message> IndexedRange(uint16_t list, uint16_t start, uint16_t count)
{
    auto message = Indexed<Message>(list);
    message->SetRange(start, count);
    return message;
}

PartyLinePortEntryModel Entry(bool talker, bool listener)
{
    PartyLinePortEntryModel entry;
    entry.IsTalker() = talker;
    entry.IsListener() = listener;
    return entry;
}

using ListCase = ChangeTest::RecordCase;

class ListChangeCases : public testing::TestWithParam<ListCase> {};

const ListCase kListCases[] = {
    {"PartyLineNothingSet",
     [] {
         Models<PartyLineModel> models;
         Add(models, 1).GetPortEntry(3).IsTalker() = true; // listener not set: not sent
         return std::make_unique<OrvelComm::PartyLineChange>(std::move(models));
     },
     [] { return MessageList(); }, [] { return MessageList(); }},
    {"PartyLineLocalTallyRangeSkipsUnsetLists",
     [] {
         Models<PartyLineModel> models;
         Add(models, 2).GetLocalTally() = true;
         Add(models, 5);
         Add(models, 9).GetLocalTally() = false;
         return std::make_unique<OrvelComm::PartyLineChange>(std::move(models));
     },
     [] {
         return List(Make<PartyLineLocalTallySet>([](PartyLineLocalTallySet& set) {
             set.SetRange(2, 8);
             set.SetTallyEnabled(2, true);
             set.SetTallyEnabled(9, false);
         }));
     },
     [] { return List(Ranged<PartyLineLocalTallyRequest>(2, 8)); }},
    {"PartyLineMembershipCodesThenTallies",
     [] {
         Models<PartyLineModel> models;
         auto& first = Add(models, 1);
         first.GetPortEntries()[4] = Entry(true, false);
         first.GetPortEntries()[5].IsListener() = true; // only one flag: not sent
         first.GetPortEntries()[6] = Entry(false, false);
         first.GetLocalTally() = true;
         auto& second = Add(models, 2);
         second.GetPortEntries()[0] = Entry(true, true);
         second.GetPortEntries()[1] = Entry(false, true);
         second.GetTrunkTally() = true;
         return std::make_unique<OrvelComm::PartyLineChange>(std::move(models));
     },
     [] {
         auto first = IndexedRange<PartyLineSetExtended>(1, 4, 3);
         first->SetParticipation(4, PortPartyLineParticipation(2));
         first->SetParticipation(6, PortPartyLineParticipation(0));
         auto second = IndexedRange<PartyLineSetExtended>(2, 0, 2);
         second->SetParticipation(0, PortPartyLineParticipation(1));
         second->SetParticipation(1, PortPartyLineParticipation(3));
         auto local = Ranged<PartyLineLocalTallySet>(1, 1);
         local->SetTallyEnabled(1, true);
         auto trunk = Ranged<PartyLineTrunkTallySet>(2, 1);
         trunk->SetTallyEnabled(2, true);
         return List(std::move(first), std::move(second), std::move(local), std::move(trunk));
     },
     [] {
         return List(IndexedRange<PartyLineRequestExtended>(1, 4, 3), IndexedRange<PartyLineRequestExtended>(2, 0, 2),
                     Ranged<PartyLineLocalTallyRequest>(1, 1), Ranged<PartyLineTrunkTallyRequest>(2, 1));
     }},
    // Ports 0 and 65535 cannot share one 16-bit range.
    {"PartyLineMembershipAcrossTheWholePortSpace",
     [] {
         Models<PartyLineModel> models;
         auto& line = Add(models, 0);
         line.GetPortEntries()[0] = Entry(true, true);
         line.GetPortEntries()[65535] = Entry(true, true);
         return std::make_unique<OrvelComm::PartyLineChange>(std::move(models));
     },
     [] {
         auto low = IndexedRange<PartyLineSetExtended>(0, 0, 1);
         low->SetParticipation(0, PortPartyLineParticipation(1));
         auto high = IndexedRange<PartyLineSetExtended>(0, 65535, 1);
         high->SetParticipation(65535, PortPartyLineParticipation(1));
         return List(std::move(low), std::move(high));
     },
     [] {
         return List(IndexedRange<PartyLineRequestExtended>(0, 0, 1),
                     IndexedRange<PartyLineRequestExtended>(0, 65535, 1));
     }},
    {"IFBEntryNeedsBothPorts",
     [] {
         Models<IFBModel> models;
         Add(models, 1).GetInputPortIndex() = uint16_t(10);
         auto& both = Add(models, 3);
         both.GetInputPortIndex() = uint16_t(11);
         both.GetOutputPortIndex() = uint16_t(12);
         both.GetListenSourceIndex() = uint16_t(13);
         both.GetDIMLevel() = static_cast<IntercomDefinitions::DIMGain>(200);
         both.GetRemoteTally() = true;
         return std::make_unique<OrvelComm::IFBChange>(std::move(models));
     },
     [] {
         auto entry = Ranged<IFBSetExtended>(3, 1);
         entry->SetEntry(3, IFBEntry(11, 0xFFFF, 12));
         auto listen = Ranged<IFBListenSourceSet>(3, 1);
         listen->SetListenSourcePortIndex(3, 13);
         auto dim = Ranged<IFBDIMSet>(3, 1);
         dim->SetGain(3, static_cast<IntercomDefinitions::DIMGain>(200));
         auto tally = Ranged<IFBTrunkTallySet>(3, 1);
         tally->SetTallyEnabled(3, true);
         return List(std::move(entry), std::move(listen), std::move(dim), std::move(tally));
     },
     [] {
         return List(Ranged<IFBRequestExtended>(3, 1), Ranged<IFBListenSourceRequest>(3, 1),
                     Ranged<IFBDIMRequest>(3, 1),
                     Ranged<IFBTrunkTallyRequest>(3, 1));
     }},
    {"IFBSpecialLists",
     [] {
         Models<IFBSpecialListModel> models;
         Add(models, 0); // empty participation: nothing
         auto& list = Add(models, 4);
         list.GetIFBParticipationList()[1] = true;
         list.GetIFBParticipationList()[3] = false;
         list.GetRemoteTally() = true;
         list.GetListenSourcePortIndex() = uint16_t(7);
         return std::make_unique<OrvelComm::IFBSpecialListChange>(std::move(models));
     },
     [] {
         auto members = IndexedRange<IFBSpecialListSet>(4, 1, 3);
         members->SetParticipation(1, true);
         members->SetParticipation(3, false);
         auto tally = Ranged<IFBSpecialListTrunkTallySet>(4, 1);
         tally->SetTallyEnabled(4, true);
         auto listen = Ranged<IFBSpecialListListenSourceSet>(4, 1);
         listen->SetListenSourcePortIndex(4, 7);
         return List(std::move(members), std::move(tally), std::move(listen));
     },
     [] {
         return List(IndexedRange<IFBSpecialListRequest>(4, 1, 3), Ranged<IFBSpecialListTrunkTallyRequest>(4, 1),
                     Ranged<IFBSpecialListListenSourceRequest>(4, 1));
     }},
    {"SpecialListsMembersThenGenericFunctions",
     [] {
         Models<SpecialListModel> models;
         auto& first = Add(models, 2);
         first.GetPortParticipationList()[5] = true;
         first.GetPortParticipationList()[9] = false;
         first.GetGenericFunctions()[0] = FunctionAddressModel(1, FunctionType::IFB, 300);
         auto& second = Add(models, 6);
         second.GetGenericFunctions()[3] = FunctionAddressModel(0, FunctionType::Port, 4);
         return std::make_unique<OrvelComm::SpecialListChange>(std::move(models));
     },
     [] {
         auto members = IndexedRange<SpecialListSetExtended>(2, 5, 5);
         members->SetParticipation(5, true);
         members->SetParticipation(9, false);
         auto first = Indexed<SpecialListGeneralFunctionSetExtended>(2);
         first->SetGenericFunction(0, FunctionAddress(1, FunctionType::IFB, 300));
         auto second = Indexed<SpecialListGeneralFunctionSetExtended>(6);
         second->SetGenericFunction(3, FunctionAddress(0, FunctionType::Port, 4));
         return List(std::move(members), std::move(first), std::move(second));
     },
     [] {
         return List(IndexedRange<SpecialListRequestExtended>(2, 5, 5),
                     Indexed<SpecialListGeneralFunctionRequestExtended>(2),
                     Indexed<SpecialListGeneralFunctionRequestExtended>(6));
     }},
    {"AssignmentGroupAddsAndRemovesInListOrder",
     [] {
         Models<AssignmentGroupModel> models;
         auto& group = Add(models, 3);
         AssignmentGroupMember added(0, FunctionType::Port, 8);
         AssignmentGroupMember removed(2, FunctionType::PartyLine, 1);
         removed.change = AssignmentGroupMember::ChangeOperation::Delete;
         group.members = std::vector<AssignmentGroupMember>{added, removed};
         Add(models, 4).memberOnlyScrollEnable = true;
         Add(models, 5).members = std::vector<AssignmentGroupMember>{}; // empty: nothing
         return std::make_unique<OrvelComm::AssignmentGroupChange>(std::move(models));
     },
     [] {
         auto members = Indexed<AssignmentGroupSet>(3);
         members->AddMember(FunctionAddress(0, FunctionType::Port, 8));
         members->RemoveMember(FunctionAddress(2, FunctionType::PartyLine, 1));
         auto scroll = Ranged<AssignmentGroupSelfSet>(4, 1);
         scroll->SetMembersOnlyScrollEnabled(4, true);
         return List(std::move(members), std::move(scroll));
     },
     [] { return List(Indexed<AssignmentGroupRequest>(3), Ranged<AssignmentGroupSelfRequest>(4, 1)); }},
};

TEST_P(ListChangeCases, BuildsSetsAndReadBacksInOrder)
{
    const ListCase& c = GetParam();
    auto change = c.make();
    EXPECT_FALSE(change->IsImmediate());
    EXPECT_TRUE(change->RequiresActivate());
    change->BuildMessages();
    EXPECT_MESSAGES(change->GetMessages(), c.messages());
    EXPECT_MESSAGES(change->GetPostApplyUpdateMessages(), c.reads());
}

INSTANTIATE_TEST_SUITE_P(Lists, ListChangeCases, testing::ValuesIn(kListCases),
                         ChangeTest::RecordCaseName);

TEST(ListChangeTest, MembershipStepAloneAndModels)
{
    Models<PartyLineModel> models;
    Add(models, 1).GetPortEntries()[2] = Entry(true, true);
    Add(models, 1).GetLocalTally() = true;
    OrvelComm::PartyLineChange change(std::move(models));
    change.BuildMembershipChanges();
    ASSERT_EQ(change.GetMessages().size(), 1u);
    EXPECT_EQ(change.GetMessages()[0]->GetMessageType(), PartyLineSetExtended::kMessageType);
    ASSERT_EQ(change.GetModels().size(), 1u);
    EXPECT_TRUE(change.GetModels().at(1)->GetLocalTally().IsSet());
}

} // namespace
