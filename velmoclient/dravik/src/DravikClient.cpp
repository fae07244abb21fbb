/*
 * Routes events and responses of a session to registered callbacks and keeps the latest event of
 * each open object for lookup by id. DravikClient is the outer object and forwards its calls to a
 * DravikClientImpl that it owns. Handlers and cache have no lock, so registration, lookup and
 * delivery belong on the same thread.
 */
#include "velmoclient/DravikClient.h"
#include "velmoclient/DravikClientImpl.h"

namespace velmoclient {

DravikClientImpl::DravikClientImpl(ActionDispatcher* dispatcher, QObject* parent)
    : DravikSession(parent)
    , dispatcher(dispatcher)
{
}

DravikClientImpl::~DravikClientImpl() = default;

// A second handler for the same id replaces the first. Register before sending, since a response
// that finds no handler is dropped.
void DravikClientImpl::addIncomingResponseHandler(const QUuid& requestId, DravikResponseCallback callback)
{
    responseHandlers.insert(requestId, std::move(callback));
}

void DravikClientImpl::addIncomingEventHandler(DravikEventType type, const QLatin1String& name,
                                               DravikEventCallback callback)
{
    addIncomingEventHandler(uniqueDravikEventTypeId(type, QString(name)), std::move(callback));
}

void DravikClientImpl::addIncomingEventHandler(const QString& key, DravikEventCallback callback)
{
    eventHandlers.insert(key, std::move(callback));
}

// An empty function switches the notice off.
void DravikClientImpl::setTransactionCompletedCallback(std::function<void()> callback)
{
    transactionCompletedCallback = std::move(callback);
}

// The returned QByteArray holds its own share of the bytes, so it outlasts a change of the cache
// entry, unlike the view.
QByteArray DravikClientImpl::getRawFromCache(const QUuid& id) const
{
    return getRawFromCacheView(id);
}

// An unknown id and an event without data both give an empty array, so the result does not tell
// whether the object is cached.
const QByteArray& DravikClientImpl::getRawFromCacheView(const QUuid& id) const
{
    const auto it = eventCache.constFind(id);
    if (it == eventCache.constEnd() || !it.value())
        return emptyData;
    return it.value()->data;
}

void DravikClientImpl::onTransactionStarted() {}

void DravikClientImpl::onEventReceivedStage1(const QSharedPointer<DravikEvent>& event)
{
    switch (event->type) {
    case DravikEventType::Created:
    case DravikEventType::Changed:
    case DravikEventType::Opened:
        // Replaces the whole entry; data of an earlier event for that id is not merged.
        eventCache.insert(event->id, event);
        break;
    case DravikEventType::Closed:
        eventCache.remove(event->id);
        break;
    default:
        break;
    }
}

// Events without a handler are ignored here, though stage 1 may have cached them.
void DravikClientImpl::onEventReceivedStage2(const DravikEvent& event)
{
    const auto it = eventHandlers.constFind(uniqueDravikEventTypeId(event.type, event.name));
    if (it != eventHandlers.constEnd() && it.value()) {
        // A copy, so a handler may replace its own registration.
        const DravikEventCallback callback = it.value();
        callback(event);
    }
}

void DravikClientImpl::onTransactionCompleted()
{
    if (transactionCompletedCallback) {
        // Copied so that the callback may set another one while it runs.
        const auto callback = transactionCompletedCallback;
        callback();
    }
}

void DravikClientImpl::onResponseReceived(const DravikResponse& response)
{
    const auto it = responseHandlers.constFind(response.requestId);
    if (it == responseHandlers.constEnd())
        return;
    const DravikResponseCallback callback = it.value();
    if (callback)
        callback(response);
    // Removes by id and not through the iterator, which is stale if the callback registered
    // further handlers.
    responseHandlers.remove(response.requestId);
}

// impl gets no parent, so the destructor is what frees it, and moveToThread on the client would
// not take impl along.
DravikClient::DravikClient(ActionDispatcher* dispatcher, QObject* parent)
    : QObject(parent)
    , DravikSender(dispatcher)
    , impl(new DravikClientImpl(dispatcher, nullptr))
{
}

DravikClient::~DravikClient()
{
    delete impl;
}

void DravikClient::setTransport(DravikTransport* transport)
{
    impl->setTransport(transport);
}

void DravikClient::start()
{
    impl->start();
}

void DravikClient::stop()
{
    impl->stop();
}

void DravikClient::send(DravikRequest&& request) const
{
    impl->send(std::move(request));
}

void DravikClient::addIncomingResponseHandler(const QUuid& requestId, DravikResponseCallback callback)
{
    impl->addIncomingResponseHandler(requestId, std::move(callback));
}

void DravikClient::addIncomingEventHandler(DravikEventType type, const QLatin1String& name,
                                           DravikEventCallback callback)
{
    impl->addIncomingEventHandler(type, name, std::move(callback));
}

void DravikClient::addIncomingEventHandler(const QString& key, DravikEventCallback callback)
{
    impl->addIncomingEventHandler(key, std::move(callback));
}

void DravikClient::setTransactionCompletedCallback(std::function<void()> callback)
{
    impl->setTransactionCompletedCallback(std::move(callback));
}

QByteArray DravikClient::getRawFromCache(const QUuid& id) const
{
    return impl->getRawFromCache(id);
}

const QByteArray& DravikClient::getRawFromCacheView(const QUuid& id) const
{
    return impl->getRawFromCacheView(id);
}

// Meant for use inside an event callback. On true the callback should return without handling the
// event, because the same event is delivered to it again later.
bool DravikClient::waitFor(const QUuid& id)
{
    return impl->waitFor(id);
}

} // namespace velmoclient
