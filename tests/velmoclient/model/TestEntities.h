#pragma once

#include <velmoclient/Entity.h>

#include <QSharedPointer>
#include <QUuid>

// Two small entity classes following the client's entity pattern.
class Alpha : public velmoclient::Entity {
    Q_OBJECT
public:
    explicit Alpha(const QUuid& id, QObject* parent = nullptr) : Entity(id, parent) {}
    static QSharedPointer<Alpha> build() { return build(QUuid::createUuid()); }
    static QSharedPointer<Alpha> build(const QUuid& id) { return QSharedPointer<Alpha>::create(id); }
    int value = 0;
};

class Beta : public velmoclient::Entity {
    Q_OBJECT
public:
    explicit Beta(const QUuid& id, QObject* parent = nullptr) : Entity(id, parent) {}
    static QSharedPointer<Beta> build() { return build(QUuid::createUuid()); }
    static QSharedPointer<Beta> build(const QUuid& id) { return QSharedPointer<Beta>::create(id); }
};
