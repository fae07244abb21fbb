// Qt Quick Test runner of the keypanel editor's documents, with the port
// editor world of PortEditorScene published as the client publishes it.
#include "PortEditorScene.h"

#include <QQmlEngine>
#include <QtQuickTest/quicktest.h>

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable() { porteditortest::PortEditorScene::registerTypes(); }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        // One world per test file: every file runs in its own process.
        scene_ = std::make_unique<porteditortest::PortEditorScene>();
        porteditortest::EditorSpec spec;
        spec.pageCount = 10;   // more than one page window holds
        scene_->build(spec);
        scene_->publish(engine);
    }

private:
    std::unique_ptr<porteditortest::PortEditorScene> scene_;
};

QUICK_TEST_MAIN_WITH_SETUP(desktop_porteditor_quick, Setup)

#include "QuickTestMain.moc"
