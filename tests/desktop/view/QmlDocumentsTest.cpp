// Every generic control loads offscreen inside a small window, with no QML
// warning, and is rendered to <build>/screenshots/<Document>.png for review.

#include "FakeEntities.h"
#include "../Screenshot.h"

#include "docking/Docking.h"

#include "view/EntityAdapters.h"
#include "view/FilterProxyModels.h"
#include "view/NameEntry.h"
#include "view/PayloadAdapters.h"
#include "view/SearchProxyModels.h"

#include <QQmlContext>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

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

struct Document {
    const char* name;
    // Extra bindings inside the document's element.
    const char* bindings;
    // Popups and tool tips are opened to be seen.
    bool popup;
};

const Document documents[] = {
    {"ActionButton", "text: 'Apply'", false},
    {"AdvancedSearchButton", "", false},
    {"CloseDialogButton", "", false},
    {"ComboButton", "text: 'Assign'; leftToolTipText: 'left'", false},
    {"FilterButton", "text: 'PL'; state: 'Enabled'", false},
    {"KPEShowHideButton", "status: true", false},
    {"ListViewHeaderButton", "text: 'Name'; width: 140", false},
    {"MatrixMenuButton", "text: 'Local'", false},
    {"MenuButton", "", false},
    {"ResetFilterButton", "", false},
    {"SearchOptionButton", "state: 'On'", false},
    {"ToolbarButton", "contentText: 'Send'", false},
    {"ToolbarButtonEditor", "role: 3; editor: 1; buttonText: 'Clear'", false},
    {"UpdateAllButton", "enabled: false", false},
    {"ResourceSelectorUpDownControl", "resourceSelectorToolTip: 'Next'", false},
    {"ToggleSwitchSmall", "toggleState: true", false},
    {"ZorvanCheckBox", "text: 'Talk'; checked: true", false},
    {"DialogCheckBox", "text: 'Keep'; sublineText: 'for all editors'; checked: true; changed: true", false},
    {"ZorvanRadioButton", "text: 'Listen'; checked: true", false},
    {"ZorvanComboBox", "model: ['4 characters', '6 characters', '8 characters']; width: 140; changed: true", false},
    {"ZorvanComboBoxDelegate", "text: 'Row'; width: 140; highlighted: true", false},
    {"ZorvanDialog", "title: 'Dialog'; dialogWidth: 260; dialogHeight: 60", true},
    {"DialogTitleBar", "title: 'Title'; width: 260", false},
    {"DialogLine", "", false},
    {"ClearPendingPortChangesDialog", "pendingChangeCount: 3; widgetId: 2", true},
    {"MenuPopup", "title: 'Menu'; ContextMenuItem { text: 'Copy'; shortcutText: 'Ctrl+C' } ContextMenuItem { text: 'Paste'; checkable: true; checked: true }", true},
    {"ContextMenuItem", "text: 'Copy'; shortcutText: 'Ctrl+C'; width: 180", false},
    {"ZorvanToolTip", "headline: 'Pending'; contentText: 'Three changes <b>not</b> sent'; delay: 0", true},
    {"ZorvanToolTipValueHeadline", "headline: '12'; contentText: 'Gain'; textUnderHeadline: 'dB'; delay: 0", true},
    {"InputField", "text: '10.0.0.1'; width: 200; changed: true", false},
    {"NameDescriptionField", "descriptionModel: 'Studio <i>A</i>'; width: 200", false},
    {"ListViewCell", "text: 'Cell <b>text</b>'; width: 120", false},
    {"ChangeIndicator", "", false},
    {"CopyGlyph", "color: 'white'; width: 14; height: 14", false},
    {"PendingChangeIndicator", "changes: 4", false},
    {"ZorvanIndeterminateProgressBar", "", false},
    {"SeparatorBar", "", false},
    {"MobileAppPreviewKey", "color: 'steelblue'; textColor: 'white'; isListenActive: true", false},
    {"SearchField", "width: 320; searchModel: searchOptions; text: 'CAM'", false},
    {"FilterMenu", "width: 640; resourceModel: QtObject { property bool areFiltersActive: true; property bool isPartyLineFilterActive: true; property bool isIFBFilterActive: true }", false},
    {"AdvancedSearchDialog", "titleText: 'Assign resource'; finalAlphaLength: 2; height: 330; listModel: rows;"
                             " AssignableResourceSearchProxyModel { id: rows; sourceModel: resourceRows; searchQuery: doc.searchText }", true},
    {"QuickSearch", "listModel: resourceRows; finalAlphaLength: 2; dropdownTimerTriggered: true; Component.onCompleted: { open(); searchBarText = 'CAM' }", false},
    {"ResourceListView", "width: 640; height: 300; model: resourceRows; alphaLength: 2", false},
};

class QmlDocuments : public ::testing::TestWithParam<Document> {
protected:
    static void SetUpTestSuite()
    {
        qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Colors.qml")), "App.Colors", 1, 0, "Colors");
        qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Fonts.qml")), "App.Fonts", 1, 0, "Fonts");
        qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/qml/Style.qml")), "App.Style", 1, 0, "Style");
        using namespace zorvan_desktopclient;
        // Dialogs draw in windows of their own.
        docking::registerQmlTypes();
        nameentry::registerQmlType();
        qmlRegisterType<QmlClipboardAdapter>("ClipboardAdapter", 1, 0, "QClipboard");
        qmlRegisterType<QmlDragAdapter>("DragAdapter", 1, 0, "QDrag");
        qmlRegisterType<QmlAlphaUtilityAdapter>("AlphaUtilityAdapter", 1, 0, "QAlphaUtility");
        qmlRegisterType<AssignableResourceSearchProxyModel>("App.Component", 1, 0, "AssignableResourceSearchProxyModel");
        qmlRegisterType<MatrixResourceGANTRELDefinedFilterProxyModel>("App.Component", 1, 0, "MatrixResourceGANTRELDefinedFilterProxyModel");
    }
};

TEST_P(QmlDocuments, LoadsWithoutWarningsAndRenders)
{
    const Document& doc = GetParam();
    warnings().clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    {
        QQmlEngine engine;
        viewtest::FakeRows rows(GetParam().name == std::string("ResourceListView") ? 10000 : 3);
        viewtest::FakeSearchOptions options;
        engine.rootContext()->setContextProperty(QStringLiteral("resourceRows"), &rows);
        engine.rootContext()->setContextProperty(QStringLiteral("searchOptions"), &options);
        engine.rootContext()->setContextProperty(QStringLiteral("advSearchOptionModel"), &options);
        engine.rootContext()->setContextProperty(QStringLiteral("searchOptionActions"), &options);
        const auto fakes = viewtest::publishFakeSingletons(engine);
        QQmlComponent component(&engine);
        const QString open = doc.popup ? QStringLiteral("Component.onCompleted: open()") : QStringLiteral("anchors.centerIn: parent");
        const QString source = QStringLiteral(
            "import QtQuick\nimport QtQuick.Controls\nimport App.Component 1.0\nimport \"qrc:/qml/controls\"\n"
            "ApplicationWindow { width: 680; height: 340; visible: true; color: '#36393c'\n"
            "  %1 { id: doc; objectName: 'doc'; %2; %3 }\n}\n")
                                   .arg(QLatin1String(doc.name), open, QLatin1String(doc.bindings));
        component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/gallery/%1.qml").arg(doc.name)));
        std::unique_ptr<QObject> root(component.create());
        ASSERT_TRUE(root) << component.errorString().toStdString();
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::qWait(doc.popup ? 300 : 50);
        if (std::string(doc.name) == "ResourceListView") {
            // 10,000 rows: only the rows in view (and a few cached) get delegates.
            auto* list = root->findChild<QQuickItem*>(QStringLiteral("resourceList"));
            ASSERT_TRUE(list);
            auto* contentItem = list->property("contentItem").value<QQuickItem*>();
            ASSERT_TRUE(contentItem);
            EXPECT_EQ(list->property("count").toInt(), 10000);
            EXPECT_LT(contentItem->childItems().size(), 40);
        }
        EXPECT_TRUE(saveScreenshot(window, QStringLiteral(SCREENSHOT_DIR), QString::fromLatin1(doc.name)));
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

std::string documentName(const ::testing::TestParamInfo<Document>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Controls, QmlDocuments, ::testing::ValuesIn(documents), documentName);

} // namespace
