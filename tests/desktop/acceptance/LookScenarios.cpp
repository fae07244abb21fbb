// What the windows look like to a user: menus that show their shortcuts
// beside their texts, dividers inside their dialogs, texts that read on their
// keys and backgrounds, and, in every window, dialog and dock a user reaches
// by keyboard, a mark on whatever the Tab key reaches.

#include "Scenario.h"

#include <QColor>
#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>
#include <functional>
#include <vector>

using namespace acceptance;

namespace {

class Looks : public Scenario {
public:
    // Start states for the table of windows below.
    void connectTo(const QString& name) { connectThroughDialog(name); }
    void describeAPort(const QString& port, const QString& description, const QString& text)
    {
        describePort(port, description, text);
    }
};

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
    settle();
    return window->grabWindow().convertToFormat(QImage::Format_RGB32);
}

// Where Tab may go from the item a walk starts in.
enum class Bounds {
    Dialog, // a dialog or a window of its own: Tab stays in it and comes round
    Dock,   // a dock of the main window: from its first stop until Tab leaves it
    Window, // the main window: its first stops
};

// Inside `within`, or in a popup opened over an item inside it (a key's
// quick search).
bool isInside(QQuickItem* item, QQuickItem* within)
{
    for (QQuickItem* up = item; up != nullptr; up = up->parentItem()) {
        if (up == within)
            return true;
        if (up->inherits("QQuickPopupItem") && up->parent() != nullptr) {
            auto* over = up->parent()->property("parent").value<QQuickItem*>();
            if (over != nullptr && over != up)
                return isInside(over, within);
        }
    }
    return false;
}

// What a walk with Tab through `within` found wrong, one line each.
struct TabWalk {
    QStringList faults;
    int stops = 0;
};

// A control a user clicks or types into: a Qt Quick control, a text input
// that takes text, or one of the program's button documents.
bool isControl(QQuickItem* item)
{
    if (item->inherits("QQuickAbstractButton") || item->inherits("QQuickComboBox") || item->inherits("QQuickSpinBox")
        || item->inherits("QQuickSlider"))
        return true;
    if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
        return !item->property("readOnly").toBool();
    const QString type = QString::fromLatin1(item->metaObject()->className()).section(QStringLiteral("_QML"), 0, 0);
    // Buttons with a key of their own: a dialog's close cross (Escape), a
    // dock's title bar buttons (the header's toggles and the View menu) and
    // the keypanel editor's port selector (Ctrl+L). A key's restrict locks
    // are reached by no key yet, and left out here.
    static const QStringList keyed = {QStringLiteral("CloseDialogButton"), QStringLiteral("TitleBarButton"),
                                      QStringLiteral("KeyRestrictButton"), QStringLiteral("PortSelectorButton")};
    return type.endsWith(QLatin1String("Button")) && !keyed.contains(type);
}

// A list or table a user moves in with the arrows: Tab must reach it too.
bool isList(QQuickItem* item)
{
    return (item->inherits("QQuickListView") || item->inherits("QQuickTableView")) && item->property("count").toInt() != 0
        && !(item->inherits("QQuickTableView") && item->property("rows").toInt() == 0);
}

// The pixels whose colour the focus changed clearly (3:1 or more, the
// contrast a focus mark needs against what it replaces).
int clearlyChanged(const QImage& before, const QImage& after)
{
    int changed = 0;
    for (int y = 0; y < std::min(before.height(), after.height()); ++y) {
        for (int x = 0; x < std::min(before.width(), after.width()); ++x) {
            if (contrast(before.pixelColor(x, y), after.pixelColor(x, y)) >= 3.0)
                ++changed;
        }
    }
    return changed;
}

// Tabs through `within` (at most `steps` times): every item Tab reaches
// must be drawn inside it and look different while it has the focus than
// after the next Tab has moved it on (the pointer rests in a corner, so no
// hover look is taken for a mark); Tab must move on and, in a dialog, stay
// in it and come round; and in a dialog or dock, no control a user reaches
// with the mouse is skipped. A dock is walked from where its key puts the
// focus, with Tab until the focus leaves it and, after `refocus`, with
// Shift+Tab until it leaves at the other end. A table that walks its cells
// with Tab is one stop, left as Tab leaves its last cell. `strict` asks
// more: a mark that changes the item's look clearly (at 3:1, over at least
// a frame's worth of pixels, not a faint line), and lists and tables reached.
TabWalk walkWithTab(QQuickItem* within, Bounds bounds, int steps, const std::function<void()>& refocus = {},
                    bool strict = false)
{
    TabWalk walk;
    QQuickWindow* window = within->window();
    QCursor::setPos(window->position() + QPoint(window->width() - 2, window->height() - 2));
    QList<QPointer<QQuickItem>> stops;
    QPointer<QQuickItem> current;
    QRect currentArea;
    QImage currentLook;
    // The frame the mark must change clearly: the item's, or that of the
    // part of it the mark frames (a table's current cell).
    int currentFrame = 0;
    auto visit = [&](QQuickItem* focused, const QImage& now) {
        current = focused;
        if (focused == nullptr)
            return;
        if (const QString why = whyNotShown(focused, bounds == Bounds::Window ? nullptr : within); !why.isEmpty()) {
            walk.faults << QStringLiteral("not shown: ") + describe(focused) + QStringLiteral(": ") + why;
            current = nullptr;
            return;
        }
        const QRectF whole = focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
        const QRectF drawn = shownRect(focused);
        if (drawn.width() + 1 < whole.width() || drawn.height() + 1 < whole.height())
            walk.faults << QStringLiteral("cut off: ") + describe(focused) + QStringLiteral(" is drawn %1x%2 of %3x%4")
                                                             .arg(drawn.width()).arg(drawn.height())
                                                             .arg(whole.width()).arg(whole.height());
        // A mark may be drawn just outside the item (a frame around it, or
        // around the box a text field sits in).
        const int around = strict ? 8 : 3;
        currentArea = shownRect(focused).adjusted(-around, -around, around, around).toAlignedRect().intersected(now.rect());
        currentLook = now.copy(currentArea);
        QRectF marked = shownRect(focused);
        acceptance::walk(focused, [&](QObject* object) {
            auto* item = qobject_cast<QQuickItem*>(object);
            if (item == nullptr || !item->isVisible())
                return Visit::Skip;
            if (item->objectName() == QStringLiteral("focusMark")) {
                marked = shownRect(item);
                return Visit::Found;
            }
            return Visit::Descend;
        });
        currentFrame = int(2 * (marked.width() + marked.height()));
    };
    auto pass = [&](bool forward) {
        const QString keyName = forward ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab");
        current = nullptr;
        QList<QPointer<QQuickItem>> seen;
        if (bounds == Bounds::Dock) {
            QQuickItem* start = window->activeFocusItem();
            if (!isInside(start, within)) {
                walk.faults << QStringLiteral("its key leaves the focus on ") + describe(start);
                return;
            }
            // Where the key puts the focus may be the dock's focus scope, no
            // stop of its own.
            if (start->activeFocusOnTab()) {
                seen << start;
                if (!stops.contains(start))
                    stops << start;
                visit(start, pictureOf(window));
            }
        }
        for (int i = 0; i < steps; ++i) {
            QQuickItem* before = window->activeFocusItem();
            // Shift+Tab comes from the X keyboard as Backtab.
            key(forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
            QQuickItem* focused = window->activeFocusItem();
            // A table's Tab walks its cells, the keyboard staying on it: on
            // to its last cell, where Tab leaves it.
            if (focused == before && focused && focused->inherits("QQuickTableView")) {
                for (int cell = 0; cell < 4000 && window->activeFocusItem() == focused; ++cell)
                    key(forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
                focused = window->activeFocusItem();
            }
            const QImage now = pictureOf(window);
            if (QGuiApplication::focusWindow() != window) {
                walk.faults << keyName + QStringLiteral(" left the window");
                return;
            }
            const QImage nowLook = now.copy(currentArea);
            if (current && focused != current.data() && nowLook == currentLook)
                walk.faults << QStringLiteral("no focus mark on ") + describe(current);
            else if (strict && current && focused != current.data()) {
                const int frame = currentFrame;
                const int changed = clearlyChanged(currentLook, nowLook);
                if (changed < frame)
                    walk.faults << QStringLiteral("a faint focus mark on %1 (%2 pixels changed clearly, a frame has %3)")
                                       .arg(describe(current)).arg(changed).arg(frame);
            }
            if (focused == before && seen.size() > 1) {
                walk.faults << keyName + QStringLiteral(" stays on ") + describe(focused);
                return;
            }
            if (focused == nullptr || !isInside(focused, within)) {
                if (bounds == Bounds::Dialog)
                    walk.faults << keyName + QStringLiteral(" left the dialog for ") + describe(focused);
                if (bounds != Bounds::Dock)
                    walk.faults << keyName + QStringLiteral(" did not come round");
                return;
            }
            if (seen.contains(focused)) {
                if (bounds == Bounds::Dock)
                    walk.faults << keyName + QStringLiteral(" goes round in the dock from ") + describe(before)
                                       + QStringLiteral(" to ") + describe(focused);
                return;
            }
            seen << focused;
            if (!stops.contains(focused))
                stops << focused;
            visit(focused, now);
        }
        if (bounds != Bounds::Window)
            walk.faults << keyName + QStringLiteral(" did not come round or leave in %1 stops").arg(steps);
    };
    pass(true);
    if (bounds == Bounds::Dock) {
        refocus();
        settle();
        pass(false);
    }
    walk.stops = stops.size();
    if (bounds == Bounds::Window)
        return walk;
    // What the arrow keys reach from the stops (a group of check boxes
    // or rows is one stop, walked by its arrows).
    for (int i = 0; i < stops.size(); ++i) {
        if (!stops[i])
            continue;
        for (QObject* child : stops[i]->children()) {
            if (!child->inherits("QQuickKeyNavigationAttached"))
                continue;
            for (const char* arrow : {"up", "down", "left", "right"}) {
                auto* next = child->property(arrow).value<QQuickItem*>();
                if (next && !stops.contains(next) && isInside(next, within))
                    stops << next;
            }
        }
    }
    // A table's current row holds the keyboard for the whole table, whose
    // rows and their cells the arrows walk: the table is the stop.
    for (int i = 0; i < stops.size(); ++i) {
        for (QQuickItem* up = stops[i] ? stops[i]->parentItem() : nullptr; up != nullptr; up = up->parentItem()) {
            if (up->inherits("QQuickItemView") && up->activeFocusOnTab()) {
                if (!stops.contains(up) && isInside(up, within))
                    stops << up;
                break;
            }
        }
    }
    // The controls Tab and the arrows never reached, nor any item in or
    // around them.
    auto reached = [&](QQuickItem* item) {
        for (const QPointer<QQuickItem>& stop : stops) {
            if (stop && (isInside(stop, item) || isInside(item, stop)))
                return true;
        }
        return false;
    };
    acceptance::walk(within, [&](QObject* object) {
        auto* item = qobject_cast<QQuickItem*>(object);
        if (!item)
            return Visit::Descend;
        if (!item->isVisible() || !item->isEnabled())
            return Visit::Skip;
        if ((isControl(item) || (strict && isList(item))) && whyNotShown(item, within).isEmpty()) {
            if (!reached(item))
                walk.faults << QStringLiteral("Tab skips ") + describe(item);
            return Visit::Skip;
        }
        return Visit::Descend;
    });
    walk.faults.removeDuplicates();
    return walk;
}

// The texts inside `within` that read at under 4.5:1 on what they are drawn
// on, as drawn: the text's colour at its item's opacity over the colour
// around it. Disabled items, and texts in the disabled role, are dimmed on
// purpose and left out.
QStringList unreadableTexts(QQuickItem* within)
{
    const QImage picture = pictureOf(within->window());
    QStringList faults;
    acceptance::walk(within, [&](QObject* object) {
        auto* item = qobject_cast<QQuickItem*>(object);
        if (!item)
            return Visit::Descend;
        if (!item->isVisible() || !item->isEnabled() || item->opacity() <= 0)
            return Visit::Skip;
        const bool isText = item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
        if (!isText || item->property("text").toString().trimmed().isEmpty() || !whyNotShown(item, within).isEmpty())
            return Visit::Descend;
        qreal opacity = 1;
        for (QQuickItem* up = item; up != nullptr; up = up->parentItem())
            opacity *= up->opacity();
        QColor text = item->property("color").value<QColor>();
        // The disabled role (grey_text_5) marks what is off on purpose.
        if (text == QColor(QStringLiteral("#363c43")))
            return Visit::Descend;
        opacity *= text.alphaF();
        const QColor under = commonestColour(item, picture, text);
        if (!under.isValid() || under.alpha() == 0)
            return Visit::Descend;
        const QColor drawn = QColor::fromRgbF(text.redF() * opacity + under.redF() * (1 - opacity),
                                              text.greenF() * opacity + under.greenF() * (1 - opacity),
                                              text.blueF() * opacity + under.blueF() * (1 - opacity));
        const double ratio = contrast(drawn, under);
        if (ratio < 4.5)
            faults << QStringLiteral("%1 %2 on %3 reads at %4:1")
                          .arg(describe(item), drawn.name(), under.name())
                          .arg(ratio, 0, 'f', 2);
        return Visit::Descend;
    });
    faults.removeDuplicates();
    return faults;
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

    // A menu wider than its background: its heading is drawn whole. The
    // arrow keys light its entry, and Return turns the key.
    QQuickItem* light = allShown(QStringLiteral("listenLight"), editor).value(0);
    ASSERT_TRUE(light);
    const bool wasOn = light->property("active").toBool();
    click(light);
    const QString heading = QStringLiteral("Change Key state on the device now?");
    Item lightMenu = menuAround(heading);
    QQuickItem* headingText = drawnText(shown(heading, lightMenu), heading);
    expectShown(headingText, lightMenu);
    const QRectF painted = headingText->mapRectToScene(
        QRectF(0, 0, headingText->property("contentWidth").toReal(), headingText->height()));
    EXPECT_LE(painted.right(), shownRect(headingText).right() + 0.5) << "the heading is cut off at the menu's edge";
    step(QStringLiteral("light-menu"));
    key(Qt::Key_Down);
    const QString turn = wasOn ? QStringLiteral("Turn Listen Key off") : QStringLiteral("Turn Listen Key on");
    EXPECT_EQ(litMenuEntry(), turn);
    QQuickItem* entry = keyboardItem();
    auto* entryBackground = entry != nullptr ? entry->property("background").value<QQuickItem*>() : nullptr;
    ASSERT_TRUE(entryBackground);
    EXPECT_GT(entryBackground->property("color").value<QColor>().alpha(), 0) << "the lit entry is drawn lit";
    key(Qt::Key_Return);
    gone(lightMenu);
    EXPECT_TRUE(waitUntil([&] { return light->property("active").toBool() != wasOn; })) << "Return turned the key";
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


namespace {

// A window, dialog or dock a user reaches by keyboard, and how: the item
// that holds it, with the keyboard focus in it.
struct Reached {
    const char* name;
    Bounds bounds;
    int steps;
    std::function<Item(Looks&)> open;
    // A dock's key again: the focus back in it, for the walk back.
    std::function<void()> refocus = {};
    // The stricter walk (clear marks, lists and tables reached).
    bool strict = false;
};

// Test names and failure messages name the window.
void PrintTo(const Reached& reached, std::ostream* os)
{
    *os << reached.name;
}

class LooksIn : public Looks, public ::testing::WithParamInterface<Reached> {};
// The texts of each of them, on what they are drawn on.
class TextsIn : public LooksIn {};

void openViewEntry(const QString& entry)
{
    click(shown(QStringLiteral("mainHamburgerMenuButton"), header()));
    click(shown(QStringLiteral("View")));
    click(shown(entry));
}

// A dock opened by its key, and the key again to give it the keyboard (the
// keys open a closed dock and focus an open one).
Item focusedByKey(Qt::Key k, Qt::KeyboardModifiers modifiers, const char* title)
{
    key(k, modifiers);
    Item opened = dock(QString::fromLatin1(title));
    key(k, modifiers);
    settle();
    return opened;
}

std::function<void()> pressing(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return [=] { key(k, modifiers); };
}

Reached listEditor(const char* name, Qt::Key k, Qt::KeyboardModifiers modifiers, const char* title)
{
    return {name, Bounds::Dock, 150,
            [=](Looks& looks) {
                looks.connectTo(QStringLiteral("mockdata"));
                return focusedByKey(k, modifiers, title);
            },
            pressing(k, modifiers)};
}

std::function<Item(Looks&)> configuration(const char* entry, const char* title)
{
    return [=](Looks& looks) {
        looks.connectTo(QStringLiteral("mockdata"));
        openConfigurationEntry(QString::fromLatin1(entry));
        return dialog(QString::fromLatin1(title));
    };
}

const std::vector<Reached>& reachedByKeyboard()
{
    static const std::vector<Reached> windows = {
        {"ConnectDialog", Bounds::Dialog, 30, [](Looks&) { return dialogAround(connectDialogWith(QStringLiteral("mockdata"))); }},
        {"MainWindow", Bounds::Window, 40,
         [](Looks& looks) {
             looks.connectTo(QStringLiteral("mockdata"));
             return Item(mainWindow()->contentItem());
         }},
        // The header: F12 puts the keyboard in the first dock, Shift+Tab
        // goes back into the header's last control.
        {"Header", Bounds::Dock, 40,
         [](Looks& looks) {
             looks.connectTo(QStringLiteral("mockdata"));
             key(Qt::Key_F12);
             key(Qt::Key_Backtab, Qt::ShiftModifier);
             settle();
             return header();
         },
         [] {
             key(Qt::Key_F12);
             key(Qt::Key_Backtab, Qt::ShiftModifier);
         },
         true},
        {"IntercomManager", Bounds::Dock, 60,
         [](Looks& looks) {
             // Ctrl+Shift+F puts the keyboard in its search field.
             looks.connectTo(QStringLiteral("mockdata"));
             Item manager = dock(QStringLiteral("Intercom Manager"));
             key(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
             settle();
             return manager;
         },
         pressing(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier), true},
        {"Properties", Bounds::Dock, 60,
         [](Looks& looks) {
             looks.connectTo(QStringLiteral("mockdata"));
             click(shown(QStringLiteral("QX05"), dock(QStringLiteral("Intercom Manager"))));
             return focusedByKey(Qt::Key_F11, Qt::NoModifier, "Properties");
         },
         pressing(Qt::Key_F11)},
        {"KeypanelEditor", Bounds::Dock, 120,
         [](Looks& looks) {
             // The editor is open from the start: F2 gives it the keyboard
             // (again, it would go on to the next editor, or hide them),
             // Ctrl+F puts it in its key search field.
             looks.connectTo(QStringLiteral("mockdata"));
             Item editor = dock(QStringLiteral("QX01 : Page 1"));
             key(Qt::Key_F2);
             key(Qt::Key_F, Qt::ControlModifier);
             settle();
             return editor;
         },
         [] {
             key(Qt::Key_F2);
             key(Qt::Key_F, Qt::ControlModifier);
         },
         true},
        listEditor("PartyLineEditor", Qt::Key_F3, Qt::NoModifier, "PL Editor"),
        listEditor("IfbEditor", Qt::Key_F4, Qt::NoModifier, "IFB Editor"),
        listEditor("IfbSpecialListEditor", Qt::Key_F5, Qt::NoModifier, "IFB SL Editor"),
        listEditor("SpecialListEditor", Qt::Key_F6, Qt::NoModifier, "SL Editor"),
        listEditor("AssignmentGroupEditor", Qt::Key_F9, Qt::ControlModifier, "AGRP Editor"),
        {"NamesEditor", Bounds::Dialog, 80,
         [](Looks& looks) {
             looks.connectTo(QStringLiteral("mockdata"));
             openViewEntry(QStringLiteral("Names Editor"));
             Item names = dock(QStringLiteral("Names Editor"));
             // Its window lays the tool bar out once it is shown, and the
             // keyboard goes to its table once that is made (over several
             // frames): the walk starts there.
             shown(QStringLiteral("searchInput"), names);
             Item table = shown(QStringLiteral("nameTable"), names);
             EXPECT_TRUE(waitUntil([&] { return table && table->hasActiveFocus(); }));
             return Item(names->window()->contentItem());
         },
         {},
         true},
        {"IntercomConfiguration", Bounds::Dialog, 80, configuration("Size and Options", "Intercom Configuration (Local)")},
        {"ResizingTestResults", Bounds::Dialog, 20,
         [](Looks& looks) {
             configuration("Size and Options", "Intercom Configuration (Local)")(looks);
             click(button(QStringLiteral("Test")));
             return dialog(QStringLiteral("INTERCOM RESIZING TEST RESULTS"));
         }},
        {"FrameMapping", Bounds::Dialog, 80, configuration("Frame Mapping", "FRAME SETUP / MAPPING")},
        {"PortAllocation", Bounds::Dialog, 80, configuration("Port Allocation", "PORT ALLOCATION")},
        {"IntercomInfo", Bounds::Dialog, 30,
         [](Looks& looks) {
             looks.connectTo(QStringLiteral("mockdata"));
             click(shown(QStringLiteral("ONLINE"), header()));
             return dialog(QStringLiteral("INTERCOM INFO"));
         }},
        {"FileChooser", Bounds::Dialog, 40,
         [](Looks&) {
             key(Qt::Key_O, Qt::ControlModifier);
             return dialog(QStringLiteral("Open File"));
         }},
        {"PendingChangesMessage", Bounds::Dialog, 20,
         [](Looks& looks) {
             looks.connectTo(QStringLiteral("mockdata"));
             looks.describeAPort(QStringLiteral("QX05"), QStringLiteral("QX05Desc"), QStringLiteral("Stage Left"));
             key(Qt::Key_O, Qt::ControlModifier);
             return dialog(QStringLiteral("Disconnect from the Intercom?"));
         }},
    };
    return windows;
}

} // namespace

TEST_P(LooksIn, EveryItemTabReachesShowsTheFocus)
{
    Item within = GetParam().open(*this);
    step(QStringLiteral("opened"));
    const TabWalk walk = walkWithTab(within, GetParam().bounds, GetParam().steps, GetParam().refocus, GetParam().strict);
    EXPECT_GT(walk.stops, 0) << "Tab reaches nothing";
    EXPECT_TRUE(walk.faults.isEmpty()) << walk.stops << " stops; " << walk.faults.join(QStringLiteral("\n  ")).toStdString();
    step(QStringLiteral("walked"));
}

TEST_P(TextsIn, TextsReadOnTheirBackgrounds)
{
    Item within = GetParam().open(*this);
    const QStringList faults = unreadableTexts(within);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n  ")).toStdString();
    step(QStringLiteral("texts"));
}

namespace {

std::string nameOf(const ::testing::TestParamInfo<Reached>& info)
{
    return info.param.name;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Windows, LooksIn, ::testing::ValuesIn(reachedByKeyboard()), nameOf);
// Every window, dock and dialog: texts on the intercom's colours and on the
// lit controls included.
INSTANTIATE_TEST_SUITE_P(Windows, TextsIn, ::testing::ValuesIn(reachedByKeyboard()), nameOf);
