// A floating dock as a user keeps it: above the main window whatever is
// clicked there, and its tool-bar toggle lit only while it can be seen.

#include "Scenario.h"

#include <QQuickItem>
#include <QQuickWindow>

using namespace acceptance;

namespace {

class FloatingDocks : public Scenario {};

bool lit(const QString& toggle)
{
    return shown(toggle, header())->property("lit").toBool();
}

} // namespace

TEST_F(FloatingDocks, StayAboveTheMainWindowAndTheirToggleFollowsThem)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    click(shown(QStringLiteral("plToggle"), header()));
    Item docked = dock(QStringLiteral("PL Editor"));
    QQuickItem* group = dockGroupOf(docked);
    ASSERT_TRUE(group);
    click(shown(QStringLiteral("floatButton"), group));

    Item floating = dock(QStringLiteral("PL Editor"));
    QQuickWindow* window = floating->window();
    ASSERT_NE(window, mainWindow());
    EXPECT_TRUE(waitUntil([&] { return uncovered(window); })) << "the floating dock is not drawn on the screen";
    EXPECT_TRUE(lit(QStringLiteral("plToggle")));
    step(QStringLiteral("floating"));

    // The user works in the main window, which is maximised under it.
    click(shown(QStringLiteral("QX03"), dock(QStringLiteral("Intercom Manager"))));
    // The window manager hands over the keyboard in its own time.
    EXPECT_TRUE(waitUntil([] { return focusWindow() == mainWindow(); })) << "the main window did not take the keyboard";
    EXPECT_TRUE(waitUntil([&] { return uncovered(window); })) << "the floating dock went behind the main window";
    click(shown(QStringLiteral("propertiesToggle"), header()));
    click(shown(QStringLiteral("propertiesToggle"), header()));
    settle();
    EXPECT_TRUE(waitUntil([&] { return uncovered(window); })) << "the floating dock went behind the main window";
    step(QStringLiteral("main-window-clicked"));

    // Minimised by the window system (its frame's button): not seen, not lit.
    const QWindow::Visibility mainVisibility = mainWindow()->visibility();
    window->showMinimized();
    EXPECT_TRUE(waitUntil([] { return !lit(QStringLiteral("plToggle")); }));
    if (waitUntil([] { return mainWindow()->visibility() == QWindow::Minimized; }, 1s)) {
        // A window manager may minimise the main window with it, the window
        // the dock belongs to (openbox does): both come back from the task bar.
        mainWindow()->setVisibility(mainVisibility);
    } else {
        // Minimised alone, the toggle brings it back instead of closing it.
        click(shown(QStringLiteral("plToggle"), header()));
    }
    EXPECT_TRUE(waitUntil([&] { return uncovered(window); })) << "the dock did not come back";
    EXPECT_TRUE(lit(QStringLiteral("plToggle")));
    step(QStringLiteral("brought-back"));

    // And closes it once it is seen.
    click(shown(QStringLiteral("plToggle"), header()));
    gone(floating);
    EXPECT_FALSE(lit(QStringLiteral("plToggle")));
}
