/*
 * Checks the zoom factors and the functions that move rectangles and windows back onto a screen.
 * The expected numbers depend on the two offscreen screens, whose presence the fixture verifies
 * before a test runs. Tests of plain state use an RDpi object of their own, while those about
 * sharing and screen signals use the process-wide instance. A test that changes that instance has
 * to leave a fixed user factor behind.
 */
#include <velmoclient/RDpi.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <QRect>

using namespace velmoclient;

namespace {

// The offscreen platform runs with two screens side by side (screens.json):
// primary 1920x1440 at (0,0), second 1280x1024 at (1920,0).
class DisplayTest : public ::testing::Test {
protected:
    // Stops a test at once when the screen layout differs, as the coordinates below would then
    // mean nothing.
    void SetUp() override
    {
        screens = QGuiApplication::screens();
        ASSERT_EQ(2, screens.size());
        primary = screens.at(0);
        second = screens.at(1);
        ASSERT_EQ(QRect(1920, 0, 1280, 1024), second->availableGeometry());
    }
    QList<QScreen*> screens;
    QScreen* primary = nullptr;
    QScreen* second = nullptr;
};

} // namespace

TEST(RDpi, AutomaticFactorThresholds)
{
    // Both edges of the middle range are covered: 688 to 1400 gives 1.0, one pixel less gives 0.75
    // and one more gives 1.25.
    EXPECT_EQ(0.75, RDpi::automaticZoomFactorForHeight(687));
    EXPECT_EQ(1.0, RDpi::automaticZoomFactorForHeight(688));
    EXPECT_EQ(1.0, RDpi::automaticZoomFactorForHeight(1400));
    EXPECT_EQ(1.25, RDpi::automaticZoomFactorForHeight(1401));
}

TEST(RDpi, ModesAndSignals)
{
    // A separate object starts in custom mode at 1.0, whatever other tests did to the shared
    // instance.
    RDpi dpi;
    EXPECT_FALSE(dpi.getIsUserZoomAuto());
    EXPECT_EQ(1.0, dpi.getUserZoomFactor());
    QSignalSpy userSpy(&dpi, &RDpi::userZoomFactorChanged);
    QSignalSpy systemSpy(&dpi, &RDpi::systemZoomFactorChanged);
    dpi.setUserZoomAutomatic();
    EXPECT_TRUE(dpi.getIsUserZoomAuto());
    EXPECT_EQ(1.25, dpi.getUserZoomFactor());  // primary available height 1440
    dpi.setUserZoomFactorCustom(1.5);
    dpi.setUserZoomFactorCustom(1.5);
    EXPECT_EQ(3, userSpy.count());
    EXPECT_EQ(1.5, dpi.getUserZoomFactor());
    dpi.setSystemZoomFactor(1.0);
    EXPECT_EQ(1, systemSpy.count());
    // A recomputation that leaves the factor as it was says nothing.
    dpi.setUserZoomAutomatic();
    // Forgets the signals so far, including that of the switch to automatic, so that only the
    // recomputation is counted.
    userSpy.clear();
    dpi.calcUserZoomFactorAuto();
    EXPECT_EQ(0, userSpy.count());
}

TEST(RDpi, SingletonIsSharedAndNotOwnedByQml)
{
    RDpi* first = RDpi::instance();
    EXPECT_EQ(first, RDpi::instance());
    {
        // The engine ends with this block. It must not take the instance with it, which is why the
        // ownership is checked afterwards.
        QQmlEngine engine;
        EXPECT_EQ(first, RDpi::singletonProvider(&engine, &engine));
    }
    EXPECT_EQ(QJSEngine::CppOwnership, QJSEngine::objectOwnership(first));
    EXPECT_STREQ("velmoclient_common_rpdi_systemzoomfactor", CONTEXT_PROPERTY_KEY);
    RBlockDpiNativeEventFilter filter;
    qintptr result = 7;
    // False lets the event travel on to the application, and the result value stays as it was.
    EXPECT_FALSE(filter.nativeEventFilter("xcb_generic_event_t", nullptr, &result));
    EXPECT_EQ(7, result);
}

TEST_F(DisplayTest, ClampToOneScreen)
{
    const QRectF area(0, 0, 1920, 1440);
    EXPECT_EQ(area, clampToScreen(area, primary));
    EXPECT_EQ(QRectF(10, 10, 100, 100), clampToScreen(QRectF(10, 10, 100, 100), primary));
    // The right edge would be at 2000 and the bottom at 1500, so the rectangle moves left by 80
    // and up by 60, to end at 1920 and 1440.
    EXPECT_EQ(QRectF(1820, 1340, 100, 100), clampToScreen(QRectF(1900, 1400, 100, 100), primary));
    EXPECT_EQ(QRectF(0, 0, 100, 100), clampToScreen(QRectF(-50, -20, 100, 100), primary));
    // Larger than the area: aligned top-left, size kept.
    EXPECT_EQ(QRectF(0, 0, 3000, 2000), clampToScreen(QRectF(200, 300, 3000, 2000), primary));
    // With no screen there is nothing to clamp against, and the rectangle comes back unchanged.
    EXPECT_EQ(QRectF(5, 5, 10, 10), clampToScreen(QRectF(5, 5, 10, 10), static_cast<QScreen*>(nullptr)));
}

TEST_F(DisplayTest, ClampAgainstScreenList)
{
    // Lies wholly on the second screen, so it stays there although the primary one is preferred.
    const QRectF onSecond(2000, 100, 200, 200);
    EXPECT_EQ(onSecond, clampToScreen(onSecond, screens, primary));
    // Spanning both: moved onto the screen that holds the top-left corner.
    EXPECT_EQ(QRectF(1720, 50, 200, 100), clampToScreen(QRectF(1800, 50, 200, 100), screens, second));
    // Containment is tested on whole pixels: this one rounds onto the second screen.
    EXPECT_EQ(QRectF(1919.6, 50, 200, 100), clampToScreen(QRectF(1919.6, 50, 200, 100), screens, primary));
    // Corner on no screen: the preferred screen when listed, else the first.
    const QRectF below(2000, 1200, 100, 100);
    // The second screen ends at y 1024, so a height of 100 puts the top at 924; x already fits.
    EXPECT_EQ(QRectF(2000, 924, 100, 100), clampToScreen(below, screens, second));
    // On the primary screen x is cut to 1920 - 100 = 1820, while y 1200 fits into the height of
    // 1440.
    EXPECT_EQ(QRectF(1820, 1200, 100, 100), clampToScreen(below, screens, primary));
    // The preferred screen is not in the list, so the first listed one is used.
    EXPECT_EQ(QRectF(1820, 1200, 100, 100), clampToScreen(below, QList<QScreen*>{primary}, second));
    // An empty list leaves the rectangle alone.
    EXPECT_EQ(below, clampToScreen(below, QList<QScreen*>{}, primary));
}

TEST_F(DisplayTest, ClampForQuickWindowsAndItems)
{
    QQuickWindow window;
    // The window supplies the screen to clamp against.
    window.setScreen(primary);
    EXPECT_EQ(QRectF(1820, 0, 100, 100), clampToScreen(QRectF(1900, 0, 100, 100), &window));
    EXPECT_EQ(QRectF(1900, 0, 100, 100), clampToScreen(QRectF(1900, 0, 100, 100), static_cast<QQuickWindow*>(nullptr)));
    // An item has no screen of its own and takes that of the window it belongs to.
    QQuickItem inWindow(window.contentItem());
    EXPECT_EQ(QRectF(1820, 0, 100, 100), clampToScreen(QRectF(1900, 0, 100, 100), &inWindow));
    // Belongs to no window, hence to no screen, and its rectangle stays as it is.
    QQuickItem loose;
    EXPECT_EQ(QRectF(1900, 0, 100, 100), clampToScreen(QRectF(1900, 0, 100, 100), &loose));
}

TEST_F(DisplayTest, ClampAllWindowsMovesHiddenWindowsToo)
{
    QWindow offside;
    // Neither window is ever shown. This one lies outside every screen and should land at the
    // origin with its size kept.
    offside.setGeometry(QRect(-300, -300, 200, 100));
    QWindow fine;
    fine.setGeometry(QRect(100, 100, 200, 100));
    RDpi::clampAllWindowsToScreens();
    EXPECT_EQ(QRect(0, 0, 200, 100), offside.geometry());
    EXPECT_EQ(QRect(100, 100, 200, 100), fine.geometry());
}

TEST_F(DisplayTest, ScreenChangesRecomputeAndClampWhenWanted)
{
    // The process-wide instance: it is the one that reacts to every screen signal.
    RDpi& dpi = *RDpi::instance();
    // Sets the automatic factor before the spy exists, so that later recomputations find the same
    // value and stay silent.
    dpi.setUserZoomAutomatic();
    QSignalSpy userSpy(&dpi, &RDpi::userZoomFactorChanged);
    QWindow offside;
    offside.setGeometry(QRect(-500, 10, 100, 100));

    dpi.clampAllWindowsOnScreenSetupChange = false;
    // Emitting the signal by hand runs the reaction without changing the real screen setup. With
    // the flag off, the window must stay where it is.
    emit qGuiApp->screenAdded(second);
    EXPECT_EQ(QRect(-500, 10, 100, 100), offside.geometry());
    EXPECT_EQ(0, userSpy.count());  // the factor did not change

    // Switches the flag on through the property system, which also proves that it is a writable
    // property.
    EXPECT_TRUE(dpi.setProperty("clampAllWindowsOnScreenSetupChange", true));
    emit qGuiApp->screenRemoved(second);
    EXPECT_EQ(QRect(0, 10, 100, 100), offside.geometry());
    // Returns to a fixed factor, since the instance is shared with other tests.
    dpi.setUserZoomFactorCustom(1.0);
}
