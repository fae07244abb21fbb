/*
 * Makes entity ids and holds the base-class code of entities and providers. An id joins a random
 * prefix, drawn once per process, to a running count, so making one costs an atomic increment.
 */
#include "velmoclient/Entity.h"
#include "velmoclient/EntityId.h"
#include "velmoclient/EntityProvider.h"

#include <QRandomGenerator>

#include <atomic>

namespace velmoclient {

Entity::Entity(const QUuid& id, QObject* parent)
    : QObject(parent)
    , id_(id)
{
}

Entity::~Entity() = default;

QUuid newEntityId()
{
    struct Prefix {
        quint32 data1;
        quint16 data2, data3;
    };
    // Initialisation of a local static is thread-safe, so threads making their first ids together
    // share one prefix.
    static const Prefix prefix = [] {
        QRandomGenerator* random = QRandomGenerator::system();
        const quint64 bits = random->generate64();
        // Version 4 (random), as QUuid::createUuid makes them.
        return Prefix{random->generate(), static_cast<quint16>(bits), static_cast<quint16>(((bits >> 16) & 0x0FFF) | 0x4000)};
    }();
    static std::atomic<quint64> count{0};
    // Relaxed order is enough: the numbers must differ, but they publish no other data.
    const quint64 n = count.fetch_add(1, std::memory_order_relaxed);
    // The variant bits (10) leave 62 bits of count.
    const quint64 low = (n & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;
    // Count 0 gives the last eight bytes 80 00 00 00 00 00 00 00, count 1 the same ending in 01.
    return QUuid(prefix.data1, prefix.data2, prefix.data3, static_cast<uchar>(low >> 56), static_cast<uchar>(low >> 48),
                 static_cast<uchar>(low >> 40), static_cast<uchar>(low >> 32), static_cast<uchar>(low >> 24),
                 static_cast<uchar>(low >> 16), static_cast<uchar>(low >> 8), static_cast<uchar>(low));
}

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
