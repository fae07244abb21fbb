// What a window's first frame costs the GUI thread before any of the
// program's content: a Qt Quick window of the main window's size with nothing
// in it (argument 0), and the same window with the three kinds of drawing the
// main window's header uses, flat rectangles, one rounded antialiased
// rectangle and one line of text (argument 1). The threaded render loop holds
// the GUI thread on a window's first expose until that frame is on screen, so
// this is the part of the main window's first-frame stall, and of a floating
// dock's, that no change to the program's documents removes.
//
// Each repetition is a new window, measured by a 10 ms timer on the GUI
// thread as the GUI session test measures the program: the longest gap
// (guiStallMs) and how much of it the GUI thread worked (guiBusyMs); the
// iteration time is show() to the first frame swapped. Only a process's first
// window pays for the render thread's graphics stack and the shader programs'
// first compile; run one scene per process for that figure, e.g.
//   xvfb-run -a -s "-screen 0 1920x1080x24" desktop_first_frame_benchmark --benchmark_filter=/0/
// On a display whose renderer is software (llvmpipe under Xvfb), that first
// window's stall was 86 ms at best with nothing drawn at all.

#include "StallMeter.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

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

void BM_FirstFrame(benchmark::State& state)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(Scenes[state.range(0)], QUrl());
    for (auto _ : state) {
        std::unique_ptr<QObject> root(component.create());
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        if (window == nullptr) {
            state.SkipWithError(qPrintable(component.errorString()));
            return;
        }
        // The meter's clock runs from here: show() follows at once.
        StallMeter meter;
        qint64 swapped = -1;
        QObject::connect(window, &QQuickWindow::frameSwapped, window,
                         [&] { if (swapped < 0) swapped = meter.clock.elapsed(); }, Qt::QueuedConnection);
        window->show();
        // A few ticks after the first frame, so that the gap it caused is seen.
        QEventLoop loop;
        QTimer deadline;
        QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
            if ((swapped >= 0 && meter.clock.elapsed() > swapped + 50) || meter.clock.elapsed() > 10000)
                loop.quit();
        });
        deadline.start(5);
        loop.exec();
        if (swapped < 0) {
            state.SkipWithError("the window never drew a frame");
            return;
        }
        state.SetIterationTime(static_cast<double>(swapped) / 1000.0);
        state.counters["guiStallMs"] = static_cast<double>(meter.longest);
        state.counters["guiBusyMs"] = meter.longestCpu;
    }
    state.SetLabel(QGuiApplication::platformName().toStdString());
}
BENCHMARK(BM_FirstFrame)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(4);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
