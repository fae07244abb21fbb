#include "Scenario.h"

#include "AllEntities.h"
#include "ClientSession.h"

#include "app/Zorvan_desktopApplication.h"

#include <velmoclient/EntityContext.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace acceptance {

namespace {

QStringList messages;
QStringList expectedStarts;
QStringList expectedSeen;
QStringList allowedStarts;
QtMessageHandler previous = nullptr;

// Messages of Qt itself that are no fault of the program, by exact text.
const QStringList& allowed()
{
    static const QStringList list = {
        // xcb without a session manager or an input method on Xvfb.
        QStringLiteral("qt.qpa.xcb: XKeyboard extension not present on the X server"),
        // Qt's own animation driver, which its threaded render loop starts
        // and stops per window: seen now and then on a loaded machine as one
        // of several windows (a floating dock) hides.
        QStringLiteral("QUnifiedTimer::stopAnimationDriver: driver is not running"),
    };
    return list;
}

bool isProgramMessage(QtMsgType type, const QString& message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        return !allowed().contains(message);
    // Qt reports binding loops and some QML problems below warning level.
    return message.contains(QLatin1String("Binding loop"));
}

bool isExpected(const QString& message)
{
    for (const QString& start : std::as_const(allowedStarts)) {
        if (message.startsWith(start))
            return true;
    }
    for (const QString& start : std::as_const(expectedStarts)) {
        if (message.startsWith(start)) {
            expectedSeen << start;
            return true;
        }
    }
    return false;
}

void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (isProgramMessage(type, message) && !isExpected(message))
        messages << message;
    if (previous)
        previous(type, context, message);
}

// Whether an open editor dock under `item` still waits for its content,
// which the start layout's editors make after the window's first frame.
// A keypanel editor's dock holds its editor apart from the dock's content.
bool waitsForContent(QQuickItem* item)
{
    if (item->property("contentLate").toBool() && item->property("isOpen").toBool()) {
        const QVariant editor = item->property("editor");
        const QObject* made = editor.isValid() ? editor.value<QObject*>() : item->property("content").value<QObject*>();
        if (made == nullptr)
            return true;
    }
    const QList<QQuickItem*> children = item->childItems();
    return std::any_of(children.begin(), children.end(), waitsForContent);
}

bool editorsMade()
{
    if (!e2e::startLayoutPlaced())
        return false;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::none_of(windows.begin(), windows.end(), [](QWindow* window) {
        auto* quick = qobject_cast<QQuickWindow*>(window);
        return quick != nullptr && quick->isVisible() && waitsForContent(quick->contentItem());
    });
}

QString safeName(QString name)
{
    return name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("-"));
}

} // namespace

void Scenario::SetUp()
{
    clock_.start();
    messages.clear();
    expectedStarts.clear();
    expectedSeen.clear();
    allowedStarts.clear();
    previous = qInstallMessageHandler(collect);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = QStringLiteral(ORVEL_ACCEPTANCE_SCREENSHOT_DIR "/") + safeName(QString::fromLatin1(test->name()));
    QDir(folder_).removeRecursively();
    QDir().mkpath(folder_);

    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "the suite runs on an X display";
    QQuickWindow* window = mainWindow();
    ASSERT_TRUE(window) << "the main window did not load:\n" << e2e::clientLog().toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 30000));
    ASSERT_TRUE(e2e::waitForBridge()) << e2e::clientLog().toStdString();
    // A user's task starts once the editors of the window are drawn.
    ASSERT_TRUE(waitUntil(editorsMade)) << "the editors of the start layout never made their content";
    std::printf("[ scenario ] start-up until the bridge is connected: %lld ms\n",
                static_cast<long long>(clock_.elapsed()));
}

void Scenario::TearDown()
{
    step(QStringLiteral("end"));
    qInstallMessageHandler(previous);
    EXPECT_TRUE(messages.isEmpty()) << messages.size() << " QML warnings or errors while the scenario ran:\n  "
                                    << messages.join(QStringLiteral("\n  ")).toStdString();
    for (const QString& start : std::as_const(expectedStarts))
        EXPECT_TRUE(expectedSeen.contains(start)) << "the program did not warn: " << start.toStdString();
    std::printf("[ scenario ] %s: %lld ms\n", ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                static_cast<long long>(clock_.elapsed()));
    // The pictures are the next run's to overwrite: a failure keeps what the
    // program said.
    if (HasFailure())
        std::printf("[ scenario ] the end of the client's log:\n%s\n", e2e::clientLog().right(8000).toUtf8().constData());
}

const QStringList& Scenario::qmlMessages() const
{
    return messages;
}

void Scenario::expectWarning(const QString& start)
{
    expectedStarts << start;
}

void Scenario::allowWarning(const QString& start)
{
    allowedStarts << start;
}

void Scenario::step(const QString& name)
{
    settle();
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPixmap picture = screen ? screen->grabWindow(0) : QPixmap();
    const QString file = QStringLiteral("%1/%2-%3.png").arg(folder_).arg(++steps_, 2, 10, QLatin1Char('0')).arg(safeName(name));
    EXPECT_TRUE(!picture.isNull() && picture.save(file, "PNG", e2e::FastPngQuality))
        << "no screenshot written to " << file.toStdString();
}

QString Scenario::statusValue(const QString& field)
{
    // The label is drawn above the value.
    return shownTexts(shown(field, header())).value(1);
}

QString Scenario::pendingChanges()
{
    return shownTexts(shown(QStringLiteral("pendingChangeIndicator"), header())).value(0);
}

void Scenario::describePort(const QString& port, const QString& description, const QString& text)
{
    click(shown(port, dock(QStringLiteral("Intercom Manager"))));
    click(shown(description, dock(QStringLiteral("Properties"))));
    key(Qt::Key_A, Qt::ControlModifier);
    type(text);
    key(Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("1"); }))
        << shownTexts(header()).join(QLatin1Char('|')).toStdString();
}

void Scenario::connectThroughDialog(const QString& name)
{
    click(shown(QStringLiteral("Connect"), connectDialogWith(name)));
    waitConnected();
}

void Scenario::connectByKeys(const QString& name)
{
    tabTo(shown(QStringLiteral("connectButton"), header()), 60);
    key(Qt::Key_Return);
    Item available = dialog(QStringLiteral("Available Intercoms"));
    tabTo(shown(QStringLiteral("manualButton"), available));
    key(Qt::Key_Return);
    Item connect = dialog(QStringLiteral("Connect To Intercom"));
    tabTo(shown(QStringLiteral("dnsRadio"), connect));
    key(Qt::Key_Space);
    Item field = shown(QStringLiteral("dnsField"), connect);
    if (!waitUntil([&] { return field && field->hasActiveFocus(); }))
        throw NotShown("the DNS field never took the keyboard; it is at " + describe(keyboardItem()).toStdString());
    type(name);
    key(Qt::Key_Return);
    waitConnected();
}

void Scenario::connectFromRecent(const QString& address, const QString& name)
{
    using namespace zorvan_desktopclient;
    velmoclient::EntityContext* context = e2e::application().entityContext();
    ASSERT_TRUE(context);
    const bool known = context->find<IntercomConnectionHistoryEntry>([&](IntercomConnectionHistoryEntry* entry) {
        return entry->connectionString() == address;
    }) != nullptr;
    if (!known) {
        auto entry = context->build<IntercomConnectionHistoryEntry>();
        entry->setIntercomName(name);
        entry->setConnectionString(address);
        context->getByAlias<ApplicationSettings>(QStringLiteral("applicationSettings"))
            ->intercomConnectionHistoryEntrys()
            ->append(entry);
    }

    Item connect = connectDialog();
    click(button(QStringLiteral("recentButton"), connect));
    Item recent = shown(QStringLiteral("recentIntercomsList"));
    // The client's own entry of an earlier connection may stand beside the
    // one written: either is the intercom at that address.
    click(firstShown(address, recent));
    gone(recent);
    // Chosen, it stands in the host name field, which Connect takes.
    Item field = shown(QStringLiteral("dnsField"), connect);
    EXPECT_EQ(shownText(field), address);
    expectNoTextOverlap(connect);
    step(QStringLiteral("intercom-chosen"));
    click(shown(QStringLiteral("Connect"), connect));
    gone(connect);
}

} // namespace acceptance
