#pragma once

#include <QObject>
#include <QSharedPointer>

namespace velmoclient {

class EntityContext;

// Makes registries; an application substitutes a subclass to use its own.
class EntityContextFactory : public QObject {
    Q_OBJECT

public:
    explicit EntityContextFactory(QObject* parent = nullptr);
    ~EntityContextFactory() override;

    // A new registry with that QObject parent; the caller owns it.
    EntityContext* create(QObject* parent) const { return doCreate(parent); }
    QSharedPointer<EntityContext> create() const { return doCreate(); }

protected:
    virtual EntityContext* doCreate(QObject* parent) const;
    virtual QSharedPointer<EntityContext> doCreate() const;
};

} // namespace velmoclient
