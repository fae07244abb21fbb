// The keypanel editor in a dock narrower or lower than what it shows: every
// key is reached by the scroll bars, the wheel and the keyboard; Alt+M gives
// the editor the whole screen and gives it back; the keyboard leaves the
// device view and copies and pastes from the quick assign field.

#include "Scenario.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include <algorithm>

using namespace acceptance;

namespace keypanel_scroll {

class KeypanelScroll : public Scenario {
protected:
    // The keys in `view` scrolled across from `first`, drawn whole, to
    // `last`, beyond the viewport's edge: in by the wheel, out again by a
    // click at the start of `bar`, and in by the arrow keys from `first`.
    void scrollAcross(QQuickItem* editor, QQuickItem* view, QQuickItem* bar, QQuickItem* first, QQuickItem* last);
};

// The whole of the item is drawn inside `within`: nothing of it cut away.
static bool drawnWhole(QQuickItem* item, QQuickItem* within)
{
    if (!item || !within || !whyNotShown(item, within).isEmpty())
        return false;
    const QRectF drawn = shownRect(item);
    const QRectF full = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return qAbs(drawn.width() - full.width()) < 1 && qAbs(drawn.height() - full.height()) < 1;
}

// The key block of a key, found by the number drawn above or over it: in
// the key grid the top talk level of the number's column, in the device
// view the talk block of the key whose number box shows it.
static QQuickItem* talkBlockOfKey(QQuickItem* view, const QString& number)
{
    QQuickItem* found = nullptr;
    walk(view, [&](QObject* object) {
        auto* item = qobject_cast<QQuickItem*>(object);
        if (found != nullptr || item == nullptr)
            return Visit::Skip;
        if (item->objectName() == QStringLiteral("keyNumber") && shownText(item) == number) {
            // The key's column (grid) or its number box's key (device view).
            for (QQuickItem* up = item->parentItem(); up != nullptr && found == nullptr; up = up->parentItem()) {
                walk(up, [&](QObject* inner) {
                    auto* block = qobject_cast<QQuickItem*>(inner);
                    if (found == nullptr && block != nullptr && block->isVisible()
                        && (block->objectName() == QStringLiteral("talkBlock")
                            || block->objectName() == QStringLiteral("deviceTalkBlock")))
                        found = block;
                    return found ? Visit::Found : Visit::Descend;
                });
            }
            return Visit::Found;
        }
        return Visit::Descend;
    });
    return found;
}

// A point of a key block outside its name: a click there selects the block.
static QPointF outsideTheName(QQuickItem* block)
{
    return QPointF(block->width() / 2, block->height() - 4);
}

// A click on the bar's track near one end: the handle jumps there.
static void clickBarEnd(QQuickItem* bar, bool toEnd)
{
    const bool across = bar->width() > bar->height();
    const qreal length = across ? bar->width() : bar->height();
    const qreal along = toEnd ? length - 2 : 2;
    click(bar, across ? QPointF(along, bar->height() / 2) : QPointF(bar->width() / 2, along));
}

// The editor of the start layout, narrowed by the party line editor that
// opens beside it.
static Item narrowedEditor(const QString& title)
{
    Item editor = dock(title);
    click(shown(QStringLiteral("plToggle"), header()));
    Item lists = dock(QStringLiteral("PL Editor"));
    expectSideBySide(lists, editor);
    return editor;
}

void KeypanelScroll::scrollAcross(QQuickItem* editor, QQuickItem* view, QQuickItem* bar, QQuickItem* first, QQuickItem* last)
{
    Item viewport = shown(QStringLiteral("contentViewport"), editor);
    for (int i = 0; i < 80 && !drawnWhole(last, viewport); ++i)
        wheel(view, 1);
    EXPECT_TRUE(drawnWhole(last, viewport)) << describe(last).toStdString();
    EXPECT_FALSE(drawnWhole(first, viewport)) << "the content moved across";
    expectNoTextOverlap(editor);
    step(QStringLiteral("wheeled"));

    clickBarEnd(bar, false);
    EXPECT_TRUE(waitUntil([&] { return drawnWhole(first, viewport) && !drawnWhole(last, viewport); }));
    step(QStringLiteral("bar-back"));

    click(first, outsideTheName(first));
    EXPECT_TRUE(waitUntil([&] { return first->hasActiveFocus(); }));
    arrowRightTo(last, 20);
    ASSERT_TRUE(last->hasActiveFocus()) << describe(last).toStdString();
    EXPECT_TRUE(waitUntil([&] { return drawnWhole(last, viewport); })) << describe(last).toStdString();
    step(QStringLiteral("focused"));
}

} // namespace keypanel_scroll

using namespace keypanel_scroll;

// In the start layout narrowed by a list editor, the last keys of the page
// lie beyond the editor's edge: a scroll bar shows under the keys, the wheel
// brings the last key in, a click at the bar's start takes it out again, and
// the arrow keys bring it in by its keyboard focus.
TEST_F(KeypanelScroll, TheKeyGridScrollsItsLastKeyIntoANarrowDock)
{
    connectThroughDialog(QStringLiteral("mockdata-devices"));
    Item editor = narrowedEditor(QStringLiteral("QX01 : Page 1"));
    Item viewport = shown(QStringLiteral("contentViewport"), editor);
    Item grid = shown(QStringLiteral("kpLiveData"), editor);
    QQuickItem* first = talkBlockOfKey(grid, QStringLiteral("1"));
    QQuickItem* last = talkBlockOfKey(grid, QStringLiteral("16"));
    ASSERT_TRUE(first && last);
    ASSERT_FALSE(drawnWhole(last, viewport)) << "the dock shows the whole page: nothing to scroll";
    Item bar = shown(QStringLiteral("horizontalScrollBar"), editor);
    expectShown(bar, editor);
    expectSideBySide(bar, viewport);
    expectShown(qvariant_cast<QQuickItem*>(bar->property("contentItem")), bar);
    expectShown(shown(QStringLiteral("kpStatusBar"), editor), editor);
    expectSideBySide(bar, shown(QStringLiteral("kpStatusBar"), editor));
    step(QStringLiteral("narrow"));

    scrollAcross(editor, grid, bar, first, last);
}

// The device view of a 32-key panel in the narrowed editor: key 32 lies
// beyond its right edge. The wheel brings it in, a click at the bar's start
// takes it out, the arrow keys bring it in by its focus; Tab past it leaves
// the device view.
TEST_F(KeypanelScroll, TheDeviceViewScrollsKey32IntoANarrowDockAndTabLeavesIt)
{
    connectThroughDialog(QStringLiteral("mockdata-devices"));
    Item manager = dock(QStringLiteral("Intercom Manager"));
    doubleClick(shown(QStringLiteral("QX02"), shown(QStringLiteral("imResourceList"), manager)));
    Item editor = narrowedEditor(QStringLiteral("QX02 : Page 1"));
    // The button offers the device view once the port's panel is known; a
    // port whose default is the device view shows it by itself then.
    Item modeButton = shown(QStringLiteral("viewModeButton"), editor);
    EXPECT_TRUE(waitUntil([&] { return modeButton->property("isDeviceViewSupported").toBool(); }));
    settle();
    if (allShown(QStringLiteral("deviceView"), editor).isEmpty())
        click(modeButton);
    Item view = shown(QStringLiteral("deviceView"), editor);
    Item viewport = shown(QStringLiteral("contentViewport"), editor);
    QQuickItem* key17 = nullptr;
    QQuickItem* key32 = nullptr;
    EXPECT_TRUE(waitUntil([&] {
        key17 = talkBlockOfKey(view, QStringLiteral("17"));
        key32 = talkBlockOfKey(view, QStringLiteral("32"));
        return key17 && key32;
    }));
    ASSERT_TRUE(key17 && key32);
    ASSERT_FALSE(drawnWhole(key32, viewport)) << "the dock shows the whole device: nothing to scroll";
    Item across = shown(QStringLiteral("horizontalScrollBar"), editor);
    expectSideBySide(across, viewport);
    // A lower dock needs the vertical bar as well, beside the horizontal one.
    for (QQuickItem* down : allShown(QStringLiteral("verticalScrollBar"), editor)) {
        expectSideBySide(down, viewport);
        expectSideBySide(across, down);
    }
    step(QStringLiteral("device-view"));

    // From key 17, which starts the upper row, the arrows go along the row.
    ASSERT_NO_FATAL_FAILURE(scrollAcross(editor, view, across, key17, key32));

    // Tab past the last key: the keyboard goes on to the rest of the window.
    key(Qt::Key_Tab);
    EXPECT_TRUE(waitUntil([&] {
        QQuickItem* focus = editor->window()->activeFocusItem();
        return focus != nullptr && !view->isAncestorOf(focus) && focus != view.data();
    })) << describe(editor->window()->activeFocusItem()).toStdString();
    step(QStringLiteral("tab-left"));
}

// Alt+M in the keypanel editor reached by F2 floats it over the whole screen,
// where every key of the page shows; Alt+M again gives it back to its dock.
TEST_F(KeypanelScroll, AltMMaximisesTheKeypanelEditorAndGivesItBack)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item editor = narrowedEditor(QStringLiteral("QX01 : Page 1"));
    settle();
    const QRectF docked = editor->mapRectToScene(QRectF(0, 0, editor->width(), editor->height()));
    QQuickWindow* main = mainWindow();

    key(Qt::Key_F2);
    EXPECT_TRUE(waitUntil([&] { return editor->window()->activeFocusItem() && editor->isAncestorOf(editor->window()->activeFocusItem()); }));
    key(Qt::Key_M, Qt::AltModifier);
    EXPECT_TRUE(waitUntil([&] {
        QQuickWindow* own = editor->window();
        return own != main && own->screen() && own->width() >= own->screen()->availableGeometry().width() - 2
            && own->height() >= own->screen()->availableGeometry().height() - 40;
    })) << editor->width() << "x" << editor->height();
    editor = dock(QStringLiteral("QX01 : Page 1"));
    settle();
    Item viewport = shown(QStringLiteral("contentViewport"), editor);
    Item grid = shown(QStringLiteral("kpLiveData"), editor);
    for (int number = 1; number <= 16; ++number) {
        QQuickItem* block = talkBlockOfKey(grid, QString::number(number));
        EXPECT_TRUE(drawnWhole(block, viewport)) << "key " << number;
    }
    EXPECT_TRUE(allShown(QStringLiteral("horizontalScrollBar"), editor).isEmpty()) << "a bar though the keys fit";
    step(QStringLiteral("maximised"));

    key(Qt::Key_M, Qt::AltModifier);
    EXPECT_TRUE(waitUntil([&] { return editor->window() == main; })) << "the editor stays floating";
    editor = dock(QStringLiteral("QX01 : Page 1"));
    settle();
    const QRectF back = editor->mapRectToScene(QRectF(0, 0, editor->width(), editor->height()));
    EXPECT_LT((back.topLeft() - docked.topLeft()).manhattanLength(), 3) << "not back where it was";
    EXPECT_LT(qAbs(back.width() - docked.width()) + qAbs(back.height() - docked.height()), 3);
    expectSideBySide(dock(QStringLiteral("PL Editor")), editor);
    step(QStringLiteral("restored"));
}

// A key whose name was clicked has its quick assign field open: Ctrl+C and
// Ctrl+V there copy and paste the key as on the key itself. The tool bar's
// Copy and Paste say what they did.
TEST_F(KeypanelScroll, CtrlCAndCtrlVOnAClickedNameCopyTheKeyAndTheButtonsSayWhatTheyDid)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item editor = dock(QStringLiteral("QX01 : Page 1"));
    Item grid = shown(QStringLiteral("kpLiveData"), editor);
    QQuickItem* source = talkBlockOfKey(grid, QStringLiteral("1"));
    QQuickItem* target = talkBlockOfKey(grid, QStringLiteral("6"));
    ASSERT_TRUE(source && target);
    const QString name = shownTexts(source).value(0);
    ASSERT_NE(shownTexts(target).value(0), name);

    click(source);
    Item field = shown(QStringLiteral("quickSearchField"));
    EXPECT_TRUE(waitUntil([&] { return field->hasActiveFocus(); }));
    key(Qt::Key_C, Qt::ControlModifier);
    gone(field);
    expectShown(shown(QStringLiteral("1 key assignment copied")));
    step(QStringLiteral("copied"));

    click(target);
    field = shown(QStringLiteral("quickSearchField"));
    EXPECT_TRUE(waitUntil([&] { return field->hasActiveFocus(); }));
    key(Qt::Key_V, Qt::ControlModifier);
    gone(field);
    EXPECT_TRUE(waitUntil([&] { return shownTexts(target).value(0) == name; })) << shownTexts(target).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("1"); })) << pendingChanges().toStdString();
    step(QStringLiteral("pasted"));

    // Nothing is selected after the paste: the buttons say so.
    click(button(QStringLiteral("Paste"), editor));
    expectShown(shown(QStringLiteral("Select a key to paste on")));
    step(QStringLiteral("paste-without-selection"));
    click(button(QStringLiteral("Copy"), editor));
    expectShown(shown(QStringLiteral("Nothing selected to copy")));
    step(QStringLiteral("copy-without-selection"));
    EXPECT_EQ(pendingChanges(), QStringLiteral("1")) << "the empty paste changed a key";
}
