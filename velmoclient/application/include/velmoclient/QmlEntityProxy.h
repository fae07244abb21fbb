#pragma once

#include <velmoclient/Entity.h>
#include <velmoclient/EntityProvider.h>

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QSharedPointer>
#include <QString>
#include <QUuid>

class QQmlContext;

namespace velmoclient {

template <typename T>
class EntityProxy {
public:
    virtual ~EntityProxy() = default;
    virtual QSharedPointer<T> get() const = 0;
    virtual bool isNull() const = 0;
};

// Resolves one entity through a provider, by id first and by alias while
// the id is null, and keeps the entity found alive while it is cached.
template <typename T, typename P = QSharedPointer<T>>
class EntityProxyContainer : public EntityProxy<T> {
public:
    QSharedPointer<T> get() const override
    {
        if (cache)
            return convertCache<T>(cache);
        if (provider && !id.isNull())
            cache = qSharedPointerObjectCast<T>(provider->getById(id));
        if (!cache && provider && !alias.isNull())
            cache = qSharedPointerObjectCast<T>(provider->getByAlias(alias));
        return convertCache<T>(cache);
    }

    bool isNull() const override { return !cache && !get(); }

    template <typename R>
    QSharedPointer<R> convertCache(const P& cached) const
    {
        return qSharedPointerObjectCast<R>(cached);
    }

    QUuid id;
    QString alias;
    mutable P cache;
    // The registry the application frame published; not owned.
    QPointer<EntityProvider> provider;
};

// Base of the QML proxies through which documents see entities: bound by
// entityId or entityAlias, resolved through the registry published as the
// context property "VELMO_ENTITYPROVIDER".
class QmlEntityProxy : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString entityId READ entityId WRITE entityId NOTIFY entityIdChanged)
    Q_PROPERTY(QString entityAlias READ entityAlias WRITE entityAlias NOTIFY entityAliasChanged)
    Q_PROPERTY(QObject* data READ data NOTIFY dataChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)

public:
    static void registerEntityProvider(QQmlContext* context, EntityProvider* provider);

    explicit QmlEntityProxy(QObject* parent = nullptr);
    ~QmlEntityProxy() override;

    QString entityId() const;
    void entityId(const QString& id);
    QString entityAlias() const;
    void entityAlias(const QString& alias);
    QObject* data() const;
    bool loaded() const;

    void classBegin() override;
    void componentComplete() override;

    // Resolves again and tells the derived proxy and QML.
    void loadDataForId();

signals:
    void entityIdChanged(const QString& entityId);
    void entityAliasChanged(const QString& entityAlias);
    void dataChanged(const QObject* data);
    void loadedChanged(bool loaded);

protected:
    // Called with the newly resolved entity (or null) before dataChanged.
    virtual void onDataChanged(QObject* data);

private:
    QUuid entityId_;
    QString entityAlias_;
    bool completed_ = false;
    EntityProxyContainer<Entity, QSharedPointer<Entity>> container_;
};

} // namespace velmoclient
