// A file's build gets its room faulted in ahead of it while it lasts, and
// gives all of it back at its end.
#include "HeapPolicy.h"
#include "../../support/ProcessStatus.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <chrono>
#include <thread>

namespace {

double ResidentMegabytes()
{
    return OrvelTestSupport::StatusMegabytes("self", "VmRSS:");
}

// Whether this kernel faults memory in on request.
bool KernelFaultsIn()
{
#if defined(MADV_POPULATE_WRITE)
    constexpr std::size_t bytes = 64 * 1024;
    void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return false;
    const bool done = ::madvise(memory, bytes, MADV_POPULATE_WRITE) == 0;
    ::munmap(memory, bytes);
    return done;
#else
    return false;
#endif
}

} // namespace

TEST(HeapPolicy, AFileBuildsRoomIsFaultedInWhileItLastsAndGivenBackAtItsEnd)
{
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' allocators keep heaps of their own";
#endif
    if (!KernelFaultsIn())
        GTEST_SKIP() << "this kernel does not fault memory in on request";
    const double before = ResidentMegabytes();
    {
        // A file of 8 MiB: its build fills 24 MiB at least, nothing here does.
        OrvelBridge::HeapPolicy::LargeBuild build(8u * 1024 * 1024);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (ResidentMegabytes() < before + 20 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_GE(ResidentMegabytes(), before + 20);
    }
    EXPECT_LT(ResidentMegabytes(), before + 8);
}
