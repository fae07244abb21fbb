// Tool tips as a user meets them: one at a time, gone once a menu or a
// popup opens over what they explain, on the docks' title-bar buttons, and
// never in the way of a click.

#include "Scenario.h"

#include <QQuickItem>
#include <QQuickWindow>

using namespace acceptance;

namespace {

class ToolTips : public Scenario {};

// What a key's tool tip says in its headline.
const QString KeyTipHeadline = QStringLiteral("Enter/Alt + Enter");

// The latch buttons' tool tips, whichever state they show.
QList<QQuickItem*> shownLatchTips()
{
    return allShown(QStringLiteral("Latching is enabled")) + allShown(QStringLiteral("Latching is disabled"));
}

// A tool tip waits 1.5 s before it shows: twice that without it is a tool
// tip that stays away.
bool toolTipStaysAway(const QString& text)
{
    return !waitUntil([&] { return !allShown(text).isEmpty(); }, 3s);
}

} // namespace

TEST_F(ToolTips, AKeysToolTipMakesWayForItsMenuAndTheKeyInspector)
{
    connectThroughDialog(QStringLiteral("mockdata-devices-ialpha"));
    Item editor = dock(QStringLiteral("QX01 : Page 1"));
    click(shown(QStringLiteral("viewModeButton"), editor));
    Item view = shown(QStringLiteral("deviceView"), editor);
    Item first = allShown(QStringLiteral("deviceTalkBlock"), view).value(0);
    ASSERT_TRUE(first);

    // Resting on the key, the pointer brings its tool tip.
    hover(first);
    Item tip = shown(KeyTipHeadline);
    expectShown(tip);
    step(QStringLiteral("key-tip"));

    // The key's menu opens where the pointer rests: the tool tip goes, and
    // stays away while the menu is open.
    rightClick(first, QPointF(first->width() / 2, first->height() - 4));
    Item advanced = shown(QStringLiteral("Advanced Edit"));
    Item inspectorItem = shown(QStringLiteral("Open Key Inspector"));
    gone(KeyTipHeadline, nullptr, 3s);
    EXPECT_TRUE(toolTipStaysAway(KeyTipHeadline)) << "the key's tool tip came back over its menu";
    expectShown(advanced);
    expectShown(inspectorItem);
    step(QStringLiteral("menu"));

    // The key inspector: no tool tip of the keys under it, and of its own
    // one at a time.
    click(inspectorItem);
    Item number = shown(QStringLiteral("inspectorKeyNumber"));
    Item inspector = dialogAround(number);
    expectShown(inspector);
    EXPECT_TRUE(toolTipStaysAway(KeyTipHeadline)) << "a key's tool tip showed over the key inspector";
    hover(shown(QStringLiteral("inspectorListenLatch"), inspector));
    EXPECT_TRUE(waitUntil([] { return shownLatchTips().size() == 1; })) << shownLatchTips().size();
    EXPECT_TRUE(allShown(KeyTipHeadline).isEmpty());
    step(QStringLiteral("inspector-latch-tip"));
    Item level = allShown(QStringLiteral("inspectorTalkBlock"), inspector).value(0);
    ASSERT_TRUE(level);
    hover(level);
    EXPECT_TRUE(waitUntil([] { return allShown(KeyTipHeadline).size() == 1; })) << allShown(KeyTipHeadline).size();
    EXPECT_TRUE(shownLatchTips().isEmpty()) << "two tool tips at once";
    step(QStringLiteral("inspector-key-tip"));
    key(Qt::Key_Escape);
    gone(number);
}

TEST_F(ToolTips, TheTitleBarButtonsSayWhatTheyDo)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    click(shown(QStringLiteral("plToggle"), header()));
    Item docked = dock(QStringLiteral("PL Editor"));
    QQuickItem* group = dockGroupOf(docked);
    ASSERT_TRUE(group);

    hover(shown(QStringLiteral("floatButton"), group));
    expectShown(shown(QStringLiteral("Float in a window of its own")));
    hover(shown(QStringLiteral("maximizeButton"), group));
    expectShown(shown(QStringLiteral("Maximise")));
    EXPECT_TRUE(allShown(QStringLiteral("Float in a window of its own")).isEmpty());
    hover(shown(QStringLiteral("closeButton"), group));
    expectShown(shown(QStringLiteral("Close")));
    step(QStringLiteral("docked-tips"));

    click(shown(QStringLiteral("floatButton"), group));
    Item floating = dock(QStringLiteral("PL Editor"));
    QQuickWindow* window = floating->window();
    ASSERT_NE(window, mainWindow());
    EXPECT_TRUE(waitUntil([&] { return uncovered(window); }));
    QQuickItem* floatingGroup = dockGroupOf(floating);
    ASSERT_TRUE(floatingGroup);
    // The "–" docks the window back; it does not minimise it.
    Item back = shown(QStringLiteral("floatButton"), floatingGroup);
    hover(back);
    Item tip = shown(QStringLiteral("Dock back into the main window"));
    expectShown(tip);
    EXPECT_EQ(tip->window(), window);
    step(QStringLiteral("floating-tip"));
    click(back);
    EXPECT_TRUE(waitUntil([&] { Item again = dock(QStringLiteral("PL Editor")); return again && again->window() == mainWindow(); }));
}

// A header button's tip hangs over the docked editor's title bar: the
// pointer going straight from the button to the float button under the tip
// floats the editor, the click is not the tip's.
TEST_F(ToolTips, AClickWhereATipIsDrawnReachesWhatTheTipCovers)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item docked = keypanelEditorBesideTheListEditors();
    Item floatButton = shown(QStringLiteral("floatButton"), dockGroupOf(docked));

    hover(shown(QStringLiteral("slToggle"), header()));
    Item tip = dialogAround(shown(QStringLiteral("Show/hide the special list editor window")));
    ASSERT_TRUE(shownRect(tip).contains(shownRect(floatButton).center()))
        << "the tip no longer covers the float button: " << rectText(shownRect(tip)).toStdString() << " "
        << rectText(shownRect(floatButton)).toStdString();
    step(QStringLiteral("tip-over-the-title-bar"));

    click(floatButton);
    EXPECT_TRUE(waitUntil([] {
        Item editor = dock(QStringLiteral("QX01 : Page 1"));
        return editor && editor->window() != mainWindow();
    })) << "the click went to the tip";
}
