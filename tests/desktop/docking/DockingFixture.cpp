#include "DockingFixture.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMutex>
#include <QQmlComponent>
#include <QTemporaryDir>

namespace {

QMutex mutex;
QStringList messages;

void handler(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    QMutexLocker lock(&mutex);
    if (type != QtDebugMsg && type != QtInfoMsg)
        messages.append(text);
}

// One GUI application, offscreen unless the test program is built for a
// display, with HOME in a temporary folder.
#ifndef DOCKING_TEST_PLATFORM
#define DOCKING_TEST_PLATFORM "offscreen"
#endif
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        home_ = std::make_unique<QTemporaryDir>();
        qputenv("HOME", home_->path().toUtf8());
        qputenv("QT_QPA_PLATFORM", DOCKING_TEST_PLATFORM);
        static int argc = 1;
        static char name[] = "desktop_docking_tests";
        static char* argv[] = {name, nullptr};
        application_ = std::make_unique<QGuiApplication>(argc, argv);
        zorvan_desktopclient::docking::registerQmlTypes();
        MessageLog::install();
    }
    void TearDown() override
    {
        qInstallMessageHandler(nullptr);
        application_.reset();
        home_.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<QGuiApplication> application_;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

const char* const Document = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Window
import App.Docking 1.0

Window {
    id: root
    width: 900
    height: 600
    visible: true
    property alias area: area
    property var made: []

    function createDock(name) {
        const dock = extraDock.createObject(root, { uniqueName: name, title: name })
        made.push(dock)
        return dock
    }

    DockingArea { id: area; uniqueName: "MainLayout-1"; anchors.fill: parent }
    Component {
        id: extraDock
        DockWidget { Rectangle { anchors.fill: parent; color: "#4a6078" } }
    }
    DockWidget { uniqueName: "A"; title: "Alpha;0"; Rectangle { anchors.fill: parent; color: "#7a4a4a" } }
    DockWidget { uniqueName: "B"; title: "Bravo;1"; Rectangle { anchors.fill: parent; color: "#4a7a4a" } }
    DockWidget { uniqueName: "C"; title: "Charlie;2"; Rectangle { anchors.fill: parent; color: "#4a4a7a" } }
    DockWidget { uniqueName: "D"; title: "Delta;3"; Rectangle { anchors.fill: parent; color: "#7a7a4a" } }
    DockWidget { uniqueName: "E"; title: "Echo;4"; Rectangle { anchors.fill: parent; color: "#4a7a7a" } }
)";

} // namespace

void MessageLog::install()
{
    qInstallMessageHandler(&handler);
}

QStringList MessageLog::warnings()
{
    QMutexLocker lock(&mutex);
    return messages;
}

void MessageLog::clear()
{
    QMutexLocker lock(&mutex);
    messages.clear();
}

bool MessageLog::contains(const QString& text)
{
    QMutexLocker lock(&mutex);
    for (const QString& message : messages) {
        if (message.contains(text))
            return true;
    }
    return false;
}

void DockingFixture::SetUp()
{
    MessageLog::clear();
    engine_ = std::make_unique<QQmlEngine>();
}

void DockingFixture::TearDown()
{
    delete window_;
    window_ = nullptr;
    registry()->setDockWidgetFactory(QJSValue());
    registry()->setDockWidgetFactory(std::function<zorvan_desktopclient::docking::DockWidget*(const QString&)>());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    engine_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(registry()->dockWidgets().isEmpty());
    EXPECT_TRUE(registry()->floatingWindows().isEmpty());
    for (const QString& warning : MessageLog::warnings()) {
        bool expected = false;
        for (const QString& text : expected_)
            expected = expected || warning.contains(text);
        EXPECT_TRUE(expected) << "unexpected warning: " << warning.toStdString();
    }
}

QQuickWindow* DockingFixture::load(const QByteArray& extra)
{
    QQmlComponent component(engine_.get());
    component.setData(QByteArray(Document) + extra + "\n}\n", QUrl(QStringLiteral("file:///docking-test/Main.qml")));
    QObject* object = component.create();
    window_ = qobject_cast<QQuickWindow*>(object);
    EXPECT_NE(window_, nullptr) << component.errorString().toStdString();
    settle();
    return window_;
}

zorvan_desktopclient::docking::DockWidget* DockingFixture::dock(const QString& name) const
{
    return registry()->dockByName(name);
}

zorvan_desktopclient::docking::DockingArea* DockingFixture::area() const
{
    return window_ ? window_->property("area").value<zorvan_desktopclient::docking::DockingArea*>() : nullptr;
}

void DockingFixture::settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (area() != nullptr)
        area()->forceLayout();
    QCoreApplication::processEvents();
}

QRectF DockingFixture::groupRect(const QString& name) const
{
    const auto* group = dock(name) ? dock(name)->group() : nullptr;
    if (group == nullptr || area() == nullptr)
        return {};
    return group->mapRectToItem(area(), group->boundingRect());
}

QString screenshotFolder()
{
    return QStringLiteral(ORVEL_SCREENSHOT_DIR);
}
