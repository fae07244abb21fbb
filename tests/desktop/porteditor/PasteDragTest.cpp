/*
 * Drives the keypanel editor's paste and drag actions on hand-built ports and checks the key
 * changes they send. The tests open a port in window 100, dispatch an action that carries keys and
 * resources as comma-joined id texts, and compare keyChanges() with expected strings. In those
 * strings partyLines[n] reads as 1/n, while 6/0 and 6/7 are the default talk and listen resources.
 * Recorded requests pile up in one list, so a test that checks several dispatches clears it in
 * between.
 */
#include "PortEditorFixture.h"

using namespace zorvan_desktopclient;
using Strings = std::vector<std::string>;

class PasteDragTest : public PortEditorFixture {
protected:
    // The order of the ids matters: the first id pairs with the first landing key. Entities must
    // not be null, because idText() dereferences them and key() returns null for a key the page
    // lacks.
    QString ids(std::initializer_list<const velmoclient::Entity*> entities)
    {
        QStringList out;
        for (const auto* e : entities)
            out << idText(e);
        return out.join(QLatin1Char(','));
    }
    // The index into partyLines is unchecked and the fixture creates six, so count may be 0 to 6.
    QString partyLineIds(int count)
    {
        QStringList out;
        for (int i = 0; i < count; ++i)
            out << idText(partyLines[static_cast<size_t>(i)].data());
        return out.join(QLatin1Char(','));
    }
};

// Three copied keys with one listen and one talk level use up six resources, two per key with
// listen first. Started on key 30 of a 32-key page, the keys land on 30 and 31 and the third is
// dropped along with its resources.
TEST_F(PasteDragTest, PastedKeysLandFromTheStartKeyAndStopAtTheEndOfThePage)
{
    auto source = makePort({9, 1, 8, Model::Panel16, 16, 1, 1, 1});
    // The options travel with the copied keys: this one shows up as txL=1 on the first landing
    // key, the next as rxR=1 on the third. From key 30 the third key has no room, so no rxR=1 is
    // expected.
    key(source, 0, 0)->setIsTalkLatchDisabled(true);
    key(source, 0, 2)->setIsListenKeyRestricted(true);
    const QString copied = ids({key(source, 0, 0), key(source, 0, 1), key(source, 0, 2)});
    // Keys here have two talk levels by default, yet the expected changes write talk level 0
    // alone, because the copied keys have just one.
    auto port = makePort({1, 1, 32, Model::Panel16, 16, 1});
    makeWindow(100, port);
    struct Case {
        const char* name;
        int keyIndex;
        Strings expected;
    };
    const std::vector<Case> cases = {
        {"on key 5", 5,
         {"0:0:5 rx=[1:1/0] tx=[0:1/1] rxL=0 txL=1 rxR=0 txR=0", "0:0:6 rx=[1:1/2] tx=[0:1/3] rxL=0 txL=0 rxR=0 txR=0",
          "0:0:7 rx=[1:1/4] tx=[0:1/5] rxL=0 txL=0 rxR=1 txR=0"}},
        {"on key 30", 30,
         {"0:0:30 rx=[1:1/0] tx=[0:1/1] rxL=0 txL=1 rxR=0 txR=0",
          "0:0:31 rx=[1:1/2] tx=[0:1/3] rxL=0 txL=0 rxR=0 txR=0"}},
        {"from the tool bar with no selected key", -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // keyChanges() reads all recorded requests, so leftovers of the previous case would fail
        // this one.
        requests.clear();
        dispatch(PasteCopiedResourceAction{c.keyIndex, copied, partyLineIds(6), 100});
        EXPECT_EQ(keyChanges(), c.expected);
    }
}

// Key index -1 means no start key. Three keys pasted that way onto a 32-key page send nothing in
// the test above; here four keys match the four on the page, so they land from key 0. With an
// empty resource list the changes carry the options and no rx or tx.
TEST_F(PasteDragTest, AsManyCopiedKeysAsThePageHoldsOverwriteItFromItsFirstKey)
{
    auto source = makePort({9, 1, 4, Model::Panel16, 16, 1, 1, 1});
    auto port = makePort({1, 1, 4, Model::Panel16, 16, 1, 1, 1});
    makeWindow(100, port);
    dispatch(PasteCopiedResourceAction{
        -1, ids({key(source, 0, 0), key(source, 0, 1), key(source, 0, 2), key(source, 0, 3)}), QString(), 100});
    EXPECT_EQ(keyChanges(), (Strings{"0:0:0 rxL=0 txL=0 rxR=0 txR=0", "0:0:1 rxL=0 txL=0 rxR=0 txR=0",
                                     "0:0:2 rxL=0 txL=0 rxR=0 txR=0", "0:0:3 rxL=0 txL=0 rxR=0 txR=0"}));
}

TEST_F(PasteDragTest, ResourcesAreTakenLevelByLevelFromTheFrontOfTheList)
{
    auto source = makePort({9, 1, 4, Model::Panel16, 16, 1, 2, 1});
    // The second key is cut down to one talk level, so the two copied keys differ in size. The
    // shared pointer in last keeps level 0 alive while the list is cleared.
    auto* second = key(source, 0, 1);
    auto last = second->talkAssignments()->list().at(0);
    second->talkAssignments()->clear();
    second->talkAssignments()->append(last);
    auto port = makePort({1, 1, 8, Model::Panel16, 16, 1});
    makeWindow(100, port);
    // Key 0 takes three of the five resources (listen, talk 0, talk 1) and the second key the
    // remaining two, so its listen level starts at 1/3. A fixed number of resources per key would
    // shift that.
    dispatch(PasteCopiedResourceAction{2, ids({key(source, 0, 0), second}), partyLineIds(5), 100});
    EXPECT_EQ(keyChanges(), (Strings{"0:0:2 rx=[1:1/0] tx=[0:1/1,1:1/2] rxL=0 txL=0 rxR=0 txR=0",
                                     "0:0:3 rx=[1:1/3] tx=[0:1/4] rxL=0 txL=0 rxR=0 txR=0"}));
}

TEST_F(PasteDragTest, ResourcesOnlyPasteGoesToTheSelectedLevel)
{
    auto port = makePort({1, 1, 8, Model::Panel16, 16, 1});
    makeWindow(100, port);
    auto* target = key(port, 0, 3);
    // Selects talk level 1 of key 3. The paste that follows names no key, so its target comes from
    // this selection, and just the first of its two party lines is used.
    dispatch(AddSelectedKeyBlockAction{100, target->talkAssignments()->list().at(1)->id(), 3});
    dispatch(PasteCopiedResourceAction{-1, QString(), partyLineIds(2), 100});
    dispatch(PasteCopiedResourceAction{3, QString(), QString(), 100}); // nothing copied
    EXPECT_EQ(keyChanges(), (Strings{"0:0:3 tx=[1:1/0]"}));

    requests.clear();
    // With the block deselected, naming key 3 in the action is not enough: a paste of resources
    // without keys needs a selected level.
    target->talkAssignments()->list().at(1)->setIsSelected(false);
    dispatch(PasteCopiedResourceAction{3, QString(), partyLineIds(1), 100});
    EXPECT_TRUE(requests.empty());
}

TEST_F(PasteDragTest, DroppingAResourceOrAKeyBlockOnALevel)
{
    auto port = makePort({1, 1, 8, Model::Panel16, 16, 1, 2, 1});
    makeWindow(100, port);
    // Key 2 holds its party line on talk level 0 and key 3 on talk level 1, so the cases can tell
    // source levels apart.
    key(port, 0, 2)->talkAssignments()->list().at(0)->setKeyAssignmentResource(partyLines[2]);
    key(port, 0, 3)->talkAssignments()->list().at(1)->setKeyAssignmentResource(partyLines[3]);
    const QString fromList = idText(partyLines[0].data());
    const QString fromKey2 = idText(partyLines[2].data());
    const QString fromKey3 = idText(partyLines[3].data());
    struct Case {
        const char* name;
        // As the cases fill it: target level, source level, target key, source key, key ids,
        // resource ids, target editor, source editor, then flags for a drag from a key, for talk
        // and for copying. A drag from the resource list has -1 as source key and source editor.
        DragCopiedResourceAction action;
        Strings expected;
    };
    const std::vector<Case> cases = {
        {"list onto talk level 1", {1, 0, 4, -1, "", fromList, 100, -1, false, true, false}, {"0:0:4 tx=[1:1/0]"}},
        {"list onto the first listen block", {0, 0, 4, -1, "", fromList, 100, -1, false, false, false},
         {"0:0:4 rx=[1:1/0]"}},
        {"move key 2 to key 6", {0, 0, 6, 2, "", fromKey2, 100, 100, true, true, false},
         {"0:0:6 tx=[0:1/2]", "0:0:2 tx=[0:6/0]"}},
        {"copy key 2 to key 6", {0, 0, 6, 2, "", fromKey2, 100, 100, true, true, true}, {"0:0:6 tx=[0:1/2]"}},
        {"key 3 level 0 to level 1", {1, 0, 3, 3, "", fromKey3, 100, 100, true, true, false}, {}},
        {"key 3 level 1 to level 0", {0, 1, 3, 3, "", fromKey3, 100, 100, true, true, false},
         {"0:0:3 tx=[0:1/3]", "0:0:3 tx=[1:6/0]"}},
        {"a level the key lacks", {5, 0, 4, -1, "", fromList, 100, -1, false, true, false}, {}},
        {"a moved resource that matches nothing",
         {0, 0, 6, 2, "", QUuid::createUuid().toString(), 100, 100, true, true, false}, {}},
        {"unknown editor", {0, 0, 6, 2, "", fromKey2, 300, 100, true, true, false}, {}},
        {"a key the page lacks", {0, 0, 20, -1, "", fromList, 100, -1, false, true, false}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        requests.clear();
        dispatch(c.action);
        EXPECT_EQ(keyChanges(), c.expected);
        // A move changes two keys, or two levels of one key, and both changes must share a single
        // request.
        EXPECT_EQ(requests.size(), c.expected.empty() ? 0u : 1u); // never an empty request
    }

    // The intercom numbers a key's one listen level 0: the block still finds it.
    key(port, 0, 5)->listenAssignments()->list().at(0)->setLevelIndex(0);
    // The target level of a listen drop counts blocks from 0, while the change carries the level
    // index stored in the block. Target 0 therefore gave rx=[1:...] above and gives rx=[0:...]
    // here.
    requests.clear();
    dispatch(DragCopiedResourceAction{0, 0, 5, -1, "", fromList, 100, -1, false, false, false});
    EXPECT_EQ(keyChanges(), (Strings{"0:0:5 rx=[0:1/0]"}));
    requests.clear();
    dispatch(DragCopiedResourceAction{1, 0, 5, -1, "", fromList, 100, -1, false, false, false});
    EXPECT_TRUE(requests.empty()) << "a second listen block the key lacks";
}

// Keys 0 to 2 dropped on key 1 land on 1 to 3. Sources 1 and 2 lie in that range and are
// overwritten; key 0 lies outside and goes back to the defaults, its reset following directly
// after the change for its landing key. The reset writes listen level 0, not 1.
TEST_F(PasteDragTest, DroppedKeysMoveAndResetTheSourcesOutsideTheirLandingRange)
{
    auto port = makePort({1, 1, 32, Model::Panel16, 16, 1, 1, 1});
    makeWindow(100, port);
    const QString keys = ids({key(port, 0, 0), key(port, 0, 1), key(port, 0, 2)});
    dispatch(DragCopiedResourceAction{0, 0, 1, 0, keys, partyLineIds(6), 100, 100, true, true, false});
    EXPECT_EQ(keyChanges(), (Strings{"0:0:1 rx=[1:1/0] tx=[0:1/1] rxL=0 txL=0 rxR=0 txR=0",
                                     "0:0:0 rx=[0:6/7] tx=[0:6/0] rxL=0 txL=0 rxR=0 txR=0",
                                     "0:0:2 rx=[1:1/2] tx=[0:1/3] rxL=0 txL=0 rxR=0 txR=0",
                                     "0:0:3 rx=[1:1/4] tx=[0:1/5] rxL=0 txL=0 rxR=0 txR=0"}));

    requests.clear();
    const QString four = ids({key(port, 0, 0), key(port, 0, 1), key(port, 0, 2), key(port, 0, 3)});
    // The last flag makes this a copy, so no source is reset although keys 0 to 3 all lie outside
    // the landing range. Of the four keys, two fit before the page ends.
    dispatch(DragCopiedResourceAction{0, 0, 30, 0, four, QString(), 100, 100, true, true, true});
    EXPECT_EQ(keyChanges(), (Strings{"0:0:30 rxL=0 txL=0 rxR=0 txR=0", "0:0:31 rxL=0 txL=0 rxR=0 txR=0"}));
}

TEST_F(PasteDragTest, ToolBarPasteOnADesktopPanelRunsFromTheSelectedKeyOntoTheSecondKeypanel)
{
    // The desktop panel shows keys 8 to 15 of the pages of keypanels 0 and 1.
    auto source = makePort({9, 1, 8, Model::Panel16, 16, 1, 0, 0});
    // Pages have 16 keys but a keypanel shows 8. With no talk or listen levels the changes come
    // down to the options, which leaves the landing order as the thing tested.
    auto port = makePort({1, 3, 16, Model::Desktop, 8, 3, 0, 0});
    makeWindow(100, port, 0, 0, PortEditorDisplayMode::DEVICE_VIEW_MODE);
    dispatch(OnDeviceViewAction{100});
    key(port, 0, 10)->setIsSelected(true); // position 2 of the view
    QStringList copied;
    for (int k = 0; k < 8; ++k)
        copied << idText(key(source, 0, k));
    // Eight keys from view position 2 fill positions 2 to 9: keys 10 to 15 of page 0, then keys 8
    // and 9 of page 1.
    dispatch(PasteCopiedResourceAction{-1, copied.join(QLatin1Char(',')), QString(), 100});
    const std::string options = " rxL=0 txL=0 rxR=0 txR=0";
    EXPECT_EQ(keyChanges(), (Strings{"0:0:10" + options, "0:0:11" + options, "0:0:12" + options,
                                     "0:0:13" + options, "0:0:14" + options, "0:0:15" + options,
                                     "0:1:8" + options, "0:1:9" + options}));
}
