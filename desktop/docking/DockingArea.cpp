#include "docking/Docking.h"
#include "docking/LayoutNode.h"

#include <QDebug>
#include <QJsonArray>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

#include <algorithm>
#include <map>
#include <numeric>

namespace zorvan_desktopclient {
namespace docking {

namespace {

Qt::Orientation orientationOf(int location)
{
    return location == DockLocation::Left || location == DockLocation::Right ? Qt::Horizontal : Qt::Vertical;
}

bool isBefore(int location)
{
    return location == DockLocation::Left || location == DockLocation::Top;
}

qreal extentOf(const QRectF& rect, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? rect.width() : rect.height();
}

qreal extentOf(const QSizeF& size, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? size.width() : size.height();
}

void normalise(std::vector<double>& weights)
{
    const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
    if (sum <= 0)
        return;
    for (double& weight : weights)
        weight /= sum;
}

} // namespace

DockingArea::DockingArea(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, false);
    setClip(true);
}

DockingArea::~DockingArea()
{
    if (registered_)
        DockRegistry::instance()->unregisterArea(this);
    clearTree();
}

void DockingArea::setUniqueName(const QString& name)
{
    if (name == uniqueName_)
        return;
    if (registered_) {
        qWarning() << "A docking area's name is fixed once set:" << uniqueName_;
        return;
    }
    uniqueName_ = name;
    emit uniqueNameChanged();
}

void DockingArea::componentComplete()
{
    QQuickItem::componentComplete();
    registered_ = DockRegistry::instance()->registerArea(this);
}

void DockingArea::clear()
{
    clearTree();
    structureChanged();
}

void DockingArea::clearTree()
{
    std::vector<DockGroup*> groups;
    std::function<void(LayoutNode*)> collect = [&](LayoutNode* node) {
        if (node == nullptr)
            return;
        if (node->group != nullptr)
            groups.push_back(node->group);
        for (auto& child : node->children)
            collect(child.get());
    };
    collect(root_.get());
    root_.reset();
    for (DockGroup* group : groups) {
        disconnect(group, nullptr, this, nullptr);
        for (DockWidget* dock : group->docks())
            group->removeDock(dock);
        group->setVisible(false);
        group->deleteLater();
    }
}

DockGroup* DockingArea::newGroup()
{
    auto* group = new DockGroup(this, nullptr, this);
    connect(group, &DockGroup::becameEmpty, this, [this, group] { removeGroup(group); });
    connect(group, &DockGroup::minimumSizeChanged, this, [this] { polish(); });
    return group;
}

QSizeF DockingArea::minimumOf(const LayoutNode* node) const
{
    if (node == nullptr)
        return {};
    if (node->isLeaf())
        return node->group->minimumSize();
    qreal along = separatorThickness() * (static_cast<qreal>(node->children.size()) - 1);
    qreal across = 0;
    for (const auto& child : node->children) {
        const QSizeF size = minimumOf(child.get());
        along += extentOf(size, node->orientation);
        across = std::max(across, node->orientation == Qt::Horizontal ? size.height() : size.width());
    }
    return node->orientation == Qt::Horizontal ? QSizeF(along, across) : QSizeF(across, along);
}

QSizeF DockingArea::sizeOf(const LayoutNode* node) const
{
    if (node != nullptr && !node->rect.isEmpty())
        return node->rect.size();
    const LayoutNode* parent = node != nullptr ? node->parent : nullptr;
    if (parent == nullptr) {
        // The area itself; before it has a size, its window's.
        if (!boundingRect().isEmpty())
            return boundingRect().size();
        return window() != nullptr && !window()->size().isEmpty() ? QSizeF(window()->size()) : QSizeF(1280, 800);
    }
    const QSizeF whole = sizeOf(parent);
    const int count = static_cast<int>(parent->children.size());
    const qreal available = std::max<qreal>(0, extentOf(whole, parent->orientation) - separatorThickness() * (count - 1));
    const qreal extent = extentsOf(parent, available)[parent->indexOf(node)];
    return parent->orientation == Qt::Horizontal ? QSizeF(extent, whole.height()) : QSizeF(whole.width(), extent);
}

std::vector<qreal> DockingArea::extentsOf(const LayoutNode* split, qreal available) const
{
    const size_t count = split->children.size();
    std::vector<qreal> extents(count, 0.0);
    std::vector<qreal> minimums(count, 0.0);
    const double sum = std::accumulate(split->weights.begin(), split->weights.end(), 0.0);
    qreal minimumSum = 0;
    for (size_t i = 0; i < count; ++i) {
        extents[i] = sum > 0 ? available * split->weights[i] / sum : available / static_cast<qreal>(count);
        minimums[i] = extentOf(minimumOf(split->children[i].get()), split->orientation);
        minimumSum += minimums[i];
    }
    if (minimumSum >= available) {
        // Too small for all: each gets its part of what there is.
        for (size_t i = 0; i < count; ++i)
            extents[i] = minimumSum > 0 ? available * minimums[i] / minimumSum : available / static_cast<qreal>(count);
        return extents;
    }
    // Those below their minimum get it; the others give in proportion to
    // what they have beyond theirs, which is always enough.
    qreal deficit = 0;
    qreal spare = 0;
    for (size_t i = 0; i < count; ++i) {
        if (extents[i] < minimums[i])
            deficit += minimums[i] - extents[i];
        else
            spare += extents[i] - minimums[i];
    }
    if (deficit <= 0 || spare <= 0)
        return extents;
    for (size_t i = 0; i < count; ++i) {
        if (extents[i] < minimums[i])
            extents[i] = minimums[i];
        else
            extents[i] -= deficit * (extents[i] - minimums[i]) / spare;
    }
    return extents;
}

bool DockingArea::insertIntoSplit(LayoutNode* split, int at, DockWidget* dock, qreal wanted, qreal minimum, int donor)
{
    const int count = static_cast<int>(split->children.size());
    const qreal thickness = separatorThickness();
    const qreal available = std::max<qreal>(0, extentOf(sizeOf(split), split->orientation) - thickness * (count - 1));
    std::vector<qreal> extents = extentsOf(split, available);
    std::vector<qreal> minimums;
    qreal minimumSum = 0;
    for (const auto& child : split->children) {
        minimums.push_back(extentOf(minimumOf(child.get()), split->orientation));
        minimumSum += minimums.back();
    }
    const qreal room = available - thickness - minimumSum;
    if (room < minimum)
        return false;
    const qreal extent = std::clamp(wanted, minimum, room);
    // The one with the most room beyond its minimum gives first, so that a
    // new dock leaves its neighbours as they are where it can; among equals
    // the neighbour, then the nearest.
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const qreal spareA = extents[a] - minimums[a];
        const qreal spareB = extents[b] - minimums[b];
        if (std::abs(spareA - spareB) > 0.5)
            return spareA > spareB;
        return std::abs(a - donor) < std::abs(b - donor);
    });
    qreal need = extent + thickness;
    for (int i : order) {
        const qreal give = std::min(need, std::max<qreal>(0, extents[i] - minimums[i]));
        extents[i] -= give;
        need -= give;
    }
    auto leaf = std::make_unique<LayoutNode>();
    leaf->group = newGroup();
    leaf->group->insertDock(dock);
    leaf->parent = split;
    split->children.insert(split->children.begin() + at, std::move(leaf));
    extents.insert(extents.begin() + at, extent);
    split->weights.assign(extents.begin(), extents.end());
    normalise(split->weights);
    return true;
}

void DockingArea::addAsTab(DockWidget* dock, LayoutNode* near)
{
    DockGroup* group = near != nullptr ? near->firstGroup() : nullptr;
    if (group == nullptr && root_)
        group = root_->firstGroup();
    if (group == nullptr)
        return;
    group->insertDock(dock);
    structureChanged();
}

LayoutNode* DockingArea::nodeOf(const DockGroup* group) const
{
    std::function<LayoutNode*(LayoutNode*)> find = [&](LayoutNode* node) -> LayoutNode* {
        if (node == nullptr)
            return nullptr;
        if (node->group == group)
            return node;
        for (auto& child : node->children) {
            if (LayoutNode* found = find(child.get()))
                return found;
        }
        return nullptr;
    };
    return find(root_.get());
}

void DockingArea::removeGroup(DockGroup* group)
{
    LayoutNode* node = nodeOf(group);
    disconnect(group, nullptr, this, nullptr);
    group->setVisible(false);
    // Its own chrome may be running the handler that emptied it.
    group->deleteLater();
    if (node == nullptr)
        return;
    LayoutNode* parent = node->parent;
    if (parent == nullptr) {
        root_.reset();
    } else {
        const int index = parent->indexOf(node);
        // Its room goes to the larger of its neighbours, the one it most
        // likely took it from: the others keep their size.
        const int count = static_cast<int>(parent->children.size());
        int heir = -1;
        if (index > 0)
            heir = index - 1;
        if (index + 1 < count && (heir < 0 || parent->weights[index + 1] > parent->weights[heir]))
            heir = index + 1;
        if (heir >= 0)
            parent->weights[heir] += parent->weights[index];
        parent->children.erase(parent->children.begin() + index);
        parent->weights.erase(parent->weights.begin() + index);
        if (parent->children.size() == 1) {
            // A split of one is replaced by its child.
            std::unique_ptr<LayoutNode> only = std::move(parent->children.front());
            LayoutNode* grand = parent->parent;
            only->parent = grand;
            if (grand == nullptr) {
                root_ = std::move(only);
            } else {
                const int at = grand->indexOf(parent);
                grand->children[at] = std::move(only);
            }
        }
    }
    structureChanged();
}

void DockingArea::addDockWidget(DockWidget* dock, int location, DockWidget* relativeTo, QSize preferredSize, int options)
{
    if (dock == nullptr) {
        qWarning() << "addDockWidget: no dock widget given";
        return;
    }
    if (location < DockLocation::Left || location > DockLocation::Bottom) {
        qWarning() << "addDockWidget: unknown location" << location << "for" << dock->uniqueName();
        return;
    }
    if (relativeTo == dock)
        relativeTo = nullptr;
    // The preferred size is kept in pixels: a share of whatever lies beside
    // it now would be another size once the layout has changed.
    const int wanted = orientationOf(location) == Qt::Horizontal ? preferredSize.width() : preferredSize.height();
    const double extent = wanted > 0 ? wanted : 0.0;
    const QString neighbour = relativeTo != nullptr ? relativeTo->uniqueName() : QString();
    if (options & DockLocation::StartHidden) {
        if (dock->isOpen())
            dock->close();
        DockPlace place = dock->lastPlace();
        place.floating = false;
        place.area = uniqueName_;
        place.tabMate.clear();
        place.neighbour = neighbour;
        place.side = location;
        place.share = 0.0;
        place.extent = extent;
        dock->setLastPlace(place);
        return;
    }
    if (dock->isOpen())
        dock->group()->removeDock(dock);
    insertBeside(dock, location, neighbour, 0.0, extent);
}

void DockingArea::insertBeside(DockWidget* dock, int location, const QString& neighbourName, double share, double extent)
{
    if (location < DockLocation::Left || location > DockLocation::Bottom)
        location = DockLocation::Right;
    const Qt::Orientation orientation = orientationOf(location);
    const bool before = isBefore(location);

    if (!root_) {
        auto leaf = std::make_unique<LayoutNode>();
        leaf->group = newGroup();
        leaf->group->insertDock(dock);
        root_ = std::move(leaf);
        structureChanged();
        return;
    }
    // Sizes as they are now, also when several docks are placed before a frame.
    layoutNode(root_.get(), QRectF(QPointF(0, 0), boundingRect().isEmpty() ? sizeOf(nullptr) : boundingRect().size()));
    LayoutNode* target = root_.get();
    if (!neighbourName.isEmpty()) {
        DockWidget* neighbour = DockRegistry::instance()->dockByName(neighbourName);
        if (neighbour != nullptr && neighbour != dock && neighbour->area() == this) {
            if (LayoutNode* node = nodeOf(neighbour->group()))
                target = node;
        }
    }
    const QSizeF targetSize = sizeOf(target);
    const qreal minimum = extentOf(dock->effectiveMinimumSize() + QSizeF(0, 30), orientation);
    qreal wanted = extent > 0 ? extent : (share > 0 ? share * extentOf(targetSize, orientation) : 0);
    LayoutNode* parent = target->parent;

    if (target == root_.get() && !target->isLeaf() && target->orientation == orientation) {
        // At the area's edge of a split that already runs this way.
        const int count = static_cast<int>(target->children.size());
        if (wanted <= 0)
            wanted = extentOf(targetSize, orientation) / (count + 1);
        if (!insertIntoSplit(target, before ? 0 : count, dock, wanted, minimum, before ? 0 : count - 1))
            addAsTab(dock, target->children[before ? 0 : count - 1].get());
        else
            structureChanged();
        return;
    }
    if (parent != nullptr && parent->orientation == orientation) {
        // Beside the target in its own split.
        const int index = parent->indexOf(target);
        if (wanted <= 0)
            wanted = extentOf(targetSize, orientation) / 2;
        if (insertIntoSplit(parent, before ? index : index + 1, dock, wanted, minimum, index)) {
            structureChanged();
        } else {
            // No room: a tab of what lies on its other side (a dock placed
            // there before it), so the neighbour it was placed by stays shown.
            const int other = before ? index - 1 : index + 1;
            const bool exists = other >= 0 && other < static_cast<int>(parent->children.size());
            addAsTab(dock, exists ? parent->children[other].get() : target);
        }
        return;
    }
    // The target and the new group form a new split in the target's place.
    const qreal whole = extentOf(targetSize, orientation) - separatorThickness();
    const qreal kept = extentOf(minimumOf(target), orientation);
    if (whole - kept < minimum) {
        addAsTab(dock, target);
        return;
    }
    if (wanted <= 0)
        wanted = whole / 2;
    const qreal part = std::clamp(wanted, minimum, whole - kept);
    auto leaf = std::make_unique<LayoutNode>();
    leaf->group = newGroup();
    leaf->group->insertDock(dock);
    auto split = std::make_unique<LayoutNode>();
    split->orientation = orientation;
    split->parent = parent;
    std::unique_ptr<LayoutNode> old;
    int at = -1;
    if (parent == nullptr) {
        old = std::move(root_);
    } else {
        at = parent->indexOf(target);
        old = std::move(parent->children[at]);
    }
    old->parent = split.get();
    leaf->parent = split.get();
    if (before) {
        split->children.push_back(std::move(leaf));
        split->children.push_back(std::move(old));
        split->weights = {part, whole - part};
    } else {
        split->children.push_back(std::move(old));
        split->children.push_back(std::move(leaf));
        split->weights = {whole - part, part};
    }
    normalise(split->weights);
    if (parent == nullptr)
        root_ = std::move(split);
    else
        parent->children[at] = std::move(split);
    structureChanged();
}

LayoutNode* DockingArea::leafAt(LayoutNode* node, const QPointF& position) const
{
    if (node == nullptr || !node->rect.contains(position))
        return nullptr;
    if (node->isLeaf())
        return node;
    for (auto& child : node->children) {
        if (LayoutNode* found = leafAt(child.get(), position))
            return found;
    }
    return nullptr;
}

bool DockingArea::dropAt(DockWidget* dock, QPointF position)
{
    if (dock == nullptr || !boundingRect().contains(position))
        return false;
    updatePolish();
    LayoutNode* leaf = leafAt(root_.get(), position);
    if (leaf != nullptr && leaf->group == dock->group() && dock->group()->count() == 1)
        return true;  // onto its own group: nothing moves
    DockWidget::Move move(dock);
    if (dock->group() != nullptr)
        dock->group()->removeDock(dock);
    if (leaf == nullptr || leaf->group->count() == 0) {
        insertBeside(dock, DockLocation::Right, QString(), 0.0);
        return true;
    }
    // nodeOf again: removing the dock may have reshaped the tree.
    DockGroup* target = leaf->group;
    const QRectF rect = nodeOf(target) ? nodeOf(target)->rect : QRectF();
    const QString neighbour = target->docks().value(0) ? target->docks().value(0)->uniqueName() : QString();
    const qreal fx = (position.x() - rect.left()) / std::max<qreal>(1, rect.width());
    const qreal fy = (position.y() - rect.top()) / std::max<qreal>(1, rect.height());
    const qreal edge = 0.25;
    // The title and tab bars take tabs, as does the middle.
    const bool onBars = position.y() - rect.top() < 60;
    const qreal nearest = std::min({fx, 1 - fx, fy, 1 - fy});
    if (onBars || nearest >= edge) {
        target->insertDock(dock);
        return true;
    }
    int side = DockLocation::Bottom;
    if (nearest == fx)
        side = DockLocation::Left;
    else if (nearest == 1 - fx)
        side = DockLocation::Right;
    else if (nearest == fy)
        side = DockLocation::Top;
    insertBeside(dock, side, neighbour, 0.0);
    return true;
}

bool DockingArea::addAsTabOf(DockWidget* dock, const QString& mate)
{
    DockWidget* other = DockRegistry::instance()->dockByName(mate);
    if (other == nullptr || other == dock || other->area() != this)
        return false;
    other->group()->insertDock(dock);
    return true;
}

DockPlace DockingArea::placeOf(DockWidget* dock) const
{
    DockPlace place;
    place.area = uniqueName_;
    place.side = DockLocation::Left;
    DockGroup* group = dock->group();
    if (group == nullptr || group->area() != this)
        return place;
    for (DockWidget* other : group->docks()) {
        if (other != dock) {
            place.tabMate = other->uniqueName();
            break;
        }
    }
    const LayoutNode* node = nodeOf(group);
    const LayoutNode* parent = node ? node->parent : nullptr;
    if (parent == nullptr)
        return place;
    const int index = parent->indexOf(node);
    const bool hasBefore = index > 0;
    const int sibling = hasBefore ? index - 1 : index + 1;
    const bool horizontal = parent->orientation == Qt::Horizontal;
    if (hasBefore)
        place.side = horizontal ? DockLocation::Right : DockLocation::Bottom;
    else
        place.side = horizontal ? DockLocation::Left : DockLocation::Top;
    if (DockGroup* neighbour = parent->children[sibling]->firstGroup()) {
        if (DockWidget* first = neighbour->docks().value(0))
            place.neighbour = first->uniqueName();
    }
    const double pair = parent->weights[index] + parent->weights[sibling];
    place.share = pair > 0 ? parent->weights[index] / pair : 0.5;
    place.extent = extentOf(node->rect, parent->orientation);
    return place;
}

void DockingArea::moveSeparator(LayoutNode* split, int index, qreal delta)
{
    if (split == nullptr || index < 0 || index + 1 >= static_cast<int>(split->children.size()))
        return;
    const int count = static_cast<int>(split->children.size());
    const qreal available = extentOf(split->rect, split->orientation) - separatorThickness() * (count - 1);
    if (available <= 0)
        return;
    // Neither side of the separator goes below its minimum.
    std::vector<qreal> extents = extentsOf(split, available);
    const qreal pair = extents[index] + extents[index + 1];
    const qreal first = extentOf(minimumOf(split->children[index].get()), split->orientation);
    const qreal second = extentOf(minimumOf(split->children[index + 1].get()), split->orientation);
    if (first + second > pair)
        return;
    extents[index] = std::clamp(extents[index] + delta, first, pair - second);
    extents[index + 1] = pair - extents[index];
    split->weights.assign(extents.begin(), extents.end());
    normalise(split->weights);
    polish();
    emit layoutChanged();
}

void DockingArea::equalizeSeparator(LayoutNode* split, int index)
{
    if (split == nullptr || index < 0 || index + 1 >= static_cast<int>(split->children.size()))
        return;
    const double pair = split->weights[index] + split->weights[index + 1];
    split->weights[index] = pair / 2;
    split->weights[index + 1] = pair / 2;
    polish();
    emit layoutChanged();
}

void DockingArea::structureChanged()
{
    structureDirty_ = true;
    polish();
    emit layoutChanged();
}

void DockingArea::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    polish();
}

void DockingArea::updatePolish()
{
    if (structureDirty_) {
        structureDirty_ = false;
        for (QQuickItem* separator : separators_) {
            separator->setVisible(false);
            separator->deleteLater();
        }
        separators_.clear();
    }
    layoutNode(root_.get(), boundingRect());
    stackInLayoutOrder();
}

// Tab walks a window's items in the order of each parent's children: the
// groups are kept in the order the layout places them (its splits from left
// to right and top to bottom, nested), so that Tab goes from dock to dock in
// the order they are seen, whatever order they were made or moved in.
void DockingArea::stackInLayoutOrder()
{
    QList<QQuickItem*> ordered;
    for (QObject* object : groups()) {
        auto* group = qobject_cast<QQuickItem*>(object);
        if (group != nullptr && group->parentItem() == this)
            ordered.append(group);
    }
    QList<QQuickItem*> stacked;
    for (QQuickItem* child : childItems()) {
        if (ordered.contains(child))
            stacked.append(child);
    }
    if (stacked == ordered)
        return;
    for (int i = 1; i < ordered.size(); ++i)
        ordered[i]->stackAfter(ordered[i - 1]);
}

void DockingArea::layoutNode(LayoutNode* node, const QRectF& rect)
{
    if (node == nullptr)
        return;
    node->rect = rect;
    if (node->isLeaf()) {
        node->group->setPosition(rect.topLeft());
        node->group->setSize(rect.size());
        node->group->setVisible(true);
        return;
    }
    const int count = static_cast<int>(node->children.size());
    const qreal thickness = separatorThickness();
    const qreal available = std::max<qreal>(0, extentOf(rect, node->orientation) - thickness * (count - 1));
    const std::vector<qreal> extents = extentsOf(node, available);
    qreal offset = node->orientation == Qt::Horizontal ? rect.x() : rect.y();
    for (int i = 0; i < count; ++i) {
        const qreal extent = extents[i];
        QRectF part = rect;
        if (node->orientation == Qt::Horizontal)
            part = QRectF(offset, rect.y(), extent, rect.height());
        else
            part = QRectF(rect.x(), offset, rect.width(), extent);
        layoutNode(node->children[i].get(), part);
        offset += extent;
        if (i + 1 < count) {
            QRectF bar = node->orientation == Qt::Horizontal ? QRectF(offset, rect.y(), thickness, rect.height())
                                                             : QRectF(rect.x(), offset, rect.width(), thickness);
            QQuickItem* separator = nullptr;
            for (QQuickItem* existing : separators_) {
                const auto* handle = existing->property("separator").value<DockSeparator*>();
                if (handle != nullptr && existing->property("splitKey").value<quintptr>() == reinterpret_cast<quintptr>(node) &&
                    existing->property("splitIndex").toInt() == i)
                    separator = existing;
            }
            if (separator == nullptr) {
                auto* handle = new DockSeparator(this, node, i);
                QObject* object = createChrome(qmlEngine(this), DockRegistry::instance()->viewFactory().separatorDocument(),
                                               "separator", handle);
                separator = qobject_cast<QQuickItem*>(object);
                if (separator == nullptr) {
                    delete object;
                    delete handle;
                } else {
                    handle->setParent(separator);
                    separator->setParent(this);
                    separator->setParentItem(this);
                    separator->setZ(1);
                    separator->setProperty("splitKey", QVariant::fromValue(reinterpret_cast<quintptr>(node)));
                    separator->setProperty("splitIndex", i);
                    separators_.push_back(separator);
                }
            }
            if (separator != nullptr) {
                separator->setPosition(bar.topLeft());
                separator->setSize(bar.size());
            }
            offset += thickness;
        }
    }
}

QStringList DockingArea::dockNames() const
{
    QStringList names;
    std::function<void(const LayoutNode*)> walk = [&](const LayoutNode* node) {
        if (node == nullptr)
            return;
        if (node->group != nullptr) {
            for (const DockWidget* dock : node->group->docks())
                names.append(dock->uniqueName());
        }
        for (const auto& child : node->children)
            walk(child.get());
    };
    walk(root_.get());
    return names;
}

QList<QObject*> DockingArea::groups() const
{
    QList<QObject*> list;
    std::function<void(const LayoutNode*)> walk = [&](const LayoutNode* node) {
        if (node == nullptr)
            return;
        if (node->group != nullptr)
            list.append(node->group);
        for (const auto& child : node->children)
            walk(child.get());
    };
    walk(root_.get());
    return list;
}

namespace {

QJsonValue saveNode(const LayoutNode* node)
{
    if (node == nullptr)
        return QJsonValue::Null;
    QJsonObject object;
    if (node->isLeaf()) {
        QJsonArray names;
        for (const DockWidget* dock : node->group->docks())
            names.append(dock->uniqueName());
        object.insert(QStringLiteral("docks"), names);
        object.insert(QStringLiteral("current"), node->group->currentIndex());
        return object;
    }
    object.insert(QStringLiteral("orientation"),
                  node->orientation == Qt::Horizontal ? QStringLiteral("horizontal") : QStringLiteral("vertical"));
    QJsonArray weights;
    QJsonArray children;
    for (size_t i = 0; i < node->children.size(); ++i) {
        weights.append(node->weights[i]);
        children.append(saveNode(node->children[i].get()));
    }
    object.insert(QStringLiteral("weights"), weights);
    object.insert(QStringLiteral("children"), children);
    return object;
}

} // namespace

QJsonObject DockingArea::saveLayout() const
{
    QJsonObject object;
    object.insert(QStringLiteral("layout"), saveNode(root_.get()));
    return object;
}

void DockingArea::restoreLayout(const QJsonObject& layout)
{
    clear();
    std::function<std::unique_ptr<LayoutNode>(const QJsonObject&)> build =
        [&](const QJsonObject& object) -> std::unique_ptr<LayoutNode> {
        if (object.contains(QStringLiteral("docks"))) {
            QList<DockWidget*> docks;
            for (const QJsonValue& name : object.value(QStringLiteral("docks")).toArray()) {
                DockWidget* dock = DockRegistry::instance()->dockByName(name.toString());
                if (dock == nullptr)
                    qWarning() << "Layout names a dock widget that does not exist:" << name.toString();
                else
                    docks.append(dock);
            }
            if (docks.isEmpty())
                return nullptr;
            auto leaf = std::make_unique<LayoutNode>();
            leaf->group = newGroup();
            for (DockWidget* dock : docks)
                leaf->group->insertDock(dock);
            leaf->group->setCurrentIndex(std::min(object.value(QStringLiteral("current")).toInt(), leaf->group->count() - 1));
            return leaf;
        }
        auto split = std::make_unique<LayoutNode>();
        split->orientation = object.value(QStringLiteral("orientation")).toString() == QLatin1String("vertical")
                                 ? Qt::Vertical
                                 : Qt::Horizontal;
        const QJsonArray children = object.value(QStringLiteral("children")).toArray();
        const QJsonArray weights = object.value(QStringLiteral("weights")).toArray();
        for (int i = 0; i < children.size(); ++i) {
            std::unique_ptr<LayoutNode> child = build(children.at(i).toObject());
            if (!child)
                continue;
            child->parent = split.get();
            split->children.push_back(std::move(child));
            split->weights.push_back(weights.at(i).toDouble());
        }
        if (split->children.empty())
            return nullptr;
        if (split->children.size() == 1) {
            std::unique_ptr<LayoutNode> only = std::move(split->children.front());
            only->parent = nullptr;
            return only;
        }
        return split;
    };
    const QJsonValue node = layout.value(QStringLiteral("layout"));
    if (node.isObject())
        root_ = build(node.toObject());
    structureChanged();
}

} // namespace docking
} // namespace zorvan_desktopclient
