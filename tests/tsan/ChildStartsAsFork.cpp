// Linked into the test programs under ThreadSanitizer only. QProcess starts a
// child with clone(CLONE_VM | CLONE_VFORK): the child runs in the parent's
// memory, and the sanitizer's clone wrapper then resets its thread and lock
// records there as if in a fresh process, so the parent's own records are
// wiped. From then on the test program's locking is partly invisible to the
// sanitizer: false reports on correctly locked code, missed real races. Here
// such a clone becomes a plain fork, which the sanitizer handles in full; the
// child runs the same start-up function and the caller gets the same pid and
// pid file descriptor.
#include <dlfcn.h>
#include <sched.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>

#ifndef CLONE_PIDFD
#define CLONE_PIDFD 0x00001000
#endif

extern "C" int clone(int (*function)(void*), void* stack, int flags, void* argument, ...)
{
    va_list more;
    va_start(more, argument);
    pid_t* parentTid = va_arg(more, pid_t*);
    void* tls = va_arg(more, void*);
    pid_t* childTid = va_arg(more, pid_t*);
    va_end(more);

    constexpr int vforkLike = CLONE_VM | CLONE_VFORK;
    const int others = flags & ~(vforkLike | CLONE_PIDFD | CSIGNAL);
    if ((flags & vforkLike) == vforkLike && others == 0 && (flags & CSIGNAL) == SIGCHLD) {
        const pid_t pid = fork();
        if (pid == 0)
            _exit(function(argument));
        if (pid > 0 && (flags & CLONE_PIDFD) != 0) {
            const long descriptor = syscall(SYS_pidfd_open, pid, 0);
            if (descriptor < 0) {
                const int error = errno;
                kill(pid, SIGKILL);
                errno = error;
                return -1;
            }
            *reinterpret_cast<int*>(parentTid) = static_cast<int>(descriptor);
        }
        return pid;
    }
    using Clone = int (*)(int (*)(void*), void*, int, void*, ...);
    static const auto next = reinterpret_cast<Clone>(dlsym(RTLD_NEXT, "clone"));
    return next(function, stack, flags, argument, parentTid, tls, childTid);
}
