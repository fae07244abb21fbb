// Qt Quick tests of the docking layer: the module registered, HOME in a
// temporary folder for the whole run.

#include "docking/Docking.h"

#include <QObject>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <memory>

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        home_ = std::make_unique<QTemporaryDir>();
        qputenv("HOME", home_->path().toUtf8());
        zorvan_desktopclient::docking::registerQmlTypes();
    }

private:
    std::unique_ptr<QTemporaryDir> home_;
};

QUICK_TEST_MAIN_WITH_SETUP(docking, Setup)

#include "QuickTestMain.moc"
