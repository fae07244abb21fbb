// Connecting to an intercom and disconnecting again, 100 times: the client
// (in this process, offscreen by default) against the real orvelbridge and
// its simulated intercom "mockdata", driven through the action objects as
// the header's connect and disconnect do. After five warm-up sessions the
// resident memory and the heap in use are taken, and again after the 100, as
// a running client has them (the heap is not trimmed for the samples); what a
// session leaves behind is the difference. Also counted: the entities
// left registered. Goal: within 5 MB of the start after 100 sessions.
// ORVEL_SESSION_CYCLES sets another number of sessions (for heap profiles).
#include "InProcessClient.h"

#include "AllEntities.h"
#include "app/Zorvan_desktopApplication.h"

#include <velmoclient/EntityContext.h>

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQmlExpression>
#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace zorvan_desktopclient;

namespace {

constexpr int WarmUpSessions = 5;

using InProcessClient::waitFor;

// Lets the event loop run for a while: deferred deletes, unloading dialogs.
void settle(int milliseconds)
{
    waitFor([] { return false; }, milliseconds);
}

double residentMegabytes()
{
    return BenchmarkBridge::StatusMegabytes("self", "VmRSS:");
}

// Bytes the allocator has handed out and not had back.
double heapMegabytes()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Every entity attached to the registry and not detached since, with its type.
struct RegisteredEntities {
    QHash<QUuid, QString> types;
    explicit RegisteredEntities(velmoclient::EntityContext* context)
    {
        QObject::connect(context, &velmoclient::EntityContext::entityAttached, [this, context](const QUuid& id) {
            velmoclient::Entity* entity = context->entityById(id);
            types.insert(id, entity ? QString::fromLatin1(entity->metaObject()->className()) : QString());
        });
        QObject::connect(context, &velmoclient::EntityContext::entityDetached, [this](const QUuid& id) { types.remove(id); });
    }
    // The types of the entities registered now, most frequent first.
    QString summary() const
    {
        QHash<QString, int> counts;
        for (const QString& type : types)
            ++counts[type];
        QList<QPair<int, QString>> sorted;
        for (auto it = counts.begin(); it != counts.end(); ++it)
            sorted.append({it.value(), it.key()});
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        QStringList parts;
        for (int i = 0; i < sorted.size() && i < 8; ++i)
            parts << QStringLiteral("%1 %2").arg(sorted[i].second).arg(sorted[i].first);
        return parts.join(QStringLiteral(", "));
    }
};

void BM_ConnectAndDisconnectAnIntercom(benchmark::State& state)
{
    const int sessions = std::getenv("ORVEL_SESSION_CYCLES") ? std::atoi(std::getenv("ORVEL_SESSION_CYCLES")) : 100;
    BenchmarkBridge::Program bridge;
    const int port = bridge.WaitListening();
    if (port == 0) {
        state.SkipWithError("the bridge did not listen");
        return;
    }
    if (!InProcessClient::prepare(bridge, port)) {
        state.SkipWithError("the client's settings were not written");
        return;
    }

    static int argc = 1;
    static char name[] = "desktop_session_memory_benchmark";
    static char* argv[] = {name, nullptr};
    Zorvan_desktopApplication application(argc, argv);
    std::string why;
    double startResident = 0, endResident = 0, startHeap = 0, endHeap = 0;
    int startEntities = 0, endEntities = 0;
    double sessionMs = 0;
    QString left;
    QTimer::singleShot(0, &application, [&] {
        auto done = [&](const std::string& reason) {
            why = reason;
            QCoreApplication::exit(0);
        };
        velmoclient::EntityContext* context = application.entityContext();
        auto* app = context->getByAlias<ApplicationModel>(QStringLiteral("appModel"));
        auto* appState = context->getByAlias<ApplicationState>(QStringLiteral("appState"));
        if (!waitFor([&] { return app->bridgeConnectionStatus() == BridgeConnectionState::CONNECTED; }, 60000))
            return done("the client did not connect to the bridge");
        auto* engine = application.qmlEngine();
        QObject* window = engine && !engine->rootObjects().isEmpty() ? engine->rootObjects().first() : nullptr;
        if (window == nullptr)
            return done("no main window");
        RegisteredEntities registered(context);
        auto run = [&](const QString& expression) {
            QQmlExpression qml(application.qmlContext(), window, expression);
            qml.evaluate();
            return !qml.hasError();
        };
        // One session as a user has it: connect, the intercom's lists in the
        // Intercom Manager, the success dialog closed, disconnect.
        auto session = [&](int number) -> bool {
            if (!run(QStringLiteral("userActions.intercomConnect('mockdata')")))
                return false;
            if (!waitFor([&] { return app->intercomConnectionStatus() == IntercomConnectionState::CONNECTED
                                      && appState->intercomManagerItemViewModels()->count() > 0; }, 60000)) {
                why = "session " + std::to_string(number) + " did not connect";
                return false;
            }
            settle(300);
            if (!run(QStringLiteral("appActions.showIntercomConnectSuccessWindow(false)"))
                || !run(QStringLiteral("userActions.intercomDisconnect()")))
                return false;
            if (!waitFor([&] { return app->intercomConnectionStatus() == IntercomConnectionState::DISCONNECTED
                                      && appState->intercomManagerItemViewModels()->count() == 0; }, 60000)) {
                why = "session " + std::to_string(number) + " did not disconnect";
                return false;
            }
            settle(200);
            return true;
        };
        for (int i = 0; i < WarmUpSessions; ++i) {
            if (!session(i))
                return done(why.empty() ? "a warm-up session failed" : why);
        }
        settle(1000);
        startResident = residentMegabytes();
        startHeap = heapMegabytes();
        startEntities = registered.types.size();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < sessions; ++i) {
            if (!session(WarmUpSessions + i))
                return done(why.empty() ? "a session failed" : why);
        }
        sessionMs = static_cast<double>(clock.elapsed()) / sessions;
        settle(1000);
        endResident = residentMegabytes();
        endHeap = heapMegabytes();
        endEntities = registered.types.size();
        left = registered.summary();
        QCoreApplication::exit(0);
    });
    for (auto _ : state)
        application.exec();
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    state.counters["sessions"] = sessions;
    state.counters["resident_start_MB"] = startResident;
    state.counters["resident_end_MB"] = endResident;
    state.counters["resident_growth_MB"] = endResident - startResident;
    state.counters["heap_growth_MB"] = endHeap - startHeap;
    state.counters["heap_growth_per_session_KB"] = (endHeap - startHeap) * 1024.0 / sessions;
    state.counters["entities_left_per_session"] = static_cast<double>(endEntities - startEntities) / sessions;
    state.counters["session_ms"] = sessionMs;
    state.SetLabel("registered at the end: " + left.toStdString());
}
// One application per process: one iteration.
BENCHMARK(BM_ConnectAndDisconnectAnIntercom)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
