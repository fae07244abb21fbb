// Connecting and disconnecting as a user does: the header's connect button,
// the dialogs it opens, typing the intercom's name, the header's status.

#include "Scenario.h"

#include "ClientSession.h"

#include <QQuickItem>

using namespace acceptance;

namespace {

class Connection : public Scenario {};

} // namespace

TEST_F(Connection, ConnectsToTheSimulatedIntercomByTypingItsName)
{
    EXPECT_EQ(statusValue(QStringLiteral("intercomField")), QStringLiteral("---"));
    step(QStringLiteral("started"));

    click(shown(QStringLiteral("CONNECT"), header()));
    expectDialogOnScreen(QStringLiteral("Available Intercoms"));
    Item available = dialog(QStringLiteral("Available Intercoms"));
    expectShown(shown(QStringLiteral("Find Name or IP"), available), available);
    step(QStringLiteral("available-intercoms"));

    click(shown(QStringLiteral("Enter IP address manually"), available));
    gone(available);
    expectDialogOnScreen(QStringLiteral("Connect To Intercom"));
    Item connect = dialog(QStringLiteral("Connect To Intercom"));
    click(shown(QStringLiteral("DNS"), connect));
    click(shown(QStringLiteral("Enter DNS"), connect));
    type(QStringLiteral("mockdata"));
    Item typed = shown(QStringLiteral("mockdata"), connect);
    expectShown(typed, connect);
    expectSideBySide(typed, shown(QStringLiteral("Connect"), connect));
    expectNoTextOverlap(connect);
    step(QStringLiteral("name-typed"));

    click(shown(QStringLiteral("Connect"), connect));
    expectDialogOnScreen(QStringLiteral("CONNECTION SUCCESSFUL"));
    Item success = dialog(QStringLiteral("CONNECTION SUCCESSFUL"));
    expectShown(shown(QStringLiteral("Connected to:"), success), success);
    step(QStringLiteral("connected"));
    // It closes by itself 2 s after it opened; a loaded machine may have spent
    // them on the checks above.
    const QList<QQuickItem*> close = success ? allShown(QStringLiteral("Close"), success) : QList<QQuickItem*>();
    if (!close.isEmpty())
        click(close.first());
    gone(success);

    // The header: online, with the intercom's name, type and size.
    expectShown(shown(QStringLiteral("ONLINE"), header()), header());
    EXPECT_NE(statusValue(QStringLiteral("intercomField")), QStringLiteral("---"));
    EXPECT_NE(statusValue(QStringLiteral("portsField")), QStringLiteral("---"));
    EXPECT_EQ(statusValue(QStringLiteral("bridgeField")), QStringLiteral("CONNECTED"));
    expectNoTextOverlap(header());
    step(QStringLiteral("online"));
}

TEST_F(Connection, DisconnectsThroughTheIntercomInformation)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    EXPECT_NE(statusValue(QStringLiteral("intercomField")), QStringLiteral("---"));
    step(QStringLiteral("connected"));

    click(shown(QStringLiteral("intercomField"), header()));
    expectDialogOnScreen(QStringLiteral("INTERCOM INFO"));
    Item info = dialog(QStringLiteral("INTERCOM INFO"));
    expectShown(shown(QStringLiteral("Connected to:"), info), info);
    // The connection's name (the header shows the intercom's own name).
    Item connection = shown(QStringLiteral("deviceName"), info);
    expectShown(connection, info);
    EXPECT_FALSE(shownText(connection).isEmpty());
    EXPECT_NE(shownText(connection), QStringLiteral("Unavailable"));
    step(QStringLiteral("intercom-info"));

    click(shown(QStringLiteral("Disconnect"), info));
    gone(info);
    expectShown(shown(QStringLiteral("CONNECT"), header()), header());
    EXPECT_TRUE(waitUntil([] { return statusValue(QStringLiteral("intercomField")) == QStringLiteral("---"); }))
        << statusValue(QStringLiteral("intercomField")).toStdString();
    EXPECT_EQ(statusValue(QStringLiteral("portsField")), QStringLiteral("---"));
    step(QStringLiteral("disconnected"));
}

// The bridge goes away while a connect waits for its answer: the attempt ends
// as a failed one instead of "Connecting..." staying up for good.
TEST_F(Connection, AConnectCutOffByTheBridgeEndsInTheFailureWindow)
{
    // An address on loopback where no matrix answers: the bridge keeps
    // trying for seconds before it would answer.
    click(shown(QStringLiteral("Connect"), connectDialogWith(QStringLiteral("127.0.0.2"))));
    expectDialogOnScreen(QStringLiteral("Connecting..."));
    step(QStringLiteral("connecting"));

    expectWarning(QStringLiteral("Unable to connect to intercom"));
    e2e::stopBridge();
    gone(QStringLiteral("Connecting..."));
    // Both are true and both are said, one after the other: the bridge's first.
    expectDialogOnScreen(QStringLiteral("BRIDGE CONNECTION FAILED"));
    step(QStringLiteral("bridge-failed"));
    key(Qt::Key_Escape);
    gone(QStringLiteral("BRIDGE CONNECTION FAILED"));
    expectDialogOnScreen(QStringLiteral("THE CONNECTION WAS NOT SUCCESSFUL"));
    Item failure = dialog(QStringLiteral("THE CONNECTION WAS NOT SUCCESSFUL"));
    expectShown(shown(QStringLiteral("Unable to connect to:"), failure), failure);
    expectShown(shown(QStringLiteral("127.0.0.2"), failure), failure);
    expectNoTextOverlap(failure);
    step(QStringLiteral("failure"));

    click(shown(QStringLiteral("Close"), failure));
    gone(failure);
    expectShown(shown(QStringLiteral("CONNECT"), header()), header());
    EXPECT_EQ(statusValue(QStringLiteral("bridgeField")), QStringLiteral("DISCONNECTED"));
}

// The bridge goes away under a session with an edit pending: one window says
// what was lost (the session, the edit and the resource it was of) and what
// the client does next; when a bridge listens again where it was, the user
// is told that it is back.
TEST_F(Connection, ABridgeLostUnderAPendingEditIsToldInOneWindowAndSoIsItsReturn)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    describePort(QStringLiteral("QX05"), QStringLiteral("QX05Desc"), QStringLiteral("Stage Left"));
    step(QStringLiteral("edited"));

    expectWarning(QStringLiteral("Bridge connection lost"));
    e2e::stopBridge();
    expectDialogOnScreen(QStringLiteral("BRIDGE CONNECTION FAILED"));
    Item lost = dialog(QStringLiteral("BRIDGE CONNECTION FAILED"));
    const QString said = shownTexts(lost).join(QLatin1Char(' '));
    for (const QString& part : {QStringLiteral("1 pending change went with it"), QStringLiteral("PP 005 QX05"),
                                QStringLiteral("every 10 seconds")})
        EXPECT_TRUE(said.contains(part)) << part.toStdString() << " is not in: " << said.toStdString();
    expectNoTextOverlap(lost);
    step(QStringLiteral("lost"));
    // It is the one window: no other is stacked with it.
    EXPECT_TRUE(allShown(QStringLiteral("INTERCOM ERROR")).isEmpty());
    EXPECT_EQ(allShown(QStringLiteral("Close")).size() + allShown(QStringLiteral("Close Application")).size(), 2)
        << shownTexts(lost).join(QLatin1Char('|')).toStdString();

    ASSERT_TRUE(e2e::startBridgeAgain()) << e2e::bridgeLog().toStdString();
    // The client's next try, at most 10 s later: the same window tells the
    // return beside what went, which stays until the user closes it.
    expectDialogOnScreen(QStringLiteral("BRIDGE CONNECTION RESTORED"));
    Item back = dialog(QStringLiteral("BRIDGE CONNECTION RESTORED"));
    EXPECT_TRUE(waitUntil([] { return statusValue(QStringLiteral("bridgeField")) == QStringLiteral("CONNECTED"); }, 20s));
    // It stays: longer than the window telling the loss used to stay after the return.
    EXPECT_FALSE(waitUntil([&] { return !back || !whyNotShown(back).isEmpty(); }, 5s)) << "the window went by itself";
    const QString told = shownTexts(back).join(QLatin1Char(' '));
    for (const QString& part : {QStringLiteral("1 pending change went with it"), QStringLiteral("PP 005 QX05"),
                                QStringLiteral("The bridge is back")})
        EXPECT_TRUE(told.contains(part)) << part.toStdString() << " is not in: " << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("every 10 seconds"))) << told.toStdString();
    expectNoTextOverlap(back);
    EXPECT_TRUE(allShown(QStringLiteral("BRIDGE CONNECTION FAILED")).isEmpty());
    step(QStringLiteral("back"));
    click(button(QStringLiteral("Close"), back));
    gone(back);
    settle();
    EXPECT_TRUE(allShown(QStringLiteral("BRIDGE CONNECTION RESTORED")).isEmpty()) << "the return is told twice";
    expectShown(shown(QStringLiteral("CONNECT"), header()), header());
}
