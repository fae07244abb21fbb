#include "UserWait.h"

#include "ClientSession.h"

#include "../../tests/support/ProcessStatus.h"
#include "../../tests/support/TestChildren.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QPointer>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <utility>

#include <unistd.h>

namespace userwait {

namespace {

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

} // namespace

namespace {

constexpr char FigureMark[] = "@figure ";
constexpr char FailureMark[] = "@failed ";
constexpr char ChildFlag[] = "--child=";

// Runs this program again under the acceptance suite's display wrapper
// unless it runs there (or on a display chosen by the user) already.
void runOnDisplay(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("ORVEL_BENCHMARK_ON_DISPLAY"))
        return;
    ::setenv("ORVEL_BENCHMARK_ON_DISPLAY", "on-display", 1);
    char self[4096] = {};
    if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        std::strncpy(self, argv[0], sizeof self - 1);
    std::vector<char*> arguments{const_cast<char*>(ORVEL_ON_DISPLAY), self};
    for (int i = 1; i < argc; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    ::execv(ORVEL_ON_DISPLAY, arguments.data());
    std::fprintf(stderr, "could not run %s; measuring on the display this program has\n", ORVEL_ON_DISPLAY);
}

} // namespace

double nowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

namespace {

// Starts `program`, told when it was started, and reads its figures.
ChildRun runProgram(const QString& program, const QStringList& arguments, QProcessEnvironment environment,
                    const std::string& role)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double spawned = nowMs();
    environment.insert(QStringLiteral("ORVEL_BENCHMARK_SPAWNED_AT"), QString::number(spawned, 'f', 3));
    child.setProcessEnvironment(environment);
    OrvelTestChildren::EndWithParent(child);
    child.start(program, arguments);
    ChildRun run;
    if (!child.waitForStarted(30000) || !child.waitForFinished(600000)) {
        child.kill();
        child.waitForFinished(10000);
        run.error = "the child " + role + " did not run to its end";
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith(FigureMark)) {
            const QList<QByteArray> fields = line.mid(sizeof FigureMark - 1).trimmed().split(' ');
            run.figures[fields.value(0).toStdString()] = fields.value(1).toDouble();
        } else if (line.startsWith(FailureMark) && run.error.empty()) {
            run.error = line.mid(sizeof FailureMark - 1).trimmed().toStdString();
        }
    }
    if (run.error.empty() && child.exitStatus() != QProcess::NormalExit)
        run.error = "the child " + role + " crashed";
    else if (run.error.empty() && child.exitCode() != 0)
        run.error = "the child " + role + " ended with code " + std::to_string(child.exitCode());
    return run;
}

} // namespace

ChildRun runChild(const std::string& role, QProcessEnvironment environment, const QStringList& arguments)
{
    return runProgram(QCoreApplication::applicationFilePath(),
                      QStringList{QLatin1String(ChildFlag) + QString::fromStdString(role)} + arguments,
                      std::move(environment), role);
}

ChildRun runEmptyWindow(const QProcessEnvironment& environment)
{
    return runProgram(QStringLiteral(EMPTY_WINDOW_PROGRAM), {}, environment, "empty window");
}

void addStartFloor(ChildRun& run, const ChildRun& floor, const std::vector<std::string>& figures)
{
    static const std::string name = "empty_window_start_to_first_frame_ms";
    const auto found = floor.figures.find(name);
    if (!floor.error.empty() || found == floor.figures.end() || found->second <= 0) {
        if (run.error.empty())
            run.error = floor.error.empty() ? "the empty window gave no " + name : floor.error;
        return;
    }
    run.figures[name] = found->second;
    for (const std::string& figure : figures) {
        const auto value = run.figures.find(figure);
        if (value != run.figures.end())
            run.figures[figure + "_over_empty_window"] = value->second / found->second;
    }
}

bool record(benchmark::State& state, const ChildRun& run, const std::string& timed)
{
    const auto found = run.figures.find(timed);
    if (!run.error.empty() || (!timed.empty() && found == run.figures.end())) {
        state.SkipWithError((run.error.empty() ? "no figure " + timed : run.error).c_str());
        return false;
    }
    state.SetIterationTime(timed.empty() ? 0.0 : found->second / 1000.0);
    for (const auto& [name, value] : run.figures) {
        benchmark::Counter& counter = state.counters[name];
        counter.value += value;
        counter.flags = benchmark::Counter::kAvgIterations;
    }
    return true;
}

void label(benchmark::State& state, const std::string& platform, const std::string& what)
{
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wrapper = qgetenv("ORVEL_BENCHMARK_ON_DISPLAY");
    state.SetLabel(platform + (platform == "xcb" ? " on " + display.toStdString() + " (" + wrapper.toStdString() + ")" : "")
                   + ": " + what);
}

void measureInChildren(benchmark::State& state, const std::string& role, const std::string& timed,
                       const std::string& what, const QStringList& arguments, const std::string& platform,
                       const std::vector<std::string>& overStartFloor)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromStdString(platform));
    for (auto _ : state) {
        ChildRun floor;
        if (!overStartFloor.empty())
            floor = runEmptyWindow(environment);
        ChildRun run = runChild(role, environment, arguments);
        if (!overStartFloor.empty())
            addStartFloor(run, floor, overStartFloor);
        if (!record(state, run, timed))
            break;
    }
    label(state, platform, what);
}

int main(int argc, char** argv, const std::map<std::string, Role>& roles)
{
    if (argc > 1 && std::strncmp(argv[1], ChildFlag, sizeof ChildFlag - 1) == 0) {
        const auto role = roles.find(argv[1] + sizeof ChildFlag - 1);
        if (role == roles.end())
            return fail(std::string("no child role ") + argv[1]);
        return role->second(argc, argv);
    }
    runOnDisplay(argc, argv);
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

void report(const std::string& name, double value)
{
    std::printf("%s%s %.3f\n", FigureMark, name.c_str(), value);
    std::fflush(stdout);
}

double sinceSpawned(double at)
{
    return at - qEnvironmentVariable("ORVEL_BENCHMARK_SPAWNED_AT").toDouble();
}

int fail(const std::string& why)
{
    std::printf("%s%s\n", FailureMark, why.c_str());
    std::fflush(stdout);
    return 1;
}

void perfMark(const char* what, double at)
{
    const QByteArray marks = qgetenv("ORVEL_PERF_MARKS");
    if (marks.isEmpty())
        return;
    if (FILE* file = std::fopen(marks.constData(), "a")) {
        std::fprintf(file, "%s %d %.3f\n", what, static_cast<int>(getpid()), at / 1e3);
        std::fclose(file);
    }
}

int runClient(int argc, char** argv, const std::function<int()>& body, const std::function<void()>& beforeStart)
{
    e2e::SessionSetup setup;
    setup.bridgePort = qEnvironmentVariableIntValue("ORVEL_BENCHMARK_BRIDGE_PORT");
    setup.beforeStart = beforeStart;
    return e2e::runSession(argc, argv, [&] {
        try {
            return body();
        } catch (const acceptance::NotShown& notShown) {
            return fail(notShown.what());
        }
    }, setup);
}

FrameClock::FrameClock(QQuickWindow* window) : window_(window)
{
    // Both come from the render thread (the GUI thread with the basic
    // render loop), one frame after the other.
    connect(window, &QQuickWindow::beforeSynchronizing, this, [this] {
        ++syncs_;
        syncStartCpu_ = threadCpuMs();
    }, Qt::DirectConnection);
    connect(window, &QQuickWindow::afterSynchronizing, this, [this] {
        const double cpu = threadCpuMs() - syncStartCpu_;
        const bool onGuiThread = QThread::currentThread() == thread();
        std::lock_guard<std::mutex> lock(mutex_);
        syncCpu_.push_back({syncs_.load(), cpu, onGuiThread});
    }, Qt::DirectConnection);
    connect(window, &QQuickWindow::frameSwapped, this, [this] {
        const double at = nowMs();
        std::lock_guard<std::mutex> lock(mutex_);
        swaps_.emplace_back(syncs_.load(), at);
    }, Qt::DirectConnection);
    // On the GUI thread after polish, before the state is handed over.
    connect(window, &QQuickWindow::afterAnimating, this, [this] {
        if (shows_ && target_ < 0 && check())
            target_ = syncs_.load() + 1;
    }, Qt::DirectConnection);
}

double FrameClock::swapOf(int sync, int* swappedSync) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [syncs, at] : swaps_)
        if (syncs >= sync) {
            if (swappedSync != nullptr)
                *swappedSync = syncs;
            return at;
        }
    return -1;
}

double FrameClock::syncCpuMs(int after) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    double total = 0;
    for (const Sync& sync : syncCpu_)
        if (sync.number > after && sync.number <= shownSync_ && (!sync.onGuiThread || sync.number == shownSync_))
            total += sync.cpuMs;
    return total;
}

double FrameClock::firstSwap() const
{
    return swapOf(0);
}

bool FrameClock::check()
{
    const double start = nowMs();
    const bool shown = shows_();
    checking_ += nowMs() - start;
    return shown;
}

void FrameClock::watch(const std::function<bool()>& shows)
{
    shows_ = shows;
    target_ = -1;
    shownSync_ = -1;
    checking_ = 0;
}

double FrameClock::wait(std::chrono::milliseconds timeout)
{
    double at = -1;
    e2e::waitFor([&] {
        // A state that shows it without asking for a frame (no item
        // changed) gets one: the next synchronisation takes it.
        if (target_ < 0 && check()) {
            target_ = syncs_.load() + 1;
            window_->update();
        }
        return target_ >= 0 && (at = swapOf(target_, &shownSync_)) >= 0;
    }, timeout);
    shows_ = nullptr;
    return at;
}

namespace {

// Looks at each event's receiver until the first window is there, then
// leaves the events alone.
class FirstWindowWatch : public QObject {
public:
    explicit FirstWindowWatch(std::function<void(QQuickWindow*)> seen) : seen_(std::move(seen)) {}
    bool eventFilter(QObject* receiver, QEvent*) override
    {
        if (auto* window = qobject_cast<QQuickWindow*>(receiver); window != nullptr && seen_) {
            QCoreApplication::instance()->removeEventFilter(this);
            std::exchange(seen_, nullptr)(window);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void(QQuickWindow*)> seen_;
};

} // namespace

void onFirstWindow(const std::function<void(QQuickWindow*)>& seen)
{
    QCoreApplication::instance()->installEventFilter(new FirstWindowWatch(seen));
}

void picture(const QString& name)
{
    const QString folder = qEnvironmentVariable("ORVEL_BENCHMARK_PICTURES");
    QScreen* screen = QGuiApplication::primaryScreen();
    if (folder.isEmpty() || screen == nullptr)
        return;
    QDir().mkpath(folder);
    // The screen trails the scene by the frames still being drawn.
    acceptance::settle();
    screen->grabWindow(0).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

bool headerShowsBridgeConnected()
{
    // Its other values are DISCONNECTED and UNKNOWN.
    static QPointer<QQuickItem> field;
    if (field.isNull())
        field = acceptance::findVisibleItem(QStringLiteral("bridgeField"));
    return !field.isNull() && !acceptance::allShown(QStringLiteral("CONNECTED"), field).isEmpty();
}

bool headerShowsConnect()
{
    static QPointer<QQuickItem> header;
    if (header.isNull())
        header = acceptance::findVisibleItem(QStringLiteral("mainHeader"));
    return !header.isNull() && !acceptance::allShown(QStringLiteral("CONNECT"), header).isEmpty();
}

bool waitUntilBridgeShown()
{
    return acceptance::waitUntil(headerShowsBridgeConnected, 60s);
}

bool intercomManagerShows(const QString& name, int rows)
{
    static QPointer<QQuickItem> manager;
    if (manager.isNull())
        manager = acceptance::findVisibleItem(QStringLiteral("imResourceList"));
    if (manager.isNull())
        return false;
    auto* list = manager->findChild<QQuickItem*>(QStringLiteral("resourceList"));
    return list != nullptr && list->property("count").toInt() >= rows && !acceptance::allShown(name, manager).isEmpty();
}

bool intercomManagerShowsMockPorts()
{
    return intercomManagerShows(QStringLiteral("QX01"), 64);
}

double residentMegabytes(const std::string& pid)
{
    return OrvelTestSupport::StatusMegabytes(pid, "VmRSS:");
}

double processorMs(const std::string& pid)
{
    std::ifstream stat("/proc/" + pid + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return 0;
    // Fields after the command's closing parenthesis: utime and stime are 14 and 15.
    const QList<QByteArray> fields = QByteArray::fromStdString(text.substr(close + 2)).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

QString writeLargeFile(int ports, bool filled)
{
    // Where the file dialogs open while the user has picked no other place.
    const QString folder = e2e::home() + QStringLiteral("/Documents/Orvel/Intercom Files");
    QDir().mkpath(folder);
    const QString name = QStringLiteral("large-%1%2.korb").arg(ports).arg(filled ? "-filled" : "");
    return writeLargeFileAt(folder + QLatin1Char('/') + name, ports, filled) ? name : QString();
}

bool writeLargeFileAt(const QString& path, int ports, bool filled)
{
    const std::string write = std::string(LARGE_FILE_WRITER) + " '" + path.toStdString() + "' " + std::to_string(ports)
        + " 100" + (filled ? " filled" : "");
    return std::system(write.c_str()) == 0;
}

acceptance::Item openDialogWith(const QString& fileName)
{
    acceptance::click(acceptance::shown(QStringLiteral("openButton"), acceptance::header()));
    acceptance::Item entry = acceptance::shown(fileName);
    acceptance::Item files = acceptance::dialogAround(entry);
    acceptance::click(entry);
    return acceptance::button(QStringLiteral("Open"), files);
}

} // namespace userwait
