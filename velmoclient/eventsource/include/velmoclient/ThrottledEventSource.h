#pragma once

#include <velmoclient/EventSource.h>

#include <QHash>
#include <QMutex>
#include <QSharedPointer>
#include <QString>

namespace velmoclient {

// One event as a throttled source stores it; concrete sources derive their
// events from it and give successive events of one key different ids.
class EventWrapper {
public:
    explicit EventWrapper(int sequenceId);
    virtual ~EventWrapper();

    int getSequenceId() const { return sequenceId_; }

private:
    int sequenceId_;
};

// For sources whose events come faster than they can be handled: only the
// newest event per key is kept, and each key's newest event is handled once.
// A source calls storeEvent, then has onEventStored run (typically queued)
// with the key and the new event's sequence id.
class ThrottledEventSource : public EventSource {
    Q_OBJECT

public:
    explicit ThrottledEventSource(QObject* parent = nullptr);
    ~ThrottledEventSource() override;

    // Swaps the event into the table; the caller gets back what was stored
    // under the key before (or null). Safe from any thread.
    void storeEvent(const QString& key, QSharedPointer<EventWrapper>& event);
    // Takes the key's event out when its sequence id is the given one.
    QSharedPointer<EventWrapper> retrieveEvent(const QString& key, int sequenceId);

protected slots:
    void onEventStored(QString id, int sequenceId);

protected:
    void doStart() override {}
    void doStop() override {}
    virtual void processEvent(const QString& key, QSharedPointer<EventWrapper>& event) = 0;

private:
    QHash<QString, QSharedPointer<EventWrapper>> events_;
    QMutex mutex_;
};

} // namespace velmoclient
