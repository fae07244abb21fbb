#pragma once

#include <cstddef>
#include <memory>

// How the bridge's heap grows and shrinks (glibc's allocator).
namespace OrvelBridge {
namespace HeapPolicy {

// Once, before any thread starts: buffers from 128 KiB on (a frame, a file's
// bytes) are mapped and unmapped on their own. The limit is fixed, so freeing
// one large buffer does not raise it and leave the next in a thread's heap.
void Configure();

// Held by the thread that builds the model of a file of `fileBytes` (its
// open) while it builds it: tens of megabytes of small records. A thread's
// heap grows by what each allocation lacks, a system call for every page or
// so; the room the build may need is opened up front in one step, and new
// heaps and the main heap grow in 64 MiB steps meanwhile. Fresh pages cost
// most of such a build in a virtual machine (the host backs each on its first
// touch): while the build runs, a thread of its own faults in, ahead of it,
// the room every such build fills, on a core that is otherwise idle during
// an open. At the end the usual step comes back, so that no thread's heap keeps
// a large free top, and what the build freed or left untouched goes back to
// the system.

// Gives the free pages of every thread's heap back to the system. A closed
// connection's session frees all it held, yet the allocator keeps the pages
// for later sessions: a thousand sessions would leave a gigabyte resident
// after they closed.
void ReturnFreedMemory();

class LargeBuild {
public:
    explicit LargeBuild(std::size_t fileBytes);
    ~LargeBuild();
    LargeBuild(const LargeBuild&) = delete;
    LargeBuild& operator=(const LargeBuild&) = delete;

private:
    struct Prefault;
    std::unique_ptr<Prefault> prefault_;
};

} // namespace HeapPolicy
} // namespace OrvelBridge
