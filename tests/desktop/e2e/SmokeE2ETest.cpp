// The client starts against the real bridge and shows its main window.

#include "ClientSession.h"

#include <gtest/gtest.h>

#include <QQuickWindow>

TEST(ClientSession, StartsConnectedToTheBridgeWithItsMainWindow)
{
    ASSERT_TRUE(e2e::waitForBridge()) << e2e::clientLog().toStdString();
    QQuickWindow* window = e2e::mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // The action objects are published where the documents look for them.
    EXPECT_TRUE(e2e::run(QStringLiteral("typeof userActions.intercomConnect === 'function'")).toBool());
    EXPECT_TRUE(e2e::screenshot(QStringLiteral("e2e-main-window")));
}
