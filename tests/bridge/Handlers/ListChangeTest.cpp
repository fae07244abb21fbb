// List edits through the dispatch, as tables of (request) -> (result, item,
// counters, pending edit), and the undo that reaches the client as an update.
#include "ListTestSupport.h"

#include "Handlers/BrimbleClientAssignmentGroupInterface.h"
#include "Handlers/BrimbleClientIFBSpecialListInterface.h"
#include "Handlers/BrimbleClientSpecialListInterface.h"
#include "Utility/PreviewChangeItem.h"

namespace ListTest {
namespace {

using namespace BrimbleMessages;
using Data::PartyLine;
using Data::PartyLineMember;

PartyLine Line(int index, std::vector<std::tuple<int, bool>> members)
{
    PartyLine line(index);
    std::vector<PartyLineMember> list;
    for (const auto& [port, talker] : members) {
        PartyLineMember member(port);
        member.SetIsMember(true);
        member.SetIsTalker(talker);
        list.push_back(member);
    }
    line.SetPartyLineMemberList(list);
    return line;
}

class ListChange : public ListFixture {
protected:
    // Whether the client configuration holds a pending edit of that entry.
    template <typename Get>
    bool Pending(Get get)
    {
        return OnWorker([this, get] { return get(*self->GetConfig())->GenerateModelChanges() != nullptr; });
    }
    static int Counter(const Data::ChangeStatistics& statistics, BrimbleAPI::ResourceType type, int index)
    {
        const auto* counter = statistics.FindResourceCounter(type, index);
        return counter != nullptr ? counter->GetPendingChangeCount() : -1;
    }
};

TEST_F(ListChange, PartyLineEdits)
{
    Open();
    PartyLine transientOnly = Line(3, {});
    PartyLineMember active(20);
    active.SetIsMember(true);
    transientOnly.SetTransientPartyLineMemberList({active});
    struct Case {
        const char* name;
        PartyLine line;
        int result;
        bool item;    // the response carries what changed
        int counter;  // pending count of the party line's counter
        bool pending; // the entry holds a pending edit afterwards
    };
    const Case cases[] = {
        {"a new talking member (one edit)", Line(2, {{7, true}}), 1, true, 1, true},
        {"the same again changes nothing", Line(2, {{7, true}}), 1, false, 1, true},
        {"index equal to the count", Line(6, {{7, true}}), 2, false, 0, false},
        {"port equal to the port count", Line(4, {{32, false}}), 2, false, 0, false},
        {"the transient list is not read", transientOnly, 1, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto response = Ask<PartyLineChangeResponse>(PartyLineChangeRequest(c.line));
        ASSERT_TRUE(response);
        EXPECT_EQ(static_cast<int>(response->GetResult()), c.result);
        EXPECT_EQ(!response->GetPartyLine().GetPartyLineMemberList().empty(), c.item);
        EXPECT_EQ(Counter(response->GetChangeStatistics(), BrimbleAPI::ResourceType::PartyLine, c.line.GetIndex()),
                  c.counter)
            << "a counter for the edited index, valid or not";
        const auto index = static_cast<uint16_t>(c.line.GetIndex());
        if (index < 6) {
            EXPECT_EQ(Pending([index](auto& config) { return config.GetPartyLine(index); }), c.pending);
        }
    }
    EXPECT_TRUE(home.WaitForLog("Sending PartyLineChangeResponse {Result=Success, Changes=1}"));
    EXPECT_TRUE(home.WaitForLog("Sending PartyLineChangeResponse {Result=GeneralFailure, Changes=0}"));

    // Port 2 is a live member of party line 2; taking it out and undoing
    // every edit (each valid one was recorded, also those that changed
    // nothing) restores it and tells the client.
    PartyLine out(2);
    PartyLineMember leaving(2);
    leaving.SetIsMember(false);
    out.SetPartyLineMemberList({leaving});
    ASSERT_TRUE(Ask<PartyLineChangeResponse>(PartyLineChangeRequest(out)));
    int undone = 1;
    while (OnWorker([this] { return self->GetActionTracker().Undo(); }))
        ++undone;
    EXPECT_EQ(undone, 4);
    auto update = NextOf<PartyLineUpdate>();
    ASSERT_TRUE(update);
    EXPECT_EQ(update->GetPartyLine().GetIndex(), 2);
    ASSERT_EQ(update->GetPartyLine().GetPartyLineMemberList().size(), 1u);
    EXPECT_TRUE(update->GetPartyLine().GetPartyLineMemberList()[0].GetIsMember().GetValue());
    EXPECT_FALSE(Pending([](auto& config) { return config.GetPartyLine(2); }));
    EXPECT_TRUE(home.WaitForLog("Sending PartyLineUpdate {Index=2}"));
}

// "port:m1t-l0": a member's flags as set, "-" where a flag is not set.
template <typename Flag>
char FlagText(const Flag& flag)
{
    return !flag.IsSet() ? '-' : (flag.GetValue() ? '1' : '0');
}
std::vector<std::string> MembersOf(const PartyLine& line)
{
    std::vector<std::string> members;
    for (const auto& m : line.GetPartyLineMemberList())
        members.push_back(std::to_string(m.GetIndex()) + ":m" + FlagText(m.GetIsMember()) + "t"
                          + FlagText(m.GetIsTalker()) + "l" + FlagText(m.GetIsListener()));
    return members;
}
std::vector<std::string> MembersOf(const Kelto::Model::PartyLineModel& line)
{
    std::vector<std::string> members;
    for (const auto& [port, entry] : line.GetPortEntries())
        members.push_back(std::to_string(port) + ":m" + FlagText(entry.IsMember()) + "t" + FlagText(entry.IsTalker())
                          + "l" + FlagText(entry.IsListener()));
    return members;
}

// The client sends one member and one flag per request; each adds to the
// line's pending record, which reads back whole and is applied as one, with
// every edited port's talk and listen.
TEST_F(ListChange, OneMemberEditsAtATimeAreReadBackTogether)
{
    Open(); // port 2 is a member of party line 2
    auto edit = [](int port, bool member, std::optional<bool> talker, std::optional<bool> listener) {
        PartyLineMember m(port);
        m.SetIsMember(member);
        if (talker)
            m.SetIsTalker(*talker);
        if (listener)
            m.SetIsListener(*listener);
        PartyLine line(2);
        line.SetPartyLineMemberList({m});
        return line;
    };
    const PartyLine edits[] = {
        edit(7, true, std::nullopt, true),  // added as a listener
        edit(7, true, true, std::nullopt),  // made a talker
        edit(7, true, std::nullopt, false), // no longer a listener
        edit(2, false, std::nullopt, std::nullopt),
        edit(9, true, std::nullopt, true),
    };
    for (const PartyLine& line : edits) {
        auto response = Ask<PartyLineChangeResponse>(PartyLineChangeRequest(line));
        ASSERT_TRUE(response);
        ASSERT_EQ(static_cast<int>(response->GetResult()), 1);
    }
    const std::vector<std::string> expected = {"2:m0t-l-", "7:m1t1l0", "9:m1t-l1"};

    PartyLineRequest read;
    read.SetRequestType(static_cast<BrimbleAPI::EditorRequestType>(0));
    read.SetIndex(2);
    read.SetRequestId(2);
    auto answer = Ask<PartyLineResponse>(read);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->GetResponseId(), 2);
    ASSERT_EQ(answer->GetPartyLines().size(), 1u);
    EXPECT_EQ(MembersOf(answer->GetPartyLines()[0]), expected);

    OnWorker([this] {
        Data::ChangeStatistics statistics;
        self->GetBrimblePartyLineInterface().ProcessApplyChangesRequest(statistics, MakeChangeRequest(0));
    });
    auto sent = Intercom()->Take<OrvelComm::PartyLineChange>();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0]->GetModels().size(), 1u);
    ASSERT_EQ(sent[0]->GetModels().count(2), 1u);
    // Sent, each port carries all three flags: a removed member neither talks
    // nor listens, and what an edit left out is the port's shown value.
    EXPECT_EQ(MembersOf(*sent[0]->GetModels().at(2)), (std::vector<std::string>{"2:m0t0l0", "7:m1t1l0", "9:m1t0l1"}));
    EXPECT_FALSE(Pending([](auto& config) { return config.GetPartyLine(2); }));
}

// One request of the user is one edit, however many flags the matrix needs
// with it: a member named alone also listens, a port that only talks is a
// member. The count and the preview show the user's edit; the answer shows
// a new or removed member with all its flags; the apply sends the port whole.
// Live party line 2: port 2 listens, port 3 talks and listens.
TEST_F(ListChange, APartyLineEditCountsOnceAndIsAnsweredAndSentWhole)
{
    auto model = MakeModel();
    auto& line = model.partyLines[2];
    line.GetPortEntries().clear();
    for (const auto& [port, talker, listener] : {std::tuple<uint16_t, bool, bool>{2, false, true}, {3, true, true}}) {
        auto& entry = line.GetPortEntry(port);
        entry.IsMember() = true;
        entry.IsTalker() = talker;
        entry.IsListener() = listener;
    }
    Open(model);
    struct Case {
        const char* name;
        int port;
        std::optional<bool> member, talker, listener; // as the request names them
        const char* answered;                          // the response's member
        const char* line;                              // the one preview line
        const char* sent;                              // the port as the apply sends it
    };
    const Case cases[] = {
        {"member alone", 7, true, std::nullopt, std::nullopt, "7:m1t0l1", "Port[8].IsMember \"false\" -> \"true\"",
         "7:m1t0l1"},
        {"talker alone", 7, std::nullopt, true, std::nullopt, "7:m1t1l0", "Port[8].IsTalker \"false\" -> \"true\"",
         "7:m1t1l0"},
        {"listener alone", 7, std::nullopt, std::nullopt, true, "7:m1t0l1",
         "Port[8].IsListener \"false\" -> \"true\"", "7:m1t0l1"},
        {"member and listener (the client's add)", 7, true, std::nullopt, true, "7:m1t0l1",
         "Port[8].IsMember \"false\" -> \"true\"", "7:m1t0l1"},
        {"member and talker", 7, true, true, std::nullopt, "7:m1t1l0", "Port[8].IsMember \"false\" -> \"true\"",
         "7:m1t1l0"},
        {"a listener made a talker", 2, true, true, std::nullopt, "2:m-t1l-",
         "Port[3].IsTalker \"false\" -> \"true\"", "2:m1t1l1"},
        {"the last flag off removes the member", 2, true, std::nullopt, false, "2:m0t0l0",
         "Port[3].IsListener \"true\" -> \"false\"", "2:m0t0l0"},
        {"a removed member", 3, false, std::nullopt, std::nullopt, "3:m0t0l0",
         "Port[4].IsMember \"true\" -> \"false\"", "3:m0t0l0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PartyLineMember m(c.port);
        if (c.member)
            m.SetIsMember(*c.member);
        if (c.talker)
            m.SetIsTalker(*c.talker);
        if (c.listener)
            m.SetIsListener(*c.listener);
        PartyLine edit(2);
        edit.SetPartyLineMemberList({m});
        auto response = Ask<PartyLineChangeResponse>(PartyLineChangeRequest(edit));
        ASSERT_TRUE(response);
        ASSERT_EQ(static_cast<int>(response->GetResult()), 1);
        EXPECT_EQ(MembersOf(response->GetPartyLine()), std::vector<std::string>{c.answered});
        EXPECT_EQ(response->GetPendingPartyLineChangeCount(), 1);
        EXPECT_EQ(response->GetChangeStatistics().GetPendingChangeCount(), 1);
        const auto lines = OnWorker([this] {
            std::vector<OrvelBridge::PreviewChangeItem> items;
            self->GetConfig()->GenerateChangeList(items);
            return OrvelBridge::PreviewChangeItem::ToStringList(items);
        });
        EXPECT_EQ(lines, std::vector<std::string>{std::string("PartyLine[3] ") + c.line});

        OnWorker([this] {
            Data::ChangeStatistics statistics;
            return self->GetBrimblePartyLineInterface().ProcessApplyChangesRequest(statistics, MakeChangeRequest(0));
        });
        auto sent = Intercom()->Take<OrvelComm::PartyLineChange>();
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_EQ(sent[0]->GetModels().count(2), 1u);
        EXPECT_EQ(MembersOf(*sent[0]->GetModels().at(2)), std::vector<std::string>{c.sent});
    }
}

Data::SpecialMember SpecialList(int index, int slot, int matrix, BrimbleAPI::ResourceType type, int resource)
{
    Data::SpecialMember item(index);
    item.SetRelays({Data::SpecialMemberRelay(slot, Data::KeyAssignment(-1, matrix, type, resource))});
    return item;
}

TEST_F(ListChange, SpecialListGenericFunctionsAndIndexes)
{
    Open(); // 16 relays, 3 special lists
    using T = BrimbleAPI::ResourceType;
    struct Case {
        const char* name;
        Data::SpecialMember item;
        int result;
    };
    Data::SpecialMember ports(1);
    Data::PortMember member(31);
    member.SetIsMember(true);
    ports.SetPortMembers({member});
    const Case cases[] = {
        {"relay equal to the relay count", SpecialList(0, 2, 0, T::Relay, 16), 2},
        {"last relay", SpecialList(0, 2, 0, T::Relay, 15), 1},
        {"SPCL function 0", SpecialList(0, 3, 0, T::SPCL, 0), 1},
        {"SPCL function 1", SpecialList(0, 3, 0, T::SPCL, 1), 2},
        {"relay of matrix 1", SpecialList(0, 3, 1, T::Relay, 0), 2},
        {"slot 4, past the four a matrix holds", SpecialList(0, 4, 0, T::Relay, 1), 2},
        {"slot -1", SpecialList(0, -1, 0, T::Relay, 1), 2},
        {"index equal to the count", SpecialList(3, 0, 0, T::SPCL, 0), 2},
        {"last port", ports, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto response = Ask<SpecialListChangeResponse>(SpecialListChangeRequest(c.item));
        ASSERT_TRUE(response);
        EXPECT_EQ(static_cast<int>(response->GetResult()), c.result);
    }
    // What was taken reads back with its level index -1.
    SpecialListRequest read(0);
    auto answer = Ask<SpecialListResponse>(read);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->GetSpecialListMembers().size(), 1u);
    const auto& relays = answer->GetSpecialListMembers()[0].GetRelays();
    ASSERT_EQ(relays.size(), 2u);
    EXPECT_EQ(relays[0].GetIndex(), 2);
    EXPECT_EQ(relays[0].GetRelayAssignment().GetResourceIndex(), 15);
    EXPECT_EQ(relays[1].GetRelayAssignment().GetResourceType(), T::SPCL);
    EXPECT_EQ(relays[1].GetRelayAssignment().GetLevelIndex(), -1);
}

TEST_F(ListChange, IFBSpecialListMembersAndListenSource)
{
    Open(); // 4 IFBs, 32 ports
    struct Case {
        const char* name;
        int ifb;
        std::optional<int> listen;
        int result;
    };
    const Case cases[] = {
        {"no listen source", 3, -1, 1},
        {"listen port 31", 0, 31, 1},
        {"listen port equal to the port count", 0, 32, 2},
        {"IFB equal to the IFB count", 4, std::nullopt, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data::IFBSpecialMember item(1);
        Data::IFBMember member(c.ifb);
        member.SetIsMember(true);
        item.SetIFBML({member});
        if (c.listen)
            item.SetListenSourceIndex(*c.listen);
        auto response = Ask<IFBSpecialListChangeResponse>(IFBSpecialListChangeRequest(item));
        ASSERT_TRUE(response);
        EXPECT_EQ(static_cast<int>(response->GetResult()), c.result);
        EXPECT_GE(Counter(response->GetChangeStatistics(), BrimbleAPI::ResourceType::IFBSL, 1), 0);
    }
}

Data::AssignmentGroup Group(int matrix, int type, int index)
{
    Data::AssignmentGroup group(0);
    group.SetMemberList({Data::AssignmentGroupMember(matrix, static_cast<BrimbleAPI::ResourceType>(type), index, false)});
    return group;
}

TEST_F(ListChange, AssignmentGroupMembers)
{
    Open(); // 32 ports in matrix 0's port list
    struct Case {
        const char* name;
        Data::AssignmentGroup group;
        int result;
    };
    const Case cases[] = {
        {"another matrix: only the type is checked", Group(2, 12, 5000), 1},
        {"matrix name", Group(0, 7, 0), 2},
        {"type 15", Group(0, 15, 0), 2},
        {"port equal to the port list count", Group(0, 0, 32), 2},
        {"last port", Group(0, 0, 31), 1},
        {"a type matrix 0 has no list of", Group(0, 5, 900), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto response = Ask<AssignmentGroupChangeResponse>(AssignmentGroupChangeRequest(c.group));
        ASSERT_TRUE(response);
        EXPECT_EQ(static_cast<int>(response->GetResult()), c.result);
    }

    // An empty member list with the scroll option changes only the option.
    Data::AssignmentGroup scroll(1);
    scroll.SetMemberOnlyScrollEnabled(true);
    auto response = Ask<AssignmentGroupChangeResponse>(AssignmentGroupChangeRequest(scroll));
    ASSERT_TRUE(response);
    EXPECT_EQ(static_cast<int>(response->GetResult()), 1);
    EXPECT_TRUE(response->GetAssignmentGroup().IsMemberOnlyScrollEnabled().GetValue());
    EXPECT_TRUE(response->GetAssignmentGroup().GetMemberList().empty());
    auto pending = OnWorker([this] { return self->GetConfig()->GetAssignmentGroup(1)->GenerateModelChanges(); });
    ASSERT_TRUE(pending);
    EXPECT_FALSE(pending->members.IsSet());
    EXPECT_TRUE(pending->memberOnlyScrollEnable.GetValue());
}

// Every read is answered: an assignment group read that built nothing
// answers an empty list (after the time-out errors of the groups it missed).
TEST_F(ListChange, AnAssignmentGroupReadThatBuiltNothingIsAnsweredEmpty)
{
    Sizes sizes;
    sizes.specialLists = 0;
    auto model = MakeModel(sizes);
    model.assignmentGroups.clear(); // three groups that never get data
    Open(model);
    SetSecondLength(5ms);
    EXPECT_FALSE(NextOf<AssignmentGroupResponse>(1ms));
    client->Send(Write(AssignmentGroupRequest()));
    auto groups = NextOf<AssignmentGroupResponse>(2s);
    ASSERT_TRUE(groups);
    EXPECT_TRUE(groups->GetAssignmentGroup().empty());
    EXPECT_TRUE(home.WaitForLog("  Error: Assignment Group data not yet populated..."));

    auto answer = Ask<SpecialListResponse>(SpecialListRequest());
    ASSERT_TRUE(answer) << "a read of no special lists is answered, empty";
    EXPECT_TRUE(answer->GetSpecialListMembers().empty());
}

} // namespace
} // namespace ListTest
