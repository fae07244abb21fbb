// The main menu's key: Alt pressed and released with nothing between, or
// the Menu key; any other key, a click or the window losing the keyboard in
// between makes Alt part of something else.

#include "view/MenuKey.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using zorvan_desktopclient::QmlMenuKey;

namespace {

void sendKeyTo(QWindow& window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, bool repeat = false)
{
    QKeyEvent event(type, key, modifiers, QString(), repeat);
    QCoreApplication::sendEvent(&window, &event);
}
void altDown(QWindow& w, Qt::KeyboardModifiers held = Qt::NoModifier) { sendKeyTo(w, QEvent::KeyPress, Qt::Key_Alt, held | Qt::AltModifier); }
void altUp(QWindow& w) { sendKeyTo(w, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier); }

struct MenuKeyCase {
    const char* what;
    std::function<void(QWindow&)> keys;
    int menus;
};

} // namespace

TEST(MenuKey, AltAloneAndTheMenuKeyOpenTheMenuChordsDoNot)
{
    const std::vector<MenuKeyCase> cases = {
        {"Alt pressed and released", [](QWindow& w) { altDown(w); altUp(w); }, 1},
        {"Alt held (repeating) and released", [](QWindow& w) {
             altDown(w);
             sendKeyTo(w, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier, true);
             altUp(w);
         }, 1},
        {"the Menu key", [](QWindow& w) { sendKeyTo(w, QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier); }, 1},
        {"Alt+M", [](QWindow& w) {
             altDown(w);
             sendKeyTo(w, QEvent::KeyPress, Qt::Key_M, Qt::AltModifier);
             sendKeyTo(w, QEvent::KeyRelease, Qt::Key_M, Qt::AltModifier);
             altUp(w);
         }, 0},
        {"Alt+L taken by a shortcut (only its override query, sent to the focused item, is seen)", [](QWindow& w) {
             altDown(w);
             QObject item;
             QKeyEvent query(QEvent::ShortcutOverride, Qt::Key_L, Qt::AltModifier);
             QCoreApplication::sendEvent(&item, &query);
             altUp(w);
         }, 0},
        {"Ctrl+Alt", [](QWindow& w) {
             sendKeyTo(w, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
             altDown(w, Qt::ControlModifier);
             altUp(w);
         }, 0},
        {"Alt and a click", [](QWindow& w) {
             altDown(w);
             QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                               Qt::AltModifier);
             QCoreApplication::sendEvent(&w, &press);
             altUp(w);
         }, 0},
        {"Alt and the window losing the keyboard (Alt+Tab)", [](QWindow& w) {
             altDown(w);
             QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
             QCoreApplication::sendEvent(&w, &out);
             altUp(w);
         }, 0},
    };
    QWindow window;
    QWindow other;
    // The window has the keyboard, as the main window has it.
    window.show();
    window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QmlMenuKey menuKey;
    menuKey.setWindow(&window);
    QSignalSpy triggered(&menuKey, &QmlMenuKey::triggered);
    for (const MenuKeyCase& c : cases) {
        triggered.clear();
        c.keys(window);
        EXPECT_EQ(triggered.count(), c.menus) << c.what;
    }
    // Another window's keys are its own.
    triggered.clear();
    altDown(other);
    altUp(other);
    sendKeyTo(other, QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
    EXPECT_EQ(triggered.count(), 0) << "keys of another window";
}
