// Every document of the keypanel editor loads offscreen against a small port
// editor world with no QML warning; the editor's three views are rendered for
// two keypanel types to <build>/screenshots/.

#include "PortEditorScene.h"
#include "../Screenshot.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

using porteditortest::EditorSpec;
using porteditortest::PortEditorScene;

namespace {

QStringList& warnings()
{
    static QStringList list;
    return list;
}

void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings() << message;
}

struct Loaded {
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QObject> root;
    QQuickWindow* window = nullptr;
};

// Loads `body` inside a window of the given size; the scene is published.
Loaded load(PortEditorScene& scene, const QString& body, int width, int height, const char* name)
{
    Loaded out;
    out.engine = std::make_unique<QQmlEngine>();
    scene.publish(out.engine.get());
    QQmlComponent component(out.engine.get());
    const QString source = QStringLiteral(
        "import QtQuick\nimport QtQuick.Controls\nimport EntityRowAdapter 1.0\nimport \"qrc:/qml/porteditor\"\nimport \"qrc:/qml/controls\"\n"
        "ApplicationWindow { width: %1; height: %2; visible: true; color: '#36393c'\n"
        "  readonly property var sceneVm: scene.editorViewModel\n  %3\n}\n")
                               .arg(width).arg(height).arg(body);
    component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/gallery/%1.qml").arg(QLatin1String(name))));
    out.root.reset(component.create());
    EXPECT_TRUE(out.root) << component.errorString().toStdString();
    out.window = qobject_cast<QQuickWindow*>(out.root.get());
    return out;
}

void screenshot(QQuickWindow* window, const QString& name)
{
    EXPECT_TRUE(saveScreenshot(window, QStringLiteral(SCREENSHOT_DIR), name));
}

struct Document {
    const char* name;
    const char* body;
    int width;
    int height;
};

// Each document with the bindings its host gives it.
const Document documents[] = {
    {"KeyBlock", "KeyBlock { anchors.centerIn: parent; assigned: true; keyText: 'CAM1'; infoText: 'PP 011'; changed: true; selected: true }", 200, 120},
    {"KeyBlockUnassigned", "KeyBlock { anchors.centerIn: parent; assigned: false }", 200, 120},
    {"KeyActivityIndicator", "Row { anchors.centerIn: parent; spacing: 4; KeyActivityIndicator { active: true; firstIndex: true } KeyActivityIndicator { type: KeyActivityIndicator.Type.Talk; active: true } }", 200, 60},
    {"GainBar", "Column { anchors.centerIn: parent; spacing: 4; GainBar { gainValue: 6 } GainBar { gainValue: 12 } GainBar { gainValue: 13; changed: true } GainBar { gainValue: 27 } GainBar { gainValue: -1 } }", 200, 120},
    {"KeyRestrictButton", "Row { anchors.centerIn: parent; KeyRestrictButton { status: true; changed: true } SetupRestrictButton { status: false; selected: true } }", 200, 60},
    {"KPEditorLabel", "Row { anchors.centerIn: parent; spacing: 4; KPEditorLabel { text: 'LBL'; baseState: 'WithLabel' } KPEditorLabel { text: 'CAM'; baseState: 'TalkAssignment' } KPEditorLabel { enabled: false } }", 300, 60},
    {"RubberBand", "RubberBand { anchors.fill: parent }", 200, 100},
    {"KPLiveData", "Flickable { anchors.fill: parent; contentWidth: grid.width; contentHeight: grid.height\n"
                   "  KPLiveData { id: grid; keyModel: sceneVm.activeSetupPage.keyPanelKeys; viewModel: sceneVm; currentWidgetId: sceneVm.widgetId;"
                   " assignedKeyPanelIndex: 0; keyLabelsEnabled: true; effectiveKeyPanelType: 193 } }", 1400, 600},
    {"KPShowHideBar", "KPShowHideBar { width: 700 }", 720, 60},
    {"KPStatusBar", "KPStatusBar { width: 1200; viewModel: sceneVm }", 1220, 80},
    {"KPToolBar", "KPToolBar { width: 800; viewModel: sceneVm }", 820, 60},
    {"SetupPageManager", "SetupPageManager { width: 1200; portModel: sceneVm.activePort }", 1220, 900},
    {"DeviceView", "DeviceView { viewModel: sceneVm; widgetId: sceneVm.widgetId }", 1500, 700},
    {"KeyInspectorPopup", "QEntityRow { id: rows } KeyInspectorPopup { viewModel: sceneVm; keyModel: rows.at(sceneVm.activeSetupPage.keyPanelKeys, 0); Component.onCompleted: open() }", 200, 420},
    {"PortSelectorWindow", "PortSelectorWindow { portSelectorViewModel: sceneVm; Component.onCompleted: open() }", 520, 440},
    {"SetupPageSelectorWindow", "SetupPageSelectorWindow { setupPageSelectorWindowViewModel: sceneVm; Component.onCompleted: open() }", 300, 200},
    {"KeypanelKeyClearDialog", "KeypanelKeyClearDialog { kpEditorId: 100; Component.onCompleted: open() }", 420, 260},
    {"ResourceKeyBlock", "QEntityRow { id: rows } component Block: ResourceKeyBlock { alphaLength: 2; allowQuickEdit: true; allowAdvanceSearch: true;"
                         " allowedRoles: [0]; isTalkKeyType: true; showP2P: true; showPL: false; showIFB: false; showIFB_SL: false; showSL: false;"
                         " showRY: false; showISO: false; showUR: false; showSPCL: false; showRemote: false; showNull: true }\n"
                         "Row { anchors.centerIn: parent; spacing: 6\n"
                         "  Block { model: rows.at(rows.at(sceneVm.activeSetupPage.keyPanelKeys, 0).talkAssignments, 0).keyAssignmentResource }\n"
                         "  Block { model: rows.at(rows.at(sceneVm.activeSetupPage.keyPanelKeys, 4).talkAssignments, 0).keyAssignmentResource }\n"
                         "  Block { model: null; isAddMembershipKeyBlock: true } }", 300, 100},
    {"CustomBorder", "Rectangle { anchors.centerIn: parent; width: 60; height: 20; color: 'gray'; CustomBorder { commonBorder: false; lBorderwidth: 0; rBorderwidth: 0; tBorderwidth: 2; bBorderwidth: 0; borderColor: 'orange' } }", 120, 60},
    {"SetupPageComboBoxDelegate", "Column { anchors.centerIn: parent; Repeater { model: 3; SetupPageComboBoxDelegate { width: 300; hasNoPage: true; entryText: index === 0 ? 'No Page' : 'Page ' + index;"
                                  " isCurrent: index === 1; mainKpSetupPageIndex: 0; currentKpIndex: 1; currentKpType: 197; setupPages: sceneVm.activePort.setupPages; keyPanels: sceneVm.activePort.keyPanels } } }", 320, 100},
    {"KPEditorKDDW", "QtObject { id: host; property var globalKpEditors: []; property bool kpsHidden: false; function updateGlobalKpEditorLength() {} }"
                     " KPEditorKDDW { editorNumber: 100; parentWindow: host; width: 400; height: 300 }", 420, 320},
};

// The editor in its three views for two keypanel types.
struct EditorShot {
    const char* name;
    int panelType;
    int formFactor;
    int rows;
    int columns;
    const char* typeText;
    int displayMode;
    // The view the editor switches to after it showed the first one (-1: none).
    int switchTo = -1;
};

const EditorShot editorShots[] = {
    {"kp16_keypanel", 193, 1, 1, 16, "KP-16", 0},
    {"kp16_device", 193, 1, 1, 16, "KP-16", 2},
    {"kp16_setuppages", 193, 1, 1, 16, "KP-16", 1},
    {"kp32_keypanel", 201, 2, 2, 16, "KP-32", 0},
    {"kp32_device", 201, 2, 2, 16, "KP-32", 2},
    {"kp32_setuppages", 201, 2, 2, 16, "KP-32", 1},
    // The other form factors' device views.
    {"desktop_device", 209, 3, 2, 8, "DESK-16", 2},
    {"beltpack2x2_device", 272, 4, 2, 2, "BP-2X2", 2},
    {"beltpack1x4_device", 225, 5, 1, 4, "BP-1X4", 2},
    {"mobile_device", 293, 6, 3, 3, "MOBILE", 2},
    {"kp16_keypanel_then_setuppages", 193, 1, 1, 16, "KP-16", 0, 1},
};

void PrintTo(const EditorShot& shot, std::ostream* out)
{
    *out << shot.name;
}

class PortEditorScreens : public ::testing::TestWithParam<EditorShot> {
protected:
    static void SetUpTestSuite() { PortEditorScene::registerTypes(); }
};

TEST_P(PortEditorScreens, EditorRendersItsViewWithoutWarnings)
{
    const EditorShot& shot = GetParam();
    warnings().clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    {
        PortEditorScene scene;
        EditorSpec spec;
        spec.panelType = shot.panelType;
        spec.formFactor = shot.formFactor;
        spec.rows = shot.rows;
        spec.columns = shot.columns;
        // A 32-key panel is two keypanels of 16 keys, each with its page.
        spec.keysPerPage = shot.formFactor == 2 ? shot.columns : shot.rows * shot.columns;
        spec.typeText = QString::fromLatin1(shot.typeText);
        spec.displayMode = shot.displayMode;
        scene.build(spec);
        Loaded loaded = load(scene, QStringLiteral("KPEditor { anchors.fill: parent; editorNumber: 100; editorViewModel: sceneVm; viewModel: sceneVm.activePort }"),
                             1500, shot.rows == 2 ? 1000 : 760, shot.name);
        ASSERT_TRUE(loaded.window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(loaded.window));
        QTest::qWait(100);
        if (shot.switchTo >= 0) {
            scene.setDisplayMode(shot.switchTo);
            QTest::qWait(100);
        }
        const int mode = shot.switchTo >= 0 ? shot.switchTo : shot.displayMode;
        auto* content = loaded.root->findChild<QQuickItem*>(QStringLiteral("contentLoader"));
        ASSERT_TRUE(content);
        const char* expected = mode == 0 ? "kpLiveData"
                               : (mode == 1 ? "setupPageManager" : (shot.formFactor == 4 ? "deviceViewBeltPack" : "deviceView"));
        auto* item = qvariant_cast<QQuickItem*>(content->property("item"));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->objectName().toStdString(), expected);
        if (mode == 1) {
            EXPECT_EQ(item->width(), loaded.window->width() - (item->mapToScene(QPointF(0, 0)).x()) * 2)
                << "the setup page manager takes the editor's width";
        }
        screenshot(loaded.window, QStringLiteral("keypanel-editor-%1").arg(QLatin1String(shot.name)));
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

std::string shotName(const ::testing::TestParamInfo<EditorShot>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Porteditor, PortEditorScreens, ::testing::ValuesIn(editorShots), shotName);

void PrintTo(const Document& doc, std::ostream* out)
{
    *out << doc.name;
}

class PortEditorDocuments : public ::testing::TestWithParam<Document> {
protected:
    static void SetUpTestSuite() { PortEditorScene::registerTypes(); }
};

TEST_P(PortEditorDocuments, LoadsWithoutWarnings)
{
    const Document& doc = GetParam();
    warnings().clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    {
        PortEditorScene scene;
        scene.build({});
        Loaded loaded = load(scene, QString::fromUtf8(doc.body), doc.width, doc.height, doc.name);
        ASSERT_TRUE(loaded.window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(loaded.window));
        QTest::qWait(50);
        screenshot(loaded.window, QStringLiteral("porteditor-%1").arg(QLatin1String(doc.name)));
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

std::string documentName(const ::testing::TestParamInfo<Document>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Porteditor, PortEditorDocuments, ::testing::ValuesIn(documents), documentName);

// As the program ends, the entities published to the documents go before the
// editors' items do: the activity lights and the device view's key previews
// read no property of a gone entity.
TEST(PortEditorTeardown, ActivityLightsOutliveTheIntercomColours)
{
    PortEditorScene::registerTypes();
    warnings().clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    {
        PortEditorScene scene;
        scene.build({});
        Loaded loaded = load(scene, QStringLiteral("Row { KeyActivityIndicator { active: true } KeyActivityIndicator { type: KeyActivityIndicator.Type.Talk }"
                                                     " DeviceViewKeyPreview {} }"),
                             200, 60, "teardown");
        ASSERT_TRUE(loaded.window);
        loaded.engine->rootContext()->setContextProperty(QStringLiteral("intercomColors"), nullptr);
        QTest::qWait(20);
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

// An editor that asked for a port of a live matrix, answered first without
// the port's keypanels, leaves its landing page when a later answer brings
// them.
TEST(PortEditorWaiting, LeavesTheLandingPageWhenThePortsKeypanelsArrive)
{
    PortEditorScene::registerTypes();
    warnings().clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    PortEditorScene scene;
    scene.buildWaiting(100, 1);
    Loaded loaded = load(scene, QStringLiteral("KPEditor { anchors.fill: parent; editorNumber: 100; editorViewModel: sceneVm; viewModel: sceneVm.activePort }"),
                         1500, 760, "waiting");
    ASSERT_TRUE(loaded.window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(loaded.window));
    const auto shown = [&]() -> std::string {
        auto* content = loaded.root->findChild<QQuickItem*>(QStringLiteral("contentLoader"));
        auto* item = content ? qvariant_cast<QQuickItem*>(content->property("item")) : nullptr;
        return item ? item->objectName().toStdString() : std::string("nothing");
    };
    EXPECT_EQ(shown(), "landingPage");

    const std::string answer = R"({"messageType":3,"responseId":100,"pendingPortChangeCount":0,)"
                               R"("port":{"portIndex":0,"pageCount":2,"keyPanelInfo":[)";
    ASSERT_TRUE(scene.receive(answer + "]}}"));
    QTest::qWait(50);
    EXPECT_EQ(shown(), "landingPage");

    ASSERT_TRUE(scene.receive(answer + R"({"keypanelIndex":0,"setupPageIndex":0,"configuredKeypanelType":193,)"
                                       R"("configuredUsage":1}]}})"));
    ASSERT_TRUE(scene.receive(R"({"messageType":7,"portIndex":0,"setupPageIndex":0,"responseId":100,)"
                              R"("key":[{"keyIndex":0,"label":"CAM1"},{"keyIndex":1,"label":"DIR"}]})"));
    QTest::qWait(50);
    EXPECT_EQ(shown(), "kpLiveData");
    screenshot(loaded.window, QStringLiteral("keypanel-editor-keypanels-arrived"));
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

} // namespace
