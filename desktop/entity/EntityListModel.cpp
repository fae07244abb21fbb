#include "entity/EntityListModel.h"

#include <QMetaObject>
#include <QPointer>
#include <QQmlEngine>

#include <memory>

namespace zorvan_desktopclient {

void keepOwnedByCpp(QObject* object)
{
    // Always explicit: an object QML has not seen yet reads as C++-owned, yet
    // QML takes an invokable's result for its own unless ownership was set.
    if (object != nullptr)
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
}

namespace {

// One queued call rebuilds every list edited in a turn of the event loop. A
// posted event per list would cost each list's destruction a walk over every
// posted event, which is quadratic for the thousands of lists of an intercom.
class RebuildQueue : public QObject {
public:
    static RebuildQueue& forThisThread()
    {
        thread_local std::unique_ptr<RebuildQueue> queue(new RebuildQueue);
        return *queue;
    }

    void add(EntityListModelBase* model)
    {
        pending_.append(model);
        if (posted_)
            return;
        posted_ = true;
        QMetaObject::invokeMethod(this, &RebuildQueue::run, Qt::QueuedConnection);
    }

private:
    void run()
    {
        posted_ = false;
        const QList<QPointer<EntityListModelBase>> models = std::move(pending_);
        pending_.clear();
        for (const QPointer<EntityListModelBase>& model : models) {
            if (model)
                model->doUpdate();
        }
    }

    QList<QPointer<EntityListModelBase>> pending_;
    bool posted_ = false;
};

} // namespace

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
    // Owned by C++ since it was shown (the rebuild): every read of a filter
    // pass comes here, and setting it again cost an eighth of a pass.
    return QVariant::fromValue(visibleObject(index.row()));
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
    RebuildQueue::forThisThread().add(this);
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
