/*
 * Checks how clicks, Ctrl and Shift clicks and the keyboard change the selection of an editor. The
 * selection lives in three places that have to agree: flags on the keys and their assignments, a
 * list of blocks by key and layer, and a list of whole keys. A plain click fills the block list
 * alone; the other gestures enter whole keys, with every layer of each. Both lists are shared by
 * the open editors, and an entry belongs to one through its widget id.
 */
#include "PortEditorFixture.h"

using namespace zorvan_desktopclient;

class SelectionTest : public PortEditorFixture {
protected:
    // One page of 16 keys with three layers each, shown in window 100; the entry counts below
    // follow from these numbers.
    void SetUp() override
    {
        port = makePort({1, 1, 16, Model::Panel16, 16, 1, 2, 1});
        makeWindow(100, port);
    }

    // Reads the flags in page order, so the result is ascending whatever the order of the clicks.
    // The lists read by the helpers below keep their own order.
    std::vector<int> selectedKeys() const
    {
        std::vector<int> out;
        for (const auto& k : port->setupPages()->list().first()->keyPanelKeys()->list()) {
            if (k->isSelected())
                out.push_back(k->keyIndex());
        }
        return out;
    }
    // (key index, layer) of the editor's resource selection, in order.
    std::vector<std::pair<int, int>> resourceEntries(int widgetId = 100) const
    {
        std::vector<std::pair<int, int>> out;
        for (const auto& e : state()->portEditorKeyAssignmentSelectionModels()->list()) {
            if (e->portViewModel() == widgetId)
                out.emplace_back(e->keyIndex(), e->layerIndex());
        }
        return out;
    }
    // Empty after a plain click, which is how a single block is told from a whole key.
    std::vector<int> keyEntries(int widgetId = 100) const
    {
        std::vector<int> out;
        for (const auto& e : state()->keyPanelKeyCopySelections()->list()) {
            if (e->portViewModel() == widgetId)
                out.push_back(e->keyIndex());
        }
        return out;
    }
    // The block is found by the id of its talk assignment, so the talk level must exist on the
    // key. It is not the layer number: a click on level 1 is recorded as layer 0.
    void click(int keyIndex, int talkLevel)
    {
        dispatch(AddSelectedKeyBlockAction{100, key(port, 0, keyIndex)->talkAssignments()->list().at(talkLevel)->id(),
                                           keyIndex});
    }

    QSharedPointer<Port> port;
};

using Entries = std::vector<std::pair<int, int>>;

TEST_F(SelectionTest, APlainClickSelectsOneBlock)
{
    partyLines[2]->matrixResource()->setMatrixIndex(0);
    key(port, 0, 3)->talkAssignments()->list().at(1)->setKeyAssignmentResource(partyLines[2]);
    click(3, 1);
    EXPECT_EQ(selectedKeys(), std::vector<int>{3});
    EXPECT_EQ(resourceEntries(), (Entries{{3, 0}}));
    EXPECT_TRUE(keyEntries().empty());
    const auto entry = state()->portEditorKeyAssignmentSelectionModels()->list().first();
    EXPECT_EQ(entry->copiedKeyAssignmentResourceId(), idText(partyLines[2].data()));
    EXPECT_EQ(entry->resourceIndex(), 3);
    EXPECT_EQ(entry->role(), 1);
    EXPECT_TRUE(key(port, 0, 3)->talkAssignments()->list().at(1)->isSelected());
    // The latch flag belongs to the whole key, so selecting one block leaves it alone; a Ctrl
    // click sets such flags.
    EXPECT_FALSE(key(port, 0, 3)->isTalkLatchDisabled_selected());
}

// Key 3 enters with one block. The Ctrl click on key 5 first widens it to its three layers, then
// adds key 5, which gives six blocks in all.
TEST_F(SelectionTest, CtrlClickTurnsAPlainClickIntoWholeKeys)
{
    click(3, 1);
    dispatch(AddMultiSelectedKeyBlockAction{100, 5});
    EXPECT_EQ(selectedKeys(), (std::vector<int>{3, 5}));
    EXPECT_EQ(keyEntries(), (std::vector<int>{3, 5}));
    EXPECT_EQ(resourceEntries(), (Entries{{3, 0}, {3, 1}, {3, 2}, {5, 0}, {5, 1}, {5, 2}}));
    EXPECT_TRUE(key(port, 0, 5)->isListenLatchDisabled_selected());
}

// The clicked key is widened, not added a second time, and its layer 0 is not listed twice.
TEST_F(SelectionTest, CtrlClickOnThePlainClickedKeySelectsItOnce)
{
    click(3, 1);
    dispatch(AddMultiSelectedKeyBlockAction{100, 3});
    EXPECT_EQ(keyEntries(), (std::vector<int>{3}));
    EXPECT_EQ(resourceEntries(), (Entries{{3, 0}, {3, 1}, {3, 2}}));
}

TEST_F(SelectionTest, ShiftClickFillsTheRange)
{
    struct Case {
        std::vector<int> selected;
        int target;
        std::vector<int> expected;
    };
    // Gaps are filled as well: 2 and 5 with target 9 give 2 to 9, and 4 and 6 with target 1 give 1
    // to 6. With nothing selected there is no range, just the target.
    const std::vector<Case> cases = {
        {{2, 5}, 9, {2, 3, 4, 5, 6, 7, 8, 9}},
        {{4, 6}, 1, {1, 2, 3, 4, 5, 6}},
        {{}, 9, {9}},
    };
    for (const auto& c : cases) {
        dispatch(ClearSelectedKeyBlocksAction{100});
        for (int k : c.selected)
            dispatch(AddMultiSelectedKeyBlockAction{100, k});
        dispatch(SelectRangeKeyBlocksAction{100, c.target});
        EXPECT_EQ(selectedKeys(), c.expected);
        EXPECT_EQ(keyEntries().size(), c.expected.size());
    }
}

// Left of key 0 there is no key, so the selection stays on it but becomes a whole key. Right of
// key 15 is also the end, and the action leaves keys 3 and 4 as they were.
TEST_F(SelectionTest, KeyboardExtendsFromTheFocusedBlock)
{
    click(0, 0);
    dispatch(SelectLeftKeyBlockAction{100, 0});
    EXPECT_EQ(selectedKeys(), std::vector<int>{0});
    EXPECT_EQ(keyEntries(), std::vector<int>{0});

    dispatch(ClearSelectedKeyBlocksAction{100});
    click(3, 0);
    dispatch(SelectRightKeyBlockAction{100, 3});
    dispatch(SelectRightKeyBlockAction{100, 15}); // past the last key
    EXPECT_EQ(selectedKeys(), (std::vector<int>{3, 4}));
    EXPECT_EQ(keyEntries(), (std::vector<int>{3, 4}));
}

// 16 keys of three layers make 48 blocks; removing key 2 takes three away and leaves 45, and
// resets the flags on the key and its assignments too.
TEST_F(SelectionTest, SelectAllAndRemoveOne)
{
    dispatch(SelectAllKeyBlocksAction{100});
    EXPECT_EQ(selectedKeys().size(), 16u);
    EXPECT_EQ(resourceEntries().size(), 48u);
    dispatch(RemoveMultiSelectedKeyBlockAction{100, 2});
    EXPECT_EQ(selectedKeys().size(), 15u);
    EXPECT_EQ(keyEntries().size(), 15u);
    EXPECT_EQ(resourceEntries().size(), 45u);
    EXPECT_FALSE(key(port, 0, 2)->isTalkKeyRestricted_selected());
    EXPECT_FALSE(key(port, 0, 2)->talkAssignments()->list().at(0)->isSelected());
}

TEST_F(SelectionTest, ClearingOneEditorLeavesTheOthersAndDropsEntriesOfNoEditor)
{
    auto other = makePort({2, 1, 8, Model::Panel16, 16, 1});
    makeWindow(200, other);
    dispatch(AddMultiSelectedKeyBlockAction{100, 1});
    dispatch(AddMultiSelectedKeyBlockAction{200, 2});
    auto loose = context.build<KeyAssignmentResourceCopySelection>();
    // An entry of no editor. Clearing window 200 removes it from the list and from the context,
    // while the entries of window 100 stay.
    loose->setPortViewModel(-1);
    state()->portEditorKeyAssignmentSelectionModels()->append(loose);
    dispatch(ClearSelectedKeyBlocksAction{200});
    EXPECT_TRUE(keyEntries(200).empty());
    EXPECT_TRUE(resourceEntries(200).empty());
    EXPECT_TRUE(resourceEntries(-1).empty());
    EXPECT_FALSE(context.contains(loose->id()));
    EXPECT_FALSE(key(other, 0, 2)->isSelected());
    EXPECT_EQ(keyEntries(100), std::vector<int>{1});
    EXPECT_EQ(resourceEntries(100).size(), 3u);
    EXPECT_TRUE(key(port, 0, 1)->isSelected());
}
