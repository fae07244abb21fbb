// The keypanel editor's documents against the real bridge and its simulated
// intercom: a port is read through the API client as an editor asks for it,
// and the editor shows it in its keypanel view and setup page manager with no
// QML warning from its documents; the views are left as screenshots.

#include "ClientSession.h"

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"
#include "app/Zorvan_desktopApplication.h"

#include <velmoclient/EntityContext.h>

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace zorvan_desktopclient;

namespace {

velmoclient::EntityContext& context()
{
    return *e2e::application().entityContext();
}

QStringList& documentWarnings()
{
    static QStringList list;
    return list;
}

QtMessageHandler previousHandler = nullptr;

void collect(QtMsgType type, const QMessageLogContext& where, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && message.contains(QLatin1String("qml/porteditor")))
        documentWarnings() << message;
    if (previousHandler)
        previousHandler(type, where, message);
}

// The entity singletons where the documents look for them.
void publishSingletons()
{
    QQmlContext* root = e2e::application().qmlContext();
    for (const char* alias : {"appState", "vsModel", "appModel", "applicationSettings", "activeIntercom", "intercomColors",
                              "fileModeModel", "advSearchOptionModel", "advResourceFilterModel", "advMatrixFilterModel"}) {
        if (root->contextProperty(QString::fromLatin1(alias)).isNull())
            root->setContextProperty(QString::fromLatin1(alias), context().entityByAlias(QString::fromLatin1(alias)));
    }
}

} // namespace

TEST(PortEditorDocuments, ShowARealPortInTheKeypanelViewAndTheSetupPageManager)
{
    ASSERT_TRUE(e2e::waitForBridge()) << e2e::clientLog().toStdString();
    BrimbleApiClient& api = *e2e::application().apiClient();
    api.IntercomConnect("mockdata");
    auto* app = context().getByAlias<ApplicationModel>("appModel");
    auto* active = context().getByAlias<IntercomDevice>("activeIntercom");
    ASSERT_TRUE(e2e::waitFor([&] { return app->intercomConnectionStatus() == IntercomConnectionState::CONNECTED; }))
        << e2e::clientLog().toStdString();
    ASSERT_TRUE(e2e::waitFor([&] { return active->portCount() > 0; }));

    // What the editor's own handler does when it opens port 1 (API index 0).
    auto editor = context().build<PortEditorViewModel>();
    editor->setWidgetId(180);
    editor->setActiveSetupPageIndex(-1);
    editor->setActiveKeyPanelIndex(-1);
    context().getByAlias<ApplicationState>("appState")->portEditorViewModels()->append(editor);
    api.GetPortByIndex(0, 180);
    ASSERT_TRUE(e2e::waitFor([&] { return editor->activePort()->portIndex() == 1 && editor->activePort()->setupPages()->list().size() > 0; }))
        << e2e::clientLog().toStdString();
    api.GetSetupPageByIndex(0, 0, 180);
    ASSERT_TRUE(e2e::waitFor([&] { return editor->activeSetupPage()->keyPanelKeys()->list().size() > 1; }))
        << e2e::clientLog().toStdString();

    documentWarnings().clear();
    previousHandler = qInstallMessageHandler(collect);
    publishSingletons();
    QQmlEngine* engine = e2e::application().qmlEngine();
    auto scope = std::make_unique<QQmlContext>(engine->rootContext());
    scope->setContextProperty(QStringLiteral("e2eEditor"), editor.data());
    QQmlComponent component(engine);
    component.setData(R"(
import QtQuick
import QtQuick.Window
import "qrc:/qml/porteditor"
Window {
    width: 1500; height: 800; visible: true; color: "black"
    KPEditor { objectName: "e2eKpEditor"; anchors.fill: parent; editorNumber: 180; editorViewModel: e2eEditor; viewModel: e2eEditor.activePort }
}
)", QUrl(QStringLiteral("qrc:/e2e/PortEditorWindow.qml")));
    std::unique_ptr<QObject> root(component.create(scope.get()));
    ASSERT_TRUE(root) << component.errorString().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_TRUE(window);
    auto* kpEditor = root->findChild<QQuickItem*>(QStringLiteral("e2eKpEditor"));
    ASSERT_TRUE(kpEditor);
    auto shown = [&] {
        auto* loader = kpEditor->findChild<QQuickItem*>(QStringLiteral("contentLoader"));
        auto* item = loader ? qvariant_cast<QQuickItem*>(loader->property("item")) : nullptr;
        return item ? item->objectName() : QString();
    };

    ASSERT_TRUE(e2e::waitFor([&] { return shown() == QLatin1String("kpLiveData"); })) << shown().toStdString();
    EXPECT_TRUE(e2e::screenshot(QStringLiteral("e2e-keypanel-editor-port1-keypanel"), window));

    editor->setDisplayMode(PortEditorDisplayMode::Type(1));
    if (editor->activePort()->setupPages()->list().size() > 1) {
        ASSERT_TRUE(e2e::waitFor([&] { return shown() == QLatin1String("setupPageManager"); })) << shown().toStdString();
        EXPECT_TRUE(e2e::screenshot(QStringLiteral("e2e-keypanel-editor-port1-setuppages"), window));
    }
    editor->setDisplayMode(PortEditorDisplayMode::Type(0));
    root.reset();
    qInstallMessageHandler(previousHandler);
    EXPECT_TRUE(documentWarnings().isEmpty()) << documentWarnings().join('\n').toStdString();
}
