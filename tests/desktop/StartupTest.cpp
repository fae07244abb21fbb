// The zorvan-desktop program end to end: headless start with HOME in a
// temporary folder, its main window document, its bridge connection, and an
// orderly quit on request.

#include "TestBridgeServer.h"
#include "TestSupport.h"
#include "../support/TestChildren.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

using namespace std::chrono_literals;

namespace {

// One run of the program in a home folder of its own. Files go in through writeOrvelFile() before
// start(); results come back through the log, the exit state and the files left behind. home_ is
// declared before process_, so the process object is destroyed first and the folder is removed
// after it.
class Program {
public:
    Program() : home_(testHome() + "/programXXXXXX")
    {
        // QFile::open creates a file but no folders, so writeOrvelFile() depends on this one.
        QDir().mkpath(home_.path() + "/.orvel");
    }

    QString home() const { return home_.path(); }
    // Reads the whole file anew at each call. A log not yet created gives an empty string, so
    // waitForLog() can poll from the moment of the start.
    QString logText() const
    {
        QFile file(home() + "/.orvel/logs/orvel-quill.log");
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    void writeOrvelFile(const QString& name, const QByteArray& contents) const
    {
        QFile file(home() + "/.orvel/" + name);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(contents);
    }

    void start()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("TSAN_OPTIONS", "suppressions=" TSAN_SUPPRESSIONS_PATH);
        process_.setProcessEnvironment(environment);
        OrvelTestChildren::EndWithParent(process_);
        process_.start(ZORVAN_DESKTOP_PATH, {});
        ASSERT_TRUE(process_.waitForStarted(10000));
    }
    bool waitForLog(const QString& text, std::chrono::milliseconds timeout) const
    {
        return waitUntil([&] { return logText().contains(text); }, timeout);
    }
    // SIGTERM, as a session ending the program would send.
    void quit() { process_.terminate(); }
    // QProcess learns of the exit through Qt events, which waitUntil() runs between two looks at
    // the state.
    bool waitForExit(std::chrono::milliseconds timeout)
    {
        return waitUntil([&] { return process_.state() == QProcess::NotRunning; }, timeout);
    }
    QProcess& process() { return process_; }

    ~Program()
    {
        // A failed ASSERT leaves a test before the program has quit; it is killed here so that it
        // does not outlive its home folder.
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

private:
    QTemporaryDir home_;
    QProcess process_;
};

TEST(Startup, StartsHeadlessShowsItsMainWindowAndQuitsOnRequest)
{
    Program program;
    program.writeOrvelFile("applicationSettings.conf",
                           R"({"bridgeConnectionString":"127.0.0.1:)" + QByteArray::number(closedLoopbackPort())
                               + R"(","startupLayout":"missing"})");
    program.start();
    ASSERT_TRUE(program.waitForLog("Main window loaded", 30s)) << program.logText().toStdString();

    program.quit();
    ASSERT_TRUE(program.waitForExit(20s));
    // A program that died of SIGTERM itself would report CrashExit; NormalExit shows that it left
    // by its own exit, and only then does the exit code mean anything.
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), 0) << program.process().readAllStandardError().right(6000).toStdString();
    EXPECT_TRUE(program.process().readAllStandardOutput().contains("[LAUNCHER] Logger stopped..."));

    const QString log = program.logText();
    const QStringList lines = log.split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().endsWith("Initializing client...")) << lines.first().toStdString();
    // The start-up order: initialise hook (settings, bridge), version, window.
    const qsizetype settingsRead = log.indexOf("Opening Application setting file");
    const qsizetype connecting = log.indexOf("Connecting to");
    const qsizetype version = log.indexOf("Application Version:  1.3.0");
    const qsizetype window = log.indexOf("Main window loaded");
    // indexOf gives -1 for a missing text. Once settingsRead is at least 0, the later checks prove
    // presence as well as order: without a window line, -1 > version fails. Connection and version
    // are not compared with each other.
    EXPECT_GE(settingsRead, 0);
    EXPECT_GT(connecting, settingsRead);
    EXPECT_GT(version, settingsRead);
    EXPECT_GT(window, version);
    EXPECT_TRUE(log.contains("Client stopped..."));
    EXPECT_FALSE(log.contains("Action dropped"));
    EXPECT_FALSE(log.contains("qrc:/qml/")) << "QML warnings in the log";

    // The shut-down hook saved the settings.
    QFile settings(program.home() + "/.orvel/applicationSettings.conf");
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(settings.readAll()).object().value("startupLayout").toString(), "missing");
}

TEST(Startup, ConnectsToAVerifiedBridgeOnThisMachineAndClosesItOnQuit)
{
    // Declared before the program, so the server outlives it on every way out of the test.
    TestBridgeServer server;
    Program program;
    program.writeOrvelFile("applicationSettings.conf",
                           "{\"bridgeConnectionString\":\"" + QByteArray::fromStdString(server.endpoint()) + "\"}");
    program.writeOrvelFile("bridge-certificate.sha256", QByteArray::fromStdString(server.certificateFingerprint()) + "\n");
    program.start();
    ASSERT_TRUE(server.waitForConnections(1, 30s));
    ASSERT_TRUE(program.waitForLog("Bridge Connected changed to  true", 30s)) << program.logText().toStdString();
    EXPECT_TRUE(program.logText().contains("Bridge certificate verified"));
    ASSERT_TRUE(program.waitForLog("Main window loaded", 30s));

    program.quit();
    ASSERT_TRUE(program.waitForExit(20s));
    EXPECT_EQ(program.process().exitCode(), 0) << program.process().readAllStandardError().right(6000).toStdString();
    // The server's own thread records the close, perhaps a moment after the process has ended,
    // hence the wait. Code 1000 is the websocket's normal closure.
    const auto closed = server.waitForClose(10s);
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->code, 1000);
}

TEST(Startup, QuitsPromptlyWhileTheBridgeHandshakeHangs)
{
    SilentServer silent;
    Program program;
    program.writeOrvelFile("applicationSettings.conf",
                           R"({"bridgeConnectionString":"127.0.0.1:)" + QByteArray::number(silent.port()) + R"("})");
    program.start();
    ASSERT_TRUE(program.waitForLog("Main window loaded", 30s));
    // The quit must fall into a connection attempt already begun, or the test would say nothing
    // about a hanging handshake.
    ASSERT_TRUE(program.waitForLog("Connecting to", 30s));

    QElapsedTimer timer;
    timer.start();
    program.quit();
    ASSERT_TRUE(program.waitForExit(20s));
    // Tighter than the wait above: an exit after 12 seconds ends that wait in time but fails here.
    EXPECT_LT(timer.elapsed(), 8000);
    EXPECT_EQ(program.process().exitCode(), 0) << program.process().readAllStandardError().right(6000).toStdString();
}

} // namespace
