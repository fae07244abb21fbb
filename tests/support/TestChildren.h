#pragma once

// What every test, benchmark and test script does for the programs it starts:
// their discovery stays on loopback, and they end when the test program does,
// however it ends (a failed assertion, a sanitizer report, a time-out's kill).

#include <csignal>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

namespace OrvelTestChildren {

// orvelbridge's discovery broadcasts go to loopback's broadcast address.
constexpr const char* LoopbackDiscoveryBroadcast = "127.255.255.255";
constexpr const char* LoopbackDiscoveryArgument = "--discovery-broadcast=127.255.255.255";

// In the child, between fork and exec (only system calls): the child gets
// SIGKILL when the thread that forked it ends, so fork from a thread that
// lives as long as the test program (the main thread). `parent` is the
// forking process's pid, taken before the fork: a parent already gone ends
// the child at once.
inline void EndWithParent(pid_t parent)
{
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)
        ::_exit(127);
}

// The same for a QProcess (or anything with a child process modifier),
// before its start.
template <typename Process>
void EndWithParent(Process& process)
{
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] { EndWithParent(parent); });
}

} // namespace OrvelTestChildren
