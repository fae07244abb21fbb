#include "HeapPolicy.h"

#include "HugePages.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>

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

// Opens `bytes` of room at the top of the calling thread's heap: one block
// that large, taken from the heap (mapping is off meanwhile) and given back,
// stays there as free top under the large top pad. The build fills the room
// densely from its start, so huge pages spare it most page faults.
void OpenRoom(std::size_t bytes)
{
    ::mallopt(M_MMAP_MAX, 0);
    void* volatile room = std::malloc(bytes);
    ::mallopt(M_MMAP_MAX, kUsualMappedMaximum);
    BrimbleServer::AdviseHugePages(room, room != nullptr ? bytes : 0);
    std::free(room);
}
} // namespace

void Configure()
{
    ::mallopt(M_MMAP_THRESHOLD, kMappedFrom);
    ::mallopt(M_TOP_PAD, kUsualTopPad);
}

void ReturnFreedMemory()
{
    ::malloc_trim(0);
}

LargeBuild::LargeBuild(std::size_t expectedBytes)
{
    ::mallopt(M_TOP_PAD, kLargeTopPad);
    if (expectedBytes > static_cast<std::size_t>(kMappedFrom))
        OpenRoom(std::min(expectedBytes, kMostRoom));
}

LargeBuild::~LargeBuild()
{
    ::mallopt(M_TOP_PAD, kUsualTopPad);
    ::malloc_trim(0);
}

} // namespace HeapPolicy
} // namespace OrvelBridge
