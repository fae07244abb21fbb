#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>
#include <mutex>

// Keeps what the libraries log so tests can check that bad input was reported.
struct CapturedMessages {
    static void handler(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines.append(message);
    }
    static void clear()
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines.clear();
    }
    static bool contains(const QString& part)
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const QString& line : std::as_const(lines))
            if (line.contains(part))
                return true;
        return false;
    }
    static QStringList lines;
    static std::mutex mutex;
};

// Runs the event loop until the condition holds or the time is up.
inline bool spinUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

inline void spinFor(int ms)
{
    spinUntil([] { return false; }, ms);
}
