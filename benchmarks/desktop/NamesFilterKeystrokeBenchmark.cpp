// Typing into the names editor's search field as the user does it, on an X
// display against a real orvelbridge: a 2,400-port file opened offline, the
// names editor opened from the header, "PORT" typed into its search field,
// then each measured keystroke ("1", "2", "3" and three Backspaces, twice)
// re-filters the 2,400 rows of the Ports tab. For each keystroke:
// - its GUI-thread work: the GUI thread's processor time from the key press
//   to the state of the frame that shows the filtered rows (after polish),
//   less the benchmark's own checks, and the scene graph's synchronisations
//   of the frames up to that one, which the GUI thread waits for (on the
//   render thread's processor time; keystroke_sync_ms on their own);
// - the time from the key press to that frame's swap (the iteration time).
// Goals: under 8 ms of GUI-thread work and under 25 ms to the frame. The
// mean and the largest of the twelve keystrokes are reported, beside the
// machine's load average when the child ends, since a loaded machine
// stretches the wall times (the processor time much less).

#include "UserWait.h"

#include "StallMeter.h"

#include <QAbstractItemModel>
#include <QTest>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr int Ports = 2400;

double loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.readLine().split(' ').value(0).toDouble();
}

// The table's rows in view are a window on the search proxy: its count of
// the proxy's rows.
int windowRows(QQuickItem* table)
{
    QObject* window = table->property("model").value<QObject*>();
    return window ? window->property("sourceRowCount").toInt() : -1;
}

// The table shows what the proxy holds for `search`: as many rows, and the
// first match (ports are named PORT<number>, sorted by number) drawn.
bool tableShows(QQuickItem* table, const QAbstractItemModel* proxy, const QString& search)
{
    if (windowRows(table) != proxy->rowCount())
        return false;
    const QString first = search == QStringLiteral("PORT") ? QStringLiteral("PORT0") : search;
    return !acceptance::allShown(first, table).isEmpty();
}

int typeIntoNamesSearch(int argc, char** argv)
{
    return userwait::runClient(argc, argv, [] {
        const QString file = userwait::writeLargeFile(Ports);
        if (file.isEmpty())
            return userwait::fail("the large file was not written");
        if (!userwait::waitUntilBridgeShown())
            return userwait::fail("the header never showed the bridge connected");
        acceptance::click(userwait::openDialogWith(file));
        if (!acceptance::waitUntil([] { return userwait::intercomManagerShows(QStringLiteral("P0"), Ports); }, 120s))
            return userwait::fail("the Intercom Manager never showed the file's ports");
        // The open's confirmation closes by itself.
        acceptance::gone(QStringLiteral("File successfully loaded."), nullptr, 30s);

        acceptance::click(acceptance::shown(QStringLiteral("namesToggle"), acceptance::header()));
        acceptance::Item names = acceptance::dock(QStringLiteral("Names Editor"));
        acceptance::Item table = acceptance::shown(QStringLiteral("nameTable"), names);
        QObject* rowWindow = table->property("model").value<QObject*>();
        auto* proxy = rowWindow ? qobject_cast<QAbstractItemModel*>(rowWindow->property("sourceModel").value<QObject*>()) : nullptr;
        if (proxy == nullptr)
            return userwait::fail("the names table's search proxy was not found");
        if (!acceptance::waitUntil([&] { return windowRows(table) >= Ports; }, 60s))
            return userwait::fail("the names table never showed the file's ports");
        acceptance::click(acceptance::shown(QStringLiteral("searchInput"), names));
        acceptance::type(QStringLiteral("PORT"));
        if (!acceptance::waitUntil([&] { return tableShows(table, proxy, QStringLiteral("PORT")); }))
            return userwait::fail("the names table never showed the rows of PORT");
        acceptance::settle();
        userwait::picture(QStringLiteral("names-filter-start"));

        struct Step {
            Qt::Key key;
            QString after;
        };
        const std::vector<Step> steps = {
            {Qt::Key_1, QStringLiteral("PORT1")},   {Qt::Key_2, QStringLiteral("PORT12")},
            {Qt::Key_3, QStringLiteral("PORT123")}, {Qt::Key_Backspace, QStringLiteral("PORT12")},
            {Qt::Key_Backspace, QStringLiteral("PORT1")}, {Qt::Key_Backspace, QStringLiteral("PORT")},
        };
        std::vector<double> work;
        std::vector<double> syncMs;
        std::vector<double> toFrame;
        // The editor may float in a window of its own: its frames are the ones
        // that show the rows, and its keyboard is where the user types.
        userwait::FrameClock clock(table->window());
        QWindow* window = acceptance::focusWindow();
        if (window != table->window())
            return userwait::fail("the search field's window has no keyboard focus");
        for (int round = 0; round < 2; ++round) {
            for (const Step& step : steps) {
                double shownCpu = -1;
                clock.watch([&] {
                    const bool shows = tableShows(table, proxy, step.after);
                    if (shows && shownCpu < 0)
                        shownCpu = threadCpuMs();
                    return shows;
                });
                const int syncs = clock.syncs();
                const double cpu = threadCpuMs();
                const double pressed = userwait::nowMs();
                QTest::keyClick(window, step.key);
                const double drawn = clock.wait(10s);
                if (drawn < 0 || shownCpu < 0)
                    return userwait::fail("the names table never showed the rows of " + step.after.toStdString());
                const double sync = clock.syncCpuMs(syncs);
                syncMs.push_back(sync);
                work.push_back(shownCpu - cpu - clock.checkingMs() + sync);
                toFrame.push_back(drawn - pressed);
                // The user's next keystroke comes a little later: deferred
                // deletions and queued work of this one run meanwhile.
                acceptance::waitUntil([] { return false; }, 150ms);
            }
        }
        userwait::picture(QStringLiteral("names-filter-end"));
        const auto mean = [](const std::vector<double>& v) {
            double sum = 0;
            for (double x : v)
                sum += x;
            return sum / static_cast<double>(v.size());
        };
        userwait::report("keystroke_to_frame_ms", mean(toFrame));
        userwait::report("keystroke_to_frame_max_ms", *std::max_element(toFrame.begin(), toFrame.end()));
        userwait::report("keystroke_gui_work_ms", mean(work));
        userwait::report("keystroke_gui_work_max_ms", *std::max_element(work.begin(), work.end()));
        userwait::report("keystroke_sync_ms", mean(syncMs));
        userwait::report("load_average_1min", loadAverage());
        userwait::report("editor_window_floats", table->window() != acceptance::mainWindow() ? 1 : 0);
        return 0;
    });
}

void BM_NamesSearchKeystrokeToFrame(benchmark::State& state)
{
    userwait::measureInChildren(state, "names", "keystroke_to_frame_ms",
                                "time = mean over 12 keystrokes in the names editor's search field (2,400-port file "
                                "offline, Ports tab) from the key press to the frame showing the filtered rows; "
                                "gui_work = the GUI thread's processor time for it, the scene graph's sync included");
}
BENCHMARK(BM_NamesSearchKeystrokeToFrame)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    return userwait::main(argc, argv, {{"names", typeIntoNamesSearch}});
}
