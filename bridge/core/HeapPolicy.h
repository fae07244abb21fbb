#pragma once

#include <cstddef>

// How the bridge's heap grows and shrinks (glibc's allocator).
namespace OrvelBridge {
namespace HeapPolicy {

// Once, before any thread starts: buffers from 128 KiB on (a frame, a file's
// bytes) are mapped and unmapped on their own. The limit is fixed, so freeing
// one large buffer does not raise it and leave the next in a thread's heap.
void Configure();

// Held by the thread that builds a large model (a file's open) while it
// builds it: tens of megabytes of small records. A thread's heap grows by
// what each allocation lacks, a system call for every page or so; the room
// the build is expected to need (`expectedBytes`) is opened up front in one
// step, and new heaps and the main heap grow in 64 MiB steps meanwhile. Room
// the build does not touch never becomes resident. At the end the usual step
// comes back, so that no thread's heap keeps a large free top, and what the
// build freed goes back to the system.
// What a file's open is expected to need per byte of the file: its model and
// live view take six to ten times its bytes; room a build leaves untouched
// costs nothing.
constexpr std::size_t kModelBytesPerFileByte = 16;

// Gives the free pages of every thread's heap back to the system. A closed
// connection's session frees all it held, yet the allocator keeps the pages
// for later sessions: a thousand sessions would leave a gigabyte resident
// after they closed.
void ReturnFreedMemory();

class LargeBuild {
public:
    explicit LargeBuild(std::size_t expectedBytes);
    ~LargeBuild();
    LargeBuild(const LargeBuild&) = delete;
    LargeBuild& operator=(const LargeBuild&) = delete;
};

} // namespace HeapPolicy
} // namespace OrvelBridge
