#include "Model/ListEntities.h"
#include "Utility/IFBChangedEventParameters.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

using namespace OrvelBridge::Model;
using namespace Kelto::Model;
using OrvelBridge::PreviewChangeItem;

namespace {

// A live root's context and events, and one connection over it.
class ListFixture : public testing::Test {
protected:
    ListFixture()
    {
        context.lock = std::make_shared<ModelLock>();
        // One "second" of a data wait lasts a millisecond here.
        context.lock->SetSecondLength(std::chrono::milliseconds(1));
        events = std::make_shared<IntercomConfigurationEvents>();
    }

    ModelContext context;
    std::shared_ptr<IntercomConfigurationEvents> events;
};

PartyLineModel PartyLineOf(std::initializer_list<std::pair<uint16_t, std::pair<bool, bool>>> ports, bool localTally)
{
    PartyLineModel record(3);
    for (const auto& [port, flags] : ports) {
        record.GetPortEntry(port).IsMember() = true;
        record.GetPortEntry(port).IsTalker() = flags.first;
        record.GetPortEntry(port).IsListener() = flags.second;
    }
    record.GetLocalTally() = localTally;
    return record;
}

struct PartyLineCase {
    const char* name;
    PartyLineModel edit;
    bool changed;            // ApplyChange returned a record
    std::size_t pendingLines; // preview lines afterwards
    const char* firstLine;
};

std::ostream& operator<<(std::ostream& os, const PartyLineCase& c) { return os << c.name; }

class PartyLineEdits : public ListFixture, public testing::WithParamInterface<PartyLineCase> {};

// Each case over a live entry that took its first read from the matrix and
// over one that kept a file's first read as its record until first used.
TEST_P(PartyLineEdits, DerivedViewChangeRecordAndPreview)
{
    const PartyLineCase& c = GetParam();
    for (const bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "first read from a file" : "first read from the matrix");
        PartyLine live(context, events, 3);
        const PartyLineModel first = PartyLineOf({{1, {true, true}}, {2, {false, true}}}, false);
        if (fromFile)
            live.TakeFileRecord(first);
        else
            live.Update(first);
        PartyLine derived(context, events, 3, &live);

        int raised = 0;
        auto subscription = events->partyLineChanged.Subscribe([&](uint16_t, PartyLineModel*) { ++raised; });
        auto changed = derived.ApplyChange(c.edit, false, false);
        EXPECT_EQ(changed != nullptr, c.changed);
        EXPECT_EQ(raised, 0); // first execution: the handler answers itself

        std::vector<PreviewChangeItem> items;
        derived.GenerateChangeList(items);
        ASSERT_EQ(items.size(), c.pendingLines);
        if (c.pendingLines > 0) {
            EXPECT_EQ(items[0].GetText(), c.firstLine);
            EXPECT_EQ(items[0].GetEffectiveFunctionType(), IntercomDefinitions::FunctionType::PartyLine);
            EXPECT_EQ(items[0].GetItemIndex(), 3);
        }
        // The live entry never changes through an edit.
        auto liveRecord = live.GenerateModel();
        ASSERT_TRUE(liveRecord);
        EXPECT_EQ(*liveRecord, first);
    }
}

PartyLineModel TalkerOnPort2()
{
    PartyLineModel edit(3);
    edit.GetPortEntry(2).IsTalker() = true;
    return edit;
}

PartyLineModel SameAsLive()
{
    PartyLineModel edit(3);
    edit.GetPortEntry(1).IsTalker() = true;
    edit.GetLocalTally() = false;
    return edit;
}

PartyLineModel NewPortAndTally()
{
    PartyLineModel edit(3);
    edit.GetPortEntry(9).IsMember() = true;
    edit.GetLocalTally() = true;
    return edit;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PartyLineEdits,
    testing::Values(PartyLineCase{"one_flag", TalkerOnPort2(), true, 1, "PartyLine[4] Port[3].IsTalker \"false\" -> \"true\""},
                    PartyLineCase{"equal_values_change_nothing", SameAsLive(), false, 0, ""},
                    PartyLineCase{"new_member_and_tally", NewPortAndTally(), true, 2,
                                  "PartyLine[4] Port[10].IsMember \"false\" -> \"true\""}),
    [](const testing::TestParamInfo<PartyLineCase>& info) { return std::string(info.param.name); });

// One port's flags as the pending record holds them: "m1t0l1", "-" for a
// flag it lacks; "" when the port has no pending entry.
std::string FlagsOf(const PartyLineModel* record, uint16_t port)
{
    if (record == nullptr || record->GetPortEntries().count(port) == 0)
        return "";
    const PartyLinePortEntryModel entry = record->GetPortEntry(port);
    std::string text;
    for (const auto& [name, flag] : {std::pair<char, Property<bool>>{'m', entry.IsMember()},
                                     {'t', entry.IsTalker()}, {'l', entry.IsListener()}})
        text += std::string(1, name) + (!flag.IsSet() ? '-' : flag.GetValue() ? '1' : '0');
    return text;
}

// The cells of a port that the previews show: "IsMember,IsTalker".
std::string PreviewedCells(const PartyLine& entry)
{
    std::vector<PreviewChangeItem> items;
    entry.GenerateChangeList(items);
    std::string cells;
    for (const PreviewChangeItem& item : items) {
        const std::string& text = item.GetText();
        const auto dot = text.find('.');
        cells += (cells.empty() ? "" : ",") + text.substr(dot + 1, text.find(' ', dot) - dot - 1);
    }
    return cells;
}

// An edit of one flag reaches the matrix as one code of talk and listen: the
// pending record carries all three flags of the edited port, the others from
// the shown values (live: port 1 talks and listens, port 2 listens, port 3
// talks; the rest are no members). It is still the one edit the user made:
// one preview line, of what the user named (a join or a leave is the member
// line), and the answer shows a port that joins or leaves with all its flags.
TEST_F(ListFixture, APartyLineEditCarriesTheEditedPortsWholeMembership)
{
    struct Case {
        const char* name;
        uint16_t port;
        std::optional<bool> member, talker, listener; // as the client sends them
        const char* pending;                          // the port's pending flags
        const char* previewed;                        // the preview's cells
        const char* answered;                         // what ApplyChange returns
    };
    const Case cases[] = {
        {"a listener made a talker", 2, true, true, std::nullopt, "m1t1l1", "IsTalker", "m-t1l-"},
        {"listen off leaves talk", 1, true, std::nullopt, false, "m1t1l0", "IsListener", "m-t-l0"},
        {"talk only for a new member", 5, true, true, std::nullopt, "m1t1l0", "IsMember", "m1t1l0"},
        {"listen only for a new member", 5, true, std::nullopt, true, "m1t0l1", "IsMember", "m1t0l1"},
        {"talker alone for a new port", 5, std::nullopt, true, std::nullopt, "m1t1l0", "IsTalker", "m1t1l0"},
        {"listener alone for a new port", 5, std::nullopt, std::nullopt, true, "m1t0l1", "IsListener", "m1t0l1"},
        {"member alone makes a listener", 5, true, std::nullopt, std::nullopt, "m1t0l1", "IsMember", "m1t0l1"},
        {"member alone on a member changes nothing", 3, true, std::nullopt, std::nullopt, "", "", ""},
        {"a removed member neither talks nor listens", 1, false, std::nullopt, std::nullopt, "m0t0l0", "IsMember",
         "m0t0l0"},
        {"the last flag off removes the member", 3, std::nullopt, false, std::nullopt, "m0t0l0", "IsTalker", "m0t0l0"},
        {"member with neither flag is none", 5, true, false, false, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PartyLine live(context, events, 3);
        PartyLineModel received = PartyLineOf({{1, {true, true}}, {2, {false, true}}, {3, {true, false}}}, false);
        for (uint16_t port = 4; port < 8; ++port) {
            received.GetPortEntry(port).IsMember() = false;
            received.GetPortEntry(port).IsTalker() = false;
            received.GetPortEntry(port).IsListener() = false;
        }
        live.Update(received);
        PartyLine derived(context, events, 3, &live);
        PartyLineModel edit(3);
        auto& entry = edit.GetPortEntry(c.port);
        if (c.member)
            entry.IsMember() = *c.member;
        if (c.talker)
            entry.IsTalker() = *c.talker;
        if (c.listener)
            entry.IsListener() = *c.listener;
        auto answer = derived.ApplyChange(edit, false, false);
        EXPECT_EQ(FlagsOf(answer.get(), c.port), c.answered);
        EXPECT_EQ(PreviewedCells(derived), c.previewed);
        bool complete = false;
        auto pending = derived.GenerateModelChanges(&complete);
        EXPECT_EQ(FlagsOf(pending.get(), c.port), c.pending);
        if (pending) {
            EXPECT_TRUE(complete);
            EXPECT_EQ(pending->GetPortEntries().size(), 1u) << "no other port";
        }
    }
}

// Before the party line was read, talk and listen of a port are not known:
// an edit that needs them is kept, and told as not complete.
TEST_F(ListFixture, APartyLineEditThatNeedsUnreadValuesIsNotComplete)
{
    PartyLine live(context, events, 3);
    PartyLine derived(context, events, 3, &live);
    PartyLineModel talk(3);
    talk.GetPortEntry(4).IsMember() = true;
    talk.GetPortEntry(4).IsTalker() = true;
    derived.ApplyChange(talk, false, false);
    bool complete = true;
    auto pending = derived.GenerateModelChanges(&complete);
    EXPECT_FALSE(complete);
    EXPECT_EQ(FlagsOf(pending.get(), 4), "m1t1l-");

    // A removal needs nothing else; it is complete as it stands.
    PartyLine other(context, events, 4, &live);
    PartyLineModel removal(4);
    removal.GetPortEntry(4).IsMember() = false;
    other.ApplyChange(removal, false, false);
    complete = false;
    EXPECT_EQ(FlagsOf(other.GenerateModelChanges(&complete).get(), 4), "m0t0l0");
    EXPECT_TRUE(complete);

    // Once the data came, the same pending edit is made whole.
    PartyLineModel received(3);
    received.GetPortEntry(4).IsMember() = false;
    received.GetPortEntry(4).IsTalker() = false;
    received.GetPortEntry(4).IsListener() = false;
    live.Update(received);
    EXPECT_EQ(FlagsOf(derived.GenerateModelChanges(&complete).get(), 4), "m1t1l0");
    EXPECT_TRUE(complete);
}

// The undo of a one-flag edit also takes back the flags it implied.
TEST_F(ListFixture, UndoOfAPartyLineRemovalRestoresTheMember)
{
    PartyLine live(context, events, 3);
    live.Update(PartyLineOf({{1, {true, true}}}, false));
    PartyLine derived(context, events, 3, &live);
    PartyLineModel removal(3);
    removal.GetPortEntry(1).IsMember() = false;
    auto copy = derived.CreateTargetedConfigCopy(removal);
    derived.ApplyChange(removal, false, false);
    ASSERT_TRUE(derived.HasChanges());
    EXPECT_TRUE(derived.Update(*copy));
    EXPECT_FALSE(derived.HasChanges());
}

// Each request is an edit of its own, also on one port; an undo takes its
// edit back and leaves the earlier one as it counted.
TEST_F(ListFixture, PartyLineEditsOfOnePortCountEachRequestOnce)
{
    PartyLine live(context, events, 3);
    live.Update(PartyLineOf({{1, {true, true}}}, false));
    PartyLine derived(context, events, 3, &live);
    const auto edit = [&](std::optional<bool> member, std::optional<bool> talker, std::optional<bool> listener) {
        PartyLineModel record(3);
        auto& entry = record.GetPortEntry(6);
        if (member)
            entry.IsMember() = *member;
        if (talker)
            entry.IsTalker() = *talker;
        if (listener)
            entry.IsListener() = *listener;
        return record;
    };
    derived.ApplyChange(edit(true, std::nullopt, std::nullopt), false, false);
    EXPECT_EQ(PreviewedCells(derived), "IsMember");
    const PartyLineModel talk = edit(true, true, std::nullopt);
    auto beforeTalk = derived.CreateTargetedConfigCopy(talk);
    derived.ApplyChange(talk, false, false);
    EXPECT_EQ(PreviewedCells(derived), "IsMember,IsTalker");
    const PartyLineModel listenOff = edit(true, std::nullopt, false);
    auto beforeListenOff = derived.CreateTargetedConfigCopy(listenOff);
    derived.ApplyChange(listenOff, false, false);
    // The listening that the join brought is off again: as live, no line.
    EXPECT_EQ(PreviewedCells(derived), "IsMember,IsTalker");
    EXPECT_EQ(FlagsOf(derived.GenerateModelChanges().get(), 6), "m1t1l0");

    // Undone in reverse: the listener edit, then the talker edit.
    derived.Update(*beforeListenOff);
    EXPECT_EQ(PreviewedCells(derived), "IsMember,IsTalker");
    EXPECT_EQ(FlagsOf(derived.GenerateModelChanges().get(), 6), "m1t1l1");
    derived.Update(*beforeTalk);
    EXPECT_EQ(PreviewedCells(derived), "IsMember");
    EXPECT_EQ(FlagsOf(derived.GenerateModelChanges().get(), 6), "m1t0l1");

    // The port back out: nothing is pending.
    derived.ApplyChange(edit(false, std::nullopt, std::nullopt), false, false);
    EXPECT_EQ(PreviewedCells(derived), "");
    EXPECT_FALSE(derived.HasChanges());
}

TEST_F(ListFixture, UndoOfOneEditKeepsALaterEditOfAnotherCell)
{
    PartyLine live(context, events, 3);
    live.Update(PartyLineOf({{1, {true, true}}}, false));
    PartyLine derived(context, events, 3, &live);

    PartyLineModel first(3);
    first.GetPortEntry(1).IsTalker() = false;
    auto firstCopy = derived.CreateTargetedConfigCopy(first);
    derived.ApplyChange(first, false, false);

    PartyLineModel second(3);
    second.GetLocalTally() = true;
    derived.ApplyChange(second, false, false);

    int raised = 0;
    auto subscription = events->partyLineChanged.Subscribe([&](uint16_t, PartyLineModel*) { ++raised; });
    EXPECT_TRUE(derived.Update(*firstCopy));
    EXPECT_EQ(raised, 1);
    auto changes = derived.GenerateModelChanges();
    ASSERT_TRUE(changes);
    EXPECT_FALSE(changes->GetPortEntries().count(1));
    EXPECT_TRUE(changes->GetLocalTally().GetValue());
}

TEST_F(ListFixture, ClearOfOneEntryKeepsAnotherEntrysEdits)
{
    IFB live0(context, events, 0), live1(context, events, 1);
    IFBModel received(0);
    received.GetOutputPortIndex() = 12;
    live0.Update(received);
    live1.Update(IFBModel(1));
    IFB derived0(context, events, 0, &live0), derived1(context, events, 1, &live1);

    IFBModel edit0(0), edit1(1);
    edit0.GetOutputPortIndex() = 0xFFFF;
    edit1.GetDIMLevel() = IntercomDefinitions::DIMGain::Mute;
    edit1.GetRemoteTally() = true;
    derived0.ApplyChange(edit0, false, false);
    derived1.ApplyChange(edit1, false, false);
    EXPECT_EQ(derived0.GetOutputPortIndex(), 0xFFFF);
    EXPECT_EQ(live0.GetOutputPortIndex(), 12);

    IFBModel* raisedRecord = nullptr;
    auto subscription = events->ifbChanged.Subscribe([&](OrvelBridge::IFBChangedEventParameters* p) {
        raisedRecord = p->GetChangedParameters();
        ASSERT_TRUE(raisedRecord->GetOutputPortIndex().IsSet());
        EXPECT_EQ(raisedRecord->GetOutputPortIndex().GetValue(), 12);
    });
    EXPECT_TRUE(derived0.ClearChangeFlags(true));
    EXPECT_NE(raisedRecord, nullptr);
    EXPECT_FALSE(derived0.GenerateModelChanges());
    EXPECT_EQ(derived0.GetOutputPortIndex(), 12);
    ASSERT_TRUE(derived1.GenerateModelChanges());
    EXPECT_TRUE(derived1.GenerateModelChanges()->GetRemoteTally().GetValue());
}

TEST_F(ListFixture, AssignmentGroupMembersAddAndRemove)
{
    AssignmentGroup live(context, events, 0);
    AssignmentGroupModel received(0);
    received.members = std::vector<AssignmentGroupMember>{{0, IntercomDefinitions::FunctionType::Port, 1},
                                                          {0, IntercomDefinitions::FunctionType::Port, 2}};
    live.Update(received);
    AssignmentGroup derived(context, events, 0, &live);

    AssignmentGroupModel edit(0);
    AssignmentGroupMember removed(0, IntercomDefinitions::FunctionType::Port, 1);
    removed.change = AssignmentGroupMember::ChangeOperation::Delete;
    AssignmentGroupMember added(2, IntercomDefinitions::FunctionType::AutoDial, 5000);
    AssignmentGroupMember present(0, IntercomDefinitions::FunctionType::Port, 2);
    edit.members = std::vector<AssignmentGroupMember>{removed, added, present};
    auto changed = derived.ApplyChange(edit, false, false);
    ASSERT_TRUE(changed);
    // Adding a member that is already one changes nothing.
    EXPECT_EQ(changed->members.GetValue().size(), 2u);

    auto view = derived.GenerateModel();
    ASSERT_TRUE(view);
    const std::vector<AssignmentGroupMember> held = view->members.GetValue();
    const std::vector<FunctionAddressModel> members(held.begin(), held.end());
    EXPECT_EQ(members, (std::vector<FunctionAddressModel>{{0, IntercomDefinitions::FunctionType::Port, 2},
                                                          {2, IntercomDefinitions::FunctionType::AutoDial, 5000}}));

    // A fresh full list from the matrix replaces the live membership.
    AssignmentGroupModel refreshed(0);
    refreshed.members = std::vector<AssignmentGroupMember>{{0, IntercomDefinitions::FunctionType::Port, 7}};
    live.Update(refreshed);
    EXPECT_EQ(live.GenerateModel()->members.GetValue().size(), 1u);
}

TEST(AssignmentGroupMemberTypes, ValidTypes)
{
    using T = IntercomDefinitions::FunctionType;
    for (T type : {T::Port, T::PartyLine, T::Relay, T::AutoDial, T::AssignmentGroup, T::IFBSL}) {
        EXPECT_TRUE(AssignmentGroup::ValidateAssignmentGroupMemberFunctionType({0, type, 0})) << type;
    }
    for (T type : {T::SPCL, T::MatrixName, T::LookupAlpha, static_cast<T>(15), T::DIM}) {
        EXPECT_FALSE(AssignmentGroup::ValidateAssignmentGroupMemberFunctionType({0, type, 0})) << type;
    }
}

TEST_F(ListFixture, GenerateModelWaitsForDataAndEndsOnTimeOut)
{
    SpecialList live(context, events, 2);
    SpecialList derived(context, events, 2, &live);
    EXPECT_FALSE(derived.GenerateModel()); // 30 "seconds" of 1 ms

    context.lock->SetSecondLength(std::chrono::milliseconds(1000));
    std::thread feeder([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        SpecialListModel received(2);
        received.GetPortParticipationList()[4] = true;
        received.GetGenericFunctions()[0] = {0, IntercomDefinitions::FunctionType::Relay, 3};
        live.Update(received);
    });
    auto record = derived.GenerateModel();
    feeder.join();
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->GetPortParticipationList().at(4));
    EXPECT_EQ(record->GetGenericFunctions().at(0).GetFunctionIndex(), 3);
}

TEST_F(ListFixture, IFBSpecialListRoundTripsThroughEdits)
{
    IFBSpecialList live(context, events, 1);
    IFBSpecialListModel received(1);
    received.GetIFBParticipationList()[0] = true;
    live.Update(received);
    IFBSpecialList derived(context, events, 1, &live);

    IFBSpecialListModel edit(1);
    edit.GetIFBParticipationList()[0] = false;
    edit.GetListenSourcePortIndex() = 0xFFFF;
    auto changed = derived.ApplyChange(edit, true, false);
    ASSERT_TRUE(changed);
    EXPECT_FALSE(changed->GetIFBParticipationList().at(0));
    std::vector<PreviewChangeItem> items;
    derived.GenerateChangeList(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].GetText(), "IFBSL[2] IFB[1] \"true\" -> \"false\"");
    EXPECT_EQ(items[1].GetText(), "IFBSL[2] ListenSource \"\" -> \"none\"");
}

// A file's first read kept as its record tells a later read only what that
// read changed, as a first read taken whole does; one that somebody hears is
// taken and told at once.
TEST_F(ListFixture, AFileReadKeptAsItsRecordMeetsLaterReadsAsAReadTakenWhole)
{
    const PartyLineModel first = PartyLineOf({{1, {true, true}}, {2, {false, true}}}, false);
    const PartyLineModel second = PartyLineOf({{1, {true, true}}, {2, {true, true}}}, false);
    std::vector<PartyLineModel> told[2];
    for (const bool fromFile : {false, true}) {
        auto ownEvents = std::make_shared<IntercomConfigurationEvents>();
        PartyLine live(context, ownEvents, 3);
        if (fromFile)
            live.TakeFileRecord(first);
        else
            live.Update(first);
        auto subscription = ownEvents->partyLineChanged.Subscribe(
            [&](uint16_t, PartyLineModel* record) { told[fromFile].push_back(*record); });
        live.Update(second);
        auto record = live.GenerateModel();
        ASSERT_TRUE(record);
        EXPECT_EQ(*record, second);
    }
    ASSERT_EQ(told[1].size(), 1u);
    EXPECT_EQ(told[1], told[0]);
    EXPECT_EQ(FlagsOf(&told[1][0], 2), "m-t1l-");
    EXPECT_EQ(FlagsOf(&told[1][0], 1), "");

    int heard = 0;
    auto subscription = events->partyLineChanged.Subscribe([&](uint16_t, PartyLineModel*) { ++heard; });
    PartyLine listened(context, events, 3);
    listened.TakeFileRecord(first);
    EXPECT_EQ(heard, 1);
}

} // namespace
