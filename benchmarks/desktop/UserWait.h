#pragma once

// What the desktop benchmarks share to measure what a user waits for: the
// real client on an X display (Xvfb with a window manager, as the acceptance
// suite runs it), the user's input given as mouse and key events through the
// acceptance suite's User.h, and the time of the frame that first shows the
// result on screen.
//
// Each measured wait runs in a process of its own (a child), since the
// client is a process singleton and a user's first open or first window is
// what is measured: the benchmark (the parent) runs this same program again
// with --child=<role>, and the child prints its figures for the parent,
// which gives them to Google Benchmark as counters. Timestamps are of the
// system's monotonic clock, which parent and child share.
//
// Run a benchmark as it is: it runs itself under
// tests/desktop/acceptance/on-display unless ORVEL_BENCHMARK_ON_DISPLAY is
// set (to measure on a display of your own, set it).

#include "User.h"

#include <benchmark/benchmark.h>

#include <QObject>
#include <QProcessEnvironment>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class QQuickWindow;

namespace userwait {

using namespace std::chrono_literals;

// Milliseconds of the monotonic clock, comparable between processes.
double nowMs();

// ---- the parent ------------------------------------------------------------

// What one child measured: its figures by name, or why it failed.
struct ChildRun {
    std::map<std::string, double> figures;
    std::string error;
};

// Runs this program as --child=<role> with the environment given (on this
// display, HOME and platform as set there) and waits for its figures. The
// child is told when it was started (for sinceSpawned).
ChildRun runChild(const std::string& role, QProcessEnvironment environment = QProcessEnvironment::systemEnvironment(),
                  const QStringList& arguments = {});

// The floor under a program's start: the empty QML window program (nothing
// but Qt Quick, one empty window of the main window's size) started as
// runChild starts a child, with the same environment; its figure is
// empty_window_start_to_first_frame_ms.
ChildRun runEmptyWindow(const QProcessEnvironment& environment);
// Adds the floor's figure to `run`, and for each of `figures` (of `run`) its
// ratio to the floor as <figure>_over_empty_window; an error in `run` when
// the floor failed or lacks its figure.
void addStartFloor(ChildRun& run, const ChildRun& floor, const std::vector<std::string>& figures);

// One iteration's result: the iteration time is the figure `timed` (none
// when empty), every figure a counter averaged over the iterations; false
// (and the benchmark skipped with the child's reason) when the child failed
// or lacks it.
bool record(benchmark::State& state, const ChildRun& run, const std::string& timed);

// The label every benchmark prints: the platform and what was measured.
void label(benchmark::State& state, const std::string& platform, const std::string& what);

// A benchmark whose every iteration is one child of `role` on `platform`
// (a Qt platform name) given `arguments`: record()ed, then label()led. With
// `overStartFloor`, each iteration first runs the empty window (the floor)
// and adds it with those figures' ratios to it (addStartFloor).
void measureInChildren(benchmark::State& state, const std::string& role, const std::string& timed,
                       const std::string& what, const QStringList& arguments = {},
                       const std::string& platform = "xcb", const std::vector<std::string>& overStartFloor = {});

// main(): a child runs its role; otherwise, on the display, Google Benchmark
// runs the benchmarks.
using Role = std::function<int(int argc, char** argv)>;
int main(int argc, char** argv, const std::map<std::string, Role>& roles);

// ---- the child -------------------------------------------------------------

// A figure for the parent.
void report(const std::string& name, double value);
// Milliseconds from this child's start (as the parent saw it) to `at`.
double sinceSpawned(double at);
// Ends the child's measurement with a reason; returns the child's exit code.
int fail(const std::string& why);
// With ORVEL_PERF_MARKS naming a file, appends `what` and its monotonic time
// (milliseconds, as nowMs) to it, to cut a profile taken with
// `perf record --clockid=monotonic` to the measured wait (perf report --time).
void perfMark(const char* what, double at);

// The client as a user runs it, in this child: the acceptance suite's
// session (the real application and MainWindow.qml) against the bridge the
// parent started for this HOME (ORVEL_BENCHMARK_BRIDGE_PORT) or a bridge of
// its own. body runs in the event loop once the main window exists; what is
// not shown in time (acceptance::NotShown) fails the child with its reason.
int runClient(int argc, char** argv, const std::function<int()>& body,
              const std::function<void()>& beforeStart = {});

// The time of the frame that shows something: the state each frame is made
// from is checked on the GUI thread right before the frame is synchronised
// to the render thread (after polish, when delegates exist), and the frame
// made from the first state that shows it is followed to its swap.
class FrameClock : public QObject {
public:
    explicit FrameClock(QQuickWindow* window);

    // From now on, checks each frame's state for `shows`.
    void watch(const std::function<bool()>& shows);
    // The monotonic time at which the first frame whose state showed what is
    // watched was swapped on screen, -1 when none came within the timeout.
    double wait(std::chrono::milliseconds timeout = 120s);
    double waitForFrame(const std::function<bool()>& shows, std::chrono::milliseconds timeout = 120s)
    {
        watch(shows);
        return wait(timeout);
    }
    // The time the first frame since this clock was attached was swapped, -1 before.
    double firstSwap() const;
    // How long the checks of what is watched took on the GUI thread: the
    // part of the measured time that is the benchmark's own.
    double checkingMs() const { return checking_; }
    // Synchronisations started so far (the frame counter the clock keeps).
    int syncs() const { return syncs_.load(); }
    // The synchronisation of the frame the last wait() found.
    int shownSync() const { return shownSync_; }
    // The processor time of the scene graph's synchronisations after `after`
    // up to the shown frame's: the GUI thread waits while they run. Those that
    // ran on the GUI thread before the shown frame's (the basic render loop)
    // are left out, since that thread's own processor time counts them.
    double syncCpuMs(int after) const;

private:
    // The time of the first swap of a frame synchronised at `sync` or later
    // (-1 before it), and that frame's synchronisation.
    double swapOf(int sync, int* swappedSync = nullptr) const;
    bool check();

    QQuickWindow* window_;
    std::function<bool()> shows_;
    std::atomic<int> syncs_{0};
    int target_ = -1;
    int shownSync_ = -1;
    double checking_ = 0;
    double syncStartCpu_ = 0;
    struct Sync {
        int number;
        double cpuMs;
        bool onGuiThread;
    };
    std::vector<Sync> syncCpu_;
    mutable std::mutex mutex_;
    // (syncs made before the frame, swap time) of each swapped frame.
    std::vector<std::pair<int, double>> swaps_;
};

// Calls `seen` with the first Qt Quick window the application creates (the
// main window), before its first frame.
void onFirstWindow(const std::function<void(QQuickWindow*)>& seen);

// With ORVEL_BENCHMARK_PICTURES naming a folder, a picture of the screen
// there as <name>.png, to see what a measured frame showed; taken after the
// measurement.
void picture(const QString& name);

// The main window's header is drawn with its CONNECT button.
bool headerShowsConnect();
// The header's bridge field shows CONNECTED.
bool headerShowsBridgeConnected();
// The start state of a measurement after start-up: waits until the main
// window's header shows the bridge connected; false when it never does.
bool waitUntilBridgeShown();
// The Intercom Manager's list shows at least `rows` rows and the row named
// `name` is drawn.
bool intercomManagerShows(const QString& name, int rows);
// The same for the simulated intercom ("mockdata"): its 64 ports, the first
// named QX01.
bool intercomManagerShowsMockPorts();

// Resident memory of a process ("self" or a pid), in megabytes.
double residentMegabytes(const std::string& pid = "self");
// User and system processor time a process has used, in milliseconds.
double processorMs(const std::string& pid = "self");

// The large intercom's file of `ports` ports (keys, gains, port names;
// `filled`: every list, name, label and gain too), written where the open
// dialog opens; its name.
QString writeLargeFile(int ports, bool filled = false);
// The same file written at `path`; false when it was not.
bool writeLargeFileAt(const QString& path, int ports, bool filled);
// The header's open button clicked and the file picked in Qt's own file
// dialog: the dialog's Open button, left for the caller to click.
acceptance::Item openDialogWith(const QString& fileName);

} // namespace userwait
