#include "entity/EntityListModel.h"

#include <QMetaObject>
#include <QQmlEngine>

namespace zorvan_desktopclient {

void keepOwnedByCpp(QObject* object)
{
    if (object != nullptr && QQmlEngine::objectOwnership(object) != QQmlEngine::CppOwnership)
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
}

EntityListModelBase::EntityListModelBase(QObject* parent) : QAbstractListModel(parent) {}

int EntityListModelBase::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : visibleCount();
}

QVariant EntityListModelBase::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != ModelDataRole || index.row() >= visibleCount())
        return {};
    QObject* object = visibleObject(index.row());
    keepOwnedByCpp(object);
    return QVariant::fromValue(object);
}

QHash<int, QByteArray> EntityListModelBase::roleNames() const
{
    return {{ModelDataRole, QByteArrayLiteral("modelData")}};
}

void EntityListModelBase::flagDirtyAsync()
{
    dirty_ = true;
    updateAsync();
}

void EntityListModelBase::flagDirtySync()
{
    dirty_ = true;
    updateSync();
}

void EntityListModelBase::updateAsync()
{
    // One queued rebuild at a time: the edits of one turn fold into it.
    if (updateQueued_)
        return;
    updateQueued_ = true;
    QMetaObject::invokeMethod(this, "doUpdate", Qt::QueuedConnection);
}

void EntityListModelBase::updateSync()
{
    doUpdate();
}

void EntityListModelBase::updateCounter()
{
    const int now = visibleCount();
    if (now == reportedCount_)
        return;
    reportedCount_ = now;
    emit countChanged();
}

const QModelIndex& EntityListModelBase::noParent()
{
    static const QModelIndex none;
    return none;
}

void EntityListModelBase::doUpdate()
{
    updateQueued_ = false;
    if (!dirty_)
        return;
    rebuild();
    updateCounter();
    dirty_ = false;
}

void EntityListModelBase::announceLayoutChanging()
{
    emit layoutAboutToBeChanged({QPersistentModelIndex(noParent())}, QAbstractItemModel::NoLayoutChangeHint);
}

void EntityListModelBase::announceLayoutChanged()
{
    emit layoutChanged({QPersistentModelIndex(noParent())}, QAbstractItemModel::NoLayoutChangeHint);
}

} // namespace zorvan_desktopclient
