// Opening a large intercom's file (every list, name and gain; 1,000 and
// 2,400 ports) offline as the user does it, on an X display against a real
// orvelbridge: the header's open button, the file picked in the file
// dialog, and from the click on the dialog's Open (the iteration time) to
// the frame that shows the file's ports in the Intercom Manager. Each run is
// a new client and a new bridge, so each open is the bridge's first.
//
// Beside it, the bridge's share: its own time for the open (from its log
// line of the request to its successful answer, which it logs with the
// time taken), and the processor time the bridge used over the whole wait
// (its parse of the request and its answers to the client's follow-up
// requests too). The wait is split where the bridge's successful answer
// arrives at the client's connection: before it, the client reads and sends
// the file and the bridge receives and opens it; after it, the client
// builds its lists, asking the bridge for them. Also: the client's processor
// time over the wait (its connection thread's framing and parsing, its
// software rendering), the GUI thread's own processor time over the wait,
// the row insertions and resets the manager's list is told of in it (one
// for all the rows, not one per row), the frames drawn in it, and the longest gap of a 10 ms timer on the GUI
// thread, with the GUI thread's processor time in that gap and when it
// began after the click (goal: no gap over 50 ms); and the longest gap and
// the GUI thread's processor time until a second after the ports are
// drawn, which hold the start editor's build of the first port it then
// asks for, with the GUI thread's processor time in that gap.
// The floor, in the same iteration just before the client: the bridge's open
// answer alone, that is the same file's OpenFileRequest sent by a plain
// websocket client to a fresh orvelbridge, timed from its send to the
// successful answer (bridge_open_answer_alone_ms); the wait is also given
// over it (over_open_answer_alone).
#include "UserWait.h"

#include "BridgeProgram.h"
#include "messages/MessageText.h"

#include "ClientSession.h"
#include "StallMeter.h"

#include "api/BrimbleApiClient.h"
#include "app/Zorvan_desktopApplication.h"
#include "messages/FileMessages.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

#include <atomic>
#include <optional>
#include <string>

#include <unistd.h>


using namespace zorvan_desktopclient;

namespace {

using namespace std::chrono_literals;

int openFile(int argc, char** argv)
{
    const int ports = argc > 2 ? std::atoi(argv[2]) : 2400;
    return userwait::runClient(argc, argv, [&] {
        const QString file = userwait::writeLargeFile(ports, true);
        if (file.isEmpty())
            return userwait::fail("the large file was not written");
        if (!userwait::waitUntilBridgeShown())
            return userwait::fail("the header never showed the bridge connected");
        acceptance::Item open = userwait::openDialogWith(file);

        // Where the bridge's successful answer arrives, on the connection's thread.
        std::atomic<double> answered{-1};
        QObject watch;
        QObject::connect(e2e::application().apiClient(), &BrimbleApiClient::openFileResponse, &watch,
                         [&](const BrimbleApiClient::OpenFileResponseAction& action) {
                             if (action.message && action.message->GetResult() == BrimbleAPI::OpenFileResult::Success)
                                 answered = userwait::nowMs();
                         }, Qt::DirectConnection);
        // How the manager's list is told of its rows: one insertion (or a
        // reset) for all of them, not one per row.
        int insertions = 0;
        int resets = 0;
        QQuickItem* manager = acceptance::findVisibleItem(QStringLiteral("imResourceList"));
        QQuickItem* list = manager != nullptr ? manager->findChild<QQuickItem*>(QStringLiteral("resourceList")) : nullptr;
        auto* rows = list != nullptr ? list->property("model").value<QAbstractItemModel*>() : nullptr;
        if (rows == nullptr)
            return userwait::fail("the Intercom Manager's list has no model");
        QObject::connect(rows, &QAbstractItemModel::rowsInserted, &watch, [&] { ++insertions; });
        QObject::connect(rows, &QAbstractItemModel::modelReset, &watch, [&] { ++resets; });
        // The dialog's Open as drawn, aimed at before the clock starts.
        const acceptance::Aim target = acceptance::aim(open);
        userwait::FrameClock clock(acceptance::mainWindow());
        const std::string bridge = std::to_string(e2e::bridgeProcessId());
        acceptance::focusWindow();
        const double bridgeCpu = userwait::processorMs(bridge);
        const double clientCpu = userwait::processorMs();
        // This code runs on the GUI thread, so its own processor time is the
        // GUI thread's (the frame checks included, reported beside it).
        const double guiCpu = threadCpuMs();
        StallMeter stalls;
        const int syncsBefore = clock.syncs();
        const double clicked = userwait::nowMs();
        const qint64 clickedOnMeter = stalls.clock.elapsed();
        acceptance::click(target);
        // Port 0's name in the manager's column, and a row for every port.
        const double drawn = clock.waitForFrame([&] { return userwait::intercomManagerShows(QStringLiteral("P0"), ports); });
        userwait::perfMark("clicked", clicked);
        userwait::perfMark("drawn", drawn);
        if (drawn < 0)
            return userwait::fail("the Intercom Manager never showed the file's ports");
        if (answered < 0)
            return userwait::fail("the bridge's open answer was not seen");
        // "  Sending OpenFileResponse {Result=Success} (N ms)"
        const QRegularExpression opened(QStringLiteral("OpenFileResponse \\{Result=Success\\} \\((\\d+) ms\\)"));
        const QRegularExpressionMatch bridgeOpen = opened.match(e2e::bridgeLog());
        if (!bridgeOpen.hasMatch())
            return userwait::fail("the bridge's log does not give the time of its open");
        userwait::report("accept_to_ports_drawn_ms", drawn - clicked);
        userwait::report("frame_checks_ms", clock.checkingMs());
        userwait::report("accept_to_open_answer_ms", answered - clicked);
        userwait::report("bridge_open_ms", bridgeOpen.captured(1).toDouble());
        userwait::report("open_answer_to_ports_drawn_ms", drawn - answered);
        userwait::report("bridge_cpu_ms", userwait::processorMs(bridge) - bridgeCpu);
        userwait::report("client_cpu_ms", userwait::processorMs() - clientCpu);
        userwait::report("gui_thread_cpu_ms", threadCpuMs() - guiCpu);
        userwait::report("frames_in_wait", clock.shownSync() - syncsBefore);
        userwait::report("list_row_insertions", insertions);
        userwait::report("list_resets", resets);
        userwait::report("longest_gui_thread_gap_ms", static_cast<double>(stalls.longest));
        userwait::report("longest_gui_thread_gap_cpu_ms", stalls.longestCpu);
        userwait::report("longest_gui_thread_gap_from_ms", static_cast<double>(stalls.longestFrom - clickedOnMeter));
        // The ports drawn, the start editor builds the first port it asks
        // for: the user still waits on that, so the gaps go on being
        // watched for a second.
        const double watchedUntil = userwait::nowMs() + 1000;
        acceptance::waitUntil([&] { return userwait::nowMs() >= watchedUntil; }, 2s);
        userwait::report("gui_thread_cpu_to_1s_after_drawn_ms", threadCpuMs() - guiCpu);
        userwait::report("longest_gui_thread_gap_to_1s_after_drawn_ms", static_cast<double>(stalls.longest));
        userwait::report("longest_gui_thread_gap_to_1s_after_drawn_cpu_ms", stalls.longestCpu);
        userwait::report("longest_gui_thread_gap_to_1s_after_drawn_from_ms",
                         static_cast<double>(stalls.longestFrom - clickedOnMeter));
        userwait::picture(QStringLiteral("file-open-ports-drawn"));
        return 0;
    });
}

// The bridge's open answer alone: the file's request, made ahead, sent to a
// fresh bridge and timed to its successful open answer; -1 (and `why`) when
// it fails.
double openAnswerAlone(const std::string& request, std::string& why)
{
    BenchmarkBridge::Program bridge;
    const int port = bridge.WaitListening();
    if (port == 0) {
        why = "the floor's bridge did not listen";
        return -1;
    }
    BenchmarkBridge::Connection client(port);
    if (!client.WaitOpen()) {
        why = "the floor's client did not connect";
        return -1;
    }
    constexpr int OpenFileResponseType = 104;
    const double sent = userwait::nowMs();
    client.Send(request);
    for (;;) {
        const std::optional<std::string> answer = client.NextOfType(OpenFileResponseType);
        if (!answer) {
            why = "the floor's bridge never answered the open";
            return -1;
        }
        const int result = BenchmarkBridge::IntField(*answer, "transferRequestResult");
        if (result == static_cast<int>(BrimbleAPI::OpenFileResult::Success))
            return userwait::nowMs() - sent;
        if (result != static_cast<int>(BrimbleAPI::OpenFileResult::StatusUpdate_TransferComplete)) {
            why = "the floor's bridge refused the file";
            return -1;
        }
    }
}

std::string openRequestText(int ports)
{
    const QString path = QDir::temp().filePath(QStringLiteral("orvel-floor-%1-%2.korb").arg(::getpid()).arg(ports));
    std::string text;
    if (userwait::writeLargeFileAt(path, ports, true)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            BrimbleMessages::OpenFileRequest request;
            request.SetFilename(path.toStdString());
            request.GetData().assign(reinterpret_cast<const std::byte*>(bytes.constData()),
                                     reinterpret_cast<const std::byte*>(bytes.constData()) + bytes.size());
            text = BrimbleMessages::ToCompactJson(request);
        }
    }
    QFile::remove(path);
    return text;
}

void BM_FileOpenAcceptToPortsDrawn(benchmark::State& state)
{
    const int ports = static_cast<int>(state.range(0));
    const std::string request = openRequestText(ports);
    if (request.empty()) {
        state.SkipWithError("the floor's file was not written");
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (auto _ : state) {
        std::string why;
        const double floor = openAnswerAlone(request, why);
        userwait::ChildRun run = userwait::runChild("open", environment, {QString::number(ports)});
        if (floor <= 0 && run.error.empty())
            run.error = why;
        const auto drawn = run.figures.find("accept_to_ports_drawn_ms");
        if (floor > 0 && drawn != run.figures.end()) {
            run.figures["bridge_open_answer_alone_ms"] = floor;
            run.figures["over_open_answer_alone"] = drawn->second / floor;
        }
        if (!userwait::record(state, run, "accept_to_ports_drawn_ms"))
            break;
    }
    userwait::label(state, "xcb",
                    "time = the open dialog's Open click to the frame showing the file's ports in the Intercom "
                    "Manager; split where the bridge's open answer arrives; the bridge's own open time from its log; "
                    "floor = the same file's open request sent alone to a fresh bridge, to its open answer");
    state.counters["ports"] = static_cast<double>(ports);
}
BENCHMARK(BM_FileOpenAcceptToPortsDrawn)->Arg(64)->Arg(1000)->Arg(2400)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    return userwait::main(argc, argv, {{"open", openFile}});
}
