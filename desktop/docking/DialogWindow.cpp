#include "docking/DialogWindow.h"

#include "docking/DockRegistry.h"
#include "docking/DockingArea.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>
#include <QQuickItem>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <memory>

namespace zorvan_desktopclient {
namespace docking {

namespace {

// The dialog windows no dialog holds. Each one is the child of its engine
// and goes with it, so the list keeps them weakly.
QList<QPointer<DialogWindow>>& freeWindows()
{
    static QList<QPointer<DialogWindow>> windows;
    return windows;
}

// The item a popup is drawn over when no window of its own holds it: the
// nearest item among its parents, as the popup itself finds it.
QQuickItem* declaredParentItem(QObject* popup)
{
    for (QObject* up = popup->parent(); up != nullptr; up = up->parent()) {
        if (auto* item = qobject_cast<QQuickItem*>(up))
            return item;
        if (auto* window = qobject_cast<QQuickWindow*>(up))
            return window->contentItem();
    }
    return nullptr;
}

} // namespace

DialogWindow::DialogWindow(QQmlEngine* engine) : QQuickWindow()
{
    // QObject's parent, not the window's: the window stays top-level.
    QObject::setParent(engine);
    setFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // A window it blocks that takes the keyboard (raised by the window system,
    // shown after it) hands it on to the dialog, as the keys could not reach it.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        if (focus != nullptr && focus != this && isVisible() && QGuiApplication::modalWindow() == this)
            requestActivate();
    });
}

DialogWindow* DialogWindow::take(QQmlEngine* engine)
{
    QList<QPointer<DialogWindow>>& windows = freeWindows();
    windows.removeAll(nullptr);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        if (windows.at(i)->QObject::parent() == engine) {
            DialogWindow* window = windows.takeAt(i);
            window->free_ = false;
            // Shown again in a window system's window of its own, not in the
            // one it was hidden in a moment ago: a window manager may still
            // be withdrawing that one, and would place it anew.
            if (window->handle() != nullptr)
                window->destroy();
            return window;
        }
    }
    return new DialogWindow(engine);
}

void DialogWindow::prepare(QQmlEngine* engine, QQuickWindow* after, const QUrl& sample)
{
    if (engine == nullptr || after == nullptr)
        return;
    const QPointer<QQmlEngine> forEngine = engine;
    const auto needed = [forEngine] {
        if (!forEngine || QCoreApplication::closingDown() || forEngine->property("dialogWindowPrepared").toBool())
            return false;
        const QList<QPointer<DialogWindow>>& windows = freeWindows();
        return std::none_of(windows.begin(), windows.end(),
                            [&](const QPointer<DialogWindow>& w) { return w && w->QObject::parent() == forEngine; });
    };
    if (!needed())
        return;
    // After the frame, not before it: the window it follows (a chooser just
    // shown) is drawn first, and the user sees it no later. frameSwapped
    // comes queued from the render thread, maybe several times: the flag,
    // not the disconnect, makes this run once.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(after, &QQuickWindow::frameSwapped, engine, [forEngine, once, needed, sample] {
        disconnect(*once);
        if (!needed())
            return;
        forEngine->setProperty("dialogWindowPrepared", true);
        auto* window = new DialogWindow(forEngine);
        // Left alone by the window system, never given the keyboard or the
        // pointer, and wholly off the screens.
        window->setFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                         | Qt::WindowTransparentForInput);
        window->takesKeyboard_ = false;
        QRect desktop;
        for (QScreen* screen : QGuiApplication::screens())
            desktop |= screen->geometry();
        const QSize size(400, 120);
        window->setGeometry(QRect(desktop.topLeft() - QPoint(size.width() + 64, size.height() + 64), size));
        QQmlComponent component(forEngine, sample);
        const QPointer<QObject> drawn = component.create();
        if (auto* item = qobject_cast<QQuickItem*>(drawn.data())) {
            item->setParent(window);
            item->setParentItem(window->contentItem());
            item->setSize(size);
        } else {
            delete drawn.data();
            qWarning() << "Dialog window sample not made:" << component.errorString();
        }
        const auto done = std::make_shared<bool>(false);
        const QPointer<DialogWindow> held = window;
        const auto finish = [held, drawn, done] {
            if (*done || !held)
                return;
            *done = true;
            if (drawn)
                drawn->deleteLater();
            held->giveBack();
            // Its window system's window goes now, while the user still
            // chooses, not later in the middle of what the choice starts.
            if (held->handle() != nullptr)
                held->destroy();
        };
        connect(window, &QQuickWindow::frameSwapped, window, finish, Qt::QueuedConnection);
        // A window never drawn (no display to draw on) is not waited for.
        QTimer::singleShot(2000, window, finish);
        window->show();
    }, Qt::QueuedConnection);
}

void DialogWindow::giveBack()
{
    if (free_)
        return;
    setDialog(nullptr);
    if (isVisible()) {
        hide();
        giveBackTheKeyboard();
    }
    focusBefore_.clear();
    setTransientParent(nullptr);
    setModality(Qt::NonModal);
    setTitle(QString());
    // Made anew as a dialog's window when it shows again (take).
    setFlags(Qt::Dialog | Qt::FramelessWindowHint);
    takesKeyboard_ = true;
    free_ = true;
    freeWindows().append(this);
    // Its window system's window goes as well, from the event loop, not
    // while the dialog's own event handling may still be under way.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (free_ && handle() != nullptr)
                destroy();
        },
        Qt::QueuedConnection);
}

void DialogWindow::setDialog(QObject* dialog)
{
    dialog_ = dialog;
}

// Later, not while the dialog's items go: the window that takes the keyboard
// hands it to its focused item at once, which may be one of them.
void DialogWindow::giveBackTheKeyboard()
{
    // A window that never took it has nothing to give back.
    if (!takesKeyboard_)
        return;
    // The window that had it, else the one it came from (none had it yet),
    // whichever is still shown by then: a dialog window that had it may
    // have been given back since.
    QPointer<QWindow> before = focusBefore_.data();
    QPointer<QWindow> origin = transientParent();
    QPointer<QWindow> self = this;
    focusBefore_.clear();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [before, origin, self] {
            // A dialog shown since has it.
            QWindow* focus = QGuiApplication::focusWindow();
            if (focus != nullptr && focus != self && focus->isVisible() && qobject_cast<DialogWindow*>(focus) != nullptr)
                return;
            for (const QPointer<QWindow>& back : {before, origin}) {
                if (back && back != self && back->isVisible()) {
                    back->requestActivate();
                    return;
                }
            }
        },
        Qt::QueuedConnection);
}

QWindow* DialogWindow::originOf(QObject* object, QWindow* besides)
{
    for (QObject* up = object; up != nullptr; up = up->parent()) {
        if (auto* item = qobject_cast<QQuickItem*>(up)) {
            if (item->window() != nullptr && item->window() != besides)
                return item->window();
        } else if (auto* window = qobject_cast<QWindow*>(up)) {
            if (window != besides)
                return window;
        } else if (up->inherits("QQuickPopup")) {
            // A dialog opened from a dialog lies over that dialog's window.
            auto* over = up->property("parent").value<QQuickItem*>();
            if (over != nullptr && over->window() != nullptr && over->window() != besides)
                return over->window();
        }
    }
    QWindow* focus = QGuiApplication::focusWindow();
    if (focus != nullptr && focus != besides)
        return focus;
    const QList<DockingArea*> areas = DockRegistry::instance()->areas();
    return areas.isEmpty() ? nullptr : areas.first()->window();
}

QSize DialogWindow::wantedSize() const
{
    if (!dialog_)
        return size();
    const int width = int(std::ceil(dialog_->property("width").toReal()));
    const int height = int(std::ceil(dialog_->property("height").toReal()));
    return QSize(std::max(width, 1), std::max(height, 1));
}

void DialogWindow::present()
{
    if (!dialog_)
        return;
    QWindow* origin = originOf(dialog_->parent(), this);
    if (!isVisible()) {
        focusBefore_ = QGuiApplication::focusWindow();
        setTransientParent(origin);
        setModality(dialog_->property("modal").toBool() ? Qt::ApplicationModal : Qt::NonModal);
    }
    QScreen* over = origin != nullptr ? origin->screen() : QGuiApplication::primaryScreen();
    const QRect available = over != nullptr ? over->availableGeometry() : QRect();
    QRect placed(QPoint(), wantedSize());
    if (available.isValid())
        placed.setSize(placed.size().boundedTo(available.size()));
    placed.moveCenter(origin != nullptr ? origin->geometry().center() : available.center());
    if (available.isValid()) {
        placed.moveLeft(std::clamp(placed.left(), available.left(), available.right() - placed.width() + 1));
        placed.moveTop(std::clamp(placed.top(), available.top(), available.bottom() - placed.height() + 1));
    }
    setGeometry(placed);
    // Laid out now, not at the first resize event, so the first frame shows all of it.
    contentItem()->setSize(placed.size());
    show();
    requestActivate();
}

QRect DialogWindow::presentAt(const QRect& global, QWindow* origin, bool takesKeyboard)
{
    if (!isVisible()) {
        takesKeyboard_ = takesKeyboard;
        focusBefore_ = takesKeyboard ? QGuiApplication::focusWindow() : nullptr;
        // A window that takes no keyboard is one the window system leaves
        // alone: mapped above every other and never activated.
        setFlags(takesKeyboard ? (Qt::Dialog | Qt::FramelessWindowHint)
                               : (Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus));
        setTransientParent(origin);
        setModality(Qt::NonModal);
    }
    const QRect placed = placeAt(global);
    // Its items take the keys handed on to it before the window system
    // gives it the keyboard.
    if (takesKeyboard_)
        contentItem()->setFocus(true);
    show();
    if (takesKeyboard_)
        requestActivate();
    return placed;
}

QRect DialogWindow::placeAt(const QRect& global)
{
    QScreen* over = QGuiApplication::screenAt(global.center());
    if (over == nullptr && transientParent() != nullptr)
        over = transientParent()->screen();
    if (over == nullptr)
        over = QGuiApplication::primaryScreen();
    const QRect available = over != nullptr ? over->availableGeometry() : QRect();
    QRect placed = global;
    placed.setSize(placed.size().expandedTo(QSize(1, 1)));
    if (available.isValid()) {
        placed.setSize(placed.size().boundedTo(available.size()));
        placed.moveLeft(std::clamp(placed.left(), available.left(), available.right() - placed.width() + 1));
        placed.moveTop(std::clamp(placed.top(), available.top(), available.bottom() - placed.height() + 1));
    }
    if (placed != geometry())
        setGeometry(placed);
    contentItem()->setSize(placed.size());
    return placed;
}

QQuickItem* DialogWindow::anchorItem()
{
    if (!anchor_)
        anchor_ = new QQuickItem(contentItem());
    return anchor_;
}

void DialogWindow::dismiss()
{
    if (!isVisible() || (dialog_ && dialog_->property("visible").toBool()))
        return;
    hide();
    // The window system would give the keyboard to the window this one is
    // transient for; the user goes on where he was.
    giveBackTheKeyboard();
}

// Whether the item lies in a popup other than this window's dialog: a
// popup's item has the popup for its parent object.
bool DialogWindow::inOtherPopup(const QQuickItem* item) const
{
    for (; item != nullptr; item = item->parentItem()) {
        const QObject* owner = item->parent();
        if (owner != nullptr && item->inherits("QQuickPopupItem"))
            return owner != dialog_;
    }
    return false;
}

// A popup's own Escape shortcut looks for its window through the popup's
// parents, which lead to the window it came from, not to this one, the one
// with the keyboard: Escape is taken here, before the items, as that
// shortcut would take it. Popups opened inside the dialog (menus, lists)
// have taken theirs by then.
bool DialogWindow::event(QEvent* event)
{
    constexpr int CloseOnEscape = 0x10; // QQuickPopup::CloseOnEscape
    if (event->type() == QEvent::KeyPress && dialog_ && dialog_->property("visible").toBool()
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
        && (dialog_->property("closePolicy").toInt() & CloseOnEscape) != 0) {
        // A menu or list open over the dialog takes its Escape and closes
        // alone; from the dialog's own items Escape closes the dialog.
        if (!inOtherPopup(activeFocusItem())) {
            QMetaObject::invokeMethod(dialog_, "close");
            event->accept();
            return true;
        }
    }
    return QQuickWindow::event(event);
}

void DialogWindow::fit()
{
    if (!isVisible())
        return;
    QSize wanted = wantedSize();
    if (screen() != nullptr)
        wanted = wanted.boundedTo(screen()->availableGeometry().size());
    if (wanted != size())
        resize(wanted);
}

void DialogWindows::prepare(QQuickWindow* after, const QUrl& sample) const
{
    DialogWindow::prepare(after != nullptr ? qmlEngine(after) : nullptr, after, sample);
}

DialogHost::DialogHost(QObject* parent) : QObject(parent) {}

// Gone with its dialog (its child), or before it: the window is given back
// either way, and a dialog still there is drawn where it was declared again.
DialogHost::~DialogHost()
{
    release();
}

void DialogHost::setDialog(QObject* dialog)
{
    if (dialog == dialog_)
        return;
    release();
    dialog_ = dialog;
    if (dialog_) {
        QQmlEngine* engine = qmlEngine(dialog_);
        window_ = DialogWindow::take(engine != nullptr ? engine : qmlEngine(this));
        window_->setColor(color_);
        window_->setTitle(title_);
        window_->setDialog(dialog_);
        // Drawn in the window's overlay from now on: the popup's window is
        // that of its parent item.
        dialog_->setProperty("parent", QVariant::fromValue(window_->contentItem()));
        connect(dialog_, &QObject::destroyed, this, &DialogHost::release);
        connect(dialog_, SIGNAL(aboutToShow()), this, SLOT(present()));
        connect(dialog_, SIGNAL(closed()), this, SLOT(dismiss()));
        connect(dialog_, SIGNAL(visibleChanged()), this, SLOT(dismiss()));
        connect(dialog_, SIGNAL(widthChanged()), this, SLOT(fit()));
        connect(dialog_, SIGNAL(heightChanged()), this, SLOT(fit()));
    }
    emit dialogChanged();
    emit windowChanged();
}

void DialogHost::release()
{
    if (!window_)
        return;
    DialogWindow* window = window_;
    window_.clear();
    if (dialog_) {
        disconnect(dialog_, nullptr, this, nullptr);
        if (dialog_->property("visible").toBool())
            QMetaObject::invokeMethod(dialog_, "close");
        // Given back to where it was declared before the window is free for
        // another dialog.
        if (dialog_->property("parent").value<QQuickItem*>() == window->contentItem())
            dialog_->setProperty("parent", QVariant::fromValue(declaredParentItem(dialog_)));
    }
    window->giveBack();
}

void DialogHost::setColor(const QColor& color)
{
    if (color == color_)
        return;
    color_ = color;
    if (window_)
        window_->setColor(color_);
    emit colorChanged();
}

void DialogHost::setTitle(const QString& title)
{
    if (title == title_)
        return;
    title_ = title;
    if (window_)
        window_->setTitle(title_);
    emit titleChanged();
}

void DialogHost::present()
{
    if (window_)
        window_->present();
}

void DialogHost::dismiss()
{
    if (window_)
        window_->dismiss();
}

void DialogHost::fit()
{
    if (window_)
        window_->fit();
}

} // namespace docking
} // namespace zorvan_desktopclient
