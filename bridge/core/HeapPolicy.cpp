#include "HeapPolicy.h"

#include <malloc.h>

namespace OrvelBridge {
namespace HeapPolicy {

namespace {
constexpr int kMappedFrom = 128 * 1024;
constexpr int kUsualTopPad = 128 * 1024; // the allocator's own default
constexpr int kLargeTopPad = 64 * 1024 * 1024;
} // namespace

void Configure()
{
    ::mallopt(M_MMAP_THRESHOLD, kMappedFrom);
    ::mallopt(M_TOP_PAD, kUsualTopPad);
}

LargeBuild::LargeBuild()
{
    ::mallopt(M_TOP_PAD, kLargeTopPad);
}

LargeBuild::~LargeBuild()
{
    ::mallopt(M_TOP_PAD, kUsualTopPad);
    ::malloc_trim(0);
}

} // namespace HeapPolicy
} // namespace OrvelBridge
