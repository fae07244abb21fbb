#include "velmoclient/EntityContext.h"
#include "velmoclient/EntityContextFactory.h"

namespace velmoclient {

EntityContext::EntityContext(QObject* parent)
    : EntityProvider(parent)
{
    idTable_.reserve(10000);
    aliasTable_.reserve(1000);
}

EntityContext::~EntityContext() = default;

QSharedPointer<Entity> EntityContext::doGetById(const QUuid& id) const
{
    return idTable_.value(id);
}

QSharedPointer<Entity> EntityContext::doGetByAlias(const QString& alias) const
{
    return aliasTable_.value(alias).toStrongRef();
}

Entity* EntityContext::entityById(const QUuid& id)
{
    return idTable_.value(id).data();
}

Entity* EntityContext::entityByAlias(const QString& alias)
{
    return aliasTable_.value(alias).toStrongRef().data();
}

QStringList EntityContext::aliases() const
{
    QStringList names = aliasTable_.keys();
    names.sort();
    return names;
}

void EntityContext::detach(const QUuid& id)
{
    QSharedPointer<Entity> entity = doGetById(id);
    if (!entity)
        return;
    removeFromTypeIndex(entity);
    idTable_.remove(id);
    emit entityDetached(id);
}

void EntityContext::removeFromTypeIndex(const QSharedPointer<Entity>& entity)
{
    // Entities are indexed under the class they were built as: one range, so
    // that detaching thousands does not walk the whole index each time.
    const std::type_index own(typeid(*entity));
    const auto range = typeIndex_.equal_range(own);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == entity) {
            typeIndex_.erase(it);
            bumpGeneration(own);
            return;
        }
    }
    for (auto it = typeIndex_.begin(); it != typeIndex_.end();) {
        if (it->second == entity || it->second.isNull()) {
            bumpGeneration(it->first);
            it = typeIndex_.erase(it);
        } else {
            ++it;
        }
    }
}

bool EntityContext::contains(const QUuid& id) const
{
    return !id.isNull() && idTable_.contains(id);
}

EntityContextFactory::EntityContextFactory(QObject* parent)
    : QObject(parent)
{
}

EntityContextFactory::~EntityContextFactory() = default;

EntityContext* EntityContextFactory::doCreate(QObject* parent) const
{
    return new EntityContext(parent);
}

QSharedPointer<EntityContext> EntityContextFactory::doCreate() const
{
    return QSharedPointer<EntityContext>::create();
}

} // namespace velmoclient
