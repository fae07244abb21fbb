/*
 * Keeps the registry's id, alias and type tables in step as entities leave, and answers look-ups
 * from them. detach clears the type index first, then drops the owning reference, then signals.
 * Look-ups by id or alias return a default null pointer on a miss. Nothing here locks, so callers
 * must not change one registry from several threads at once.
 */
#include "velmoclient/EntityContext.h"
#include "velmoclient/EntityContextFactory.h"

#include <algorithm>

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
    // The temporary strong reference ends here; the raw pointer stays valid only while the table
    // or another owner keeps the entity.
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
    // This reference keeps the entity alive until the signal has been delivered, though the tables
    // no longer find it by id or class. An alias entry stays behind and yields null once the last
    // owner lets go.
    QSharedPointer<Entity> entity = doGetById(id);
    if (!entity)
        return;
    removeFromTypeIndex(entity);
    idTable_.remove(id);
    emit entityDetached(id);
}

bool EntityContext::removeEntry(TypeEntries& type, const QSharedPointer<Entity>& entity)
{
    auto& entries = type.entries;
    // Lists are mostly detached in the order they were attached: the first
    // live entry is looked at first.
    const auto same = [&entity](const QWeakPointer<Entity>& entry) { return entry == entity; };
    // After three detaches from the front, removed is 3 and the search starts at entry 3.
    // Out-of-order detaches can leave the entity before that point, hence the full search below.
    auto it = std::find_if(entries.begin() + static_cast<std::ptrdiff_t>(std::min(type.removed, entries.size())),
                           entries.end(), same);
    if (it == entries.end())
        it = std::find_if(entries.begin(), entries.end(), same);
    if (it == entries.end())
        return false;
    it->clear();
    ++type.removed;
    ++type.generation;
    // With four entries the second removal leaves the list alone (4 > 4 fails) and the third
    // compacts it to one. remove_if keeps the attach order that find relies on.
    if (type.removed * 2 > entries.size()) {
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [](const QWeakPointer<Entity>& entry) { return entry.isNull(); }),
                      entries.end());
        type.removed = 0;
    }
    return true;
}

void EntityContext::removeFromTypeIndex(const QSharedPointer<Entity>& entity)
{
    // Entities are indexed under the class they were built as: one list, so
    // that detaching thousands does not walk the whole index each time.
    const auto own = typeIndex_.find(std::type_index(typeid(*entity)));
    if (own != typeIndex_.end() && removeEntry(own->second, entity))
        return;
    // Reached when the entity was attached through a pointer to a base class, as attach indexes by
    // the static type T.
    for (auto& [type, entries] : typeIndex_) {
        if (removeEntry(entries, entity))
            return;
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
