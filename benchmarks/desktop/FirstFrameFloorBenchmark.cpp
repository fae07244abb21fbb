// What a window's first frame costs before any of the program's content, on
// an X display: a Qt Quick window of the main window's size with nothing in
// it (argument 0), and the same window with the three kinds of drawing the
// main window's header uses, flat rectangles, one rounded antialiased
// rectangle and one line of text (argument 1). The floor under the main
// window's first frame, and under a floating dock's, that no change to the
// program's documents removes.
//
// A process's first window also pays for the graphics set-up (the render
// thread's graphics stack, the shader programs' first compile); later
// windows do not. So each run is a new process that shows four windows one
// after the other: the iteration time is the first's show() to its first
// frame swapped, later_window_ms the median of the other three, and
// guiStallMs / guiBusyMs the longest gap of a 10 ms timer on the GUI thread
// during the first window and how much of it the GUI thread worked. Its
// process start to that first frame is given beside the floor under it in
// the same iteration, a program of its own with one empty QML window started
// the same way (process_start_to_first_frame_ms_over_empty_window).

#include "UserWait.h"

#include "StallMeter.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;

const char* const Scenes[] = {
    R"(import QtQuick
Window { width: 1280; height: 800; color: "#2b2b2b" })",
    R"(import QtQuick
Window {
    width: 1280; height: 800; color: "#2b2b2b"
    Rectangle { width: parent.width; height: 44; color: "#1c1c1c" }
    Rectangle { x: 46; y: 8; width: 110; height: 28; radius: 14; antialiasing: true; color: "#2d6a8a"
        Text { anchors.centerIn: parent; text: "CONNECT"; color: "white"; font.bold: true } }
})",
};
constexpr int Windows = 4;

int windows(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const int scene = argc > 2 ? std::clamp(std::atoi(argv[2]), 0, 1) : 0;
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(Scenes[scene], QUrl());
    std::vector<double> later;
    for (int i = 0; i < Windows; ++i) {
        std::unique_ptr<QObject> root(component.create());
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        if (window == nullptr)
            return userwait::fail(component.errorString().toStdString());
        userwait::FrameClock clock(window);
        StallMeter meter;
        const double shown = userwait::nowMs();
        window->show();
        if (!acceptance::waitUntil([&] { return clock.firstSwap() >= 0; }, 60s))
            return userwait::fail("a window drew no frame");
        const double ms = clock.firstSwap() - shown;
        // A few ticks more, so that the gap the frame caused is seen.
        acceptance::waitUntil([] { return false; }, 50ms);
        if (i == 0) {
            userwait::report("first_window_ms", ms);
            userwait::report("process_start_to_first_frame_ms", userwait::sinceSpawned(clock.firstSwap()));
            userwait::report("guiStallMs", static_cast<double>(meter.longest));
            userwait::report("guiBusyMs", meter.longestCpu);
        } else {
            later.push_back(ms);
        }
    }
    std::sort(later.begin(), later.end());
    userwait::report("later_window_ms", later[later.size() / 2]);
    return 0;
}

void BM_FirstWindowAndLaterWindows(benchmark::State& state)
{
    userwait::measureInChildren(state, "windows", "first_window_ms",
                                "time = a new process's first window, show() to its first frame swapped (graphics "
                                "set-up included); later_window_ms = the median of three more windows in that process; "
                                "floor = an empty QML window program's start to its first frame",
                                {QString::number(state.range(0))}, "xcb", {"process_start_to_first_frame_ms"});
}
BENCHMARK(BM_FirstWindowAndLaterWindows)->Arg(0)->Arg(1)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    return userwait::main(argc, argv, {{"windows", windows}});
}
