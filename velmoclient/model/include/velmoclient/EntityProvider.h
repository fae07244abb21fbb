#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QUuid>

namespace velmoclient {

class Entity;

// Look-up of entities by id or alias, as QML-side objects see the registry.
class EntityProvider : public QObject {
    Q_OBJECT

public:
    explicit EntityProvider(QObject* parent);
    ~EntityProvider() override;

    QSharedPointer<Entity> getById(const QUuid& id) const { return doGetById(id); }
    QSharedPointer<Entity> getByAlias(const QString& alias) const { return doGetByAlias(alias); }

signals:
    void entityAttached(const QUuid& id);
    void entityDetached(const QUuid& id);

protected:
    virtual QSharedPointer<Entity> doGetById(const QUuid& id) const = 0;
    virtual QSharedPointer<Entity> doGetByAlias(const QString& alias) const = 0;
};

} // namespace velmoclient

// Interface id under which the registry declares that it is a provider. Only
// the id is declared, so qobject_cast to EntityProvider stays the ordinary
// meta-object cast that works for every provider class.
#ifdef Q_MOC_RUN
Q_DECLARE_INTERFACE(velmoclient::EntityProvider, "EntityProvider")
#else
template <>
constexpr const char* qobject_interface_iid<velmoclient::EntityProvider*>()
{
    return "EntityProvider";
}
#endif
