// Opening a large intercom's file (every list, name and gain; 1,000 and
// 2,400 ports) offline as the user does it, on an X display against a real
// orvelbridge: the header's open button, the file picked in the file
// dialog, and from the click on the dialog's Open (the iteration time) to
// the frame that shows the file's ports in the Intercom Manager. Each run is
// a new client and a new bridge, so each open is the bridge's first.
//
// The user's wait is split where the bridge's answers arrive at the
// client's connection: the click to the bridge's "transfer complete" (the
// client reads and sends the file, the bridge receives and parses it), that
// to the bridge's successful open answer (the bridge reads the file into its
// model: its own share), and that answer to the frame (the client builds
// its lists, asking the bridge for them). bridge_cpu_ms is the processor
// time the bridge used over the whole wait.
#include "UserWait.h"

#include "ClientSession.h"

#include "api/BrimbleApiClient.h"
#include "app/Zorvan_desktopApplication.h"
#include "messages/FileMessages.h"

#include <QQuickWindow>

#include <atomic>
#include <string>

using namespace zorvan_desktopclient;

namespace {

using namespace std::chrono_literals;

int openFile(int argc, char** argv)
{
    const int ports = argc > 2 ? std::atoi(argv[2]) : 2400;
    return userwait::runClient(argc, argv, [&] {
        const QString file = userwait::writeLargeFile(ports);
        if (file.isEmpty())
            return userwait::fail("the large file was not written");
        if (!userwait::waitUntilBridgeShown())
            return userwait::fail("the header never showed the bridge connected");
        acceptance::Item open = userwait::openDialogWith(file);

        // Where the bridge's answers arrive, on the connection's thread.
        std::atomic<double> transferred{-1};
        std::atomic<double> answered{-1};
        QObject watch;
        QObject::connect(e2e::application().apiClient(), &BrimbleApiClient::openFileResponse, &watch,
                         [&](const BrimbleApiClient::OpenFileResponseAction& action) {
                             const double at = userwait::nowMs();
                             if (!action.message)
                                 return;
                             if (action.message->GetResult() == BrimbleAPI::OpenFileResult::StatusUpdate_TransferComplete)
                                 transferred = at;
                             else if (action.message->GetResult() == BrimbleAPI::OpenFileResult::Success)
                                 answered = at;
                         }, Qt::DirectConnection);
        userwait::FrameClock clock(acceptance::mainWindow());
        const std::string bridge = std::to_string(e2e::bridgeProcessId());
        acceptance::focusWindow();
        const double bridgeCpu = userwait::processorMs(bridge);
        const double clicked = userwait::nowMs();
        acceptance::click(open);
        // Port 0's name in the manager's column, and a row for every port.
        const double drawn = clock.waitForFrame([&] { return userwait::intercomManagerShows(QStringLiteral("P0"), ports); });
        if (drawn < 0)
            return userwait::fail("the Intercom Manager never showed the file's ports");
        if (transferred < 0 || answered < 0)
            return userwait::fail("the bridge's open answers were not seen");
        userwait::picture(QStringLiteral("file-open-ports-drawn"));
        userwait::report("accept_to_ports_drawn_ms", drawn - clicked);
        userwait::report("frame_checks_ms", clock.checkingMs());
        userwait::report("accept_to_transfer_complete_ms", transferred - clicked);
        userwait::report("transfer_complete_to_open_answer_ms", answered - transferred);
        userwait::report("open_answer_to_ports_drawn_ms", drawn - answered);
        userwait::report("bridge_cpu_ms", userwait::processorMs(bridge) - bridgeCpu);
        return 0;
    });
}

void BM_FileOpenAcceptToPortsDrawn(benchmark::State& state)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (auto _ : state) {
        if (!userwait::record(state, userwait::runChild("open", environment, {QString::number(state.range(0))}),
                              "accept_to_ports_drawn_ms"))
            break;
    }
    state.counters["ports"] = static_cast<double>(state.range(0));
    userwait::label(state, "xcb",
                    "time = the open dialog's Open click to the frame showing the file's ports in the Intercom "
                    "Manager; split at the bridge's transfer-complete and open answers");
}
BENCHMARK(BM_FileOpenAcceptToPortsDrawn)->Arg(1000)->Arg(2400)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    return userwait::main(argc, argv, {{"open", openFile}});
}
