#pragma once

#include <velmoclient/Entity.h>
#include <velmoclient/EntityProvider.h>

#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QWeakPointer>

#include <cstddef>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velmoclient {

// The entity registry of one application. The id table owns the entities;
// the alias table and the type index only point at them. Look-ups never
// fail: an absent id, alias or class gives null, an empty list or false.
class EntityContext : public EntityProvider {
    Q_OBJECT
    Q_INTERFACES(velmoclient::EntityProvider)

public:
    explicit EntityContext(QObject* parent = nullptr);
    ~EntityContext() override;

    virtual Entity* entityById(const QUuid& id);
    virtual Entity* entityByAlias(const QString& alias);
    // Every alias bound so far, sorted.
    QStringList aliases() const;

    // Registers the entity under its id, indexed under class T. A different
    // entity already registered with that id is replaced.
    template <typename T>
    void attach(QSharedPointer<T> entity);
    // As attach, then binds the alias to the entity.
    template <typename T>
    void attach(QSharedPointer<T> entity, const QString& alias);

    template <typename T>
    QSharedPointer<T> build();
    template <typename T>
    QSharedPointer<T> build(const QString& alias);

    // The earliest-attached entity of class T the predicate accepts.
    template <typename T, typename Predicate>
    T* find(Predicate predicate) const;
    template <typename T, typename Container = QList<T*>, typename Predicate>
    Container findAll(Predicate predicate) const;
    // The entities of class T by `keyOf(entity)`, for each key the earliest
    // attached as find gives it: one walk for the look-ups of a whole answer.
    template <typename T, typename KeyOf>
    auto indexBy(KeyOf keyOf) const -> QHash<std::decay_t<decltype(keyOf(static_cast<T*>(nullptr)))>, T*>;

    template <typename T>
    T* getByAlias(const QString& alias) const;
    template <typename T>
    QSharedPointer<T> getSharedPointerById(const QUuid& id) const;

    template <typename T>
    void detachAllByType();

    void detach(const QUuid& id);
    bool contains(const QUuid& id) const;

    // Counts the attaches and detaches of class T: a look-up table built over
    // the entities of T stays valid while this number does not change.
    template <typename T>
    quint64 generation() const;

    using EntityProvider::getByAlias;

protected:
    QSharedPointer<Entity> doGetById(const QUuid& id) const override;
    QSharedPointer<Entity> doGetByAlias(const QString& alias) const override;

private:
    // The entities of one class in attach order. A detached entity leaves a
    // null entry, closed up once they are half the list: an answer's
    // thousands of entities are appended in constant time, and a list of
    // them detached front to back is not moved once per entity.
    struct TypeEntries {
        std::vector<QWeakPointer<Entity>> entries;
        std::size_t removed = 0;
        quint64 generation = 0;
    };
    using TypeIndex = std::unordered_map<std::type_index, TypeEntries>;

    template <typename T, typename Visitor>
    void visitType(Visitor visitor) const;
    // Drops the type-index entry of that entity: looked for under its own
    // class first, over the whole index (and entities that are gone) only
    // when it was indexed under another.
    void removeFromTypeIndex(const QSharedPointer<Entity>& entity);
    static bool removeEntry(TypeEntries& type, const QSharedPointer<Entity>& entity);

    // Released in reverse order: type index, aliases, then the owning ids.
    QHash<QUuid, QSharedPointer<Entity>> idTable_;
    QHash<QString, QWeakPointer<Entity>> aliasTable_;
    TypeIndex typeIndex_;
};

template <typename T>
void EntityContext::attach(QSharedPointer<T> entity)
{
    if (!entity)
        return;
    const QUuid id = entity->id();
    if (contains(id)) {
        const QSharedPointer<Entity> previous = idTable_.value(id);
        if (previous.data() == static_cast<Entity*>(entity.data()))
            return;
        emit entityDetached(id);
        // A replaced entity is no longer found by class either.
        removeFromTypeIndex(previous);
    }
    QSharedPointer<Entity> owned = entity;
    idTable_.insert(id, owned);
    TypeEntries& type = typeIndex_[std::type_index(typeid(T))];
    type.entries.push_back(owned.toWeakRef());
    ++type.generation;
    emit entityAttached(id);
}

template <typename T>
void EntityContext::attach(QSharedPointer<T> entity, const QString& alias)
{
    if (!entity)
        return;
    attach<T>(entity);
    QSharedPointer<Entity> asEntity = entity;
    aliasTable_.insert(alias, asEntity.toWeakRef());
}

template <typename T>
QSharedPointer<T> EntityContext::build()
{
    QSharedPointer<T> entity = T::build();
    attach<T>(entity);
    return entity;
}

template <typename T>
QSharedPointer<T> EntityContext::build(const QString& alias)
{
    QSharedPointer<T> entity = T::build();
    attach<T>(entity, alias);
    return entity;
}

template <typename T, typename Visitor>
void EntityContext::visitType(Visitor visitor) const
{
    const auto found = typeIndex_.find(std::type_index(typeid(T)));
    if (found == typeIndex_.end())
        return;
    // By position: an entity attached meanwhile is visited too, as it was.
    const auto& entries = found->second.entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        T* typed = nullptr;
        {
            QSharedPointer<Entity> strong = entries[i].toStrongRef();
            typed = qobject_cast<T*>(strong.data());
        }
        if (typed && !visitor(typed))
            return;
    }
}

template <typename T, typename Predicate>
T* EntityContext::find(Predicate predicate) const
{
    T* result = nullptr;
    visitType<T>([&](T* candidate) {
        if (!predicate(candidate))
            return true;
        result = candidate;
        return false;
    });
    return result;
}

template <typename T, typename Container, typename Predicate>
Container EntityContext::findAll(Predicate predicate) const
{
    Container result;
    visitType<T>([&](T* candidate) {
        if (predicate(candidate))
            result.push_back(candidate);
        return true;
    });
    return result;
}

template <typename T, typename KeyOf>
auto EntityContext::indexBy(KeyOf keyOf) const -> QHash<std::decay_t<decltype(keyOf(static_cast<T*>(nullptr)))>, T*>
{
    QHash<std::decay_t<decltype(keyOf(static_cast<T*>(nullptr)))>, T*> index;
    visitType<T>([&](T* candidate) {
        auto key = keyOf(candidate);
        if (!index.contains(key))
            index.insert(std::move(key), candidate);
        return true;
    });
    return index;
}

template <typename T>
T* EntityContext::getByAlias(const QString& alias) const
{
    QSharedPointer<Entity> strong = aliasTable_.value(alias).toStrongRef();
    return qobject_cast<T*>(strong.data());
}

template <typename T>
QSharedPointer<T> EntityContext::getSharedPointerById(const QUuid& id) const
{
    return qSharedPointerObjectCast<T>(idTable_.value(id));
}

template <typename T>
quint64 EntityContext::generation() const
{
    const auto found = typeIndex_.find(std::type_index(typeid(T)));
    return found == typeIndex_.end() ? 0 : found->second.generation;
}

template <typename T>
void EntityContext::detachAllByType()
{
    QList<QUuid> ids;
    const auto found = typeIndex_.find(std::type_index(typeid(T)));
    if (found == typeIndex_.end())
        return;
    for (const QWeakPointer<Entity>& entry : found->second.entries)
        if (QSharedPointer<Entity> strong = entry.toStrongRef())
            ids.append(strong->id());
    for (const QUuid& id : ids)
        detach(id);
}

} // namespace velmoclient
