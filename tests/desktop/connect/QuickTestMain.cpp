// Qt Quick Test runner of the connect dialog's inputs: the style singletons
// as the client registers them and a stand-in for the main window as the
// inputs read it; any QML warning fails the run.
#include "view/NameEntry.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest/quicktest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void failOnWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    // Qt Quick Test reports through warnings of its own; those are not ours.
    if (message.startsWith(QLatin1String("FAIL!")) || message.startsWith(QLatin1String("   Loc:")))
        return;
    std::fprintf(stderr, "QML warning: %s\n", qPrintable(message));
    std::_Exit(3);
}

} // namespace

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        qInstallMessageHandler(failOnWarning);
        qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Colors.qml")), "App.Colors", 1, 0, "Colors");
        qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Fonts.qml")), "App.Fonts", 1, 0, "Fonts");
        qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Style.qml")), "App.Style", 1, 0, "Style");
        zorvan_desktopclient::nameentry::registerQmlType();
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        QQmlComponent component(engine);
        component.setData("import QtQml\nQtObject { property bool isMac: false }", QUrl(QStringLiteral("qrc:/connect-test/Window.qml")));
        window_.reset(component.create());
        engine->rootContext()->setContextProperty(QStringLiteral("window"), window_.get());
    }

private:
    std::unique_ptr<QObject> window_;
};

QUICK_TEST_MAIN_WITH_SETUP(desktop_connect_quick, Setup)

#include "QuickTestMain.moc"
