// What the property editor shows and what it asks of the bridge: selection,
// panel open and close, subscriptions, released ports and the port options.

#include "PropertyEditorFixture.h"

#include <functional>

using namespace zorvan_desktopclient;

namespace {

using Step = std::function<void(PropertyEditorFixture&)>;

// Resource roles and unsubscribe types by number, as the wire has them.
constexpr int PP = 0, PL = 1, IFB = 2, SL = 3, RELAY = 4, UPL = 9, AGRP = 13, IFBSL = 14;
constexpr int PL_REQUEST = 52, IFB_REQUEST = 54, IFBSL_REQUEST = 56;

// Steps are closures because the table is built before a fixture exists; each receives the running
// test's fixture when called.
Step open() { return [](PropertyEditorFixture& f) { f.send(OnOpenAction{}); }; }
Step close() { return [](PropertyEditorFixture& f) { f.send(OnCloseAction{}); }; }
Step clear() { return [](PropertyEditorFixture& f) { f.send(ClearKeyAssignmentResourceSelectedObjectAction{}); }; }
// Takes the one-based number and looks the id up when the step runs, since each fixture has its
// own entities.
Step pick(int role, int number, int matrix = 0)
{
    return [=](PropertyEditorFixture& f) {
        const QUuid id = f.id(role, number, matrix);
        // A null id would act like an unknown selection and blur the cause of a failure, so a
        // missing resource is reported here. Only this step is left; the test continues.
        ASSERT_FALSE(id.isNull()) << "no resource " << role << "/" << number;
        f.send(SetKeyAssignmentResourceSelectedObjectAction{id});
    };
}
// The id is created on each run and belongs to no entity, which exercises the path where the
// lookup finds nothing.
Step pickUnknown() { return [](PropertyEditorFixture& f) { f.send(SetKeyAssignmentResourceSelectedObjectAction{QUuid::createUuid()}); }; }
// Enters the port entity as if its response had arrived, so a later pick of that port finds it in
// the registry.
Step loadPort(int number) { return [=](PropertyEditorFixture& f) { f.loadPort(number); }; }

// The before steps bring the panel into a state, act is the one step under test, and both the
// requests and the resulting target type are checked.
struct Case {
    const char* name;
    std::vector<Step> before;  // requests made here are not looked at
    Step act;
    std::vector<std::string> expected;
    // Tells apart cases with equal requests: a relay left shown and an empty panel both close
    // silently, yet the first keeps RESOURCE and the second NONE.
    PropertyEditorViewModelTargetObjectType::Type target;
};

const Case cases[] = {
    {"PortWhileOpen", {open()}, pick(PP, 5), {portRequest(4)}, PropertyEditorViewModelTargetObjectType::RESOURCE},
    {"PortWhileHiddenGetsDataOnce", {}, pick(PP, 5), {portRequest(4), unsubscribe(4, 0)},
     PropertyEditorViewModelTargetObjectType::RESOURCE},
    {"PartyLineWhileHidden", {}, pick(PL, 2), {listRequest(PL_REQUEST, 1), unsubscribe(1, 1)},
     PropertyEditorViewModelTargetObjectType::RESOURCE},
    {"IfbSpecialListWhileOpen", {open()}, pick(IFBSL, 2), {listRequest(IFBSL_REQUEST, 1)},
     PropertyEditorViewModelTargetObjectType::RESOURCE},
    // The panel asks nothing of a special list, so it has no subscription to
    // end (a special list editor's stays).
    {"SpecialListIsNeitherRequestedNorUnsubscribedWhileHidden", {}, pick(SL, 1), {},
     PropertyEditorViewModelTargetObjectType::RESOURCE},
    {"UplResourceAsksNothing", {open()}, pick(UPL, 1), {}, PropertyEditorViewModelTargetObjectType::RESOURCE},
    {"RemotePortAsksNothing", {}, pick(PP, 9, 2), {}, PropertyEditorViewModelTargetObjectType::RESOURCE},
    {"SameResourceAgainSendsNothing", {open(), pick(PL, 2)}, pick(PL, 2), {},
     PropertyEditorViewModelTargetObjectType::RESOURCE},
    {"PortToPartyLineUnsubscribesFirst", {open(), loadPort(5), pick(PP, 5)}, pick(PL, 2),
     {unsubscribe(4, 0), listRequest(PL_REQUEST, 1)}, PropertyEditorViewModelTargetObjectType::RESOURCE},
    {"PartyLineToIfbOfSameNumber", {open(), pick(PL, 3)}, pick(IFB, 3),
     {unsubscribe(2, 1), listRequest(IFB_REQUEST, 2)}, PropertyEditorViewModelTargetObjectType::RESOURCE},
    {"HiddenPanelDoesNotUnsubscribeTwice", {pick(PL, 3)}, pick(IFB, 3),
     {listRequest(IFB_REQUEST, 2), unsubscribe(2, 2)}, PropertyEditorViewModelTargetObjectType::RESOURCE},
    {"UnknownIdUnsubscribesAndBlanks", {open(), pick(IFB, 7)}, pickUnknown(), {unsubscribe(6, 2)},
     PropertyEditorViewModelTargetObjectType::NONE},
    {"AssignmentGroupEndsTheShownSubscription", {open(), pick(PL, 2)}, pick(AGRP, 2), {unsubscribe(1, 1)},
     PropertyEditorViewModelTargetObjectType::AGRP},
    {"AssignmentGroupWhileHiddenSendsNothing", {pick(PL, 2)}, pick(AGRP, 2), {},
     PropertyEditorViewModelTargetObjectType::AGRP},
    {"ResourceAfterAssignmentGroupIsRequestedAgain", {open(), pick(PL, 2), pick(AGRP, 2)}, pick(PL, 2),
     {listRequest(PL_REQUEST, 1)}, PropertyEditorViewModelTargetObjectType::RESOURCE},
    {"ClearEndsTheShownSubscription", {open(), pick(IFB, 3)}, clear(), {unsubscribe(2, 2)},
     PropertyEditorViewModelTargetObjectType::NONE},
    {"ClearOfRemoteSendsNothing", {open(), pick(PP, 9, 2)}, clear(), {}, PropertyEditorViewModelTargetObjectType::NONE},
    {"CloseUnsubscribesShownPort", {open(), pick(PP, 3)}, close(), {unsubscribe(2, 0)},
     PropertyEditorViewModelTargetObjectType::RESOURCE},
    {"CloseWithSpecialListSendsNothing", {open(), pick(SL, 1)}, close(), {},
     PropertyEditorViewModelTargetObjectType::RESOURCE},
    // Relays have no unsubscribe type: the warning, and the client drops type 255.
    {"CloseWithRelaySendsNothing", {open(), pick(RELAY, 2)}, close(), {}, PropertyEditorViewModelTargetObjectType::RESOURCE},
    {"CloseWithNothingShown", {open()}, close(), {}, PropertyEditorViewModelTargetObjectType::NONE},
    {"OpenRequestsShownIfb", {pick(IFB, 7)}, open(), {listRequest(IFB_REQUEST, 6)},
     PropertyEditorViewModelTargetObjectType::RESOURCE},
    {"OpenWithRemoteSendsNothing", {pick(PP, 9, 2)}, open(), {}, PropertyEditorViewModelTargetObjectType::RESOURCE},
};

// Lets GoogleTest print the case by name instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Selection : public PropertyEditorFixture, public ::testing::WithParamInterface<Case> {
};

TEST_P(Selection, SendsRequestsInOrder)
{
    const Case& c = GetParam();
    for (const auto& step : c.before)
        step(*this);
    // Without this, requests from the before steps would stand ahead of the expected ones.
    requests.clear();
    c.act(*this);
    EXPECT_EQ(sent(), canonical(c.expected));
    EXPECT_EQ(vm()->targetObjectType(), c.target);
}

// Case names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(PropertyEditor, Selection, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace

// Releasing a port must take its child entities along, or they would pile up in the registry with
// each selection.
TEST_F(PropertyEditorFixture, PortShownNowhereElseIsReleasedWithItsPagesAndKeypanels)
{
    openPanel();
    auto port = loadPort(5);
    // The ids are taken while the port is still registered, so the checks after the release need
    // not go through its lists.
    const QUuid page = port->setupPages()->list().at(1)->getId();
    const QUuid panel = port->keyPanels()->list().first()->getId();
    select(id(0, 5));
    // Confirms that the panel really showed this port; otherwise the release below would prove
    // nothing.
    EXPECT_EQ(vm()->port()->getId(), port->getId());
    select(id(1, 2));
    EXPECT_FALSE(context.contains(port->getId()));
    EXPECT_FALSE(context.contains(page));
    EXPECT_FALSE(context.contains(panel));
}

// Covers two separate reasons to keep a port after the selection moves on: an editor has it as its
// active port, or its pending change count is not zero.
TEST_F(PropertyEditorFixture, PortInAnEditorOrWithPendingChangesStays)
{
    openPanel();
    auto shown = loadPort(5);
    auto editor = context.build<PortEditorViewModel>();
    // Port 5 is now used by an editor as well as the panel, so moving the panel away must leave it
    // in the registry.
    editor->setActivePort(shown);
    select(id(0, 5));
    select(id(1, 2));
    EXPECT_TRUE(context.contains(shown->getId()));

    auto pending = loadPort(6);
    // No editor shows port 6, so the pending count alone has to keep it.
    pending->setPendingChangesCount(2);
    select(id(0, 6));
    // Uses send() because select() would clear the requests checked below.
    send(SetKeyAssignmentResourceSelectedObjectAction{id(1, 2)});
    EXPECT_TRUE(context.contains(pending->getId()));
    EXPECT_EQ(sent(), (std::vector<std::string>{unsubscribe(5, 0), listRequest(52, 1)}));
}

// Clearing the selection and choosing a group are further ways to leave a port, and each must
// release it just as choosing another resource does.
TEST_F(PropertyEditorFixture, ClearAndAssignmentGroupAlsoReleaseTheShownPort)
{
    openPanel();
    auto first = loadPort(4);
    select(id(0, 4));
    send(ClearKeyAssignmentResourceSelectedObjectAction{});
    EXPECT_FALSE(context.contains(first->getId()));
    auto second = loadPort(3);
    select(id(0, 3));
    send(SetKeyAssignmentResourceSelectedObjectAction{id(13, 2)});
    EXPECT_FALSE(context.contains(second->getId()));
}

// Selecting a party line creates its model and tallies on first use; returning to it must find
// those again.
TEST_F(PropertyEditorFixture, PartyLineSelectionMakesAndReusesItsListAndTallies)
{
    openPanel();
    select(id(1, 3));
    auto* line = context.find<PartyLineModel>([](PartyLineModel* m) { return m->resourceIndex() == 3; });
    // Stops the test here, because the following lines dereference the pointer.
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(context.contains(line->tallies()->getId()));
    EXPECT_EQ(vm()->tallies()->getId(), line->tallies()->getId());
    // A party line has no port, so the view model shows a placeholder whose index is 0.
    EXPECT_EQ(vm()->port()->portIndex(), 0);

    // IFB 3 has the same number as the party line, so the detour also shows that the two are not
    // mixed up.
    select(id(2, 3));
    select(id(1, 3));
    // A second model for the same line would make this count 2.
    EXPECT_EQ(context.findAll<PartyLineModel>([](PartyLineModel* m) { return m->resourceIndex() == 3; }).size(), 1);
    EXPECT_EQ(vm()->tallies()->getId(), line->tallies()->getId());
}

// Walks one open panel through a local port, a remote port and a group, checking which parts of
// the view model are filled each time.
TEST_F(PropertyEditorFixture, PortSelectionShowsItsPortInputNamesAndRow)
{
    openPanel();
    auto port = loadPort(5);
    select(id(0, 5));
    EXPECT_EQ(vm()->port()->getId(), port->getId());
    EXPECT_EQ(vm()->inputAlpha()->getId(), inputAlpha(5)->getId());
    EXPECT_EQ(vm()->imViewModel()->keyAssignmentResource()->getId(), id(0, 5));
    EXPECT_EQ(vm()->resource()->getId(), id(0, 5));
    // An unfilled member is a placeholder object rather than null, so the test asks whether its id
    // is registered.
    EXPECT_FALSE(context.contains(vm()->agrpResource()->getId()));

    select(id(0, 9, 2));  // remote: nothing loaded for it
    EXPECT_EQ(vm()->port()->portIndex(), 0);
    // The input names of port 5 must not linger once port 9 of matrix 2 is shown.
    EXPECT_FALSE(context.contains(vm()->inputAlpha()->getId()));

    select(id(13, 2));
    EXPECT_EQ(vm()->agrpResource()->getId(), id(13, 2));
    // Showing a group replaces the resource with a placeholder, the reverse of the port case
    // above.
    EXPECT_FALSE(context.contains(vm()->resource()->getId()));
    // Changing the selection leaves the panel open; the close action is what turns this off.
    EXPECT_TRUE(vm()->isOpen());
    send(OnCloseAction{});
    EXPECT_FALSE(vm()->isOpen());
}

namespace {

// Holds only the inner port object; the test wraps it in the message envelope.
struct PortOption {
    const char* name;
    Step act;
    std::string port;  // the "port" member sent, empty for no request
};

// Takes the zero-based wire index, while the actions take the one-based port number: an action for
// port 2 pairs with flag(1, ...).
std::string flag(int port, const char* key, bool value)
{
    return R"({"portIndex":)" + std::to_string(port) + R"(,")" + key + R"(":{"isEnabled":true,"isSet":)"
        + (value ? "true" : "false") + "}}";
}

// Port options name their port by number, so the finished action can be stored in the table and no
// id lookup is needed, unlike pick().
template <typename Action>
Step act(Action action)
{
    return [action](PropertyEditorFixture& f) { f.send(action); };
}

const PortOption portOptions[] = {
    {"DefaultToDeviceViewOn", act(ChangeDefaultToDeviceViewAction{3, true}), R"({"defaultViewMode":1,"portIndex":2})"},
    {"DefaultToDeviceViewOff", act(ChangeDefaultToDeviceViewAction{3, false}), R"({"defaultViewMode":0,"portIndex":2})"},
    {"DoNotInterrupt", act(ChangeDoNotInterruptAction{2, true}), flag(1, "doNotInterrupt", true)},
    {"KeypanelPrivacy", act(ChangeKeypanelPrivacyAction{2, false}), flag(1, "keyPanelPrivacy", false)},
    {"KeypanelMirroring", act(ChangeKeypanelMirroringAction{2, true}), flag(1, "keyPanelMirroring", true)},
    {"KeyLabels", act(ChangeKeyLabelsEnabledAction{2, true}), flag(1, "keyLabels", true)},
    {"RemoteAssignmentGains", act(ChangeRemoteAssignmentGainsEnabledAction{2, true}), flag(1, "remoteAssignmentGains", true)},
    {"ForceTone", act(ChangeForceToneAction{1, true}), flag(0, "toneEnabled", true)},
    {"PriorityCallVolume", act(ChangePriorityCallVolumeEnabledAction{2, true}), flag(1, "priorityCallVolume", true)},
    {"PriorityCallVolumeGain", act(ChangePriorityCallVolumeGainAction{2, 10}), R"({"portIndex":1,"priorityCallVolumeGain":10})"},
    {"PortIsBrask", act(ChangePortIsBRASKAction{2, true}), flag(1, "portIsBrask", true)},
    {"BraskDialOutRestrict", act(ChangeBRASKDialOutRestrictAction{2, false}), flag(1, "braskDialOutRestrict", false)},
    {"NegativePortIsIgnored", act(ChangeForceToneAction{-1, true}), ""},
    {"NegativePortGainIsIgnored", act(ChangePriorityCallVolumeGainAction{-3, 2}), ""},
    // Port 0 is "no port loaded": sending it would name port -1.
    {"PortZeroIsIgnored", act(ChangeDoNotInterruptAction{0, true}), ""},
    {"PortZeroGainIsIgnored", act(ChangePriorityCallVolumeGainAction{0, 5}), ""},
    {"PortZeroDefaultViewIsIgnored", act(ChangeDefaultToDeviceViewAction{0, true}), ""},
};

void PrintTo(const PortOption& c, std::ostream* os) { *os << c.name; }

class PortOptions : public PropertyEditorFixture, public ::testing::WithParamInterface<PortOption> {
};

// No port is loaded or selected and the panel stays closed, so the request must follow from the
// action alone. ForceTone for port 1 yields message type 50 with portIndex 0 and toneEnabled set.
TEST_P(PortOptions, SendOnePortChangeWithOnlyThatOption)
{
    GetParam().act(*this);
    std::vector<std::string> expected;
    // An empty port text leaves the expected list empty, so ignored port numbers must send nothing
    // at all.
    if (!GetParam().port.empty())
        expected.push_back(R"({"messageType":50,"port":)" + GetParam().port + "}");
    EXPECT_EQ(sent(), canonical(expected));
}

INSTANTIATE_TEST_SUITE_P(PropertyEditor, PortOptions, ::testing::ValuesIn(portOptions),
                         [](const ::testing::TestParamInfo<PortOption>& info) { return std::string(info.param.name); });

} // namespace
