/*
 * Ties a QML object to an entity. Keys set while the document is being built are only stored;
 * componentComplete then finds the published registry, listens for entities coming and going, and
 * resolves for the first time. From then on a changed key or a matching signal leads to
 * loadDataForId.
 */
#include "velmoclient/QmlEntityProxy.h"

#include <QDebug>
#include <QQmlContext>
#include <QQmlEngine>

namespace velmoclient {

void QmlEntityProxy::registerEntityProvider(QQmlContext* context, EntityProvider* provider)
{
    if (context)
        context->setContextProperty(QStringLiteral("VELMO_ENTITYPROVIDER"), QVariant::fromValue(provider));
}

QmlEntityProxy::QmlEntityProxy(QObject* parent)
    : QObject(parent)
{
}

QmlEntityProxy::~QmlEntityProxy() = default;

QString QmlEntityProxy::entityId() const
{
    return entityId_.toString();
}

void QmlEntityProxy::entityId(const QString& id)
{
    // Text that is no valid UUID parses to the null id, so it acts like clearing the id, and
    // changes nothing if none was set.
    const QUuid parsed = QUuid::fromString(id);
    if (parsed == entityId_)
        return;
    entityId_ = parsed;
    emit entityIdChanged(entityId_.toString());
    if (completed_)
        loadDataForId();
}

QString QmlEntityProxy::entityAlias() const
{
    return entityAlias_;
}

void QmlEntityProxy::entityAlias(const QString& alias)
{
    if (alias == entityAlias_)
        return;
    entityAlias_ = alias;
    emit entityAliasChanged(entityAlias_);
    if (completed_)
        loadDataForId();
}

QObject* QmlEntityProxy::data() const
{
    return container_.get().data();
}

bool QmlEntityProxy::loaded() const
{
    return !container_.isNull();
}

void QmlEntityProxy::classBegin() {}

void QmlEntityProxy::componentComplete()
{
    completed_ = true;
    EntityProvider* provider = nullptr;
    if (QQmlContext* context = qmlContext(this)) {
        if (QQmlEngine* engine = context->engine()) {
            const QVariant value = engine->rootContext()->contextProperty(QStringLiteral("VELMO_ENTITYPROVIDER"));
            provider = qvariant_cast<EntityProvider*>(value);
        }
    }
    container_.provider = provider;
    container_.cache.reset();
    if (provider) {
        // Detaching needs a reload as well, since the container's cached shared pointer would
        // otherwise go on showing the entity and keep it alive.
        auto reloadFor = [this](const QUuid& id) {
            if (id == entityId_)
                loadDataForId();
        };
        connect(provider, &EntityProvider::entityAttached, this, reloadFor);
        connect(provider, &EntityProvider::entityDetached, this, reloadFor);
    } else {
        qWarning() << "QmlEntityProxy: no entity provider published; entity" << entityId_ << entityAlias_
                   << "stays unresolved";
    }
    loadDataForId();
}

void QmlEntityProxy::loadDataForId()
{
    if (!completed_)
        return;
    // The id wins when both keys are set. The cache has to be emptied with each key, because the
    // container returns a cached entity before it looks at id or alias.
    if (!entityId_.isNull()) {
        container_.id = entityId_;
        container_.alias = QString();
        container_.cache.reset();
    } else if (!entityAlias_.isEmpty()) {
        container_.id = QUuid();
        container_.alias = entityAlias_;
        container_.cache.reset();
    }
    // This data() call does the lookup and caches a hit, so the one for the signal finds it ready;
    // a miss is looked up again.
    onDataChanged(data());
    emit dataChanged(data());
}

void QmlEntityProxy::onDataChanged(QObject*) {}

} // namespace velmoclient
