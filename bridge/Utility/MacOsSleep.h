#pragma once

#include "Utility/ApplicationDefinitions.h"
#include "Utility/Event.h"

#include <memory>
#include <mutex>

namespace OrvelBridge {

class SleepSource;

// The sleep and wake monitor: turns the system's power notices into the
// sleep-state event. Start and Stop are called on the bridge worker; the event
// is raised on the source's thread.
class MacOsSleep {
public:
    using SleepStateChanged = Event<void(ApplicationDefinitions::SleepState)>;

    // The platform's source.
    MacOsSleep();
    // Another source (tests inject sleep and wake through one).
    explicit MacOsSleep(std::unique_ptr<SleepSource> source);
    ~MacOsSleep();
    MacOsSleep(const MacOsSleep&) = delete;
    MacOsSleep& operator=(const MacOsSleep&) = delete;

    // Registers for the notices; without them the bridge runs without sleep
    // handling and nothing is logged.
    void Start();
    void Stop();
    bool IsMonitoring() const;

    SleepStateChanged& GetSleepStateChanged() { return _sleepStateChanged; }

private:
    void Deliver(ApplicationDefinitions::SleepState state);

    mutable std::mutex _mutex;
    std::unique_ptr<SleepSource> _source;
    bool _monitoring = false;
    SleepStateChanged _sleepStateChanged;
};

} // namespace OrvelBridge
