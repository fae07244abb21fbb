// The main window in the test process against the real bridge: the keypanel
// editors' numbers, the header's state, the workspaces and closing with
// pending changes.

#include "ClientSession.h"

#include "AllEntities.h"
#include "app/Zorvan_desktopApplication.h"
#include "services/KDDockWidgetService.h"

#include <velmoclient/EntityContext.h>

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

using namespace zorvan_desktopclient;
using namespace std::chrono_literals;

namespace {

// An object by name in the window's object tree or its visual tree (popups
// lie in the overlay, not below the loader that made them).
QObject* findAnywhere(const QString& objectName)
{
    QQuickWindow* window = e2e::mainWindow();
    if (!window)
        return nullptr;
    // The walk goes breadth first, so of several objects with the same name the one nearest to the
    // content item is returned.
    QList<QObject*> queue{window->contentItem()};
    while (!queue.isEmpty()) {
        QObject* object = queue.takeFirst();
        if (object->objectName() == objectName)
            return object;
        queue.append(object->children());
        // Both kinds of children are followed because an item's visual parent need not be its
        // QObject parent; either tree alone can miss it.
        if (auto* item = qobject_cast<QQuickItem*>(object)) {
            for (QQuickItem* child : item->childItems())
                queue.append(child);
        }
    }
    return e2e::findObject(objectName);
}

// Gives the numbers in the order in which the window lists its editors. Entries that hold no
// object are skipped, so the size can be used to wait for restored editors.
QStringList keypanelNumbers()
{
    QStringList numbers;
    const QVariantList docks = e2e::run(QStringLiteral("window.globalKpEditors")).toList();
    for (const QVariant& dock : docks) {
        if (QObject* object = dock.value<QObject*>())
            numbers << object->property("editorNumber").toString();
    }
    return numbers;
}

// A missing field gives an empty string, which differs from the --- of a header without an
// intercom.
QString fieldValue(const char* objectName)
{
    QObject* field = e2e::findObject(QString::fromLatin1(objectName));
    return field ? field->property("value").toString() : QString();
}

// entity() gives a raw address, which is usable here only because the window runs in the test's
// own process. The qobject_cast turns an object of another class into null.
ApplicationModel* appModel()
{
    return qobject_cast<ApplicationModel*>(reinterpret_cast<QObject*>(e2e::entity(QStringLiteral("appModel"))));
}

// Each test starts as a user does, once the window is drawn with its start
// layout.
class MainWindow : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running. The wait matters because the tests
    // count on the docks of the start layout, such as editor 100.
    void SetUp() override
    {
        ASSERT_NE(e2e::mainWindow(), nullptr);
        ASSERT_TRUE(e2e::waitFor(e2e::startLayoutPlaced)) << e2e::clientLog().toStdString();
    }
};

} // namespace

TEST_F(MainWindow, NumbersKeypanelEditorsAndKeepsRestoredNumbers)
{
    ASSERT_NE(e2e::mainWindow(), nullptr);
    EXPECT_EQ(e2e::mainWindow()->title(), QStringLiteral("ORVEL QUILL Intercom Management Suite"));
    // The default layout holds the first editor.
    EXPECT_EQ(keypanelNumbers(), QStringList{QStringLiteral("100")});
    // With -1 the window picks the number itself.
    e2e::run(QStringLiteral("window.addKeypanelWidget(-1)"));
    EXPECT_EQ(keypanelNumbers(), (QStringList{QStringLiteral("100"), QStringLiteral("101")}));
    EXPECT_TRUE(e2e::run(QStringLiteral("window.dockNamed('Keypanel Editor 101').isOpen")).toBool());

    // A workspace whose editors are 100 and 103.
    e2e::run(QStringLiteral("window.addKeypanelWidget(-1)"));
    // Editors 100 to 103 are now open. Closing 101 and 102 leaves a gap, so the saved workspace
    // shows whether numbers are restored or merely counted again.
    e2e::run(QStringLiteral("window.addKeypanelWidget(-1)"));
    e2e::run(QStringLiteral("window.dockNamed('Keypanel Editor 101').close()"));
    e2e::run(QStringLiteral("window.dockNamed('Keypanel Editor 102').close()"));
    e2e::run(QStringLiteral("workspaceActions.saveLayout('Two editors')"));
    ASSERT_TRUE(QFile::exists(e2e::home() + QStringLiteral("/.orvel/workspaces/Two editors.json")));

    // All editors go first, so the two that appear afterwards come from the file.
    e2e::run(QStringLiteral("window.deleteAllKpEditors()"));
    e2e::run(QStringLiteral("workspaceActions.loadLayout('Two editors')"));
    ASSERT_TRUE(e2e::waitFor([] { return keypanelNumbers().size() == 2; }));
    QStringList restored = keypanelNumbers();
    // The order of the restored editors is not part of what is checked, so the list is sorted
    // before the comparison.
    restored.sort();
    EXPECT_EQ(restored, (QStringList{QStringLiteral("100"), QStringLiteral("103")}));
    EXPECT_EQ(e2e::value(QStringLiteral("workspaceSettings"), "loadedLayout").toString(), QStringLiteral("Two editors"));

    // The next editor gets 102; the one after skips the restored 103.
    e2e::run(QStringLiteral("window.addKeypanelWidget(-1)"));
    e2e::run(QStringLiteral("window.addKeypanelWidget(-1)"));
    const QStringList numbers = keypanelNumbers();
    ASSERT_EQ(numbers.size(), 4);
    // 101 is free too, yet 102 is expected: numbering carries on from where it was and does not go
    // back to the lowest gap.
    EXPECT_EQ(numbers.mid(2), (QStringList{QStringLiteral("102"), QStringLiteral("104")}));
    EXPECT_TRUE(e2e::screenshot(QStringLiteral("main-window-four-keypanel-editors")));
}

TEST_F(MainWindow, HeaderShowsTheIntercomAndClosingWithPendingChangesAsksFirst)
{
    // Without an intercom the header shows dashes and saving is off; the same fields are read
    // again after connecting.
    EXPECT_EQ(fieldValue("intercomField"), QStringLiteral("---"));
    EXPECT_EQ(fieldValue("portsField"), QStringLiteral("---"));
    EXPECT_FALSE(e2e::findObject(QStringLiteral("saveShortcut"))->property("enabled").toBool());
    ASSERT_TRUE(e2e::connectIntercom(QStringLiteral("mockdata"))) << e2e::clientLog().toStdString();

    // The fields fill some time after the connect call. The intercom field is the one waited for,
    // and the rest of the header is then read without waiting.
    ASSERT_TRUE(e2e::waitFor([] { return fieldValue("intercomField") != QStringLiteral("---"); }));
    EXPECT_NE(fieldValue("portsField"), QStringLiteral("---"));
    EXPECT_EQ(fieldValue("bridgeField"), QStringLiteral("CONNECTED"));
    EXPECT_EQ(e2e::findObject(QStringLiteral("connectButton"))->property("statusText").toString(), QStringLiteral("Online"));
    EXPECT_TRUE(e2e::findObject(QStringLiteral("saveShortcut"))->property("enabled").toBool());
    EXPECT_TRUE(e2e::screenshot(QStringLiteral("main-window-connected")));

    // Closing the window (or Exit from the menu) with pending changes leaves it open.
    appModel()->setPendingChangesCount(2);
    // Both ways of closing must end in the same state. The flag and the status are put back on
    // each pass, as otherwise the second gesture would pass on what the first one left behind.
    for (const char* gesture : {"window.close()", "window.exitApplication()"}) {
        appModel()->setIsClosing(false);
        appModel()->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);
        e2e::run(QString::fromLatin1(gesture));
        // The condition is never true, so this just lets events run for 200 ms, time in which a
        // window that wrongly closes would disappear. The result is ignored on purpose.
        e2e::waitFor([] { return false; }, 200ms);
        EXPECT_TRUE(e2e::mainWindow()->isVisible()) << gesture;
        EXPECT_TRUE(appModel()->isClosing()) << gesture;
        // The close is held back, not dropped: the window stays visible while the model says that
        // it is closing and disconnecting.
        EXPECT_EQ(appModel()->intercomConnectionStatus(), IntercomConnectionState::DISCONNECTING) << gesture;
    }
    // The flag and the pending changes are cleared so that they do not hold up a later close.
    appModel()->setIsClosing(false);
    appModel()->setPendingChangesCount(0);
}

TEST_F(MainWindow, TypeThirteenDisablesItsEditorsShortcutsAndToggles)
{
    auto* active = qobject_cast<IntercomDevice*>(reinterpret_cast<QObject*>(e2e::entity(QStringLiteral("activeIntercom"))));
    ASSERT_NE(active, nullptr);
    active->setIntercomType(IntercomDeviceType::TARN);
    // Gives the QML bindings time to follow the new type before the properties are read.
    e2e::waitFor([] { return false; }, 50ms);
    EXPECT_FALSE(e2e::findObject(QStringLiteral("ifbSpecialListShortcut"))->property("enabled").toBool());
    EXPECT_FALSE(e2e::findObject(QStringLiteral("assignmentGroupShortcut"))->property("enabled").toBool());
    EXPECT_FALSE(e2e::findObject(QStringLiteral("ifbslToggle"))->property("visible").toBool());
    // The script's value is that of its last expression, so one call both asks for the focus and
    // reads the dock. Calling the function directly goes past the disabled shortcut and checks
    // that the function itself leaves the dock closed.
    EXPECT_FALSE(e2e::run(QStringLiteral("window.setIFBSLFocus(); window.dockNamed('IFB SL Editor').isOpen")).toBool());
    // Going back to another type must enable the shortcut again, so the state follows the type
    // both ways.
    active->setIntercomType(IntercomDeviceType::HALVO);
    e2e::waitFor([] { return false; }, 50ms);
    EXPECT_TRUE(e2e::findObject(QStringLiteral("ifbSpecialListShortcut"))->property("enabled").toBool());
}

TEST_F(MainWindow, WorkspaceDialogsRefuseUnusableNamesAndSaveGoodOnes)
{
    auto* vs = qobject_cast<VisualStateModel*>(reinterpret_cast<QObject*>(e2e::entity(QStringLiteral("vsModel"))));
    ASSERT_NE(vs, nullptr);
    // The popup is driven by this flag and its content may come later, so its name field is waited
    // for before the other parts are looked up.
    vs->setIsWorkspacesSavePopupVisible(true);
    ASSERT_TRUE(e2e::waitFor([] { return findAnywhere(QStringLiteral("workspaceNameField")) != nullptr; }));
    QObject* field = findAnywhere(QStringLiteral("workspaceNameField"));
    QObject* save = findAnywhere(QStringLiteral("workspaceSaveButton"));
    QObject* problem = findAnywhere(QStringLiteral("workspaceNameProblem"));
    // The three objects are used without further checks below, so a missing one has to end the
    // test here.
    ASSERT_TRUE(field && save && problem);

    // The first name would climb out of the workspaces folder, the second would point into a
    // subfolder and the third would make a hidden file. For each, the button is off and the
    // problem text is shown.
    for (const char* bad : {"../outside", "a/b", ".hidden"}) {
        field->setProperty("text", QString::fromLatin1(bad));
        EXPECT_FALSE(save->property("enabled").toBool()) << bad;
        EXPECT_TRUE(problem->property("visible").toBool()) << bad;
    }
    EXPECT_TRUE(e2e::screenshot(QStringLiteral("workspaces-save-popup-refused-name")));
    field->setProperty("text", QStringLiteral("Evening show"));
    // Checked before the click, because invoking the signal by name does not go through the mouse
    // and works on a disabled button too.
    EXPECT_TRUE(save->property("enabled").toBool());
    QMetaObject::invokeMethod(save, "clicked");
    // The file's appearance is the sign that the save went through; its name is the text typed,
    // with the spaces kept.
    ASSERT_TRUE(e2e::waitFor([] {
        return QFile::exists(e2e::home() + QStringLiteral("/.orvel/workspaces/Evening show.json"));
    }));
    EXPECT_EQ(e2e::value(QStringLiteral("workspaceSettings"), "loadedLayout").toString(), QStringLiteral("Evening show"));
    // This is where ../outside would have ended up, one folder above the workspaces.
    EXPECT_FALSE(QFile::exists(e2e::home() + QStringLiteral("/.orvel/outside.json")));

    // A workspace that cannot be restored names itself in the error dialog.
    e2e::run(QStringLiteral("workspaceActions.loadLayout('Missing')"));
    // No workspace called Missing was saved, so loading it has to fail; the dialog's text is made
    // on demand and therefore waited for.
    ASSERT_TRUE(e2e::waitFor([] { return findAnywhere(QStringLiteral("workspaceErrorText")) != nullptr; }));
    EXPECT_EQ(findAnywhere(QStringLiteral("workspaceErrorText"))->property("text").toString(),
              QStringLiteral("Workspace Missing failed to open."));
    EXPECT_TRUE(e2e::screenshot(QStringLiteral("workspaces-error-dialog")));

    // The menus open without a QML warning.
    vs->setIsWorkspacesErrorDialogVisible(false);
    e2e::run(QStringLiteral("window.contentItem"));
    QObject* menuButton = findAnywhere(QStringLiteral("workspacesButton"));
    ASSERT_NE(menuButton, nullptr);
    // The menu is made as it first opens.
    EXPECT_EQ(menuButton->property("menu").value<QObject*>(), nullptr);
    QMetaObject::invokeMethod(menuButton, "openMenu");
    // The property is read again right after openMenu, so the menu has to exist by the time that
    // call returns.
    QObject* menu = menuButton->property("menu").value<QObject*>();
    ASSERT_NE(menu, nullptr);
    // A Qt Quick popup reports opened only after its opening transition, so the screenshot shows
    // the finished menu.
    ASSERT_TRUE(e2e::waitFor([&] { return menu->property("opened").toBool(); }));
    EXPECT_TRUE(e2e::screenshot(QStringLiteral("workspaces-menu")));
    QMetaObject::invokeMethod(menu, "close");
    // QML warnings name the file they come from, so a path below qrc:/qml/ in the log reveals one.
    EXPECT_FALSE(e2e::clientLog().contains(QStringLiteral("qrc:/qml/"))) << e2e::clientLog().toStdString();
}

// On a fresh HOME (no presets folder) every factory preset tile of the
// workspaces menu arranges the docks it sketches, with no error dialog.
TEST_F(MainWindow, FactoryPresetTilesWorkOnAFreshHome)
{
    // The test means something only while this folder is absent: the presets have to load without
    // it. The same check at the end shows that loading did not create it.
    ASSERT_FALSE(QFile::exists(e2e::home() + QStringLiteral("/.orvel/workspaces/factory presets")));
    auto* vs = qobject_cast<VisualStateModel*>(reinterpret_cast<QObject*>(e2e::entity(QStringLiteral("vsModel"))));
    ASSERT_NE(vs, nullptr);
    QObject* menuButton = findAnywhere(QStringLiteral("workspacesButton"));
    ASSERT_NE(menuButton, nullptr);
    QMetaObject::invokeMethod(menuButton, "openMenu");
    QObject* menu = menuButton->property("menu").value<QObject*>();
    ASSERT_NE(menu, nullptr);
    // Docks are looked up by title, so the titles used below must match those of the window
    // exactly.
    const auto isOpen = [](const QString& dock) {
        return e2e::run(QStringLiteral("window.dockNamed('%1').isOpen").arg(dock)).toBool();
    };
    // What each tile must leave open. Properties is open and the IFB editor closed in all four, so
    // those two are checked in the loop without a column.
    const struct {
        int number;
        bool intercomManager;
        bool partyLineEditor;
        QStringList keypanels;
    } presets[] = {
        {1, true, false, {QStringLiteral("100")}},
        {2, false, false, {QStringLiteral("100"), QStringLiteral("101")}},
        {3, true, true, {QStringLiteral("100")}},
        {4, true, true, {QStringLiteral("100"), QStringLiteral("101")}},
    };
    // The presets run one after another on the same window. The number of keypanel editors goes 1,
    // 2, 1, 2, so loading has to remove editors as well as add them.
    for (const auto& preset : presets) {
        SCOPED_TRACE(preset.number);
        // Choosing a tile closes the menu, so it is opened again on each pass; on the first it is
        // already opening and the call changes nothing.
        QMetaObject::invokeMethod(menu, "open");
        ASSERT_TRUE(e2e::waitFor([&] { return menu->property("opened").toBool(); }));
        QObject* tile = findAnywhere(QStringLiteral("factoryPresetTile%1").arg(preset.number));
        ASSERT_NE(tile, nullptr);
        QMetaObject::invokeMethod(tile, "clicked");
        // The doubled backslash is a single one in the string, giving for the first tile factory
        // presets\factoryPreset1. The name is a label with a backslash in it, not a path with
        // slashes.
        const QString name = QStringLiteral("factory presets\\factoryPreset%1").arg(preset.number);
        // Each preset has its own name, so the wait cannot be satisfied by the value the preceding
        // pass left.
        ASSERT_TRUE(e2e::waitFor([&] {
            return e2e::value(QStringLiteral("workspaceSettings"), "loadedLayout").toString() == name;
        })) << e2e::clientLog().toStdString();
        // visible turns false only after the closing transition, so the next pass does not open a
        // menu that is still on its way out.
        ASSERT_TRUE(e2e::waitFor([&] { return !menu->property("visible").toBool(); }));
        EXPECT_FALSE(vs->isWorkspacesErrorDialogVisible());
        EXPECT_EQ(isOpen(QStringLiteral("Intercom Manager")), preset.intercomManager);
        EXPECT_EQ(isOpen(QStringLiteral("PL Editor")), preset.partyLineEditor);
        EXPECT_TRUE(isOpen(QStringLiteral("Properties")));
        EXPECT_FALSE(isOpen(QStringLiteral("IFB Editor")));
        QStringList numbers = keypanelNumbers();
        numbers.sort();
        // An exact comparison: an editor left over from the preceding preset fails it just as a
        // missing one does.
        EXPECT_EQ(numbers, preset.keypanels);
        for (const QString& number : preset.keypanels)
            EXPECT_TRUE(isOpen(QStringLiteral("Keypanel Editor ") + number)) << number.toStdString();
        EXPECT_TRUE(e2e::screenshot(QStringLiteral("workspace-factory-preset-%1").arg(preset.number)));
    }
    // The presets are read, never written.
    EXPECT_FALSE(QFile::exists(e2e::home() + QStringLiteral("/.orvel/workspaces/factory presets")));
    EXPECT_FALSE(e2e::clientLog().contains(QStringLiteral("qrc:/qml/"))) << e2e::clientLog().toStdString();
}

// One header state and what must be seen in it. The file name field has no column because its
// visibility equals fileMode.
struct HeaderCase {
    IntercomConnectionState::Type status;
    bool fileMode;
    const char* connectText;
    const char* lamp;
    bool saveEnabled;
};

TEST_F(MainWindow, HeaderFollowsTheConnectionAndFileState)
{
    // The green lamp and the Online text need a connection outside file mode. In the last row the
    // status is also CONNECTED, but file mode turns the text back to Connect and the lamp grey,
    // while saving stays enabled.
    const HeaderCase cases[] = {
        {IntercomConnectionState::DISCONNECTED, false, "Connect", "#e10014", false},
        {IntercomConnectionState::UNKNOWN, false, "Connect", "#e10014", false},
        {IntercomConnectionState::CONNECTING, false, "Connecting", "#e10014", false},
        {IntercomConnectionState::CONNECTED, false, "Online", "#77be1e", true},
        {IntercomConnectionState::DISCONNECTING, false, "Disconnecting", "#e10014", false},
        {IntercomConnectionState::CONNECTED, true, "Connect", "#a0a0a0", true},
    };
    auto* fileMode = qobject_cast<FileModeModel*>(reinterpret_cast<QObject*>(e2e::entity(QStringLiteral("fileModeModel"))));
    ASSERT_NE(fileMode, nullptr);
    for (const HeaderCase& c : cases) {
        // All three inputs are set on every pass, since the preceding one ended with three pending
        // changes and perhaps another mode.
        appModel()->setIntercomConnectionStatus(c.status);
        fileMode->setIsInFileMode(c.fileMode);
        appModel()->setPendingChangesCount(0);
        e2e::waitFor([] { return false; }, 50ms);
        // The status enters the label as its number, with file added in file mode, so the two
        // CONNECTED rows can be told apart in a failure message.
        const std::string label = std::to_string(c.status) + (c.fileMode ? " file" : "");
        EXPECT_EQ(e2e::findObject(QStringLiteral("connectButton"))->property("statusText").toString(),
                  QString::fromLatin1(c.connectText)) << label;
        // QColor::name() gives lower case #rrggbb, so the colours in the table have to be written
        // that way.
        EXPECT_EQ(e2e::findObject(QStringLiteral("statusLamp"))->property("color").value<QColor>().name(),
                  QString::fromLatin1(c.lamp)) << label;
        EXPECT_EQ(e2e::findObject(QStringLiteral("fileNameField"))->property("visible").toBool(), c.fileMode) << label;
        EXPECT_EQ(e2e::findObject(QStringLiteral("saveButton"))->property("enabled").toBool(), c.saveEnabled) << label;
        EXPECT_EQ(e2e::findObject(QStringLiteral("saveShortcut"))->property("enabled").toBool(), c.saveEnabled) << label;
        EXPECT_FALSE(e2e::findObject(QStringLiteral("resetButton"))->property("visible").toBool()) << label;

        // The second half of the pass changes nothing but the count, so the reset button appearing
        // is due to the pending changes alone.
        appModel()->setPendingChangesCount(3);
        e2e::waitFor([] { return false; }, 50ms);
        EXPECT_TRUE(e2e::findObject(QStringLiteral("resetButton"))->property("visible").toBool()) << label;
        // Sending all stays off in file mode, whatever is pending.
        EXPECT_EQ(e2e::findObject(QStringLiteral("updateAllButton"))->property("enabled").toBool(), !c.fileMode) << label;
    }
    // The last row is the file mode one, so that is the state in the picture.
    EXPECT_TRUE(e2e::screenshot(QStringLiteral("main-window-header-file-mode")));
    // Puts the models back to a disconnected header with nothing pending.
    appModel()->setPendingChangesCount(0);
    fileMode->setIsInFileMode(false);
    appModel()->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
}

TEST_F(MainWindow, RecentIntercomsHideTheConnectedOneAndConnectOnReturn)
{
    // Here the entities come typed from the application's context, which also builds the history
    // entries below.
    auto* context = e2e::application().entityContext();
    auto* settings = context->getByAlias<ApplicationSettings>(QStringLiteral("applicationSettings"));
    auto* active = context->getByAlias<IntercomDevice>(QStringLiteral("activeIntercom"));
    ASSERT_TRUE(settings && active);
    // Only this test's entries (an earlier connection may have added one).
    settings->intercomConnectionHistoryEntrys()->clear();
    // The timestamps set the order: 200 is more recent than 100, so Studio A is the first row once
    // both are listed.
    const struct {
        const char* name;
        const char* address;
        const char* partner;
        quint64 when;
    } entries[] = {{"Studio A", "10.0.0.1", "0.0.0.0", 200}, {"Studio B", "matrix-02", "10.0.0.9", 100}};
    for (const auto& e : entries) {
        auto entry = context->build<IntercomConnectionHistoryEntry>();
        entry->setIntercomName(QString::fromLatin1(e.name));
        entry->setConnectionString(QString::fromLatin1(e.address));
        entry->setPartnerConnectionString(QString::fromLatin1(e.partner));
        entry->setLastConnectionTimestamp(e.when);
        settings->intercomConnectionHistoryEntrys()->append(entry);
    }
    // This equals Studio A's address, which makes that entry the connected intercom and leaves one
    // row in the list.
    active->setConnectionString(QStringLiteral("10.0.0.1"));
    appModel()->setIntercomConnectionStatus(IntercomConnectionState::CONNECTED);

    // The popup is made as it first opens.
    EXPECT_EQ(findAnywhere(QStringLiteral("recentIntercomsPopup")), nullptr);
    QMetaObject::invokeMethod(findAnywhere(QStringLiteral("mainHeader")), "openRecentIntercoms");
    QObject* popup = findAnywhere(QStringLiteral("recentIntercomsPopup"));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(e2e::waitFor([&] { return popup->property("opened").toBool(); }));
    QObject* list = findAnywhere(QStringLiteral("recentIntercomsList"));
    ASSERT_NE(list, nullptr);
    // The connected intercom is not offered.
    EXPECT_TRUE(e2e::waitFor([&] { return list->property("count").toInt() == 1; }));
    // No row is chosen when the popup opens, so the first Down has to move from -1 to 0.
    EXPECT_EQ(list->property("currentIndex").toInt(), -1);

    // With nothing connected Studio A is offered again, and the list grows while the popup is
    // open.
    appModel()->setIntercomConnectionStatus(IntercomConnectionState::DISCONNECTED);
    EXPECT_TRUE(e2e::waitFor([&] { return list->property("count").toInt() == 2; }));
    EXPECT_TRUE(e2e::screenshot(QStringLiteral("recent-intercoms-popup")));

    // Down moves from no row to the first, not beyond the last; Return connects.
    QQuickWindow* window = e2e::mainWindow();
    // With two rows the index goes from -1 to 0, 1, 1 and back to 0. Had the third Down run past
    // the last row to 2, the Up would end on 1 and the check below would fail.
    for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &press);
    }
    EXPECT_EQ(list->property("currentIndex").toInt(), 0);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so no waiting is needed between the presses;
    // only the popup's closing is waited for.
    QCoreApplication::sendEvent(window, &enter);
    EXPECT_TRUE(e2e::waitFor([&] { return !popup->property("opened").toBool(); }));
    // Most recent first: Studio A, picked while disconnected, connects at once.
    EXPECT_EQ(appModel()->intercomConnectionStatus(), IntercomConnectionState::CONNECTING);
    EXPECT_EQ(active->connectionString(), QStringLiteral("10.0.0.1"));
}

TEST_F(MainWindow, MenuOpensBelowItsButtonWhichWaitsMeanwhile)
{
    QObject* button = findAnywhere(QStringLiteral("mainHamburgerMenuButton"));
    ASSERT_NE(button, nullptr);
    QMetaObject::invokeMethod(button, "openMenu");
    QObject* menu = button->property("menu").value<QObject*>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(e2e::waitFor([&] { return menu->property("opened").toBool(); }));
    // The button is off while its menu is open, so a second press cannot ask for the menu again.
    EXPECT_FALSE(button->property("enabled").toBool());
    EXPECT_TRUE(e2e::screenshot(QStringLiteral("main-window-menu")));
    QMetaObject::invokeMethod(menu, "close");
    // The button is looked at only after the menu has gone entirely, closing transition included.
    ASSERT_TRUE(e2e::waitFor([&] { return !menu->property("visible").toBool(); }));
    EXPECT_TRUE(button->property("enabled").toBool());
    EXPECT_FALSE(e2e::clientLog().contains(QStringLiteral("qrc:/qml/"))) << e2e::clientLog().toStdString();
}

// A keypanel editor whose content is built late (a new view model for it, as
// after a connect) takes the keyboard only from itself or from nothing: the
// keyboard the user put in another dock stays there.
TEST_F(MainWindow, AnEditorsLateContentLeavesTheKeyboardWhereTheUserPutIt)
{
    ASSERT_TRUE(e2e::connectIntercom(QStringLiteral("mockdata")));
    QQuickWindow* window = e2e::mainWindow();
    ASSERT_NE(window, nullptr);
    // The start of a script: member names such as .activeFocus are appended to it, and each run
    // looks the dock up anew.
    const QString editor = QStringLiteral("window.dockNamed('Keypanel Editor 100').editor");
    // Evaluated on every call, because the object behind it is replaced during the test.
    const auto viewModel = [&] { return e2e::run(editor + QStringLiteral(".editorViewModel")).value<QObject*>(); };
    // Has the view model of editor 100 made anew and waits until the editor holds a different one.
    // The old pointer is only compared, never followed, as its object may be gone by then.
    const auto contentBuiltAgain = [&] {
        QObject* before = viewModel();
        e2e::run(QStringLiteral("appActions.createNewKeyPanel(100)"));
        return e2e::waitFor([&] { return viewModel() != nullptr && viewModel() != before; });
    };
    ASSERT_TRUE(e2e::waitFor([&] { return viewModel() != nullptr; }));
    // The user starts once the connection's notice has come and closed
    // itself: its close hands the keyboard to the keypanel editor, which
    // would take it from the search field the test puts it in.
    const auto noticeShown = [] {
        return e2e::value(QStringLiteral("vsModel"), "isIntercomConnectSuccessWindowVisible").toBool();
    };
    // The notice is first awaited and only then its end: waiting just for it to be hidden could
    // succeed before it had appeared.
    ASSERT_TRUE(e2e::waitFor(noticeShown));
    ASSERT_TRUE(e2e::waitFor([&] { return !noticeShown() && e2e::run(editor + QStringLiteral(".activeFocus")).toBool(); }));

    e2e::run(QStringLiteral("window.focusIntercomManagerSearch()"));
    // The focus lands on the text input itself. It is recognised by class name because that class
    // is not part of Qt's public C++ headers.
    ASSERT_TRUE(e2e::waitFor([&] {
        QQuickItem* at = window->activeFocusItem();
        return at != nullptr && at->inherits("QQuickTextInput");
    }));
    QQuickItem* search = window->activeFocusItem();
    ASSERT_TRUE(contentBuiltAgain());
    // The same item, not just some text input, must still have the focus after the rebuild.
    EXPECT_EQ(window->activeFocusItem(), search);

    // Handed to the editor (as the connect's success dialog does), it stays
    // in the editor.
    e2e::run(QStringLiteral("window.setKpFocus()"));
    // The editor must have the focus before its content is replaced, or the last check would not
    // show that it was kept.
    ASSERT_TRUE(e2e::waitFor([&] { return e2e::run(editor + QStringLiteral(".activeFocus")).toBool(); }));
    ASSERT_TRUE(contentBuiltAgain());
    // Asked of the editor as a whole and not of one remembered item, since the rebuild may replace
    // what lies inside it.
    EXPECT_TRUE(e2e::run(editor + QStringLiteral(".activeFocus")).toBool());
}
