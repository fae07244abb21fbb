// Qt Quick tests of the docking layer: the module registered, HOME in a
// temporary folder for the whole run.

#include "docking/Docking.h"

#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest/quicktest.h>

#include <memory>

// The main window's check of a dock's content document: every one exists here.
class DocumentsSupport : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE bool documentExists(const QString&) const { return true; }
};

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        home_ = std::make_unique<QTemporaryDir>();
        qputenv("HOME", home_->path().toUtf8());
        zorvan_desktopclient::docking::registerQmlTypes();
        qmlRegisterSingletonType(QUrl::fromLocalFile(QStringLiteral(DESKTOP_QML_DIR "/Colors.qml")), "App.Colors", 1, 0,
                                 "Colors");
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("mainWindowSupport"), &documents_);
    }

private:
    std::unique_ptr<QTemporaryDir> home_;
    DocumentsSupport documents_;
};

QUICK_TEST_MAIN_WITH_SETUP(docking, Setup)

#include "QuickTestMain.moc"
