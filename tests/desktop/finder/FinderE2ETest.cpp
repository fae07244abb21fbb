// The resource finder in the running client against the real bridge's
// simulated intercom: the panel lists the intercom's resources, its search
// field and filters narrow them, and the quick search and advanced search
// pick one resource for a key. Screenshots go to <build>/screenshots/.

#include "ClientSession.h"

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"
#include "app/Zorvan_desktopApplication.h"

#include <velmoclient/EntityContext.h>

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QAbstractItemModel>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

using namespace zorvan_desktopclient;

namespace {

velmoclient::EntityContext& context()
{
    return *e2e::application().entityContext();
}

void watchWarnings();

// Connects to the simulation as the header does and waits for its resources in
// the manager's list. The client asks for the lists itself once connected; a
// second request would answer twice and bring the connection notice back.
bool connectWithResources()
{
    watchWarnings();
    if (!e2e::connectIntercom(QStringLiteral("mockdata")))
        return false;
    auto* state = context().getByAlias<ApplicationState>("appState");
    return e2e::waitFor([&] { return state->intercomManagerItemViewModels()->count() > 10; });
}

// QML warnings of the finder's documents, caught on their way to the client's log.
QStringList& caughtWarnings()
{
    static QStringList lines;
    return lines;
}
QtMessageHandler clientHandler = nullptr;

bool isFinderWarning(const QString& message)
{
    if (!message.contains(QLatin1String("qrc:/")))
        return false;
    for (const char* doc : {"intercommanager/", "SearchField.qml", "FilterMenu.qml", "ResourceListView.qml",
                            "QuickSearch.qml", "AdvancedSearch", "KeySearchHost.qml", "SearchOptionButton.qml",
                            "FilterButton.qml", "MatrixMenuButton.qml", "ListViewHeaderButton.qml"})
        if (message.contains(QLatin1String(doc)))
            return true;
    return false;
}

void catchWarnings(QtMsgType type, const QMessageLogContext& where, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && isFinderWarning(message))
        caughtWarnings().append(message);
    if (clientHandler)
        clientHandler(type, where, message);
}

// Those caught here, and those the log kept from before (the main window
// loads the panel while the application starts).
QStringList finderWarnings()
{
    QStringList lines = caughtWarnings();
    for (const QString& line : e2e::clientLog().split(QLatin1Char('\n')))
        if (line.contains(QLatin1String("warn")) && isFinderWarning(line) && !lines.contains(line))
            lines.append(line);
    return lines;
}

void watchWarnings()
{
    // The application is made on first use; its log handler goes on receiving every line.
    e2e::application();
    if (!clientHandler)
        clientHandler = qInstallMessageHandler(catchWarnings);
}

void typeText(QQuickWindow* window, const QString& text)
{
    for (char c : text.toLatin1())
        QTest::keyClick(window, c);
}

QObject* openPanel()
{
    // The connection's success notice came with the resource list and is
    // modal: close it as its Close button does.
    auto noticeShown = [] { return e2e::value(QStringLiteral("vsModel"), "isIntercomConnectSuccessWindowVisible").toBool(); };
    e2e::run(QStringLiteral("appActions.showIntercomConnectSuccessWindow(false)"));
    e2e::waitFor([&] { return !noticeShown(); }, std::chrono::seconds(3));
    QTest::qWait(300);
    e2e::run(QStringLiteral("window.width = 1280"));
    e2e::run(QStringLiteral("window.openDockWidget(window.intercomManagerDock)"));
    QObject* panel = nullptr;
    e2e::waitFor([&] {
        panel = qvariant_cast<QObject*>(e2e::run(QStringLiteral("window.intercomManagerDock.content")));
        return panel != nullptr;
    });
    return panel;
}

int rows(QObject* panel)
{
    auto* proxy = qobject_cast<QAbstractItemModel*>(qvariant_cast<QObject*>(panel->property("searchProxy")));
    return proxy ? proxy->rowCount() : -1;
}

// A name of a local resource that matches exactly one row of the panel.
QString uniqueName(QObject* panel, QObject* field)
{
    const auto resources = context().findAll<KeyAssignmentResource>([](KeyAssignmentResource* r) {
        return r->isAssignable() && r->role() == 1 && !r->alpha_8().isEmpty();
    });
    for (KeyAssignmentResource* resource : resources) {
        field->setProperty("text", resource->alpha_8());
        QCoreApplication::processEvents();
        if (rows(panel) == 1)
            return resource->alpha_8();
    }
    return {};
}

} // namespace

TEST(ResourceFinder, PanelListsSearchesAndFiltersTheIntercomsResources)
{
    ASSERT_TRUE(connectWithResources()) << e2e::clientLog().toStdString();
    QObject* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    auto* field = qvariant_cast<QObject*>(panel->property("searchField"));
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(e2e::waitFor([&] { return rows(panel) > 10; })) << rows(panel);
    const int all = rows(panel);
    e2e::screenshot(QStringLiteral("finder-panel"));

    // Search by name: one row, the history takes the text when the field loses the focus.
    const QString name = uniqueName(panel, field);
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(rows(panel), 1);
    e2e::screenshot(QStringLiteral("finder-panel-search"));
    e2e::run(QStringLiteral("searchOptionActions.addSearchTerm(0, '%1')").arg(name));
    auto* state = context().getByAlias<ApplicationState>("appState");
    ASSERT_EQ(state->resourceSearchTerms()->list().size(), 1);
    EXPECT_EQ(state->resourceSearchTerms()->list().first()->searchTerm(), name);

    // Exclude matches turns the search round.
    e2e::run(QStringLiteral("searchOptionActions.activateExcludeMatches(0, true)"));
    EXPECT_TRUE(e2e::waitFor([&] { return rows(panel) == all - 1; })) << rows(panel) << " of " << all;
    e2e::run(QStringLiteral("searchOptionActions.activateExcludeMatches(0, false)"));

    // In a narrow panel the filter buttons that do not fit leave the bar for the "Filter" menu.
    auto* bar = panel->findChild<QObject*>(QStringLiteral("imFilterMenu"));
    auto* menu = bar ? bar->findChild<QObject*>(QStringLiteral("filterMenu")) : nullptr;
    ASSERT_TRUE(bar && menu);
    auto buttonShown = [&](int index) {
        QVariant shown;
        QMetaObject::invokeMethod(bar, "buttonShown", Q_RETURN_ARG(QVariant, shown), Q_ARG(QVariant, index));
        return shown.toBool();
    };
    auto menuItemShown = [&](int index) {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
        return item && item->property("inMenu").toBool();
    };
    const char* labels[] = {"P-P", "PL", "IFB", "IFB SL", "SL", "RY", "ISO", "UR"};
    int hidden = 0;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(labels[i]);
        EXPECT_EQ(menuItemShown(i), !buttonShown(i));
        EXPECT_EQ(menu->property("count").toInt() > i, true);
        hidden += buttonShown(i) ? 0 : 1;
    }
    EXPECT_GT(hidden, 0) << "the docked panel is narrow";
    EXPECT_TRUE(buttonShown(0)) << "the first fits";
    EXPECT_FALSE(buttonShown(7)) << "buttons leave from the right";

    // Type filter: party lines only.
    field->setProperty("text", QString());
    e2e::run(QStringLiteral("searchOptionActions.activatePartyLineFilter(0, true)"));
    const auto partyLines = context().findAll<KeyAssignmentResource>(
        [](KeyAssignmentResource* r) { return r->isAssignable() && r->role() == 1; }).size();
    EXPECT_TRUE(e2e::waitFor([&] { return rows(panel) == static_cast<int>(partyLines); }))
        << rows(panel) << " rows, " << partyLines << " party lines";
    e2e::screenshot(QStringLiteral("finder-panel-filtered"));
    e2e::run(QStringLiteral("searchOptionActions.clearFilters(0)"));
    EXPECT_TRUE(e2e::waitFor([&] { return rows(panel) == all; }));

    // A click on a row makes it the only resource to copy; a second click on it clears the selection.
    auto* list = qobject_cast<QQuickItem*>(panel->findChild<QObject*>(QStringLiteral("resourceList")));
    ASSERT_NE(list, nullptr);
    auto rowAt = [&](int index) {
        QQuickItem* row = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index));
        return row;
    };
    auto click = [&](int index, Qt::KeyboardModifiers modifiers = {}) {
        QQuickItem* row = rowAt(index);
        ASSERT_NE(row, nullptr);
        const QPointF centre = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
        QTest::mouseClick(e2e::mainWindow(), Qt::LeftButton, modifiers, centre.toPoint());
        QTest::qWait(400); // not a double click with the next one
    };
    // A row draws its resource's copy selection.
    auto rowSelected = [&](int index) {
        QQuickItem* row = rowAt(index);
        return row && row->property("selected").toBool();
    };
    auto selected = [&] { return state->imKeyAssignmentSelectionModels()->list().size(); };
    list->setProperty("currentIndex", -1);
    QMetaObject::invokeMethod(list, "positionViewAtBeginning");
    // The rows are laid out in a later frame; on a busy machine, later still.
    ASSERT_TRUE(e2e::waitFor([&] { return rowAt(2) != nullptr && rowAt(4) != nullptr; }, std::chrono::seconds(10)));
    QTest::qWait(100);
    click(2);
    ASSERT_EQ(selected(), 1);
    EXPECT_TRUE(rowSelected(2));
    click(4, Qt::ControlModifier); // Control acts as a plain click
    ASSERT_EQ(selected(), 1);
    EXPECT_FALSE(rowSelected(2));
    EXPECT_TRUE(rowSelected(4));
    // Down moves the selection with the current row; Control+Down moves the current row only.
    QTest::keyClick(e2e::mainWindow(), Qt::Key_Down);
    EXPECT_TRUE(rowSelected(5));
    QTest::keyClick(e2e::mainWindow(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(list->property("currentIndex").toInt(), 6);
    EXPECT_TRUE(rowSelected(5));
    EXPECT_EQ(selected(), 1);
    e2e::screenshot(QStringLiteral("finder-panel-selection"));

    // Dragging the right edge of the "Type" head widens that column.
    auto* listView = qobject_cast<QQuickItem*>(panel->findChild<QObject*>(QStringLiteral("imResourceList")));
    auto* resizer = qobject_cast<QQuickItem*>(panel->findChild<QObject*>(QStringLiteral("resizer_resourceTypeWidth")));
    ASSERT_TRUE(listView && resizer);
    const int typeWidth = listView->property("resourceTypeWidth").toInt();
    const QPoint grip = resizer->mapToScene(QPointF(resizer->width() / 2, resizer->height() / 2)).toPoint();
    QTest::mousePress(e2e::mainWindow(), Qt::LeftButton, {}, grip);
    QTest::mouseMove(e2e::mainWindow(), grip + QPoint(15, 0));
    QTest::mouseMove(e2e::mainWindow(), grip + QPoint(30, 0));
    QTest::mouseRelease(e2e::mainWindow(), Qt::LeftButton, {}, grip + QPoint(30, 0));
    EXPECT_EQ(listView->property("resourceTypeWidth").toInt(), typeWidth + 30);
    click(5);
    EXPECT_EQ(selected(), 0);
    EXPECT_FALSE(rowSelected(5));

    EXPECT_TRUE(finderWarnings().isEmpty()) << finderWarnings().join(QLatin1Char('\n')).toStdString();
}

namespace {

// The key-side searches over the manager's list, as a key block hosts them.
const char* const KeySearchHost = R"(
import QtQuick
import App.Entity 1.0
import App.Component 1.0
import "qrc:/qml/controls"
Item {
    id: host
    anchors.fill: parent
    property var picked: null
    property var advancedPicked: null
    property alias quick: quick
    property alias advanced: advanced
    RApplicationStateProxy { id: appStateProxy; entityAlias: "appState" }
    RApplicationSettingsProxy { id: settingsProxy; entityAlias: "applicationSettings" }
    RIntercomDeviceProxy { id: intercomProxy; entityAlias: "activeIntercom" }
    RApplicationModelProxy { id: appModelProxy; entityAlias: "appModel" }
    RSearchOptionModelProxy { id: options; entityAlias: "advSearchOptionModel" }
    RResourceFilterModelProxy { id: filters; entityAlias: "advResourceFilterModel" }
    RMatrixFilterModelProxy { id: matrices; entityAlias: "advMatrixFilterModel" }
    AssignableResourceSearchProxyModel {
        id: quickProxy
        sourceModel: appStateProxy.intercomManagerItemViewModels
        searchQuery: quick.searchBarText
        alphaFormat: 2
        minSearchLength: 0
        showAllAlphas: false
        isDescriptionSearchEnabled: false
    }
    AssignableResourceSearchProxyModel {
        id: advancedProxy
        sourceModel: appStateProxy.intercomManagerItemViewModels
        searchQuery: advanced.searchText
        alphaFormat: 2
        minSearchLength: 0
        isDescriptionSearchEnabled: true
        isCaseSensitive: options.isMatchCaseActive
        isMatchWholeWord: options.isWholeWordActive
        isInvertedMatch: options.isExcludeMatchesActive
    }
    QuickSearch {
        id: quick
        x: 40; y: 80
        finalAlphaLength: 2
        listModel: quickProxy
        onQuickEdit: function (id) { host.picked = id }
    }
    AdvancedSearchDialog {
        id: advanced
        titleText: "SEARCH FOR ASSIGNMENT FOR RESOURCE"
        finalAlphaLength: 2
        listModel: advancedProxy
        onAdvancedEdit: function (id) { host.advancedPicked = id }
    }
}
)";

std::unique_ptr<QObject> makeHost()
{
    QQmlEngine* engine = e2e::application().qmlEngine();
    QQmlComponent component(engine);
    component.setData(KeySearchHost, QUrl(QStringLiteral("qrc:/finder-test/KeySearchHost.qml")));
    QObject* made = component.beginCreate(e2e::application().qmlContext());
    if (!made) {
        ADD_FAILURE() << component.errorString().toStdString();
        return nullptr;
    }
    if (auto* item = qobject_cast<QQuickItem*>(made))
        item->setParentItem(e2e::mainWindow()->contentItem());
    component.completeCreate();
    return std::unique_ptr<QObject>(made);
}

} // namespace

TEST(ResourceFinder, QuickSearchAndAdvancedSearchPickOneResource)
{
    ASSERT_TRUE(connectWithResources()) << e2e::clientLog().toStdString();
    QObject* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    auto* field = qvariant_cast<QObject*>(panel->property("searchField"));
    const QString name = uniqueName(panel, field);
    ASSERT_FALSE(name.isEmpty());
    field->setProperty("text", QString());
    auto* resource = context().find<KeyAssignmentResource>([&](KeyAssignmentResource* r) { return r->alpha_8() == name; });
    ASSERT_NE(resource, nullptr);

    auto* state = context().getByAlias<ApplicationState>("appState");
    const int historySize = state->resourceSearchTerms()->list().size();
    std::unique_ptr<QObject> host = makeHost();
    ASSERT_TRUE(host);
    QQuickWindow* window = e2e::mainWindow();

    // Quick search: type the name over the key, wait for the drop-down, Enter.
    auto* quick = qvariant_cast<QObject*>(host->property("quick"));
    QMetaObject::invokeMethod(quick, "open");
    ASSERT_TRUE(e2e::waitFor([&] { return quick->property("opened").toBool(); }));
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    typeText(window, name);
    EXPECT_TRUE(e2e::waitFor([&] { return quick->property("dropdownTimerTriggered").toBool(); }, std::chrono::seconds(5)));
    e2e::screenshot(QStringLiteral("finder-quick-search"));
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(e2e::waitFor([&] { return !host->property("picked").isNull(); }, std::chrono::seconds(5)))
        << quick->property("searchBarText").toString().toStdString();
    EXPECT_EQ(host->property("picked").toUuid(), resource->id());
    EXPECT_TRUE(e2e::waitFor([&] { return !quick->property("visible").toBool(); }));

    // Advanced search: one row for the typed name makes "one"; Return assigns and closes.
    auto* advanced = qvariant_cast<QObject*>(host->property("advanced"));
    QMetaObject::invokeMethod(advanced, "open");
    ASSERT_TRUE(e2e::waitFor([&] { return advanced->property("opened").toBool(); }));
    // A window of its own, which takes the keys.
    auto* own = qvariant_cast<QQuickWindow*>(advanced->property("ownWindow"));
    ASSERT_TRUE(own);
    ASSERT_TRUE(e2e::waitFor([&] { return QGuiApplication::focusWindow() == own; }));
    typeText(own, name);
    auto* search = qvariant_cast<QObject*>(advanced->property("searchField"));
    ASSERT_TRUE(e2e::waitFor([&] { return search->property("state").toString() == QLatin1String("one"); }, std::chrono::seconds(5)))
        << search->property("state").toString().toStdString() << " rows "
        << advanced->property("resultsCount").toInt();
    e2e::screenshot(QStringLiteral("finder-advanced-search"));
    QTest::keyClick(own, Qt::Key_Return);
    ASSERT_TRUE(e2e::waitFor([&] { return !host->property("advancedPicked").isNull(); }, std::chrono::seconds(5)));
    EXPECT_EQ(host->property("advancedPicked").toUuid(), resource->id());
    EXPECT_TRUE(e2e::waitFor([&] { return !advanced->property("visible").toBool(); }));
    // Texts typed for a key never enter the history.
    EXPECT_EQ(state->resourceSearchTerms()->list().size(), historySize);

    EXPECT_TRUE(finderWarnings().isEmpty()) << finderWarnings().join(QLatin1Char('\n')).toStdString();
}
