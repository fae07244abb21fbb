// Connecting through the client alone: the connect dialog, a simulated
// intercom reached and named, an address where nothing answers ending in the
// failure dialog, and the way out. Each dialog is left as a screenshot.

#include "ClientSession.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QString>

namespace {

// IntercomConnectionState
constexpr int Disconnected = 0;
constexpr int Connected = 2;

int connectionStatus()
{
    return e2e::value(QStringLiteral("appModel"), "intercomConnectionStatus").toInt();
}

bool flag(const char* name)
{
    return e2e::value(QStringLiteral("vsModel"), name).toBool();
}

// Lets the documents the header unloaded go: the test runs inside one event
// of the loop, where deferred deletions would otherwise wait until it ends.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    e2e::waitFor([] { return false; }, std::chrono::milliseconds(50));
}

bool shot(const char* name)
{
    settle();
    return e2e::screenshot(QString::fromLatin1(name));
}

// The connect dialog's connect step, as its Connect button runs it.
void connectFromDialog(const QString& address, bool isDNS)
{
    e2e::run(QStringLiteral("userActions.intercomConnect('%1'); appActions.updateConnectionString('%1', %2); "
                            "appActions.showIntercomConnectWindow(false)")
                 .arg(address, isDNS ? QStringLiteral("true") : QStringLiteral("false")));
}

} // namespace

TEST(ConnectE2E, ConnectsToASimulatedIntercomFailsOnASilentAddressAndDisconnects)
{
    ASSERT_TRUE(e2e::waitForBridge()) << e2e::clientLog().toStdString();

    e2e::run(QStringLiteral("appActions.showIntercomConnectWindow(true)"));
    ASSERT_TRUE(e2e::waitFor([] { return flag("isIntercomConnectWindowVisible"); }));
    EXPECT_TRUE(shot("e2e-connect-dialog"));

    connectFromDialog(QStringLiteral("mockdata"), true);
    EXPECT_FALSE(flag("isIntercomConnectWindowVisible"));
    ASSERT_TRUE(e2e::waitFor([] { return connectionStatus() == Connected; }))
        << "client:\n" << e2e::clientLog().toStdString() << "\nbridge:\n" << e2e::bridgeLog().toStdString();
    ASSERT_TRUE(e2e::waitFor([] { return !e2e::value(QStringLiteral("activeIntercom"), "deviceName").toString().isEmpty(); }));
    EXPECT_EQ(e2e::value(QStringLiteral("appModel"), "connectionString").toString(), QStringLiteral("mockdata"));
    EXPECT_TRUE(e2e::value(QStringLiteral("appModel"), "isDNS").toBool());
    e2e::waitFor([] { return flag("isIntercomConnectSuccessWindowVisible"); }, std::chrono::seconds(5));
    EXPECT_TRUE(shot("e2e-connected"));

    // The success dialog's Close, then the header's intercom information.
    e2e::run(QStringLiteral("appActions.showIntercomConnectSuccessWindow(false)"));
    e2e::run(QStringLiteral("appActions.showIntercomInformationWindow(true)"));
    EXPECT_TRUE(flag("isIntercomInformationWindowVisible"));
    EXPECT_TRUE(shot("e2e-intercom-info"));
    // The information dialog's Disconnect, without pending changes.
    e2e::run(QStringLiteral("userActions.intercomDisconnect(); appActions.showIntercomInformationWindow(false)"));
    ASSERT_TRUE(e2e::waitFor([] { return connectionStatus() == Disconnected; })) << e2e::clientLog().toStdString();

    // Nothing listens on this loopback address.
    e2e::run(QStringLiteral("appActions.showIntercomConnectWindow(true)"));
    connectFromDialog(QStringLiteral("127.0.0.2"), false);
    ASSERT_TRUE(e2e::waitFor([] { return flag("isIntercomConnectFailureWindowVisible"); }))
        << "client:\n" << e2e::clientLog().toStdString() << "\nbridge:\n" << e2e::bridgeLog().toStdString();
    EXPECT_FALSE(flag("isIntercomConnectingWindowVisible"));
    EXPECT_NE(connectionStatus(), Connected);
    EXPECT_TRUE(shot("e2e-connection-failed"));

    // The failure dialog's Close.
    e2e::run(QStringLiteral("appActions.showIntercomConnectNotSuccessfulWindow(false); userActions.intercomDisconnect()"));
    EXPECT_FALSE(flag("isIntercomConnectFailureWindowVisible"));
    EXPECT_TRUE(e2e::waitFor([] { return connectionStatus() == Disconnected; })) << e2e::clientLog().toStdString();

    // None of the connection dialogs complained while it was shown.
    const QString log = e2e::clientLog();
    EXPECT_FALSE(log.contains(QStringLiteral("qrc:/qml/dialogs/"))) << log.toStdString();
}
