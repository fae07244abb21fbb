// The windows as a user stacks them: a dialog of the main window above every
// floating dock and taking the mouse and keyboard, docks maximised and
// restored back to their place, a closed keypanel editor reopened docked
// with its port, floating windows with one title bar, apart from each other.

#include "Scenario.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include <algorithm>
#include <cstdlib>

using namespace acceptance;

namespace window_layer {

// The item's drawn part in screen coordinates.
QRect onScreen(QQuickItem* item)
{
    return shownRect(item).translated(item->window()->position()).toAlignedRect();
}

// The screen shows what the item's window draws where the item lies: no
// other window of the program is stacked over it there, so a click there
// reaches it (a window system gives the pointer to the top window).
bool seenOnScreen(QQuickItem* item)
{
    if (item == nullptr || item->window() == nullptr || item->window()->screen() == nullptr)
        return false;
    QQuickWindow* window = item->window();
    window->update();
    waitUntil([] { return false; }, 60ms);
    const QRect local = shownRect(item).toAlignedRect().intersected(QRect(QPoint(0, 0), window->size()));
    if (local.width() < 4 || local.height() < 4)
        return false;
    return seenAsDrawn(window, local, 8);
}

// A dialog of the main window is drawn above everything, with its button
// seen, and has the keyboard.
void expectDialogOnTop(QQuickItem* frame, QQuickItem* buttonItem)
{
    EXPECT_TRUE(waitUntil([&] { return seenOnScreen(frame); }, 5s))
        << "the dialog at " << rectText(onScreen(frame)).toStdString() << " is covered by another window";
    EXPECT_TRUE(seenOnScreen(buttonItem)) << describe(buttonItem).toStdString() << " is covered";
    EXPECT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == frame->window(); }, 5s))
        << "the dialog's window does not have the keyboard";
}

// The floating window's frame as the window system draws it: no title bar
// of its own above the dock's.
void expectOneTitleBar(QQuickItem* dockItem)
{
    QQuickWindow* window = dockItem->window();
    EXPECT_TRUE(waitUntil([&] { return window->frameMargins().top() <= 4; }, 5s))
        << "the window system draws a title bar " << window->frameMargins().top() << " px high over the dock's own";
    expectShown(shown(QStringLiteral("titleBar"), dockGroupOf(dockItem)));
}

// The floating window is still drawn where it was while a dialog lies over
// it: the widest band of it beside the dialog is seen on the screen, so it
// is neither hidden nor under the main window.
void expectSeenBesideDialog(QQuickItem* dockItem, const QRect& place, QQuickItem* dialogFrame)
{
    QQuickWindow* window = dockItem->window();
    ASSERT_TRUE(window->isVisible()) << "the floating window was hidden";
    const QRect mine = window->geometry();
    EXPECT_EQ(mine.topLeft(), place.topLeft()) << "it moved";
    const QRect over = onScreen(dialogFrame);
    const QList<QRect> bands = {QRect(QPoint(mine.left(), mine.top()), QPoint(mine.right(), over.top() - 1)),
                                QRect(QPoint(mine.left(), over.bottom() + 1), QPoint(mine.right(), mine.bottom())),
                                QRect(QPoint(mine.left(), mine.top()), QPoint(over.left() - 1, mine.bottom())),
                                QRect(QPoint(over.right() + 1, mine.top()), QPoint(mine.right(), mine.bottom()))};
    QRect widest;
    for (const QRect& band : bands) {
        const QRect part = band.intersected(mine);
        if (part.width() * part.height() > widest.width() * widest.height())
            widest = part;
    }
    ASSERT_GE(std::min(widest.width(), widest.height()), 16) << "the dialog covers the whole floating window";
    const QRect local = widest.translated(-mine.topLeft());
    EXPECT_TRUE(waitUntil([&] { return seenAsDrawn(window, local, 8); }, 5s))
        << "the floating window is not seen beside the dialog at " << rectText(widest).toStdString();
}

struct Placed {
    QQuickWindow* window;
    QRect rect;
};

Placed placeOf(QQuickItem* dockItem)
{
    settle();
    return {dockItem->window(), onScreen(dockItem)};
}

bool near(const QRect& a, const QRect& b, int slack = 3)
{
    return std::abs(a.left() - b.left()) <= slack && std::abs(a.top() - b.top()) <= slack
           && std::abs(a.width() - b.width()) <= slack && std::abs(a.height() - b.height()) <= slack;
}

class WindowLayer : public Scenario {
protected:
    void maximiseAndRestore(const QString& title);
};

// The dock's maximise button fills the screen with it; the same button
// gives it back where it was, in the main window.
void WindowLayer::maximiseAndRestore(const QString& title)
{
    SCOPED_TRACE(title.toStdString());
    Item docked = dock(title);
    const Placed before = placeOf(docked);
    ASSERT_EQ(before.window, mainWindow());
    click(shown(QStringLiteral("maximizeButton"), dockGroupOf(docked)));

    Item big = dock(title);
    const QRect screen = mainWindow()->screen()->availableGeometry();
    EXPECT_TRUE(waitUntil([&] { return big && onScreen(big).width() >= screen.width() - 40; }, 5s))
        << "maximised, it is drawn at " << rectText(big ? onScreen(big) : QRect()).toStdString();
    EXPECT_TRUE(waitUntil([&] { return big && seenOnScreen(big); }, 5s)) << "the maximised dock is not seen";
    step(title + QStringLiteral(" maximised"));

    click(shown(QStringLiteral("maximizeButton"), dockGroupOf(big)));
    Item back = dock(title);
    EXPECT_TRUE(waitUntil([&] { return back && back->window() == mainWindow() && near(placeOf(back).rect, before.rect); }, 5s))
        << "restored, it is drawn at " << rectText(back ? onScreen(back) : QRect()).toStdString()
        << (back && back->window() != mainWindow() ? " in a window of its own" : "") << ", before at "
        << rectText(before.rect).toStdString();
    step(title + QStringLiteral(" restored"));
}

} // namespace window_layer

using namespace window_layer;

// Dialogs of the main window opened while a floating dock lies over it: each
// is seen above it, gets the keyboard and takes the click on its button; the
// floating dock is back where it was once the dialog is gone.
TEST_F(WindowLayer, ADialogOfTheMainWindowOpensAboveFloatingDocksAndTakesTheClick)
{
    // The names editor opens floating, over the middle of the main window,
    // where the dialogs open.
    click(shown(QStringLiteral("namesToggle"), header()));
    Item names = dock(QStringLiteral("Names Editor"));
    ASSERT_NE(names->window(), mainWindow());
    EXPECT_TRUE(waitUntil([&] { return uncovered(names->window()); })) << "the floating names editor is not seen";
    const QRect namesPlace = names->window()->geometry();
    step(QStringLiteral("floating"));

    click(shown(QStringLiteral("CONNECT"), header()));
    Item available = dialog(QStringLiteral("Available Intercoms"));
    Item manually = shown(QStringLiteral("Enter IP address manually"), available);
    expectDialogOnTop(available, manually);
    expectSeenBesideDialog(names, namesPlace, available);
    step(QStringLiteral("available-intercoms"));
    click(manually);
    Item connect = dialog(QStringLiteral("Connect To Intercom"));
    Item dns = shown(QStringLiteral("DNS"), connect);
    expectDialogOnTop(connect, dns);
    click(dns);
    click(shown(QStringLiteral("Enter DNS"), connect));
    type(QStringLiteral("mockdata"));
    step(QStringLiteral("connect-dialog"));
    click(button(QStringLiteral("Connect"), connect));
    waitConnected();

    // Back where it was, over the main window, once no dialog is open.
    names = dock(QStringLiteral("Names Editor"));
    EXPECT_TRUE(waitUntil([&] { return uncovered(names->window()); })) << "the names editor did not come back";
    EXPECT_TRUE(near(names->window()->geometry(), namesPlace)) << rectText(names->window()->geometry()).toStdString();

    // The user works in the floating editor, then opens the intercom's
    // information from the header.
    click(shown(QStringLiteral("searchInput"), names));
    EXPECT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == names->window(); }, 5s));
    click(shown(QStringLiteral("intercomField"), header()));
    Item info = dialog(QStringLiteral("INTERCOM INFO"));
    Item cancel = button(QStringLiteral("Cancel"), info);
    expectDialogOnTop(info, cancel);
    expectSeenBesideDialog(names, namesPlace, info);
    step(QStringLiteral("intercom-info"));
    // Escape goes to the dialog, which has the keyboard.
    key(Qt::Key_Escape);
    gone(info);
    names = dock(QStringLiteral("Names Editor"));
    EXPECT_TRUE(waitUntil([&] { return uncovered(names->window()); })) << "the names editor did not come back";

    click(shown(QStringLiteral("intercomField"), header()));
    info = dialog(QStringLiteral("INTERCOM INFO"));
    cancel = button(QStringLiteral("Cancel"), info);
    expectDialogOnTop(info, cancel);
    click(cancel);
    gone(info);
    names = dock(QStringLiteral("Names Editor"));
    EXPECT_TRUE(waitUntil([&] { return uncovered(names->window()); })) << "the names editor did not come back";
    EXPECT_TRUE(near(names->window()->geometry(), namesPlace)) << rectText(names->window()->geometry()).toStdString();
    // The keyboard goes back to the window the dialog came from: the user's
    // click on the header made the main window the active one.
    EXPECT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == header()->window(); }, 5s));
    step(QStringLiteral("back"));
}

// The advanced search of a key of a floating keypanel editor (a small
// window, smaller than the search): a window of its own above the
// editor, all of it seen, its buttons too; Escape closes it, and the editor
// hidden and shown again shows no search.
TEST_F(WindowLayer, AKeysAdvancedSearchFromAFloatingEditorIsAWindowOfItsOwn)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    // The list editors opened beside it squeeze the docked editor, which
    // floats at that size.
    Item docked = keypanelEditorBesideTheListEditors();
    click(shown(QStringLiteral("floatButton"), dockGroupOf(docked)));
    Item editor = dock(QStringLiteral("QX01 : Page 1"));
    QQuickWindow* editorWindow = editor->window();
    ASSERT_NE(editorWindow, mainWindow());
    EXPECT_TRUE(waitUntil([&] { return uncovered(editorWindow); })) << "the floating editor is not seen";
    const QRect editorPlace = editorWindow->geometry();
    EXPECT_LT(editorWindow->width(), 680) << "the editor floats wider than the search";
    step(QStringLiteral("floating-editor"));

    Item block = firstShown(QStringLiteral("talkBlock"), shown(QStringLiteral("kpLiveData"), editor));
    rightClick(block, QPointF(block->width() / 2, block->height() - 4));
    click(shown(QStringLiteral("Advanced Edit")));
    Item search = dialogAround(shown(QStringLiteral("advancedSearchField")));
    EXPECT_NE(search->window(), editorWindow) << "the search is drawn inside the editor's window, "
                                              << rectText(QRectF(QPointF(), editorWindow->size())).toStdString();
    expectShown(search);
    const QRectF screen = search->window()->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(QRectF(onScreen(search)))) << rectText(onScreen(search)).toStdString();
    // Assign waits for a row; both are drawn.
    for (const QString& text : {QStringLiteral("assignButton"), QStringLiteral("cancelButton")}) {
        Item seen = shown(text, search);
        expectShown(seen, search);
        EXPECT_TRUE(waitUntil([&] { return seenOnScreen(seen); }, 5s)) << text.toStdString() << " is covered";
    }
    expectShown(shown(QStringLiteral("advancedSearchField"), search), search);
    EXPECT_TRUE(waitUntil([&] { return seenOnScreen(search); }, 5s)) << "the search is covered";
    EXPECT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == search->window(); }, 5s))
        << "the search does not have the keyboard";
    expectSeenBesideDialog(editor, editorPlace, search);
    step(QStringLiteral("advanced-search"));

    key(Qt::Key_Escape);
    gone(search, 5s);
    EXPECT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == editorWindow; }, 5s))
        << "the keyboard did not go back to the editor";
    step(QStringLiteral("closed"));

    click(shown(QStringLiteral("keypanelToggle"), header()));
    gone(editor);
    click(shown(QStringLiteral("keypanelToggle"), header()));
    Item again = dock(QStringLiteral("QX01 : Page 1"));
    expectShown(shown(QStringLiteral("kpLiveData"), again), again);
    settle();
    EXPECT_TRUE(allShown(QStringLiteral("advancedSearchField")).isEmpty()) << "a search is shown again with the editor";
    step(QStringLiteral("editor-shown-again"));
}

// Maximised by its title bar's button and restored by the same button, a
// docked dock is back where it was: the keypanel editor with its port, a
// list editor, the intercom manager.
TEST_F(WindowLayer, MaximiseAndRestoreGiveADockBackWhereItWas)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    const QString editor = QStringLiteral("QX01 : Page 1");
    maximiseAndRestore(editor);
    expectShown(shown(QStringLiteral("kpLiveData"), dock(editor)), dock(editor));

    click(shown(QStringLiteral("plToggle"), header()));
    maximiseAndRestore(QStringLiteral("PL Editor"));
    maximiseAndRestore(QStringLiteral("Intercom Manager"));
    // The editor kept its port and place through the others' round trips.
    expectShown(shown(QStringLiteral("kpLiveData"), dock(editor)), dock(editor));
    EXPECT_EQ(dock(editor)->window(), mainWindow());
}

// A keypanel editor closed by its title bar: the header's KEYPANEL toggle
// opens one docked where it was, at its size, showing the port it showed.
TEST_F(WindowLayer, AClosedKeypanelEditorReopensDockedWithItsPort)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item manager = dock(QStringLiteral("Intercom Manager"));
    doubleClick(shown(QStringLiteral("QX05"), shown(QStringLiteral("imResourceList"), manager)));
    Item editor = dock(QStringLiteral("QX05 : Page 1"));
    expectShown(shown(QStringLiteral("kpLiveData"), editor), editor);
    const Placed before = placeOf(editor);
    ASSERT_EQ(before.window, mainWindow());

    click(shown(QStringLiteral("closeButton"), dockGroupOf(editor)));
    gone(editor);
    step(QStringLiteral("closed"));

    click(shown(QStringLiteral("keypanelToggle"), header()));
    Item again = dock(QStringLiteral("QX05 : Page 1"));
    EXPECT_EQ(again->window(), mainWindow()) << "it opened in a window of its own";
    EXPECT_TRUE(waitUntil([&] { return near(placeOf(again).rect, before.rect); }, 5s))
        << "reopened at " << rectText(onScreen(again)).toStdString() << ", before at " << rectText(before.rect).toStdString();
    Item grid = shown(QStringLiteral("kpLiveData"), again);
    expectShown(grid, again);
    expectShown(shown(QStringLiteral("1"), grid), again);
    step(QStringLiteral("reopened"));

    // Floated, it has one title bar; closed floating, it still comes back docked.
    click(shown(QStringLiteral("floatButton"), dockGroupOf(again)));
    Item floating = dock(QStringLiteral("QX05 : Page 1"));
    ASSERT_NE(floating->window(), mainWindow());
    expectOneTitleBar(floating);
    step(QStringLiteral("floating"));
    click(shown(QStringLiteral("closeButton"), dockGroupOf(floating)));
    gone(floating);
    click(shown(QStringLiteral("keypanelToggle"), header()));
    Item third = dock(QStringLiteral("QX05 : Page 1"));
    EXPECT_EQ(third->window(), mainWindow()) << "it opened in a window of its own";
    EXPECT_GE(shownRect(third).width(), 600) << rectText(shownRect(third)).toStdString();
    expectShown(shown(QStringLiteral("kpLiveData"), third), third);
    step(QStringLiteral("reopened-after-floating"));
}

// Two docks that open floating, one after the other: the second does not
// open on the first, and neither has a second title bar.
TEST_F(WindowLayer, FloatingDocksOpenApartWithOneTitleBar)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    click(shown(QStringLiteral("namesToggle"), header()));
    Item names = dock(QStringLiteral("Names Editor"));
    ASSERT_NE(names->window(), mainWindow());
    expectOneTitleBar(names);

    click(shown(QStringLiteral("mainHamburgerMenuButton"), header()));
    click(shown(QStringLiteral("View")));
    click(shown(QStringLiteral("Debug Window")));
    Item debug = dock(QStringLiteral("Debug Window"));
    ASSERT_NE(debug->window(), mainWindow());
    expectOneTitleBar(debug);
    settle();
    // Not on one spot: neither at the same corner nor over the same middle.
    const QRect a = names->window()->geometry();
    const QRect b = debug->window()->geometry();
    EXPECT_GE((a.topLeft() - b.topLeft()).manhattanLength(), 24) << rectText(a).toStdString() << rectText(b).toStdString();
    EXPECT_GE((a.center() - b.center()).manhattanLength(), 24) << "both over " << a.center().x() << "," << a.center().y();
    EXPECT_TRUE(waitUntil([&] { return seenOnScreen(shown(QStringLiteral("titleBar"), dockGroupOf(names))); }, 5s))
        << "the second window covers the first one's title bar";
    step(QStringLiteral("two-floating"));
}

// An editor added while the keypanel editors are hidden as a group brings
// the hidden ones back with it, and the KEYPANEL toggle then hides and
// shows them all together.
TEST_F(WindowLayer, AnEditorAddedWhileTheOthersAreHiddenKeepsTheGroupTogether)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item first = dock(QStringLiteral("QX01 : Page 1"));
    click(shown(QStringLiteral("keypanelToggle"), header()));
    gone(first);
    step(QStringLiteral("hidden"));

    // With none shown, a double click on a port opens an editor for it.
    Item manager = dock(QStringLiteral("Intercom Manager"));
    doubleClick(shown(QStringLiteral("QX05"), shown(QStringLiteral("imResourceList"), manager)));
    Item added = dock(QStringLiteral("QX05 : Page 1"));
    expectShown(added);
    // The hidden one is back beside it, as the tab next to it.
    expectShown(firstShown(QStringLiteral("QX01 : Page 1")));
    step(QStringLiteral("added"));

    click(shown(QStringLiteral("keypanelToggle"), header()));
    gone(QStringLiteral("QX01 : Page 1"));
    gone(QStringLiteral("QX05 : Page 1"));
    step(QStringLiteral("hidden-together"));
    click(shown(QStringLiteral("keypanelToggle"), header()));
    expectShown(firstShown(QStringLiteral("QX01 : Page 1")));
    expectShown(firstShown(QStringLiteral("QX05 : Page 1")));
    step(QStringLiteral("shown-together"));
}

namespace window_layer {

// Every item is drawn whole where the user sees it: inside its window and
// not covered by another window of the program.
void expectSeenWhole(const QList<QQuickItem*>& items)
{
    for (QQuickItem* item : items) {
        ASSERT_TRUE(item);
        EXPECT_EQ(whyNotShown(item), QString()) << describe(item).toStdString();
        EXPECT_TRUE(waitUntil([&] { return seenOnScreen(item); }, 5s))
            << describe(item).toStdString() << " at " << rectText(onScreen(item)).toStdString() << " is covered";
    }
}

// The keypanel editor floated by its title bar, its window then put where
// the caller wants it (the start state, as a user would drag it there).
QQuickWindow* floatEditorAt(const QString& title, const QRect& where)
{
    Item docked = dock(title);
    click(shown(QStringLiteral("floatButton"), dockGroupOf(docked)));
    Item floating = dock(title);
    QQuickWindow* window = floating->window();
    if (window == mainWindow())
        throw NotShown("the editor did not float");
    window->setGeometry(where);
    waitUntil([&] { return window->geometry().topLeft() == where.topLeft() && uncovered(window); }, 5s);
    return window;
}

} // namespace window_layer

// The header's menu and its View submenu beside a floating keypanel editor,
// and a docked list editor's list selector under it: each is drawn above
// the floating window, whole, and its entries take the click.
TEST_F(WindowLayer, MenusAndSelectorsOfTheMainWindowOpenAboveAFloatingDock)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    // Where the View submenu opens: right of the menu, level with View.
    click(shown(QStringLiteral("mainHamburgerMenuButton"), header()));
    const QRect view = onScreen(shown(QStringLiteral("View")));
    key(Qt::Key_Escape);
    gone(QStringLiteral("View"));
    QQuickWindow* editor = floatEditorAt(QStringLiteral("QX01 : Page 1"), QRect(view.right() + 12, view.top() - 20, 420, 360));
    step(QStringLiteral("editor-beside-the-menu"));

    click(shown(QStringLiteral("mainHamburgerMenuButton"), header()));
    click(shown(QStringLiteral("View")));
    Item names = shown(QStringLiteral("Names Editor"));
    Item submenu = dialogAround(names);
    ASSERT_TRUE(submenu);
    ASSERT_TRUE(onScreen(names).intersects(editor->geometry())) << "the submenu does not open over the editor";
    expectSeenWhole({shown(QStringLiteral("Intercom Manager"), submenu), shown(QStringLiteral("Party Line Editor"), submenu),
                     names, shown(QStringLiteral("Properties"), submenu)});
    step(QStringLiteral("view-submenu"));
    click(names);
    Item namesDock = dock(QStringLiteral("Names Editor"));
    expectShown(namesDock);
    gone(QStringLiteral("Party Line Editor"));
    click(shown(QStringLiteral("namesToggle"), header()));
    gone(namesDock);

    // A docked special list editor's selector opens under its button, over
    // the floating editor put there.
    click(shown(QStringLiteral("slToggle"), header()));
    Item sl = dock(QStringLiteral("SL Editor"));
    ASSERT_EQ(sl->window(), mainWindow());
    Item selector = shown(QStringLiteral("selectorButton"), sl);
    const QRect under = onScreen(selector);
    editor->setPosition(under.left() + 40, under.bottom() + 40);
    EXPECT_TRUE(waitUntil([&] { return uncovered(editor); }, 5s));
    click(selector);
    Item list = shown(QStringLiteral("selectorList"));
    ASSERT_TRUE(onScreen(list).intersects(editor->geometry())) << "the selector does not open over the editor";
    Item first = firstShown(QStringLiteral("SL01"), list);
    expectSeenWhole({list, first});
    // Its search field has the keyboard; a row takes the double click.
    EXPECT_TRUE(waitUntil([&] { return focusWindow() == list->window(); }, 5s)) << "the selector does not have the keyboard";
    doubleClick(firstShown(QStringLiteral("SL02"), list));
    gone(list);
    EXPECT_TRUE(waitUntil([&] { return shownText(shown(QStringLiteral("selectorIndex"), sl)) == QStringLiteral("2"); }))
        << shownText(shown(QStringLiteral("selectorIndex"), sl)).toStdString();
    EXPECT_TRUE(waitUntil([&] { return uncovered(editor); }, 5s)) << "the floating editor did not come back";
    step(QStringLiteral("selector-chosen"));
}

// The port selector of a keypanel editor floating at its smallest width,
// and the connect dialog's recent intercoms: each drawn whole, in a window
// of its own, not cut at the edge of the window it came from.
TEST_F(WindowLayer, SelectorsWiderThanTheirWindowAreDrawnWhole)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    QQuickWindow* editor = floatEditorAt(QStringLiteral("QX01 : Page 1"), QRect(600, 200, 340, 520));
    EXPECT_TRUE(waitUntil([&] { return editor->width() <= 360; }, 5s)) << editor->width();
    Item floating = dock(QStringLiteral("QX01 : Page 1"));
    click(shown(QStringLiteral("kpLiveData"), floating), QPointF(4, 4));
    key(Qt::Key_L, Qt::ControlModifier);
    Item search = shown(QStringLiteral("portSearchField"));
    Item list = shown(QStringLiteral("portList"));
    Item selector = dialogAround(search);
    ASSERT_TRUE(selector);
    expectSeenWhole({search, list, shown(QStringLiteral("Description 1"), selector), firstShown(QStringLiteral("QX02"), list)});
    EXPECT_GE(shownRect(search).width(), 400) << "the selector is cut to " << shownRect(search).width();
    step(QStringLiteral("port-selector"));
    type(QStringLiteral("QX02"));
    key(Qt::Key_Return);
    gone(list);
    EXPECT_TRUE(waitUntil([] { return !allShown(QStringLiteral("QX02 : Page 1")).isEmpty(); }))
        << "the chosen port is not shown";
    step(QStringLiteral("port-chosen"));

    disconnectIntercom();
    Item connect = connectDialog();
    click(button(QStringLiteral("recentButton"), connect));
    Item recent = shown(QStringLiteral("recentIntercomsList"));
    expectSeenWhole({recent, shown(QStringLiteral("clearHistoryButton")), firstShown(QStringLiteral("mockdata"), recent)});
    step(QStringLiteral("recent-intercoms"));
    click(firstShown(QStringLiteral("mockdata"), recent));
    gone(recent);
    EXPECT_EQ(shownText(shown(QStringLiteral("dnsField"), connect)), QStringLiteral("mockdata"));
}
