#include "docking/PopupWindows.h"

#include "docking/DialogWindow.h"

#include <QCoreApplication>
#include <QDynamicPropertyChangeEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace zorvan_desktopclient {
namespace docking {

namespace {

// Qt keeps a window's popup overlay in this property of the window, set as
// it makes the overlay (when the first popup of the window is declared).
constexpr const char* OverlayProperty = "_q_QQuickOverlay";

// QQuickPopup::ClosePolicy
constexpr int CloseOnPressOutside = 0x01;
constexpr int CloseOnPressOutsideParent = 0x02;
constexpr int CloseOnReleaseOutside = 0x04;
constexpr int CloseOnReleaseOutsideParent = 0x08;

QQuickItem* overlayOf(const QQuickWindow* window)
{
    return window != nullptr ? window->property(OverlayProperty).value<QQuickItem*>() : nullptr;
}

// The item a popup is drawn as: its child, which Qt puts into the overlay.
QQuickItem* popupItemOf(const QObject* popup)
{
    for (QObject* child : popup->children()) {
        if (child->inherits("QQuickPopupItem"))
            return qobject_cast<QQuickItem*>(child);
    }
    return nullptr;
}

// A combo box's list: the box keeps the keyboard and moves through the list.
bool isDropDownOfItsControl(const QObject* popup)
{
    const QObject* control = popup->parent();
    return control != nullptr && control->inherits("QQuickComboBox")
           && control->property("popup").value<QObject*>() == popup;
}

bool takesKeyboard(const QObject* popup)
{
    return !popup->inherits("QQuickToolTip") && !isDropDownOfItsControl(popup);
}

// Whether `ancestor` is `window` or a window it is stacked above as a
// transient (the main window under its floating docks and dialogs).
bool isOrUnder(const QWindow* ancestor, const QWindow* window)
{
    for (const QWindow* at = window; at != nullptr; at = at->transientParent()) {
        if (at == ancestor)
            return true;
    }
    return false;
}

// Another shown window of the program lies over part of `global`, or the
// popup does not fit inside the window it would be drawn in.
bool coveredOrCut(const QRect& global, const QWindow* origin)
{
    if (!origin->geometry().contains(global))
        return true;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (const QWindow* other : windows) {
        if (!other->isVisible() || isOrUnder(other, origin))
            continue;
        if (other->geometry().intersects(global))
            return true;
    }
    return false;
}

QColor backgroundColourOf(const QObject* popup)
{
    const auto* background = popup->property("background").value<QQuickItem*>();
    const QColor colour = background != nullptr ? background->property("color").value<QColor>() : QColor();
    return colour.isValid() && colour.alpha() > 0 ? colour : QColor(Qt::black);
}

} // namespace

PopupWindows*& PopupWindows::self()
{
    static PopupWindows* watcher = nullptr;
    return watcher;
}

void PopupWindows::install()
{
    if (self() != nullptr || QCoreApplication::instance() == nullptr)
        return;
    self() = new PopupWindows();
}

bool PopupWindows::hosts(const QObject* popup)
{
    return self() != nullptr && self()->hosted_.contains(popup);
}

PopupWindows::PopupWindows() : QObject(QCoreApplication::instance())
{
    QCoreApplication::instance()->installEventFilter(this);
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (auto* quick = qobject_cast<QQuickWindow*>(window))
            watchWindow(quick);
    }
}

void PopupWindows::watchWindow(QQuickWindow* window)
{
    if (QQuickItem* overlay = overlayOf(window))
        watchOverlay(overlay);
}

void PopupWindows::watchOverlay(QQuickItem* overlay)
{
    if (watched_.contains(overlay))
        return;
    watched_.insert(overlay, true);
    connect(overlay, &QQuickItem::childrenChanged, this, &PopupWindows::overlayChanged);
    connect(overlay, &QObject::destroyed, this, [this, overlay] { watched_.remove(overlay); });
    overlayChanged();
}

// A popup enters its window's overlay as it opens, before it becomes
// visible: watched from then on, this opening included.
void PopupWindows::overlayChanged()
{
    auto* overlay = qobject_cast<QQuickItem*>(sender());
    if (overlay == nullptr)
        return;
    const QList<QQuickItem*> items = overlay->childItems();
    for (QQuickItem* item : items) {
        QObject* popup = item->parent();
        if (popup == nullptr || !item->inherits("QQuickPopupItem") || !popup->inherits("QQuickPopup")
            || watched_.contains(popup))
            continue;
        watched_.insert(popup, true);
        connect(popup, SIGNAL(visibleChanged()), this, SLOT(visibilityChanged()));
        connect(popup, SIGNAL(closed()), this, SLOT(closed()));
        connect(popup, &QObject::destroyed, this, [this, popup] {
            watched_.remove(popup);
            release(popup);
        });
    }
}

// Qt has placed the popup in its window (kept inside that window where the
// popup asks for it) by the time it tells that it became visible, and draws
// nothing of it before the next frame: the place is known, and it moves to
// a window of its own without being seen where it was.
void PopupWindows::visibilityChanged()
{
    QObject* popup = sender();
    if (popup == nullptr || hosted_.contains(popup) || !popup->property("visible").toBool())
        return;
    auto* declared = popup->property("parent").value<QQuickItem*>();
    QQuickItem* item = popupItemOf(popup);
    QQuickWindow* origin = item != nullptr ? item->window() : nullptr;
    if (declared == nullptr || origin == nullptr)
        return;
    // A dialog has a window of its own already; a modal popup blocks its
    // own window, which it would no longer lie in.
    if (auto* dialogWindow = qobject_cast<DialogWindow*>(origin); dialogWindow != nullptr && dialogWindow->dialog() == popup)
        return;
    if (popup->property("modal").toBool())
        return;
    const QRect drawn = QRectF(item->mapToGlobal(QPointF(0, 0)), item->size()).toAlignedRect();
    if (drawn.isEmpty() || !coveredOrCut(drawn, origin))
        return;
    host(popup, declared, item, drawn);
}

void PopupWindows::host(QObject* popup, QQuickItem* declared, QQuickItem* item, const QRect& drawn)
{
    QQmlEngine* engine = qmlEngine(popup);
    if (engine == nullptr)
        engine = qmlEngine(declared);
    QQuickWindow* origin = item->window();
    if (engine == nullptr)
        return;
    Hosted& hosted = hosted_[popup];
    hosted.popup = popup;
    hosted.declaredParent = declared;
    hosted.item = item;
    hosted.window = DialogWindow::take(engine);
    const int policy = popup->property("closePolicy").toInt();
    hosted.pressOutsideCloses = (policy & (CloseOnPressOutside | CloseOnReleaseOutside)) != 0;
    hosted.pressOutsideParentCloses = (policy & (CloseOnPressOutsideParent | CloseOnReleaseOutsideParent)) != 0;
    DialogWindow* window = hosted.window;
    window->setDialog(popup);
    window->setColor(backgroundColourOf(popup));
    // The stand-in lies where the parent lies on the screen, in the
    // coordinates of a window whose top left is where the popup is drawn.
    QQuickItem* anchor = window->anchorItem();
    anchor->setSize(declared->size());
    anchor->setPosition(declared->mapToGlobal(QPointF(0, 0)) - QPointF(drawn.topLeft()));
    window->placeAt(drawn);
    popup->setProperty("parent", QVariant::fromValue(anchor));
    // Qt put the popup into the overlay of the window it came from; it is
    // drawn in this one's.
    QQuickItem* overlay = overlayOf(window);
    if (overlay != nullptr && item->parentItem() != overlay)
        item->setParentItem(overlay);
    for (auto change : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged, &QQuickItem::heightChanged})
        connect(item, change, this, &PopupWindows::refit);
    connect(declared, &QQuickItem::widthChanged, this, &PopupWindows::refit);
    connect(declared, &QQuickItem::heightChanged, this, &PopupWindows::refit);
    connect(declared, &QObject::destroyed, this, &PopupWindows::parentGone);
    window->presentAt(drawn, origin, takesKeyboard(popup));
    place(hosted);
}

// The popup stays at the top left of its window: when Qt moves it (its size
// or its parent's changed), the window moves there instead, kept on the
// screen, and the stand-in by as much the other way.
void PopupWindows::place(Hosted& hosted)
{
    if (!hosted.window || !hosted.item || !hosted.declaredParent)
        return;
    QQuickItem* anchor = hosted.window->anchorItem();
    anchor->setSize(hosted.declaredParent->size());
    const QPointF off = hosted.item->position();
    const QSize size = hosted.item->size().toSize();
    if (off.isNull() && size == hosted.window->size())
        return;
    const QRect wanted(hosted.window->position() + off.toPoint(), size);
    anchor->setPosition(anchor->position() - off);
    hosted.window->placeAt(wanted);
}

void PopupWindows::refit()
{
    for (auto it = hosted_.begin(); it != hosted_.end(); ++it) {
        if (it->item == sender() || it->declaredParent == sender())
            place(*it);
    }
}

void PopupWindows::parentGone()
{
    const QList<const QObject*> popups = hosted_.keys();
    for (const QObject* key : popups) {
        const Hosted& hosted = hosted_.value(key);
        if (hosted.popup && !hosted.declaredParent)
            QMetaObject::invokeMethod(hosted.popup, "close");
    }
}

void PopupWindows::closed()
{
    release(sender());
}

// Back where it was declared once it has closed; its window is given back.
void PopupWindows::release(QObject* popup)
{
    const auto found = hosted_.find(popup);
    if (found == hosted_.end())
        return;
    const Hosted hosted = *found;
    hosted_.erase(found);
    if (hosted.item)
        disconnect(hosted.item, nullptr, this, nullptr);
    if (hosted.popup)
        hosted.popup->setProperty("parent", QVariant::fromValue(hosted.declaredParent.data()));
    if (hosted.declaredParent)
        disconnect(hosted.declaredParent, nullptr, this, nullptr);
    if (hosted.window)
        hosted.window->giveBack();
}

// Whether `window` is `host` or lies over it (a submenu's window, a tool tip
// of the popup): a press there is no press outside the popup.
bool PopupWindows::liesOver(const QWindow* window, const QWindow* host) const
{
    return isOrUnder(host, window);
}

// Keys typed in the window a popup came from before the window system has
// given the keyboard to the popup's own window are the popup's.
QWindow* PopupWindows::keyboardHostOver(const QWindow* window) const
{
    for (auto it = hosted_.cbegin(); it != hosted_.cend(); ++it) {
        const DialogWindow* host = it->window;
        if (host != nullptr && host->isVisible() && host->takesKeyboard() && host != window
            && host->transientParent() == window && QGuiApplication::focusWindow() != host)
            return it->window;
    }
    return nullptr;
}

void PopupWindows::closeOnPressIn(QWindow* window, const QPoint& globalPos)
{
    const QList<Hosted> open = hosted_.values();
    for (const Hosted& hosted : open) {
        if (!hosted.popup || !hosted.window || liesOver(window, hosted.window))
            continue;
        bool closes = hosted.pressOutsideCloses;
        if (!closes && hosted.pressOutsideParentCloses && hosted.declaredParent) {
            const QRectF parent(hosted.declaredParent->mapToGlobal(QPointF(0, 0)), hosted.declaredParent->size());
            closes = !parent.contains(globalPos);
        }
        if (closes)
            QMetaObject::invokeMethod(hosted.popup, "close");
    }
}

bool PopupWindows::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DynamicPropertyChange:
        if (static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == OverlayProperty) {
            if (auto* window = qobject_cast<QQuickWindow*>(watched))
                watchWindow(window);
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (!hosted_.isEmpty()) {
            if (auto* window = qobject_cast<QWindow*>(watched)) {
                if (QWindow* host = keyboardHostOver(window)) {
                    QCoreApplication::sendEvent(host, event);
                    return true;
                }
            }
        }
        break;
    case QEvent::MouseButtonPress:
        if (!hosted_.isEmpty()) {
            if (auto* window = qobject_cast<QWindow*>(watched))
                closeOnPressIn(window, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace docking
} // namespace zorvan_desktopclient
