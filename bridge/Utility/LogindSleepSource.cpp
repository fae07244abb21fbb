#include "Utility/SleepSource.h"

#include <systemd/sd-bus.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace OrvelBridge {

namespace {

constexpr const char* LogindService = "org.freedesktop.login1";
constexpr const char* LogindPath = "/org/freedesktop/login1";
constexpr const char* LogindManager = "org.freedesktop.login1.Manager";
// The loop looks at its stop flag at least this often.
constexpr uint64_t WaitMicroseconds = 100000;

// systemd-logind announces a suspend with PrepareForSleep(true) and the resume
// with PrepareForSleep(false). While we hold a "delay" inhibitor the suspend
// waits until we close it, which we do once the sleep handlers have returned:
// the same handshake as acknowledging a will-sleep notice.
class LogindSleepSource : public SleepSource {
public:
    ~LogindSleepSource() override { Stop(); }

    bool Start(Delivery deliver) override
    {
        if (_thread.joinable())
            return true;
        _deliver = std::move(deliver);
        sd_bus* bus = nullptr;
        if (sd_bus_open_system(&bus) < 0)
            return false;
        sd_bus_slot* slot = nullptr;
        if (sd_bus_match_signal(bus, &slot, LogindService, LogindPath, LogindManager, "PrepareForSleep",
                &LogindSleepSource::OnPrepareForSleep, this) < 0) {
            sd_bus_unref(bus);
            return false;
        }
        _bus = bus;
        _slot = slot;
        TakeInhibitor();
        _stop = false;
        _thread = std::thread([this] { Run(); });
        return true;
    }

    void Stop() override
    {
        if (_thread.joinable()) {
            _stop = true;
            _thread.join();
        }
        ReleaseInhibitor();
        if (_slot)
            _slot = sd_bus_slot_unref(_slot);
        if (_bus) {
            sd_bus_flush(_bus);
            _bus = sd_bus_close_unref(_bus);
        }
    }

private:
    void Run()
    {
        while (!_stop) {
            const int processed = sd_bus_process(_bus, nullptr);
            if (processed < 0)
                break; // the bus went away: no more notices
            if (processed > 0)
                continue;
            if (sd_bus_wait(_bus, WaitMicroseconds) < 0 && !_stop)
                std::this_thread::sleep_for(std::chrono::microseconds(WaitMicroseconds));
        }
    }

    static int OnPrepareForSleep(sd_bus_message* message, void* self, sd_bus_error*)
    {
        int sleeping = 0;
        if (sd_bus_message_read(message, "b", &sleeping) < 0)
            return 0;
        auto* source = static_cast<LogindSleepSource*>(self);
        if (sleeping) {
            source->_deliver(ApplicationDefinitions::Sleep);
            source->ReleaseInhibitor();
        } else {
            source->_deliver(ApplicationDefinitions::Wake);
            source->TakeInhibitor();
        }
        return 0;
    }

    void TakeInhibitor()
    {
        if (_inhibitor >= 0 || !_bus)
            return;
        sd_bus_error error = SD_BUS_ERROR_NULL;
        sd_bus_message* reply = nullptr;
        if (sd_bus_call_method(_bus, LogindService, LogindPath, LogindManager, "Inhibit", &error, &reply, "ssss",
                "sleep", "orvelbridge", "Pausing intercom sessions", "delay") >= 0) {
            int fd = -1;
            if (sd_bus_message_read(reply, "h", &fd) >= 0 && fd >= 0)
                _inhibitor = fcntl(fd, F_DUPFD_CLOEXEC, 3); // the reply owns fd
        }
        sd_bus_message_unref(reply);
        sd_bus_error_free(&error);
    }

    void ReleaseInhibitor()
    {
        if (_inhibitor >= 0) {
            close(_inhibitor);
            _inhibitor = -1;
        }
    }

    Delivery _deliver;
    sd_bus* _bus = nullptr;
    sd_bus_slot* _slot = nullptr;
    int _inhibitor = -1;
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

} // namespace

std::unique_ptr<SleepSource> CreatePlatformSleepSource()
{
    return std::make_unique<LogindSleepSource>();
}

} // namespace OrvelBridge
