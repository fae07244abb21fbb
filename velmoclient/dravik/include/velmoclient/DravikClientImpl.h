/*
 * Adds handler lookup and a cache of the latest event per object to the two-stage delivery of
 * DravikSession. The session calls the protected hooks: stage 1 updates the cache, stage 2 and the
 * response hook find the registered callback.
 */
#pragma once

#include <velmoclient/DravikSession.h>

#include <QHash>

namespace velmoclient {

class ActionDispatcher;

class DravikClientImpl : public DravikSession {
    Q_OBJECT

public:
    DravikClientImpl(ActionDispatcher* dispatcher, QObject* parent = nullptr);
    ~DravikClientImpl() override;

    void addIncomingResponseHandler(const QUuid& requestId, DravikResponseCallback callback);
    void addIncomingEventHandler(DravikEventType type, const QLatin1String& name, DravikEventCallback callback);
    void addIncomingEventHandler(const QString& key, DravikEventCallback callback);
    void setTransactionCompletedCallback(std::function<void()> callback);

    virtual QByteArray getRawFromCache(const QUuid& id) const;
    // Valid until that cache entry is replaced or removed.
    virtual const QByteArray& getRawFromCacheView(const QUuid& id) const;

protected:
    void onTransactionStarted() override;
    void onEventReceivedStage1(const QSharedPointer<DravikEvent>& event) override;
    void onEventReceivedStage2(const DravikEvent& event) override;
    void onTransactionCompleted() override;
    void onResponseReceived(const DravikResponse& response) override;

private:
    // An entry is removed once its response has been handled.
    QHash<QUuid, DravikResponseCallback> responseHandlers;
    QHash<QString, DravikEventCallback> eventHandlers;
    std::function<void()> transactionCompletedCallback;
    // A member because getRawFromCacheView returns a reference to it for unknown ids.
    const QByteArray emptyData;
    // Shares ownership of the event, which keeps its data alive for the views.
    QHash<QUuid, QSharedPointer<DravikEvent>> eventCache;
    ActionDispatcher* dispatcher;
};

} // namespace velmoclient
