#include "BridgeService.h"

#include <cstdlib>

#include <malloc.h>

int main(int argc, char** argv)
{
    // Every log line's local time stamp calls tzset(), which without TZ stats
    // /etc/localtime each time; naming the same file once, before any thread
    // starts, keeps local time and drops that system call from every line.
    ::setenv("TZ", ":/etc/localtime", 0);
    // Opening a file builds tens of megabytes of small records on the worker
    // thread. Without a pad its heap grows a few pages per allocation, each
    // step a system call; with it, in large steps. Freed memory still goes
    // back to the system after each open.
    ::mallopt(M_TOP_PAD, 64 * 1024 * 1024);
    OrvelBridge::BlockTerminationSignals();
    OrvelBridge::BridgeService service;
    return service.run(argc, argv);
}
