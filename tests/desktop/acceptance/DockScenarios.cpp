// The editor docks as a user opens them: from the tool bar, the View menu
// and their shortcuts, each at a usable size with its content inside it,
// none squeezing the others below theirs, all on the screen.

#include "Scenario.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include <vector>

using namespace acceptance;

namespace {

class Docks : public Scenario {};

// Smallest widths a user can work in (the docks' minimums).
constexpr qreal ListEditorWidth = 400;
constexpr qreal PropertiesWidth = 220;
constexpr qreal ManagerWidth = 320;

struct Editor {
    const char* toggle;    // the header's tool bar button
    const char* menuEntry; // in the View menu
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* title;
    const char* part;      // something of its content that must be whole
};

const std::vector<Editor>& listEditors()
{
    static const std::vector<Editor> editors = {
        {"plToggle", "Party Line Editor", Qt::Key_F3, Qt::NoModifier, "PL Editor", "selector"},
        {"ifbToggle", "IFB Editor", Qt::Key_F4, Qt::NoModifier, "IFB Editor", "selector"},
        {"ifbslToggle", "IFB Special List Editor", Qt::Key_F5, Qt::NoModifier, "IFB SL Editor", "selector"},
        {"slToggle", "Special List Editor", Qt::Key_F6, Qt::NoModifier, "SL Editor", "selector"},
        {"agrpToggle", "AGRP Editor", Qt::Key_F9, Qt::ControlModifier, "AGRP Editor", "selector"},
    };
    return editors;
}

bool whole(QQuickItem* item, QQuickItem* inside)
{
    const QRectF drawn = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    return shownRect(inside).adjusted(-1, -1, 1, 1).contains(drawn);
}

// The item is drawn whole inside the dock, not cut by the dock's edge.
void expectWhole(QQuickItem* item, QQuickItem* inside)
{
    const QRectF whole = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRectF outer = shownRect(inside).adjusted(-1, -1, 1, 1);
    EXPECT_TRUE(outer.contains(whole)) << describe(item).toStdString() << " at " << rectText(whole).toStdString()
                                       << " is cut by its dock at " << rectText(outer).toStdString();
}

// The dock lies on the screen, where the user can reach all of it.
void expectOnScreen(QQuickItem* dockItem)
{
    QQuickWindow* window = dockItem->window();
    const QRectF drawn = shownRect(dockItem).translated(window->position());
    const QRectF screen = window->screen()->geometry().adjusted(-1, -1, 1, 1);
    EXPECT_TRUE(screen.contains(drawn)) << "the dock at " << rectText(drawn).toStdString() << " is off the screen "
                                        << rectText(screen).toStdString();
}

void expectWidth(const QString& title, qreal minimum)
{
    Item found = dock(title);
    EXPECT_GE(shownRect(found).width() + 1, minimum) << title.toStdString() << " is " << shownRect(found).width() << " wide";
}

// Every open dock of the main window keeps its minimum.
void expectNoneSqueezed()
{
    expectWidth(QStringLiteral("Intercom Manager"), ManagerWidth);
    expectWidth(QStringLiteral("Properties"), PropertiesWidth);
    for (const Editor& editor : listEditors()) {
        Item shownDock = nullptr;
        for (QQuickItem* item : allShown(QString::fromLatin1(editor.title))) {
            if (item->inherits("zorvan_desktopclient::docking::DockWidget"))
                shownDock = item;
        }
        if (shownDock) {
            EXPECT_GE(shownRect(shownDock).width() + 1, ListEditorWidth) << editor.title;
        }
    }
}

void closeDock(QQuickItem* dockItem)
{
    click(shown(QStringLiteral("closeButton"), dockGroupOf(dockItem)));
    gone(dockItem);
}

void checkOpened(const Editor& editor, const char* how)
{
    SCOPED_TRACE(std::string(editor.title) + " from " + how);
    Item opened = dock(QString::fromLatin1(editor.title));
    EXPECT_EQ(opened->window(), mainWindow());
    EXPECT_GE(shownRect(opened).width() + 1, ListEditorWidth);
    expectOnScreen(opened);
    expectWhole(shown(QString::fromLatin1(editor.part), opened), opened);
    expectNoTextOverlap(opened);
    expectNoneSqueezed();
}

} // namespace

TEST_F(Docks, EachListEditorOpensAtAUsableSizeFromTheToolBarTheMenuAndItsShortcut)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    for (const Editor& editor : listEditors()) {
        click(shown(QString::fromLatin1(editor.toggle), header()));
        checkOpened(editor, "the tool bar");
        step(QString::fromLatin1(editor.title) + QStringLiteral(" tool bar"));
        Item opened = dock(QString::fromLatin1(editor.title));
        click(shown(QString::fromLatin1(editor.toggle), header()));
        gone(opened);

        click(shown(QStringLiteral("mainHamburgerMenuButton"), header()));
        click(shown(QStringLiteral("View")));
        click(shown(QString::fromLatin1(editor.menuEntry)));
        checkOpened(editor, "the View menu");
        closeDock(dock(QString::fromLatin1(editor.title)));

        click(shown(QStringLiteral("QX01"), dock(QStringLiteral("Intercom Manager"))));
        key(editor.key, editor.modifiers);
        checkOpened(editor, "its shortcut");
        step(QString::fromLatin1(editor.title) + QStringLiteral(" shortcut"));
        closeDock(dock(QString::fromLatin1(editor.title)));
    }
}

TEST_F(Docks, OpeningThemAllSqueezesNoneBelowItsMinimum)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    for (const Editor& editor : listEditors()) {
        click(shown(QString::fromLatin1(editor.toggle), header()));
        Item opened = dock(QString::fromLatin1(editor.title));
        EXPECT_GE(shownRect(opened).width() + 1, ListEditorWidth) << editor.title;
        expectNoneSqueezed();
    }
    expectNoTextOverlap(mainWindow()->contentItem());
    step(QStringLiteral("all-open"));
}

TEST_F(Docks, TheNamesEditorFloatsWithItsToolBarLaidOut)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    click(shown(QStringLiteral("namesToggle"), header()));
    Item names = dock(QStringLiteral("Names Editor"));
    // Not placed in the main window: it opens as a window of its own, on the screen.
    EXPECT_NE(names->window(), mainWindow());
    expectOnScreen(names);
    Item toolBar = shown(QStringLiteral("nameEditorToolBar"), names);
    const std::vector<const char*> parts = {"Show", "Unicode", "Desc 1", "Scroll", "Duplicates", "Import/Export", "Reset to default"};
    // The window system may still be fitting the new window to its size.
    waitUntil([&] {
        for (const char* part : parts) {
            if (!whole(shown(QString::fromLatin1(part), toolBar), names))
                return false;
        }
        return textOverlaps(names).isEmpty();
    }, 5s);
    for (const char* part : parts)
        expectWhole(shown(QString::fromLatin1(part), toolBar), names);
    expectNoTextOverlap(toolBar);
    expectNoTextOverlap(names);
    step(QStringLiteral("names-editor"));

    // Its shortcut brings it back after a close, the same size.
    const QSizeF size = shownRect(names).size();
    closeDock(names);
    key(Qt::Key_F2, Qt::ShiftModifier);
    Item again = dock(QStringLiteral("Names Editor"));
    EXPECT_TRUE(waitUntil([&] { return shownRect(again).size() == size; }, 5s))
        << rectText(shownRect(again)).toStdString() << ", before " << size.width() << "x" << size.height();
    expectOnScreen(again);
}
