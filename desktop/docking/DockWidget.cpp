/*
 * Implements the dock panel: its name and title, its minimum size, and its way between closed,
 * docked and floating. The dock is open exactly while group_ is set, and place_ remembers where it
 * goes next. close and setFloating write place_ before they leave the group, and open reads it to
 * find an area or make a floating window. Groups hand themselves over through setGroup, which
 * forwards their changes as placementChanged. A Move holds back isOpenChanged and isShownChanged
 * until a change of place is finished.
 */
#include "docking/Docking.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QMetaMethod>
#include <QQuickWindow>

#include <algorithm>

namespace zorvan_desktopclient {
namespace docking {

namespace {

// A dock whose guest says nothing still has room for a title and a few lines.
const QSizeF DefaultMinimum(160, 100);

} // namespace

DockWidget::DockWidget(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemIsFocusScope);
    // What a guest draws beyond the dock's edge would lie over its neighbours.
    setClip(true);
    // Each change of group, tab or maximised state has isShown worked out anew.
    connect(this, &DockWidget::placementChanged, this, &DockWidget::updateShown);
}

DockWidget::~DockWidget()
{
    // Only a dock that was accepted is taken out; one refused for its name is not in the list.
    if (registered_)
        DockRegistry::instance()->unregisterDock(this);
    if (group_)
        group_->removeDock(this);
}

void DockWidget::setUniqueName(const QString& name)
{
    if (name == uniqueName_)
        return;
    // The registry finds docks by their current name, so a change after registration could bring
    // in a duplicate that registerDock would have refused.
    if (registered_) {
        qWarning() << "A dock widget's unique name is fixed once set:" << uniqueName_;
        return;
    }
    uniqueName_ = name;
    emit uniqueNameChanged();
    // title() falls back to the unique name while no title is set.
    emit titleChanged();
}

void DockWidget::setTitle(const QString& title)
{
    if (title == title_)
        return;
    title_ = title;
    emit titleChanged();
}

void DockWidget::setClosable(bool closable)
{
    if (closable == closable_)
        return;
    closable_ = closable;
    emit closableChanged();
}

void DockWidget::setMinimumSize(const QSizeF& size)
{
    if (size == minimumSize_)
        return;
    minimumSize_ = size;
    emit minimumSizeChanged();
}

void DockWidget::setContentItem(QQuickItem* item)
{
    if (item == contentItem_)
        return;
    // Null is allowed and returns the choice of guest to the child items.
    contentItem_ = item;
    watchGuest();
    emit contentItemChanged();
}

void DockWidget::setFloatingSize(const QSizeF& size)
{
    if (size == floatingSize_)
        return;
    floatingSize_ = size;
    emit floatingSizeChanged();
}

void DockWidget::watchGuest()
{
    // The old guest must be let go first, or it would go on reporting size changes for this dock.
    for (const QMetaObject::Connection& connection : guestConnections_)
        disconnect(connection);
    guestConnections_.clear();
    guest_ = contentItem_;
    if (!guest_) {
        // The child that states its wish, else the first one.
        const QList<QQuickItem*> children = childItems();
        for (QQuickItem* child : children) {
            if (child->metaObject()->indexOfProperty("kddockwidgets_min_size") >= 0) {
                guest_ = child;
                break;
            }
        }
        if (!guest_ && !children.isEmpty())
            guest_ = children.first();
    }
    if (guest_) {
        guestConnections_ << connect(guest_, &QQuickItem::implicitWidthChanged, this, &DockWidget::minimumSizeChanged);
        const QMetaObject* meta = guest_->metaObject();
        const int index = meta->indexOfProperty("kddockwidgets_min_size");
        // The property is known only at run time, so its notify signal is looked up in the meta
        // object and tied straight to minimumSizeChanged. Without a notify signal, later changes
        // of the wish are not announced.
        if (index >= 0 && meta->property(index).hasNotifySignal()) {
            const QMetaMethod notify = meta->property(index).notifySignal();
            const int slot = metaObject()->indexOfSignal("minimumSizeChanged()");
            guestConnections_ << connect(guest_, notify, this, metaObject()->method(slot));
        }
    }
    emit minimumSizeChanged();
}

QSizeF DockWidget::effectiveMinimumSize() const
{
    // expandedTo takes the larger value for each side: a minimumSize of 200x50 gives 200x100, and
    // a wish of 180x240 then makes it 200x240.
    QSizeF size = minimumSize_.expandedTo(DefaultMinimum);
    if (guest_) {
        const QVariant wish = guest_->property("kddockwidgets_min_size");
        if (wish.isValid())
            size = size.expandedTo(wish.toSizeF());
        else
            size.setWidth(std::max(size.width(), guest_->implicitWidth()));
    }
    return size;
}

bool DockWidget::isShown() const
{
    if (!group_)
        return false;
    // Docked counts as shown even behind another tab; only a floating dock depends on its window's
    // state.
    if (!group_->isFloating())
        return true;
    const FloatingWindow* floating = group_->floatingWindow();
    const QQuickWindow* window = floating->window();
    return window != nullptr && window->isVisible() && window->visibility() != QWindow::Minimized;
}

DockWidget::Move::Move(DockWidget* dock) : dock_(dock)
{
    // A counter, not a flag, since moves nest: toggleMaximized holds one while setFloating takes
    // its own.
    if (dock_)
        ++dock_->moving_;
}

DockWidget::Move::~Move()
{
    // Only the outermost Move reports, and the guarded pointer covers a dock deleted meanwhile. If
    // the dock ends as open as it began, isOpenChanged is not sent.
    if (!dock_ || --dock_->moving_ > 0)
        return;
    dock_->reportOpen();
    dock_->updateShown();
}

QVariantMap DockWidget::placeData() const
{
    return placeToJson(place_).toVariantMap();
}

void DockWidget::setPlaceData(const QVariantMap& data)
{
    // Only the remembered place changes. An open dock stays where it is, and closing it writes its
    // place over this one.
    place_ = placeFromJson(QJsonObject::fromVariantMap(data));
}

void DockWidget::reportOpen()
{
    // reportedOpen_ holds what listeners were last told, which may lag behind isOpen() during a
    // Move.
    if (moving_ > 0 || reportedOpen_ == isOpen())
        return;
    reportedOpen_ = isOpen();
    // A dock that is really closed forgets that it was maximised from an area; in the middle of a
    // Move this point is not reached.
    if (!reportedOpen_)
        maximizedFromDock_ = false;
    emit isOpenChanged();
}

void DockWidget::updateShown()
{
    if (moving_ > 0)
        return;
    const bool shown = isShown();
    if (shown != shown_) {
        shown_ = shown;
        emit isShownChanged();
    }
}

void DockWidget::componentComplete()
{
    QQuickItem::componentComplete();
    if (!guest_)
        watchGuest();
    // Registration waits until here because QML has set uniqueName by now.
    registered_ = DockRegistry::instance()->registerDock(this);
    // Shown only inside a group.
    if (!group_) {
        // Leaving the parent item takes the dock out of the scene, but does not change which
        // object owns it.
        setVisible(false);
        setParentItem(nullptr);
    }
}

bool DockWidget::isOpen() const
{
    return group_ != nullptr;
}

DockGroup* DockWidget::group() const
{
    return group_;
}

bool DockWidget::isFloating() const
{
    return group_ && group_->isFloating();
}

bool DockWidget::isTabbed() const
{
    return group_ && group_->count() > 1;
}

bool DockWidget::isCurrentTab() const
{
    return group_ && group_->currentDock() == this;
}

bool DockWidget::isMaximized() const
{
    return group_ && group_->isMaximized();
}

DockingArea* DockWidget::area() const
{
    return group_ ? group_->area() : nullptr;
}

void DockWidget::setGroup(DockGroup* group)
{
    // This also drops the lambda connected below, as the dock is its context. Otherwise the former
    // group would go on changing this dock's state.
    if (group_)
        disconnect(group_, nullptr, this, nullptr);
    group_ = group;
    if (group_) {
        connect(group_, &DockGroup::currentChanged, this, &DockWidget::placementChanged);
        connect(group_, &DockGroup::docksChanged, this, &DockWidget::placementChanged);
        connect(group_, &DockGroup::maximizedChanged, this, &DockWidget::placementChanged);
        // Restored by other means than its own button: it floats on from there.
        connect(group_, &DockGroup::maximizedChanged, this, [this] {
            if (group_ && group_->isFloating() && !group_->isMaximized())
                maximizedFromDock_ = false;
        });
    } else {
        setVisible(false);
        setParentItem(nullptr);
    }
    // group_ is already the new one, so handlers read the new placement. This signal goes out even
    // during a Move.
    emit placementChanged();
    reportOpen();
}

void DockWidget::open()
{
    if (isOpen()) {
        raise();
        return;
    }
    DockRegistry* registry = DockRegistry::instance();
    // A docked place is tried in order: the named area, or the neighbour's area if none is named;
    // in it a tab beside tabMate, else a spot beside the neighbour. If no area is found, the dock
    // floats instead.
    if (!place_.floating) {
        DockingArea* target = registry->areaByName(place_.area);
        if (target == nullptr && place_.area.isEmpty() && !place_.neighbour.isEmpty()) {
            if (DockWidget* neighbour = registry->dockByName(place_.neighbour))
                target = neighbour->area();
        }
        if (target != nullptr) {
            if (!place_.tabMate.isEmpty() && target->addAsTabOf(this, place_.tabMate))
                return;
            target->insertBeside(this, place_.side, place_.neighbour, place_.share, place_.extent);
            return;
        }
    }
    QRect geometry = place_.floatingGeometry;
    // Only a first geometry is moved clear of other windows; a remembered one is used as it is.
    if (!geometry.isValid())
        geometry = registry->apartFromFloatingWindows(firstFloatingGeometry());
    FloatingWindow* window = registry->createFloatingWindow(this, geometry);
    // The dock then stays closed, so callers must check group_ or isOpen() afterwards.
    if (window == nullptr)
        return;
    // The dock goes in first, so the window does not appear empty.
    window->group()->insertDock(this);
    window->window()->show();
}

// Its floating size (or its minimum, at least 400x300), over the middle of
// the main window; the registry keeps it on the screen.
QRect DockWidget::firstFloatingGeometry() const
{
    QSizeF wanted = floatingSize_.isValid() && !floatingSize_.isEmpty() ? floatingSize_ : QSizeF(400, 300);
    // With no floating size and a minimum of 500x200 this gives 508x300. A floating size of its
    // own may be smaller than 400x300, but not smaller than the minimum plus this margin.
    wanted = wanted.expandedTo(effectiveMinimumSize() + QSizeF(8, 38));
    QRect around(QPoint(100, 100), wanted.toSize());
    const QList<DockingArea*> areas = DockRegistry::instance()->areas();
    // Only the first registered area is asked; without a window there, the rectangle stays at
    // (100,100).
    if (!areas.isEmpty() && areas.first()->window() != nullptr) {
        const QRect main = areas.first()->window()->geometry();
        around.moveCenter(main.center());
    }
    return around;
}

void DockWidget::close()
{
    if (!group_)
        return;
    // All three cases read the group, so they must come before removeDock. The maximised case
    // leaves area, neighbour and side as they were when the dock left the area.
    if (group_->isFloating() && maximizedFromDock_) {
        // Shown maximised for a while: it goes back to its place in the area.
        place_.floating = false;
        place_.floatingGeometry = group_->floatingWindow()->geometry();
    } else if (group_->isFloating()) {
        // The docked part of place_ is kept, so that a later setFloating(false) still knows the
        // area.
        place_.floating = true;
        place_.floatingGeometry = group_->floatingWindow()->geometry();
    } else {
        // placeOf replaces the whole place, so the floating geometry is carried over by hand.
        const QRect floating = place_.floatingGeometry;
        place_ = group_->area()->placeOf(this);
        place_.floatingGeometry = floating;
    }
    group_->removeDock(this);
}

void DockWidget::setFloating(bool floating)
{
    Move move(this);
    if (!floating)
        maximizedFromDock_ = false;
    // Setting this on a closed dock also opens it, whichever value is given.
    if (!isOpen()) {
        place_.floating = floating;
        open();
        return;
    }
    if (floating == isFloating())
        return;
    if (floating) {
        // Floats where it was drawn, a little offset, unless it floated before.
        QRect geometry = place_.floatingGeometry;
        // Mapping to the screen needs a window. A dock drawn at (300,200) with 180x400 floats at
        // (320,220) with 200x400, then moves on if another window is there.
        if (!geometry.isValid() && window() != nullptr) {
            const QPointF topLeft = mapToGlobal(QPointF(0, 0));
            geometry = QRect(topLeft.toPoint() + QPoint(20, 20), size().toSize().expandedTo(QSize(200, 150)));
            geometry = DockRegistry::instance()->apartFromFloatingWindows(geometry);
        }
        // Asked while the dock is still in its group, and before the two floating fields are set,
        // as it overwrites them.
        place_ = group_->area()->placeOf(this);
        place_.floatingGeometry = geometry;
        place_.floating = true;
        // The dock must leave first, because open() merely raises a dock that is already open.
        group_->removeDock(this);
        open();
        return;
    }
    place_.floatingGeometry = group_->floatingWindow()->geometry();
    place_.floating = false;
    DockRegistry* registry = DockRegistry::instance();
    // The remembered area is unknown, so the first one is used at its right side. Neighbour and
    // tab mate are cleared because they belonged to the other place.
    if (registry->areaByName(place_.area) == nullptr && !registry->areas().isEmpty()) {
        place_.area = registry->areas().first()->uniqueName();
        place_.neighbour.clear();
        place_.tabMate.clear();
        place_.side = DockLocation::Right;
    }
    if (registry->areaByName(place_.area) == nullptr) {
        qWarning() << "No docking area to dock" << uniqueName_ << "into";
        // Returning before removeDock leaves the dock in its floating window.
        return;
    }
    group_->removeDock(this);
    open();
}

void DockWidget::addDockWidgetAsTab(DockWidget* other)
{
    if (other == nullptr || other == this)
        return;
    if (!isOpen())
        open();
    // Opening can fail, and then there is no group to add to.
    if (!group_)
        return;
    if (other->group_ == group_) {
        other->setAsCurrentTab();
        return;
    }
    // The other dock is closed and inserted again, but its listeners see no closing. close() also
    // records the place it came from.
    Move move(other);
    if (other->group_)
        other->close();
    group_->insertDock(other);
}

void DockWidget::setAsCurrentTab()
{
    if (group_)
        group_->setCurrentIndex(group_->docks().indexOf(this));
}

void DockWidget::raise()
{
    setAsCurrentTab();
    // For a docked dock, raising ends with choosing its tab.
    QQuickWindow* window = isFloating() ? group_->floatingWindow()->window() : nullptr;
    if (window == nullptr)
        return;
    // Minimised or hidden by the window system: shown again where it was.
    if (!window->isVisible() || window->visibility() == QWindow::Minimized)
        window->showNormal();
    window->raise();
    window->requestActivate();
}

void DockWidget::toggleMaximized()
{
    if (!isOpen())
        return;
    if (!isFloating()) {
        // Floated first, from its place in the area, which it goes back to
        // when restored.
        Move move(this);
        setFloating(true);
        // Floating fails if no window could be made; then there is nothing to maximise.
        if (isFloating()) {
            group_->floatingWindow()->setMaximized(true);
            // Set only after maximising, so the handler in setGroup, which clears it when the
            // window is no longer maximised, does not undo it.
            maximizedFromDock_ = true;
        }
        return;
    }
    FloatingWindow* window = group_->floatingWindow();
    // Goes back to the area only if it came from there. A dock that floated before is just
    // restored, by the toggle below.
    if (window->isMaximized() && maximizedFromDock_) {
        window->setMaximized(false);
        setFloating(false);
        return;
    }
    window->toggleMaximized();
}

void DockWidget::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    // data.window is null when the dock leaves its window, which ends the focus watch.
    if (change == ItemSceneChange)
        watchFocus(data.window);
    // A child added later may be the one that declares a wish, so the guest is chosen again. An
    // explicit contentItem stands.
    if (change == ItemChildAddedChange && !contentItem_)
        watchGuest();
}

void DockWidget::watchFocus(QQuickWindow* window)
{
    // The dock changes windows when it floats or docks, so just the present window is listened to.
    disconnect(focusConnection_);
    if (window != nullptr)
        focusConnection_ = connect(window, &QQuickWindow::activeFocusItemChanged, this, &DockWidget::updateFocused);
    updateFocused();
}

void DockWidget::updateFocused()
{
    QQuickItem* item = window() ? window()->activeFocusItem() : nullptr;
    // Focus on anything inside the dock counts, such as a text field in its guest.
    const bool focused = item != nullptr && (item == this || isAncestorOf(item));
    if (focused != focused_) {
        focused_ = focused;
        emit isFocusedChanged();
    }
}

} // namespace docking
} // namespace zorvan_desktopclient
