#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QUuid>

namespace velmoclient {

// Base of every client model object: a fixed id, owned through QSharedPointer.
class Entity : public QObject, public QEnableSharedFromThis<Entity> {
    Q_OBJECT
    Q_PROPERTY(QUuid id READ getId CONSTANT)

public:
    Entity(const QUuid& id, QObject* parent = nullptr);
    ~Entity() override;

    const QUuid& id() const { return id_; }
    QUuid getId() const { return id_; }

    // Null when the entity is not owned by a QSharedPointer (any more).
    QSharedPointer<Entity> toSharedPointer();

private:
    const QUuid id_;
};

} // namespace velmoclient
