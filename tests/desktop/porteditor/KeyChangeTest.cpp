/*
 * Checks which requests leave the client when keys are relabelled, assigned, moved or cleared in a
 * port editor window. Each test makes a port and a window through the fixture, dispatches actions
 * and compares keyChanges(), a text form of the collected requests. An entry reads port:page:key
 * followed by the changed fields, with the port counted from 0; an assignment reads
 * level:role/index. Requests pile up until requests.clear(), so tests with several steps clear
 * them in between. Windows are addressed by widget id, and an unknown id must send nothing.
 */
#include "PortEditorFixture.h"

using namespace zorvan_desktopclient;
using Strings = std::vector<std::string>;

class KeyChangeTest : public PortEditorFixture {};

// Port 12 appears as 11 on the wire, and the page is the window's active page 2, not one named by
// the action. Widget 99 has no window, so its label change leaves no entry.
TEST_F(KeyChangeTest, LabelLatchRestrictAndActivityAddressTheKeyOfTheActivePage)
{
    auto port = makePort({12, 3, 32, Model::Panel32, 16, 3});
    makeWindow(100, port, 2, 2);
    dispatch(ModifyLabelAction{100, 5, QStringLiteral("Stage")});
    dispatch(ChangeLatchDisableAction{true, 100, 6, false});
    dispatch(ChangeKeyRestrictAction{true, 100, 7, true});
    dispatch(ModifyLabelAction{99, 5, QStringLiteral("nobody")});
    EXPECT_EQ(keyChanges(), (Strings{"11:2:5 label=Stage", "11:2:6 rxL=1", "11:2:7 txR=1"}));
    requests.clear();
    dispatch(TurnKeyOnOffAction{100, 4, true, true});
    ASSERT_EQ(requestTypes(), (std::vector<int>{Request::KeyActivity}));
    EXPECT_EQ(requests[0]["portIndex"].asInt(), 11);
    // Key activity is addressed by keypanel, whereas the changes above are addressed by setup
    // page.
    EXPECT_EQ(requests[0]["keyPanelIndex"].asInt(), 2);
    EXPECT_EQ(requests[0]["keyIndex"].asInt(), 4);
    EXPECT_EQ(requests[0]["direction"].asInt(), 0);
    EXPECT_TRUE(requests[0]["active"].asBool());
}

// Device view key numbers -> (page, key index) on the page of the keypanel they fall on.
TEST_F(KeyChangeTest, DeviceViewKeyNumbersResolveToThePageAndKeyOfTheirKeypanel)
{
    struct Case {
        const char* name;
        PortSpec spec;
        int screen;
        int keyNumber;
        std::string expected; // empty: nothing is sent
    };
    // A key number is divided by the keys per keypanel: 20 with N = 16 is keypanel 1, key 4. The
    // desktop panel shows the upper half of its page, so key 3 becomes 3 + 8 = 11. Mobile screen 1
    // starts at position 9, so key 4 is position 13, which with 12 keys a page is page 1, key 1.
    // The last three cases have no key or page to resolve to, including counts of 0 that must not
    // be divided by.
    const std::vector<Case> cases = {
        {"16-key panel, N = 16, key 20", {1, 2, 16, Model::Panel16, 16, 2}, 0, 20, "0:1:4 label=x"},
        {"desktop panel, N = 8, key 3", {1, 2, 16, Model::Desktop, 8, 2}, 0, 3, "0:0:11 label=x"},
        {"mobile, screen 1, 12 keys a page, key 4", {1, 2, 12, Model::Mobile, 12, 2}, 1, 4, "0:1:1 label=x"},
        {"keypanel of 0 keys", {1, 2, 16, Model::Panel16, 0, 2}, 0, 3, ""},
        {"keypanel without a page", {1, 1, 16, Model::Panel16, 16, 2}, 0, 20, ""},
        {"mobile on a page without keys", {1, 1, 0, Model::Mobile, 12, 1}, 0, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        requests.clear();
        auto port = makePort(c.spec);
        // The widget id comes from the case's place in the vector, 100 to 105, so windows left
        // from earlier cases cannot be hit. This works only because c is a reference into the
        // vector.
        const int widgetId = 100 + static_cast<int>(&c - cases.data());
        auto window = makeWindow(widgetId, port, 0, 0, PortEditorDisplayMode::DEVICE_VIEW_MODE);
        window->panelModeViewModel()->setScreenIndex(c.screen);
        dispatch(ModifyLabelAction{widgetId, c.keyNumber, QStringLiteral("x")});
        EXPECT_EQ(keyChanges(), c.expected.empty() ? Strings{} : Strings{c.expected});
        // Every case uses port 1 again, so the old port is detached before the next one is made.
        for (auto* p : context.findAll<Port>([](Port*) { return true; }))
            context.detach(p->id());
    }
}

// Port 3 assigned to listen level 1 goes out as 1:0/2: level 1, role 0, index 3 - 1. The talk
// default is already on the addressed level, and the random id matches no resource, so neither of
// those actions sends anything.
TEST_F(KeyChangeTest, AssigningAResourceSendsOneLevelUnlessItIsAlreadyThere)
{
    auto port = makePort({1, 1, 8, Model::Panel16, 16, 1, 2, 2});
    makeWindow(100, port);
    auto portResource = resource(0, 3);
    dispatch(ModifyKeyAssignmentAction{portResource->id(), 100, 0, 1, false});
    dispatch(ModifyKeyAssignmentAction{talkDefault->id(), 100, 0, 1, true});
    dispatch(ModifyKeyAssignmentAction{QUuid::createUuid(), 100, 0, 1, true});
    dispatch(ModifyKeyAssignmentAction{partyLines[1]->id(), 100, 2, 0, true});
    EXPECT_EQ(keyChanges(), (Strings{"0:0:0 rx=[1:0/2]", "0:0:2 tx=[0:1/1]"}));
}

// The two sides have different defaults: talk falls back to 6/0 and listen to 6/7. Key 5 already
// holds the listen default, so clearing it sends no request.
TEST_F(KeyChangeTest, ClearingALevelAssignsTheSidesDefaultSpecialFunction)
{
    auto port = makePort({1, 1, 8, Model::Panel16, 16, 1, 2, 1});
    makeWindow(100, port);
    key(port, 0, 4)->talkAssignments()->list().at(0)->setKeyAssignmentResource(partyLines[0]);
    key(port, 0, 4)->listenAssignments()->list().at(0)->setKeyAssignmentResource(partyLines[0]);
    dispatch(ClearKeyAssignmentAction{100, 4, 0, true});
    dispatch(ClearKeyAssignmentAction{100, 4, 0, false});
    dispatch(ClearKeyAssignmentAction{100, 5, 0, false}); // already the default
    EXPECT_EQ(keyChanges(), (Strings{"0:0:4 tx=[0:6/0]", "0:0:4 rx=[0:6/7]"}));
}

// The action names source window, key, level and side, then the same for the target, then whether
// to copy. From level 0 to level 0 of another key, the whole talk side travels. From another
// level, or to the other side, a single assignment does.
TEST_F(KeyChangeTest, MovingAndCopyingBetweenKeyBlocks)
{
    auto port = makePort({1, 1, 8, Model::Panel16, 16, 1, 4, 1});
    makeWindow(100, port);
    for (int level = 0; level < 4; ++level)
        key(port, 0, 2)->talkAssignments()->list().at(level)->setKeyAssignmentResource(partyLines[level]);
    struct Case {
        const char* name;
        SetKeyAssignmentFromKeyBlockAction action;
        Strings expected;
    };
    // A move sends the target first and then the default for the source level; a copy leaves the
    // second request out. The cases share one port with no reset: dispatching only sends requests
    // and leaves the entities alone, which is why key 2 still holds all four party lines in the
    // second case.
    const std::vector<Case> cases = {
        {"whole talk side moved", {100, 2, 0, true, 100, 6, 0, true, false},
         {"0:0:6 tx=[0:1/0,1:1/1,2:1/2,3:1/3]", "0:0:2 tx=[0:6/0]"}},
        {"copied", {100, 2, 0, true, 100, 6, 0, true, true}, {"0:0:6 tx=[0:1/0,1:1/1,2:1/2,3:1/3]"}},
        {"level 0 to level 2 of the same key", {100, 2, 0, true, 100, 2, 2, true, false}, {}},
        {"level 2 to level 0 of the same key", {100, 2, 2, true, 100, 2, 0, true, false},
         {"0:0:2 tx=[0:1/2]", "0:0:2 tx=[2:6/0]"}},
        {"talk to listen", {100, 2, 1, true, 100, 3, 0, false, false}, {"0:0:3 rx=[0:1/1]", "0:0:2 tx=[1:6/0]"}},
        {"from an unknown window", {55, 2, 1, true, 100, 3, 0, false, false}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        requests.clear();
        dispatch(c.action);
        EXPECT_EQ(keyChanges(), c.expected);
    }
}

TEST_F(KeyChangeTest, TheMovedAssignmentIsFoundByPageAndKeyIndexNotByListPosition)
{
    // Pages listed in reverse and keys of each page listed in reverse order.
    auto port = makePort({1, 2, 4, Model::Panel16, 16, 2});
    for (const auto& page : port->setupPages()->list()) {
        // The list is copied by value because the next line empties the original; iterating over a
        // reference would find nothing to put back.
        auto keys = page->keyPanelKeys()->list();
        page->keyPanelKeys()->clear();
        for (auto it = keys.rbegin(); it != keys.rend(); ++it)
            page->keyPanelKeys()->append(*it);
    }
    auto pages = port->setupPages()->list();
    port->setupPages()->clear();
    port->setupPages()->append(pages.at(1));
    port->setupPages()->append(pages.at(0));
    QCoreApplication::processEvents();
    key(port, 1, 1)->talkAssignments()->list().at(0)->setKeyAssignmentResource(partyLines[4]);
    auto window = makeWindow(100, port);
    window->setActiveSetupPage(pages.at(1));
    window->setActiveSetupPageIndex(1);
    dispatch(SetKeyAssignmentFromKeyBlockAction{100, 1, 0, true, 100, 3, 1, true, true});
    EXPECT_EQ(keyChanges(), (Strings{"0:1:3 tx=[1:1/4]"}));
}

// The two flags choose what is cleared: first the assignments, then the latch and restrict
// settings. Without a selection all 32 keys of the active page are sent. With one, only the
// selected keys are sent, in the order they were selected, so 9 comes before 4.
TEST_F(KeyChangeTest, ClearingKeysOfThePageOrOfTheSelection)
{
    auto port = makePort({3, 2, 32, Model::Panel32, 16, 2});
    makeWindow(100, port, 1, 1);
    dispatch(ClearKeysAction{100, true, true});
    auto changes = keyChanges();
    ASSERT_EQ(changes.size(), 32u);
    EXPECT_EQ(changes.front(), "2:1:0 rx=[0:6/7] tx=[0:6/0] rxL=0 txL=0 rxR=0 txR=0");
    EXPECT_EQ(changes.back(), "2:1:31 rx=[0:6/7] tx=[0:6/0] rxL=0 txL=0 rxR=0 txR=0");

    requests.clear();
    dispatch(AddMultiSelectedKeyBlockAction{100, 9});
    dispatch(AddMultiSelectedKeyBlockAction{100, 4});
    ASSERT_TRUE(key(port, 1, 9)->isTalkLatchDisabled_selected());
    dispatch(ClearKeysAction{100, false, true});
    EXPECT_EQ(keyChanges(), (Strings{"2:1:9 rxL=0 txL=0 rxR=0 txR=0", "2:1:4 rxL=0 txL=0 rxR=0 txR=0"}));
    // Clearing also ends the selection, both on the keys and their assignments and in the two
    // lists kept in the application state.
    for (int k : {9, 4}) {
        EXPECT_FALSE(key(port, 1, k)->isSelected());
        EXPECT_FALSE(key(port, 1, k)->isTalkLatchDisabled_selected());
        EXPECT_FALSE(key(port, 1, k)->talkAssignments()->list().at(1)->isSelected());
    }
    EXPECT_TRUE(state()->keyPanelKeyCopySelections()->list().isEmpty());
    EXPECT_TRUE(state()->portEditorKeyAssignmentSelectionModels()->list().isEmpty());

    requests.clear();
    dispatch(ClearKeysAction{100, false, false});
    // As the selection is gone, the action covers the whole page again. With both flags off, each
    // entry is just the key's address with no fields.
    EXPECT_EQ(keyChanges().size(), 32u);
    EXPECT_EQ(keyChanges().front(), "2:1:0");
}

// Both windows have a selected key, but the clear names window 200, so only key 2 of port 4 is
// sent. The selection of window 100 must survive, as the state lists are shared by all editors.
TEST_F(KeyChangeTest, ClearingKeysTouchesOnlyTheEditorItWasOpenedFrom)
{
    auto port = makePort({3, 2, 8, Model::Panel16, 16, 2});
    auto other = makePort({4, 2, 8, Model::Panel16, 16, 2});
    makeWindow(100, port);
    makeWindow(200, other);
    dispatch(AddMultiSelectedKeyBlockAction{100, 1});
    dispatch(AddMultiSelectedKeyBlockAction{200, 2});
    dispatch(ClearKeysAction{200, true, false});
    EXPECT_EQ(keyChanges(), (Strings{"3:0:2 rx=[0:6/7] tx=[0:6/0]"}));
    EXPECT_TRUE(key(port, 0, 1)->isSelected());
    ASSERT_EQ(state()->keyPanelKeyCopySelections()->list().size(), 1);
    EXPECT_EQ(state()->keyPanelKeyCopySelections()->list().first()->portViewModel(), 100);
    EXPECT_EQ(state()->portEditorKeyAssignmentSelectionModels()->list().size(), 3);

    requests.clear();
    dispatch(ClearKeysAction{300, true, true});
    EXPECT_TRUE(requests.empty());
}

// A selection whose key no longer exists still counts as a selection: the action must not fall
// back to clearing the whole page, and the entry stays in the list.
TEST_F(KeyChangeTest, ASelectedKeyThatIsGoneIsSkippedAndKept)
{
    auto port = makePort({3, 1, 8, Model::Panel16, 16, 1});
    makeWindow(100, port);
    dispatch(AddMultiSelectedKeyBlockAction{100, 1});
    context.detach(key(port, 0, 1)->id());
    dispatch(ClearKeysAction{100, true, true});
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(state()->keyPanelKeyCopySelections()->list().size(), 1);
}

TEST_F(KeyChangeTest, ClearingInTheSetupPageManagerDoesNothing)
{
    makeWindow(100, makePort({3}), 0, 0, PortEditorDisplayMode::SETUP_PAGE_MANAGER);
    dispatch(ClearKeysAction{100, true, true});
    EXPECT_TRUE(requests.empty());
}

TEST_F(KeyChangeTest, ClearingTheDeviceViewMapsEachShownKeyToItsPage)
{
    {
        auto port = makePort({1, 2, 16, Model::Desktop, 8, 2});
        auto window = makeWindow(100, port, 0, 0, PortEditorDisplayMode::DEVICE_VIEW_MODE);
        // The device view action is dispatched before the clear so that the window has shown keys
        // to work on.
        dispatch(OnDeviceViewAction{100});
        dispatch(ClearKeysAction{100, false, false});
        const auto changes = keyChanges();
        ASSERT_EQ(changes.size(), 16u);
        for (const auto& change : changes) {
            // Taking the text after the last colon gives the key index only because both flags are
            // off. With assignments in the entry, the last colon would be the one inside a
            // level:role/index group.
            const int keyIndex = std::stoi(change.substr(change.rfind(':') + 1));
            EXPECT_GE(keyIndex, 8) << change;
            EXPECT_LE(keyIndex, 15) << change;
        }
    }
    {
        // 32-key panel of two keypanels of 16: the second row is keypanel 1's page.
        requests.clear();
        auto port = makePort({2, 2, 16, Model::Panel32, 16, 2});
        makeWindow(101, port, 0, 0, PortEditorDisplayMode::DEVICE_VIEW_MODE);
        dispatch(OnDeviceViewAction{101});
        dispatch(ClearKeysAction{101, false, false});
        const auto changes = keyChanges();
        ASSERT_EQ(changes.size(), 32u);
        EXPECT_EQ(changes[0], "1:0:0");
        EXPECT_EQ(changes[16], "1:1:0");
        EXPECT_EQ(changes[31], "1:1:15");
    }
    {
        // Mobile, 4 keys a page, screen 1: key n of the screen lands on keypanel (9 + n) / 4.
        requests.clear();
        auto port = makePort({3, 4, 4, Model::Mobile, 4, 4});
        auto window = makeWindow(102, port, 0, 0, PortEditorDisplayMode::DEVICE_VIEW_MODE);
        dispatch(OnDeviceViewAction{102});
        dispatch(ChangeScreenAction{102, 1});
        dispatch(ClearKeysAction{102, false, false});
        const auto changes = keyChanges();
        // Four keypanels of 4 keys make positions 0 to 15, and screen 1 begins at 9, leaving
        // seven. Position 9 is keypanel 2, key 1, and position 15 is keypanel 3, key 3.
        ASSERT_EQ(changes.size(), 7u); // positions 9 to 15
        EXPECT_EQ(changes.front(), "2:2:1");
        EXPECT_EQ(changes.back(), "2:3:3");
    }
}

TEST_F(KeyChangeTest, DeviceViewKeysOnAKeypanelWithoutAPageAreNotSentWithPageMinusOne)
{
    auto port = makePort({1, 2, 16, Model::Panel16, 16, 3});
    auto window = makeWindow(100, port, 1, 1, PortEditorDisplayMode::DEVICE_VIEW_MODE);
    dispatch(OnDeviceViewAction{100});
    auto row = window->panelModeViewModel()->keyPanelRows()->list().first();
    // Proves that keys are shown before the keypanel index changes, so the empty result below
    // comes from the missing page and not from an empty view.
    ASSERT_EQ(row->keyPanelKeys()->list().size(), 16);
    // The shown keys now fall on keypanel 2, which has no page.
    window->activeKeyPanel()->setKeyPanelIndex(2);
    dispatch(ClearKeysAction{100, true, false});
    EXPECT_TRUE(requests.empty());
}
