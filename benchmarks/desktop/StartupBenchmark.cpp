// Start-up as the user waits for it, on an X display: a real orvelbridge is
// already listening (a free port on loopback, HOME of its own), then the
// client's process is started. Measured from the process's start to its
// main window's first frame and to the frame that shows the window's header
// with its CONNECT button (the iteration time; the same frame unless the
// first is incomplete), to the frame whose header shows the bridge
// connected (the header's own frame when its state showed it already), to
// the frame that shows the start layout's editors with their
// content (the Intercom Manager's list and the keypanel editor's landing
// page, made after the window's first frame), and, once the user
// has typed "mockdata" into the connect dialog, from the click on its
// Connect to the frame that shows the simulated intercom's ports in the
// Intercom Manager. user_wait_ms adds what the user waits for without
// doing anything: the later of the window and the bridge, and the connect.
// Each run is a new client process and a new bridge. The floor, in the same
// iteration just before the client: a program with one empty QML window,
// started the same way on the same display; the start figures are also given
// over it (<figure>_over_empty_window).
#include "UserWait.h"

#include "BridgeProgram.h"

#include <QQuickWindow>

#include <algorithm>
#include <memory>

namespace {

using namespace std::chrono_literals;

bool editorsShowTheirContent()
{
    return acceptance::findVisibleItem(QStringLiteral("imResourceList")) != nullptr
           && acceptance::findVisibleItem(QStringLiteral("landingPage")) != nullptr;
}

int startup(int argc, char** argv)
{
    std::unique_ptr<userwait::FrameClock> clock;
    QQuickWindow* first = nullptr;
    // Whether the state the header's frame was made from showed the bridge
    // connected too: watched only from that frame's swap on, it would be
    // credited to a later frame.
    bool connectedInHeaderFrame = false;
    auto watch = [&] {
        userwait::onFirstWindow([&](QQuickWindow* window) {
            first = window;
            clock = std::make_unique<userwait::FrameClock>(window);
            clock->watch([&] {
                if (!userwait::headerShowsConnect())
                    return false;
                connectedInHeaderFrame = userwait::headerShowsBridgeConnected();
                return true;
            });
        });
    };
    return userwait::runClient(argc, argv, [&] {
        if (first == nullptr || first != acceptance::mainWindow())
            return userwait::fail("the first window made is not the main window");
        const double shownAt = clock->wait();
        if (shownAt < 0)
            return userwait::fail("the main window never showed its header");
        userwait::report("process_start_to_first_frame_ms", userwait::sinceSpawned(clock->firstSwap()));
        userwait::report("process_start_to_header_drawn_ms", userwait::sinceSpawned(shownAt));
        userwait::report("client_cpu_ms_at_first_frame", userwait::processorMs());
        const double bridgeAt =
            connectedInHeaderFrame ? shownAt : clock->waitForFrame(userwait::headerShowsBridgeConnected);
        if (bridgeAt < 0)
            return userwait::fail("the header never showed the bridge connected");
        userwait::report("process_start_to_bridge_connected_shown_ms", userwait::sinceSpawned(bridgeAt));
        userwait::report("process_start_to_connected_window_ms", userwait::sinceSpawned(std::max(shownAt, bridgeAt)));
        const double editorsAt = clock->waitForFrame(editorsShowTheirContent);
        if (editorsAt < 0)
            return userwait::fail("the start layout's editors never showed their content");
        userwait::report("process_start_to_editors_drawn_ms", userwait::sinceSpawned(editorsAt));

        acceptance::Item connect = acceptance::button(QStringLiteral("Connect"),
                                                      acceptance::connectDialogWith(QStringLiteral("mockdata")));
        const acceptance::Aim target = acceptance::aim(connect);
        acceptance::focusWindow();
        const double clicked = userwait::nowMs();
        acceptance::click(target);
        const double portsAt = clock->waitForFrame(userwait::intercomManagerShowsMockPorts);
        if (portsAt < 0)
            return userwait::fail("the Intercom Manager never showed the intercom's ports");
        userwait::report("connect_click_to_ports_drawn_ms", portsAt - clicked);
        userwait::report("frame_checks_ms", clock->checkingMs());
        userwait::report("user_wait_ms",
                         userwait::sinceSpawned(std::max(shownAt, bridgeAt)) + (portsAt - clicked));
        userwait::picture(QStringLiteral("startup-ports-drawn"));
        acceptance::waitConnected();
        return 0;
    }, watch);
}

void BM_ProcessStartToFirstFrameAndConnectToPortsDrawn(benchmark::State& state)
{
    for (auto _ : state) {
        BenchmarkBridge::Program bridge;
        const int port = bridge.WaitListening();
        if (port == 0) {
            state.SkipWithError("the bridge did not listen");
            break;
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), QString::fromStdString(bridge.Home()));
        environment.insert(QStringLiteral("ORVEL_BENCHMARK_BRIDGE_PORT"), QString::number(port));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        const userwait::ChildRun floor = userwait::runEmptyWindow(environment);
        userwait::ChildRun run = userwait::runChild("startup", environment);
        userwait::addStartFloor(run, floor, {"process_start_to_first_frame_ms", "process_start_to_header_drawn_ms",
                                             "process_start_to_connected_window_ms", "process_start_to_editors_drawn_ms"});
        if (!userwait::record(state, run, "process_start_to_header_drawn_ms"))
            break;
    }
    userwait::label(state, "xcb",
                    "time = client process start to the frame showing the main window's header (CONNECT); then to "
                    "the frame showing the bridge CONNECTED; to the frame showing the editors' content; the connect dialog's Connect click (mockdata) to the frame "
                    "showing its ports in the Intercom Manager; floor = an empty QML window program's start to its "
                    "first frame");
}
BENCHMARK(BM_ProcessStartToFirstFrameAndConnectToPortsDrawn)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    return userwait::main(argc, argv, {{"startup", startup}});
}
