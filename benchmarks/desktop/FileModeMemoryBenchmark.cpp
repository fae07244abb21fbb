// The client with a 2,400-port configuration file open offline: the desktop
// application (in this process, on the platform QT_QPA_PLATFORM names,
// offscreen by default) and the real orvelbridge program. The file is opened
// as the open dialog's accept does (leave the intercom, then the file
// action). Reported once the resource list is built and the window has had
// two seconds to draw it: the resident memory of this process (the client
// and the small benchmark harness) and of the bridge, the time from the open
// to the list, and the longest gap between ticks of a 10 ms timer on the GUI
// thread over all of it (with the GUI thread's processor time in it, the
// figure a loaded machine does not stretch). Goals: client under 300 MB, bridge under 150 MB, no
// gap over 100 ms.
#include "BridgeProgram.h"
#include "StallMeter.h"

#include "AllEntities.h"
#include "dispatch/SafeDispatch.h"
#include "app/Zorvan_desktopApplication.h"

#include <velmoclient/EntityContext.h>

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlExpression>
#include <QQuickWindow>
#include <QThread>
#include <QTimer>

#include <cxxabi.h>
#include <ctime>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

using namespace zorvan_desktopclient;

namespace {

constexpr int Ports = 2400;
constexpr int Lists = 100;

bool waitFor(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(2);
    }
    return true;
}

double residentMegabytes(const std::string& pid)
{
    std::ifstream status("/proc/" + pid + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

// The longest quiet time on the GUI thread after an event started there, and
// which event it was: the step a stall belongs to (the innermost event when
// events nest).
struct EventMeter : QObject {
    QElapsedTimer clock;
    qint64 lastStart = 0;
    std::string last;
    qint64 longest = 0;
    std::string longestEvent;
    EventMeter()
    {
        clock.start();
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~EventMeter() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const qint64 now = clock.elapsed();
        if (now - lastStart > longest && !last.empty()) {
            longest = now - lastStart;
            longestEvent = last;
        }
        lastStart = now;
        last = std::string(receiver->metaObject()->className()) + " " + std::to_string(static_cast<int>(event->type()));
        if (!receiver->objectName().isEmpty())
            last += " (" + receiver->objectName().toStdString() + ")";
        return false;
    }
};

// The longest dispatched action (an API answer or a user action) and its type.
struct ActionMeter {
    static inline double longestMs = 0;
    static inline std::string longestAction;
    ActionMeter()
    {
        longestMs = 0;
        longestAction.clear();
        dispatchTimer() = [](const std::type_info& type, std::int64_t nanoseconds) {
            const double ms = static_cast<double>(nanoseconds) / 1e6;
            if (ms <= longestMs)
                return;
            longestMs = ms;
            int status = 0;
            char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
            longestAction = status == 0 && name != nullptr ? name : type.name();
            std::free(name);
        };
    }
    ~ActionMeter() { dispatchTimer() = nullptr; }
};

void BM_FileOf2400PortsOpenOffline(benchmark::State& state)
{
    BenchmarkBridge::Program bridge;
    const int port = bridge.WaitListening();
    if (port == 0) {
        state.SkipWithError("the bridge did not listen");
        return;
    }
    // The client in the bridge's HOME finds it through its settings and pins
    // the certificate it published there.
    const QString home = QString::fromStdString(bridge.Home());
    ::setenv("HOME", bridge.Home().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("QT_NO_GLIB", "1", 1);
    {
        QFile settings(home + QStringLiteral("/.orvel/applicationSettings.conf"));
        if (!settings.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || settings.write("{\"bridgeConnectionString\":\"127.0.0.1:" + QByteArray::number(port) + "\"}") < 0) {
            state.SkipWithError("the client's settings were not written");
            return;
        }
    }
    const QString file = home + QStringLiteral("/large.korb");
    const std::string write = std::string(LARGE_FILE_WRITER) + " '" + file.toStdString() + "' " + std::to_string(Ports)
        + " " + std::to_string(Lists);
    if (std::system(write.c_str()) != 0) {
        state.SkipWithError("the large file was not written");
        return;
    }

    static int argc = 1;
    static char name[] = "desktop_filemode_memory_benchmark";
    static char* argv[] = {name, nullptr};
    Zorvan_desktopApplication application(argc, argv);
    auto context = [&] { return application.entityContext(); };
    auto value = [&](const char* alias, const char* property) {
        auto* entity = context() ? context()->entityByAlias(QLatin1String(alias)) : nullptr;
        return entity ? reinterpret_cast<QObject*>(entity)->property(property) : QVariant();
    };
    std::string why;
    double clientMb = 0, bridgeMb = 0, openMs = 0, connectedClientMb = 0;
    qint64 stall = 0, quiet = 0;
    double stallCpu = 0;
    double longestAction = 0;
    std::string quietEvent, actionName;
    int rows = 0;
    QTimer::singleShot(0, &application, [&] {
        auto done = [&](const char* reason) {
            why = reason;
            QCoreApplication::exit(0);
        };
        if (!waitFor([&] { return value("appModel", "bridgeConnectionStatus").toInt() == 1; }, 60000))
            return done("the client did not connect to the bridge");
        auto* engine = application.qmlEngine();
        auto* window = engine && !engine->rootObjects().isEmpty() ? engine->rootObjects().first() : nullptr;
        if (window == nullptr)
            return done("no main window");
        waitFor([] { return false; }, 1000);
        connectedClientMb = residentMegabytes("self");
        StallMeter stalls;
        EventMeter events;
        ActionMeter actions;
        QElapsedTimer opening;
        opening.start();
        for (const QString& expression : {QStringLiteral("userActions.intercomDisconnect()"),
                                          QStringLiteral("fileIOActions.openFile('%1')").arg(file)}) {
            QQmlExpression qml(application.qmlContext(), window, expression);
            qml.evaluate();
            if (qml.hasError())
                return done("the file action failed");
        }
        auto* appState = context()->getByAlias<ApplicationState>(QStringLiteral("appState"));
        auto* files = context()->getByAlias<FileModeModel>(QStringLiteral("fileModeModel"));
        if (!waitFor([&] { return files->isInFileMode() && appState->intercomManagerItemViewModels()->count() >= Ports; }, 300000))
            return done("the file's resource list was not built");
        openMs = static_cast<double>(opening.elapsed());
        rows = appState->intercomManagerItemViewModels()->count();
        waitFor([] { return false; }, 2000);
        stall = stalls.longest;
        stallCpu = stalls.longestCpu;
        quiet = events.longest;
        quietEvent = events.longestEvent;
        longestAction = ActionMeter::longestMs;
        actionName = ActionMeter::longestAction;
        clientMb = residentMegabytes("self");
        bridgeMb = bridge.StatusMegabytes("VmRSS:");
        QCoreApplication::exit(0);
    });
    for (auto _ : state)
        application.exec();
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    state.counters["client_resident_MB"] = clientMb;
    state.counters["client_resident_connected_to_bridge_MB"] = connectedClientMb;
    state.counters["bridge_resident_MB"] = bridgeMb;
    state.counters["open_to_resource_list_ms"] = openMs;
    state.counters["longest_gui_thread_gap_ms"] = static_cast<double>(stall);
    state.counters["longest_gui_thread_gap_cpu_ms"] = stallCpu;
    state.counters["resources"] = rows;
    state.counters["longest_action_ms"] = longestAction;
    state.counters["longest_quiet_after_event_ms"] = static_cast<double>(quiet);
    state.SetLabel("longest action: " + actionName + "; longest quiet after event: " + quietEvent);
}
// One application per process: one iteration.
BENCHMARK(BM_FileOf2400PortsOpenOffline)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
