#pragma once

#include <functional>
#include <memory>

namespace OrvelBridge {

// The bridge worker's I/O loop: work items run one at a time, in posting order,
// on the thread that calls Run. Keeps asio out of the core's header.
class WorkerLoop {
public:
    using WorkItem = std::function<void()>;

    WorkerLoop();
    ~WorkerLoop();
    WorkerLoop(const WorkerLoop&) = delete;
    WorkerLoop& operator=(const WorkerLoop&) = delete;

    // Safe from any thread; items posted to a stopped loop run only after
    // Restart and another Run, or never.
    void Post(WorkItem item);
    // Runs posted items until Stop, holding a work guard so that an empty
    // queue does not end it.
    void Run();
    // Run returns once the running item, if any, has ended; queued items stay.
    void Stop();
    bool IsStopped() const;
    // Makes the loop ready to run again (after Run has returned).
    void Restart();

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace OrvelBridge
