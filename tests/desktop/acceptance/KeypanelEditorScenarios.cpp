// The keypanel editor in the main window: a port opened in it by each of
// the ways a user has, its keys drawn inside the editor's dock.

#include "Scenario.h"

#include "AllEntities.h"
#include "ClientSession.h"
#include "app/Zorvan_desktopApplication.h"

#include <velmoclient/EntityContext.h>

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

using namespace acceptance;

namespace {

class KeypanelEditor : public Scenario {
protected:
    // The editor that shows the port: its title is the port's name and page.
    static Item editorOf(const QString& portName, int page = 1)
    {
        return dock(portName + QStringLiteral(" : Page ") + QString::number(page));
    }

    // The key grid's sixteen keys are drawn inside the editor, side by side:
    // their numbers (from the page's first one), listen and talk blocks.
    static void expectKeysDrawn(QQuickItem* editor, int firstKey = 1)
    {
        Item grid = shown(QStringLiteral("kpLiveData"), editor);
        expectShown(grid, editor);
        Item first = shown(QString::number(firstKey), grid);
        Item second = shown(QString::number(firstKey + 1), grid);
        expectShown(first, editor);
        expectSideBySide(first, second);
        const QList<QQuickItem*> talk = allShown(QStringLiteral("talkBlock"), grid);
        const QList<QQuickItem*> listen = allShown(QStringLiteral("listenBlock"), grid);
        EXPECT_GE(talk.size(), 8);
        EXPECT_GE(listen.size(), 8);
        for (QQuickItem* block : talk.mid(0, 4) + listen.mid(0, 4))
            expectShown(block, editor);
        expectSideBySide(talk.value(0), talk.value(1));
        expectNoTextOverlap(editor);
    }
};

} // namespace

TEST_F(KeypanelEditor, OpensAPortByDoubleClickOnItsRow)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item manager = dock(QStringLiteral("Intercom Manager"));
    // The editor of the start layout shows the first port once connected.
    Item editor = editorOf(QStringLiteral("QX01"));
    expectKeysDrawn(editor);
    expectSideBySide(manager, editor);
    step(QStringLiteral("connected"));

    doubleClick(shown(QStringLiteral("QX05"), shown(QStringLiteral("imResourceList"), manager)));
    editor = editorOf(QStringLiteral("QX05"));
    expectKeysDrawn(editor);
    expectSideBySide(manager, editor);
    step(QStringLiteral("opened"));
}

// The Intercom Manager's row menu goes to a port in the focused editor or
// opens it in an editor of its own, tabbed with the others; F2 walks the
// editors; the header's "+" adds an empty editor, in which the port selector
// (Ctrl+L) opens a port by its typed name.
TEST_F(KeypanelEditor, OpensPortsByTheRowMenuTheHeaderAndThePortSelector)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item manager = dock(QStringLiteral("Intercom Manager"));
    Item list = shown(QStringLiteral("imResourceList"), manager);
    editorOf(QStringLiteral("QX01"));

    rightClick(shown(QStringLiteral("QX07"), list));
    click(shown(QStringLiteral("Go to QX07")));
    Item seventh = editorOf(QStringLiteral("QX07"));
    expectKeysDrawn(seventh);
    step(QStringLiteral("go-to"));

    rightClick(shown(QStringLiteral("QX09"), list));
    click(shown(QStringLiteral("Open QX09 in new editor")));
    Item ninth = editorOf(QStringLiteral("QX09"));
    expectKeysDrawn(ninth);
    // A tab beside the first editor: the one shown is the new one.
    expectShown(shown(QStringLiteral("QX07 : Page 1")));
    EXPECT_FALSE(whyNotShown(seventh).isEmpty()) << "both editors drawn at once";
    expectSideBySide(manager, ninth);
    step(QStringLiteral("new-editor"));

    // F2 brings the other editor to the front.
    key(Qt::Key_F2);
    EXPECT_TRUE(waitUntil([&] { return whyNotShown(seventh).isEmpty() && !whyNotShown(ninth).isEmpty(); }));
    expectKeysDrawn(seventh);
    step(QStringLiteral("f2"));

    // "+" adds an editor without a port.
    click(button(QStringLiteral("+"), header()));
    Item empty = dock(QStringLiteral("Keypanel Editor"));
    expectShown(shown(QStringLiteral("landingPage"), empty), empty);
    step(QStringLiteral("added"));
    key(Qt::Key_L, Qt::ControlModifier);
    Item field = shown(QStringLiteral("portSearchField"));
    EXPECT_TRUE(waitUntil([&] { return field->hasActiveFocus(); }));
    type(QStringLiteral("QX11"));
    step(QStringLiteral("port-selector"));
    key(Qt::Key_Return);
    Item eleventh = editorOf(QStringLiteral("QX11"));
    expectKeysDrawn(eleventh);
    step(QStringLiteral("selected"));
}

namespace {

// The talk blocks of the key grid in reading order: the top talk level of
// every key shown, left to right, then the next level.
QList<QQuickItem*> talkBlocks(QQuickItem* editor)
{
    QList<QQuickItem*> blocks = allShown(QStringLiteral("talkBlock"), shown(QStringLiteral("kpLiveData"), editor));
    std::stable_sort(blocks.begin(), blocks.end(), [](QQuickItem* a, QQuickItem* b) {
        const QRectF ra = shownRect(a);
        const QRectF rb = shownRect(b);
        return qFuzzyCompare(ra.top() + 1, rb.top() + 1) ? ra.left() < rb.left() : ra.top() < rb.top();
    });
    return blocks;
}

// A point of a key block outside its name: a click there selects the block
// instead of opening quick assign.
QPointF belowTheName(QQuickItem* block)
{
    return QPointF(block->width() / 2, block->height() - 4);
}

// The name a block shows (its first text).
QString nameOn(QQuickItem* block)
{
    return shownTexts(block).value(0);
}

bool showsName(QQuickItem* editor, int position, const QString& name)
{
    const QList<QQuickItem*> blocks = talkBlocks(editor);
    return position < blocks.size() && nameOn(blocks[position]) == name;
}

// The client's copy of the bridge's answer for a key's top talk level.
QString topTalkName(int portIndex, int keyIndex, bool* pending)
{
    using namespace zorvan_desktopclient;
    auto* registry = e2e::application().entityContext();
    Port* port = registry->find<Port>([portIndex](Port* p) { return p->portIndex() == portIndex; });
    if (port == nullptr || port->setupPages()->count() == 0)
        return {};
    SetupPage* page = port->setupPages()->get(0);
    KeyPanelKey* key = page ? page->keyPanelKeys()->get(keyIndex) : nullptr;
    KeyAssignment* talk = key ? key->talkAssignments()->get(0) : nullptr;
    if (talk == nullptr)
        return {};
    *pending = talk->assignmentChanged();
    return talk->keyAssignmentResource()->alpha_4();
}

} // namespace

// The product's main task: a party line dragged from the Intercom Manager
// onto a key's talk block, sent with F10, and read back.
TEST_F(KeypanelEditor, AssignsAPartyLineByDragFromTheIntercomManager)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item manager = dock(QStringLiteral("Intercom Manager"));
    Item list = shown(QStringLiteral("imResourceList"), manager);
    Item editor = editorOf(QStringLiteral("QX01"));
    click(shown(QStringLiteral("Search Name or Description"), manager));
    type(QStringLiteral("PL09"));
    Item row = shown(QStringLiteral("PL09"), list);
    Item target = talkBlocks(editor).value(0);
    ASSERT_TRUE(target);
    EXPECT_TRUE(allShown(QStringLiteral("PL09"), target).isEmpty());
    step(QStringLiteral("found"));

    drag(row, target);
    expectShown(shown(QStringLiteral("PL09"), target), editor);
    expectShown(shown(QStringLiteral("changeMark"), target), editor);
    EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("1"); })) << pendingChanges().toStdString();
    EXPECT_EQ(shownText(shown(QStringLiteral("pendingCount"), editor)), QStringLiteral("1"));
    expectNoTextOverlap(editor);
    step(QStringLiteral("dropped"));

    key(Qt::Key_F10);
    EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("0"); })) << pendingChanges().toStdString();
    gone(QStringLiteral("changeMark"), target);
    step(QStringLiteral("sent"));

    // Read back: the next port by the status bar's stepper, then back.
    Item stepper = shown(QStringLiteral("portStepper"), editor);
    click(shown(QStringLiteral("\u25b4"), stepper));
    editor = editorOf(QStringLiteral("QX02"));
    click(shown(QStringLiteral("\u25be"), shown(QStringLiteral("portStepper"), editor)));
    editor = editorOf(QStringLiteral("QX01"));
    // The grid is built again for the port: its first talk block, once drawn.
    EXPECT_TRUE(waitUntil([&] { return showsName(editor, 0, QStringLiteral("PL09")); }))
        << shownTexts(talkBlocks(editor).value(0)).join(QLatin1Char('|')).toStdString();
    step(QStringLiteral("read-back"));
    // And as the bridge answered it.
    bool pending = true;
    EXPECT_TRUE(waitUntil([&] { return topTalkName(1, 0, &pending) == QStringLiteral("PL09") && !pending; }))
        << topTalkName(1, 0, &pending).toStdString();
}

// A selected key block is given a resource by quick assign (Return and the
// menu's "Quick Assign", typing its name) and by the advanced search.
TEST_F(KeypanelEditor, AssignsASelectedKeyByQuickAssignAndAdvancedEdit)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item editor = editorOf(QStringLiteral("QX01"));
    Item second = talkBlocks(editor).value(1);
    ASSERT_TRUE(second);

    // Select, Return, type, Return.
    click(second, belowTheName(second));
    EXPECT_TRUE(waitUntil([&] { return second->property("selected").toBool(); }));
    key(Qt::Key_Return);
    Item field = shown(QStringLiteral("quickSearchField"));
    EXPECT_TRUE(waitUntil([&] { return field->hasActiveFocus(); }));
    type(QStringLiteral("IF09"));
    step(QStringLiteral("quick-assign"));
    key(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return showsName(editor, 1, QStringLiteral("IF09")); })) << nameOn(second).toStdString();
    expectShown(shown(QStringLiteral("changeMark"), talkBlocks(editor).value(1)), editor);
    step(QStringLiteral("quick-assigned"));

    // The menu's "Quick Assign" on the next key.
    Item third = talkBlocks(editor).value(2);
    rightClick(third, belowTheName(third));
    click(shown(QStringLiteral("Quick Assign")));
    field = shown(QStringLiteral("quickSearchField"));
    EXPECT_TRUE(waitUntil([&] { return field->hasActiveFocus(); }));
    type(QStringLiteral("SL09"));
    key(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return showsName(editor, 2, QStringLiteral("SL09")); })) << nameOn(third).toStdString();

    // The menu's "Advanced Edit": the search dialog, a typed name, Assign.
    Item fourth = talkBlocks(editor).value(3);
    rightClick(fourth, belowTheName(fourth));
    click(shown(QStringLiteral("Advanced Edit")));
    Item search = dialog(QStringLiteral("SEARCH FOR ASSIGNMENT FOR TALK LEVEL 1 KEY 4"));
    expectDialogOnScreen(QStringLiteral("SEARCH FOR ASSIGNMENT FOR TALK LEVEL 1 KEY 4"));
    click(shown(QStringLiteral("advancedSearchField"), search));
    type(QStringLiteral("IS09"));
    expectShown(shown(QStringLiteral("IS09Desc"), search), search);
    step(QStringLiteral("advanced-search"));
    click(button(QStringLiteral("Assign"), search));
    gone(search);
    EXPECT_TRUE(waitUntil([&] { return showsName(editor, 3, QStringLiteral("IS09")); })) << nameOn(fourth).toStdString();
    EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("3"); })) << pendingChanges().toStdString();
    expectNoTextOverlap(editor);
    step(QStringLiteral("advanced-assigned"));
}

// Copy and paste of a key block and of a whole key, by Ctrl+C and Ctrl+V.
TEST_F(KeypanelEditor, CopiesAndPastesABlockAndAKey)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item editor = editorOf(QStringLiteral("QX01"));
    QList<QQuickItem*> blocks = talkBlocks(editor);
    ASSERT_GE(blocks.size(), 12);
    const QString firstName = nameOn(blocks[0]);
    const QString secondLevelOfFirst = nameOn(blocks.value(blocks.size() / 2));

    // One block: its resource onto another key's selected block.
    click(blocks[0], belowTheName(blocks[0]));
    key(Qt::Key_C, Qt::ControlModifier);
    Item target = blocks[5];
    click(target, belowTheName(target));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return showsName(editor, 5, firstName); })) << nameOn(target).toStdString();
    step(QStringLiteral("block-pasted"));

    // The whole key (Ctrl+click), pasted from another key on: both its talk
    // levels follow.
    blocks = talkBlocks(editor);
    click(blocks[0], belowTheName(blocks[0]), Qt::ControlModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    target = blocks[9];
    click(target, belowTheName(target));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return showsName(editor, 9, firstName); })) << nameOn(target).toStdString();
    EXPECT_TRUE(waitUntil([&] {
        const QList<QQuickItem*> now = talkBlocks(editor);
        for (QQuickItem* block : now.mid(now.size() / 2))
            if (nameOn(block) == secondLevelOfFirst && block->x() == now[9]->x())
                return true;
        return false;
    })) << "the copied key's second talk level";
    expectNoTextOverlap(editor);
    step(QStringLiteral("key-pasted"));
}

// The option buttons' tool tips name Ctrl+D and Ctrl+R: on a focused key
// block they toggle its row's latch disable and restrict, as a click does.
TEST_F(KeypanelEditor, LatchDisableAndRestrictByTheirKeysOnAFocusedBlock)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item editor = editorOf(QStringLiteral("QX01"));
    Item grid = shown(QStringLiteral("kpLiveData"), editor);
    const QList<QQuickItem*> blocks = talkBlocks(editor);
    ASSERT_GE(blocks.size(), 4);
    const QList<QQuickItem*> talkRestricts = allShown(QStringLiteral("talkRestrict"), grid);
    const QList<QQuickItem*> listenLatches = allShown(QStringLiteral("listenLatch"), grid);
    ASSERT_GE(talkRestricts.size(), 4);
    ASSERT_GE(listenLatches.size(), 4);
    const bool restricted = talkRestricts[2]->property("status").toBool();
    const bool latchDisabled = listenLatches[2]->property("status").toBool();
    const bool neighbourRestricted = talkRestricts[1]->property("status").toBool();

    click(blocks[2], belowTheName(blocks[2]));
    key(Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return talkRestricts[2]->property("status").toBool() != restricted; }));
    EXPECT_TRUE(waitUntil([&] { return pendingChanges() == QStringLiteral("1"); })) << pendingChanges().toStdString();
    EXPECT_EQ(talkRestricts[1]->property("status").toBool(), neighbourRestricted) << "only the focused key";

    Item listen = allShown(QStringLiteral("listenBlock"), grid).value(2);
    ASSERT_TRUE(listen);
    click(listen, belowTheName(listen));
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return listenLatches[2]->property("status").toBool() != latchDisabled; }));
    EXPECT_TRUE(waitUntil([&] { return pendingChanges() == QStringLiteral("2"); })) << pendingChanges().toStdString();
    step(QStringLiteral("toggled-by-keys"));
}

// A key block dragged onto another key: a plain drag moves its assignment
// (the source is cleared), a drag with Ctrl copies it.
TEST_F(KeypanelEditor, MovesAndCopiesAKeyAssignmentByDrag)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item editor = editorOf(QStringLiteral("QX01"));
    QList<QQuickItem*> blocks = talkBlocks(editor);
    ASSERT_GE(blocks.size(), 12);
    const QString moved = nameOn(blocks[1]);
    const QString copied = nameOn(blocks[2]);

    drag(blocks[1], blocks[8]);
    EXPECT_TRUE(waitUntil([&] { return showsName(editor, 8, moved); })) << nameOn(talkBlocks(editor).value(8)).toStdString();
    // The source level is cleared: an unassigned block shows its "+".
    EXPECT_TRUE(waitUntil([&] { return showsName(editor, 1, QStringLiteral("+")); }))
        << nameOn(talkBlocks(editor).value(1)).toStdString();
    step(QStringLiteral("moved"));

    blocks = talkBlocks(editor);
    drag(blocks[2], blocks[10], Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return showsName(editor, 10, copied); })) << nameOn(talkBlocks(editor).value(10)).toStdString();
    EXPECT_TRUE(showsName(editor, 2, copied)) << "a copy keeps the source";
    expectNoTextOverlap(editor);
    step(QStringLiteral("copied"));
}

namespace {

// The whole of the item is drawn inside `within`: nothing of it cut away.
bool wholeInside(QQuickItem* item, QQuickItem* within)
{
    if (!item || !within || !whyNotShown(item, within).isEmpty())
        return false;
    const QRectF drawn = shownRect(item);
    const QRectF full = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return qAbs(drawn.width() - full.width()) < 1 && qAbs(drawn.height() - full.height()) < 1;
}

// Where the item lies in its window, drawn or not.
qreal sceneTop(QQuickItem* item)
{
    return item->mapToScene(QPointF(0, 0)).y();
}

} // namespace

// The status bar's setup page selector shows another page of the port, and
// the overview button the setup page manager and back.
TEST_F(KeypanelEditor, SwitchesSetupPagesAndShowsTheSetupPageManager)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item editor = editorOf(QStringLiteral("QX01"));
    expectKeysDrawn(editor);
    const QString firstPageName = nameOn(talkBlocks(editor).value(0));

    click(shown(QStringLiteral("setupPageSelectorButton"), editor));
    Item page2 = shown(QStringLiteral("Page 2"), shown(QStringLiteral("pageList")));
    step(QStringLiteral("page-selector"));
    click(page2);
    editor = editorOf(QStringLiteral("QX01"), 2);
    // Page 2 is the first expansion's: keys 17 to 32.
    expectKeysDrawn(editor, 17);
    EXPECT_TRUE(waitUntil([&] { return !talkBlocks(editor).isEmpty() && nameOn(talkBlocks(editor).value(0)) != firstPageName; }))
        << "page 2 shows page 1's keys: " << firstPageName.toStdString();
    EXPECT_EQ(shownText(shown(QStringLiteral("pageText"), editor)), QStringLiteral("Page 2"));
    step(QStringLiteral("page-2"));

    click(shown(QStringLiteral("overviewButton"), editor));
    Item manager = shown(QStringLiteral("setupPageManager"), editor);
    expectShown(manager, editor);
    expectNoTextOverlap(editor);
    gone(QStringLiteral("kpLiveData"), editor);
    step(QStringLiteral("setup-page-manager"));
    click(shown(QStringLiteral("overviewButton"), editor));
    gone(manager);
    expectKeysDrawn(editorOf(QStringLiteral("QX01"), 2), 17);
    step(QStringLiteral("back"));
}

// The status bar's view mode button shows the port's keypanel as its device;
// a key reached by the keyboard is scrolled into the editor's view.
TEST_F(KeypanelEditor, OpensTheDeviceViewAndScrollsAKeyIntoView)
{
    // The simulation's first ports carry keypanels drawn as devices.
    connectThroughDialog(QStringLiteral("mockdata-devices"));
    Item editor = editorOf(QStringLiteral("QX01"));
    expectKeysDrawn(editor);

    click(shown(QStringLiteral("viewModeButton"), editor));
    Item view = shown(QStringLiteral("deviceView"), editor);
    gone(QStringLiteral("kpLiveData"), editor);
    Item content = shown(QStringLiteral("contentArea"), editor);
    const QList<QQuickItem*> keys = allShown(QStringLiteral("deviceTalkBlock"), view);
    ASSERT_GE(keys.size(), 8);
    for (QQuickItem* key : keys.mid(0, 4))
        expectShown(key, content);
    expectShown(shown(QStringLiteral("devicePreview"), view), content);
    expectNoTextOverlap(editor);
    step(QStringLiteral("device-view"));

    // Right arrow from key to key until a key that lay outside the editor's
    // view has the keyboard.
    QQuickItem* first = keys.value(0);
    click(first, belowTheName(first));
    EXPECT_TRUE(waitUntil([&] { return first->hasActiveFocus(); }));
    // The first key of the first key's row that the editor does not show whole.
    QQuickItem* hidden = nullptr;
    walk(view, [&](QObject* o) {
        auto* item = qobject_cast<QQuickItem*>(o);
        if (hidden == nullptr && item && item->objectName() == QStringLiteral("deviceTalkBlock") && item->isVisible()
            && qAbs(sceneTop(item) - sceneTop(first)) < 1 && !wholeInside(item, content))
            hidden = item;
        return Visit::Descend;
    });
    ASSERT_TRUE(hidden) << "the editor shows the whole device: nothing to scroll";
    arrowRightTo(hidden, 32);
    ASSERT_TRUE(hidden->hasActiveFocus()) << describe(hidden).toStdString();
    EXPECT_TRUE(waitUntil([&] { return wholeInside(hidden, content); })) << describe(hidden).toStdString();
    step(QStringLiteral("scrolled"));
}

// A local port on a key's listen side shows the port's input name, in the
// key grid and in the device view's key inspector, which shows every level
// of the key.
TEST_F(KeypanelEditor, OpensTheKeyInspectorOfADeviceKey)
{
    connectThroughDialog(QStringLiteral("mockdata-devices-ialpha"));
    Item manager = dock(QStringLiteral("Intercom Manager"));
    Item editor = editorOf(QStringLiteral("QX01"));
    expectKeysDrawn(editor);
    Item listen = allShown(QStringLiteral("listenBlock"), shown(QStringLiteral("kpLiveData"), editor)).value(0);
    ASSERT_TRUE(listen);
    drag(shown(QStringLiteral("QX05"), shown(QStringLiteral("imResourceList"), manager)), listen);
    EXPECT_TRUE(waitUntil([&] { return nameOn(listen) != QStringLiteral("QX05") && !nameOn(listen).isEmpty()
                                       && !allShown(QStringLiteral("changeMark"), listen).isEmpty(); }))
        << nameOn(listen).toStdString();
    const QString inputName = nameOn(listen);
    step(QStringLiteral("listen-port"));

    click(shown(QStringLiteral("viewModeButton"), editor));
    Item view = shown(QStringLiteral("deviceView"), editor);
    Item first = allShown(QStringLiteral("deviceTalkBlock"), view).value(0);
    ASSERT_TRUE(first);
    rightClick(first, belowTheName(first));
    click(shown(QStringLiteral("Open Key Inspector")));
    Item number = shown(QStringLiteral("inspectorKeyNumber"));
    EXPECT_EQ(shownText(number), QStringLiteral("Key 1"));
    Item inspector = dialogAround(number);
    expectShown(inspector);
    Item inspectorListen = shown(QStringLiteral("inspectorListenBlock"), inspector);
    expectShown(inspectorListen, inspector);
    EXPECT_EQ(nameOn(inspectorListen), inputName) << "the listen key shows the port's input name";
    for (const char* option : {"inspectorListenLatch", "inspectorListenRestrict", "inspectorTalkLatch", "inspectorTalkRestrict"})
        expectShown(shown(QString::fromLatin1(option), inspector), inspector);
    // Both talk levels of the key (the simulated intercom assigns both).
    const QList<QQuickItem*> levels = allShown(QStringLiteral("inspectorTalkBlock"), inspector);
    EXPECT_EQ(levels.size(), 2);
    for (QQuickItem* level : levels)
        expectShown(level, inspector);
    expectNoTextOverlap(inspector);
    step(QStringLiteral("inspector"));

    key(Qt::Key_Escape);
    gone(number);
    step(QStringLiteral("closed"));
}

// An editor of its own for a port, given an assignment that F10 sends,
// closed by its title bar and opened again: the assignment is still there.
TEST_F(KeypanelEditor, ClosesAnEditorAndReopensItsPortWithTheSentAssignment)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item manager = dock(QStringLiteral("Intercom Manager"));
    Item list = shown(QStringLiteral("imResourceList"), manager);
    editorOf(QStringLiteral("QX01"));
    rightClick(shown(QStringLiteral("QX09"), list));
    click(shown(QStringLiteral("Open QX09 in new editor")));
    Item editor = editorOf(QStringLiteral("QX09"));
    expectKeysDrawn(editor);

    click(shown(QStringLiteral("Search Name or Description"), manager));
    type(QStringLiteral("PL07"));
    Item target = talkBlocks(editor).value(3);
    ASSERT_TRUE(target);
    drag(shown(QStringLiteral("PL07"), list), target);
    EXPECT_TRUE(waitUntil([&] { return showsName(editor, 3, QStringLiteral("PL07")); }));
    EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("1"); })) << pendingChanges().toStdString();
    key(Qt::Key_F10);
    EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("0"); })) << pendingChanges().toStdString();
    step(QStringLiteral("sent"));

    click(shown(QStringLiteral("closeButton"), dockGroupOf(editor)));
    gone(editor);
    // The first editor stays, alone in its place.
    expectKeysDrawn(editorOf(QStringLiteral("QX01")));
    step(QStringLiteral("closed"));

    // The search's clear button gives all rows back.
    click(shown(QStringLiteral("clearText"), manager));
    rightClick(shown(QStringLiteral("QX09"), list));
    click(shown(QStringLiteral("Open QX09 in new editor")));
    editor = editorOf(QStringLiteral("QX09"));
    expectKeysDrawn(editor);
    EXPECT_TRUE(waitUntil([&] { return showsName(editor, 3, QStringLiteral("PL07")); }))
        << nameOn(talkBlocks(editor).value(3)).toStdString();
    EXPECT_TRUE(allShown(QStringLiteral("changeMark"), talkBlocks(editor).value(3)).isEmpty()) << "sent, not pending";
    step(QStringLiteral("reopened"));
}

// The status bar names what it shows when the pointer rests on it, and marks
// a port description changed in the Properties dock until it is sent.
TEST_F(KeypanelEditor, StatusBarExplainsItsPortInformationAndMarksChangedDescriptions)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item editor = editorOf(QStringLiteral("QX01"));
    Item bar = shown(QStringLiteral("kpStatusBar"), editor);
    Item descriptions = shown(QStringLiteral("descriptions"), bar);
    expectShown(shown(QStringLiteral("QX01Desc"), descriptions), bar);
    hover(descriptions);
    expectShown(shown(QStringLiteral("Port Descriptions")));
    step(QStringLiteral("descriptions-tip"));
    hover(shown(QStringLiteral("deviceType"), bar));
    expectShown(shown(QStringLiteral("Keypanel device type")));
    step(QStringLiteral("device-tip"));
    EXPECT_TRUE(allShown(QStringLiteral("descriptionChangeMark"), bar).isEmpty());

    // The port's first description, edited in the Properties dock.
    Item properties = dock(QStringLiteral("Properties"));
    click(shown(QStringLiteral("description1"), properties));
    type(QStringLiteral("NEWDESC"));
    key(Qt::Key_Tab);
    expectShown(shown(QStringLiteral("NEWDESC"), descriptions), bar);
    expectShown(shown(QStringLiteral("descriptionChangeMark"), descriptions), bar);
    expectNoTextOverlap(bar);
    step(QStringLiteral("changed"));

    key(Qt::Key_F10);
    EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("0"); })) << pendingChanges().toStdString();
    gone(QStringLiteral("descriptionChangeMark"), descriptions);
    expectShown(shown(QStringLiteral("NEWDESC"), descriptions), bar);
    step(QStringLiteral("sent"));
}

// A member dragged out of a list editor onto a key: the key takes the
// member's resource, and the list keeps its member.
TEST_F(KeypanelEditor, AssignsAMemberDraggedOutOfTheSpecialListEditor)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item editor = editorOf(QStringLiteral("QX01"));
    click(shown(QStringLiteral("slToggle"), header()));
    Item lists = dock(QStringLiteral("SL Editor"));
    // Special list 1 holds every port.
    Item members = shown(QStringLiteral("memberList"), lists);
    Item member = shown(QStringLiteral("QX04"), members);
    QList<QQuickItem*> blocks = talkBlocks(editor);
    ASSERT_GE(blocks.size(), 4);
    ASSERT_NE(nameOn(blocks[3]), QStringLiteral("QX04"));
    step(QStringLiteral("before"));

    drag(member, blocks[3]);
    EXPECT_TRUE(waitUntil([&] { return showsName(editor, 3, QStringLiteral("QX04")); }))
        << nameOn(talkBlocks(editor).value(3)).toStdString();
    expectShown(shown(QStringLiteral("changeMark"), talkBlocks(editor).value(3)), editor);
    EXPECT_FALSE(allShown(QStringLiteral("QX04"), members).isEmpty()) << "the member left its list";
    expectNoTextOverlap(editor);
    step(QStringLiteral("dropped"));
}

namespace {

// Where the keyboard is, for failure messages.
std::string keyboardAt()
{
    return describe(mainWindow()->activeFocusItem()).toStdString();
}

// The talk block that has the keyboard.
QQuickItem* focusedTalkBlock(QQuickItem* editor)
{
    for (QQuickItem* block : talkBlocks(editor))
        if (block->hasActiveFocus())
            return block;
    return nullptr;
}

// The quick assign field once it has the keyboard; a name typed into it and
// taken with Return, until the field has gone.
void assignByName(const QString& name)
{
    Item field = shown(QStringLiteral("quickSearchField"));
    EXPECT_TRUE(waitUntil([&] { return field && field->hasActiveFocus(); })) << "the quick assign field has no keyboard";
    type(name);
    key(Qt::Key_Return);
    gone(field);
}

} // namespace

// A user without a mouse: F2 gives a key of the editor the keyboard, Ctrl+L
// opens another port, Return opens the key's quick assign, the arrow keys and
// Tab move on to the next key and select it without opening anything (a
// stray key there changes no name), Ctrl+C copies the key framed and Ctrl+V
// pastes it onto the next, Shift+Right selects on, Alt+Return opens the
// advanced search.
TEST_F(KeypanelEditor, OpensAPortAndAssignsTwoKeysWithTheKeyboardAlone)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item editor = editorOf(QStringLiteral("QX01"));
    expectKeysDrawn(editor);

    key(Qt::Key_F2);
    key(Qt::Key_L, Qt::ControlModifier);
    Item portField = shown(QStringLiteral("portSearchField"));
    EXPECT_TRUE(waitUntil([&] { return portField->hasActiveFocus(); }));
    type(QStringLiteral("QX05"));
    key(Qt::Key_Return);
    editor = editorOf(QStringLiteral("QX05"));
    expectKeysDrawn(editor);
    step(QStringLiteral("port-opened"));

    key(Qt::Key_F2);
    QList<QQuickItem*> blocks = talkBlocks(editor);
    ASSERT_GE(blocks.size(), 6);
    EXPECT_TRUE(waitUntil([&] { return focusedTalkBlock(editor) == blocks[0]; }))
        << "the keyboard is at " << keyboardAt();
    // Its focus mark is drawn, just outside it.
    Item mark = shown(QStringLiteral("focusMark"), editor);
    expectShown(mark, editor);
    EXPECT_TRUE(blocks[0]->isAncestorOf(mark)) << describe(mark).toStdString();
    step(QStringLiteral("f2-on-a-key"));

    key(Qt::Key_Return);
    assignByName(QStringLiteral("PL08"));
    EXPECT_TRUE(waitUntil([&] { return showsName(editor, 0, QStringLiteral("PL08")); })) << nameOn(blocks[0]).toStdString();
    // Right: the next key takes the keyboard and the selection, and opens
    // nothing; a Space typed there changes nothing.
    const QString second = nameOn(blocks[1]);
    key(Qt::Key_Right);
    EXPECT_TRUE(waitUntil([&] { return focusedTalkBlock(editor) == blocks[1] && blocks[1]->property("selected").toBool(); }))
        << "the keyboard is at " << keyboardAt();
    EXPECT_FALSE(blocks[0]->property("selected").toBool()) << "the key left behind stays selected";
    type(QStringLiteral(" "));
    settle();
    EXPECT_TRUE(allShown(QStringLiteral("quickSearchField")).isEmpty()) << "moving onto the key opened its quick assign";
    EXPECT_EQ(nameOn(blocks[1]), second);
    // Its mark is drawn beside its selection frame.
    mark = shown(QStringLiteral("focusMark"), editor);
    EXPECT_TRUE(blocks[1]->isAncestorOf(mark)) << describe(mark).toStdString();
    step(QStringLiteral("arrowed-on"));
    key(Qt::Key_Return);
    assignByName(QStringLiteral("IF09"));
    EXPECT_TRUE(waitUntil([&] { return showsName(editor, 1, QStringLiteral("IF09")); })) << nameOn(blocks[1]).toStdString();
    EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("2"); })) << pendingChanges().toStdString();
    blocks = talkBlocks(editor);
    for (QQuickItem* block : blocks.mid(0, 2))
        expectShown(shown(QStringLiteral("changeMark"), block), editor);
    EXPECT_EQ(focusedTalkBlock(editor), blocks[1]) << "the keyboard left the key it assigned";
    step(QStringLiteral("assigned"));

    // Ctrl+C copies the key framed; Right and Ctrl+V paste it onto the next.
    key(Qt::Key_C, Qt::ControlModifier);
    key(Qt::Key_Right);
    EXPECT_TRUE(waitUntil([&] { return focusedTalkBlock(editor) == blocks[2]; })) << "the keyboard is at " << keyboardAt();
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return nameOn(blocks[2]) == QStringLiteral("IF09"); })) << "pasted " << nameOn(blocks[2]).toStdString();
    EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("3"); })) << pendingChanges().toStdString();
    step(QStringLiteral("copied"));

    // Shift+Right selects the next key, which takes the keyboard.
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(waitUntil([&] { return blocks[3]->property("selected").toBool() && focusedTalkBlock(editor) == blocks[3]; }))
        << "the keyboard is at " << keyboardAt();
    step(QStringLiteral("shift-right"));
    // Alt+Return: the advanced search of that key; a name and Return assign.
    key(Qt::Key_Return, Qt::AltModifier);
    Item search = dialog(QStringLiteral("SEARCH FOR ASSIGNMENT FOR TALK LEVEL 1 KEY 4"));
    expectDialogOnScreen(QStringLiteral("SEARCH FOR ASSIGNMENT FOR TALK LEVEL 1 KEY 4"));
    type(QStringLiteral("SL09"));
    expectShown(shown(QStringLiteral("SL09Desc"), search), search);
    step(QStringLiteral("advanced-search"));
    key(Qt::Key_Return);
    gone(search);
    // (Shift+Right scrolled the view on by a tenth: the first key may lie
    // outside it now.)
    EXPECT_TRUE(waitUntil([&] { return nameOn(blocks[3]) == QStringLiteral("SL09"); })) << nameOn(blocks[3]).toStdString();
    // Tab walks on to the next key, which opens nothing.
    EXPECT_TRUE(waitUntil([&] { return focusedTalkBlock(editor) == blocks[3]; }))
        << "the keyboard is at " << keyboardAt();
    key(Qt::Key_Tab);
    EXPECT_TRUE(waitUntil([&] { return focusedTalkBlock(editor) == blocks[4] && blocks[4]->property("selected").toBool(); }))
        << "the keyboard is at " << keyboardAt();
    EXPECT_TRUE(allShown(QStringLiteral("quickSearchField")).isEmpty()) << "Tab onto the key opened its quick assign";
    expectNoTextOverlap(editor);
    step(QStringLiteral("tab"));

    // The port selector closed gives the keyboard to the status bar; Tab
    // there goes to the editor's first key, not to another dock.
    key(Qt::Key_L, Qt::ControlModifier);
    portField = shown(QStringLiteral("portSearchField"));
    EXPECT_TRUE(waitUntil([&] { return portField->hasActiveFocus(); }));
    key(Qt::Key_Escape);
    gone(portField);
    key(Qt::Key_Tab);
    Item firstListen = allShown(QStringLiteral("listenBlock"), shown(QStringLiteral("kpLiveData"), editor)).value(0);
    ASSERT_TRUE(firstListen);
    EXPECT_TRUE(waitUntil([&] { return firstListen->hasActiveFocus(); })) << "the keyboard is at " << keyboardAt();
    EXPECT_TRUE(allShown(QStringLiteral("quickSearchField")).isEmpty());
    step(QStringLiteral("tab-from-status-bar"));
}

// A click on a key beside its name selects it and gives it the keyboard,
// wherever the keyboard was: Return opens its quick assign, and what is typed
// goes there.
TEST_F(KeypanelEditor, AKeyClickedBesideItsNameTakesTheKeyboard)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item editor = editorOf(QStringLiteral("QX01"));
    expectKeysDrawn(editor);
    Item properties = dock(QStringLiteral("Properties"));
    Item description = shown(QStringLiteral("description1"), properties);
    click(description);
    EXPECT_TRUE(waitUntil([&] { return description->hasActiveFocus(); })) << keyboardAt();
    const QString before = shownText(description);

    Item third = talkBlocks(editor).value(2);
    ASSERT_TRUE(third);
    click(third, belowTheName(third));
    EXPECT_TRUE(waitUntil([&] { return third->property("selected").toBool(); }));
    EXPECT_TRUE(waitUntil([&] { return focusedTalkBlock(editor) == third; })) << "the keyboard is at " << keyboardAt();
    step(QStringLiteral("clicked"));
    key(Qt::Key_Return);
    assignByName(QStringLiteral("SL09"));
    EXPECT_TRUE(waitUntil([&] { return showsName(editor, 2, QStringLiteral("SL09")); })) << nameOn(third).toStdString();
    EXPECT_EQ(shownText(description), before) << "the typing went to the Properties dock";
    step(QStringLiteral("assigned"));
}

// A name typed right after the click on a key's name reaches the key's quick
// assign field, which opens a moment after the click; Return typed with it
// takes it.
TEST_F(KeypanelEditor, KeepsANameTypedRightAfterTheClickOnAKeysName)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item editor = editorOf(QStringLiteral("QX01"));
    expectKeysDrawn(editor);
    Item fourth = talkBlocks(editor).value(3);
    ASSERT_TRUE(fourth);
    ASSERT_NE(nameOn(fourth), QStringLiteral("SL09"));

    click(shown(QStringLiteral("hotspot"), fourth));
    type(QStringLiteral("SL09"));
    key(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return nameOn(fourth) == QStringLiteral("SL09"); })) << nameOn(fourth).toStdString();
    expectShown(shown(QStringLiteral("changeMark"), fourth), editor);
    EXPECT_TRUE(allShown(QStringLiteral("quickSearchField")).isEmpty()) << "the field stayed open";
    step(QStringLiteral("assigned"));
}

// A whole key copied just after one of its levels was given another resource
// (pending, shown) carries what the key shows, whichever way it is copied: a
// paste onto the next key gives that key the new resource, not the one the
// source key had before.
TEST_F(KeypanelEditor, ACopiedKeyCarriesWhatItShowsByEveryWayOfCopying)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item editor = editorOf(QStringLiteral("QX01"));
    expectKeysDrawn(editor);
    struct Row {
        const char* way;
        int source;
        const char* name;
        std::function<void(QQuickItem* block)> copy;
    };
    const Row rows[] = {
        {"Ctrl+C on the key", 0, "PL08", [](QQuickItem*) { key(Qt::Key_C, Qt::ControlModifier); }},
        {"Ctrl+C on the key's listen block", 2, "PL07",
         [](QQuickItem*) {
             // Up with Ctrl held: the listen block of the same key, the
             // whole key left selected.
             key(Qt::Key_Up, Qt::ControlModifier);
             key(Qt::Key_C, Qt::ControlModifier);
         }},
        {"Ctrl+C in the name field", 4, "PL06",
         [](QQuickItem* block) {
             click(shown(QStringLiteral("hotspot"), block));
             Item field = shown(QStringLiteral("quickSearchField"));
             EXPECT_TRUE(waitUntil([&] { return field && field->hasActiveFocus(); }));
             key(Qt::Key_C, Qt::ControlModifier);
             gone(field);
         }},
        {"the tool bar's Copy", 6, "PL05", [](QQuickItem*) { click(button(QStringLiteral("Copy"))); }},
        {"the key's menu", 8, "PL04",
         [](QQuickItem* block) {
             rightClick(block, belowTheName(block));
             // The menu's entry, not the tool bar's button of that name.
             QQuickItem* entry = nullptr;
             waitUntil([&] {
                 for (QQuickItem* item : allShown(QStringLiteral("Copy")))
                     if (item->inherits("QQuickMenuItem"))
                         entry = item;
                 return entry != nullptr;
             });
             ASSERT_TRUE(entry) << "the key's menu offers no Copy";
             click(entry);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.way);
        const QString name = QString::fromLatin1(row.name);
        QList<QQuickItem*> blocks = talkBlocks(editor);
        ASSERT_GT(blocks.size(), row.source + 1);
        Item source = blocks[row.source];
        Item target = blocks[row.source + 1];
        ASSERT_NE(nameOn(source), name);
        ASSERT_NE(nameOn(target), name);

        // The whole key, then its top level given another resource.
        click(source, belowTheName(source), Qt::ControlModifier);
        EXPECT_TRUE(waitUntil([&] { return source->property("selected").toBool(); }));
        int pending = pendingChanges().toInt();
        click(shown(QStringLiteral("hotspot"), source));
        assignByName(name);
        EXPECT_TRUE(waitUntil([&] { return nameOn(source) == name; })) << nameOn(source).toStdString();
        EXPECT_TRUE(waitUntil([&] { return pendingChanges().toInt() > pending; })) << pendingChanges().toStdString();
        pending = pendingChanges().toInt();

        row.copy(source);
        click(target, belowTheName(target));
        EXPECT_TRUE(waitUntil([&] { return target->property("selected").toBool(); }));
        key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(waitUntil([&] { return nameOn(target) == name; })) << "pasted " << nameOn(target).toStdString();
        EXPECT_TRUE(waitUntil([&] { return pendingChanges().toInt() > pending; })) << pendingChanges().toStdString();
        step(QString::fromLatin1(row.name));
    }
    expectNoTextOverlap(editor);
}

// The key's menu opened while the keyboard is in another dock (a right click
// leaves it where it was): its Quick Assign opens the key's field all the
// same, with the keyboard in it.
TEST_F(KeypanelEditor, QuickAssignFromAKeysMenuWhereverTheKeyboardWas)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item manager = dock(QStringLiteral("Intercom Manager"));
    Item editor = editorOf(QStringLiteral("QX01"));
    expectKeysDrawn(editor);
    Item search = shown(QStringLiteral("Search Name or Description"), manager);
    click(search);
    EXPECT_TRUE(waitUntil([&] { return search->hasActiveFocus(); })) << keyboardAt();

    Item third = talkBlocks(editor).value(2);
    ASSERT_TRUE(third);
    rightClick(third, belowTheName(third));
    click(shown(QStringLiteral("Quick Assign")));
    assignByName(QStringLiteral("SL09"));
    EXPECT_TRUE(waitUntil([&] { return nameOn(third) == QStringLiteral("SL09"); })) << nameOn(third).toStdString();
    EXPECT_TRUE(third->hasActiveFocus()) << "the keyboard is at " << keyboardAt();
    EXPECT_TRUE(shownText(search).isEmpty() || shownText(search) == QStringLiteral("Search Name or Description"))
        << "typed into the Intercom Manager: " << shownText(search).toStdString();
    step(QStringLiteral("assigned"));
}

// A name pasted into a key's label that the label cannot hold is cut to the
// label's length, and the label says so: a mark on its corner and, pointed
// at, the note in words.
TEST_F(KeypanelEditor, AKeysLabelSaysWhatAPasteCut)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item editor = editorOf(QStringLiteral("QX01"));
    expectKeysDrawn(editor);
    // The text comes to the clipboard as a user's does: typed, selected,
    // copied, and the field's edit called off.
    Item description = shown(QStringLiteral("description1"), dock(QStringLiteral("Properties")));
    const QString before = shownText(description);
    click(description);
    ASSERT_TRUE(waitUntil([&] { return description->hasActiveFocus(); })) << keyboardAt();
    type(QStringLiteral("CAMERALONG12"));
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    key(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return shownText(description) == before; })) << shownText(description).toStdString();

    Item label = allShown(QStringLiteral("keyLabel"), editor).value(0);
    ASSERT_TRUE(label);
    click(label);
    Item field = shown(QStringLiteral("labelField"), editor);
    ASSERT_TRUE(waitUntil([&] { return field && field->hasActiveFocus(); })) << keyboardAt();
    key(Qt::Key_V, Qt::ControlModifier);
    // QX01 shows 4-character names: the edit ends at its last character.
    gone(QStringLiteral("labelField"), editor);
    EXPECT_TRUE(waitUntil([&] { return shownText(label).contains(QStringLiteral("CAME")); }))
        << shownTexts(label).join(QLatin1Char('|')).toStdString();
    // On the label's corner.
    Item mark = shown(QStringLiteral("entryNoteMark"), editor);
    expectShown(mark, editor);
    EXPECT_TRUE(shownRect(mark).intersects(shownRect(label)));
    step(QStringLiteral("cut"));
    hover(label);
    expectShown(shown(QStringLiteral("Cut to 4 characters")));
    step(QStringLiteral("told"));
}
