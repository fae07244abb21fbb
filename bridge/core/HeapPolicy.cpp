#include "HeapPolicy.h"

#include "HugePages.h"

#include <malloc.h>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <thread>

namespace OrvelBridge {
namespace HeapPolicy {

namespace {
constexpr int kMappedFrom = 128 * 1024;
constexpr int kUsualTopPad = 128 * 1024; // the allocator's own default
constexpr int kLargeTopPad = 64 * 1024 * 1024;
constexpr int kUsualMappedMaximum = 65536; // the allocator's own default
// A thread's heap holds at most 64 MiB: room that does not fit beside what
// the heap holds comes as a new heap, opened whole under the large top pad,
// as are the heaps of a build that needs more.
constexpr std::size_t kMostRoom = 62u * 1024 * 1024;

// A file's model and live view take about four times its bytes (35 MB for a
// 2,400-port file of 9 MB). The room is opened for four times that, which
// costs nothing while untouched; only three times the file's bytes, which
// every build fills, are faulted in ahead, so that the open's peak stays
// what it holds.
constexpr std::size_t kModelBytesPerFileByte = 16;
constexpr std::size_t kFaultedInPerFileByte = 3;
// Room worth faulting in on a thread of its own, and the step it takes.
constexpr std::size_t kPrefaultFrom = 8u * 1024 * 1024;
constexpr std::uintptr_t kPrefaultStep = 2u * 1024 * 1024;

// Opens `bytes` of room at the top of the calling thread's heap: one block
// that large, taken from the heap (mapping is off meanwhile) and given back,
// stays there as free top under the large top pad. The build fills the room
// densely from its start, so huge pages spare it most page faults. Returns
// the address where the room starts (0 when none was opened).
std::uintptr_t OpenRoom(std::size_t bytes)
{
    ::mallopt(M_MMAP_MAX, 0);
    void* volatile room = std::malloc(bytes);
    ::mallopt(M_MMAP_MAX, kUsualMappedMaximum);
    BrimbleServer::AdviseHugePages(room, room != nullptr ? bytes : 0);
    const auto start = reinterpret_cast<std::uintptr_t>(room);
    std::free(room);
    return start;
}
} // namespace

// Faults the room in from its start, a step at a time, until the build ends.
// The kernel fills the pages as the build's own first writes would, without
// writing to them: the builder may already be using any of them.
struct LargeBuild::Prefault {
    Prefault(std::uintptr_t begin, std::size_t bytes)
        : thread([this, begin, bytes] {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
              auto at = (begin + kPrefaultStep - 1) & ~(kPrefaultStep - 1);
              const auto end = begin + bytes;
              for (; at + kPrefaultStep <= end && !ended.load(std::memory_order_relaxed); at += kPrefaultStep) {
                  if (::madvise(reinterpret_cast<void*>(at), kPrefaultStep, MADV_POPULATE_WRITE) != 0)
                      return; // an older kernel, or a range it cannot fill: the build faults on its own
              }
#else
              (void)begin;
              (void)bytes;
#endif
          })
    {
    }
    ~Prefault()
    {
        ended = true;
        thread.join();
    }
    std::atomic<bool> ended{false};
    std::thread thread;
};

void Configure()
{
    ::mallopt(M_MMAP_THRESHOLD, kMappedFrom);
    ::mallopt(M_TOP_PAD, kUsualTopPad);
}

void ReturnFreedMemory()
{
    ::malloc_trim(0);
}

LargeBuild::LargeBuild(std::size_t fileBytes)
{
    ::mallopt(M_TOP_PAD, kLargeTopPad);
    const std::size_t expected = fileBytes * kModelBytesPerFileByte;
    if (expected <= static_cast<std::size_t>(kMappedFrom))
        return;
    const std::size_t bytes = std::min(expected, kMostRoom);
    const std::uintptr_t room = OpenRoom(bytes);
    const std::size_t likely = std::min(fileBytes * kFaultedInPerFileByte, bytes);
    if (room == 0 || likely < kPrefaultFrom)
        return;
    try {
        prefault_ = std::make_unique<Prefault>(room, likely);
    } catch (const std::system_error&) {
        // no thread to spare: the build faults its pages in itself
    }
}

LargeBuild::~LargeBuild()
{
    prefault_.reset(); // before the room it faults in is given back
    ::mallopt(M_TOP_PAD, kUsualTopPad);
    ::malloc_trim(0);
}

} // namespace HeapPolicy
} // namespace OrvelBridge
