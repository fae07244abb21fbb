#include "docking/DialogWindow.h"

#include "docking/DockRegistry.h"
#include "docking/DockingArea.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace zorvan_desktopclient {
namespace docking {

DialogWindow::DialogWindow(QWindow* parent) : QQuickWindow(parent)
{
    setFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // A window it blocks that takes the keyboard (raised by the window system,
    // shown after it) hands it on to the dialog, as the keys could not reach it.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
        if (focus != nullptr && focus != this && isVisible() && QGuiApplication::modalWindow() == this)
            requestActivate();
    });
}

// Deleted while shown (its dialog's document unloaded): the keyboard goes
// back as it does when it hides.
DialogWindow::~DialogWindow()
{
    if (isVisible())
        giveBackTheKeyboard();
}

// Later, not while the dialog's items go: the window that takes the keyboard
// hands it to its focused item at once, which may be one of them.
void DialogWindow::giveBackTheKeyboard()
{
    // No window had it (none was activated yet): the one it came from.
    QPointer<QWindow> back = focusBefore_ ? focusBefore_.data() : transientParent();
    focusBefore_.clear();
    if (!back || back == this)
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [back] {
            if (back && back->isVisible())
                back->requestActivate();
        },
        Qt::QueuedConnection);
}

void DialogWindow::setDialog(QObject* dialog)
{
    if (dialog == dialog_)
        return;
    if (dialog_)
        disconnect(dialog_, nullptr, this, nullptr);
    dialog_ = dialog;
    if (dialog_) {
        // Not deleted with the dialog's children: a dialog goes (its
        // document unloaded) in the middle of a click on its own button, and
        // a window deleted inside the window system's handling of its events
        // takes that handling with it. It goes from the event loop once the
        // dialog has gone.
        // QWindow::setParent(nullptr) leaves a top-level window's owner as it is.
        QObject::setParent(nullptr);
        QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
        connect(dialog_, &QObject::destroyed, this, &QObject::deleteLater);
        // Drawn in this window's overlay from now on: the popup's window is
        // that of its parent item.
        dialog_->setProperty("parent", QVariant::fromValue(contentItem()));
        connect(dialog_, SIGNAL(aboutToShow()), this, SLOT(present()));
        connect(dialog_, SIGNAL(closed()), this, SLOT(dismiss()));
        connect(dialog_, SIGNAL(visibleChanged()), this, SLOT(dismiss()));
        connect(dialog_, SIGNAL(widthChanged()), this, SLOT(fit()));
        connect(dialog_, SIGNAL(heightChanged()), this, SLOT(fit()));
    }
    emit dialogChanged();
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

void DialogWindow::dismiss()
{
    if (!isVisible() || (dialog_ && dialog_->property("visible").toBool()))
        return;
    hide();
    // The window system would give the keyboard to the window this one is
    // transient for; the user goes on where he was.
    giveBackTheKeyboard();
}

// A popup's own Escape shortcut looks for its window through the popup's
// parents, which lead to the window it came from, not to this one, the one
// with the keyboard: Escape is taken here, before the items, as that
// shortcut would take it. Popups opened inside the dialog (menus, lists)
// have taken theirs by then.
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

} // namespace docking
} // namespace zorvan_desktopclient
