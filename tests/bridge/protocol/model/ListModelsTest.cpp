/*
 * Checks the records for party lines, IFBs, special lists and assignment groups: their defaults,
 * what counts as set, and how Update merges one record into another. The first part is a table
 * whose rows each build a record, touch it and return IsAnyParameterSet. The Update tests then
 * show set members being copied and map entries merged by key, with std::out_of_range for several
 * kinds of entry the receiver lacks. Assignment groups work differently, as their member list is a
 * series of operations to apply.
 */
#include "model/records/ListModels.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

using namespace Kelto::Model;
using IntercomDefinitions::DIMGain;
using IntercomDefinitions::FunctionType;

// Members made here differ only in index and operation, so the tests can tell them apart by
// GetFunctionIndex. The operation tells Update what to do with the member when it arrives in a
// change.
AssignmentGroupMember Member(uint16_t index, AssignmentGroupMember::ChangeOperation change)
{
    AssignmentGroupMember member(0, FunctionType::Port, index);
    member.change = change;
    return member;
}

struct ListCase {
    const char* name;
    // Builds its record inside the call and returns only the answer, so one table can cover
    // several record types that have no common base here.
    std::function<bool()> isAnyParameterSet;
    bool expected;
};

class ListIsAnyParameterSetTest : public testing::TestWithParam<ListCase> {};

TEST_P(ListIsAnyParameterSetTest, Cases)
{
    EXPECT_EQ(GetParam().isAnyParameterSet(), GetParam().expected);
}

// The function at the end turns each row's name into the test name. GoogleTest needs these names
// to be unique and made of letters and digits, so new rows must keep to that.
INSTANTIATE_TEST_SUITE_P(
    Records, ListIsAnyParameterSetTest,
    testing::Values(
        ListCase{"PartyLineNew", [] { return PartyLineModel(3).IsAnyParameterSet(); }, false},
        ListCase{"PartyLineEmptyEntry",
                 [] {
                     PartyLineModel p(3);
                     // On a record that is not const this creates the entry. An entry with nothing
                     // set in it does not count.
                     p.GetPortEntry(4);
                     return p.IsAnyParameterSet();
                 },
                 false},
        ListCase{"PartyLineTalker",
                 [] {
                     PartyLineModel p;
                     // Assigning false still raises the flag, so the entry now counts.
                     p.GetPortEntry(4).IsTalker() = false;
                     return p.IsAnyParameterSet();
                 },
                 true},
        ListCase{"PartyLineTrunkTally",
                 [] {
                     PartyLineModel p;
                     p.GetTrunkTally() = true;
                     return p.IsAnyParameterSet();
                 },
                 true},
        ListCase{"IFBNew", [] { return IFBModel(2).IsAnyParameterSet(); }, false},
        ListCase{"IFBDimLevel",
                 [] {
                     IFBModel i;
                     i.GetDIMLevel() = DIMGain::Minus3dB;
                     return i.IsAnyParameterSet();
                 },
                 true},
        ListCase{"IFBSLNew", [] { return IFBSpecialListModel(1).IsAnyParameterSet(); }, false},
        ListCase{"IFBSLParticipation",
                 [] {
                     IFBSpecialListModel l;
                     // The participation map holds plain bools without a flag, so an entry counts
                     // by being there, even when it is false.
                     l.GetIFBParticipationList()[0] = false;
                     return l.IsAnyParameterSet();
                 },
                 true},
        ListCase{"IFBSLListenSource",
                 [] {
                     IFBSpecialListModel l;
                     l.GetListenSourcePortIndex() = uint16_t(4);
                     return l.IsAnyParameterSet();
                 },
                 true},
        ListCase{"SpecialListIndexOnly", [] { return SpecialListModel(9).IsAnyParameterSet(); }, false},
        ListCase{"SpecialListGeneric",
                 [] {
                     SpecialListModel l(9);
                     // A default function address counts as well, because the slot is now present.
                     l.GetGenericFunctions()[0] = FunctionAddressModel();
                     return l.IsAnyParameterSet();
                 },
                 true},
        ListCase{"AssignmentGroupNew", [] { return AssignmentGroupModel(1).IsAnyParameterSet(); }, false},
        ListCase{"AssignmentGroupSetEmptyMembers",
                 [] {
                     AssignmentGroupModel g;
                     // Assigning an empty vector raises the flag, so a group whose member list was
                     // set to nothing differs from one whose list was never set.
                     g.members = std::vector<AssignmentGroupMember>{};
                     return g.IsAnyParameterSet();
                 },
                 true}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST(ListModelsTest, Defaults)
{
    const IFBSpecialListModel ifbsl;
    // The default can be read while the flag is down, so a reader that skips IsSet gets 0xFFFF as
    // if it were a real port index.
    EXPECT_EQ(ifbsl.GetListenSourcePortIndex().GetValue(), 0xFFFF);
    EXPECT_FALSE(ifbsl.GetListenSourcePortIndex().IsSet());
    const IFBModel ifb(5);
    EXPECT_EQ(ifb.GetDIMLevel().GetValue(), DIMGain::Mute);
    EXPECT_FALSE(ifb.GetDIMLevel().IsSet());
    EXPECT_EQ(ifb.GetFunctionIndex(), 5);
    const PartyLineModel empty;
    // The const overload cannot add an entry, so it throws where the other would create one.
    EXPECT_THROW(empty.GetPortEntry(1), std::out_of_range);
}

TEST(ListModelsTest, PartyLineUpdate)
{
    PartyLineModel own(1);
    own.GetPortEntry(2).IsMember() = true;
    own.GetPortEntry(3);
    PartyLineModel change(1);
    // Both records have entry 2 but set different members of it. The merge goes member by member,
    // so the entry ends as member and listener.
    change.GetPortEntry(2).IsListener() = true;
    change.GetLocalTally() = true;
    own.Update(change);
    EXPECT_TRUE(own.GetPortEntry(2).IsMember().GetValue());
    EXPECT_TRUE(own.GetPortEntry(2).IsListener().GetValue());
    EXPECT_TRUE(own.GetLocalTally().IsSet());

    PartyLineModel unknown(1);
    unknown.GetPortEntry(9);
    unknown.GetTrunkTally() = true;
    EXPECT_THROW(own.Update(unknown), std::out_of_range);
    // The throw for the unknown entry 9 has to come before the trunk tally is copied, so the
    // receiver's tally stays unset.
    EXPECT_FALSE(own.GetTrunkTally().IsSet());
}

TEST(ListModelsTest, ParticipationListsOverwriteExistingKeys)
{
    SpecialListModel list(1);
    list.GetPortParticipationList() = {{1, false}, {2, true}};
    list.GetGenericFunctions()[0] = FunctionAddressModel();
    SpecialListModel change(1);
    // Only port 1 is named in the change, so port 2 keeps its true while port 1 turns from false
    // to true.
    change.GetPortParticipationList() = {{1, true}};
    change.GetGenericFunctions()[0] = FunctionAddressModel(1, FunctionType::IFB, 4);
    list.Update(change);
    EXPECT_TRUE(list.GetPortParticipationList().at(1));
    EXPECT_TRUE(list.GetPortParticipationList().at(2));
    EXPECT_EQ(list.GetGenericFunctions().at(0), FunctionAddressModel(1, FunctionType::IFB, 4));
    SpecialListModel unknownSlot(1);
    // Slot 3 is not in the receiver, which holds only slot 0. Update replaces existing slots and
    // throws for others.
    unknownSlot.GetGenericFunctions()[3] = FunctionAddressModel();
    EXPECT_THROW(list.Update(unknownSlot), std::out_of_range);

    IFBSpecialListModel ifbsl;
    ifbsl.GetIFBParticipationList() = {{4, false}};
    IFBSpecialListModel ifbChange;
    ifbChange.GetIFBParticipationList() = {{4, true}};
    ifbChange.GetRemoteTally() = true;
    ifbsl.Update(ifbChange);
    EXPECT_TRUE(ifbsl.GetIFBParticipationList().at(4));
    EXPECT_TRUE(ifbsl.GetRemoteTally().GetValue());
    IFBSpecialListModel unknownIfb;
    // The same rule for IFB participation: the receiver knows 4 but not 5.
    unknownIfb.GetIFBParticipationList() = {{5, true}};
    EXPECT_THROW(ifbsl.Update(unknownIfb), std::out_of_range);
}

TEST(ListModelsTest, IFBUpdateCopiesSetMembers)
{
    IFBModel own;
    own.GetInputPortIndex() = uint16_t(3);
    IFBModel change;
    change.GetOutputPortIndex() = uint16_t(8);
    own.Update(change);
    EXPECT_EQ(own.GetInputPortIndex().GetValue(), 3);
    EXPECT_EQ(own.GetOutputPortIndex().GetValue(), 8);
    // A member set in neither record must stay unset after the merge.
    EXPECT_FALSE(own.GetListenSourceIndex().IsSet());
}

TEST(ListModelsTest, AssignmentGroupAppliesChanges)
{
    using Op = AssignmentGroupMember::ChangeOperation;
    AssignmentGroupModel group(1);
    group.members.GetReference() = {Member(1, Op::Add), Member(2, Op::Add)}; // A, B; flag stays unset

    AssignmentGroupModel change;
    // The operations run on the list {1, 2}: deleting 1 leaves {2}, adding 3 gives {2, 3}, and
    // adding 2 again changes nothing because it is already there.
    change.members = std::vector<AssignmentGroupMember>{Member(1, Op::Delete), Member(3, Op::Add), Member(2, Op::Add)};
    change.memberOnlyScrollEnable = true;
    group.Update(change);
    ASSERT_EQ(group.members.GetValue().size(), 2u);
    EXPECT_EQ(group.members.GetValue()[0].GetFunctionIndex(), 2);
    EXPECT_EQ(group.members.GetValue()[1].GetFunctionIndex(), 3);
    // The change's list has its flag up, but Update edits the receiver's list without raising the
    // flag there.
    EXPECT_FALSE(group.members.IsSet());
    EXPECT_TRUE(group.memberOnlyScrollEnable.GetValue());

    const auto before = group;
    AssignmentGroupModel again;
    // Member 1 is already gone and member 3 carries the raw operation value 7; the list's flag is
    // down as well. The group must come out equal to the copy taken before, flags included.
    again.members.GetReference() = {Member(1, Op::Delete), Member(3, static_cast<Op>(7))};
    group.Update(again);
    EXPECT_EQ(group, before);
}

} // namespace
