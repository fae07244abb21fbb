#include "Utility/MacOsSleep.h"

#include "Utility/SleepSource.h"

namespace OrvelBridge {

MacOsSleep::MacOsSleep() : MacOsSleep(CreatePlatformSleepSource()) {}

MacOsSleep::MacOsSleep(std::unique_ptr<SleepSource> source) : _source(std::move(source)) {}

MacOsSleep::~MacOsSleep()
{
    Stop();
}

void MacOsSleep::Start()
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (_monitoring || !_source)
        return;
    _monitoring = _source->Start([this](ApplicationDefinitions::SleepState state) { Deliver(state); });
}

void MacOsSleep::Stop()
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_monitoring)
        return;
    _source->Stop();
    _monitoring = false;
}

bool MacOsSleep::IsMonitoring() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _monitoring;
}

void MacOsSleep::Deliver(ApplicationDefinitions::SleepState state)
{
    if (state == ApplicationDefinitions::Sleep || state == ApplicationDefinitions::Wake)
        _sleepStateChanged(state);
}

} // namespace OrvelBridge
