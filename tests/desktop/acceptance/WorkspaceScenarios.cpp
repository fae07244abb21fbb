// Workspaces as a user keeps them: a layout saved under a name, the program
// started again, the workspace chosen from the menu; what the menu button's
// tool tip says about the next start.
//
// The two runs of WorkspaceAfterARestart are two processes with one HOME
// (ORVEL_E2E_HOME), ordered by ctest; run without it they are skipped.

#include "ClientSession.h"
#include "Scenario.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickItem>

using namespace acceptance;

namespace {

class Workspaces : public Scenario {};

bool keptHome()
{
    return !qEnvironmentVariableIsEmpty("ORVEL_E2E_HOME");
}

// The pointer rests on the button until its tool tip shows. A window that
// the window manager places late (a loaded machine, a sanitizer build) sends
// the program the pointer's real place under it, and the button loses its
// hover: as a user would, the pointer comes back onto the button every few
// seconds while no tool tip shows. A tool tip that never comes still fails
// within the usual patience.
QString toolTipText()
{
    const QString headlineText = QStringLiteral("Select or save a Workspace");
    Item button = shown(QStringLiteral("workspacesButton"), header());
    QElapsedTimer sinceHover;
    const bool showsTip = waitUntil([&] {
        if (!allShown(headlineText).isEmpty())
            return true;
        if (!sinceHover.isValid() || sinceHover.elapsed() > 3000) {
            hover(button);
            sinceHover.start();
        }
        return false;
    });
    if (!showsTip)
        throw NotShown(QStringLiteral("the workspaces button's tool tip is not shown").toStdString());
    Item headline = shown(headlineText);
    return shownTexts(headline->parentItem()).join(QLatin1Char('\n'));
}

void openMenu()
{
    click(shown(QStringLiteral("workspacesButton"), header()));
    shown(QStringLiteral("Save layout as ..."));
}

} // namespace

TEST_F(Workspaces, WorkspaceAfterARestartFirstRun)
{
    if (!keptHome())
        GTEST_SKIP() << "runs as the first of two processes (ORVEL_E2E_HOME)";
    // A fresh start shows the start layout: the PL editor is closed.
    EXPECT_TRUE(allShown(QStringLiteral("PL Editor")).isEmpty());
    click(shown(QStringLiteral("plToggle"), header()));
    dock(QStringLiteral("PL Editor"));

    openMenu();
    click(shown(QStringLiteral("Save layout as ...")));
    Item save = dialog(QStringLiteral("SAVE WORKSPACE"));
    click(shown(QStringLiteral("workspaceNameField"), save));
    type(QStringLiteral("Studio"));
    step(QStringLiteral("name-typed"));
    click(shown(QStringLiteral("Save"), save));
    gone(save);
    EXPECT_TRUE(QFile::exists(e2e::home() + QStringLiteral("/.orvel/workspaces/Studio.json")));

    // Closed again before the program ends.
    Item pl = dock(QStringLiteral("PL Editor"));
    click(shown(QStringLiteral("plToggle"), header()));
    gone(pl);
    step(QStringLiteral("saved"));
}

TEST_F(Workspaces, WorkspaceAfterARestartSecondRun)
{
    if (!keptHome())
        GTEST_SKIP() << "runs as the second of two processes (ORVEL_E2E_HOME)";
    EXPECT_TRUE(allShown(QStringLiteral("PL Editor")).isEmpty());
    // Nothing chosen for the start: the program says it starts with its default layout.
    EXPECT_TRUE(toolTipText().contains(QStringLiteral("Starts with the default layout"))) << toolTipText().toStdString();

    openMenu();
    Item entry = shown(QStringLiteral("Studio"), shown(QStringLiteral("workspaceList")));
    step(QStringLiteral("menu"));
    click(entry);
    // The menu closes and the saved arrangement is back.
    gone(QStringLiteral("Save layout as ..."));
    Item pl = dock(QStringLiteral("PL Editor"));
    expectShown(pl);
    expectNoTextOverlap(pl);
    step(QStringLiteral("chosen"));

    // Loaded: marked in the menu, and chosen for the next start.
    openMenu();
    expectShown(shown(QStringLiteral("\u2713 Studio"), shown(QStringLiteral("workspaceList"))));
    click(shown(QStringLiteral("workspaceStartupRadio"), shown(QStringLiteral("workspaceList"))));
    key(Qt::Key_Escape);
    gone(QStringLiteral("Save layout as ..."));
    EXPECT_TRUE(toolTipText().contains(QStringLiteral("Starts with the workspace Studio"))) << toolTipText().toStdString();
}
