#include "docking/Docking.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

namespace zorvan_desktopclient {
namespace docking {

namespace {

// Creates a chrome document with its one handle property set before its
// bindings run; null (with the document's errors logged) when it fails.
QObject* createChrome(QQmlEngine* engine, const QUrl& url, const char* handleName, QObject* handle)
{
    if (engine == nullptr)
        return nullptr;
    QQmlComponent component(engine, url);
    if (component.isError()) {
        qWarning() << "Docking chrome" << url << "does not load:" << component.errors();
        return nullptr;
    }
    QObject* object = component.beginCreate(engine->rootContext());
    if (object == nullptr) {
        qWarning() << "Docking chrome" << url << "was not created:" << component.errors();
        return nullptr;
    }
    object->setProperty(handleName, QVariant::fromValue(handle));
    component.completeCreate();
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

} // namespace

// ---------------------------------------------------------------- DockWidget

DockWidget::DockWidget(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemIsFocusScope);
}

DockWidget::~DockWidget()
{
    if (registered_)
        DockRegistry::instance()->unregisterDock(this);
    if (group_)
        group_->removeDock(this);
}

void DockWidget::setUniqueName(const QString& name)
{
    if (name == uniqueName_)
        return;
    if (registered_) {
        qWarning() << "A dock widget's unique name is fixed once set:" << uniqueName_;
        return;
    }
    uniqueName_ = name;
    emit uniqueNameChanged();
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

void DockWidget::componentComplete()
{
    QQuickItem::componentComplete();
    registered_ = DockRegistry::instance()->registerDock(this);
    // Shown only inside a group.
    if (!group_) {
        setVisible(false);
        setParentItem(nullptr);
    }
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
    const bool wasOpen = isOpen();
    if (group_)
        disconnect(group_, nullptr, this, nullptr);
    group_ = group;
    if (group_) {
        connect(group_, &DockGroup::currentChanged, this, &DockWidget::placementChanged);
        connect(group_, &DockGroup::docksChanged, this, &DockWidget::placementChanged);
        connect(group_, &DockGroup::maximizedChanged, this, &DockWidget::placementChanged);
    } else {
        setVisible(false);
        setParentItem(nullptr);
    }
    emit placementChanged();
    if (wasOpen != isOpen())
        emit isOpenChanged();
}

void DockWidget::open()
{
    if (isOpen()) {
        raise();
        return;
    }
    DockRegistry* registry = DockRegistry::instance();
    if (!place_.floating) {
        DockingArea* target = registry->areaByName(place_.area);
        if (target == nullptr && place_.area.isEmpty() && !place_.neighbour.isEmpty()) {
            if (DockWidget* neighbour = registry->dockByName(place_.neighbour))
                target = neighbour->area();
        }
        if (target != nullptr) {
            if (!place_.tabMate.isEmpty() && target->addAsTabOf(this, place_.tabMate))
                return;
            target->insertBeside(this, place_.side, place_.neighbour, place_.share);
            return;
        }
    }
    QRect geometry = place_.floatingGeometry;
    if (!geometry.isValid()) {
        const QSizeF current = size();
        const QSizeF size = current.isEmpty() ? QSizeF(400, 300) : current;
        geometry = QRect(QPoint(100, 100), size.toSize());
    }
    FloatingWindow* window = registry->createFloatingWindow(this, geometry);
    if (window == nullptr)
        return;
    window->group()->insertDock(this);
    window->window()->show();
}

void DockWidget::close()
{
    if (!group_)
        return;
    if (group_->isFloating()) {
        place_.floating = true;
        place_.floatingGeometry = group_->floatingWindow()->geometry();
    } else {
        const QRect floating = place_.floatingGeometry;
        place_ = group_->area()->placeOf(this);
        place_.floatingGeometry = floating;
    }
    group_->removeDock(this);
}

void DockWidget::setFloating(bool floating)
{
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
        if (!geometry.isValid() && window() != nullptr) {
            const QPointF topLeft = mapToGlobal(QPointF(0, 0));
            geometry = QRect(topLeft.toPoint() + QPoint(20, 20), size().toSize().expandedTo(QSize(200, 150)));
        }
        place_ = group_->area()->placeOf(this);
        place_.floatingGeometry = geometry;
        place_.floating = true;
        group_->removeDock(this);
        open();
        return;
    }
    place_.floatingGeometry = group_->floatingWindow()->geometry();
    place_.floating = false;
    DockRegistry* registry = DockRegistry::instance();
    if (registry->areaByName(place_.area) == nullptr && !registry->areas().isEmpty()) {
        place_.area = registry->areas().first()->uniqueName();
        place_.neighbour.clear();
        place_.tabMate.clear();
        place_.side = DockLocation::Right;
    }
    if (registry->areaByName(place_.area) == nullptr) {
        qWarning() << "No docking area to dock" << uniqueName_ << "into";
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
    if (!group_)
        return;
    if (other->group_ == group_) {
        other->setAsCurrentTab();
        return;
    }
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
    if (isFloating() && group_->floatingWindow()->window() != nullptr) {
        group_->floatingWindow()->window()->raise();
        group_->floatingWindow()->window()->requestActivate();
    }
}

void DockWidget::toggleMaximized()
{
    if (!isOpen())
        return;
    if (!isFloating()) {
        setFloating(true);
        if (isFloating())
            group_->floatingWindow()->setMaximized(true);
        return;
    }
    group_->floatingWindow()->toggleMaximized();
}

void DockWidget::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange)
        watchFocus(data.window);
}

void DockWidget::watchFocus(QQuickWindow* window)
{
    disconnect(focusConnection_);
    if (window != nullptr)
        focusConnection_ = connect(window, &QQuickWindow::activeFocusItemChanged, this, &DockWidget::updateFocused);
    updateFocused();
}

void DockWidget::updateFocused()
{
    QQuickItem* item = window() ? window()->activeFocusItem() : nullptr;
    const bool focused = item != nullptr && (item == this || isAncestorOf(item));
    if (focused != focused_) {
        focused_ = focused;
        emit isFocusedChanged();
    }
}

// ----------------------------------------------------------------- DockGroup

DockGroup::DockGroup(DockingArea* area, FloatingWindow* floating, QQuickItem* parent)
    : QQuickItem(parent), area_(area), floating_(floating)
{
    QQmlEngine* engine = qmlEngine(area_ ? static_cast<QObject*>(area_) : floating_->window());
    if (engine == nullptr && parent != nullptr)
        engine = qmlEngine(parent);
    QObject* chrome = createChrome(engine, DockRegistry::instance()->viewFactory().groupDocument(), "group", this);
    chrome_ = qobject_cast<QQuickItem*>(chrome);
    if (chrome_ == nullptr) {
        delete chrome;
        contentArea_ = this;
    } else {
        chrome_->setParent(this);
        chrome_->setParentItem(this);
        chrome_->setSize(size());
        contentArea_ = chrome_->property("contentArea").value<QQuickItem*>();
        if (!contentArea_) {
            qWarning() << "Group document has no contentArea; docks fill the group";
            contentArea_ = this;
        }
    }
    if (contentArea_ != this) {
        connect(contentArea_, &QQuickItem::widthChanged, this, &DockGroup::placeDocks);
        connect(contentArea_, &QQuickItem::heightChanged, this, &DockGroup::placeDocks);
    }
}

DockGroup::~DockGroup()
{
    for (const QPointer<DockWidget>& dock : docks_) {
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
    emit dragEnded();
    if (floating_ == nullptr || floating_->isMaximized())
        return;
    const QPoint global = QPointF(globalX, globalY).toPoint();
    for (DockingArea* target : DockRegistry::instance()->areas()) {
        QQuickWindow* window = target->window();
        if (window == nullptr || !window->isVisible() || !target->isVisible())
            continue;
        const QPointF local = target->mapFromScene(window->mapFromGlobal(global));
        if (!target->boundingRect().contains(local))
            continue;
        // The whole window docks: its current dock at the point, the rest as its tabs.
        DockWidget* first = currentDock();
        const QList<DockWidget*> others = docks();
        if (first == nullptr || !target->dropAt(first, local))
            return;
        for (DockWidget* dock : others) {
            if (dock != first)
                first->addDockWidgetAsTab(dock);
        }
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
    if (floating_ && floating_->window() && !floating_->isMaximized())
        floating_->window()->setPosition(floating_->window()->position() + QPointF(dx, dy).toPoint());
}

void DockGroup::insertDock(DockWidget* dock, int index)
{
    if (dock == nullptr)
        return;
    if (dock->group() != nullptr && dock->group() != this)
        dock->group()->removeDock(dock);
    if (docks_.contains(dock))
        return;
    if (index < 0 || index > count())
        index = count();
    docks_.insert(index, dock);
    // The group's title and close state follow its current dock.
    connect(dock, &DockWidget::titleChanged, this, &DockGroup::currentChanged);
    connect(dock, &DockWidget::closableChanged, this, &DockGroup::currentChanged);
    dock->setParentItem(contentArea_);
    dock->setGroup(this);
    current_ = index;
    placeDocks();
    emit docksChanged();
    emit currentChanged();
}

void DockGroup::removeDock(DockWidget* dock)
{
    const int index = docks_.indexOf(dock);
    if (index < 0)
        return;
    docks_.removeAt(index);
    if (dock != nullptr) {
        disconnect(dock, nullptr, this, nullptr);
        dock->setGroup(nullptr);
    }
    if (current_ >= count())
        current_ = count() - 1;
    else if (index < current_)
        --current_;
    placeDocks();
    emit docksChanged();
    emit currentChanged();
    if (docks_.isEmpty())
        emit becameEmpty();
}

void DockGroup::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (chrome_ != nullptr)
        chrome_->setSize(newGeometry.size());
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
        dock->setVisible(i == current_);
    }
}

// ------------------------------------------------------------ FloatingWindow

FloatingWindow::FloatingWindow(QQmlEngine* engine, QQmlContext*, QWindow* transientParent, const QRect& geometry)
{
    QObject* object =
        createChrome(engine, DockRegistry::instance()->viewFactory().floatingWindowDocument(), "floatingWindow", this);
    window_ = qobject_cast<QQuickWindow*>(object);
    if (window_ == nullptr) {
        if (object != nullptr)
            qWarning() << "Floating window document is not a window";
        delete object;
        return;
    }
    QQuickItem* content = window_->property("contentArea").value<QQuickItem*>();
    if (content == nullptr)
        content = window_->contentItem();
    window_->setFlags(DockRegistry::instance()->floatingWindowsArePlain() ? Qt::Window : (Qt::Tool | Qt::Window));
    if (transientParent != nullptr)
        window_->setTransientParent(transientParent);
    window_->setGeometry(geometry);
    // Sized now, not at the first resize event, so the group lays out at once.
    window_->contentItem()->setSize(geometry.size());
    normalGeometry_ = geometry;
    group_ = new DockGroup(nullptr, this, content);
    group_->setParent(this);
    auto fill = [this, content] { group_->setSize(content->size()); };
    connect(content, &QQuickItem::widthChanged, this, fill);
    connect(content, &QQuickItem::heightChanged, this, fill);
    fill();
    connect(group_, &DockGroup::currentChanged, this, &FloatingWindow::titleChanged);
    // The window system's close button closes the docks; they re-open floating.
    window_->installEventFilter(this);
    connect(window_, &QWindow::visibilityChanged, this, [this] {
        emit maximizedChanged();
        group_->emitMaximizedChanged();
    });
}

bool FloatingWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Close && group_ != nullptr) {
        for (DockWidget* dock : group_->docks())
            dock->close();
    }
    return QObject::eventFilter(watched, event);
}

FloatingWindow::~FloatingWindow()
{
    delete group_;
    delete window_;
}

QString FloatingWindow::title() const
{
    return group_ ? group_->title() : QString();
}

bool FloatingWindow::isMaximized() const
{
    return window_ != nullptr && window_->windowStates().testFlag(Qt::WindowMaximized);
}

QRect FloatingWindow::geometry() const
{
    if (window_ == nullptr)
        return {};
    return isMaximized() ? normalGeometry_ : window_->geometry();
}

void FloatingWindow::setMaximized(bool maximized)
{
    if (window_ == nullptr || maximized == isMaximized())
        return;
    if (maximized) {
        normalGeometry_ = window_->geometry();
        window_->showMaximized();
    } else {
        window_->showNormal();
        window_->setGeometry(normalGeometry_);
    }
    emit maximizedChanged();
    group_->emitMaximizedChanged();
}

void FloatingWindow::startMove()
{
    if (window_ != nullptr)
        window_->startSystemMove();
}

} // namespace docking
} // namespace zorvan_desktopclient
