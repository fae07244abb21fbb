#include "User.h"

#include "ClientSession.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QWheelEvent>

#include <algorithm>
#include <memory>
#include <cmath>

namespace acceptance {

namespace {

// Rounding of scaled and anchored geometry.
constexpr qreal Slack = 1.0;

bool inside(const QRectF& inner, const QRectF& outer)
{
    return inner.left() >= outer.left() - Slack && inner.top() >= outer.top() - Slack
        && inner.right() <= outer.right() + Slack && inner.bottom() <= outer.bottom() + Slack;
}

// A window that lies on no screen (a dialog window drawn ahead of need) is
// not shown to the user.
bool onAScreen(const QWindow* window)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [&](const QScreen* screen) { return screen->geometry().intersects(window->geometry()); });
}

QList<QQuickWindow*> shownWindows()
{
    QList<QQuickWindow*> windows;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (auto* quick = qobject_cast<QQuickWindow*>(window);
            quick && quick->isVisible() && quick->isExposed() && onAScreen(quick))
            windows << quick;
    }
    return windows;
}

// The item's rectangle in its window's coordinates.
QRectF sceneRect(QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

bool matches(QQuickItem* item, const QString& text)
{
    if (item->objectName() == text)
        return true;
    const QString shown = shownText(item);
    if (!shown.isEmpty() && (shown == text || item->property("text").toString() == text))
        return true;
    return accessibleName(item) == text;
}

// The shown items under root that match, outer ones only.
QList<QQuickItem*> shownMatches(QQuickItem* root, const QString& text, QQuickItem* within)
{
    QList<QQuickItem*> found;
    walk(root, [&](QObject* object) {
        auto* item = qobject_cast<QQuickItem*>(object);
        if (item == nullptr)
            return Visit::Skip;
        if (!item->isVisible())
            return Visit::Skip;
        if (matches(item, text) && whyNotShown(item, within).isEmpty()) {
            found << item;
            return Visit::Skip;
        }
        return Visit::Descend;
    });
    return found;
}

// Matches that are there but not shown, with the reason, for failure messages.
QStringList hiddenMatches(const QString& text, QQuickItem* within)
{
    QStringList reasons;
    for (QQuickWindow* window : shownWindows()) {
        walk(window->contentItem(), [&](QObject* object) {
            auto* item = qobject_cast<QQuickItem*>(object);
            if (item == nullptr)
                return Visit::Skip;
            if (matches(item, text) && reasons.size() < 8)
                reasons << describe(item) + QStringLiteral(": ") + whyNotShown(item, within);
            return Visit::Descend;
        });
    }
    return reasons;
}

// Reading order: rows top to bottom (a few pixels make one row), then left
// to right.
bool readsBefore(const QRectF& a, const QRectF& b)
{
    if (std::abs(a.center().y() - b.center().y()) > 4)
        return a.center().y() < b.center().y();
    return a.x() < b.x();
}

QPointF pointIn(QQuickItem* item, QPointF at)
{
    if (at.x() >= 0 && at.y() >= 0)
        return item->mapToScene(at);
    return shownRect(item).center();
}

// A user's click goes to the window under the pointer, which the window
// manager makes the active one.
void activate(QWindow* window)
{
    if (QGuiApplication::focusWindow() == window)
        return;
    // A window that takes no keyboard (a drop-down list or a tool tip drawn
    // in a window of its own) is never made the active one: the keyboard
    // stays with the window its control is in.
    if (window->flags().testFlag(Qt::WindowDoesNotAcceptFocus))
        return;
    window->raise();
    window->requestActivate();
    // Not isActive(): a floating dock, a transient of the main window, counts
    // as active while the main window still has the keyboard, and keys sent
    // before its own focus arrives from the display server are lost.
    if (!QTest::qWaitFor([window] { return QGuiApplication::focusWindow() == window; }, 5000))
        throw NotShown(QStringLiteral("the window \"%1\" does not become active; the keyboard is with \"%2\"")
                           .arg(window->title(),
                                QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->title()
                                                               : QStringLiteral("nothing"))
                           .toStdString());
}

// The dock group around a dock: its title bar or tabs, and its docks.
QQuickItem* groupOf(QQuickItem* dock)
{
    QQuickItem* group = dockGroupOf(dock);
    return group != nullptr ? group : dock->parentItem();
}

QQuickItem* requireShown(QQuickItem* item, const char* what)
{
    if (item == nullptr)
        throw NotShown(std::string(what) + ": no item");
    const QString why = whyNotShown(item);
    if (!why.isEmpty())
        throw NotShown(QStringLiteral("%1 %2: %3").arg(QLatin1String(what), describe(item), why).toStdString());
    return item;
}

// Mouse input reaches only enabled items.
QQuickItem* requireEnabled(QQuickItem* item, const char* what)
{
    requireShown(item, what);
    if (!item->isEnabled())
        throw NotShown(QStringLiteral("%1 %2: it is disabled").arg(QLatin1String(what), describe(item)).toStdString());
    return item;
}

} // namespace

QObject* walk(QObject* root, const std::function<Visit(QObject*)>& visit)
{
    QSet<QObject*> seen;
    QList<QObject*> stack{root};
    while (!stack.isEmpty()) {
        QObject* object = stack.takeLast();
        if (object == nullptr || seen.contains(object))
            continue;
        seen.insert(object);
        const Visit step = visit(object);
        if (step == Visit::Found)
            return object;
        if (step == Visit::Skip)
            continue;
        const QObjectList children = object->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.append(*it);
        if (auto* item = qobject_cast<QQuickItem*>(object)) {
            const QList<QQuickItem*> items = item->childItems();
            for (auto it = items.rbegin(); it != items.rend(); ++it)
                stack.append(*it);
        }
    }
    return nullptr;
}

QQuickItem* findItem(const QString& objectName)
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (auto* quick = qobject_cast<QQuickWindow*>(window)) {
            QObject* found = walk(quick->contentItem(), [&](QObject* o) {
                return o->objectName() == objectName && qobject_cast<QQuickItem*>(o) ? Visit::Found : Visit::Descend;
            });
            if (found)
                return static_cast<QQuickItem*>(found);
        }
    }
    return nullptr;
}

QQuickItem* findVisibleItem(const QString& objectName)
{
    for (QQuickWindow* window : shownWindows()) {
        QObject* found = walk(window->contentItem(), [&](QObject* o) {
            auto* item = qobject_cast<QQuickItem*>(o);
            // A window declared inside this one is walked as a window of its own.
            if ((item && !item->isVisible()) || o->isWindowType())
                return Visit::Skip;
            return item && o->objectName() == objectName ? Visit::Found : Visit::Descend;
        });
        if (found)
            return static_cast<QQuickItem*>(found);
    }
    return nullptr;
}

QString shownText(QQuickItem* item)
{
    const QMetaObject* meta = item->metaObject();
    const int textIndex = meta->indexOfProperty("text");
    if (textIndex < 0 || meta->property(textIndex).metaType().id() != QMetaType::QString)
        return QString();
    QString text = item->property("text").toString();
    if (text.isEmpty()) {
        const int placeholder = meta->indexOfProperty("placeholderText");
        if (placeholder >= 0)
            return item->property("placeholderText").toString();
    }
    const int fontIndex = meta->indexOfProperty("font");
    if (fontIndex >= 0 && meta->property(fontIndex).metaType().id() == QMetaType::QFont) {
        const QFont font = item->property("font").value<QFont>();
        if (font.capitalization() == QFont::AllUppercase)
            text = text.toUpper();
        else if (font.capitalization() == QFont::AllLowercase)
            text = text.toLower();
    }
    return text;
}

QString accessibleName(QQuickItem* item)
{
    // The Accessible attached object of an item that declares one, without
    // turning accessibility on for every item walked past.
    for (QObject* child : item->children()) {
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return child->property("name").toString();
    }
    return QString();
}

QColor commonestColour(QQuickItem* item, const QImage& picture, const QColor& besides)
{
    const QRect area = shownRect(item).toAlignedRect().intersected(picture.rect());
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[line[x] | 0xff000000u];
    }
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QColor c = QColor::fromRgb(it.key());
        const bool near = besides.isValid()
            && std::abs(c.red() - besides.red()) + std::abs(c.green() - besides.green()) + std::abs(c.blue() - besides.blue()) <= 24;
        if (!near && it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return most < 0 ? QColor() : QColor::fromRgb(best);
}

QRectF shownRect(QQuickItem* item)
{
    QRectF rect = sceneRect(item);
    for (QQuickItem* up = item->parentItem(); up != nullptr; up = up->parentItem()) {
        if (up->clip())
            rect = rect.intersected(sceneRect(up));
    }
    return rect;
}

QString whyNotShown(QQuickItem* item, QQuickItem* within)
{
    if (item == nullptr)
        return QStringLiteral("no item");
    QQuickWindow* window = item->window();
    if (window == nullptr)
        return QStringLiteral("in no window");
    if (!window->isVisible() || !window->isExposed())
        return QStringLiteral("its window \"%1\" is not on screen").arg(window->title());
    qreal opacity = 1.0;
    for (QQuickItem* up = item; up != nullptr; up = up->parentItem()) {
        if (!up->isVisible())
            return up == item ? QStringLiteral("not visible") : QStringLiteral("hidden by %1").arg(describe(up));
        opacity *= up->opacity();
    }
    if (opacity <= 0.0)
        return QStringLiteral("transparent (opacity 0)");
    if (item->width() <= 0 || item->height() <= 0)
        return QStringLiteral("no size (%1x%2)").arg(item->width()).arg(item->height());
    const QRectF drawn = shownRect(item);
    if (drawn.isEmpty())
        return QStringLiteral("clipped away: %1 lies outside its clipping parents").arg(rectText(sceneRect(item)));
    const QRectF windowRect(0, 0, window->width(), window->height());
    if (!inside(drawn, windowRect))
        return QStringLiteral("drawn at %1, outside its window %2").arg(rectText(drawn), rectText(windowRect));
    if (within != nullptr) {
        if (within->window() != window)
            return QStringLiteral("in window \"%1\", not in the window of %2").arg(window->title(), describe(within));
        const QRectF outer = shownRect(within);
        if (!inside(drawn, outer))
            return QStringLiteral("drawn at %1, outside %2 at %3").arg(rectText(drawn), describe(within), rectText(outer));
    }
    return QString();
}

QList<QQuickItem*> allShown(const QString& text, QQuickItem* within)
{
    QList<QQuickItem*> found;
    if (within != nullptr)
        return shownMatches(within, text, within);
    for (QQuickWindow* window : shownWindows())
        found << shownMatches(window->contentItem(), text, nullptr);
    return found;
}

namespace {

// The shown matches once there is one, or none when the time ran out.
QList<QQuickItem*> awaitShown(const QString& text, QQuickItem* within, std::chrono::milliseconds timeout)
{
    QList<QQuickItem*> found;
    waitUntil([&] {
        found = allShown(text, within);
        return !found.isEmpty();
    }, timeout);
    return found;
}

} // namespace

Item shown(const QString& text, QQuickItem* within, std::chrono::milliseconds timeout)
{
    const QList<QQuickItem*> found = awaitShown(text, within, timeout);
    if (found.size() == 1)
        return found.first();
    if (found.isEmpty()) {
        const QStringList hidden = hiddenMatches(text, within);
        throw NotShown(QStringLiteral("\"%1\" is not shown%2%3")
                           .arg(text, within ? QStringLiteral(" inside ") + describe(within) : QString(),
                                hidden.isEmpty() ? QStringLiteral(": nothing has that text")
                                                 : QStringLiteral(":\n  ") + hidden.join(QStringLiteral("\n  ")))
                           .toStdString());
    }
    QStringList all;
    for (QQuickItem* item : found)
        all << describe(item);
    throw NotShown(QStringLiteral("\"%1\" is shown %2 times: %3").arg(text).arg(found.size()).arg(all.join(QStringLiteral(", "))).toStdString());
}

Item firstShown(const QString& text, QQuickItem* within, std::chrono::milliseconds timeout)
{
    QList<QQuickItem*> found = awaitShown(text, within, timeout);
    if (found.isEmpty())
        return shown(text, within, 0ms);
    std::stable_sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) {
        return readsBefore(shownRect(a), shownRect(b));
    });
    return found.first();
}

namespace {

bool hasMouseArea(QQuickItem* item)
{
    for (QQuickItem* child : item->childItems()) {
        if (child->inherits("QQuickMouseArea") && child->isEnabled())
            return true;
    }
    return false;
}

// The item that takes the clicks meant for this match, null for none.
QQuickItem* clickable(QQuickItem* match)
{
    if (match->inherits("QQuickAbstractButton") || hasMouseArea(match))
        return match;
    QQuickItem* around = match->parentItem();
    if (around != nullptr && (around->inherits("QQuickAbstractButton") || hasMouseArea(around)))
        return around;
    return nullptr;
}

} // namespace

Item button(const QString& text, QQuickItem* within, std::chrono::milliseconds timeout)
{
    QList<QQuickItem*> buttons;
    waitUntil([&] {
        buttons.clear();
        for (QQuickItem* match : allShown(text, within)) {
            if (QQuickItem* target = clickable(match))
                buttons << target;
        }
        return !buttons.isEmpty();
    }, timeout);
    if (buttons.size() == 1)
        return buttons.first();
    if (buttons.isEmpty()) {
        shown(text, within, 0ms);
        throw NotShown(QStringLiteral("\"%1\" is shown, but nothing there takes a click").arg(text).toStdString());
    }
    QStringList all;
    for (QQuickItem* item : buttons)
        all << describe(item);
    throw NotShown(QStringLiteral("%1 buttons \"%2\": %3").arg(buttons.size()).arg(text, all.join(QStringLiteral(", "))).toStdString());
}

void gone(const QString& text, QQuickItem* within, std::chrono::milliseconds timeout)
{
    if (!waitUntil([&] { return allShown(text, within).isEmpty(); }, timeout))
        throw NotShown(QStringLiteral("\"%1\" is still shown").arg(text).toStdString());
}

void gone(QQuickItem* item, std::chrono::milliseconds timeout)
{
    if (item == nullptr)
        return;
    Item watched(item);
    const QString name = describe(item);
    if (!waitUntil([&] { return watched.isNull() || !whyNotShown(watched).isEmpty(); }, timeout))
        throw NotShown(QStringLiteral("%1 is still shown").arg(name).toStdString());
}

Item dock(const QString& title, std::chrono::milliseconds timeout)
{
    QQuickItem* found = nullptr;
    waitUntil([&] {
        found = nullptr;
        for (QQuickWindow* window : shownWindows()) {
            walk(window->contentItem(), [&](QObject* object) {
                auto* item = qobject_cast<QQuickItem*>(object);
                if (item == nullptr || !item->isVisible())
                    return Visit::Skip;
                if (item->inherits("zorvan_desktopclient::docking::DockWidget")
                    && item->property("title").toString().section(QLatin1Char(';'), 0, 0) == title
                    && whyNotShown(item).isEmpty()) {
                    found = item;
                    return Visit::Found;
                }
                return Visit::Descend;
            });
            if (found)
                break;
        }
        // The user finds it by the title drawn on its title bar or tab.
        return found != nullptr && !allShown(title, groupOf(found)).isEmpty();
    }, timeout);
    if (found == nullptr)
        throw NotShown(QStringLiteral("no dock titled \"%1\" is shown").arg(title).toStdString());
    if (allShown(title, groupOf(found)).isEmpty())
        throw NotShown(QStringLiteral("the dock \"%1\" shows no title bar or tab with its title").arg(title).toStdString());
    return found;
}

Item dialog(const QString& title, std::chrono::milliseconds timeout)
{
    Item frame = dialogAround(shown(title, nullptr, timeout));
    if (frame->window() == mainWindow() && !frame->parentItem()->inherits("QQuickOverlay"))
        throw NotShown(QStringLiteral("\"%1\" is shown in the main window, not as a dialog").arg(title).toStdString());
    return frame;
}

Item dialogAround(QQuickItem* item)
{
    requireShown(item, "the dialog around");
    // The popup's own item (a child of the window's overlay), or the root of
    // a window of its own.
    QQuickItem* frame = item;
    while (frame->parentItem() != nullptr && !frame->parentItem()->inherits("QQuickOverlay")
           && frame->parentItem() != frame->window()->contentItem())
        frame = frame->parentItem();
    return frame;
}

QQuickWindow* mainWindow()
{
    return e2e::mainWindow();
}

QQuickItem* dockGroupOf(QQuickItem* dock)
{
    QQuickItem* group = dock->parentItem();
    while (group != nullptr && !group->inherits("zorvan_desktopclient::docking::DockGroup"))
        group = group->parentItem();
    return group;
}

Item keypanelEditorBesideTheListEditors()
{
    for (const char* toggle : {"plToggle", "ifbToggle", "ifbslToggle", "slToggle"})
        click(shown(QString::fromLatin1(toggle), header()));
    dock(QStringLiteral("SL Editor"));
    return dock(QStringLiteral("QX01 : Page 1"));
}

Item header()
{
    return requireShown(findVisibleItem(QStringLiteral("mainHeader")), "the main window's header");
}

namespace {

void drawn(const QList<QQuickWindow*>& windows);

// Where a user's pointer goes on an item: as its window has drawn it. An
// item just shown (a menu that has opened) is placed by the frame that
// draws it, and input sent before that frame lands where it is not yet.
Aim aim(QQuickItem* item, QPointF at, const char* what, bool takesInput = true)
{
    // A dialog's own window, just shown, is on the screen once the display
    // server has mapped it.
    const QPointer<QQuickItem> shownItem(item);
    waitUntil([&] { return !shownItem || (shownItem->window() && shownItem->window()->isExposed()); }, 5s);
    if (shownItem == nullptr)
        throw NotShown(std::string(what) + ": it went before its window was on screen");
    takesInput ? requireEnabled(item, what) : requireShown(item, what);
    const QPointer<QQuickItem> kept(item);
    const QPointer<QQuickWindow> window(item->window());
    Aim aimed{window, pointIn(item, at).toPoint()};
    drawn({window});
    if (window == nullptr)
        throw NotShown(std::string(what) + ": its window closed before it was drawn");
    // Made again by that frame (a list's rows from a late answer): the
    // user points at what is drawn where it was.
    if (kept == nullptr)
        return aimed;
    takesInput ? requireEnabled(kept, what) : requireShown(kept, what);
    aimed.point = pointIn(kept, at).toPoint();
    return aimed;
}

} // namespace

Aim aim(QQuickItem* item, QPointF at)
{
    return aim(item, at, "point at");
}

void click(const Aim& target, Qt::KeyboardModifiers modifiers)
{
    activate(target.window);
    QTest::mouseClick(target.window, Qt::LeftButton, modifiers, target.point);
}

void click(QQuickItem* item, QPointF at, Qt::KeyboardModifiers modifiers)
{
    click(aim(item, at, "click on"), modifiers);
}

void doubleClick(const Aim& target)
{
    activate(target.window);
    // As the hardware sends it: a click, then a second press that doubles it.
    QTest::mouseClick(target.window, Qt::LeftButton, Qt::NoModifier, target.point);
    QTest::mouseDClick(target.window, Qt::LeftButton, Qt::NoModifier, target.point);
}

void doubleClick(QQuickItem* item, QPointF at)
{
    doubleClick(aim(item, at, "double click on"));
}

void rightClick(QQuickItem* item, QPointF at)
{
    const Aim target = aim(item, at, "right click on");
    activate(target.window);
    QTest::mouseClick(target.window, Qt::RightButton, Qt::NoModifier, target.point);
}

void hover(QQuickItem* item)
{
    // As a pointer arrives: over the item's corner, then its centre, so that
    // the item sees it enter even when it was already under the pointer.
    const QPointer<QQuickItem> kept(item);
    const Aim centre = aim(item, QPointF(-1, -1), "hover over", false);
    const QPoint corner = kept ? (shownRect(kept).topLeft() + QPointF(1, 1)).toPoint() : centre.point;
    QTest::mouseMove(centre.window, corner);
    QTest::mouseMove(centre.window, centre.point);
}

void wheel(QQuickItem* item, int notches)
{
    const Aim target = aim(item, QPointF(-1, -1), "turn the wheel over");
    activate(target.window);
    const QPointF at = target.point;
    QTest::mouseMove(target.window, target.point);
    const QPoint notch(0, notches > 0 ? -120 : 120);
    for (int i = 0; i < std::abs(notches); ++i) {
        QWheelEvent event(at, target.window->mapToGlobal(at), QPoint(), notch, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(target.window, &event);
        QCoreApplication::processEvents();
    }
}

void drag(QQuickItem* from, QQuickItem* to, Qt::KeyboardModifiers modifiers)
{
    requireShown(to, "drag to");
    if (to->window() != from->window())
        throw NotShown("a drag between two windows is not driven by these events");
    const QPointer<QQuickItem> target(to);
    const Aim start = aim(from, QPointF(-1, -1), "drag from");
    const Aim end = aim(requireShown(target, "drag to"), QPointF(-1, -1), "drag to", false);
    QQuickWindow* window = start.window;
    activate(window);
    QTest::mousePress(window, Qt::LeftButton, modifiers, start.point);
    // Handlers and mouse areas start a drag only past the threshold, and
    // follow the pointer move by move.
    constexpr int Steps = 12;
    for (int i = 1; i <= Steps; ++i) {
        const QPointF point = QPointF(start.point) + QPointF(end.point - start.point) * (qreal(i) / Steps);
        QTest::mouseMove(window, point.toPoint(), 16);
    }
    QTest::mouseRelease(window, Qt::LeftButton, modifiers, end.point, 16);
}

namespace {

// Whether keys sent to the window reach it: while a modal dialog is shown,
// Qt drops those for every window but the dialog and the ones opened from it.
bool reachedByKeys(const QWindow* window)
{
    const QWindow* modal = QGuiApplication::modalWindow();
    return modal == nullptr || !modal->isVisible() || modal == window
        || modal->isAncestorOf(window, QWindow::IncludeTransients);
}

} // namespace

// The window a user's keys go to: one that is shown, and one a modal dialog
// does not block. A dialog's window that has just hidden still counts as the
// focus window until the window manager's focus change arrives, and so does
// the window a dialog just shown was opened from, until the window manager
// activates the dialog: keys sent to either are lost.
QWindow* focusWindow()
{
    const auto usable = [] {
        const QWindow* focus = QGuiApplication::focusWindow();
        return focus != nullptr && focus->isVisible() && reachedByKeys(focus);
    };
    waitUntil(usable, 10s);
    QWindow* window = QGuiApplication::focusWindow();
    if (window == nullptr || !window->isVisible())
        throw NotShown("no shown window has the keyboard focus");
    if (!usable())
        throw NotShown(QStringLiteral("the keyboard is still with \"%1\", which the dialog \"%2\" blocks")
                           .arg(window->title(), QGuiApplication::modalWindow()->title())
                           .toStdString());
    return window;
}

void type(const QString& text)
{
    // Qt's QTest types whole strings into widgets only; a window gets the
    // keys one by one.
    QWindow* window = focusWindow();
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(window, c.toLatin1());
        } else {
            // A letter the keyboard has no key code for: what an input
            // method gives, a key event that carries only its text.
            QTest::sendKeyEvent(QTest::Press, window, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, window, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(focusWindow(), key, modifiers);
}

void openConfigurationEntry(const QString& entry)
{
    click(shown(QStringLiteral("mainHamburgerMenuButton"), header()));
    click(shown(QStringLiteral("Intercom Configuration")));
    click(shown(entry));
}

QQuickItem* keyboardItem()
{
    auto* window = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow());
    return window ? window->activeFocusItem() : nullptr;
}

namespace {

bool holdsKeyboard(QQuickItem* item)
{
    for (QQuickItem* up = keyboardItem(); up != nullptr; up = up->parentItem()) {
        if (up == item)
            return true;
    }
    return false;
}

// A focus mark drawn on the item or inside it, or the text field's own look.
bool keyboardDrawn(QQuickItem* item)
{
    QQuickItem* focused = keyboardItem();
    if (focused && focused->inherits("QQuickTextInput"))
        return whyNotShown(focused).isEmpty();
    bool found = false;
    walk(item, [&](QObject* o) {
        auto* child = qobject_cast<QQuickItem*>(o);
        if (child == nullptr || !child->isVisible())
            return Visit::Skip;
        if (QString::fromLatin1(child->metaObject()->className()).startsWith(QLatin1String("FocusMark"))
            && whyNotShown(child).isEmpty()) {
            found = true;
            return Visit::Found;
        }
        return Visit::Descend;
    });
    return found;
}

} // namespace

void expectKeyboardOn(QQuickItem* item)
{
    Item watched(item);
    if (!waitUntil([&] { settle(); return watched && holdsKeyboard(watched) && keyboardDrawn(watched); }, 5s))
        throw NotShown(QStringLiteral("the keyboard is on %1, not on %2%3")
                           .arg(describe(keyboardItem()), describe(watched),
                                watched && holdsKeyboard(watched) ? QStringLiteral(" (no focus mark drawn)") : QString())
                           .toStdString());
}

bool focusMarkedAround(QQuickItem* item)
{
    if (item == nullptr || item->window() == nullptr)
        return false;
    settle();
    const QPointF centre = shownRect(item).center();
    bool found = false;
    walk(item->window()->contentItem(), [&](QObject* o) {
        auto* child = qobject_cast<QQuickItem*>(o);
        if (child == nullptr || !child->isVisible())
            return Visit::Skip;
        if (QString::fromLatin1(child->metaObject()->className()).startsWith(QLatin1String("FocusMark"))
            && whyNotShown(child).isEmpty() && shownRect(child).contains(centre)) {
            found = true;
            return Visit::Found;
        }
        return Visit::Descend;
    });
    return found;
}

void tabTo(QQuickItem* item, int steps, bool backwards)
{
    Item watched(item);
    QStringList passed;
    for (int i = 0; i < steps; ++i) {
        if (watched && holdsKeyboard(watched)) {
            expectKeyboardOn(watched);
            return;
        }
        key(backwards ? Qt::Key_Backtab : Qt::Key_Tab);
        settle();
        passed << describe(keyboardItem());
    }
    if (watched && holdsKeyboard(watched)) {
        expectKeyboardOn(watched);
        return;
    }
    throw NotShown(QStringLiteral("%1 never took the keyboard; %2 passed %3")
                       .arg(describe(watched), backwards ? QStringLiteral("Backtab") : QStringLiteral("Tab"), passed.join(QStringLiteral(", ")))
                       .toStdString());
}

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    return e2e::waitFor(condition, timeout);
}

Item whenStill(QQuickItem* item)
{
    Item watched = item;
    QPointF last(-1, -1);
    QElapsedTimer still;
    still.start();
    waitUntil([&] {
        if (!watched)
            return false;
        const QPointF now = watched->mapToScene(QPointF(0, 0));
        if (now != last) {
            last = now;
            still.restart();
        }
        return still.elapsed() >= 1500;
    });
    return watched;
}

Item doNotInterruptBox(QQuickItem* properties)
{
    return whenStill(shown(QStringLiteral("toggleCheckBox"), shown(QStringLiteral("Do Not Interrupt"), properties)));
}

bool marked(QQuickItem* within)
{
    bool found = false;
    walk(within, [&](QObject* o) {
        auto* item = qobject_cast<QQuickItem*>(o);
        if (item == nullptr || !item->isVisible())
            return Visit::Skip;
        const QString type = QString::fromLatin1(item->metaObject()->className());
        if ((type.startsWith(QLatin1String("ChangeIndicator")) || item->objectName() == QLatin1String("changeMark"))
            && whyNotShown(item).isEmpty()) {
            found = true;
            return Visit::Found;
        }
        return Visit::Descend;
    });
    return found;
}

namespace {

// Until each window has drawn a frame with what was asked of it.
void drawn(const QList<QQuickWindow*>& windows)
{
    // Frames are swapped on the render thread: the notice comes queued, and
    // may come after this returned, so what it touches is shared.
    auto waiting = std::make_shared<QSet<QQuickWindow*>>();
    QList<QMetaObject::Connection> connections;
    for (QQuickWindow* window : windows) {
        waiting->insert(window);
        connections << QObject::connect(window, &QQuickWindow::frameSwapped, window,
                                        [waiting, window] { waiting->remove(window); });
        window->update();
    }
    // A window that draws nothing new still answers within a frame or two.
    waitUntil([&] { return waiting->isEmpty(); }, 1s);
    for (const QMetaObject::Connection& connection : connections)
        QObject::disconnect(connection);
}

} // namespace

void settle()
{
    // A window just shown (a dialog's own) is drawn only once the display
    // server has mapped it: until then it is not among the shown windows.
    waitUntil([] {
        const QWindowList windows = QGuiApplication::topLevelWindows();
        return std::none_of(windows.begin(), windows.end(), [](QWindow* window) {
            return window->isVisible() && window->visibility() != QWindow::Minimized && !window->isExposed();
        });
    }, 5s);
    drawn(shownWindows());
}

Item connectDialog()
{
    click(shown(QStringLiteral("CONNECT"), header()));
    Item available = dialog(QStringLiteral("Available Intercoms"));
    click(shown(QStringLiteral("Enter IP address manually"), available));
    return dialog(QStringLiteral("Connect To Intercom"));
}

Item connectDialogWith(const QString& name)
{
    Item connect = connectDialog();
    click(shown(QStringLiteral("DNS"), connect));
    click(shown(QStringLiteral("Enter DNS"), connect));
    type(name);
    return connect;
}

void waitConnected()
{
    shown(QStringLiteral("ONLINE"), header());
    // The success dialog closes itself after a moment; until then it keeps
    // the mouse from the window.
    gone(dialog(QStringLiteral("CONNECTION SUCCESSFUL")));
    // Closing, it hands the keyboard to the main window's keypanel editor.
    waitUntil([] { return QGuiApplication::focusWindow() == mainWindow(); }, 5s);
}

void arrowRightTo(QQuickItem* target, int steps)
{
    for (int i = 0; i < steps && !target->hasActiveFocus(); ++i) {
        QWindow* window = target->window();
        QQuickItem* before = window ? static_cast<QQuickWindow*>(window)->activeFocusItem() : nullptr;
        key(Qt::Key_Right);
        waitUntil([&] { return static_cast<QQuickWindow*>(target->window())->activeFocusItem() != before; }, 3s);
    }
}

void disconnectIntercom()
{
    click(shown(QStringLiteral("intercomField"), header()));
    Item info = dialog(QStringLiteral("INTERCOM INFO"));
    click(shown(QStringLiteral("Disconnect"), info));
    gone(info);
    shown(QStringLiteral("CONNECT"), header());
}

void expectShown(QQuickItem* item, QQuickItem* within)
{
    settle();
    const QString why = whyNotShown(item, within);
    EXPECT_TRUE(why.isEmpty()) << describe(item).toStdString() << ": " << why.toStdString();
}

void expectSideBySide(QQuickItem* a, QQuickItem* b)
{
    settle();
    expectShown(a);
    expectShown(b);
    if (a == nullptr || b == nullptr)
        return;
    const QRectF overlap = shownRect(a).intersected(shownRect(b));
    EXPECT_TRUE(a->window() != b->window() || overlap.width() <= Slack || overlap.height() <= Slack)
        << describe(a).toStdString() << " at " << rectText(shownRect(a)).toStdString() << " and "
        << describe(b).toStdString() << " at " << rectText(shownRect(b)).toStdString() << " overlap by "
        << rectText(overlap).toStdString();
}

void expectDialogOnScreen(const QString& title)
{
    QQuickItem* frame = nullptr;
    try {
        frame = dialog(title);
    } catch (const NotShown& e) {
        ADD_FAILURE() << e.what();
        return;
    }
    expectShown(frame);
    QQuickWindow* window = frame->window();
    const QRectF screen = window->screen()->geometry();
    const QRectF drawn = shownRect(frame).translated(window->position());
    EXPECT_TRUE(inside(drawn, screen)) << "the dialog \"" << title.toStdString() << "\" lies at "
                                       << rectText(drawn).toStdString() << ", the screen is "
                                       << rectText(screen).toStdString();
}

bool seenAsDrawn(QQuickWindow* window, const QRect& local, int cells)
{
    const QImage own = window->grabWindow().copy(local).convertToFormat(QImage::Format_RGB32);
    const QRect global = local.translated(window->position());
    const QImage seen = window->screen()
                            ->grabWindow(0, global.x(), global.y(), global.width(), global.height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    if (own.isNull() || seen.isNull())
        return false;
    const QImage a = own.scaled(cells, cells, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage b = seen.scaled(cells, cells, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int differing = 0;
    for (int y = 0; y < cells; ++y) {
        for (int x = 0; x < cells; ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int d = std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            if (d > 48)
                ++differing;
        }
    }
    return differing <= cells * cells / 10;
}

bool uncovered(QQuickWindow* window)
{
    if (window == nullptr || !window->isVisible() || !window->isExposed() || window->screen() == nullptr)
        return false;
    // Frames drawn first, so that both pictures are of the same content.
    window->update();
    waitUntil([] { return false; }, 60ms);
    // Coarse cells: text rendering and the frame's edge differ by a few pixels.
    return seenAsDrawn(window, QRect(QPoint(0, 0), window->size()), 12);
}

namespace {

struct DrawnText {
    QQuickItem* item;
    QRectF rect;
    // A tool tip is drawn over what the pointer rests on by design.
    bool inToolTip;
};

bool insideToolTip(QQuickItem* item)
{
    for (QQuickItem* up = item; up != nullptr; up = up->parentItem()) {
        // A popup's item is a child object of the popup.
        if (up->parent() != nullptr && up->parent()->inherits("QQuickToolTip"))
            return true;
    }
    return false;
}

QList<DrawnText> drawnTexts(QQuickItem* within)
{
    QList<DrawnText> texts;
    walk(within, [&](QObject* object) {
        auto* item = qobject_cast<QQuickItem*>(object);
        if (item == nullptr || !item->isVisible())
            return Visit::Skip;
        if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty()
            && whyNotShown(item, within).isEmpty()) {
            // Where the glyphs are drawn, cut by the clipping ancestors.
            // (Qt's text bounding rectangle leaves out the padding.)
            const QPointF padding(item->property("leftPadding").toReal(), item->property("topPadding").toReal());
            QRectF glyphs = item->mapRectToScene(item->boundingRect().translated(padding));
            if (item->clip())
                glyphs = glyphs.intersected(sceneRect(item));
            for (QQuickItem* up = item->parentItem(); up != nullptr; up = up->parentItem()) {
                if (up->clip())
                    glyphs = glyphs.intersected(sceneRect(up));
            }
            if (!glyphs.isEmpty())
                texts.append({item, glyphs, insideToolTip(item)});
        }
        return Visit::Descend;
    });
    return texts;
}

} // namespace

QStringList textOverlaps(QQuickItem* within)
{
    if (within == nullptr)
        return {};
    const Item kept(within);
    settle();
    if (!kept)
        return {};
    const QList<DrawnText> texts = drawnTexts(within);
    QStringList overlaps;
    for (int i = 0; i < texts.size(); ++i) {
        for (int j = i + 1; j < texts.size(); ++j) {
            if (texts[i].inToolTip != texts[j].inToolTip)
                continue;
            const QRectF overlap = texts[i].rect.intersected(texts[j].rect);
            // Glyph boxes of neighbouring lines may touch by a pixel or two.
            if (overlap.width() > 2 && overlap.height() > 2)
                overlaps << QStringLiteral("%1 at %2 and %3 at %4")
                                .arg(describe(texts[i].item), rectText(texts[i].rect), describe(texts[j].item),
                                     rectText(texts[j].rect));
        }
    }
    return overlaps;
}

void expectNoTextOverlap(QQuickItem* within)
{
    // A view that is filled again may show a frame of old and new rows
    // under load; what a user can read over is what stays.
    QStringList overlaps;
    waitUntil([&] {
        overlaps = textOverlaps(within);
        return overlaps.isEmpty();
    }, 2s);
    EXPECT_TRUE(overlaps.isEmpty()) << "text drawn over text inside " << describe(within).toStdString() << ":\n  "
                                    << overlaps.join(QStringLiteral("\n  ")).toStdString();
}

QStringList shownTexts(QQuickItem* within)
{
    // The frames waited for may delete what the caller found before.
    const Item kept(within);
    settle();
    if (!kept)
        return {};
    QList<DrawnText> texts = drawnTexts(within);
    std::stable_sort(texts.begin(), texts.end(),
                     [](const DrawnText& a, const DrawnText& b) { return readsBefore(a.rect, b.rect); });
    QStringList list;
    for (const DrawnText& text : texts)
        list << shownText(text.item);
    return list;
}

QString rectText(const QRectF& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString describe(QQuickItem* item)
{
    if (item == nullptr)
        return QStringLiteral("(nothing)");
    QString name = QString::fromLatin1(item->metaObject()->className());
    name = name.section(QStringLiteral("_QML"), 0, 0).section(QStringLiteral("::"), -1);
    if (!item->objectName().isEmpty())
        name += QStringLiteral(" \"") + item->objectName() + QLatin1Char('"');
    const QString text = shownText(item);
    if (!text.isEmpty())
        name += QStringLiteral(" '") + text.left(40) + QLatin1Char('\'');
    return name;
}

namespace {

// The popup an item is drawn in (dialogs are popups too), or null.
QQuickItem* drawnInPopup(QQuickItem* item)
{
    for (QQuickItem* at = item; at != nullptr; at = at->parentItem()) {
        if (QByteArray(at->metaObject()->className()).contains("PopupItem"))
            return at;
    }
    return nullptr;
}

} // namespace

Item entryUnder(QQuickItem* opener, const QString& text)
{
    Item found;
    // On the screen: the list may be drawn in a window of its own.
    const auto onScreen = [](QQuickItem* item) { return shownRect(item).translated(item->window()->position()); };
    const QRectF at = onScreen(opener);
    QQuickItem* openerPopup = drawnInPopup(opener);
    waitUntil([&] {
        qreal nearest = 1e9;
        for (QQuickItem* item : allShown(text)) {
            if (drawnInPopup(item) == openerPopup)
                continue;
            const QRectF r = onScreen(item);
            const qreal below = r.top() - at.bottom();
            if (item->isEnabled() && below >= -1 && below < nearest && r.left() >= at.left() - 40 && r.left() <= at.right()) {
                nearest = below;
                found = item;
            }
        }
        return !found.isNull();
    });
    if (!found)
        throw NotShown(QStringLiteral("no \"%1\" opened under %2").arg(text, describe(opener)).toStdString());
    return found;
}

Item sizeWizardFrames(QQuickItem* configuration, const QString& kind)
{
    click(button(QStringLiteral("Change Intercom Size"), configuration));
    expectDialogOnScreen(QStringLiteral("NEW INTERCOM SIZE"));
    Item kinds = dialog(QStringLiteral("NEW INTERCOM SIZE"));
    click(shown(kind, kinds));
    click(button(QStringLiteral("Next >>"), kinds));
    expectDialogOnScreen(QStringLiteral("INTERCOM SIZE"));
    return shown(QStringLiteral("sizeFrameList"), dialog(QStringLiteral("INTERCOM SIZE")));
}

Item configurationWindow(const QString& entry, const QString& title)
{
    openConfigurationEntry(entry);
    expectDialogOnScreen(title);
    return dialog(title);
}

QString litMenuEntry()
{
    QQuickItem* item = keyboardItem();
    if (item == nullptr || !item->inherits("QQuickMenuItem") || !item->property("highlighted").toBool())
        return QString();
    return item->property("text").toString();
}

namespace {

// What stands open in the windows' overlays, and which window has the
// keyboard: said when a menu the keys should have opened is not lit.
QString openPopups()
{
    QStringList open;
    for (QWindow* window : QGuiApplication::allWindows()) {
        auto* quick = qobject_cast<QQuickWindow*>(window);
        if (quick == nullptr || !quick->isVisible() || quick->contentItem()->parentItem() == nullptr)
            continue;
        for (QQuickItem* layer : quick->contentItem()->parentItem()->childItems()) {
            if (!layer->inherits("QQuickOverlay"))
                continue;
            for (QQuickItem* popup : layer->childItems()) {
                if (popup->isVisible())
                    open << describe(popup);
            }
        }
    }
    QWindow* focus = QGuiApplication::focusWindow();
    return QStringLiteral("open: [%1]; keyboard window: %2")
        .arg(open.join(QStringLiteral(", ")),
             focus == nullptr ? QStringLiteral("none")
                              : (focus == mainWindow() ? QStringLiteral("the main window") : focus->title()));
}

} // namespace

void downToMenuEntry(const QString& entry, int most)
{
    if (!waitUntil([] { return !litMenuEntry().isEmpty(); }))
        throw NotShown("no menu entry is lit; the keyboard is at " + describe(keyboardItem()).toStdString() + "; "
                       + openPopups().toStdString());
    for (int i = 0; i < most && litMenuEntry() != entry; ++i) {
        const QString before = litMenuEntry();
        key(Qt::Key_Down);
        waitUntil([&] { return litMenuEntry() != before; }, 2s);
    }
    if (litMenuEntry() != entry)
        throw NotShown(QStringLiteral("Down never lit \"%1\" in the menu; lit: \"%2\"")
                           .arg(entry, litMenuEntry())
                           .toStdString());
}

void chooseFromMainMenuByKeys(const QStringList& path)
{
    key(Qt::Key_Alt);
    for (int i = 0; i < path.size(); ++i) {
        downToMenuEntry(path[i]);
        if (i + 1 == path.size()) {
            key(Qt::Key_Return);
            break;
        }
        // The submenu opens with its first entry lit.
        key(Qt::Key_Right);
        if (!waitUntil([&] { return !litMenuEntry().isEmpty() && litMenuEntry() != path[i]; }))
            throw NotShown("Right opened no submenu of " + path[i].toStdString());
    }
}

Item configurationWindowByKeys(const QString& entry, const QString& title)
{
    chooseFromMainMenuByKeys({QStringLiteral("Intercom Configuration"), entry});
    expectDialogOnScreen(title);
    return dialog(title);
}

Item partyLineCountTyped(QQuickItem* configuration, const QString& from, const QString& to)
{
    Item partyLines = shown(QStringLiteral("count_partyLineCount"), configuration);
    if (!waitUntil([&] { return partyLines && shownText(partyLines) == from; }))
        throw NotShown(QStringLiteral("the party-line count shows \"%1\", not \"%2\"")
                           .arg(partyLines ? shownText(partyLines) : QStringLiteral("(closed)"), from)
                           .toStdString());
    // Typed over the selected count; leaving the box sends it.
    click(partyLines);
    type(to);
    key(Qt::Key_Tab);
    return partyLines;
}

Item testedAs(QQuickItem* window, const QString& resultsTitle, const QString& verdict)
{
    click(button(QStringLiteral("Test"), window));
    expectDialogOnScreen(resultsTitle);
    Item results = dialog(resultsTitle);
    Item result = shown(QStringLiteral("resultText"), results);
    if (!waitUntil([&] { return result && shownText(result) == verdict; }))
        throw NotShown(QStringLiteral("%1 says \"%2\", not \"%3\"")
                           .arg(resultsTitle, result ? shownText(result) : QStringLiteral("(closed)"), verdict)
                           .toStdString());
    return results;
}

void applyConfirmed(QQuickItem* window)
{
    // The window's document unloads as it closes.
    Item watched(window);
    Item apply = shown(QStringLiteral("applyButton"), window);
    if (!waitUntil([&] { return apply && apply->isEnabled(); }))
        throw NotShown(QStringLiteral("Apply stays disabled in %1").arg(describe(window)).toStdString());
    click(apply);
    expectDialogOnScreen(QStringLiteral("Warning"));
    click(button(QStringLiteral("Change Intercom Settings"), dialog(QStringLiteral("Warning"))));
    gone(watched);
}

void changeSettingsByKeys()
{
    expectDialogOnScreen(QStringLiteral("Warning"));
    Item warning = dialog(QStringLiteral("Warning"));
    expectKeyboardOn(shown(QStringLiteral("cancelButton"), warning));
    key(Qt::Key_Tab);
    Item change = shown(QStringLiteral("applyButton"), warning);
    EXPECT_EQ(shownTexts(change), QStringList{QStringLiteral("Change Intercom Settings")});
    expectKeyboardOn(change);
    key(Qt::Key_Return);
    gone(warning);
}

void expectSingleFrameSize(QQuickItem* configuration, int ports)
{
    const QString count = QString::number(ports);
    Item summary = shown(QStringLiteral("portCountText"), configuration);
    EXPECT_TRUE(waitUntil([&] { return shownText(summary) == QStringLiteral("PORTS  ") + count; }))
        << shownText(summary).toStdString();
    shown(QStringLiteral("1 - ") + count, shown(QStringLiteral("frameList"), configuration));
    gone(QStringLiteral("sizeChangeMark"), configuration);
}

bool replaceInWorkbook(const QString& path, const QString& from, const QString& to)
{
    const QString script = QStringLiteral(
        "import sys, zipfile, shutil\n"
        "src, old, new = sys.argv[1], bytes.fromhex(sys.argv[2]), bytes.fromhex(sys.argv[3])\n"
        "tmp = src + '.edit'\n"
        "with zipfile.ZipFile(src) as a, zipfile.ZipFile(tmp, 'w', zipfile.ZIP_DEFLATED) as b:\n"
        "    for item in a.infolist():\n"
        "        data = a.read(item.filename)\n"
        "        if item.filename.startswith('xl/'):\n"
        "            data = data.replace(b'>' + old + b'<', b'>' + new + b'<')\n"
        "        b.writestr(item, data)\n"
        "shutil.move(tmp, src)\n");
    // The texts go as the hex of their UTF-8, whatever the locale makes of arguments.
    const auto hex = [](const QString& text) { return QString::fromLatin1(text.toUtf8().toHex()); };
    return QProcess::execute(QStringLiteral("python3"), {QStringLiteral("-c"), script, path, hex(from), hex(to)}) == 0;
}

} // namespace acceptance
