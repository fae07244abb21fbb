// From starting zorvan-desktop to its main window's first frame, offscreen,
// with no bridge to reach: the goal is under 1.5 s.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "desktop_startup_benchmark";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    return application;
}

bool logContains(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
}

void BM_ProcessStartToMainWindowShown(benchmark::State& state)
{
    app();
    QTemporaryDir home;
    QDir().mkpath(home.path() + "/.orvel");
    {
        // Port 1 on loopback: the bridge connection fails at once.
        QFile settings(home.path() + "/.orvel/applicationSettings.conf");
        settings.open(QIODevice::WriteOnly);
        settings.write(R"({"bridgeConnectionString":"127.0.0.1:1"})");
    }
    const QString log = home.path() + "/.orvel/logs/orvel-quill.log";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");

    for (auto _ : state) {
        QFile::remove(log);
        QProcess process;
        process.setProcessEnvironment(environment);
        QElapsedTimer timer;
        timer.start();
        process.start(ZORVAN_DESKTOP_PATH, {});
        bool shown = false;
        while (timer.elapsed() < 20000 && process.state() != QProcess::NotRunning) {
            if (logContains(log, "Main window shown")) {
                shown = true;
                break;
            }
            QThread::msleep(2);
        }
        const double seconds = timer.nsecsElapsed() / 1e9;
        process.terminate();
        process.waitForFinished(20000);
        if (!shown) {
            state.SkipWithError("the main window was not shown");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

} // namespace

BENCHMARK(BM_ProcessStartToMainWindowShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
