#pragma once

// The client as a user runs it, in this test process: the real orvelbridge
// program on loopback with HOME in a temporary folder, and the desktop
// application offscreen (or on the display QT_QPA_PLATFORM names) connected to
// it. Tests drive it through its action objects, as its documents do, read
// the entities behind the documents, and leave screenshots for review.

#include <QObject>
#include <QString>
#include <QVariant>

#include <chrono>
#include <functional>

class QQuickItem;
class QQuickWindow;

namespace velmoclient {
class Entity;
}

namespace zorvan_desktopclient {
class Zorvan_desktopApplication;
}

namespace e2e {

using namespace std::chrono_literals;

// Generous: the suite runs on two cores.
constexpr std::chrono::milliseconds Patience = 60s;

// Where the session's bridge comes from: with no port, a bridge of its own in
// a fresh HOME; with one, the bridge already listening there for this HOME
// (a benchmark's parent starts it before the client's process). beforeStart
// runs once the application exists, before its start-up.
struct SessionSetup {
    int bridgePort = 0;
    std::function<void()> beforeStart;
};

// The process's session: the bridge, the application with its settings
// naming the bridge, and body run inside the application's event loop;
// returns body's result. The test programs' main runs the tests in it.
int runSession(int argc, char** argv, const std::function<int()>& body, const SessionSetup& setup = {});

zorvan_desktopclient::Zorvan_desktopApplication& application();

// The temporary HOME both programs run with; ORVEL_E2E_HOME names one that
// is kept instead, for scenarios that run the client again in a second process.
QString home();
// The bridge's port on 127.0.0.1.
int bridgePort();
// The bridge's process id; 0 when the session did not start it.
qint64 bridgeProcessId();
// The bridge's log so far, for failure messages.
QString bridgeLog();
QString clientLog();

// Runs Qt events until the condition holds or the time is up.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = Patience);

// Evaluates a QML expression in the main window's context, where the action
// objects ("userActions", "appActions", ...) and "window" are published:
// run("userActions.intercomConnect('mockdata')").
QVariant run(const QString& expression);

// The entity behind an alias ("appModel", "activeIntercom", ...); null when
// there is none.
velmoclient::Entity* entity(const QString& alias);
QVariant value(const QString& alias, const char* property);

// The main window and its items by object name.
QQuickWindow* mainWindow();
QObject* findObject(const QString& objectName);
// Whether the main window has placed its start layout's docks, which it
// does once its first frame is shown.
bool startLayoutPlaced();

// The review pictures are saved at zlib's fastest level: a full-screen
// picture took 0.17-0.21 s of processor time at the default level and
// 0.12-0.15 s so, for a file a tenth larger.
constexpr int FastPngQuality = 80;

// Writes the main window (or the given window) to
// <build>/screenshots/<name>.png; false when nothing was written.
bool screenshot(const QString& name, QQuickWindow* window = nullptr);

// Waits until the client's bridge connection is open.
bool waitForBridge();
// Ends the session's own bridge program at once, as a crash or a stopped
// service does.
void stopBridge();
// Starts the session's bridge program again on the port it had (a service
// restarted); false when it does not listen there.
bool startBridgeAgain();
// Connects to an intercom by its connection string ("mockdata", an address)
// and waits until the connection status is CONNECTED.
bool connectIntercom(const QString& connectionString);

} // namespace e2e
