#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QUuid>

#include <atomic>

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

    // Writes through the setters and resets of every entity of this object's
    // class, -1 where the class does not count them: values a view copied at
    // one count are still current while the count stays.
    Q_INVOKABLE qint64 classWriteCount() const { return writesOfClass(); }

protected:
    virtual qint64 writesOfClass() const { return -1; }

private:
    const QUuid id_;
};

} // namespace velmoclient
