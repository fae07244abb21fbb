// The set-up windows by the keyboard alone: each scenario connects and opens
// its window by keys (the main menu's entry by Alt and the arrows, or the
// editor's key) and then does the window's task with keys only, checking at
// each stop that the keyboard's place is drawn and that what was done is
// shown.

#include "Scenario.h"

#include <QQuickItem>

#include <functional>

using namespace acceptance;

namespace {

class SetupByKeys : public Scenario {};

// Tab from where the keyboard is, each stop in turn.
void expectTabOrder(const QList<QQuickItem*>& stops)
{
    for (QQuickItem* stop : stops) {
        key(Qt::Key_Tab);
        expectKeyboardOn(stop);
    }
}

bool isMember(QQuickItem* editor, const QString& name)
{
    return !allShown(name, shown(QStringLiteral("memberList"), editor)).isEmpty();
}

// The name of the list a member-list editor shows, once it shows one.
QString shownListName(QQuickItem* editor)
{
    QString name;
    waitUntil([&] {
        name = shownText(shown(QStringLiteral("selectorName"), editor));
        return name != QStringLiteral("-") && !name.isEmpty();
    });
    return name;
}

// The selector's window by Return, the list's name typed into its search
// (the one row left is the current one), taken by Return; the keyboard comes
// back to the selector.
void chooseList(QQuickItem* editor, const QString& name)
{
    Item selector = shown(QStringLiteral("selectorButton"), editor);
    tabTo(selector, 40, true);
    key(Qt::Key_Return);
    Item lists = shown(QStringLiteral("selectorList"));
    type(name);
    EXPECT_TRUE(waitUntil([&] { return lists && lists->property("count").toInt() == 1; }));
    key(Qt::Key_Return);
    gone(lists);
    EXPECT_TRUE(waitUntil([&] { return shownListName(editor) == name; })) << "the selector shows " << shownListName(editor).toStdString();
    expectKeyboardOn(selector);
}

// What a member-list editor is given by keys: the key that focuses it, the
// list to edit (the next one after the list it shows, or that one), a member
// to remove and one to add by name.
struct ListEdit {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* dock;
    bool nextList;
    const char* remove;
    const char* add;
};

// The editor focused by its key (a Tab after it stays in the editor), the
// list chosen in its selector, a member removed by Delete in the member
// list, one added by name in the add block, the list sent by SEND, and read
// back by leaving the list and coming back to it, all by keys.
void editByKeys(const ListEdit& edit, const std::function<void(const QString&)>& step)
{
    const QString removed = QString::fromLatin1(edit.remove);
    const QString added = QString::fromLatin1(edit.add);
    key(edit.key, edit.modifiers);
    Item editor = dock(QString::fromLatin1(edit.dock));
    key(Qt::Key_Tab);
    expectKeyboardOn(shown(QStringLiteral("selectorButton"), editor));
    // The first list (its name ends in 01) or the next one.
    const QString first = shownListName(editor);
    const QString second = first.left(first.size() - 2) + QStringLiteral("02");
    if (edit.nextList)
        chooseList(editor, second);
    const QString list = edit.nextList ? second : first;
    const QString other = edit.nextList ? first : second;
    EXPECT_TRUE(waitUntil([&] { return isMember(editor, removed); })) << removed.toStdString() << " is not a member of " << list.toStdString();
    step(QStringLiteral("list"));

    // The member list is one Tab stop, marked as a whole until Down reaches
    // its first member; Down walks on.
    Item members = shown(QStringLiteral("memberList"), editor);
    tabTo(members);
    key(Qt::Key_Down);
    Item member = shown(removed, members);
    for (int i = 0; i < 40 && !focusMarkedAround(member); ++i)
        key(Qt::Key_Down);
    ASSERT_TRUE(focusMarkedAround(member)) << "the keyboard never reached " << removed.toStdString();
    step(QStringLiteral("member"));
    key(Qt::Key_Delete);
    EXPECT_TRUE(waitUntil([&] { return !isMember(editor, removed); })) << removed.toStdString() << " is still listed";

    // The add block stands above the list: Backtab, Return, the name, Return.
    Item add = shown(QStringLiteral("addBlock"), editor);
    tabTo(add, 10, true);
    key(Qt::Key_Return);
    Item field = shown(QStringLiteral("quickSearchField"));
    type(added);
    expectShown(field);
    step(QStringLiteral("name-typed"));
    key(Qt::Key_Return);
    gone(field);
    EXPECT_TRUE(waitUntil([&] { return isMember(editor, added); })) << added.toStdString() << " is not listed";

    // SEND, at the header's right.
    Item send = shown(QStringLiteral("sendButton"), editor);
    tabTo(send, 40, true);
    step(QStringLiteral("send"));
    key(Qt::Key_Return);
    shown(QStringLiteral("NO CHANGES"), editor);

    // Read back: the next list and this one again, from the selector.
    chooseList(editor, other);
    chooseList(editor, list);
    EXPECT_TRUE(waitUntil([&] { return isMember(editor, added); })) << added.toStdString() << " is not read back";
    EXPECT_FALSE(isMember(editor, removed)) << removed.toStdString() << " is read back";
    step(QStringLiteral("read-back"));
}

} // namespace

// Counts on the Configuration page, a choice and a switch on the Options
// page, the test and the apply, in the window's own Tab order.
TEST_F(SetupByKeys, TheIntercomConfiguration)
{
    connectByKeys(QStringLiteral("mockdata"));
    // Start state: the window, from the main menu.
    Item configuration = configurationWindowByKeys(QStringLiteral("Size and Options"), QStringLiteral("INTERCOM CONFIGURATION (LOCAL)"));
    Item configurationTab = shown(QStringLiteral("configurationTab"), configuration);
    Item optionsTab = shown(QStringLiteral("optionsTab"), configuration);
    Item partyLines = shown(QStringLiteral("count_partyLineCount"), configuration);
    ASSERT_TRUE(waitUntil([&] { return partyLines && shownText(partyLines) == QStringLiteral("10"); })) << shownText(partyLines).toStdString();

    // The shown page's tab leads to the other one, which leads into the page.
    expectTabOrder({configurationTab, optionsTab, shown(QStringLiteral("frameList"), configuration),
                    shown(QStringLiteral("changeSizeButton"), configuration), shown(QStringLiteral("licensesButton"), configuration),
                    partyLines});
    step(QStringLiteral("party-lines"));
    type(QStringLiteral("20"));
    key(Qt::Key_Tab);
    expectKeyboardOn(shown(QStringLiteral("count_ifbCount"), configuration));
    EXPECT_EQ(shownText(partyLines), QStringLiteral("20"));
    EXPECT_TRUE(waitUntil([&] { return marked(partyLines); }));

    // From the last count to Test; Space tests.
    Item test = shown(QStringLiteral("testButton"), configuration);
    tabTo(test, 13);
    key(Qt::Key_Space);
    expectDialogOnScreen(QStringLiteral("INTERCOM RESIZING TEST RESULTS"));
    Item results = dialog(QStringLiteral("INTERCOM RESIZING TEST RESULTS"));
    Item verdict = shown(QStringLiteral("resultText"), results);
    EXPECT_TRUE(waitUntil([&] { return verdict && shownText(verdict) == QStringLiteral("The Intercom may be resized."); }));
    step(QStringLiteral("tested"));
    key(Qt::Key_Return);
    gone(results);

    // Back on Test; Apply can now be chosen, then Cancel, then the page not shown.
    expectKeyboardOn(test);
    Item apply = shown(QStringLiteral("applyButton"), configuration);
    ASSERT_TRUE(waitUntil([&] { return apply && apply->isEnabled(); }));
    expectTabOrder({apply, shown(QStringLiteral("cancelButton"), configuration), optionsTab});
    key(Qt::Key_Space);
    Item keysPerPort = shown(QStringLiteral("choice_setKeysPerPort"), configuration);
    Item talkLayers = shown(QStringLiteral("choice_setTalkLevels"), configuration);
    // The Options tab's page is shown now: Tab goes to the other tab, then into the page.
    expectTabOrder({configurationTab, keysPerPort, shown(QStringLiteral("choice_setSetupPagesPerPort"), configuration), talkLayers});
    const QString layers = shownTexts(talkLayers).value(0);
    step(QStringLiteral("talk-layers"));
    // Up and Down leave the closed list alone; Return opens it.
    key(Qt::Key_Down);
    EXPECT_EQ(shownTexts(talkLayers).value(0), layers);
    key(Qt::Key_Return);
    Item three = entryUnder(talkLayers, QStringLiteral("3"));
    expectShown(three);
    step(QStringLiteral("talk-layers-open"));
    // The list opens on the current value; Down to the next, Return takes it.
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    gone(three);
    EXPECT_TRUE(waitUntil([&] { return shownTexts(talkLayers).value(0) == QStringLiteral("3"); }))
        << shownTexts(talkLayers).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(waitUntil([&] { return marked(talkLayers); }));
    expectKeyboardOn(talkLayers);

    // The switches: Tab reaches each section's first box, Up and Down move in it.
    Item inputNames = shown(QStringLiteral("option_useInputAlphas"), configuration);
    tabTo(inputNames, 8);
    key(Qt::Key_Down);
    Item unicode = shown(QStringLiteral("option_enableUnicodeAlphas"), configuration);
    expectKeyboardOn(unicode);
    const bool unicodeWas = unicode->property("checked").toBool();
    key(Qt::Key_Space);
    EXPECT_TRUE(waitUntil([&] { return unicode && unicode->property("checked").toBool() != unicodeWas && marked(unicode); }));
    step(QStringLiteral("switch"));
    expectTabOrder({shown(QStringLiteral("option_generateTalliesForInUseTrunkAssignments"), configuration),
                    shown(QStringLiteral("option_autoListenFunctionsPickUpAllTalkLevels"), configuration), test});

    // Tested again, applied through the warning, whose keyboard starts on Cancel.
    key(Qt::Key_Space);
    expectDialogOnScreen(QStringLiteral("INTERCOM RESIZING TEST RESULTS"));
    results = dialog(QStringLiteral("INTERCOM RESIZING TEST RESULTS"));
    verdict = shown(QStringLiteral("resultText"), results);
    EXPECT_TRUE(waitUntil([&] { return verdict && shownText(verdict) == QStringLiteral("The Intercom may be resized."); }));
    key(Qt::Key_Return);
    gone(results);
    ASSERT_TRUE(waitUntil([&] { return apply && apply->isEnabled(); }));
    expectTabOrder({apply});
    key(Qt::Key_Return);
    changeSettingsByKeys();
    gone(configuration);
    expectDialogOnScreen(QStringLiteral("NOTICE"));
    step(QStringLiteral("applied"));
    key(Qt::Key_Escape);
    gone(QStringLiteral("NOTICE"));
}

// The ports of unknown type that hold Apply back take a type, a 2-wire port
// a channel, and the allocation is applied: frame selector, warning chips,
// the table and the buttons in the order they stand.
TEST_F(SetupByKeys, ThePortAllocation)
{
    // Eight frames of eight ports; ports 19 and 20 (frame 3) are of unknown type.
    connectByKeys(QStringLiteral("mockdata-halvo"));
    Item allocation = configurationWindowByKeys(QStringLiteral("Port Allocation"), QStringLiteral("PORT ALLOCATION"));
    Item selector = shown(QStringLiteral("frameSelector"), allocation);
    Item chip = button(QStringLiteral("Frame 3"), shown(QStringLiteral("warningChips"), allocation));
    Item apply = shown(QStringLiteral("applyButton"), allocation);
    EXPECT_FALSE(apply->isEnabled());
    expectTabOrder({selector, chip});
    key(Qt::Key_Space);
    EXPECT_TRUE(waitUntil([&] { return shownText(shown(QStringLiteral("selectedFrameText"), selector)) == QStringLiteral("Frame 3"); }));

    // Into the table: the first port, then Down to port 19, whose type list opens by Return.
    Item list = shown(QStringLiteral("portAllocationList"), allocation);
    expectTabOrder({list});
    expectKeyboardOn(shown(QStringLiteral("portRow17"), list));
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    Item row19 = shown(QStringLiteral("portRow19"), list);
    expectKeyboardOn(row19);
    EXPECT_TRUE(focusMarkedAround(shown(QStringLiteral("typeText"), row19)));
    step(QStringLiteral("port-19"));
    key(Qt::Key_Return);
    Item menu = shown(QStringLiteral("typeMenu"));
    expectShown(entryUnder(shown(QStringLiteral("typeText"), row19), QStringLiteral("QUENZA")));
    step(QStringLiteral("type-menu"));
    key(Qt::Key_Return);
    gone(menu);
    EXPECT_TRUE(waitUntil([&] { return shownText(shown(QStringLiteral("typeText"), shown(QStringLiteral("portRow19"), list))) == QStringLiteral("QUENZA"); }));
    expectKeyboardOn(list);
    key(Qt::Key_Down);
    key(Qt::Key_Space);
    menu = shown(QStringLiteral("typeMenu"));
    key(Qt::Key_Return);
    gone(menu);
    EXPECT_TRUE(waitUntil([&] { return shownText(shown(QStringLiteral("typeText"), shown(QStringLiteral("portRow20"), list))) == QStringLiteral("QUENZA"); }));
    ASSERT_TRUE(waitUntil([&] { return apply && apply->isEnabled(); })) << shownText(shown(QStringLiteral("applyBlockedText"), allocation)).toStdString();
    step(QStringLiteral("types-chosen"));

    // Frame 2 from the selector, back by Backtab; port 11's channel from its list.
    tabTo(selector, 4, true);
    key(Qt::Key_Space);
    Item frames = shown(QStringLiteral("frameSelectorList"));
    key(Qt::Key_Up);
    key(Qt::Key_Return);
    gone(frames);
    EXPECT_TRUE(waitUntil([&] { return shownText(shown(QStringLiteral("selectedFrameText"), selector)) == QStringLiteral("Frame 2"); }));
    expectTabOrder({list});
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    Item channel = shown(QStringLiteral("channelDropdown"), shown(QStringLiteral("portRow11"), list));
    expectKeyboardOn(shown(QStringLiteral("portRow11"), list));
    EXPECT_TRUE(focusMarkedAround(channel));
    step(QStringLiteral("channel-cell"));
    key(Qt::Key_Return);
    Item chA = entryUnder(channel, QStringLiteral("CH A"));
    expectShown(chA);
    key(Qt::Key_Home);
    key(Qt::Key_Return);
    gone(chA);
    EXPECT_TRUE(waitUntil([&] { return shownTexts(shown(QStringLiteral("channelDropdown"), shown(QStringLiteral("portRow11"), list))).contains(QStringLiteral("CH A")); }));
    expectKeyboardOn(list);

    // Apply, the first stop after the table.
    ASSERT_TRUE(waitUntil([&] { return apply && apply->isEnabled(); }));
    expectTabOrder({apply});
    key(Qt::Key_Return);
    gone(allocation);
    Item message = shown(QStringLiteral("messageText"));
    EXPECT_TRUE(shownText(message).contains(QStringLiteral("port allocation"))) << shownText(message).toStdString();
    step(QStringLiteral("applied"));
    key(Qt::Key_Escape);
    gone(message);
}

// A redundant frame's address typed in its own row, the mapping tested and
// applied: the keyboard starts on Test and walks the controls as they stand.
TEST_F(SetupByKeys, TheFrameSetup)
{
    connectByKeys(QStringLiteral("mockdata"));
    Item setup = configurationWindowByKeys(QStringLiteral("Frame Mapping"), QStringLiteral("FRAME SETUP / MAPPING"));
    Item test = shown(QStringLiteral("testButton"), setup);
    expectKeyboardOn(test);
    Item core = shown(QStringLiteral("coreFrameList"), setup);
    Item redundant = shown(QStringLiteral("redundantFrameList"), setup);
    // Test, Close (Apply waits for a test), then the controls from the top.
    expectTabOrder({shown(QStringLiteral("closeButton"), setup), shown(QStringLiteral("redundancyChoice"), setup), core});
    tabTo(redundant, 12);
    Item address = shown(QStringLiteral("127.0.0.100  \u270e"), redundant);
    for (int i = 0; i < 8 && !focusMarkedAround(address); ++i)
        key(Qt::Key_Down);
    ASSERT_TRUE(focusMarkedAround(address)) << "the keyboard never reached the row of 127.0.0.100";
    step(QStringLiteral("address-cell"));
    key(Qt::Key_Return);
    Item field = shown(QStringLiteral("ipAddressField"));
    expectKeyboardOn(field);
    // The address is selected whole: typing replaces it.
    type(QStringLiteral("127.0.0.101"));
    step(QStringLiteral("address-typed"));
    key(Qt::Key_Return);
    gone(field);
    Item edited = shown(QStringLiteral("127.0.0.101  \u270e"), redundant);
    expectShown(shown(QStringLiteral("addressChangeMark"), redundant), redundant);
    expectKeyboardOn(redundant);
    EXPECT_TRUE(focusMarkedAround(edited));

    // Tested from the tool bar, then applied through the warning.
    tabTo(test, 12);
    key(Qt::Key_Return);
    expectDialogOnScreen(QStringLiteral("FRAME SETUP VALIDITY TEST"));
    Item tested = dialog(QStringLiteral("FRAME SETUP VALIDITY TEST"));
    Item verdict = shown(QStringLiteral("resultText"), tested);
    EXPECT_TRUE(waitUntil([&] { return verdict && shownText(verdict) == QStringLiteral("The Frame Mapping is valid."); }))
        << (verdict ? shownText(verdict).toStdString() : std::string("(closed)"));
    step(QStringLiteral("tested"));
    key(Qt::Key_Return);
    gone(tested);
    Item apply = shown(QStringLiteral("applyButton"), setup);
    ASSERT_TRUE(waitUntil([&] { return apply && apply->isEnabled(); }));
    expectKeyboardOn(test);
    expectTabOrder({apply});
    key(Qt::Key_Return);
    changeSettingsByKeys();
    gone(setup);
    Item message = shown(QStringLiteral("messageText"));
    step(QStringLiteral("applied"));
    key(Qt::Key_Escape);
    gone(message);
}

// The licences of the active and the standby frames read by keys, from the
// frame set-up's Licenses button: tabs, then the list of the tab shown.
TEST_F(SetupByKeys, TheFrameLicences)
{
    connectByKeys(QStringLiteral("mockdata"));
    Item setup = configurationWindowByKeys(QStringLiteral("Frame Mapping"), QStringLiteral("FRAME SETUP / MAPPING"));
    Item licenses = shown(QStringLiteral("licensesButton"), setup);
    tabTo(licenses, 12);
    key(Qt::Key_Space);
    expectDialogOnScreen(QStringLiteral("FRAME LICENSING OVERVIEW"));
    Item licensing = dialog(QStringLiteral("FRAME LICENSING OVERVIEW"));
    Item activeTab = shown(QStringLiteral("activeTab"), licensing);
    Item standbyTab = shown(QStringLiteral("standbyTab"), licensing);
    Item active = shown(QStringLiteral("activeLicenses"), licensing);
    expectTabOrder({activeTab, standbyTab, active});
    Item firstFrame = shown(QStringLiteral("licenseRow0"), active);
    expectKeyboardOn(firstFrame);
    EXPECT_TRUE(shownTexts(firstFrame).contains(QStringLiteral("1"))) << shownTexts(firstFrame).join(QLatin1Char('|')).toStdString();
    step(QStringLiteral("active"));

    // The standby frames: back to their tab, Space, and into their list.
    key(Qt::Key_Backtab);
    expectKeyboardOn(standbyTab);
    key(Qt::Key_Space);
    Item standby = shown(QStringLiteral("standbyLicenses"), licensing);
    gone(active);
    key(Qt::Key_Tab);
    Item frameA = shown(QStringLiteral("licenseRow0"), standby);
    expectKeyboardOn(frameA);
    EXPECT_TRUE(shownTexts(frameA).contains(QStringLiteral("A"))) << shownTexts(frameA).join(QLatin1Char('|')).toStdString();
    step(QStringLiteral("standby"));

    // Escape closes the licences, and then the frame set-up.
    key(Qt::Key_Escape);
    gone(licensing);
    expectShown(setup);
    key(Qt::Key_Escape);
    gone(setup);
}

// The four member-list editors, each by the key that focuses it: the special
// list editor (F6; its list 2 holds every port but the first), the party line
// editor (F3; party line 1 holds the first port only), the IFB special list
// editor (F5; its list 2 holds every IFB but the first) and the assignment
// group editor (Ctrl+F9; group 1 holds the first port).
namespace {

class ListEditorByKeys : public SetupByKeys, public ::testing::WithParamInterface<ListEdit> {};

// Test names and failure messages name the editor.
void PrintTo(const ListEdit& edit, std::ostream* os)
{
    *os << edit.dock;
}

} // namespace

TEST_P(ListEditorByKeys, TakesAndLosesAMemberAndSendsTheList)
{
    connectByKeys(QStringLiteral("mockdata"));
    editByKeys(GetParam(), [&](const QString& name) { step(name); });
}

namespace {

const ListEdit listEdits[] = {
    {Qt::Key_F6, Qt::NoModifier, "SL Editor", true, "QX05", "QX01"},
    {Qt::Key_F3, Qt::NoModifier, "PL Editor", false, "QX01", "QX07"},
    {Qt::Key_F5, Qt::NoModifier, "IFB SL Editor", true, "IF03", "IF01"},
    {Qt::Key_F9, Qt::ControlModifier, "AGRP Editor", false, "QX01", "PL02"},
};

std::string listEditName(const ::testing::TestParamInfo<ListEdit>& info)
{
    std::string name;
    for (const char* c = info.param.dock; *c; ++c) {
        if (*c != ' ')
            name += *c;
    }
    return name;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Editors, ListEditorByKeys, ::testing::ValuesIn(listEdits), listEditName);

// F4 puts the keyboard on the IFB editor, and the Tab after it goes to the
// editor's first control, not out of the editor (as the Tab after F6 does in
// the special list editor's scenario).
TEST_F(SetupByKeys, ATabAfterF4StaysInTheIfbEditor)
{
    connectByKeys(QStringLiteral("mockdata"));
    key(Qt::Key_F4);
    Item editor = dock(QStringLiteral("IFB Editor"));
    key(Qt::Key_Tab);
    expectKeyboardOn(shown(QStringLiteral("selectorButton"), editor));
    step(QStringLiteral("selector"));
}

// The size wizard from the configuration: in NEW INTERCOM SIZE, Tab goes from
// the type to Next before Cancel, as they stand; a frame's port count chosen
// in INTERCOM SIZE; the review opens on Done and Tab reaches Cancel.
TEST_F(SetupByKeys, TheIntercomSizeWizard)
{
    // Eight frames of eight ports.
    connectByKeys(QStringLiteral("mockdata-halvo"));
    Item configuration = configurationWindowByKeys(QStringLiteral("Size and Options"), QStringLiteral("INTERCOM CONFIGURATION (LOCAL)"));
    tabTo(shown(QStringLiteral("changeSizeButton"), configuration), 6);
    key(Qt::Key_Space);
    expectDialogOnScreen(QStringLiteral("NEW INTERCOM SIZE"));
    Item kinds = dialog(QStringLiteral("NEW INTERCOM SIZE"));
    Item next = shown(QStringLiteral("nextButton"), kinds);
    // The one type offered starts chosen, so Next can be taken at once.
    Item halvo = shown(QStringLiteral("firstTypeButton"), kinds);
    EXPECT_TRUE(halvo->property("checked").toBool());
    expectTabOrder({halvo, next, shown(QStringLiteral("cancelButton"), kinds)});
    step(QStringLiteral("new-size"));
    key(Qt::Key_Backtab);
    expectKeyboardOn(next);
    key(Qt::Key_Return);
    gone(kinds);

    expectDialogOnScreen(QStringLiteral("INTERCOM SIZE"));
    Item size = dialog(QStringLiteral("INTERCOM SIZE"));
    Item rows = shown(QStringLiteral("sizeFrameList"), size);
    shown(QStringLiteral("1 - 8"), rows);
    expectTabOrder({shown(QStringLiteral("frameCountChoice"), size)});
    Item first = firstShown(QStringLiteral("portsChoice"), rows);
    expectTabOrder({first});
    key(Qt::Key_Return);
    Item sixteen = entryUnder(first, QStringLiteral("16"));
    expectShown(sixteen);
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    gone(sixteen);
    shown(QStringLiteral("1 - 16"), rows);
    shown(QStringLiteral("17 - 24"), rows);
    step(QStringLiteral("frame-grown"));

    Item review = shown(QStringLiteral("reviewButton"), size);
    tabTo(review, 12);
    key(Qt::Key_Return);
    gone(size);
    expectDialogOnScreen(QStringLiteral("REVIEW YOUR CHANGES"));
    Item reviewDialog = dialog(QStringLiteral("REVIEW YOUR CHANGES"));
    expectKeyboardOn(shown(QStringLiteral("doneButton"), reviewDialog));
    expectTabOrder({shown(QStringLiteral("cancelButton"), reviewDialog)});
    step(QStringLiteral("review"));
    key(Qt::Key_Return);
    gone(reviewDialog);
    expectShown(configuration);
}
