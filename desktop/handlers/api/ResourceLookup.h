#pragma once

#include <QHash>
#include <QSharedPointer>
#include <QString>

namespace velmoclient {
class EntityContext;
}

namespace zorvan_desktopclient {

class KeyAssignmentResource;

// A resource's address: matrix, API resource type and 1-based number.
struct ResourceAddress {
    int matrix = 0;
    int type = 0;
    int number = 0;

    bool operator==(const ResourceAddress& other) const
    {
        return matrix == other.matrix && type == other.type && number == other.number;
    }
};

inline size_t qHash(const ResourceAddress& address, size_t seed = 0)
{
    // Unsigned, since an answer may carry a negative matrix or type.
    const quint64 key = quint64(quint32(address.matrix)) << 40 ^ quint64(quint32(address.type)) << 32
        ^ quint64(quint32(address.number));
    return ::qHash(key, seed);
}

// The resources of the registry by address, and the placeholders of remote
// resources by name: one walk of the registry makes the tables, so that an
// answer of n entries costs n look-ups instead of n walks. The first attached
// resource of an address wins, as the registry's find gives it. The tables
// are made again on the first look-up after a resource or matrix was attached
// or detached; a resource's address is set right after it is built, before
// anything looks it up, so that is when an address can change.
class ResourceLookup {
public:
    explicit ResourceLookup(velmoclient::EntityContext* context);
    ~ResourceLookup();

    QSharedPointer<KeyAssignmentResource> at(const ResourceAddress& address) const;
    QSharedPointer<KeyAssignmentResource> at(int matrix, int type, int number) const
    {
        return at(ResourceAddress{matrix, type, number});
    }
    // The first resource of that number, whatever its type and matrix.
    QSharedPointer<KeyAssignmentResource> withNumber(int number) const;
    // The placeholder named so (not assignable, no number), or null.
    QSharedPointer<KeyAssignmentResource> placeholder(const QString& name) const;
    // A placeholder just built: added without making the tables again.
    void addPlaceholder(const QSharedPointer<KeyAssignmentResource>& resource);

private:
    void build() const;

    velmoclient::EntityContext* context_;
    mutable quint64 resourcesSeen_ = 0;
    mutable quint64 matricesSeen_ = 0;
    mutable bool built_ = false;
    mutable QHash<ResourceAddress, KeyAssignmentResource*> byAddress_;
    mutable QHash<int, KeyAssignmentResource*> byNumber_;
    mutable QHash<QString, KeyAssignmentResource*> placeholders_;
};

} // namespace zorvan_desktopclient
