// A live intercom that refuses a change: the bridge's words reach the user in
// a window of their own, and the header counts the edit as pending again.

#include "Scenario.h"

#include "ClientSession.h"
#include "LiveMatrixScripts.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

using namespace acceptance;

namespace {

class Refusal : public Scenario {};

} // namespace

TEST_F(Refusal, ARefusedChangeIsShownAndStaysPending)
{
    // The client warns of updates for ports that no editor shows yet.
    expectWarning(QStringLiteral("PortUpdateAction Find() Failed!"));
    // Start state, not what is tested: a live intercom on loopback that
    // refuses every apply (its exclusive control), chosen in the connect
    // dialog by its address and port.
    OrvelTest::FakeMatrix matrix;
    OrvelTest::ScriptSmallLiveMatrix(matrix);
    matrix.OnRequest(OrvelTest::kExclusiveRequest,
                     [](const OrvelTest::ReceivedRequest& r) { return OrvelTest::Replies{OrvelTest::AnswerTo(r, {}, true)}; });
    connectFromRecent(QStringLiteral("127.0.0.1:%1").arg(matrix.GetEndpoint().port), QStringLiteral("FAKE"));

    // It asks for a login.
    Item login = dialog(QStringLiteral("LOG IN TO INTERCOM: FAKE"));
    click(shown(QStringLiteral("userField"), login));
    type(QStringLiteral("operator"));
    click(shown(QStringLiteral("passwordField"), login));
    type(QStringLiteral("secret"));
    click(button(QStringLiteral("connectButton"), login));
    gone(login);
    shown(QStringLiteral("ONLINE"), header());
    // The success dialog closes itself after a moment and hands the keyboard
    // to the keypanel editor; until then a click elsewhere loses its focus.
    Item keypanels = dock(QStringLiteral("Keypanel Editor"));
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem* focused = mainWindow()->activeFocusItem();
        return QGuiApplication::focusWindow() == mainWindow() && focused && keypanels && keypanels->isAncestorOf(focused);
    }));
    gone(QStringLiteral("CONNECTION SUCCESSFUL"));
    step(QStringLiteral("online"));

    // Port 5's option, changed in the Properties dock.
    const QString port = QString::fromStdString(OrvelTest::SmallMatrixPortName(4));
    Item manager = dock(QStringLiteral("Intercom Manager"));
    Item properties = dock(QStringLiteral("Properties"));
    click(shown(port, manager));
    Item box = shown(QStringLiteral("toggleCheckBox"), shown(QStringLiteral("Do Not Interrupt"), properties));
    ASSERT_TRUE(waitUntil([&] { return box && !box->property("checked").toBool(); }));
    click(box);
    ASSERT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("1"); })) << pendingChanges().toStdString();
    step(QStringLiteral("changed"));

    // F10 sends it; the intercom refuses, and the bridge says so.
    key(Qt::Key_F10);
    expectDialogOnScreen(QStringLiteral("INTERCOM ERROR"));
    Item error = dialog(QStringLiteral("INTERCOM ERROR"));
    Item text = shown(QStringLiteral("messageText"), error);
    expectShown(text, error);
    EXPECT_TRUE(shownText(text).startsWith(QStringLiteral("Changes not applied: "))) << shownText(text).toStdString();
    EXPECT_TRUE(shownText(text).endsWith(QStringLiteral("The edits are pending again."))) << shownText(text).toStdString();
    expectNoTextOverlap(error);
    // Read back as the user sees it: the header counts the edit as pending
    // again, as the bridge does.
    EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("1"); })) << pendingChanges().toStdString();
    step(QStringLiteral("refused"));

    click(button(QStringLiteral("Close"), error));
    gone(error);
    EXPECT_EQ(pendingChanges(), QStringLiteral("1"));
    step(QStringLiteral("closed"));
}
