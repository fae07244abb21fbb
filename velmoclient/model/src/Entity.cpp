#include "velmoclient/Entity.h"
#include "velmoclient/EntityProvider.h"

namespace velmoclient {

Entity::Entity(const QUuid& id, QObject* parent)
    : QObject(parent)
    , id_(id)
{
}

Entity::~Entity() = default;

QSharedPointer<Entity> Entity::toSharedPointer()
{
    return sharedFromThis();
}

EntityProvider::EntityProvider(QObject* parent)
    : QObject(parent)
{
}

EntityProvider::~EntityProvider() = default;

} // namespace velmoclient
