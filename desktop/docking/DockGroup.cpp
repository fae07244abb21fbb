/*
 * Holds docks as tabs that share one rectangle, with a frame loaded from the view factory's group
 * document drawn round them. Membership changes go through insertDock and removeDock, which settle
 * the current index first, then lay the docks out, then signal, so listeners read a finished
 * state. placeDocks gives the docks the content area's size and shows the current one alone. The
 * title, the closable state and the actions on the current dock follow that same index. Docks are
 * held by guarded pointers, so an entry can turn null while it still counts as a tab.
 */
#include "docking/Docking.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

namespace zorvan_desktopclient {
namespace docking {

DockGroup::DockGroup(DockingArea* area, FloatingWindow* floating, QQuickItem* parent)
    : QQuickItem(parent), area_(area), floating_(floating)
{
    // Without an area, `floating` must be non-null: its window is then asked for the engine.
    QQmlEngine* engine = qmlEngine(area_ ? static_cast<QObject*>(area_) : floating_->window());
    if (engine == nullptr && parent != nullptr)
        engine = qmlEngine(parent);
    QObject* chrome = createChrome(engine, DockRegistry::instance()->viewFactory().groupDocument(), "group", this);
    chrome_ = qobject_cast<QQuickItem*>(chrome);
    // Without a usable frame item the group is its own content area, so the docks still show and
    // fill it.
    if (chrome_ == nullptr) {
        delete chrome;
        contentArea_ = this;
    } else {
        // The QObject parent owns the frame's lifetime; the parent item places it in the scene.
        // One does not imply the other.
        chrome_->setParent(this);
        chrome_->setParentItem(this);
        chrome_->setSize(size());
        contentArea_ = chrome_->property("contentArea").value<QQuickItem*>();
        if (!contentArea_) {
            qWarning() << "Group document has no contentArea; docks fill the group";
            contentArea_ = this;
        }
    }
    // The frame can resize its content area while the group keeps its size, which geometryChange
    // would not report.
    if (contentArea_ != this) {
        connect(contentArea_, &QQuickItem::widthChanged, this, &DockGroup::placeDocks);
        connect(contentArea_, &QQuickItem::heightChanged, this, &DockGroup::placeDocks);
    }
}

DockGroup::~DockGroup()
{
    for (const QPointer<DockWidget>& dock : docks_) {
        // A dock that already belongs to another group keeps that link.
        if (dock && dock->group() == this)
            dock->setGroup(nullptr);
    }
}

QList<DockWidget*> DockGroup::docks() const
{
    QList<DockWidget*> list;
    for (const QPointer<DockWidget>& dock : docks_) {
        if (dock)
            list.append(dock);
    }
    return list;
}

QList<QObject*> DockGroup::dockObjects() const
{
    QList<QObject*> list;
    for (DockWidget* dock : docks())
        list.append(dock);
    return list;
}

void DockGroup::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == current_)
        return;
    current_ = index;
    placeDocks();
    emit currentChanged();
}

DockWidget* DockGroup::currentDock() const
{
    return current_ >= 0 && current_ < count() ? docks_.at(current_).data() : nullptr;
}

QString DockGroup::title() const
{
    const DockWidget* dock = currentDock();
    return dock ? dock->title() : QString();
}

bool DockGroup::closable() const
{
    const DockWidget* dock = currentDock();
    return dock && dock->closable();
}

bool DockGroup::isMaximized() const
{
    return floating_ && floating_->isMaximized();
}

QSizeF DockGroup::minimumSize() const
{
    QSizeF size(0, 0);
    // Width and height are maximised separately: docks of 200x100 and 150x300 need 200x300.
    for (const DockWidget* dock : docks())
        size = size.expandedTo(dock->effectiveMinimumSize());
    // The title or tab bar above the docks, as drawn once laid out.
    QSizeF chrome(0, 30);
    // A 400x300 group with a 396x268 content area adds 4x32. Before layout, or without a separate
    // content area, 0x30 is assumed.
    if (contentArea_ && contentArea_ != this && width() > 0 && height() > 0)
        chrome = QSizeF(width() - contentArea_->width(), height() - contentArea_->height()).expandedTo(QSizeF(0, 0));
    return size + chrome;
}

QUrl DockGroup::titleBarDocument() const
{
    return DockRegistry::instance()->viewFactory().titleBarDocument();
}

QUrl DockGroup::tabBarDocument() const
{
    return DockRegistry::instance()->viewFactory().tabBarDocument();
}

void DockGroup::floatCurrent()
{
    if (DockWidget* dock = currentDock())
        dock->setFloating(true);
}

void DockGroup::floatCurrentAt(qreal globalX, qreal globalY)
{
    DockWidget* dock = currentDock();
    if (dock == nullptr || isFloating())
        return;
    DockPlace place = dock->lastPlace();
    const QSize size = dock->size().toSize().expandedTo(QSize(200, 150));
    // The point lands 40 right of and 15 below the window's corner: a drag at (500, 300) puts the
    // corner at (460, 285).
    place.floatingGeometry = QRect(QPointF(globalX - 40, globalY - 15).toPoint(), size);
    dock->setLastPlace(place);
    dock->setFloating(true);
    // Floating may be refused, and the dock's group may have changed, so both are asked of the
    // dock again.
    if (dock->isFloating())
        dock->group()->floatingWindow()->startMove();
}

void DockGroup::dockCurrent()
{
    DockWidget* dock = currentDock();
    if (dock == nullptr)
        return;
    // Restored first, so that the normal geometry is kept for the next float.
    if (floating_ && floating_->isMaximized())
        floating_->setMaximized(false);
    dock->setFloating(false);
}

void DockGroup::toggleMaximized()
{
    DockWidget* dock = currentDock();
    if (dock != nullptr)
        dock->toggleMaximized();
}

void DockGroup::closeCurrent()
{
    DockWidget* dock = currentDock();
    if (dock != nullptr && dock->closable())
        dock->close();
}

void DockGroup::closeAt(int index)
{
    if (index < 0 || index >= count())
        return;
    DockWidget* dock = docks_.at(index);
    if (dock != nullptr && dock->closable())
        dock->close();
}

void DockGroup::endDragAt(qreal globalX, qreal globalY)
{
    // Emitted before the early returns, so a release that docks nothing still ends the drag.
    emit dragEnded();
    // A click on the title bar (to bring the window forward) docks nothing.
    if (floating_ == nullptr || floating_->isMaximized() || !dragMoved_)
        return;
    const QPoint global = QPointF(globalX, globalY).toPoint();
    for (DockingArea* target : DockRegistry::instance()->areas()) {
        QQuickWindow* window = target->window();
        if (window == nullptr || !window->isVisible() || !target->isVisible())
            continue;
        // From screen to window to the area's own coordinates, which boundingRect and dropAt use.
        const QPointF local = target->mapFromScene(window->mapFromGlobal(global));
        if (!target->boundingRect().contains(local))
            continue;
        // The whole window docks: its current dock at the point, the rest as its tabs.
        DockWidget* first = currentDock();
        // Copied before dropAt, which can take the first dock out of this group and so change the
        // list and the current index.
        const QList<DockWidget*> others = docks();
        if (first == nullptr || !target->dropAt(first, local))
            return;
        for (DockWidget* dock : others) {
            if (dock != first)
                first->addDockWidgetAsTab(dock);
        }
        // insertDock makes each newcomer current, so the dock that was dragged is selected again.
        first->setAsCurrentTab();
        return;
    }
}

void DockGroup::activate()
{
    DockWidget* dock = currentDock();
    if (dock != nullptr && DockRegistry::instance()->titleBarFocusable())
        dock->forceActiveFocus(Qt::MouseFocusReason);
}

void DockGroup::moveWindowBy(qreal dx, qreal dy)
{
    if (floating_ && floating_->window() && !floating_->isMaximized()) {
        const QPoint by = QPointF(dx, dy).toPoint();
        // Steps that round to zero, such as (0.4, 0.3), neither move the window nor count as a
        // drag for endDragAt.
        if (!by.isNull())
            dragMoved_ = true;
        floating_->window()->setPosition(floating_->window()->position() + by);
    }
}

void DockGroup::insertDock(DockWidget* dock, int index)
{
    if (dock == nullptr)
        return;
    DockWidget::Move move(dock);
    // Leaving the old group comes first: its removeDock clears the dock's group, which would wipe
    // the new link if it ran later.
    if (dock->group() != nullptr && dock->group() != this)
        dock->group()->removeDock(dock);
    if (docks_.contains(dock))
        return;
    // The default -1 and indexes past the end append: with three docks, 7 becomes 3.
    if (index < 0 || index > count())
        index = count();
    docks_.insert(index, dock);
    // The group's title and close state follow its current dock.
    connect(dock, &DockWidget::titleChanged, this, &DockGroup::currentChanged);
    connect(dock, &DockWidget::closableChanged, this, &DockGroup::currentChanged);
    connect(dock, &DockWidget::minimumSizeChanged, this, &DockGroup::minimumSizeChanged);
    dock->setParentItem(contentArea_);
    dock->setGroup(this);
    current_ = index;
    placeDocks();
    emit docksChanged();
    emit currentChanged();
    emit minimumSizeChanged();
}

void DockGroup::removeDock(DockWidget* dock)
{
    const int index = docks_.indexOf(dock);
    if (index < 0)
        return;
    docks_.removeAt(index);
    if (dock != nullptr) {
        // Otherwise title and minimum size changes of a dock that left would still be signalled as
        // this group's.
        disconnect(dock, nullptr, this, nullptr);
        dock->setGroup(nullptr);
    }
    // Keeps the same dock current where possible: with A, B, C and B current (1), removing A gives
    // 0, still B. Removing the current dock selects the one after it, or the new last one; the
    // last dock leaving gives -1.
    if (current_ >= count())
        current_ = count() - 1;
    else if (index < current_)
        --current_;
    placeDocks();
    emit docksChanged();
    emit currentChanged();
    emit minimumSizeChanged();
    // Comes last, as the owner may drop the group in response; no member is touched afterwards.
    if (docks_.isEmpty())
        emit becameEmpty();
}

void DockGroup::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (chrome_ != nullptr)
        chrome_->setSize(newGeometry.size());
    // Needed even without a frame, when the group itself is the content area and no size signal is
    // connected.
    placeDocks();
}

void DockGroup::placeDocks()
{
    if (!contentArea_)
        return;
    for (int i = 0; i < docks_.size(); ++i) {
        DockWidget* dock = docks_.at(i);
        if (dock == nullptr)
            continue;
        if (dock->parentItem() != contentArea_)
            dock->setParentItem(contentArea_);
        dock->setPosition(QPointF(0, 0));
        dock->setSize(contentArea_->size());
        // Hidden docks are sized too, so switching tabs changes only visibility.
        dock->setVisible(i == current_);
    }
}

} // namespace docking
} // namespace zorvan_desktopclient
