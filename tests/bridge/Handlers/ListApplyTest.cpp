// Apply and clear of pending list edits, called on the worker as the change
// request handler calls them: which entries take part, what the data source
// receives, which counters are made and what stays pending.
#include "ListTestSupport.h"

#include "Handlers/BrimbleClientAssignmentGroupInterface.h"
#include "ClientModelLink.h"
#include "Handlers/BrimbleClientIFBInterface.h"

namespace ListTest {
namespace {

using namespace BrimbleMessages;
using Address = Data::ResourceAddress;
using T = BrimbleAPI::ResourceType;

class ListApply : public ListFixture {
protected:
    // Party lines 3 and 5 get port 20 as a member.
    void EditPartyLines()
    {
        for (int index : {3, 5}) {
            Data::PartyLine line(index);
            Data::PartyLineMember member(20);
            member.SetIsMember(true);
            line.SetPartyLineMemberList({member});
            auto response = Ask<PartyLineChangeResponse>(PartyLineChangeRequest(line));
            ASSERT_TRUE(response);
            ASSERT_EQ(static_cast<int>(response->GetResult()), 1);
        }
    }
    std::vector<int> PendingPartyLines()
    {
        return OnWorker([this] {
            std::vector<int> pending;
            for (uint16_t i = 0; i < 6; ++i)
                if (self->GetConfig()->GetPartyLine(i)->GenerateModelChanges())
                    pending.push_back(i);
            return pending;
        });
    }
    // Runs apply (even types) or clear (odd types) of the party line area.
    std::vector<std::pair<int, int>> Run(const ChangeRequest& request)
    {
        return OnWorker([this, request] {
            Data::ChangeStatistics statistics;
            auto& handler = self->GetBrimblePartyLineInterface();
            if (static_cast<int>(request.GetType()) % 2 == 0)
                handler.ProcessApplyChangesRequest(statistics, request);
            else
                handler.ProcessClearChangesRequest(statistics, request);
            std::vector<std::pair<int, int>> counters;
            for (const auto& counter : statistics.GetResourceChangeCounts())
                counters.emplace_back(static_cast<int>(counter.GetResourceAddress().GetResourceType()),
                                      counter.GetResourceAddress().GetResourceIndex());
            return counters;
        });
    }
    std::vector<int> SentPartyLines()
    {
        std::vector<int> indexes;
        for (const auto& change : Intercom()->Take<OrvelComm::PartyLineChange>())
            for (const auto& entry : change->GetModels())
                indexes.push_back(entry.first);
        return indexes;
    }
};

TEST_F(ListApply, SelectedEntriesAreSentOrDroppedByChangeType)
{
    Open();
    struct Case {
        const char* name;
        ChangeRequest request;
        std::vector<std::pair<int, int>> counters;
        std::vector<int> sent;
        std::vector<int> pending;
        bool updates; // a clear tells the client
    };
    const std::vector<std::pair<int, int>> none;
    const Case cases[] = {
        {"resource-specific of matrix 1 selects nothing", MakeChangeRequest(2, {Address(1, T::PartyLine, 3)}), none, {},
         {3, 5}, false},
        {"resource-specific of another type", MakeChangeRequest(2, {Address(0, T::IFB, 3)}), none, {}, {3, 5}, false},
        {"resource-specific party line 3", MakeChangeRequest(2, {Address(0, T::PartyLine, 3)}), {{1, 3}}, {3}, {5},
         false},
        {"clear resource-specific with no resources", MakeChangeRequest(3), none, {}, {5}, false},
        {"clear resource-specific party line 5", MakeChangeRequest(3, {Address(0, T::PartyLine, 5)}), {{1, 5}}, {}, {},
         true},
        {"frame mapping (14) is not a list change", MakeChangeRequest(14), none, {}, {3, 5}, false},
        {"all changes", MakeChangeRequest(0), {{1, 3}, {1, 5}}, {3, 5}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (PendingPartyLines().empty())
            EditPartyLines();
        Drain(50ms);
        EXPECT_EQ(Run(c.request), c.counters);
        EXPECT_EQ(SentPartyLines(), c.sent);
        EXPECT_EQ(PendingPartyLines(), c.pending);
        const auto messages = Drain();
        EXPECT_EQ(std::count(messages.begin(), messages.end(), "PartyLineUpdate") > 0, c.updates);
    }
}

// Party line 4 was never read: a talker edit there cannot become a code
// without its listen flag. The apply is not answered Success, and that edit
// stays pending while the others go out.
TEST_F(ListApply, AnEditThatNeedsUnreadValuesStaysPendingAndTheApplyFails)
{
    auto model = MakeModel();
    model.partyLines.erase(4);
    Open(model);
    const auto talker = [](int index, int port) {
        Data::PartyLine line(index);
        Data::PartyLineMember member(port);
        member.SetIsMember(true);
        member.SetIsTalker(true);
        line.SetPartyLineMemberList({member});
        return PartyLineChangeRequest(line);
    };
    for (int index : {3, 4}) {
        auto response = Ask<PartyLineChangeResponse>(talker(index, 7));
        ASSERT_TRUE(response);
        ASSERT_EQ(static_cast<int>(response->GetResult()), 1);
    }
    auto applied = Ask<ChangeResponse>(ChangeRequest(BrimbleAPI::ChangeType::AllChanges));
    ASSERT_TRUE(applied);
    EXPECT_EQ(applied->GetStatus(), BrimbleAPI::MessageStatus::GeneralFailure);
    EXPECT_EQ(SentPartyLines(), std::vector<int>{3});
    EXPECT_EQ(PendingPartyLines(), std::vector<int>{4});
    EXPECT_TRUE(home.WaitForLog("Party Line 5: its edits need values not read yet; they stay pending"));
}

// An IFB's input and output ports reach the matrix in one entry: an edit of
// one goes out with the other's shown value (live: IFB i takes port i + 1 in
// and puts port 10 + i out). On an IFB never read the other is not known: the
// edit stays pending and the apply is not answered Success.
TEST_F(ListApply, AnIFBPortEditIsSentWithTheOtherPort)
{
    auto model = MakeModel();
    model.ifbs.erase(3);
    Open(model);
    struct Case {
        const char* name;
        int ifb;
        std::optional<int> input, output; // as the client sends them
        BrimbleAPI::MessageStatus status;
        std::optional<std::pair<int, int>> sent; // the entry's input and output
    };
    using S = BrimbleAPI::MessageStatus;
    const Case cases[] = {
        {"input only", 1, 5, std::nullopt, S::Success, std::pair{5, 11}},
        {"output only", 2, std::nullopt, 20, S::Success, std::pair{3, 20}},
        {"both", 0, 7, 8, S::Success, std::pair{7, 8}},
        {"input only of an IFB never read", 3, 5, std::nullopt, S::GeneralFailure, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data::IFB ifb(c.ifb);
        if (c.input)
            ifb.SetInputPort(*c.input);
        if (c.output)
            ifb.SetOutputPort(*c.output);
        auto edited = Ask<IFBChangeResponse>(IFBChangeRequest(ifb));
        ASSERT_TRUE(edited);
        ASSERT_EQ(static_cast<int>(edited->GetResult()), 1);
        auto applied = Ask<ChangeResponse>(ChangeRequest(BrimbleAPI::ChangeType::AllChanges));
        ASSERT_TRUE(applied);
        EXPECT_EQ(applied->GetStatus(), c.status);
        std::optional<std::pair<int, int>> sent;
        for (const auto& change : Intercom()->Take<OrvelComm::IFBChange>()) {
            const auto found = change->GetModels().find(static_cast<uint16_t>(c.ifb));
            ASSERT_NE(found, change->GetModels().end());
            const auto& record = *found->second;
            ASSERT_TRUE(record.GetInputPortIndex().IsSet() && record.GetOutputPortIndex().IsSet());
            sent = std::pair<int, int>(record.GetInputPortIndex().GetValue(), record.GetOutputPortIndex().GetValue());
        }
        EXPECT_EQ(sent, c.sent);
        const bool pending = OnWorker([this, c] { return self->GetConfig()->GetIFB(c.ifb)->GenerateModelChanges() != nullptr; });
        EXPECT_EQ(pending, !c.sent) << "an edit not sent stays pending";
        ASSERT_TRUE(Ask<ChangeResponse>(ChangeRequest(BrimbleAPI::ChangeType::ClearAll)));
    }
}

// A refused apply gives the connection's edits back, and its message says
// what became of them: pending again, not restored because the connection
// edited the party line again meanwhile, or none of them were its own. Edits
// given back are then sent as a merge's answer is, so that the client marks
// them pending again (its apply answer took the marks off).
TEST_F(ListApply, ARefusedApplySaysWhatBecameOfTheEdits)
{
    Open();
    const auto tally = [this](bool local) {
        Data::PartyLine line(3);
        (local ? line.SetLocalTally(Data::EnabledBoolState(true, true))
               : line.SetTrunkTally(Data::EnabledBoolState(true, true)));
        return Ask<PartyLineChangeResponse>(PartyLineChangeRequest(line)) != nullptr;
    };
    struct Case {
        const char* name;
        bool ownEdits;   // the refused batch held this connection's edits
        bool editAgain;  // the party line was edited again before the refusal
        const char* text;
        std::vector<int> pending;
        bool marked;  // the pending edits are sent again
    };
    const Case cases[] = {
        {"given back", true, false, "Changes not applied: NAK. The edits are pending again.", {3}, true},
        {"edited again since", true, true, "Changes not applied: NAK. No edits were restored.", {3}, false},
        {"none of its own", false, false, "Changes not applied: NAK. None of them were this connection's edits.", {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(tally(true));
        const auto snapshot = OnWorker([this] { return ModelLink::SnapshotEdits(*self->GetConfig()); });
        auto applied = Ask<ChangeResponse>(ChangeRequest(BrimbleAPI::ChangeType::AllChanges));
        ASSERT_TRUE(applied);
        ASSERT_TRUE(PendingPartyLines().empty());
        if (c.editAgain) {
            ASSERT_TRUE(tally(false));
        }
        Drain(50ms);
        std::vector<OrvelBridge::IntercomSessionSource::AppliedEdits> edits;
        if (c.ownEdits)
            edits.push_back(snapshot);
        Intercom()->GetChangesRefusedEvent()("NAK", edits);
        auto refused = NextOf<MessageResponse>();
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->GetStatus(), BrimbleAPI::MessageStatus::IntercomFailure);
        EXPECT_EQ(refused->GetErrorMessage(), c.text);
        EXPECT_EQ(PendingPartyLines(), c.pending);
        const auto marks = NextOf<MergeConfigurationFileResponse>(c.marked ? 5s : 300ms);
        ASSERT_EQ(marks != nullptr, c.marked);
        if (marks) {
            EXPECT_EQ(marks->GetResult(), BrimbleAPI::MergeConfigurationFileResult::Success);
            ASSERT_EQ(marks->GetPartyLineChanges().size(), 1u);
            const auto& line = marks->GetPartyLineChanges()[0];
            EXPECT_EQ(line.GetIndex(), 3);
            ASSERT_TRUE(line.GetLocalTally().IsSet()) << "the edit given back";
            EXPECT_TRUE(line.GetLocalTally().GetValue().GetIsSet());
            EXPECT_FALSE(line.GetTrunkTally().IsSet()) << "nothing the connection did not edit";
            EXPECT_TRUE(marks->GetPortChanges().empty());
            EXPECT_TRUE(marks->GetResourceChanges().empty());
            EXPECT_EQ(marks->GetChangeStatistics().GetPendingChangeCount(), 1);
            const auto* counter = marks->GetChangeStatistics().FindResourceCounter(T::PartyLine, 3);
            ASSERT_TRUE(counter);
            EXPECT_EQ(counter->GetPendingChangeCount(), 1);
        }
        ASSERT_TRUE(Ask<ChangeResponse>(ChangeRequest(BrimbleAPI::ChangeType::ClearAll)));
    }
    EXPECT_TRUE(home.WaitForLog("Changes refused by the intercom (NAK); The edits are pending again."));
    EXPECT_TRUE(home.WaitForLog("Sending the pending edits again {Changes=1}"));
}

// What a refused apply gave back reaches the client as each edit was made:
// a port's name, a port option and a party line member, each with only what
// the edit changed, and the counts the client shows.
TEST_F(ListApply, ThePendingEditsSentAfterARefusalHoldEachEditAsItWasMade)
{
    Open();
    Data::Resource name(2, 0, T::PointToPoint);
    name.GetAlphas().SetAlpha4("NEW2");
    ResourceChangeRequest names;
    names.SetResources({name});
    ASSERT_TRUE(Ask<ResourceChangeResponse>(names));
    Data::Port port(4);
    port.SetDoNotInterrupt(Data::EnabledBoolState(true, true));
    ASSERT_TRUE(Ask<PortChangeResponse>(PortChangeRequest(port)));
    Data::PartyLine line(1);
    Data::PartyLineMember member(6);
    member.SetIsMember(true);
    line.SetPartyLineMemberList({member});
    ASSERT_TRUE(Ask<PartyLineChangeResponse>(PartyLineChangeRequest(line)));
    const auto snapshot = OnWorker([this] { return ModelLink::SnapshotEdits(*self->GetConfig()); });
    auto pendingBefore = Ask<ChangeResponse>(ChangeRequest(BrimbleAPI::ChangeType::ClearResourceSpecific));
    ASSERT_TRUE(pendingBefore);
    ASSERT_TRUE(Ask<ChangeResponse>(ChangeRequest(BrimbleAPI::ChangeType::AllChanges)));
    const std::vector<OrvelBridge::IntercomSessionSource::AppliedEdits> refused{snapshot};
    Intercom()->GetChangesRefusedEvent()("NAK", refused);

    const auto marks = NextOf<MergeConfigurationFileResponse>();
    ASSERT_TRUE(marks);
    ASSERT_EQ(marks->GetResourceChanges().size(), 1u);
    const Data::Resource& named = marks->GetResourceChanges()[0];
    EXPECT_EQ(named.GetResourceType(), T::PointToPoint);
    EXPECT_EQ(named.GetResourceIndex(), 2);
    EXPECT_EQ(named.GetAlphas().GetAlpha4().GetValue(), "NEW2");
    EXPECT_FALSE(named.GetAlphas().GetAlpha6().IsSet()) << "only the name that was edited";

    ASSERT_EQ(marks->GetPortChanges().size(), 1u);
    const Data::Port& option = marks->GetPortChanges()[0];
    EXPECT_EQ(option.GetPortIndex(), 4);
    ASSERT_TRUE(option.GetDoNotInterrupt().IsSet());
    EXPECT_TRUE(option.GetDoNotInterrupt().GetValue().GetIsSet());
    EXPECT_FALSE(option.GetToneEnabled().IsSet()) << "only the option that was edited";
    EXPECT_TRUE(marks->GetSetupPageChanges().empty());

    ASSERT_EQ(marks->GetPartyLineChanges().size(), 1u);
    const Data::PartyLine& joined = marks->GetPartyLineChanges()[0];
    EXPECT_EQ(joined.GetIndex(), 1);
    bool listed = false;
    for (const auto& m : joined.GetPartyLineMemberList())
        listed = listed || (m.GetIndex() == 6 && m.GetIsMember().IsSet() && m.GetIsMember().GetValue());
    EXPECT_TRUE(listed) << "the new member";

    // The counts are those the connection had before its apply.
    const auto& statistics = marks->GetChangeStatistics();
    EXPECT_EQ(statistics.GetPendingChangeCount(), pendingBefore->GetRemainingChangeCount());
    EXPECT_EQ(statistics.GetPendingNamesEditorChangeCount(), 1);
    for (const auto& [type, index] : {std::pair<T, int>{T::PointToPoint, 2}, {T::PointToPoint, 4}, {T::PartyLine, 1}}) {
        const auto* counter = statistics.FindResourceCounter(type, index);
        ASSERT_TRUE(counter) << static_cast<int>(type) << " " << index;
        EXPECT_GE(counter->GetPendingChangeCount(), 1) << static_cast<int>(type) << " " << index;
    }
    ASSERT_TRUE(Ask<ChangeResponse>(ChangeRequest(BrimbleAPI::ChangeType::ClearAll)));
}

// An edit that the matrix needs sent whole (a member's code of talk and
// listen, an IFB's two ports) comes back after a refusal with only what was
// edited, as its change answer had it: the client marks exactly that.
TEST_F(ListApply, ThePendingEditsSentAfterARefusalNameOnlyTheEditedFlagAndPort)
{
    Open();
    Data::PartyLine line(2);
    Data::PartyLineMember listens(2);
    listens.SetIsListener(true);
    line.SetPartyLineMemberList({listens});
    ASSERT_TRUE(Ask<PartyLineChangeResponse>(PartyLineChangeRequest(line)));
    Data::IFB ifb(1);
    ifb.SetOutputPort(20);
    ASSERT_TRUE(Ask<IFBChangeResponse>(IFBChangeRequest(ifb)));
    const auto snapshot = OnWorker([this] { return ModelLink::SnapshotEdits(*self->GetConfig()); });
    ASSERT_TRUE(Ask<ChangeResponse>(ChangeRequest(BrimbleAPI::ChangeType::AllChanges)));
    const std::vector<OrvelBridge::IntercomSessionSource::AppliedEdits> refused{snapshot};
    Intercom()->GetChangesRefusedEvent()("NAK", refused);

    const auto marks = NextOf<MergeConfigurationFileResponse>();
    ASSERT_TRUE(marks);
    ASSERT_EQ(marks->GetPartyLineChanges().size(), 1u);
    const auto& members = marks->GetPartyLineChanges()[0].GetPartyLineMemberList();
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].GetIndex(), 2);
    ASSERT_TRUE(members[0].GetIsListener().IsSet());
    EXPECT_TRUE(members[0].GetIsListener().GetValue());
    EXPECT_FALSE(members[0].GetIsTalker().IsSet()) << "the talk flag was not edited";
    EXPECT_FALSE(members[0].GetIsMember().IsSet()) << "the port was a member already";

    ASSERT_EQ(marks->GetIFBChanges().size(), 1u);
    const Data::IFB& output = marks->GetIFBChanges()[0];
    EXPECT_EQ(output.GetIndex(), 1);
    ASSERT_TRUE(output.GetOutputPort().IsSet());
    EXPECT_EQ(output.GetOutputPort().GetValue(), 20);
    EXPECT_FALSE(output.GetInputPort().IsSet()) << "the program input was not edited";

    // What an apply sends is still whole.
    ASSERT_TRUE(Ask<ChangeResponse>(ChangeRequest(BrimbleAPI::ChangeType::AllChanges)));
    const auto sent = Intercom()->Take<OrvelComm::IFBChange>();
    ASSERT_FALSE(sent.empty());
    const auto& models = sent.back()->GetModels();
    ASSERT_EQ(models.count(1), 1u);
    EXPECT_TRUE(models.at(1)->GetInputPortIndex().IsSet());
    EXPECT_EQ(models.at(1)->GetOutputPortIndex().GetValue(), 20);
    ASSERT_TRUE(Ask<ChangeResponse>(ChangeRequest(BrimbleAPI::ChangeType::ClearAll)));
}

TEST_F(ListApply, ClearAllDropsEveryAreasEditsAndTheSentRecordHoldsThem)
{
    Open();
    Data::IFB ifb(1);
    ifb.SetListenPort(9);
    ASSERT_TRUE(Ask<IFBChangeResponse>(IFBChangeRequest(ifb)));
    Data::AssignmentGroup group(2);
    group.SetMemberOnlyScrollEnabled(true);
    ASSERT_TRUE(Ask<AssignmentGroupChangeResponse>(AssignmentGroupChangeRequest(group)));

    // Apply of all changes hands one IFB change with the listen port.
    OnWorker([this] {
        Data::ChangeStatistics statistics;
        self->GetBrimbleIFBInterface().ProcessApplyChangesRequest(statistics, MakeChangeRequest(0));
        ASSERT_EQ(statistics.GetResourceChangeCounts().size(), 1u);
        EXPECT_EQ(statistics.GetResourceChangeCounts()[0].GetResourceAddress().GetResourceType(), T::IFB);
    });
    auto sent = Intercom()->Take<OrvelComm::IFBChange>();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0]->GetModels().count(1), 1u);
    EXPECT_EQ(sent[0]->GetModels().at(1)->GetListenSourceIndex().GetValue(), 9);

    // Clear all drops the group's edit without sending anything.
    OnWorker([this] {
        Data::ChangeStatistics statistics;
        self->GetBrimbleAssignmentGroupInterface().ProcessClearChangesRequest(statistics, MakeChangeRequest(1));
        EXPECT_EQ(statistics.GetResourceChangeCounts().size(), 3u) << "a counter for every group";
        EXPECT_EQ(self->GetConfig()->GetAssignmentGroup(2)->GenerateModelChanges(), nullptr);
    });
    EXPECT_TRUE(Intercom()->Take<OrvelComm::AssignmentGroupChange>().empty());
}

} // namespace
} // namespace ListTest
