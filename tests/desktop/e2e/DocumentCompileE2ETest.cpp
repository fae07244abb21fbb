// When the client compiles its documents. Qt 6.4's type loader may drop a
// document its thread has just compiled for another when the GUI thread asks
// for a document the engine does not hold yet (it trims its type cache
// first, once that holds 64 documents), and the other is then compiled
// against whatever took its place. So at start the GUI thread asks for
// documents only while the engine holds fewer than that; once started, every
// compile happens while the GUI thread waits for it; and what the start
// compiled stays compiled.

#include "ClientSession.h"

#include "app/Zorvan_desktopApplication.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QMutex>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlApplicationEngine>
#include <QThread>

#include <atomic>
#include <chrono>

using namespace std::chrono_literals;

namespace {

// One document the engine began to load: where, and how often the GUI
// thread's event loop had run by then.
struct Compile {
    QString url;
    bool onGuiThread = false;
    bool afterStart = false;
    quint64 guiLoopRuns = 0;
};

std::atomic<quint64> guiLoopRuns{0};
std::atomic<bool> started{false};
QMutex compilesLock;
QList<Compile> compiles;

// Sees each document as the engine begins to load it, on the thread that asks.
class CompileRecorder : public QQmlAbstractUrlInterceptor {
public:
    QUrl intercept(const QUrl& url, DataType type) override
    {
        if (type != QmlFile || url.isEmpty())
            return url;
        const QMutexLocker locker(&compilesLock);
        compiles.append({url.toString(), QThread::currentThread() == QCoreApplication::instance()->thread(),
                         started.load(), guiLoopRuns.load()});
        return url;
    }
};

CompileRecorder recorder;

QList<Compile> recorded()
{
    const QMutexLocker locker(&compilesLock);
    return compiles;
}

bool made(const QString& expression)
{
    return e2e::waitFor([&] { return e2e::run(expression).toBool(); });
}

} // namespace

// Qt 6.4's type cache is first trimmed once it holds this many documents.
constexpr int FirstTrim = 64;

TEST(DocumentCompiles, NoneInTheBackgroundWhileTheGuiThreadMayAskForAnother)
{
    started = true;
    ASSERT_NE(e2e::mainWindow(), nullptr);
    ASSERT_TRUE(made(QStringLiteral("window.dockNamed('Intercom Manager').content !== null"
                                    " && window.dockNamed('Properties').content !== null"
                                    " && window.globalKpEditors[0].editor !== null"
                                    " && window.globalKpEditors[0].editor.kpToolbar !== null")));
    ASSERT_TRUE(e2e::connectIntercom(QStringLiteral("mockdata"))) << e2e::clientLog().toStdString();
    // A port's keys and its properties, the names editor over several
    // frames, and an editor the start does not compile.
    e2e::run(QStringLiteral("window.addKeypanelWidget(1)"));
    e2e::run(QStringLiteral("window.openDockWidget(window.namesEditorDock)"));
    e2e::run(QStringLiteral("window.setPLFocus()"));
    ASSERT_TRUE(made(QStringLiteral("window.namesEditorDock.content !== null"
                                    " && window.dockNamed('PL Editor').content !== null")));
    ASSERT_TRUE(e2e::waitFor([] { return e2e::findObject(QStringLiteral("kpLiveData")) != nullptr; }));
    e2e::waitFor([] { return false; }, 500ms);

    const QList<Compile> all = recorded();
    QStringList compiledAtStart;
    for (const Compile& compile : all) {
        if (compile.afterStart)
            continue;
        EXPECT_FALSE(compile.onGuiThread && compiledAtStart.size() >= FirstTrim)
            << compile.url.toStdString() << " was asked for at start with " << compiledAtStart.size()
            << " documents loaded";
        compiledAtStart << compile.url;
    }
    ASSERT_FALSE(compiledAtStart.isEmpty());
    // The loader thread compiles what the GUI thread asked for last; if the
    // GUI thread's event loop ran since, that was no wait.
    const Compile* asked = nullptr;
    for (const Compile& compile : all) {
        if (compile.afterStart) {
            EXPECT_FALSE(compiledAtStart.contains(compile.url)) << "compiled again: " << compile.url.toStdString();
        }
        if (compile.onGuiThread) {
            asked = &compile;
        } else if (compile.afterStart) {
            ASSERT_NE(asked, nullptr) << compile.url.toStdString();
            EXPECT_EQ(compile.guiLoopRuns, asked->guiLoopRuns)
                << compile.url.toStdString() << " was compiled in the background after "
                << asked->url.toStdString() << " was asked for";
        }
    }
}

// The client in this process, its documents watched from before its start.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    e2e::SessionSetup setup;
    setup.beforeStart = [] {
        e2e::application().qmlEngine()->addUrlInterceptor(&recorder);
        // Each pass of the GUI thread's event loop, however short.
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                         [] { ++guiLoopRuns; });
    };
    return e2e::runSession(argc, argv, [] { return RUN_ALL_TESTS(); }, setup);
}
