// From starting zorvan-desktop to its main window's first frame, offscreen,
// with no bridge to reach: the goal is under 1.5 s. And the two programs
// started as scripts/run starts them (the bridge, its listening line, then
// the client) to the client connected to the bridge: the goal is under 3 s.
// The second also splits its time (bridge start to listening, client start
// to connected) and gives the client's CPU time up to then, which grows far
// less than wall time with the machine's load.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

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

// The line of a log that says the client has its bridge connection.
bool bridgeConnectedIn(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.contains("Bridge Connected changed to") && line.trimmed().endsWith("true"))
            return true;
    }
    return false;
}

// User and system CPU time of a running process, in milliseconds.
double cpuMilliseconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // Fields after the command's closing parenthesis: utime and stime are 14 and 15.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) * 1000.0 / sysconf(_SC_CLK_TCK);
}

// The port the bridge's log says it listens on, 0 before it does.
int listeningPort(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray log = file.readAll();
    const QByteArray marker = "listening on port ";
    const qsizetype at = log.indexOf(marker);
    return at < 0 ? 0 : log.mid(at + marker.size(), 6).split('\n').value(0).trimmed().toInt();
}

void BM_BridgeAndClientStartToConnected(benchmark::State& state)
{
    app();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains("DISPLAY") && !environment.contains("WAYLAND_DISPLAY"))
        environment.insert("QT_QPA_PLATFORM", "offscreen");
    double listening = 0;
    double clientToConnected = 0;
    double clientCpu = 0;
    for (auto _ : state) {
        QTemporaryDir home;
        QDir().mkpath(home.path() + "/.orvel");
        environment.insert("HOME", home.path());
        const QString bridgeLog = home.path() + "/.orvel/logs/bridge.log";
        const QString clientLog = home.path() + "/.orvel/logs/orvel-quill.log";
        QProcess bridge;
        QProcess client;
        bridge.setProcessEnvironment(environment);
        bridge.setStandardOutputFile(QProcess::nullDevice());
        client.setProcessEnvironment(environment);
        QElapsedTimer timer;
        timer.start();
        bridge.start(ORVELBRIDGE_PATH, {"--listen=127.0.0.1", "--port=0"});
        int port = 0;
        while (timer.elapsed() < 20000 && bridge.state() != QProcess::NotRunning && (port = listeningPort(bridgeLog)) == 0)
            QThread::msleep(2);
        bool connected = false;
        const qint64 listeningAt = timer.elapsed();
        if (port != 0) {
            // scripts/run's client finds the bridge on its default port; here
            // the port is free-chosen, so the settings name it.
            QFile settings(home.path() + "/.orvel/applicationSettings.conf");
            settings.open(QIODevice::WriteOnly);
            settings.write("{\"bridgeConnectionString\":\"127.0.0.1:" + QByteArray::number(port) + "\"}");
            settings.close();
            client.start(ZORVAN_DESKTOP_PATH, {});
            while (timer.elapsed() < 20000 && client.state() != QProcess::NotRunning) {
                if (bridgeConnectedIn(clientLog)) {
                    connected = true;
                    clientCpu += cpuMilliseconds(client.processId());
                    break;
                }
                QThread::msleep(2);
            }
        }
        const double seconds = timer.nsecsElapsed() / 1e9;
        listening += listeningAt;
        clientToConnected += seconds * 1000.0 - listeningAt;
        client.terminate();
        client.waitForFinished(20000);
        bridge.terminate();
        bridge.waitForFinished(20000);
        if (!connected) {
            state.SkipWithError(port == 0 ? "the bridge did not listen" : "the client did not connect to the bridge");
            break;
        }
        state.SetIterationTime(seconds);
    }
    const auto average = benchmark::Counter::kAvgIterations;
    state.counters["listening_ms"] = benchmark::Counter(listening, average);
    state.counters["client_to_connected_ms"] = benchmark::Counter(clientToConnected, average);
    state.counters["client_cpu_ms"] = benchmark::Counter(clientCpu, average);
}

} // namespace

BENCHMARK(BM_BridgeAndClientStartToConnected)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ProcessStartToMainWindowShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
