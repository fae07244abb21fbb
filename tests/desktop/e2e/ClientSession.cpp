#include "ClientSession.h"

#include "../../support/TestChildren.h"
#include "../Screenshot.h"

#include "app/Zorvan_desktopApplication.h"

#include <velmoclient/EntityContext.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdlib>
#include <memory>

namespace e2e {

namespace {

struct Session {
    std::unique_ptr<QTemporaryDir> homeDir;
    QString home;
    std::unique_ptr<QProcess> bridge;
    int port = 0;
    zorvan_desktopclient::Zorvan_desktopApplication* app = nullptr;
};

Session& session()
{
    static Session s;
    return s;
}

QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The port from the bridge's start-up log line, 0 when it never listened.
int waitForListening(std::chrono::milliseconds timeout)
{
    const QString marker = QStringLiteral("OrvelBridge: listening on port ");
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeout.count()) {
        const QString log = bridgeLog();
        const qsizetype at = log.indexOf(marker);
        if (at >= 0) {
            const qsizetype end = log.indexOf(QLatin1Char('\n'), at);
            return log.mid(at + marker.size(), end < 0 ? -1 : end - at - marker.size()).trimmed().toInt();
        }
        if (session().bridge && session().bridge->state() == QProcess::NotRunning)
            return 0;
        QThread::msleep(20);
    }
    return 0;
}

} // namespace

zorvan_desktopclient::Zorvan_desktopApplication& application()
{
    return *session().app;
}

QString home()
{
    return session().home;
}

int bridgePort()
{
    return session().port;
}

qint64 bridgeProcessId()
{
    return session().bridge ? session().bridge->processId() : 0;
}

QString bridgeLog()
{
    return readFile(home() + QStringLiteral("/.orvel/logs/bridge.log"));
}

QString clientLog()
{
    return session().app ? readFile(session().app->getLogPath()) : QString();
}

bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeout.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // A nested loop runs no deferred deletions on its own; unloaded
        // documents would linger in the scene.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(2);
    }
    return true;
}

QVariant run(const QString& expression)
{
    QQmlExpression qml(application().qmlContext(), mainWindow(), expression);
    const QVariant result = qml.evaluate();
    if (qml.hasError())
        ADD_FAILURE() << "QML expression failed: " << expression.toStdString() << ": "
                      << qml.error().toString().toStdString();
    return result;
}

velmoclient::Entity* entity(const QString& alias)
{
    auto* context = application().entityContext();
    return context ? context->entityByAlias(alias) : nullptr;
}

QVariant value(const QString& alias, const char* property)
{
    QObject* object = reinterpret_cast<QObject*>(entity(alias));
    return object ? object->property(property) : QVariant();
}

QQuickWindow* mainWindow()
{
    auto* engine = application().qmlEngine();
    if (!engine || engine->rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow*>(engine->rootObjects().first());
}

bool startLayoutPlaced()
{
    QQuickWindow* window = mainWindow();
    return window != nullptr && window->property("firstFrameShown").toBool();
}

QObject* findObject(const QString& objectName)
{
    QQuickWindow* window = mainWindow();
    if (!window)
        return nullptr;
    if (window->objectName() == objectName)
        return window;
    return window->findChild<QObject*>(objectName);
}

bool screenshot(const QString& name, QQuickWindow* window)
{
    if (!window)
        window = mainWindow();
    if (!window)
        return false;
    // Let pending bindings and the scene graph settle first.
    waitFor([] { return false; }, 100ms);
    return saveScreenshot(window, QStringLiteral(ORVEL_SCREENSHOT_DIR), name, FastPngQuality);
}

bool waitForBridge()
{
    // BridgeConnectionState::CONNECTED
    return waitFor([] { return value(QStringLiteral("appModel"), "bridgeConnectionStatus").toInt() == 1; });
}

void stopBridge()
{
    session().bridge->kill();
    session().bridge->waitForFinished(10000);
}

namespace {

// Starts the bridge program with its arguments; true once it listens, with
// the port it listens on in `port`.
bool startBridge(const QString& portArgument, int& port)
{
    auto& s = session();
    s.bridge = std::make_unique<QProcess>();
    s.bridge->setProcessChannelMode(QProcess::MergedChannels);
    s.bridge->setStandardOutputFile(s.home + QStringLiteral("/bridge-console.txt"), QIODevice::Append);
    OrvelTestChildren::EndWithParent(*s.bridge);
    s.bridge->start(QStringLiteral(ORVELBRIDGE_PATH),
                    {portArgument, QStringLiteral("--listen=127.0.0.1"),
                     QString::fromLatin1(OrvelTestChildren::LoopbackDiscoveryArgument)});
    return s.bridge->waitForStarted(10000) && (port = waitForListening(Patience)) != 0;
}

} // namespace

bool startBridgeAgain()
{
    auto& s = session();
    if (!s.bridge || s.port == 0)
        return false;
    // The log of this start is the one read for its port.
    QDir logs(s.home + QStringLiteral("/.orvel/logs"));
    for (const QString& name : logs.entryList({QStringLiteral("bridge*.log")}, QDir::Files))
        logs.remove(name);
    int port = 0;
    return startBridge(QStringLiteral("--port=%1").arg(s.port), port) && port == s.port;
}

namespace {

// Ends the session's own bridge, asked first, on every way out of the session.
struct BridgeStop {
    ~BridgeStop()
    {
        auto& bridge = session().bridge;
        if (!bridge || bridge->state() == QProcess::NotRunning)
            return;
        bridge->terminate();
        if (!bridge->waitForFinished(20000)) {
            bridge->kill();
            bridge->waitForFinished(5000);
        }
    }
};

} // namespace

bool connectIntercom(const QString& connectionString)
{
    if (!waitForBridge())
        return false;
    QString quoted = connectionString;
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    run(QStringLiteral("userActions.intercomConnect('%1')").arg(quoted));
    // IntercomConnectionState::CONNECTED
    return waitFor([] { return value(QStringLiteral("appModel"), "intercomConnectionStatus").toInt() == 2; });
}

int runSession(int argc, char** argv, const std::function<int()>& body, const SessionSetup& setup)
{
    auto& s = session();
    // A HOME kept from one run to the next (a user's restart): ORVEL_E2E_HOME.
    const QString keptHome = qEnvironmentVariable("ORVEL_E2E_HOME");
    if (setup.bridgePort == 0 && !keptHome.isEmpty()) {
        s.home = QDir(keptHome).absolutePath();
        QDir().mkpath(s.home);
        ::setenv("HOME", s.home.toLocal8Bit().constData(), 1);
    } else if (setup.bridgePort == 0) {
        s.homeDir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/orvel-e2e-XXXXXX"));
        s.home = s.homeDir->path();
        ::setenv("HOME", s.home.toLocal8Bit().constData(), 1);
    } else {
        s.home = QString::fromLocal8Bit(qgetenv("HOME"));
        s.port = setup.bridgePort;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The tests run inside one event of the loop and wait by processing
    // events; GLib's dispatcher would not deliver queued signals from inside
    // that event, Qt's own does.
    ::setenv("QT_NO_GLIB", "1", 1);
    QDir().mkpath(s.home + QStringLiteral("/.orvel"));

    zorvan_desktopclient::Zorvan_desktopApplication app(argc, argv);
    s.app = &app;
    // Declared after the application: the bridge ends while it still exists.
    BridgeStop bridgeStop;

    if (setup.bridgePort == 0) {
        // The port is read from this run's log, not a kept one's.
        if (!keptHome.isEmpty()) {
            QDir logs(s.home + QStringLiteral("/.orvel/logs"));
            for (const QString& name : logs.entryList({QStringLiteral("bridge*.log")}, QDir::Files))
                logs.remove(name);
        }
        if (!startBridge(QStringLiteral("--port=0"), s.port)) {
            fprintf(stderr, "orvelbridge did not start listening:\n%s\n", qPrintable(bridgeLog()));
            return 1;
        }
    }
    // The client finds the bridge through its settings and pins the
    // certificate the bridge published in the same HOME.
    // A kept HOME keeps its other settings; only the bridge's port is new.
    QFile settings(s.home + QStringLiteral("/.orvel/applicationSettings.conf"));
    QJsonObject values;
    if (!keptHome.isEmpty() && settings.open(QIODevice::ReadOnly)) {
        values = QJsonDocument::fromJson(settings.readAll()).object();
        settings.close();
    }
    values.insert(QStringLiteral("bridgeConnectionString"), QStringLiteral("127.0.0.1:%1").arg(s.port));
    if (!settings.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || settings.write(QJsonDocument(values).toJson(QJsonDocument::Compact)) < 0)
        return 1;
    settings.close();
    if (setup.beforeStart)
        setup.beforeStart();

    int result = 1;
    QTimer::singleShot(0, &app, [&] {
        result = body();
        QCoreApplication::exit(result);
    });
    app.exec();
    s.app = nullptr;
    return result;
}

} // namespace e2e
