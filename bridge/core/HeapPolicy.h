#pragma once

// How the bridge's heap grows and shrinks (glibc's allocator).
namespace OrvelBridge {
namespace HeapPolicy {

// Once, before any thread starts: buffers from 128 KiB on (a frame, a file's
// bytes) are mapped and unmapped on their own. The limit is fixed, so freeing
// one large buffer does not raise it and leave the next in a thread's heap.
void Configure();

// Held while a large model is built (a file's open). Tens of megabytes of
// small records: the heap grows in 64 MiB steps meanwhile instead of a few
// pages per allocation, each step a system call. At the end the usual step
// comes back, so that no thread's heap keeps a large free top, and what the
// build freed goes back to the system.
class LargeBuild {
public:
    LargeBuild();
    ~LargeBuild();
    LargeBuild(const LargeBuild&) = delete;
    LargeBuild& operator=(const LargeBuild&) = delete;
};

} // namespace HeapPolicy
} // namespace OrvelBridge
