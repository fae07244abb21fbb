// The client on a real X display, driven as a user drives it: connect to the
// simulated intercom, open port 0 in a keypanel editor, put a party line on a
// key, apply with F10, rename a port in the names editor, apply again, save
// the intercom to a file, disconnect, open the file offline and find both
// changes in it. Every step leaves a screenshot; the start-up time, the memory
// after connecting and the longest stall of the GUI thread are printed.

#include "ClientSession.h"
#include "User.h"

#include "AllEntities.h"
#include "actions/ActionValues.h"
#include "app/Zorvan_desktopApplication.h"

#include <velmoclient/ActionDispatcher.h>
#include <velmoclient/EntityContext.h>

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <ctime>
#include <functional>

#include <unistd.h>

using namespace zorvan_desktopclient;
using acceptance::click;
using acceptance::findItem;
using acceptance::findVisibleItem;

namespace {

// The search's rows the names table shows (the table itself holds only the
// rows in view).
int searchRows(QObject* table)
{
    QObject* window = table ? table->property("model").value<QObject*>() : nullptr;
    return window ? window->property("sourceRowCount").toInt() : -1;
}

velmoclient::EntityContext& registry()
{
    return *e2e::application().entityContext();
}

template <typename A>
void send(const A& action)
{
    e2e::application().actionDispatcher()->dispatch(action);
}

// Milliseconds since this process started, from the kernel's own clock.
double sinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Fields after the command's closing parenthesis; starttime is field 22.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double started = fields.value(19).toDouble() / sysconf(_SC_CLK_TCK);
    const double now = uptime.readAll().split(' ').value(0).toDouble();
    return (now - started) * 1000.0;
}

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// The last step whose screenshot was taken.
const char* lastStep = "start";

// The gaps between ticks of a 10 ms timer on the GUI thread: the longest, the
// step after which it came, and every one over the bound. The harness's own
// synchronous work (grabbing a screenshot, encoding it to PNG) is not the
// program's and is left out.
constexpr qint64 StallBoundMs = 100;

// This thread's processor time in milliseconds.
qint64 threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Each gap over the bound also says how much of it the GUI thread worked: the
// rest it waited, for a processor on a loaded machine or for the render
// thread (a window's first frame waits for its graphics context and shaders).
struct StallMeter {
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 lastCpu = threadCpuMs();
    qint64 longest = 0;
    const char* after = "";
    QStringList over;
    StallMeter()
    {
        clock.start();
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const qint64 now = clock.elapsed();
            const qint64 cpu = threadCpuMs();
            if (now - last > longest) {
                longest = now - last;
                after = lastStep;
            }
            if (now - last > StallBoundMs)
                over.append(QStringLiteral("%1 ms after %2 (GUI thread busy %3 ms of it)")
                                .arg(now - last)
                                .arg(QLatin1String(lastStep))
                                .arg(cpu - lastCpu));
            last = now;
            lastCpu = cpu;
        });
        timer.start(10);
    }
    // The time from here on counts again.
    void skipHarnessWork()
    {
        last = clock.elapsed();
        lastCpu = threadCpuMs();
    }
};

StallMeter* meter = nullptr;

// A visible text item by what it shows under `root`.
QQuickItem* findText(QQuickItem* root, const QString& text)
{
    if (root == nullptr || !root->isVisible())
        return nullptr;
    if (root->inherits("QQuickText") && root->property("text").toString() == text)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = findText(child, text))
            return found;
    }
    return nullptr;
}

// Keys go to the window that has the input focus, as the user's keyboard's do.
void activate(QWindow* window)
{
    window->requestActivate();
    // Not isActive(): a floating dock, a transient of the main window, counts
    // as active while the main window still has the keyboard.
    EXPECT_TRUE(QTest::qWaitFor([window] { return QGuiApplication::focusWindow() == window; }, 5000))
        << "focus is on " << (QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->title().toStdString() : "nothing");
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    e2e::waitFor([] { return false; }, std::chrono::milliseconds(100));
}

void shot(const char* step)
{
    lastStep = step;
    settle();
    EXPECT_TRUE(e2e::screenshot(QStringLiteral("gui-session-") + QLatin1String(step))) << step;
    if (meter)
        meter->skipHarnessWork();
}

KeyAssignmentResource* portResource(int number)
{
    return registry().find<KeyAssignmentResource>(
        [number](KeyAssignmentResource* r) { return r->role() == 0 && r->keyAssignmentIndex() == number; });
}

PortEditorViewModel* editorFor(int widgetId)
{
    return registry().find<PortEditorViewModel>([widgetId](PortEditorViewModel* m) { return m->widgetId() == widgetId; });
}

} // namespace

TEST(GuiSession, ConnectAssignAKeyApplyRenameAPortSaveDisconnectAndOpenTheFileOffline)
{
    StallMeter stalls;
    meter = &stalls;
    ASSERT_TRUE(e2e::waitForBridge()) << e2e::clientLog().toStdString();
    const double startup = sinceProcessStart();
    QQuickWindow* window = e2e::mainWindow();
    ASSERT_TRUE(window);
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    shot("01-started");

    // Connect. (The connect dialog is driven by the connection tests; here
    // the header's connect step through its action object.)
    ASSERT_TRUE(e2e::connectIntercom(QStringLiteral("mockdata"))) << e2e::clientLog().toStdString();
    const long rss = residentKiB();
    ASSERT_TRUE(e2e::waitFor([] { return portResource(1) != nullptr; })) << e2e::clientLog().toStdString();
    e2e::run(QStringLiteral("appActions.showIntercomConnectSuccessWindow(false)"));
    // The start layout's editor shows the first port's keys once its page has come.
    EXPECT_TRUE(e2e::waitFor([] {
        const auto* shown = registry().find<PortEditorViewModel>([](PortEditorViewModel* m) {
            return m->activePort() && m->activeSetupPage() && m->activeSetupPage()->keyPanelKeys()->count() > 0;
        });
        return shown != nullptr;
    })) << "the start layout's editor never showed its port's keys";
    shot("02-connected");
    // The render thread swaps many frames before the first is reported: the
    // window is still logged as shown once.
    EXPECT_EQ(e2e::clientLog().count(QStringLiteral("Main window shown")), 1) << e2e::clientLog().toStdString();

    // The intercom's port 0 (the editors number ports from 1; 0 is "none")
    // in a keypanel editor of its own.
    const int editorId = e2e::run(QStringLiteral("window.nextKeypanel")).toInt();
    e2e::run(QStringLiteral("window.addKeypanelWidget(1)"));
    PortEditorViewModel* editor = nullptr;
    ASSERT_TRUE(e2e::waitFor([&] {
        editor = editorFor(editorId);
        return editor && editor->activePort() && editor->activePort()->portIndex() == 1 && editor->activeSetupPage()
            && editor->activeSetupPage()->keyPanelKeys()->count() > 0;
    })) << e2e::clientLog().right(3000).toStdString();
    shot("03-keypanel-port0");

    // A party line on key 0's first talk block.
    auto talk0 = [&] {
        const auto key = editor->activeSetupPage()->keyPanelKeys()->list().value(0);
        return key ? key->talkAssignments()->list().value(0) : QSharedPointer<KeyAssignment>();
    };
    ASSERT_TRUE(talk0());
    KeyAssignmentResource* partyLine = nullptr;
    ASSERT_TRUE(e2e::waitFor([&] {
        partyLine = registry().find<KeyAssignmentResource>([&](KeyAssignmentResource* r) {
            return r->role() == 1 && r->id() != talk0()->keyAssignmentResource()->id();
        });
        return partyLine != nullptr;
    }));
    const QUuid assigned = partyLine->id();
    const int assignedNumber = partyLine->keyAssignmentIndex();
    send(AddSelectedKeyBlockAction{editorId, talk0()->id(), 0});
    send(PasteCopiedResourceAction{0, QString(), assigned.toString(), editorId});
    send(ClearSelectedKeyBlocksAction{editorId});
    ASSERT_TRUE(e2e::waitFor([&] {
        return talk0() && talk0()->keyAssignmentResource()->id() == assigned && talk0()->assignmentChanged();
    })) << e2e::clientLog().right(3000).toStdString();
    shot("04-key-assigned");

    // Apply: F10 in the main window.
    activate(window);
    QTest::keyClick(window, Qt::Key_F10);
    EXPECT_TRUE(e2e::waitFor([&] { return talk0() && !talk0()->assignmentChanged(); }))
        << e2e::clientLog().right(3000).toStdString();
    EXPECT_EQ(talk0()->keyAssignmentResource()->id(), assigned);
    shot("05-applied");

    // The names editor from the header's NAMES button.
    QQuickItem* namesToggle = findItem(QStringLiteral("namesToggle"));
    ASSERT_TRUE(namesToggle);
    click(namesToggle);
    ASSERT_TRUE(e2e::waitFor([] { return e2e::run(QStringLiteral("window.namesEditorDock.isOpen")).toBool(); }));
    e2e::run(QStringLiteral("nameEditorActions.viewResourceType(0, 10)"));
    QQuickItem* table = nullptr;
    QObject* tableView = nullptr;
    ASSERT_TRUE(e2e::waitFor([&] {
        table = findItem(QStringLiteral("nameTable"));
        tableView = findItem(QStringLiteral("nameEditorTableView"));
        return table && tableView && searchRows(table) >= 2;
    })) << e2e::clientLog().right(3000).toStdString();
    shot("06-names-editor");

    // Port 1's 4-character name, pasted into its cell.
    auto* selection = qvariant_cast<QItemSelectionModel*>(tableView->property("selectedItems"));
    ASSERT_TRUE(selection);
    selection->setCurrentIndex(selection->model()->index(0, 3), QItemSelectionModel::ClearAndSelect);
    activate(table->window());
    table->forceActiveFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("GUI1"));
    QTest::keyClick(table->window(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(e2e::waitFor([] { return portResource(1)->alpha_4_changed(); })) << e2e::clientLog().right(3000).toStdString();
    EXPECT_EQ(portResource(1)->alpha_4(), QStringLiteral("GUI1"));
    shot("07-port-renamed");

    // F10 where the user is typing: the names editor opened as a window of its own.
    QTest::keyClick(table->window(), Qt::Key_F10);
    EXPECT_TRUE(e2e::waitFor([] { return !portResource(1)->alpha_4_changed(); }))
        << e2e::clientLog().right(3000).toStdString();
    EXPECT_EQ(portResource(1)->alpha_4(), QStringLiteral("GUI1"));
    shot("08-rename-applied");

    // Save: the header's save button asks for a file with the program's own
    // chooser, which opens on the default file location under HOME and takes
    // a typed name.
    const QString folder = QDir(e2e::home()).filePath(QStringLiteral("Documents/Orvel/Intercom Files"));
    const QString saved = QDir(folder).filePath(QStringLiteral("gui-session.korb"));
    QQuickItem* saveButton = findVisibleItem(QStringLiteral("saveButton"));
    ASSERT_TRUE(saveButton);
    click(saveButton);
    QQuickItem* nameField = nullptr;
    ASSERT_TRUE(e2e::waitFor([&] {
        nameField = findVisibleItem(QStringLiteral("chosenNameField"));
        return nameField != nullptr;
    }));
    QQuickItem* folderField = findVisibleItem(QStringLiteral("folderField"));
    ASSERT_TRUE(folderField);
    EXPECT_EQ(folderField->property("text").toString(), QDir(folder).absolutePath());
    click(nameField);
    ASSERT_TRUE(e2e::waitFor([&] { return nameField->hasActiveFocus(); }));
    for (const char c : QByteArrayLiteral("gui-session"))
        QTest::keyClick(nameField->window(), c);
    shot("09-save-dialog");
    QQuickItem* accept = findVisibleItem(QStringLiteral("acceptButton"));
    ASSERT_TRUE(accept);
    click(accept);
    ASSERT_TRUE(e2e::waitFor([&] { return QFile(saved).size() > 0; }))
        << "nothing in " << saved.toStdString() << "\n" << e2e::clientLog().right(3000).toStdString();

    // Saved from a live intercom: the program asks whether to stay online.
    QQuickItem* stay = nullptr;
    ASSERT_TRUE(e2e::waitFor([&] { return (stay = findVisibleItem(QStringLiteral("stayOnline"))) != nullptr; }));
    click(stay);
    shot("10-saved-stay-online");
    QQuickItem* ok = findVisibleItem(QStringLiteral("okButton"));
    ASSERT_TRUE(ok);
    click(ok);
    ASSERT_TRUE(e2e::waitFor([] { return findVisibleItem(QStringLiteral("stayOnline")) == nullptr; }));
    EXPECT_EQ(e2e::value(QStringLiteral("appModel"), "intercomConnectionStatus").toInt(), 2);

    // Disconnect: the header's intercom field, then the info dialog's button.
    QQuickItem* intercomField = findVisibleItem(QStringLiteral("intercomField"));
    ASSERT_TRUE(intercomField);
    click(intercomField);
    QQuickItem* disconnectButton = nullptr;
    ASSERT_TRUE(e2e::waitFor([&] {
        disconnectButton = findVisibleItem(QStringLiteral("disconnectButton"));
        return disconnectButton != nullptr;
    }));
    shot("11-intercom-info");
    click(disconnectButton);
    ASSERT_TRUE(e2e::waitFor([] {
        return e2e::value(QStringLiteral("appModel"), "intercomConnectionStatus").toInt() == 0;
    }));
    shot("12-disconnected");

    // Open the saved file offline: the header's open button, the file in the
    // chooser's list, its Open button.
    QQuickItem* openButton = findVisibleItem(QStringLiteral("openButton"));
    ASSERT_TRUE(openButton);
    click(openButton);
    QQuickItem* fileEntry = nullptr;
    ASSERT_TRUE(e2e::waitFor([&] {
        QQuickItem* list = findVisibleItem(QStringLiteral("fileList"));
        fileEntry = list ? findText(list, QStringLiteral("gui-session.korb")) : nullptr;
        return fileEntry != nullptr;
    })) << "the saved file is not listed";
    click(fileEntry);
    shot("13-open-dialog");
    QQuickItem* openAccept = findVisibleItem(QStringLiteral("acceptButton"));
    ASSERT_TRUE(openAccept);
    click(openAccept);
    auto* files = static_cast<FileModeModel*>(e2e::entity(QStringLiteral("fileModeModel")));
    ASSERT_TRUE(e2e::waitFor([&] {
        return files->isInFileMode() && files->fileOpenResult() == FileOpenResult::FILE_OPEN_COMPLETE
            && portResource(1) != nullptr;
    })) << "in file mode " << files->isInFileMode() << " result " << files->fileOpenResult() << "\n"
        << e2e::clientLog().right(3000).toStdString();
    EXPECT_EQ(files->fileModeFilePath(), saved);
    shot("14-file-open");

    // Both changes are in the file: port 1's name, and key 0's party line.
    EXPECT_EQ(portResource(1)->alpha_4(), QStringLiteral("GUI1"));
    EXPECT_FALSE(portResource(1)->alpha_4_changed());
    const int fileEditorId = e2e::run(QStringLiteral("window.nextKeypanel")).toInt();
    e2e::run(QStringLiteral("window.addKeypanelWidget(1)"));
    ASSERT_TRUE(e2e::waitFor([&] {
        editor = editorFor(fileEditorId);
        return editor && editor->activePort() && editor->activePort()->portIndex() == 1 && editor->activeSetupPage()
            && editor->activeSetupPage()->keyPanelKeys()->count() > 0 && talk0() && talk0()->keyAssignmentResource();
    })) << e2e::clientLog().right(3000).toStdString();
    EXPECT_EQ(talk0()->keyAssignmentResource()->role(), 1);
    EXPECT_EQ(talk0()->keyAssignmentResource()->keyAssignmentIndex(), assignedNumber);
    EXPECT_FALSE(talk0()->assignmentChanged());
    shot("15-file-keypanel");

    std::printf("[ measured ] process start to bridge connected: %.0f ms (upper bound: the harness "
                "connects before the test begins)\n", startup);
    std::printf("[ measured ] client RSS after connecting to mockdata: %ld KiB\n", rss);
    std::printf("[ measured ] longest GUI-thread gap of a 10 ms timer: %lld ms, after step %s\n",
                static_cast<long long>(stalls.longest), stalls.after);
    for (const QString& gap : stalls.over)
        std::printf("[ measured ] GUI-thread gap over %lld ms: %s\n", static_cast<long long>(StallBoundMs),
                    qPrintable(gap));
    meter = nullptr;
    RecordProperty("startupMs", static_cast<int>(startup));
    RecordProperty("rssKiB", static_cast<int>(rss));
    RecordProperty("longestStallMs", static_cast<int>(stalls.longest));
}
