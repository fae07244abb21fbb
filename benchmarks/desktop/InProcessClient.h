#pragma once

// The desktop client in the benchmark's own process against the real
// orvelbridge program: its HOME is the bridge's (so that it pins the
// certificate the bridge published there), offscreen unless QT_QPA_PLATFORM
// says otherwise, and its settings name the bridge's port.

#include "BridgeProgram.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cstdlib>
#include <functional>

namespace InProcessClient {

// Runs the client's events (deferred deletes too) until the condition holds;
// false when the time ran out.
inline bool waitFor(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(2);
    }
    return true;
}

// Before the application is made: the environment and the settings file.
inline bool prepare(const BenchmarkBridge::Program& bridge, int port)
{
    ::setenv("HOME", bridge.Home().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("QT_NO_GLIB", "1", 1);
    QFile settings(QString::fromStdString(bridge.Home()) + QStringLiteral("/.orvel/applicationSettings.conf"));
    return settings.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && settings.write("{\"bridgeConnectionString\":\"127.0.0.1:" + QByteArray::number(port) + "\"}") >= 0;
}

} // namespace InProcessClient
