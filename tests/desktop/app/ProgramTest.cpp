// The zorvan-desktop program as a user starts it: offscreen, with HOME in a
// temporary folder. Its main window shows the header and the default dock
// layout, the layout is saved as a workspace, a workspace is restored at the
// next start, and the program ends cleanly on SIGTERM. Pictures of both
// windows go to <build>/screenshots/.

#include "../TestSupport.h"
#include "app/Zorvan_desktopApplication.h"
#include "../../support/TestChildren.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

// A loopback port with nothing listening: the bridge connection fails at once.
quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

class Program {
public:
    explicit Program(const QString& home) : home_(home) {}
    ~Program()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    QString log() const
    {
        QFile file(home_ + "/.orvel/logs/orvel-quill.log");
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    void start(const QString& screenshot)
    {
        // Each run is judged by its own log.
        QFile::remove(home_ + "/.orvel/logs/orvel-quill.log");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home_);
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("ZORVAN_SCREENSHOT", screenshot);
        process_.setProcessEnvironment(environment);
        OrvelTestChildren::EndWithParent(process_);
        process_.start(ZORVAN_DESKTOP_PATH, {});
        ASSERT_TRUE(process_.waitForStarted(10000));
    }
    bool waitForLog(const QString& text, std::chrono::milliseconds timeout) const
    {
        return waitUntil([&] { return log().contains(text); }, timeout);
    }
    // SIGTERM, as a session ending the program sends it.
    bool terminate()
    {
        process_.terminate();
        return waitUntil([&] { return process_.state() == QProcess::NotRunning; }, 20s);
    }
    QProcess& process() { return process_; }

private:
    QString home_;
    QProcess process_;
};

QJsonObject readJson(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

void writeJson(const QString& path, const QJsonObject& object)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(object).toJson());
}

// The dock names of the main area's groups, in layout order.
QStringList mainAreaDocks(const QJsonObject& layout)
{
    QStringList names;
    const QJsonArray groups = layout["areas"].toObject()["MainLayout-1"].toObject()["layout"].toObject()["children"].toArray();
    for (const auto& group : groups) {
        for (const auto& dock : group.toObject()["docks"].toArray())
            names << dock.toString();
    }
    return names;
}

void expectPicture(const QString& path)
{
    QImage picture(path);
    ASSERT_FALSE(picture.isNull()) << path.toStdString();
    EXPECT_GT(picture.width(), 400);
    EXPECT_GT(picture.height(), 300);
}

} // namespace

TEST(Program, ShowsTheDefaultLayoutSavesItAndRestoresAWorkspaceAfterARestart)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QDir().mkpath(home.path() + "/.orvel/workspaces");
    QDir().mkpath(SCREENSHOT_DIR);
    const QString settingsPath = home.path() + "/.orvel/applicationSettings.conf";
    const QString workspaces = home.path() + "/.orvel/workspaces/";
    writeJson(settingsPath, QJsonObject{{"bridgeConnectionString", QString("127.0.0.1:%1").arg(closedPort())}});

    // First run: the default layout, written as the auto-saved workspace.
    const QString firstPicture = QString(SCREENSHOT_DIR) + "/main-window-default-layout.png";
    QFile::remove(firstPicture);
    {
        Program program(home.path());
        program.start(firstPicture);
        ASSERT_TRUE(program.waitForLog("Screenshot written", 30s)) << program.log().toStdString();
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(workspaces + "autoSavedLayout.json"); }, 10s));
        ASSERT_TRUE(program.terminate());
        EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.process().exitCode(), 0);

        const QString log = program.log();
        EXPECT_EQ(log.count("Main window shown"), 1) << log.toStdString();
        EXPECT_TRUE(log.contains("Saved  \"autoSavedLayout\"   to directory.")) << log.toStdString();
        EXPECT_TRUE(log.contains("Client stopped..."));
        EXPECT_FALSE(log.contains("qrc:/qml/")) << "QML warnings in the log:\n" << log.toStdString();
        EXPECT_FALSE(log.contains("Action dropped"));
    }
    expectPicture(firstPicture);
    const QJsonObject saved = readJson(workspaces + "autoSavedLayout.json");
    EXPECT_EQ(mainAreaDocks(saved), (QStringList{"Intercom Manager", "Keypanel Editor 100", "Properties"}));

    // A workspace of the user's: the party-line editor beside the properties
    // and a second keypanel editor, numbered 103, as a tab of the first.
    QJsonObject studio = saved;
    QJsonObject areas = studio["areas"].toObject();
    QJsonObject main = areas["MainLayout-1"].toObject();
    QJsonObject tree = main["layout"].toObject();
    QJsonArray groups = tree["children"].toArray();
    QJsonObject keypanels = groups[1].toObject();
    keypanels["docks"] = QJsonArray{"Keypanel Editor 100", "Keypanel Editor 103"};
    groups[1] = keypanels;
    groups.insert(2, QJsonObject{{"current", 0}, {"docks", QJsonArray{"PL Editor"}}});
    tree["children"] = groups;
    tree["weights"] = QJsonArray{0.2, 0.45, 0.2, 0.15};
    main["layout"] = tree;
    areas["MainLayout-1"] = main;
    studio["areas"] = areas;
    QJsonArray closed;
    for (const auto& entry : saved["closed"].toArray()) {
        if (entry.toObject()["name"].toString() != "PL Editor")
            closed.append(entry);
    }
    studio["closed"] = closed;
    writeJson(workspaces + "Studio A.json", studio);
    QJsonObject settings = readJson(settingsPath);
    settings["startupLayout"] = "Studio A";
    writeJson(settingsPath, settings);

    // Second run: the start-up workspace is restored, with both editors.
    const QString secondPicture = QString(SCREENSHOT_DIR) + "/main-window-restored-workspace.png";
    QFile::remove(secondPicture);
    {
        Program program(home.path());
        program.start(secondPicture);
        ASSERT_TRUE(program.waitForLog("Screenshot written", 30s)) << program.log().toStdString();
        const QString log = program.log();
        EXPECT_TRUE(log.contains("Start-up layout restored: \"Studio A\"")) << log.toStdString();
        EXPECT_TRUE(log.contains("QML: Creating dockwidget Keypanel Editor 103"));
        ASSERT_TRUE(program.terminate());
        EXPECT_EQ(program.process().exitCode(), 0);
        EXPECT_FALSE(program.log().contains("qrc:/qml/")) << program.log().toStdString();
    }
    expectPicture(secondPicture);
    // What the program saved on the way out is the restored arrangement.
    EXPECT_EQ(mainAreaDocks(readJson(workspaces + "autoSavedLayout.json")),
              (QStringList{"Intercom Manager", "Keypanel Editor 100", "Keypanel Editor 103", "PL Editor", "Properties"}));
    EXPECT_EQ(readJson(settingsPath)["startupLayout"].toString(), "Studio A");
}

// A start-up workspace that cannot be a layout: damaged, a FIFO in its place
// (which would block the open for good), too large, or naming more docks
// than any layout of the program. The window shows with the default layout
// and the workspace error names the workspace.
TEST(Program, AStartupWorkspaceThatIsRefusedLeavesTheDefaultLayout)
{
    QJsonArray many;
    for (int i = 0; i < 300; ++i)
        many.append(QString("Keypanel Editor %1").arg(100 + i));
    const QJsonObject tooMany{{"format", "orvel-dock-layout"}, {"version", 1},
                              {"areas", QJsonObject{{"MainLayout-1", QJsonObject{{"layout", QJsonObject{{"docks", many}, {"current", 0}}}}}}},
                              {"floating", QJsonArray()}, {"closed", QJsonArray()}};
    const struct {
        const char* name;
        std::function<bool(const QString& path)> make;
        const char* why;
    } cases[] = {
        {"Broken", [](const QString& path) {
             QFile file(path);
             return file.open(QIODevice::WriteOnly) && file.write("{\"areas\": [") > 0;
         }, "not JSON"},
        {"Pipe", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
         "not a regular file"},
        {"Huge", [](const QString& path) {
             QFile file(path);
             return file.open(QIODevice::WriteOnly) && file.resize(qint64(1) << 33);
         }, "too large"},
        {"Crowded", [&](const QString& path) {
             QFile file(path);
             return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(tooMany).toJson()) > 0;
         }, "300 docks, at most 64"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        QDir().mkpath(home.path() + "/.orvel/workspaces");
        const QString workspaces = home.path() + "/.orvel/workspaces/";
        ASSERT_TRUE(c.make(workspaces + c.name + ".json"));
        writeJson(home.path() + "/.orvel/applicationSettings.conf",
                  QJsonObject{{"bridgeConnectionString", QString("127.0.0.1:%1").arg(closedPort())}, {"startupLayout", c.name}});

        const QString picture = QString(SCREENSHOT_DIR "/startup-workspace-refused-%1.png").arg(c.name);
        QDir().mkpath(SCREENSHOT_DIR);
        QFile::remove(picture);
        Program program(home.path());
        program.start(picture);
        ASSERT_TRUE(program.waitForLog("Screenshot written", 30s)) << program.log().toStdString();
        EXPECT_TRUE(program.log().contains(QString("Start-up layout not restored: \"%1\"").arg(c.name)));
        EXPECT_TRUE(program.log().contains(c.why)) << program.log().right(2000).toStdString();
        ASSERT_TRUE(program.terminate());
        EXPECT_EQ(program.process().exitCode(), 0);
        EXPECT_EQ(mainAreaDocks(readJson(workspaces + "autoSavedLayout.json")),
                  (QStringList{"Intercom Manager", "Keypanel Editor 100", "Properties"}));
    }
}

// On X11 the client draws through EGL, unless the environment names the GL
// integration to take: a user's choice is kept as it stands.
TEST(Program, DrawsThroughEglOnX11UnlessTheEnvironmentNamesAnIntegration)
{
    const char* name = "QT_XCB_GL_INTEGRATION";
    const bool wasSet = qEnvironmentVariableIsSet(name);
    const QByteArray was = qgetenv(name);
    const struct {
        const char* given;
        const char* taken;
    } cases[] = {{nullptr, "xcb_egl"}, {"xcb_glx", "xcb_glx"}, {"none", "none"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given != nullptr ? c.given : "unset");
        if (c.given != nullptr)
            qputenv(name, c.given);
        else
            qunsetenv(name);
        zorvan_desktopclient::Zorvan_desktopApplication::preferEglOnX11();
        EXPECT_EQ(qgetenv(name), QByteArray(c.taken));
    }
    if (wasSet)
        qputenv(name, was);
    else
        qunsetenv(name);
}
