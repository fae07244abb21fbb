#pragma once

#include <velmoclient/DravikTypes.h>

#include <QList>
#include <QMutex>
#include <QObject>

#include <atomic>

namespace velmoclient {

using DravikEventList = QList<QSharedPointer<DravikEvent>>;

// Transport-side half of a session: runs the transport callbacks, groups
// events into transactions and hands batches and responses to the session
// through queued signals.
class DravikSessionWorker : public QObject {
    Q_OBJECT

public:
    // Events held between transaction markers and committed but not yet
    // delivered; beyond these the newest are dropped with a warning.
    static constexpr int MaxTransactionEvents = 100000;
    static constexpr int MaxReceivedEvents = 200000;
    // Responses held back inside one transaction; beyond this they are
    // delivered at once rather than dropped.
    static constexpr int MaxDeferredResponses = 1024;
    // Responses on their way to the client thread; beyond this a peer that
    // floods the client has its responses dropped with a warning.
    static constexpr int MaxQueuedResponses = 10000;

    DravikSessionWorker();
    ~DravikSessionWorker() override;

    void start();
    void stop();
    bool isStarted() const { return started; }
    void setTransport(DravikTransport* transport);

    void transactionStart();
    void transactionComplete();
    void commitCurrentTransaction();
    void addEventToCurrentTransaction(const QSharedPointer<DravikEvent>& event);
    // Takes the committed events, leaving an empty list behind.
    QSharedPointer<DravikEventList> getReceivedEvents();
    // Client thread: one queued response has been handled.
    void responseDelivered();

signals:
    void onEventTransactionCompleted();
    void onResponse(QSharedPointer<velmoclient::DravikResponse> response);

private:
    void receiveResponse(const QSharedPointer<DravikResponse>& response);
    void receiveEvent(const QSharedPointer<DravikEvent>& event);

    DravikTransport* transport = nullptr;
    bool started = false;
    QMutex mutex;
    bool inTransaction = false;
    QList<QSharedPointer<DravikResponse>> deferredResponses;  // transport thread only
    DravikEventList currentTransaction;
    QSharedPointer<DravikEventList> receivedEvents;
    int droppedEvents = 0;  // guarded by mutex
    // One completion notice in the client's queue is enough: it takes every
    // committed event with it.
    std::atomic<bool> completionQueued{false};
    std::atomic<int> queuedResponses{0};
    int droppedResponses = 0;  // transport thread only
    void emitResponse(const QSharedPointer<DravikResponse>& response);
};

// Client-thread half: delivers batches of events in two stages and
// responses to the derived session.
class DravikSession : public QObject {
    Q_OBJECT

public:
    explicit DravikSession(QObject* parent = nullptr);
    ~DravikSession() override;

    void send(DravikRequest&& request) const;
    void start();
    void stop();
    void setTransport(DravikTransport* transport);

    // Per object only the last state event survives; removals always do.
    static DravikEventList throttleEvents(const DravikEventList& events);

    // Delivers the current event again after the others of the batch.
    void reProcessCurrent();
    // During stage 2: when an event about that object is still pending,
    // the current event is put behind it and true returned.
    bool waitFor(const QUuid& id);

public slots:
    void onResponse(QSharedPointer<velmoclient::DravikResponse> response);
    void onEventTransactionCompleted();

protected:
    virtual void onTransactionStarted() = 0;
    virtual void onEventReceivedStage1(const QSharedPointer<DravikEvent>& event) = 0;
    virtual void onEventReceivedStage2(const DravikEvent& event) = 0;
    virtual void onTransactionCompleted() = 0;
    virtual void onResponseReceived(const DravikResponse& response) = 0;

    DravikEventList pendingEvents;
    QSharedPointer<DravikEvent> currentEvent;

private:
    // Once every remaining event has deferred in a row, deferring stops so
    // that a cycle of waits cannot keep a batch from ending.
    bool mayDefer() const;

    DravikTransport* transport = nullptr;
    DravikSessionWorker worker;
    int deferralsInRow = 0;
    bool deferredThisTurn = false;
    bool delivering = false;
};

} // namespace velmoclient
