#include "docking/ModalDialogGuard.h"

#include "docking/DockRegistry.h"
#include "docking/DockingArea.h"
#include "docking/FloatingWindow.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

namespace zorvan_desktopclient {
namespace docking {

namespace {

// Qt Quick Controls draws every open popup as an item of the window's
// overlay (a child of its content item), the popup object being that item's
// parent object.
bool isOverlay(const QQuickItem* item)
{
    return item != nullptr && item->inherits("QQuickOverlay");
}

bool isOpenModalPopup(const QQuickItem* item)
{
    if (item == nullptr || !item->isVisible() || !item->inherits("QQuickPopupItem"))
        return false;
    const QObject* popup = item->parent();
    return popup != nullptr && popup->inherits("QQuickPopup") && popup->property("modal").toBool();
}

} // namespace

ModalDialogGuard::ModalDialogGuard(DockRegistry* registry) : QObject(registry), registry_(registry)
{
    comeBack_.setSingleShot(true);
    comeBack_.setInterval(150);
    connect(&comeBack_, &QTimer::timeout, this, &ModalDialogGuard::bringBack);
}

void ModalDialogGuard::watch(QQuickWindow* window)
{
    if (window == nullptr)
        return;
    for (const QPointer<QQuickWindow>& known : std::as_const(windows_)) {
        if (known == window)
            return;
    }
    windows_.append(window);
    // The overlay is made when the first popup needs it.
    connect(window->contentItem(), &QQuickItem::childrenChanged, this, &ModalDialogGuard::schedule);
}

// Queued: the items' signals come also while a window tears its items down
// (an area's window changes as it goes), when none of them may be looked at;
// by the time this runs those are gone.
void ModalDialogGuard::schedule()
{
    if (scheduled_)
        return;
    scheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            scheduled_ = false;
            rescan();
        },
        Qt::QueuedConnection);
}

void ModalDialogGuard::rescan()
{
    windows_.removeAll(nullptr);
    for (DockingArea* area : registry_->areas())
        watch(area->window());
    overlays_.removeAll(nullptr);
    popupItems_.removeAll(nullptr);
    auto known = [](const QList<QPointer<QQuickItem>>& list, QQuickItem* item) {
        for (const QPointer<QQuickItem>& entry : list) {
            if (entry == item)
                return true;
        }
        return false;
    };
    for (const QPointer<QQuickWindow>& window : std::as_const(windows_)) {
        if (window->contentItem() == nullptr)
            continue;
        const QList<QQuickItem*> children = window->contentItem()->childItems();
        for (QQuickItem* child : children) {
            if (isOverlay(child) && !known(overlays_, child)) {
                overlays_.append(child);
                connect(child, &QQuickItem::childrenChanged, this, &ModalDialogGuard::schedule);
            }
        }
    }
    for (const QPointer<QQuickItem>& overlay : std::as_const(overlays_)) {
        const QList<QQuickItem*> children = overlay->childItems();
        for (QQuickItem* child : children) {
            if (!child->inherits("QQuickPopupItem") || known(popupItems_, child))
                continue;
            popupItems_.append(child);
            connect(child, &QQuickItem::visibleChanged, this, &ModalDialogGuard::schedule);
            connect(child, &QQuickItem::parentChanged, this, &ModalDialogGuard::schedule);
            connect(child, &QObject::destroyed, this, &ModalDialogGuard::schedule);
        }
    }
    update();
}

QQuickWindow* ModalDialogGuard::windowWithModalPopup() const
{
    for (const QPointer<QQuickItem>& item : popupItems_) {
        if (item && isOverlay(item->parentItem()) && isOpenModalPopup(item) && item->window() != nullptr
            && item->window()->isVisible())
            return item->window();
    }
    return nullptr;
}

void ModalDialogGuard::update()
{
    QQuickWindow* dialogWindow = windowWithModalPopup();
    if (dialogWindow != nullptr)
        comeBack_.stop();
    if (dialogWindow != nullptr && !active_) {
        active_ = true;
        focusBefore_ = QGuiApplication::focusWindow();
        for (FloatingWindow* floating : registry_->floatingWindows()) {
            QQuickWindow* window = floating->window();
            if (window == nullptr || !window->isVisible() || window->visibility() == QWindow::Minimized)
                continue;
            floating->setAside(true);
            setAside_.append(floating);
        }
        // The dialog takes the keyboard, which a floating window may have had.
        for (const QPointer<FloatingWindow>& floating : std::as_const(setAside_)) {
            if (floating->window() == focusBefore_)
                dialogWindow->requestActivate();
        }
        emit activeChanged();
    } else if (dialogWindow == nullptr && active_ && !comeBack_.isActive()) {
        comeBack_.start();
    }
}

void ModalDialogGuard::bringBack()
{
    if (!active_ || windowWithModalPopup() != nullptr)
        return;
    active_ = false;
    const QList<QPointer<FloatingWindow>> back = setAside_;
    setAside_.clear();
    for (const QPointer<FloatingWindow>& floating : back) {
        if (floating)
            floating->setAside(false);
    }
    for (const QPointer<FloatingWindow>& floating : back) {
        if (floating && floating->window() == focusBefore_)
            floating->window()->requestActivate();
    }
    focusBefore_.clear();
    emit activeChanged();
}

} // namespace docking
} // namespace zorvan_desktopclient
