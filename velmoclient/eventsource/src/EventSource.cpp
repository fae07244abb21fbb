/*
 * Parks events by key until they are claimed for processing. storeEvent puts the newest event in
 * its key's slot, and onEventStored later takes it out by key and sequence id. The mutex guards
 * the map but is released before processEvent runs.
 */
#include "velmoclient/EventSource.h"
#include "velmoclient/ThrottledEventSource.h"

#include <QMutexLocker>

namespace velmoclient {

EventSource::EventSource(QObject* parent)
    : QObject(parent)
{
}

EventSource::~EventSource() = default;

EventWrapper::EventWrapper(int sequenceId)
    : sequenceId_(sequenceId)
{
}

EventWrapper::~EventWrapper() = default;

ThrottledEventSource::ThrottledEventSource(QObject* parent)
    : EventSource(parent)
{
}

ThrottledEventSource::~ThrottledEventSource() = default;

void ThrottledEventSource::storeEvent(const QString& key, QSharedPointer<EventWrapper>& event)
{
    QMutexLocker lock(&mutex_);
    QSharedPointer<EventWrapper>& slot = events_[key];
    // The caller's pointer comes back holding the replaced event, or null for a new key.
    slot.swap(event);
}

QSharedPointer<EventWrapper> ThrottledEventSource::retrieveEvent(const QString& key, int sequenceId)
{
    QMutexLocker lock(&mutex_);
    auto it = events_.find(key);
    // If 5 has replaced 4, a call for 4 gets null and leaves 5 in place.
    if (it == events_.end() || !it.value() || it.value()->getSequenceId() != sequenceId)
        return {};
    QSharedPointer<EventWrapper> event = it.value();
    events_.erase(it);
    return event;
}

void ThrottledEventSource::onEventStored(QString id, int sequenceId)
{
    QSharedPointer<EventWrapper> event = retrieveEvent(id, sequenceId);
    if (event && event->getSequenceId() == sequenceId)
        processEvent(id, event);
}

} // namespace velmoclient
