#pragma once

#include "Utility/ApplicationDefinitions.h"

#include <functional>
#include <memory>

namespace OrvelBridge {

// Where the operating system's sleep and wake notices come from. A source calls
// the delivery function on a thread of its own; for a sleep notice the system
// waits (within its own limit) until the delivery function has returned.
class SleepSource {
public:
    using Delivery = std::function<void(ApplicationDefinitions::SleepState)>;

    virtual ~SleepSource() = default;
    // Registers for the notices; false when the platform offers none (then no
    // thread runs and nothing is ever delivered).
    virtual bool Start(Delivery deliver) = 0;
    // Ends the source's thread; bounded, safe without a successful Start.
    virtual void Stop() = 0;
};

// The platform's source: systemd-logind's PrepareForSleep signal on the system
// bus, holding a delay inhibitor so the system waits for the sleep handlers.
// Silent (Start returns false) where there is no system bus or no logind.
std::unique_ptr<SleepSource> CreatePlatformSleepSource();

} // namespace OrvelBridge
