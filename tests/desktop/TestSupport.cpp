/*
 * Gives the desktop tests one Qt application in a temporary home folder, a way to wait while Qt
 * events still run, and a capture of Qt's messages. The environment registers itself during static
 * initialisation and is set up before the first test; from then on testHome() names the temporary
 * folder. LogCapture's static handler reaches the living object through current_.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

namespace {

// One Qt application and one temporary HOME for the whole test program, so
// that nothing a test does reaches the real home folder.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        home_ = std::make_unique<QTemporaryDir>();
        qputenv("HOME", home_->path().toUtf8());
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // QCoreApplication keeps references to argc and argv, so they are static and outlive this
        // call.
        static int argc = 1;
        static char name[] = "desktop_tests";
        static char* argv[] = {name, nullptr};
        application_ = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override
    {
        application_.reset();
        home_.reset();
    }
    static QString home() { return QString::fromUtf8(qgetenv("HOME")); }

private:
    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<QCoreApplication> application_;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // timeout of 0.
    while (!condition()) {
        if (timer.elapsed() > timeout.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

QString testHome()
{
    return QString::fromUtf8(qgetenv("HOME"));
}

QJsonObject parseObject(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

LogCapture* LogCapture::current_ = nullptr;

LogCapture::LogCapture()
{
    // Set before the handler is installed, so that a message arriving right afterwards finds its
    // capture; the destructor undoes both in reverse.
    current_ = this;
    previous_ = qInstallMessageHandler(&LogCapture::handler);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(previous_);
    current_ = nullptr;
}

void LogCapture::handler(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (LogCapture* capture = current_) {
        std::lock_guard<std::mutex> lock(capture->mutex_);
        capture->lines_.append(message);
    }
}

bool LogCapture::contains(const QString& text) const
{
    return count(text) > 0;
}

// Counts lines, not occurrences: a line holding the text twice adds 1.
int LogCapture::count(const QString& text) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    int found = 0;
    for (const QString& line : lines_)
        if (line.contains(text))
            ++found;
    return found;
}

QStringList LogCapture::lines() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}
