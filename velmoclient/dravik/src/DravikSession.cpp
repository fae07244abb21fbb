/*
 * Carries responses and events from the transport's thread to the session's thread. The worker
 * gathers events until their transaction closes, commits them to a list under a mutex and posts
 * one notice; the session then takes the whole list, thins it out and delivers it in two stages.
 * Responses travel singly as queued signals, but those arriving inside a transaction are held
 * until its events have been announced. Bounded queues limit what piles up when the session is
 * slow; what exceeds them is dropped and logged.
 */
#include "velmoclient/DravikSession.h"

#include <QDebug>
#include <QHash>
#include <QMetaObject>
#include <QMutexLocker>

#include <exception>
#include <utility>

#include <velmoclient/ThreadSanitizer.h>

namespace velmoclient {

namespace {

// A queued signal copies its arguments through Qt's meta-type system, so the pointer type is
// registered at load time, before a worker can emit it.
const int responseMetaTypeId = qRegisterMetaType<QSharedPointer<velmoclient::DravikResponse>>(
    "QSharedPointer<velmoclient::DravikResponse>");
}

DravikSessionWorker::DravikSessionWorker()
    : QObject(nullptr)
    , receivedEvents(QSharedPointer<DravikEventList>::create())
{
    Q_UNUSED(responseMetaTypeId);
}

DravikSessionWorker::~DravikSessionWorker()
{
    if (started)
        stop();
}

void DravikSessionWorker::setTransport(DravikTransport* newTransport)
{
    // A bare pointer that is not freed here: the transport must outlive the running worker. Change
    // it only while stopped, because stop() acts on whichever transport is set at that moment.
    transport = newTransport;
}

void DravikSessionWorker::start()
{
    if (!transport || started)
        return;
    // Both callbacks are set before the start, since the transport's thread may deliver a message
    // before start() returns.
    transport->onReceiveResponse([this](const QSharedPointer<DravikResponse>& r) { receiveResponse(r); });
    transport->onReceiveEvent([this](const QSharedPointer<DravikEvent>& e) { receiveEvent(e); });
    try {
        transport->start();
        started = true;
    } catch (const std::exception& error) {
        qCritical() << "Request/notification transport failed to start:" << error.what();
    }
}

void DravikSessionWorker::stop()
{
    if (!transport)
        return;
    try {
        transport->stop();
        // The transport thread has ended; nothing may call back into this
        // worker until the next start.
        transport->onReceiveResponse({});
        transport->onReceiveEvent({});
    } catch (const std::exception& error) {
        qCritical() << "Request/notification transport failed to stop:" << error.what();
    }
    started = false;
}

void DravikSessionWorker::receiveResponse(const QSharedPointer<DravikResponse>& response)
{
    // Both members are touched only from the transport's callbacks, so they need no lock. Once the
    // list is full, further responses go out at once, ahead of the held ones.
    if (inTransaction && deferredResponses.size() < MaxDeferredResponses) {
        deferredResponses.append(response);
        return;
    }
    emitResponse(response);
}

void DravikSessionWorker::emitResponse(const QSharedPointer<DravikResponse>& response)
{
    if (queuedResponses.load() >= MaxQueuedResponses) {
        // Logs the 1st, 1001st, 2001st drop and so on, so that a flood of responses doesn't become
        // a flood of warnings.
        if (droppedResponses++ % 1000 == 0)
            qWarning() << "Request/notification client: responses come faster than they are handled; dropped"
                       << droppedResponses;
        return;
    }
    // Counted before the emit: the session's thread may run responseDelivered before the emit
    // returns, and the count would then drop below zero.
    ++queuedResponses;
#ifdef VELMO_THREAD_SANITIZER
    // A response reaches the session's thread as a copy of its pointer that Qt
    // makes inside the emit and posts under its queue lock, a futex that the
    // sanitizer can't see (Qt is not built with it). Under the sanitizer only,
    // that order is stated: the worker releases its history just before the
    // emit, and the session acquires it as each queued call is delivered. Qt's
    // own copy inside the emit is written unseen: the worker's one connection is
    // queued, so nothing else runs there. A write to the response after the
    // emit stays unordered and still fails.
    __tsan_release(this);
    AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
    emit onResponse(response);
    AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
#else
    emit onResponse(response);
#endif
}

void DravikSessionWorker::responseDelivered()
{
    --queuedResponses;
}

void DravikSessionWorker::receiveEvent(const QSharedPointer<DravikEvent>& event)
{
    if (!event)
        return;
    // The markers only steer the transaction and are not passed on to the session, whatever their
    // type.
    if (isEventTransactionMessage(event->name)) {
        if (event->type == DravikEventType::Closed)
            transactionComplete();
        else if (event->type == DravikEventType::Opened)
            transactionStart();
        return;
    }
    // Doesn't ask whether a transaction is open: an event that comes outside one waits here and
    // joins the next batch committed.
    addEventToCurrentTransaction(event);
}

void DravikSessionWorker::transactionStart()
{
    inTransaction = true;
}

void DravikSessionWorker::transactionComplete()
{
    commitCurrentTransaction();
    inTransaction = false;
    // The commit must come before this test. If a notice is still pending, the session has yet to
    // take the list and will find these events in it, so one notice can serve several
    // transactions.
    if (!completionQueued.exchange(true))
        emit onEventTransactionCompleted();
    // Queued behind the batch's notice, so the batch is delivered first.
    const auto responses = std::exchange(deferredResponses, {});
    for (const auto& response : responses)
        emitResponse(response);
}

void DravikSessionWorker::commitCurrentTransaction()
{
    int dropped = 0;
    {
        QMutexLocker lock(&mutex);
        for (const auto& event : std::as_const(currentTransaction)) {
            // When the session lags, the events already waiting stay and the newer ones are
            // dropped.
            if (receivedEvents->size() < MaxReceivedEvents)
                receivedEvents->append(event);
            else
                ++droppedEvents;
        }
        currentTransaction.clear();
        // Takes the drops of both limits, per transaction and per list, and resets the count; the
        // warning is written after the lock is released so that logging doesn't hold up the
        // session.
        dropped = std::exchange(droppedEvents, 0);
    }
    if (dropped > 0)
        qWarning() << "Request/notification client dropped" << dropped << "events: the client falls behind";
}

void DravikSessionWorker::addEventToCurrentTransaction(const QSharedPointer<DravikEvent>& event)
{
    QMutexLocker lock(&mutex);
    if (currentTransaction.size() < MaxTransactionEvents)
        currentTransaction.append(event);
    else
        ++droppedEvents;
}

QSharedPointer<DravikEventList> DravikSessionWorker::getReceivedEvents()
{
    // Cleared first: events committed from here on get a notice of their own.
    completionQueued = false;
    QMutexLocker lock(&mutex);
    // The caller becomes the sole user of the old list and can read it without the lock, while the
    // worker appends to the new one.
    return std::exchange(receivedEvents, QSharedPointer<DravikEventList>::create());
}

DravikSession::DravikSession(QObject* parent)
    : QObject(parent)
{
    // Both signals are queued to the same object, so their slots run in the session's thread in
    // the order of posting; this keeps held responses behind their batch.
    connect(&worker, &DravikSessionWorker::onResponse, this, &DravikSession::onResponse, Qt::QueuedConnection);
    connect(&worker, &DravikSessionWorker::onEventTransactionCompleted, this,
            &DravikSession::onEventTransactionCompleted, Qt::QueuedConnection);
#ifdef VELMO_THREAD_SANITIZER
    installEventFilter(new QueuedCallAcquireFilter(&worker, this));
#endif
}

DravikSession::~DravikSession()
{
    // Stop while the derived session still exists: nothing may arrive meanwhile.
    if (worker.isStarted())
        worker.stop();
}

void DravikSession::send(DravikRequest&& request) const
{
    // Requests go straight to the transport, not through the worker; with no transport set, the
    // request is discarded without a message.
    if (transport)
        transport->send(std::move(request));
}

void DravikSession::start()
{
    worker.start();
}

void DravikSession::stop()
{
    worker.stop();
}

void DravikSession::setTransport(DravikTransport* newTransport)
{
    transport = newTransport;
    worker.setTransport(newTransport);
}

DravikEventList DravikSession::throttleEvents(const DravikEventList& events)
{
    QHash<QUuid, std::uint8_t> seen;
    QList<bool> keep(events.size(), false);
    // Walks from newest to oldest, so that for each id the type of the next later kept event is
    // known when an older one is judged.
    for (qsizetype i = events.size() - 1; i >= 0; --i) {
        const auto& event = events.at(i);
        if (!event)
            continue;
        const auto type = static_cast<std::uint8_t>(event->type);
        if (type == 4) {
            keep[i] = true;
            seen[event->id] = 4;
            continue;
        }
        // An older event survives if nothing later with its id was kept or if that later type is
        // above 4. For one id, types 1, 1, 4, 2 leave 4, 2, while 3, 3, 5 leave 3, 5.
        const std::uint8_t later = seen.value(event->id, 0);
        if (later == 0 || later > 4) {
            keep[i] = true;
            seen[event->id] = type;
        }
    }
    DravikEventList result;
    // A second pass forwards restores the order of arrival; null events were never marked and fall
    // out here.
    for (qsizetype i = 0; i < events.size(); ++i)
        if (keep[i])
            result.append(events.at(i));
    return result;
}

bool DravikSession::mayDefer() const
{
    // The current event is no longer in the list, hence the 1. With two others pending, three
    // deferrals in a row pass and the fourth is refused: each event has had its turn and none was
    // handled, so more waiting would loop forever.
    return deferralsInRow < pendingEvents.size() + 1;
}

void DravikSession::reProcessCurrent()
{
    if (!mayDefer()) {
        qWarning() << "Request/notification client: every remaining event deferred in a row; delivery goes on";
        return;
    }
    pendingEvents.append(currentEvent);
    deferredThisTurn = true;
}

// True means that the current event was put at the end and its handler should return, to be called
// again later. False means that nothing with this id is left in the batch, or that waiting would
// go round in circles. currentEvent is set only during stage 2, so call it from there.
bool DravikSession::waitFor(const QUuid& id)
{
    bool pending = false;
    for (const auto& event : std::as_const(pendingEvents))
        if (event && event->id == id) {
            pending = true;
            break;
        }
    if (!pending)
        return false;
    if (!mayDefer()) {
        qWarning() << "Request/notification client: events wait for each other; delivering" << id;
        return false;
    }
    pendingEvents.append(currentEvent);
    deferredThisTurn = true;
    return true;
}

void DravikSession::onResponse(QSharedPointer<velmoclient::DravikResponse> response)
{
    // Done first and also for a null response, because emitResponse counted that too; the place is
    // free even if the handler throws.
    worker.responseDelivered();
    if (response)
        onResponseReceived(*response);
}

void DravikSession::onEventTransactionCompleted()
{
    if (delivering) {
        // A handler spun the event loop; deliver after the running batch.
        QMetaObject::invokeMethod(this, &DravikSession::onEventTransactionCompleted, Qt::QueuedConnection);
        return;
    }
    const QSharedPointer<DravikEventList> events = worker.getReceivedEvents();
    // Can be empty after a commit that fell between clearing the flag and taking the list: its
    // events went with the earlier notice, and its own finds nothing.
    if (!events || events->isEmpty())
        return;
    delivering = true;
    // Resets the state if a handler throws; otherwise delivering would stay true and no later
    // batch would get through.
    struct DeliveryGuard {
        DravikSession* session;
        ~DeliveryGuard()
        {
            session->currentEvent.reset();
            session->delivering = false;
        }
    } guard{this};
    onTransactionStarted();
    pendingEvents = throttleEvents(*events);
    // Stage 1 sees the whole batch before stage 2 handles its first event. Its handlers must not
    // change pendingEvents, which is being iterated.
    for (const auto& event : std::as_const(pendingEvents))
        if (event)
            onEventReceivedStage1(event);
    deferralsInRow = 0;
    while (!pendingEvents.isEmpty()) {
        currentEvent = pendingEvents.takeFirst();
        deferredThisTurn = false;
        if (currentEvent)
            onEventReceivedStage2(*currentEvent);
        // One event handled without deferral may unblock others, so the count starts again from 0.
        deferralsInRow = deferredThisTurn ? deferralsInRow + 1 : 0;
    }
    // Reset here and not left to the guard, so that a batch announced while onTransactionCompleted
    // spins the event loop is delivered and not posted again.
    currentEvent.reset();
    delivering = false;
    onTransactionCompleted();
}

} // namespace velmoclient
