#include "BridgeService.h"
#include "HeapPolicy.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    // Every log line's local time stamp calls tzset(), which without TZ stats
    // /etc/localtime each time; naming the same file once, before any thread
    // starts, keeps local time and drops that system call from every line.
    ::setenv("TZ", ":/etc/localtime", 0);
    OrvelBridge::HeapPolicy::Configure();
    OrvelBridge::BlockTerminationSignals();
    OrvelBridge::BridgeService service;
    return service.run(argc, argv);
}
