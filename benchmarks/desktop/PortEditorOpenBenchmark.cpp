// Opening a port in the keypanel editor as the user does it, on an X
// display against a real orvelbridge and its simulated intercom: connected
// through the connect dialog, the main window's editor showing the first
// port, the user double-clicks the row of another port in the Intercom
// Manager. From that double-click (the iteration time) to the frame that
// shows the editor titled with that port and its key grid's sixteen keys
// drawn; the port's answer, pages and keypanels come from the bridge on the
// way. Each run is a new client and a new bridge, so the port is opened for
// the first time. The floor, in the same client right after: a double-click
// on the header's bridge field, which changes nothing, to the frame made
// after it (empty_frame_ms), and the wait over it (over_empty_frame).
#include "UserWait.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <set>



namespace {

using namespace std::chrono_literals;

constexpr int KeysPerPage = 16;

QQuickItem* keyGridOf(QQuickItem* editor)
{
    return editor != nullptr ? editor->findChild<QQuickItem*>(QStringLiteral("kpLiveData")) : nullptr;
}

QObject* keysShownBy(QQuickItem* editor)
{
    QQuickItem* grid = keyGridOf(editor);
    return grid != nullptr ? grid->property("keyModel").value<QObject*>() : nullptr;
}

// The editor dock titled with the port's name and first page, and its key
// grid with a talk block drawn for every key of a page other than
// `previousKeys`: the grid stays while the next port's page is asked for, so
// the title and the previous port's keys alone are not yet the port's keys.
bool editorShowsKeysOf(QQuickItem* editor, const QString& port, const QObject* previousKeys = nullptr)
{
    if (editor == nullptr || !editor->property("title").toString().startsWith(port + QStringLiteral(" : Page 1;")))
        return false;
    QQuickItem* grid = keyGridOf(editor);
    const QObject* keys = keysShownBy(editor);
    return grid != nullptr && keys != nullptr && keys != previousKeys
           && acceptance::allShown(QStringLiteral("talkBlock"), grid).size() >= KeysPerPage;
}

int openPort(int argc, char** argv)
{
    return userwait::runClient(argc, argv, [] {
        if (!userwait::waitUntilBridgeShown())
            return userwait::fail("the header never showed the bridge connected");
        acceptance::click(acceptance::button(QStringLiteral("Connect"),
                                             acceptance::connectDialogWith(QStringLiteral("mockdata"))));
        acceptance::waitConnected();
        // The start layout's editor shows the first port once connected.
        acceptance::Item editor = acceptance::dock(QStringLiteral("QX01 : Page 1"));
        if (!acceptance::waitUntil([&] { return editorShowsKeysOf(editor, QStringLiteral("QX01")); }))
            return userwait::fail("the keypanel editor never showed the first port's keys");
        userwait::picture(QStringLiteral("port-editor-first-port"));
        acceptance::Item row = acceptance::shown(QStringLiteral("QX05"),
                                                 acceptance::shown(QStringLiteral("imResourceList"),
                                                                   acceptance::dock(QStringLiteral("Intercom Manager"))));
        const QObject* firstPortsKeys = keysShownBy(editor);
        // The row as drawn, aimed at before the clock starts.
        const acceptance::Aim target = acceptance::aim(row);
        userwait::FrameClock clock(acceptance::mainWindow());
        acceptance::focusWindow();
        // Frames made on the way whose editor shows a grid without a page of
        // keys (the first port's or the new one's): an empty grid flashed.
        std::set<int> emptyGridFrames;
        const double clicked = userwait::nowMs();
        acceptance::doubleClick(target);
        const double drawn = clock.waitForFrame([&] {
            if (editorShowsKeysOf(editor, QStringLiteral("QX05"), firstPortsKeys))
                return true;
            QQuickItem* grid = keyGridOf(editor);
            if (grid != nullptr && acceptance::allShown(QStringLiteral("talkBlock"), grid).size() < KeysPerPage)
                emptyGridFrames.insert(clock.syncs());
            return false;
        });
        if (drawn < 0)
            return userwait::fail("the keypanel editor never showed the port's keys");
        userwait::perfMark("double-click", clicked);
        userwait::perfMark("keys-drawn", drawn);
        userwait::report("double_click_to_keys_drawn_ms", drawn - clicked);
        userwait::report("frame_checks_ms", clock.checkingMs());
        userwait::report("frames_with_an_empty_grid", static_cast<double>(emptyGridFrames.size()));
        userwait::picture(QStringLiteral("port-editor-keys-drawn"));

        // The floor: the same input where it does nothing, to the next frame.
        acceptance::settle();
        const acceptance::Aim inert = acceptance::aim(acceptance::shown(QStringLiteral("bridgeField"), acceptance::header()));
        acceptance::focusWindow();
        const double floorClicked = userwait::nowMs();
        acceptance::doubleClick(inert);
        // The input is handled by now: the next frame made is the floor's.
        const double emptyFrame = clock.waitForFrame([] { return true; });
        if (emptyFrame < 0)
            return userwait::fail("no frame came after the double-click on the header");
        userwait::report("empty_frame_ms", emptyFrame - floorClicked);
        userwait::report("over_empty_frame", (drawn - clicked) / (emptyFrame - floorClicked));
        return 0;
    });
}

void BM_PortRowDoubleClickToKeysDrawn(benchmark::State& state)
{
    userwait::measureInChildren(state, "port", "double_click_to_keys_drawn_ms",
                                "time = double-click on port QX05's row in the Intercom Manager to the frame showing "
                                "the keypanel editor titled QX05 with its 16 keys drawn (mockdata); floor = a "
                                "double-click on the header's bridge field to the next frame");
}
BENCHMARK(BM_PortRowDoubleClickToKeysDrawn)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    return userwait::main(argc, argv, {{"port", openPort}});
}
