// The docking layer on an X display with no window manager: the test plays
// the window manager, reporting a floating window's state in its own time
// and order through the window's _NET_WM_STATE, as one does under load.

#include "DockingFixture.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

using namespace zorvan_desktopclient::docking;

namespace {

// A client of its own on the display, as a window manager is.
class WindowManager {
public:
    WindowManager() : connection_(xcb_connect(nullptr, nullptr)) {}
    ~WindowManager() { xcb_disconnect(connection_); }
    bool connected() const { return xcb_connection_has_error(connection_) == 0; }

    // Reports the window maximised or not, as the property a window manager
    // keeps on it.
    void report(QWindow* window, bool maximized)
    {
        std::vector<xcb_atom_t> states;
        if (maximized)
            states = {atom("_NET_WM_STATE_MAXIMIZED_HORZ"), atom("_NET_WM_STATE_MAXIMIZED_VERT")};
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), atom("_NET_WM_STATE"),
                            XCB_ATOM_ATOM, 32, uint32_t(states.size()), states.data());
        xcb_flush(connection_);
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return result;
    }

    xcb_connection_t* connection_;
};

class WindowSystem : public DockingFixture {
protected:
    void SetUp() override
    {
        DockingFixture::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ASSERT_TRUE(manager_.connected());
        load();
        area()->addDockWidget(dock("A"), DockLocation::Left);
        area()->addDockWidget(dock("B"), DockLocation::Right, nullptr, QSize(300, 0));
        settle();
    }

    // Runs events until the window has taken the reported state.
    bool reported(QWindow* window, bool maximized)
    {
        manager_.report(window, maximized);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (window->windowStates().testFlag(Qt::WindowMaximized) == maximized)
                return true;
        }
        return false;
    }

    WindowManager manager_;
};

} // namespace

// The window manager first reports the window as it mapped it, then carries
// out the maximise: that is no restore, the dock's button still gives it
// back to its place.
TEST_F(WindowSystem, ANormalStateReportedBeforeTheMaximiseIsNoRestore)
{
    const QRectF before = groupRect("B");
    dock("B")->toggleMaximized();
    ASSERT_TRUE(dock("B")->isFloating());
    QWindow* window = dock("B")->group()->floatingWindow()->window();
    ASSERT_TRUE(reported(window, false));
    EXPECT_TRUE(dock("B")->isMaximized()) << "the maximise asked for is still being carried out";
    ASSERT_TRUE(reported(window, true));
    EXPECT_TRUE(dock("B")->isMaximized());

    dock("B")->toggleMaximized();
    settle();
    EXPECT_FALSE(dock("B")->isFloating()) << "restored, it floats";
    EXPECT_EQ(groupRect("B"), before);
}

// Restored by its button before the window manager has carried out the
// maximise (a quick user on a slow machine): back to its place.
TEST_F(WindowSystem, ARestoreBeforeTheMaximiseIsCarriedOutDocksBack)
{
    const QRectF before = groupRect("B");
    dock("B")->toggleMaximized();
    ASSERT_TRUE(dock("B")->isFloating());
    ASSERT_TRUE(reported(dock("B")->group()->floatingWindow()->window(), false));
    dock("B")->toggleMaximized();
    settle();
    EXPECT_FALSE(dock("B")->isFloating()) << "restored, it floats";
    EXPECT_EQ(groupRect("B"), before);
}

// Once shown maximised, a restore the window manager reports is the user's:
// the dock floats on from there, and maximised again by its button it is
// restored floating.
TEST_F(WindowSystem, ARestoreReportedOnceMaximisedFloatsOn)
{
    dock("B")->toggleMaximized();
    QWindow* window = dock("B")->group()->floatingWindow()->window();
    ASSERT_TRUE(reported(window, false));
    ASSERT_TRUE(reported(window, true));
    ASSERT_TRUE(reported(window, false));
    EXPECT_FALSE(dock("B")->isMaximized());
    EXPECT_TRUE(dock("B")->isFloating());

    dock("B")->toggleMaximized();
    EXPECT_TRUE(dock("B")->isMaximized());
    dock("B")->toggleMaximized();
    settle();
    EXPECT_TRUE(dock("B")->isFloating());
    EXPECT_FALSE(dock("B")->isMaximized());
}
