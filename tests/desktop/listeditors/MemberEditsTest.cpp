// What each member-list kind sends for its edits, one table per kind. Every
// row starts from the same small world: a list on show, one member, a few
// resources of this and another intercom.

#include "ListEditorFixture.h"

#include "actions/ActionValues.h"

#include <functional>

using namespace zorvan_desktopclient;

namespace {

// Every pointer starts null. buildWorld() fills all of them except member, which each suite's
// SetUp() creates afterwards because its kind differs per list: a port for special lists and party
// lines, an IFB for the other two. Rows receive the struct by reference and use it mainly to get
// the ids for their actions.
struct World {
    KeyAssignmentResource* port1 = nullptr;    // port 1: the lowest index
    KeyAssignmentResource* port12 = nullptr;   // a port that is no member
    KeyAssignmentResource* port2400 = nullptr; // the highest port
    KeyAssignmentResource* member = nullptr;   // the list's one member (port 5, IFB 3, IFB 7)
    KeyAssignmentResource* remotePort = nullptr;
    KeyAssignmentResource* relay = nullptr;       // relay 2 of this intercom
    KeyAssignmentResource* remoteRelay = nullptr; // relay 2 of intercom 1
    KeyAssignmentResource* none = nullptr;        // "No Assignment", found first
    KeyAssignmentResource* remoteNone = nullptr;  // "No Assignment" of intercom 1
    KeyAssignmentResource* otherSpecial = nullptr;
    KeyAssignmentResource* ifb6 = nullptr;
    KeyAssignmentResource* remotePartyLine = nullptr;
};

// One table row: runRow() calls act, then compares the requests that went out with sent. An empty
// sent means that nothing may go out, which is how refusals are expressed.
struct Row {
    const char* name;
    // Takes the base fixture, not the suite class, so a row can use only what ListEditorFixture
    // makes public, such as dispatch and context. The rows write their lambdas with auto&
    // parameters, and this signature fixes the types.
    std::function<void(ListEditorFixture&, World&)> act;
    std::vector<std::string> sent;
    // Null, the default, leaves the log unchecked, so a row that is only about requests can omit
    // it.
    const char* log = nullptr; // a line that must have been written
};

// GoogleTest prints a parameter through this operator when a row fails. Without it the report
// would show the raw bytes of the struct. It must stay in the namespace of Row to be found.
std::ostream& operator<<(std::ostream& os, const Row& r) { return os << r.name; }

// Looks a view model up by its type alone: the predicate accepts the first one offered. Callers
// use the result without a null check, so the view model must already be in the context when a
// SetUp() or a row asks for it.
template <typename VM>
VM* vmOf(ListEditorFixture& f)
{
    return f.context.find<VM>([](VM*) { return true; });
}

// Shared base of the four suites. TEST_P needs a class that is both a test fixture and a
// WithParamInterface. Each suite adds only a SetUp() that puts its own kind of list on show.
class MemberEditsTest : public ListEditorFixture, public ::testing::WithParamInterface<Row> {
protected:
    // Has to run first in each SetUp(), since the party line suite puts w.port1 into its list. The
    // arguments of resource() are type, number, name and intercom (0 when left out): resource(4,
    // 2, "RRY2", 1) appears in a log row as "resource type 4 index 2 matrix index 1".
    void buildWorld()
    {
        w.port1 = resource(0, 1, "P1");
        w.port12 = resource(0, 12, "P12");
        w.port2400 = resource(0, 2400, "P2400");
        // Shares number 12 with port12 and differs only in the intercom. A handler that ignored
        // the intercom would send index 11 for it, and the remote port rows would fail.
        w.remotePort = resource(0, 12, "R12", 1);
        w.relay = resource(4, 2, "RY2");
        w.remoteRelay = resource(4, 2, "RRY2", 1);
        // Clearing a relay slot is expected to send relayMatrixIndex 0, which is this resource.
        // Picking remoteNone instead would give 1, as the slot 3 row shows, so keep this one ahead
        // of it.
        w.none = noAssignment(0);
        w.remoteNone = noAssignment(1);
        // Has type 6, the same type that "No Assignment" is sent with, but another number. It
        // proves that a relay slot does not accept a resource on its type alone.
        w.otherSpecial = resource(6, 7, "DIM");
        w.ifb6 = resource(2, 6, "IFB6");
        // Lives on intercom 2 so that the assignment group row can show the intercom being carried
        // along: number 3 goes out as matrixIndex 2, resourceIndex 2.
        w.remotePartyLine = resource(1, 3, "RPL3", 2);
    }
    // The whole test body for all four suites. The log is searched only after the action ran, and
    // a miss prints everything captured, so that a changed wording is easy to spot.
    void runRow()
    {
        GetParam().act(*this, w);
        expectSent(GetParam().sent);
        if (GetParam().log) {
            EXPECT_TRUE(logged(QString::fromUtf8(GetParam().log))) << capturedLogs().join('\n').toStdString();
        }
    }
    // GoogleTest builds a new fixture object for each row, so a row may detach resources, clear
    // the list or switch relay support off without affecting the next one.
    World w;
};

// Gives the braced table a concrete type, which ValuesIn could not deduce by itself. The call's
// parentheses also keep the commas of the table from splitting the macro's arguments.
auto rows = [](std::vector<Row> r) { return ::testing::ValuesIn(r); };
// Turns the row name into the last part of the test name, as in
// Rows/SpecialListEditsTest.Sends/AddPort. GoogleTest therefore needs the names to be unique
// within a table and free of spaces and punctuation.
auto rowName = [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); };

// Special list 3 on show with port 5 as member; relays supported.
class SpecialListEditsTest : public MemberEditsTest {
protected:
    void SetUp() override
    {
        buildWorld();
        auto list = vmOf<SpecialListEditorViewModel>(*this)->activeSL();
        // List numbers count from one here and from zero in the request, so list 3 is sent as
        // "index":2. Number 0 stands for no list on show, which the last row of the table uses.
        list->setResourceIndex(3);
        w.member = resource(0, 5, "P5");
        // This list stores its member numbers one-based: 5 here becomes "index":4 in the clear-all
        // rows. The party line suite below stores them zero-based.
        member<ResourceListMember>(list->memberLists(), w.member, 5);
    }
};

TEST_P(SpecialListEditsTest, Sends) { runRow(); }

// Requests carry zero-based indexes while log lines keep the one-based numbers: port 12 is 11 in
// the JSON and "index 12" in the log. Adding checks for an existing member, removing does not. An
// emptied relay slot is sent as type 6, index 0, and only slots 0 to 3 are accepted.
INSTANTIATE_TEST_SUITE_P(Rows, SpecialListEditsTest, rows({
    {"AddPort", [](auto& f, auto& w) { f.dispatch(AddSpecialListMemberAction{w.port12->getId()}); },
     {R"({"messageType":77,"slml":{"index":2,"portMembers":[{"index":11,"member":true}]}})"}},
    {"AddExistingMemberSendsNothing", [](auto& f, auto& w) { f.dispatch(AddSpecialListMemberAction{w.member->getId()}); }, {}},
    // A pick the list cannot hold never reaches the bridge as some port.
    {"AddIfbIsRefused", [](auto& f, auto& w) { f.dispatch(AddSpecialListMemberAction{w.ifb6->getId()}); }, {},
     "Not a member kind of the special list editor : type 2 number 6 matrix 0"},
    {"AddRemotePortIsRefused", [](auto& f, auto& w) { f.dispatch(AddSpecialListMemberAction{w.remotePort->getId()}); }, {}},
    {"AddUnknownLogs", [](auto& f, auto&) { f.dispatch(AddSpecialListMemberAction{QUuid::createUuid()}); }, {},
     nullptr},
    {"RemoveNonMemberStillSends", [](auto& f, auto& w) { f.dispatch(RemoveSpecialListMemberAction{w.port12->getId()}); },
     {R"({"messageType":77,"slml":{"index":2,"portMembers":[{"index":11,"member":false}]}})"}},
    {"ClearAllResetsMembersAndAllFourRelays",
     [](auto& f, auto&) { f.dispatch(ClearAllSpecialListMembersAction{}); },
     {R"({"messageType":77,"slml":{"index":2,"portMembers":[{"index":4,"member":false}],"relays":[
        {"index":0,"relayMatrixIndex":0,"relayResourceType":6,"relayResourceIndex":0},
        {"index":1,"relayMatrixIndex":0,"relayResourceType":6,"relayResourceIndex":0},
        {"index":2,"relayMatrixIndex":0,"relayResourceType":6,"relayResourceIndex":0},
        {"index":3,"relayMatrixIndex":0,"relayResourceType":6,"relayResourceIndex":0}]}})"}},
    {"ClearAllWithoutRelaySupportSendsNoRelays",
     [](auto& f, auto&) {
         // The suite starts with relay support on, so it has to be switched off before the
         // dispatch. The four relay entries of the row above must then vanish from the request.
         vmOf<SpecialListEditorViewModel>(f)->activeSL()->setIsRelaySupported(false);
         f.dispatch(ClearAllSpecialListMembersAction{});
     },
     {R"({"messageType":77,"slml":{"index":2,"portMembers":[{"index":4,"member":false}]}})"}},
    // The request goes out; the message writer leaves an empty array out.
    {"ClearAllOfAnEmptyListStillSends",
     [](auto& f, auto&) {
         auto list = vmOf<SpecialListEditorViewModel>(f)->activeSL();
         // SetUp() has already added port 5, so it is taken out again to reach the empty state.
         list->memberLists()->clear();
         // With relay support on, a clear also sends relay entries. Switching it off leaves both
         // arrays empty, so only the list index remains.
         list->setIsRelaySupported(false);
         f.dispatch(ClearAllSpecialListMembersAction{});
     },
     {R"({"messageType":77,"slml":{"index":2}})"}},
    {"SetRelaySlot0ToALocalRelay", [](auto& f, auto& w) { f.dispatch(SetSpecialListRelayIndexAction{0, w.relay->getId()}); },
     {R"({"messageType":77,"slml":{"index":2,"relays":[{"index":0,"relayMatrixIndex":0,"relayResourceType":4,"relayResourceIndex":1}]}})"}},
    {"SetRelaySlot3ToNoAssignmentOfAnyIntercom",
     [](auto& f, auto& w) { f.dispatch(SetSpecialListRelayIndexAction{3, w.remoteNone->getId()}); },
     {R"({"messageType":77,"slml":{"index":2,"relays":[{"index":3,"relayMatrixIndex":1,"relayResourceType":6,"relayResourceIndex":0}]}})"}},
    {"SetRelayToARemoteRelayIsRefused",
     [](auto& f, auto& w) { f.dispatch(SetSpecialListRelayIndexAction{1, w.remoteRelay->getId()}); }, {},
     "Invalid Assignment Type! Cannot assign resource type 4 index 2 matrix index 1 to Special List 3 at RELAY index 1"},
    {"SetRelayToAPortIsRefused", [](auto& f, auto& w) { f.dispatch(SetSpecialListRelayIndexAction{2, w.port12->getId()}); },
     {}, "Invalid Assignment Type! Cannot assign resource type 0 index 12 matrix index 0 to Special List 3 at RELAY index 2"},
    {"SetRelayToAnotherSpecialIsRefused",
     [](auto& f, auto& w) { f.dispatch(SetSpecialListRelayIndexAction{2, w.otherSpecial->getId()}); }, {}},
    {"SetRelayUnknownLogs", [](auto& f, auto&) { f.dispatch(SetSpecialListRelayIndexAction{0, QUuid()}); }, {}},
    {"SetRelaySlot4IsRefused", [](auto& f, auto& w) { f.dispatch(SetSpecialListRelayIndexAction{4, w.relay->getId()}); }, {}},
    {"SetRelaySlotMinus1IsRefused", [](auto& f, auto& w) { f.dispatch(SetSpecialListRelayIndexAction{-1, w.relay->getId()}); }, {}},
    {"ClearRelay2", [](auto& f, auto&) { f.dispatch(ClearSpecialListRelayIndexAction{2}); },
     {R"({"messageType":77,"slml":{"index":2,"relays":[{"index":2,"relayMatrixIndex":0,"relayResourceType":6,"relayResourceIndex":0}]}})"}},
    {"ClearRelayWithoutNoAssignmentLogs",
     [](auto& f, auto& w) {
         // Both "No Assignment" resources have to go. A slot accepts the one of either intercom,
         // so a single one left behind might still serve for the clear.
         f.context.detach(w.none->getId());
         f.context.detach(w.remoteNone->getId());
         f.dispatch(ClearSpecialListRelayIndexAction{2});
     },
     {},
     "Unable to clear RELAY Resource at index"},
    {"EditsWithNoListShownSendNothing",
     [](auto& f, auto& w) {
         // The resources used below are acceptable ones, so the list number 0 is the only thing
         // that can hold these three edits back.
         vmOf<SpecialListEditorViewModel>(f)->activeSL()->setResourceIndex(0);
         f.dispatch(AddSpecialListMemberAction{w.port12->getId()});
         f.dispatch(ClearAllSpecialListMembersAction{});
         f.dispatch(SetSpecialListRelayIndexAction{0, w.relay->getId()});
     },
     {}},
}), rowName);

// Party line 3 on show with port 5 as member (stored zero-based: 4) and port 1 (0).
class PartyLineEditsTest : public MemberEditsTest {
protected:
    void SetUp() override
    {
        buildWorld();
        auto list = vmOf<PartyLineEditorViewModel>(*this)->activePL();
        list->setResourceIndex(3);
        w.member = resource(0, 5, "P5");
        // Member first, port 1 second: clear-all is expected to list the indexes in this order, 4
        // and then 0.
        member<PartyLineMember>(list->permanentMemberLists(), w.member, 4);
        // A stored index of 0 is a real member, port 1, and must not be taken for "none". The
        // listener row for port 1 and the clear-all row both depend on it.
        member<PartyLineMember>(list->permanentMemberLists(), w.port1, 0);
    }
};

TEST_P(PartyLineEditsTest, Sends) { runRow(); }

// The talker and listener actions by number subtract one and send without looking at the
// membership: 1 gives 0, 2400 gives 2399, and 12 goes out although it is no member. The actions on
// the selected member look the id up first and send nothing for a non-member. A flag edit carries
// "member":true and just the flag that changed, while a removal carries no flags.
INSTANTIATE_TEST_SUITE_P(Rows, PartyLineEditsTest, rows({
    {"AddPortAsListener", [](auto& f, auto& w) { f.dispatch(AddPartyLineMemberAction{w.port12->getId()}); },
     {R"({"messageType":75,"pl":{"index":2,"memberList":[{"index":11,"member":true,"pll":true}]}})"}},
    {"AddExistingMemberSendsNothing", [](auto& f, auto& w) { f.dispatch(AddPartyLineMemberAction{w.member->getId()}); }, {}},
    {"AddRelayIsRefused", [](auto& f, auto& w) { f.dispatch(AddPartyLineMemberAction{w.relay->getId()}); }, {}},
    {"AddUnknownSendsNothing", [](auto& f, auto&) { f.dispatch(AddPartyLineMemberAction{QUuid::createUuid()}); }, {}},
    {"Remove", [](auto& f, auto& w) { f.dispatch(RemovePartyLineMemberAction{w.member->getId()}); },
     {R"({"messageType":75,"pl":{"index":2,"memberList":[{"index":4,"member":false}]}})"}},
    {"TalkerByPortNumberLowestEnd", [](auto& f, auto&) { f.dispatch(SetPartyLineMemberTalkerAction{1, true}); },
     {R"({"messageType":75,"pl":{"index":2,"memberList":[{"index":0,"member":true,"plt":true}]}})"}},
    {"ListenerByPortNumberHighestEnd", [](auto& f, auto&) { f.dispatch(SetPartyLineMemberListenerAction{2400, false}); },
     {R"({"messageType":75,"pl":{"index":2,"memberList":[{"index":2399,"member":true,"pll":false}]}})"}},
    {"TalkerByNumberSentEvenForANonMember", [](auto& f, auto&) { f.dispatch(SetPartyLineMemberTalkerAction{12, false}); },
     {R"({"messageType":75,"pl":{"index":2,"memberList":[{"index":11,"member":true,"plt":false}]}})"}},
    {"SelectedMemberTalker", [](auto& f, auto& w) { f.dispatch(SetSelectedPartyLineMemberTalkerAction{w.member->getId(), true}); },
     {R"({"messageType":75,"pl":{"index":2,"memberList":[{"index":4,"member":true,"plt":true}]}})"}},
    {"SelectedMemberListenerOfPort1", [](auto& f, auto& w) { f.dispatch(SetSelectedPartyLineMemberListenerAction{w.port1->getId(), true}); },
     {R"({"messageType":75,"pl":{"index":2,"memberList":[{"index":0,"member":true,"pll":true}]}})"}},
    {"SelectedTalkerWithNothingSelectedSendsNothing",
     [](auto& f, auto&) { f.dispatch(SetSelectedPartyLineMemberTalkerAction{QUuid(), true}); }, {}},
    {"SelectedTalkerOfANonMemberSendsNothing",
     [](auto& f, auto& w) { f.dispatch(SetSelectedPartyLineMemberTalkerAction{w.port12->getId(), true}); }, {}},
    {"ClearAllSendsTheStoredZeroBasedIndexes", [](auto& f, auto&) { f.dispatch(ClearAllPartyLineMembersAction{}); },
     {R"({"messageType":75,"pl":{"index":2,"memberList":[{"index":4,"member":false},{"index":0,"member":false}]}})"}},
}), rowName);

// IFB special list 2 on show with IFB 3 as member.
class IFBSpecialListEditsTest : public MemberEditsTest {
protected:
    void SetUp() override
    {
        buildWorld();
        auto list = vmOf<IFBSpecialListEditorViewModel>(*this)->activeIfbSl();
        list->setResourceIndex(2);
        w.member = resource(2, 3, "IFB3");
        // Stored one-based like the special list's members: IFB 3 leaves as "index":2, and list 2
        // as "index":1.
        member<ResourceListMember>(list->memberLists(), w.member, 3);
    }
};

TEST_P(IFBSpecialListEditsTest, Sends) { runRow(); }

// The listen source is a single number instead of a list. A port is sent as its number minus one,
// so port 1 gives 0. As 0 is thus a real port, no assignment needs a value of its own, 65535, and
// clear-all sends that together with the member removals.
INSTANTIATE_TEST_SUITE_P(Rows, IFBSpecialListEditsTest, rows({
    {"AddIfb", [](auto& f, auto& w) { f.dispatch(AddIFBSpecialListMemberAction{w.ifb6->getId()}); },
     {R"({"messageType":79,"specialMember":{"index":1,"ifbml":[{"index":5,"member":true}]}})"}},
    {"AddExistingMemberSendsNothing", [](auto& f, auto& w) { f.dispatch(AddIFBSpecialListMemberAction{w.member->getId()}); }, {}},
    {"AddPortIsRefused", [](auto& f, auto& w) { f.dispatch(AddIFBSpecialListMemberAction{w.port12->getId()}); }, {}},
    {"Remove", [](auto& f, auto& w) { f.dispatch(RemoveIFBSpecialListMemberAction{w.member->getId()}); },
     {R"({"messageType":79,"specialMember":{"index":1,"ifbml":[{"index":2,"member":false}]}})"}},
    {"ListenSourceNoAssignment", [](auto& f, auto& w) { f.dispatch(ChangeIFBSpecialListListenSourceAction{w.remoteNone->getId()}); },
     {R"({"messageType":79,"specialMember":{"index":1,"listenSourceIndex":65535}})"}},
    {"ListenSourcePort12", [](auto& f, auto& w) { f.dispatch(ChangeIFBSpecialListListenSourceAction{w.port12->getId()}); },
     {R"({"messageType":79,"specialMember":{"index":1,"listenSourceIndex":11}})"}},
    {"ListenSourcePort1", [](auto& f, auto& w) { f.dispatch(ChangeIFBSpecialListListenSourceAction{w.port1->getId()}); },
     {R"({"messageType":79,"specialMember":{"index":1,"listenSourceIndex":0}})"}},
    {"ListenSourceIfbIsRefused", [](auto& f, auto& w) { f.dispatch(ChangeIFBSpecialListListenSourceAction{w.ifb6->getId()}); },
     {}, "Invalid Assignment Type! Cannot assign resource type 2 index 6 matrix index 0 to IFB Special List 2 Listen Source"},
    {"ListenSourceRemotePortIsRefused",
     [](auto& f, auto& w) { f.dispatch(ChangeIFBSpecialListListenSourceAction{w.remotePort->getId()}); }, {}},
    {"ListenSourceUnknownSendsNothing", [](auto& f, auto&) { f.dispatch(ChangeIFBSpecialListListenSourceAction{QUuid()}); }, {}},
    {"ClearAllAlsoRemovesTheListenSource", [](auto& f, auto&) { f.dispatch(ClearAllIFBSpecialListAction{}); },
     {R"({"messageType":79,"specialMember":{"index":1,"ifbml":[{"index":2,"member":false}],"listenSourceIndex":65535}})"}},
}), rowName);

// Assignment group 4 on show with IFB 7 as member.
class AssignmentGroupEditsTest : public MemberEditsTest {
protected:
    void SetUp() override
    {
        buildWorld();
        auto list = vmOf<AssignmentGroupEditorViewModel>(*this)->activeAGRP();
        list->setResourceIndex(4);
        w.member = resource(2, 7, "IFB7");
        // Group 4 goes out as "index":3 and IFB 7 as resourceIndex 6 with resourceType 2.
        member<ResourceListMember>(list->memberLists(), w.member, 7);
    }
};

TEST_P(AssignmentGroupEditsTest, Sends) { runRow(); }

// Entries here name intercom and type as well as index, so one group can mix kinds and hold
// resources of other intercoms. A "delete" flag takes the place of "member", with the opposite
// sense: false adds and true removes. Removing port 12 is sent although it is no member.
INSTANTIATE_TEST_SUITE_P(Rows, AssignmentGroupEditsTest, rows({
    {"AddRemotePartyLine", [](auto& f, auto& w) { f.dispatch(AddAssignmentGroupMemberAction{w.remotePartyLine->getId()}); },
     {R"({"messageType":84,"assignmentGroup":{"index":3,"memberList":[{"matrixIndex":2,"resourceType":1,"resourceIndex":2,"delete":false}]}})"}},
    {"AddExistingMemberSendsNothing", [](auto& f, auto& w) { f.dispatch(AddAssignmentGroupMemberAction{w.member->getId()}); }, {}},
    {"AddSpecialFunctionIsRefused", [](auto& f, auto& w) { f.dispatch(AddAssignmentGroupMemberAction{w.otherSpecial->getId()}); }, {}},
    {"RemovePort", [](auto& f, auto& w) { f.dispatch(RemoveAssignmentGroupMemberAction{w.port12->getId()}); },
     {R"({"messageType":84,"assignmentGroup":{"index":3,"memberList":[{"matrixIndex":0,"resourceType":0,"resourceIndex":11,"delete":true}]}})"}},
    {"AddUnknownLogs", [](auto& f, auto&) { f.dispatch(AddAssignmentGroupMemberAction{QUuid()}); }, {}},
    {"ClearAll", [](auto& f, auto&) { f.dispatch(ClearAllAssignmentGroupMembersAction{}); },
     {R"({"messageType":84,"assignmentGroup":{"index":3,"memberList":[{"matrixIndex":0,"resourceType":2,"resourceIndex":6,"delete":true}]}})"}},
}), rowName);

} // namespace
