#include "HugePages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace BrimbleServer {

namespace {

constexpr std::uintptr_t HugePage = 2u * 1024 * 1024;

} // namespace

char* ReleaseWholeHugePages(char* begin, char* end)
{
#if defined(__linux__) && defined(MADV_DONTNEED)
    const auto from = (reinterpret_cast<std::uintptr_t>(begin) + HugePage - 1) & ~(HugePage - 1);
    const auto to = reinterpret_cast<std::uintptr_t>(end) & ~(HugePage - 1);
    if (begin == nullptr || to <= from)
        return begin;
    if (::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) != 0)
        return begin;
    return begin + (to - reinterpret_cast<std::uintptr_t>(begin));
#else
    (void)end;
    return begin;
#endif
}

} // namespace BrimbleServer
