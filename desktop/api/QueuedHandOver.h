#pragma once

// The bridge client's actions reach the GUI thread as copies that Qt makes on
// the worker thread inside the emit and then queues. Qt's queue lock orders
// everything the worker did before posting (its own work, Qt's event and the
// copy) before everything the GUI thread does once it has taken the event.
// Qt is not built with ThreadSanitizer and that lock is a bare futex, so the
// sanitizer can't see the order and reports the GUI thread's first touch of
// the event. Under the sanitizer only, the two ends of that lock are stated:
// a copy or move of an action releases the emitting thread's history (the
// copy is Qt's last step before it posts), and a filter on the application
// acquires it as each queued call is delivered to an object of the GUI
// thread, before Qt reads the event. What the worker does after its copy
// (a write to a message after the emit) stays unordered until its next copy,
// as under Qt's lock, so such a race still fails.
// Outside the sanitizer the actions stay plain aggregates and nothing is
// installed.

#include <utility>

#include <velmoclient/ThreadSanitizer.h>

#ifdef VELMO_THREAD_SANITIZER

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QThread>

namespace zorvan_desktopclient {

// Stands for the GUI thread's queue of posted events.
inline char queuedHandOverQueue;

inline void releaseToGuiQueue()
{
    __tsan_release(&queuedHandOverQueue);
}

// Once per application, from the GUI thread.
inline void installQueuedHandOverFilter()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || QThread::currentThread() != application->thread())
        return;
    const QString name = QStringLiteral("orvelQueuedHandOver");
    if (application->findChild<QObject*>(name, Qt::FindDirectChildrenOnly) != nullptr)
        return;
    auto* filter = new velmoclient::QueuedCallAcquireFilter(&queuedHandOverQueue, application);
    filter->setObjectName(name);
    application->installEventFilter(filter);
}

} // namespace zorvan_desktopclient

// Inside the struct Action with the one member `field` of type Type.
#define ORVEL_QUEUED_HAND_OVER_MEMBERS(Action, Type, field)                               \
    Action() = default;                                                                  \
    Action(Type value) : field(std::move(value)) {}                                      \
    Action(const Action& other) : field(other.field)                                     \
    {                                                                                    \
        zorvan_desktopclient::releaseToGuiQueue();                                       \
    }                                                                                    \
    Action(Action&& other) noexcept : field(std::move(other.field))                      \
    {                                                                                    \
        zorvan_desktopclient::releaseToGuiQueue();                                       \
    }                                                                                    \
    Action& operator=(const Action& other)                                               \
    {                                                                                    \
        field = other.field;                                                             \
        zorvan_desktopclient::releaseToGuiQueue();                                       \
        return *this;                                                                    \
    }                                                                                    \
    Action& operator=(Action&& other) noexcept                                           \
    {                                                                                    \
        field = std::move(other.field);                                                  \
        zorvan_desktopclient::releaseToGuiQueue();                                       \
        return *this;                                                                    \
    }                                                                                    \
    ~Action() = default;

#else

namespace zorvan_desktopclient {

inline void installQueuedHandOverFilter() {}

} // namespace zorvan_desktopclient

#define ORVEL_QUEUED_HAND_OVER_MEMBERS(Action, Type, field)

#endif
