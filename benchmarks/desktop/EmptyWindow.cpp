// The floor under a Qt Quick program's start: a program of its own, with
// nothing but Qt Quick linked, that loads one empty QML window of the main
// window's size and ends after its first frame. Like the main window it is
// mapped maximised, so that its first frame fills as many pixels. The
// desktop benchmarks start it as they start the client (same display,
// environment and clock) and read, as a child's figure, the time from its
// start to that frame:
//   @figure empty_window_start_to_first_frame_ms <ms>
#include <QByteArray>
#include <QGuiApplication>
#include <QMetaObject>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <atomic>
#include <cstdio>
#include <ctime>

namespace {

double nowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(QByteArrayLiteral("import QtQuick\n"
                                      "Window { width: 1280; height: 800; visibility: Window.Maximized; color: \"#2b2b2b\" }\n"));
    auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (window == nullptr) {
        std::printf("@failed the empty window did not load\n");
        return 1;
    }
    const double spawned = qEnvironmentVariable("ORVEL_BENCHMARK_SPAWNED_AT").toDouble();
    std::atomic<bool> swapped{false};
    // From the render thread; the figure is printed there, the quit queued.
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (swapped.exchange(true))
            return;
        std::printf("@figure empty_window_start_to_first_frame_ms %.3f\n", nowMs() - spawned);
        std::fflush(stdout);
        QMetaObject::invokeMethod(&application, &QCoreApplication::quit, Qt::QueuedConnection);
    }, Qt::DirectConnection);
    return application.exec();
}
