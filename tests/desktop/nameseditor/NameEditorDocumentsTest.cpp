// Every names editor document loads offscreen with the client's real
// registrations, the start-up singletons and the names editor's handler, with
// no QML warning; each is rendered to <build>/screenshots/ for review. A few
// gestures go through the documents to the handler and back.

#include "NameEditorFixture.h"
#include "../Screenshot.h"

#include "app/QmlRegistration.h"
#include "app/RegisteredTypes.h"

#include <velmoclient/QmlEntityProxy.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>
#include <memory>

using namespace zorvan_desktopclient;

namespace {

// The search's rows the names table shows (the table itself holds only the
// rows in view).
int searchRows(QObject* table)
{
    // A null table, or a model that is not a QObject, gives -1. No test expects that count, so a
    // wait on it times out instead of passing by accident.
    QObject* window = table ? table->property("model").value<QObject*>() : nullptr;
    return window ? window->property("sourceRowCount").toInt() : -1;
}

// A Qt message handler is a plain function with no object behind it, so the handler and the tests
// meet in this one static list. It outlives each fixture and has to be cleared by whoever starts a
// new check.
QStringList& warnings()
{
    static QStringList list;
    return list;
}

void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Warnings, critical and fatal messages are kept. Nothing is passed on to the earlier handler,
    // so while this one is installed a message shows up only where a test prints the joined list.
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings() << message;
}

// Types text into the focused item of a window, one key event per character.
void typeText(QWindow* window, const QString& text)
{
    for (const QChar ch : text) {
        // Qt numbers its letter keys by the upper-case ASCII code, so 'a' goes out as 0x41,
        // Qt::Key_A. A character such as 'é' has no such code here and goes out as Key_unknown;
        // the field then has only the event's text to go by.
        const QChar upper = ch.toUpper();
        const auto key = upper.unicode() < 0x80 ? static_cast<Qt::Key>(upper.unicode()) : Qt::Key_unknown;
        // The text is given apart from the key, so the case survives without a Shift modifier: "S"
        // and "s" share a key but arrive as typed.
        QTest::sendKeyEvent(QTest::Press, window, key, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, window, key, QString(ch), Qt::NoModifier);
    }
}

// Waits (running events) until the condition holds; QTest's own QTRY macros
// report to QTest, not to this framework, so they would never fail a test here.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 3000)
{
    // A timeout only returns false. The caller has to wrap the call in EXPECT_TRUE or ASSERT_TRUE,
    // or the failure is lost.
    return QTest::qWaitFor(condition, timeoutMs);
}

// One QML object for load() to wrap in a window: the type's name, the folder under qrc:/qml/ to
// import it from, the text of its body, and whether it must be opened once created.
struct Document {
    const char* name;
    const char* folder;
    // QML source pasted into the object as it stands, so several bindings need semicolons between
    // them. It may name the context properties the fixture publishes, such as nameEditorVm. An
    // empty string adds nothing.
    const char* bindings;
    bool popup;
};

// Tests pick entries by position: 0 is the whole editor, 1 the table view and 11 the duplicates
// dialog. Add new entries at the end, or change those indexes too.
const Document documents[] = {
    {"NameEditor", "nameseditor", "anchors.fill: parent", false},
    {"NameEditorTableView", "nameseditor", "anchors.fill: parent; viewModel: nameEditorVm; areUnicodeNamesAvailable: true; areInputNamesAvailable: true", false},
    {"NameEditorHeader", "nameseditor", "width: parent.width; viewModel: nameEditorVm", false},
    {"NameEditorToolBar", "nameseditor", "width: parent.width; viewModel: nameEditorVm; hasSelection: true; areUnicodeNamesAvailable: true", false},
    {"NameEditorSearchBar", "nameseditor", "width: 320; viewModel: nameEditorVm", false},
    {"NameEditorResourceButton", "nameseditor", "text: 'IFB SL'; selected: true; isChanged: true", false},
    {"EditNamePopup", "nameseditor", "targetObjectType: 1; editViewModel: nameEditorVm.editNameVm", true},
    {"FilteredListWarningDialog", "dialogs", "", true},
    {"ResourceImportPendingChangesWarningDialog", "dialogs", "", true},
    {"ResourceChangeResultsDialog", "dialogs", "viewModel: nameEditorVm.changeResultLists", true},
    {"DuplicatesLoadingDialog", "dialogs", "", true},
    {"DuplicateDialog", "dialogs", "viewModel: nameEditorVm; editorWidth: 980; editorHeight: 640", true},
    {"ExportingToFileDialog", "dialogs", "title: 'Exporting to XLSX...'; contentText: 'Exporting to:'; filePath: '/home/user/names.xlsx'", true},
    {"ExportResultDialog", "dialogs", "exportedFilePath: '/home/user/<names>.xlsx'; exportedFileResult: true", true},
    {"CopyDuplicatesButton", "dialogs", "contentText: 'Copy list to clipboard'", false},
};

// Fills the models with five rows, publishes everything the documents look up by name, and only
// then starts collecting warnings. A test calls load() once the fixture stands, then reaches into
// the document through find().
class NameEditorDocuments : public NameEditorFixture {
public:
    NameEditorDocuments()
    {
        registerDocumentTypes();
        intercom()->setIsUnicodeSupported(true);
        intercom()->setIsInputAlphaEnabled(true);
        intercom()->setUsesSecondaryDescriptions(true);
        intercom()->setIntercomType(static_cast<IntercomDeviceType::Type>(10));
        const char* names[] = {"CAM1", "CAM2", "STUDIO", "DIR", "PROD"};
        // The tests' expected texts come from these values. For i = 1 the row has index 2, the
        // names CAM2, CAM2, CAM2_A and Ümlaut1, and the input name IN2. Only the third row
        // contains "STUD", so that search must leave one row.
        for (int i = 0; i < 5; ++i) {
            NameModel* r = addRow(0, i + 1, {names[i], names[i], QString::fromLatin1(names[i]) + "_A", QStringLiteral("Ümlaut%1").arg(i)},
                                  {}, {QStringLiteral("IN%1").arg(i + 1)});
            // The markup in the description is data: the duplicates test expects the tags back
            // unchanged in the copied text.
            resource(r)->setDescription(QStringLiteral("Camera <b>%1</b>").arg(i + 1));
            resource(r)->setIsScrollLocalSet(i % 2 == 0);
            rows.push_back(r);
        }
        // The second row stands for a row with one pending change. Its flag and the counters, here
        // and below, are set by hand, so they have to be kept in step with each other.
        resource(rows[1])->setAlpha_6_changed(true);
        rows[1]->intercomManagerItemViewModel()->setChangeCount(1);
        // This is the one row flagged as a duplicate, and the duplicates dialog test counts on
        // exactly one.
        rows[2]->setAlpha4_isDuplicate(true);
        app()->setResourcePendingChangesCount(1);
        app()->setPpNamePendingChangeCount(1);
        // Gives the change results dialog an entry to draw when the gallery test loads it.
        auto entry = context.build<ResourceChangeResultEntry>();
        entry->setResourceIndex(7);
        entry->setField(21);
        entry->setErrorCode(static_cast<ResourceChangeResultWarningCode::Type>(1));
        vm()->changeResultLists()->append(entry);
        // Delivers what the setters above may have queued before any document binds to the models.
        QCoreApplication::processEvents();

        actionObjects = makeActionObjects(&dispatcher);
        publishActionObjects(actionObjects, engine.rootContext());
        velmoclient::QmlEntityProxy::registerEntityProvider(engine.rootContext(), &context);
        // Names have to be in the root context before load() creates a document. A binding that
        // meets an unknown name logs a ReferenceError, which the tests count as a failure. The
        // context does not take ownership of the objects.
        engine.rootContext()->setContextProperty(QStringLiteral("nameEditorVm"), vm());
        engine.rootContext()->setContextProperty(QStringLiteral("helpPath"), QUrl());
        // The start-up singletons by alias, as the application publishes them.
        for (const QString& alias : context.aliases())
            engine.rootContext()->setContextProperty(alias, context.entityByAlias(alias));
        // The main window with the names editor's dock, as the documents read them.
        QQmlComponent window(&engine);
        window.setData("import QtQuick\nQtObject { property bool isMac: false; property bool kpsHidden: false;"
                       " property QtObject namesEditorDock: QtObject { property bool isFloating: false;"
                       " property int maximized: 0; function toggleMaximized() { ++maximized } } }",
                       QUrl(QStringLiteral("qrc:/names-test/Window.qml")));
        // create() hands the object to the caller, so mainWindow owns it and the context property
        // below merely points at it.
        mainWindow.reset(window.create());
        engine.rootContext()->setContextProperty(QStringLiteral("window"), mainWindow.get());
        // Installed last, so messages from the set-up above are not held against a document. The
        // clear() then drops what an earlier test left in the static list.
        previous = qInstallMessageHandler(collectWarnings);
        warnings().clear();
    }
    // The body of a destructor runs before the members go, so messages logged while the engine and
    // a remaining document are torn down reach the earlier handler, not the list.
    ~NameEditorDocuments() override { qInstallMessageHandler(previous); }

    // Loads the document in a window; null (and a failure) when it does not load.
    QQuickWindow* load(const Document& doc)
    {
        // The parts become the object's body, joined by semicolons. For EditNamePopup that is "id:
        // doc; objectName: 'doc'; Component.onCompleted: open(); targetObjectType: 1;
        // editViewModel: nameEditorVm.editNameVm". The fixed objectName is what find("doc") looks
        // for.
        QStringList parts{QStringLiteral("id: doc; objectName: 'doc'")};
        if (doc.popup)
            parts << QStringLiteral("Component.onCompleted: open()");
        if (*doc.bindings)
            parts << QLatin1String(doc.bindings);
        // The three values are filled in by one arg() call, in a single pass, so a percent sign
        // followed by a digit inside the bindings would not be taken for a placeholder.
        const QString source = QStringLiteral(
            "import QtQuick\nimport QtQuick.Controls\nimport \"qrc:/qml/%1\"\n"
            "ApplicationWindow { width: 1180; height: 620; visible: true; color: '#36393c'\n"
            "  %2 { %3 }\n}\n")
                                   .arg(QLatin1String(doc.folder), QLatin1String(doc.name), parts.join(QStringLiteral("; ")));
        component = std::make_unique<QQmlComponent>(&engine);
        // No file exists at this URL. It serves as the base address and puts the document's name
        // into error messages.
        component->setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/gallery/%1.qml").arg(doc.name)));
        // create() runs before reset() deletes the earlier root, so a test that loads several
        // documents should reset root between them, or two windows exist at once.
        root.reset(component->create());
        // ASSERT_TRUE cannot be used in a function that returns a value. The failure is recorded
        // here, the cast below passes the null on, and the caller has to stop on it.
        EXPECT_TRUE(root) << component->errorString().toStdString();
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        if (window) {
            // Key events and screenshots need a window that is really shown, so load() does not
            // return before the window is exposed or the wait has timed out.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        return window;
    }
    // Searches object children and, for items made by repeaters, visual children too.
    QObject* find(const char* objectName) const { return findIn(root.get(), QString::fromLatin1(objectName)); }
    // Returns the first match, depth first, or null. The object itself is tried, then its QObject
    // tree, then its visual children one by one.
    static QObject* findIn(QObject* object, const QString& name)
    {
        if (object == nullptr)
            return nullptr;
        if (object->objectName() == name)
            return object;
        if (QObject* found = object->findChild<QObject*>(name))
            return found;
        // Delegates of a repeater or a view may have a visual parent without being QObject
        // children of it, so findChild misses them. A window is entered through its content item;
        // an object that is neither window nor item ends the search.
        QList<QQuickItem*> items;
        if (auto* window = qobject_cast<QQuickWindow*>(object))
            items << window->contentItem();
        else if (auto* item = qobject_cast<QQuickItem*>(object))
            items = item->childItems();
        for (QQuickItem* child : items) {
            if (QObject* found = findIn(child, name))
                return found;
        }
        return nullptr;
    }
    void screenshot(QQuickWindow* window, const QString& name)
    {
        EXPECT_TRUE(saveScreenshot(window, QStringLiteral(SCREENSHOT_DIR), name));
    }

    QQmlEngine engine;
    std::unique_ptr<QObject> mainWindow;
    std::vector<std::unique_ptr<QObject>> actionObjects;
    std::unique_ptr<QQmlComponent> component;
    // Owns the loaded window. Pointers from find() into the document are dead after the next reset
    // or load.
    std::unique_ptr<QObject> root;
    // Plain pointers in the order the rows were added, so rows[1] is CAM2; the vector does not own
    // them.
    std::vector<NameModel*> rows;
    QtMessageHandler previous = nullptr;
};

TEST_F(NameEditorDocuments, EachDocumentLoadsWithoutWarningsAndRenders)
{
    for (const Document& doc : documents) {
        SCOPED_TRACE(doc.name);
        // Cleared for each document, so that a warning is reported under the name in the trace.
        warnings().clear();
        QQuickWindow* window = load(doc);
        ASSERT_TRUE(window);
        // The wait runs the event loop, so late bindings can still log a warning before the check.
        // Popups get longer than plain items before the picture is taken.
        QTest::qWait(doc.popup ? 250 : 80);
        screenshot(window, QString::fromLatin1(doc.name));
        // The document is destroyed before the list is checked, so a binding that complains during
        // teardown counts as well.
        root.reset();
        EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
    }
}

TEST_F(NameEditorDocuments, AFailedExportShowsThePathAndTheReasonAsPlainText)
{
    const Document failed{"ExportResultDialog", "dialogs",
                          "exportedFilePath: '/home/user/<b>names</b>.xlsx'; exportedFileResult: false; "
                          "exportedFileError: 'No space left on device <i>'",
                          true};
    QQuickWindow* window = load(failed);
    ASSERT_TRUE(window);
    QObject* text = find("resultText");
    ASSERT_TRUE(text);
    const QString shown = text->property("text").toString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Failed to export")));
    // The label's text must hold the entities, not the tags: "<b>" in the path becomes
    // "&lt;b&gt;", so a rich text label shows the characters instead of turning the name bold.
    EXPECT_TRUE(shown.contains(QStringLiteral("&lt;b&gt;names&lt;/b&gt;.xlsx"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("No space left on device &lt;i&gt;"))) << shown.toStdString();
    screenshot(window, QStringLiteral("ExportResultDialogFailed"));
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

TEST_F(NameEditorDocuments, EditorShowsTheRowsAndSearchesThroughTheHandler)
{
    QQuickWindow* window = load(documents[0]);
    ASSERT_TRUE(window);
    auto* table = find("nameTable");
    ASSERT_TRUE(table);
    EXPECT_TRUE(waitFor([&] { return searchRows(table) == 5; }));
    auto* search = qobject_cast<QQuickItem*>(find("searchInput"));
    ASSERT_TRUE(search);
    // Key events sent to a window go to its active focus item; without this the typed text would
    // not be sure to reach the search field.
    search->forceActiveFocus();
    typeText(window, QStringLiteral("STUD"));
    // Expected straight after the last key, since the events are delivered synchronously. The
    // filtered row count below is given time to follow.
    EXPECT_EQ(vm()->searchText(), QStringLiteral("STUD"));
    EXPECT_TRUE(waitFor([&] { return searchRows(table) == 1; }));
    screenshot(window, QStringLiteral("NameEditor-search"));
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

TEST_F(NameEditorDocuments, PopupEditsTheRowAndAppliesOnClose)
{
    QQuickWindow* window = load(documents[1]);
    ASSERT_TRUE(window);
    auto* tableView = find("doc");
    EXPECT_TRUE(waitFor([&] { return searchRows(find("nameTable")) == 5; }));
    // Double click on the 6-character name of the second row.
    QMetaObject::invokeMethod(tableView, "fillAndOpen", Q_ARG(QVariant, 1), Q_ARG(QVariant, 4));
    auto* popup = find("editNamePopup");
    ASSERT_TRUE(popup);
    // A Qt Quick popup turns visible before its enter transition ends and "opened" only
    // afterwards, so the test goes on with a finished popup.
    EXPECT_TRUE(waitFor([&] { return popup->property("opened").toBool(); }));
    auto* name6 = qobject_cast<QQuickItem*>(find("name6"));
    ASSERT_TRUE(name6);
    EXPECT_TRUE(waitFor([&] { return name6->hasActiveFocus(); }));
    // The row passed above counts from 0 and the label from 1, so row 1 has to show CAM2 and PP
    // 002.
    EXPECT_EQ(name6->property("text").toString(), QStringLiteral("CAM2"));
    EXPECT_EQ(find("rowLabel")->property("text").toString(), QStringLiteral("PP 002"));
    screenshot(window, QStringLiteral("EditNamePopup-open"));

    // Each keystroke goes to the handler; the waterfall shows in the fields at
    // once. The popup is a window of its own, which takes the keys.
    QWindow* popupWindow = QGuiApplication::modalWindow();
    ASSERT_TRUE(popupWindow);
    // Selects the old name, so that typing replaces CAM2 instead of adding to it. NEWCAM then
    // fills the six characters exactly.
    QTest::keyClick(popupWindow, Qt::Key_A, Qt::ControlModifier);
    typeText(popupWindow, QStringLiteral("NEWCAM"));
    EXPECT_EQ(copy()->alpha_6(), QStringLiteral("NEWCAM"));
    auto* name8 = find("name8");
    EXPECT_EQ(name8->property("text").toString(), QStringLiteral("CAM2_A"));
    // A character above 127 is refused by a 6-character field.
    typeText(popupWindow, QStringLiteral("é"));
    EXPECT_EQ(copy()->alpha_6(), QStringLiteral("NEWCAM"));

    // Dropped here so that the check below sees only what closing the popup sends.
    requests.clear();
    QTest::keyClick(popupWindow, Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return !popup->property("visible").toBool(); }));
    ASSERT_EQ(requestTypes(), std::vector<int>{48});
    // Only the edited field travels, although the row has other names too. The leading 1 is the
    // row's index 2 counted from 0.
    EXPECT_EQ(lastRecords(), (std::vector<std::string>{"1/0/0 alphas.alpha6=NEWCAM"}));
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

TEST_F(NameEditorDocuments, PasteOfThreeNamesThroughTheTable)
{
    QQuickWindow* window = load(documents[1]);
    ASSERT_TRUE(window);
    auto* tableView = find("doc");
    auto* table = qobject_cast<QQuickItem*>(find("nameTable"));
    EXPECT_TRUE(waitFor([&] { return searchRows(table) == 5; }));
    auto* selection = qvariant_cast<QItemSelectionModel*>(tableView->property("selectedItems"));
    ASSERT_TRUE(selection);
    // The current cell is where the paste begins: first row, column 3, which the records below
    // show to be the 4-character name.
    selection->setCurrentIndex(selection->model()->index(0, 3), QItemSelectionModel::ClearAndSelect);
    // Quotes follow the spreadsheet convention: the third cell, written "TH""R", is read as TH"R.
    // The closing line break must not produce a fourth record.
    QGuiApplication::clipboard()->setText(QStringLiteral("ONE\nTWO\n\"TH\"\"R\"\n"));
    table->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    // Three rows go out together in one request, not one request for each row.
    ASSERT_EQ(requestTypes(), std::vector<int>{48});
    EXPECT_EQ(lastRecords(), (std::vector<std::string>{"0/0/0 alphas.alpha4=ONE", "1/0/0 alphas.alpha4=TWO",
                                                       "2/0/0 alphas.alpha4=TH\"R"}));
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

} // namespace

namespace {

// While the search hides rows, a paste of several lines asks first; one line does not.
TEST_F(NameEditorDocuments, PasteIntoAFilteredTableAsksFirst)
{
    QQuickWindow* window = load(documents[1]);
    ASSERT_TRUE(window);
    auto* tableView = find("doc");
    auto* table = qobject_cast<QQuickItem*>(find("nameTable"));
    vm()->setSearchText(QStringLiteral("DIR"));
    // An assertion, because the next step depends on it: with the filter on, view row 0 is DIR;
    // without it, it would be CAM1 and the paste would hit another row.
    ASSERT_TRUE(waitFor([&] { return searchRows(table) == 1; }));
    auto* selection = qvariant_cast<QItemSelectionModel*>(tableView->property("selectedItems"));
    selection->setCurrentIndex(selection->model()->index(0, 3), QItemSelectionModel::ClearAndSelect);
    table->forceActiveFocus();

    QGuiApplication::clipboard()->setText(QStringLiteral("ONE\n"));
    QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    // View row 0 is DIR, the fourth row added, so the record must start with 3. This shows that
    // the paste maps the filtered row back to its own resource.
    EXPECT_EQ(lastRecords(), (std::vector<std::string>{"3/0/0 alphas.alpha4=ONE"}));

    requests.clear();
    // Four lines of text but three cells: the quoted one holds a line break of its own, so the
    // cells are A, "B still B" over two lines, and C.
    QGuiApplication::clipboard()->setText(QStringLiteral("A\n\"B\nstill B\"\nC"));
    QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    // Nothing may be sent until the user has answered.
    EXPECT_TRUE(requests.empty());
    QObject* warning = nullptr;
    // The dialog is looked up again on each poll, so it is found even if it is created only after
    // the paste.
    ASSERT_TRUE(waitFor([&] { warning = find("filteredListWarningDialog"); return warning && warning->property("opened").toBool(); }));
    screenshot(window, QStringLiteral("FilteredListWarningDialog-paste"));
    // Emits the button's signal directly, so the test does not depend on where the button lies.
    QMetaObject::invokeMethod(find("proceedButton"), "clicked");
    ASSERT_EQ(requestTypes(), std::vector<int>{48});
    EXPECT_EQ(lastRecords().size(), 2u); // rows 4 and 5 exist; the third line has no row
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

} // namespace

namespace {

// The duplicates dialog lists only rows with a duplicate name; its copy takes
// every shown column with the type text and no scroll enable.
TEST_F(NameEditorDocuments, DuplicatesDialogCopiesItsRows)
{
    // Set before the load, so the dialog is created with its flag already true.
    vs()->setIsDuplicatesDialogVisible(true);
    QQuickWindow* window = load(documents[11]);
    ASSERT_TRUE(window);
    auto* table = find("nameTable");
    ASSERT_TRUE(table);
    ASSERT_TRUE(waitFor([&] { return searchRows(table) == 1; }));
    QObject* copyButton = find("copyDuplicatesButton");
    ASSERT_TRUE(copyButton);
    QMetaObject::invokeMethod(copyButton, "click");
    // Cells are parted by tabs, and an empty cell keeps its place: the four tabs after IN3 enclose
    // three empty columns before the description. A single row ends without a line break.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("P-P\t3\tSTUDIO\tSTUDIO\tSTUDIO_A\tÜmlaut2\tIN3\t\t\t\tCamera <b>3</b>"));
    screenshot(window, QStringLiteral("DuplicateDialog-rows"));
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join('\n').toStdString();
}

} // namespace
