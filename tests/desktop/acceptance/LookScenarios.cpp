// What the windows look like to a user: menus that show their shortcuts
// beside their texts, dividers inside their dialogs, texts that read on their
// keys, and a mark on whatever the Tab key reaches.

#include "Scenario.h"

#include <QCursor>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>

using namespace acceptance;

namespace {

class Looks : public Scenario {};

double luminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The text item inside `within` that draws exactly this text.
QQuickItem* drawnText(QQuickItem* within, const QString& text)
{
    if (within->inherits("QQuickText") && shownText(within) == text)
        return within;
    QQuickItem* found = nullptr;
    walk(within, [&](QObject* object) {
        auto* item = qobject_cast<QQuickItem*>(object);
        if (!item || !item->isVisible())
            return item ? Visit::Skip : Visit::Descend;
        if (item->inherits("QQuickText") && shownText(item) == text) {
            found = item;
            return Visit::Found;
        }
        return Visit::Descend;
    });
    if (!found)
        throw NotShown(("no text " + text + " drawn in " + describe(within)).toStdString());
    return found;
}

// The entry's text and its shortcut are drawn on one row, the shortcut to
// the right of the text with room between them.
void expectShortcutBeside(QQuickItem* menu, const QString& entry, const QString& keys)
{
    QQuickItem* text = drawnText(shown(entry, menu), entry);
    QQuickItem* shortcut = drawnText(shown(keys, menu), keys);
    const QRectF t = shownRect(text);
    const QRectF s = shownRect(shortcut);
    EXPECT_LT(std::abs(t.center().y() - s.center().y()), 4) << entry.toStdString() << " and " << keys.toStdString()
                                                            << " are not on one row";
    EXPECT_GE(s.left(), t.right() + 8) << entry.toStdString() << " runs into its shortcut " << keys.toStdString();
    expectShown(shortcut, menu);
}

// The menu that holds the entry: the popup around it.
Item menuAround(const QString& entry)
{
    return dialogAround(shown(entry));
}

// Every item drawn in the dialog lies inside its border.
void expectInside(QQuickItem* dialogItem)
{
    settle();
    const QRectF border = shownRect(dialogItem).adjusted(-1, -1, 1, 1);
    walk(dialogItem, [&](QObject* object) {
        auto* item = qobject_cast<QQuickItem*>(object);
        if (!item)
            return Visit::Descend;
        if (!item->isVisible() || item->opacity() <= 0)
            return Visit::Skip;
        const QRectF drawn = shownRect(item);
        if (!drawn.isEmpty()) {
            EXPECT_TRUE(border.contains(drawn)) << describe(item).toStdString() << " runs past its dialog's border";
        }
        return Visit::Descend;
    });
}

// The window's picture once its frames are drawn.
QImage pictureOf(QQuickWindow* window)
{
    window->update();
    waitUntil([] { return false; }, 60ms);
    return window->grabWindow().convertToFormat(QImage::Format_RGB32);
}

// Tabs from the window's current focus through `steps` items: the part of
// the window where an item lies must look different while the item has the
// focus than after the next Tab has moved it on (the pointer stays in a
// corner, so no hover look is taken for a mark). The items that look the
// same, described.
QStringList itemsWithoutFocusMark(QQuickWindow* window, int steps)
{
    QStringList unmarked;
    QCursor::setPos(window->position() + QPoint(window->width() - 2, window->height() - 2));
    QPointer<QQuickItem> previous;
    QString previousName;
    QRect previousArea;
    QImage previousLook;
    for (int i = 0; i <= steps; ++i) {
        key(Qt::Key_Tab);
        settle();
        const QImage now = pictureOf(window);
        QQuickItem* focused = window->activeFocusItem();
        if (previous && focused != previous.data() && now.copy(previousArea) == previousLook)
            unmarked << previousName;
        previous = nullptr;
        if (focused == nullptr || whyNotShown(focused) != QString())
            continue;
        // A mark may be drawn just outside the item (a frame around it).
        previousArea = shownRect(focused).adjusted(-3, -3, 3, 3).toAlignedRect().intersected(now.rect());
        previousLook = now.copy(previousArea);
        previousName = describe(focused);
        previous = focused;
    }
    unmarked.removeDuplicates();
    return unmarked;
}

} // namespace

TEST_F(Looks, MenusShowTheirShortcutsBesideTheirTexts)
{
    connectThroughDialog(QStringLiteral("mockdata"));

    click(shown(QStringLiteral("mainHamburgerMenuButton"), header()));
    click(shown(QStringLiteral("File")));
    Item file = menuAround(QStringLiteral("Open..."));
    expectShortcutBeside(file, QStringLiteral("Open..."), QStringLiteral("Ctrl+O"));
    expectShortcutBeside(file, QStringLiteral("Save"), QStringLiteral("Ctrl+S"));
    expectShortcutBeside(file, QStringLiteral("Merge..."), QStringLiteral("Ctrl+M"));
    expectNoTextOverlap(file);
    step(QStringLiteral("file-menu"));

    click(shown(QStringLiteral("View")));
    Item view = menuAround(QStringLiteral("Party Line Editor"));
    const std::pair<const char*, const char*> editors[] = {
        {"Intercom Manager", "F12"}, {"Party Line Editor", "F3"}, {"IFB Editor", "F4"},
        {"IFB Special List Editor", "F5"}, {"Special List Editor", "F6"}, {"AGRP Editor", "Ctrl+F9"},
        {"Properties", "F11"},
    };
    for (const auto& [entry, keys] : editors)
        expectShortcutBeside(view, QString::fromLatin1(entry), QString::fromLatin1(keys));
    expectNoTextOverlap(view);
    step(QStringLiteral("view-menu"));
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);

    // A key's menu: the longest entries beside the longest shortcuts.
    Item editor = dock(QStringLiteral("QX01 : Page 1"));
    rightClick(allShown(QStringLiteral("talkBlock"), editor).value(0));
    Item keyMenu = menuAround(QStringLiteral("Quick Assign"));
    expectShortcutBeside(keyMenu, QStringLiteral("Advanced Edit"), QStringLiteral("Alt+Enter"));
    expectShortcutBeside(keyMenu, QStringLiteral("Copy"), QStringLiteral("Ctrl+C"));
    expectNoTextOverlap(keyMenu);
    step(QStringLiteral("key-menu"));
    key(Qt::Key_Escape);
}

TEST_F(Looks, KeyTextsReadOnTheirColours)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    Item editor = dock(QStringLiteral("QX01 : Page 1"));
    Item grid = shown(QStringLiteral("kpLiveData"), editor);
    int checked = 0;
    for (QQuickItem* block : allShown(QStringLiteral("talkBlock"), grid) + allShown(QStringLiteral("listenBlock"), grid)) {
        if (!block->property("assigned").toBool())
            continue;
        const QColor key = block->property("backgroundRectColor").value<QColor>();
        walk(block, [&](QObject* object) {
            auto* item = qobject_cast<QQuickItem*>(object);
            if (!item)
                return Visit::Descend;
            if (!item->isVisible())
                return Visit::Skip;
            if (item->inherits("QQuickText") && !shownText(item).isEmpty() && whyNotShown(item) == QString()) {
                const QColor text = item->property("color").value<QColor>();
                EXPECT_GE(contrast(text, key), 4.5) << shownText(item).toStdString() << " drawn " << text.name().toStdString()
                                                    << " on " << key.name().toStdString();
                ++checked;
            }
            return Visit::Descend;
        });
    }
    EXPECT_GT(checked, 0) << "no assigned key with text in the editor";
    step(QStringLiteral("keys"));
}

TEST_F(Looks, DividersStayInsideTheirDialogs)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    click(shown(QStringLiteral("ONLINE"), header()));
    Item info = dialog(QStringLiteral("INTERCOM INFO"));
    expectInside(info);
    step(QStringLiteral("intercom-info"));
    key(Qt::Key_Escape);
    gone(info);
}

TEST_F(Looks, EveryItemTabReachesShowsTheFocus)
{
    // The connect dialog, reached as a user reaches it.
    Item connect = connectDialogWith(QStringLiteral("mockdata"));
    QQuickWindow* window = connect->window();
    const QStringList inDialog = itemsWithoutFocusMark(window, 8);
    EXPECT_TRUE(inDialog.isEmpty()) << "no focus mark on: " << inDialog.join(QStringLiteral("; ")).toStdString();
    step(QStringLiteral("connect-dialog"));
    click(button(QStringLiteral("Connect"), dialogAround(connect)));
    waitConnected();

    // The main window, from the header on.
    const QStringList inWindow = itemsWithoutFocusMark(mainWindow(), 40);
    EXPECT_TRUE(inWindow.isEmpty()) << "no focus mark on: " << inWindow.join(QStringLiteral("; ")).toStdString();
    step(QStringLiteral("main-window"));
}
