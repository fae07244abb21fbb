#pragma once

// Whether this build runs under ThreadSanitizer, and what the code stating Qt's
// queued hand-overs needs (Qt is not built with the sanitizer, so its queue
// lock is invisible to it): the runtime's annotations, and the receiving end.

#if defined(__SANITIZE_THREAD__)
#define VELMO_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VELMO_THREAD_SANITIZER 1
#endif
#endif

#ifdef VELMO_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>

// The sanitizer's runtime has these; no installed header declares them.
extern "C" void AnnotateIgnoreWritesBegin(const char* file, int line);
extern "C" void AnnotateIgnoreWritesEnd(const char* file, int line);
extern "C" void AnnotateIgnoreReadsBegin(const char* file, int line);
extern "C" void AnnotateIgnoreReadsEnd(const char* file, int line);

#include <QEvent>
#include <QObject>

namespace velmoclient {

// Installed on an object (or the application), it acquires the history that
// the sending thread released on `sync` before posting, as each queued call
// is delivered and before Qt reads the call.
class QueuedCallAcquireFilter : public QObject {
public:
    QueuedCallAcquireFilter(const void* sync, QObject* parent)
        : QObject(parent)
        , sync_(sync)
    {
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // The event's type is Qt's, written before the post: read it unseen.
        AnnotateIgnoreReadsBegin(__FILE__, __LINE__);
        const bool queuedCall = event->type() == QEvent::MetaCall;
        AnnotateIgnoreReadsEnd(__FILE__, __LINE__);
        if (queuedCall)
            __tsan_acquire(const_cast<void*>(sync_));
        return false;
    }

private:
    const void* sync_;
};

} // namespace velmoclient
#endif
