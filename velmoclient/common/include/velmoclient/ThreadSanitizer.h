#pragma once

// Whether this build runs under ThreadSanitizer, and the runtime's annotations
// that the code stating Qt's queued hand-overs needs (Qt is not built with the
// sanitizer, so its queue lock is invisible to it).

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
#endif
