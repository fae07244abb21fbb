// The docking layer on an X display with no window manager: the test plays
// the window manager, reporting a floating window's state in its own time
// and order through the window's _NET_WM_STATE, as one does under load, and
// giving the windows the keyboard when it sees fit.

#include "DockingFixture.h"

#include "docking/ActivationRequests.h"
#include "docking/DialogWindow.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QScreen>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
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

    // Gives the window the keyboard, as a window manager does.
    void focus(QWindow* window)
    {
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, xcb_window_t(window->winId()), XCB_CURRENT_TIME);
        xcb_flush(connection_);
    }

    // A client message of the type to the window, data as a request to the
    // window manager has it.
    void send(QWindow* window, const char* type, std::initializer_list<uint32_t> data = {})
    {
        xcb_client_message_event_t event = {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = xcb_window_t(window->winId());
        event.type = atom(type);
        std::copy(data.begin(), data.end(), event.data.data32);
        xcb_send_event(connection_, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        xcb_flush(connection_);
    }

    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return result;
    }

private:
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

    // Runs events until the condition holds.
    static bool until(const std::function<bool()>& condition)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return condition();
    }

    WindowManager manager_;
};

// Takes the client messages of one type as they come in, to tell that the
// events sent before them have been handled.
class Marks : public QAbstractNativeEventFilter {
public:
    explicit Marks(xcb_atom_t type) : type_(type) { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~Marks() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (!ActivationRequests::isClientMessage(type, message, type_))
            return false;
        ++seen;
        return true;
    }
    int seen = 0;

private:
    const xcb_atom_t type_;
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

// A request to activate a window (the program's own, which the window manager
// carries out in its own time and which comes back to the program) leaves
// the keyboard where it is: the window is active once it has the keyboard.
TEST_F(WindowSystem, AWindowAskedToBeActivatedIsActiveOnceItHasTheKeyboard)
{
    ActivationRequests::install();
    dock("B")->setFloating(true);
    settle();
    ASSERT_TRUE(dock("B")->group() && dock("B")->group()->floatingWindow());
    QWindow* floating = dock("B")->group()->floatingWindow()->window();
    ASSERT_TRUE(until([&] { return floating->isExposed() && window_->isExposed(); }));
    manager_.focus(window_);
    ASSERT_TRUE(until([&] { return QGuiApplication::focusWindow() == window_; }));

    Marks marks(manager_.atom("ORVEL_TEST_MARK"));
    // Source 1: an application's request, with the window that has the keyboard.
    manager_.send(floating, "_NET_ACTIVE_WINDOW", {1, XCB_CURRENT_TIME, uint32_t(window_->winId())});
    manager_.send(floating, "ORVEL_TEST_MARK");
    ASSERT_TRUE(until([&] { return marks.seen == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(QGuiApplication::focusWindow(), window_) << "active before the window manager gave it the keyboard";

    manager_.focus(floating);
    EXPECT_TRUE(until([&] { return QGuiApplication::focusWindow() == floating; }));
}

// A dialog window made ready after a window's frame is drawn once where no
// screen shows it, without the keyboard, and hidden with its graphics kept;
// no second one is made, and the next dialog takes it and shows over the
// window it came from.
TEST_F(WindowSystem, ADialogWindowMadeReadyIsDrawnOffTheScreensAndTakenByTheNextDialog)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile sample(folder.filePath(QStringLiteral("Sample.qml")));
    ASSERT_TRUE(sample.open(QIODevice::WriteOnly));
    sample.write("import QtQuick\nRectangle { color: \"#336699\"; Text { text: \"Ag\" } }\n");
    sample.close();
    manager_.focus(window_);
    ASSERT_TRUE(until([&] { return QGuiApplication::focusWindow() == window_; }));
    const auto made = [&] { return engine_->findChildren<DialogWindow*>(QString(), Qt::FindDirectChildrenOnly); };
    ASSERT_TRUE(made().isEmpty());

    DialogWindow::prepare(engine_.get(), window_, QUrl::fromLocalFile(sample.fileName()));
    window_->update();
    ASSERT_TRUE(until([&] { return made().size() == 1 && !made().first()->isVisible(); }));
    DialogWindow* ready = made().first();
    EXPECT_TRUE(ready->isSceneGraphInitialized()) << "hidden without its graphics";
    const QList<QScreen*> screens = QGuiApplication::screens();
    EXPECT_TRUE(std::none_of(screens.begin(), screens.end(),
                             [&](QScreen* screen) { return screen->geometry().intersects(ready->geometry()); }))
        << "drawn at " << ready->x() << "," << ready->y();
    EXPECT_EQ(QGuiApplication::focusWindow(), window_);

    DialogWindow::prepare(engine_.get(), window_, QUrl::fromLocalFile(sample.fileName()));
    window_->update();
    settle();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(made().size(), 1);

    QQmlComponent component(engine_.get());
    component.setData("import QtQuick\nimport QtQuick.Controls\nimport App.Docking 1.0\n"
                      "Popup { id: dialog; modal: true; width: 220; height: 130\n"
                      "  readonly property DialogHost dialogHost: DialogHost { id: ownHost; dialog: dialog }\n"
                      "  readonly property alias ownWindow: ownHost.window }\n",
                      QUrl(QStringLiteral("file:///docking-test/Dialog.qml")));
    std::unique_ptr<QObject> dialog(component.create());
    ASSERT_TRUE(dialog) << component.errorString().toStdString();
    dialog->setProperty("parent", QVariant::fromValue(window_->contentItem()));
    EXPECT_EQ(dialog->property("ownWindow").value<QQuickWindow*>(), ready);
    QMetaObject::invokeMethod(dialog.get(), "open");
    ASSERT_TRUE(until([&] { return ready->isExposed(); }));
    EXPECT_EQ(ready->size(), QSize(220, 130));
    EXPECT_LE((ready->geometry().center() - window_->geometry().center()).manhattanLength(), 2);
    EXPECT_EQ(ready->transientParent(), window_);
    QMetaObject::invokeMethod(dialog.get(), "close");
    settle();
}
