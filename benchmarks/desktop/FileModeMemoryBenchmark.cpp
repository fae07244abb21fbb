// The client's resident memory through a user's session, on an X display
// (argument 0) and offscreen beside it (argument 1), against a real
// orvelbridge: after start-up (the main window drawn, its header showing
// the bridge connected), after connecting to the simulated intercom through
// the connect dialog (its ports drawn), and after disconnecting and opening
// a 2,400-port file through the open dialog (its ports drawn), each a
// second after the frame so that what the frame left behind is counted.
// Beside them the bridge's resident memory with the file open and the
// longest gap of a 10 ms timer on the GUI thread over the open (with the GUI
// thread's processor time in it, the figure a loaded machine does not
// stretch). Goals: client under 300 MB, bridge under 150 MB, no gap over
// 100 ms. Each run is a new client and a new bridge.
#include "UserWait.h"

#include "ClientSession.h"
#include "StallMeter.h"

#include <QQuickWindow>

#include <string>

namespace {

using namespace std::chrono_literals;

constexpr int Ports = 2400;

// Long enough for what a frame leaves behind (deferred deletions, caches).
void linger(std::chrono::milliseconds time)
{
    acceptance::waitUntil([] { return false; }, time);
}

int memory(int argc, char** argv)
{
    return userwait::runClient(argc, argv, [] {
        userwait::FrameClock clock(acceptance::mainWindow());
        if (clock.waitForFrame(userwait::headerShowsBridgeConnected) < 0)
            return userwait::fail("the header never showed the bridge connected");
        linger(1s);
        userwait::report("client_MB_started", userwait::residentMegabytes());

        acceptance::click(acceptance::button(QStringLiteral("Connect"),
                                             acceptance::connectDialogWith(QStringLiteral("mockdata"))));
        if (clock.waitForFrame(userwait::intercomManagerShowsMockPorts) < 0)
            return userwait::fail("the Intercom Manager never showed the intercom's ports");
        acceptance::waitConnected();
        linger(1s);
        userwait::report("client_MB_connected", userwait::residentMegabytes());

        acceptance::click(acceptance::shown(QStringLiteral("ONLINE"), acceptance::header()));
        acceptance::Item info = acceptance::dialog(QStringLiteral("INTERCOM INFO"));
        acceptance::click(acceptance::shown(QStringLiteral("Disconnect"), info));
        acceptance::shown(QStringLiteral("CONNECT"), acceptance::header());
        const QString file = userwait::writeLargeFile(Ports);
        if (file.isEmpty())
            return userwait::fail("the large file was not written");
        acceptance::Item open = userwait::openDialogWith(file);
        acceptance::focusWindow();
        StallMeter stalls;
        acceptance::click(open);
        if (clock.waitForFrame([] { return userwait::intercomManagerShows(QStringLiteral("P0"), Ports); }) < 0)
            return userwait::fail("the Intercom Manager never showed the file's ports");
        linger(2s);
        userwait::report("client_MB_file_open", userwait::residentMegabytes());
        userwait::report("bridge_MB_file_open", userwait::residentMegabytes(std::to_string(e2e::bridgeProcessId())));
        userwait::report("longest_gui_thread_gap_ms", static_cast<double>(stalls.longest));
        userwait::report("longest_gui_thread_gap_cpu_ms", stalls.longestCpu);
        return 0;
    });
}

void BM_ClientMemoryStartedConnectedAndFileOpen(benchmark::State& state)
{
    userwait::measureInChildren(state, "memory", "",
                                "client resident MB after start-up, connected to mockdata, and with a 2,400-port file "
                                "open (each 1-2 s after the frame showing it); bridge MB with the file open; longest "
                                "GUI-thread gap over the open",
                                {}, state.range(0) == 0 ? "xcb" : "offscreen");
}
BENCHMARK(BM_ClientMemoryStartedConnectedAndFileOpen)->Arg(0)->Arg(1)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    return userwait::main(argc, argv, {{"memory", memory}});
}
