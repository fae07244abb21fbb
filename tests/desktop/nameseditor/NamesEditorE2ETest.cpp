// The names editor against the real bridge's simulated intercom ("mockdata"):
// the editor's document in the program's main window, a name edited in the
// table and through the popup, three names pasted; each edit comes back from
// the bridge as a pending change of the resource. The names workbook exported
// to a folder, edited by a second reader (Python's openpyxl) and imported back.

#include "ClientSession.h"

#include "AllEntities.h"
#include "api/BrimbleApiClient.h"
#include "app/Zorvan_desktopApplication.h"

#include <velmoclient/EntityContext.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMap>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace zorvan_desktopclient;

namespace {

// The search's rows the names table shows (the table itself holds only the
// rows in view).
int searchRows(QObject* table)
{
    QObject* window = table ? table->property("model").value<QObject*>() : nullptr;
    return window ? window->property("sourceRowCount").toInt() : -1;
}

velmoclient::EntityContext& context()
{
    return *e2e::application().entityContext();
}

KeyAssignmentResource* portResource(int number)
{
    NameModel* row = context().find<NameModel>([number](NameModel* r) {
        const auto resource = r->intercomManagerItemViewModel()->keyAssignmentResource();
        return resource->role() == 0 && resource->keyAssignmentIndex() == number;
    });
    return row ? row->intercomManagerItemViewModel()->keyAssignmentResource().data() : nullptr;
}

QObject* findIn(QObject* object, const QString& name)
{
    if (object == nullptr)
        return nullptr;
    if (object->objectName() == name)
        return object;
    if (QObject* found = object->findChild<QObject*>(name))
        return found;
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        for (QQuickItem* child : item->childItems()) {
            if (QObject* found = findIn(child, name))
                return found;
        }
    }
    return nullptr;
}

void typeText(QWindow* window, const QString& text)
{
    for (const QChar ch : text) {
        const QChar upper = ch.toUpper();
        const auto key = upper.unicode() < 0x80 ? static_cast<Qt::Key>(upper.unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, window, key, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, window, key, QString(ch), Qt::NoModifier);
    }
}

int portRows()
{
    int count = 0;
    context().find<NameModel>([&count](NameModel* r) {
        count += r->intercomManagerItemViewModel()->keyAssignmentResource()->role() == 0 ? 1 : 0;
        return false;
    });
    return count;
}

// The editor's dock content, as the main window loads it, showing ports.
QObject* openEditor()
{
    QQuickWindow* window = e2e::mainWindow();
    if (window == nullptr)
        return nullptr;
    const QVariant created = e2e::run(QStringLiteral(
        "Qt.createComponent('qrc:/qml/nameseditor/NameEditor.qml').createObject(window.contentItem, "
        "{ objectName: 'e2eNameEditor', width: window.width, height: window.height, z: 100 })"));
    auto* editor = qvariant_cast<QObject*>(created);
    if (editor == nullptr)
        return nullptr;
    e2e::run(QStringLiteral("nameEditorActions.nameEditorOpen()"));
    e2e::run(QStringLiteral("nameEditorActions.viewResourceType(0, 10)"));
    return editor;
}

// A second reader of the workbook: "read BOOK" prints the number of port
// rows and each port's 4-character name; "edit BOOK OUT NUMBER HEADER TEXT"
// writes a copy with one cell of the port's row changed.
const char* const WorkbookScript = R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[2])
sheet = book["PP"]
column = {str(cell.value): cell.column - 1 for cell in sheet[1]}
rows = [row for row in sheet.iter_rows(min_row=2) if row[0].value is not None]
if sys.argv[1] == "read":
    out = ["ports=%d" % len(rows)]
    out += ["%d=%s" % (row[0].value, row[column["Name 4"]].value or "") for row in rows]
    sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))
else:
    for row in rows:
        if row[0].value == int(sys.argv[4]):
            row[column[sys.argv[5]]].value = sys.argv[6]
    book.save(sys.argv[3])
)";

// The system's Python first: its package manager installs openpyxl there.
QString workbookPython()
{
    static const QString found = [] {
        for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
            QProcess python;
            python.start(candidate, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
            if (python.waitForFinished(60000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0)
                return candidate;
        }
        return QString();
    }();
    return found;
}

// The script's output as key=value pairs; empty when it failed.
QMap<QString, QString> runWorkbookScript(const QStringList& arguments)
{
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("workbook.py"));
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly) || file.write(WorkbookScript) < 0)
        return {};
    file.close();
    QProcess python;
    python.start(workbookPython(), QStringList{script} + arguments);
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        ADD_FAILURE() << "workbook script failed: " << python.readAllStandardError().toStdString();
        return {};
    }
    QMap<QString, QString> values;
    values.insert(QStringLiteral("ok"), QStringLiteral("1"));
    for (const QString& line : QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1));
    }
    return values;
}

// Exports the names workbook through the editor's action and waits for the
// client to have written it; true when the client reports it written.
bool exportWorkbook(NameEditorViewModel* vm, const QString& path)
{
    e2e::run(QStringLiteral("appActions.showExportResultDialog(false)"));
    e2e::run(QStringLiteral("nameEditorActions.exportNamesToXls('%1')").arg(path));
    if (!e2e::waitFor([vm] { return !vm->isExportedFileOperationPending(); })) {
        ADD_FAILURE() << "no export answer: " << e2e::clientLog().toStdString();
        return false;
    }
    if (!vm->exportedFileError().isEmpty())
        ADD_FAILURE() << vm->exportedFileError().toStdString();
    return vm->exportedFileResult();
}

} // namespace

TEST(NamesEditor, EditInTheTableAndThePopupAndPasteThreeNames)
{
    ASSERT_TRUE(e2e::waitForBridge()) << e2e::clientLog().toStdString();
    ASSERT_TRUE(e2e::connectIntercom(QStringLiteral("mockdata"))) << e2e::clientLog().toStdString();
    ASSERT_TRUE(e2e::waitFor([] { return portResource(5) != nullptr; })) << e2e::clientLog().toStdString();

    QQuickWindow* window = e2e::mainWindow();
    ASSERT_TRUE(window);
    // The user starts once the connection's dialog (a window of its own,
    // which takes the keys while it is shown) has come up after the intercom's
    // ports were drawn and closed itself.
    ASSERT_TRUE(e2e::waitFor([] {
        return !e2e::value(QStringLiteral("vsModel"), "isIntercomConnectSuccessWindowVisible").toBool()
               && QGuiApplication::modalWindow() == nullptr;
    }));
    QObject* editor = openEditor();
    ASSERT_TRUE(editor) << e2e::clientLog().toStdString();
    auto* table = qobject_cast<QQuickItem*>(findIn(editor, QStringLiteral("nameTable")));
    auto* tableView = findIn(editor, QStringLiteral("nameEditorTableView"));
    ASSERT_TRUE(table && tableView);
    ASSERT_TRUE(e2e::waitFor([&] { return searchRows(table) >= 5; }));
    e2e::screenshot(QStringLiteral("e2e-NamesEditor-open"));
    auto* selection = qvariant_cast<QItemSelectionModel*>(tableView->property("selectedItems"));
    ASSERT_TRUE(selection);

    // In the table: the 4-character name of port 1, pasted into its cell.
    selection->setCurrentIndex(selection->model()->index(0, 3), QItemSelectionModel::ClearAndSelect);
    table->forceActiveFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("TBL1"));
    QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(e2e::waitFor([] { return portResource(1)->alpha_4_changed(); })) << e2e::clientLog().toStdString();
    EXPECT_EQ(portResource(1)->alpha_4(), QStringLiteral("TBL1"));

    // Through the popup: the 6-character name of port 2.
    QMetaObject::invokeMethod(tableView, "fillAndOpen", Q_ARG(QVariant, 1), Q_ARG(QVariant, 4));
    auto* name6 = qobject_cast<QQuickItem*>(findIn(editor, QStringLiteral("name6")));
    ASSERT_TRUE(name6);
    ASSERT_TRUE(e2e::waitFor([&] { return name6->hasActiveFocus(); }));
    // The popup is a window of its own, which takes the keys.
    QQuickWindow* popupWindow = name6->window();
    QTest::keyClick(popupWindow, Qt::Key_A, Qt::ControlModifier);
    typeText(popupWindow, QStringLiteral("POPUP2"));
    e2e::screenshot(QStringLiteral("e2e-NamesEditor-popup"));
    QTest::keyClick(popupWindow, Qt::Key_Return);
    ASSERT_TRUE(e2e::waitFor([] { return portResource(2)->alpha_6_changed(); })) << e2e::clientLog().toStdString();
    EXPECT_EQ(portResource(2)->alpha_6(), QStringLiteral("POPUP2"));

    // Three names pasted from port 3 down.
    selection->setCurrentIndex(selection->model()->index(2, 3), QItemSelectionModel::ClearAndSelect);
    table->forceActiveFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("PST3\nPST4\nPST5\n"));
    QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(e2e::waitFor([] { return portResource(5)->alpha_4_changed(); })) << e2e::clientLog().toStdString();
    for (int number : {3, 4, 5}) {
        EXPECT_TRUE(portResource(number)->alpha_4_changed()) << number;
        EXPECT_EQ(portResource(number)->alpha_4(), QStringLiteral("PST%1").arg(number));
    }
    EXPECT_TRUE(e2e::waitFor([] { return e2e::value(QStringLiteral("appModel"), "resourcePendingChangesCount").toInt() > 0; }));
    // The table shows the names the bridge confirmed (its rows are read again
    // once the entities' signals of one turn of the event loop are in).
    QQuickItem* pasted = nullptr;
    QMetaObject::invokeMethod(table, "itemAtCell", Q_RETURN_ARG(QQuickItem*, pasted), Q_ARG(int, 3), Q_ARG(int, 4));
    ASSERT_TRUE(pasted);
    EXPECT_TRUE(e2e::waitFor([&] { return pasted->property("cellText").toString() == QStringLiteral("PST5"); }))
        << pasted->property("cellText").toString().toStdString();
    e2e::screenshot(QStringLiteral("e2e-NamesEditor-edited"));
}

TEST(NamesEditor, ExportTheWorkbookAndImportAnEditedCopy)
{
    if (workbookPython().isEmpty())
        GTEST_SKIP() << "python3 with openpyxl is not installed";
    ASSERT_TRUE(e2e::waitForBridge()) << e2e::clientLog().toStdString();
    ASSERT_TRUE(e2e::connectIntercom(QStringLiteral("mockdata"))) << e2e::clientLog().toStdString();
    ASSERT_TRUE(e2e::waitFor([] { return portResource(8) != nullptr; })) << e2e::clientLog().toStdString();
    QObject* editor = openEditor();
    ASSERT_TRUE(editor) << e2e::clientLog().toStdString();
    auto* vm = context().find<NameEditorViewModel>([](NameEditorViewModel*) { return true; });
    ASSERT_TRUE(vm);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // Exported whole: the second reader opens it and finds every port with
    // the names the client shows; no temporary file is left beside it.
    const QString exported = dir.filePath(QStringLiteral("names.xlsx"));
    ASSERT_TRUE(exportWorkbook(vm, exported));
    EXPECT_TRUE(e2e::waitFor([] { return e2e::value(QStringLiteral("vsModel"), "isExportResultDialogVisible").toBool(); }));
    e2e::screenshot(QStringLiteral("e2e-NamesEditor-exported"));
    e2e::run(QStringLiteral("appActions.showExportResultDialog(false)"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("names.xlsx")});
    const auto first = runWorkbookScript({QStringLiteral("read"), exported});
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first.value(QStringLiteral("ports")).toInt(), portRows());
    const QString name8 = portResource(8)->alpha_4();
    EXPECT_EQ(first.value(QStringLiteral("7")), portResource(7)->alpha_4());
    EXPECT_EQ(first.value(QStringLiteral("8")), name8);

    // A copy with port 7's 4-character name changed, imported: only that name
    // comes back from the bridge as a pending change.
    const QString edited = dir.filePath(QStringLiteral("edited.xlsx"));
    ASSERT_FALSE(runWorkbookScript({QStringLiteral("edit"), exported, edited, QStringLiteral("7"), QStringLiteral("Name 4"),
                                    QStringLiteral("XLS7")})
                     .isEmpty());
    e2e::run(QStringLiteral("nameEditorActions.importExcelNames('%1')").arg(edited));
    ASSERT_TRUE(e2e::waitFor([] { return portResource(7)->alpha_4_changed(); })) << e2e::clientLog().toStdString();
    EXPECT_EQ(portResource(7)->alpha_4(), QStringLiteral("XLS7"));
    EXPECT_EQ(portResource(8)->alpha_4(), name8);
    EXPECT_FALSE(portResource(8)->alpha_4_changed());
    EXPECT_TRUE(e2e::waitFor([] { return e2e::value(QStringLiteral("appModel"), "resourcePendingChangesCount").toInt() > 0; }));
    e2e::screenshot(QStringLiteral("e2e-NamesEditor-imported"));

    // The bridge holds the imported name: its next workbook carries it.
    const QString again = dir.filePath(QStringLiteral("again.xlsx"));
    ASSERT_TRUE(exportWorkbook(vm, again));
    const auto second = runWorkbookScript({QStringLiteral("read"), again});
    EXPECT_EQ(second.value(QStringLiteral("7")), QStringLiteral("XLS7"));
    EXPECT_EQ(second.value(QStringLiteral("8")), name8);

    // A name too long for its field: the bridge shortens it and says so, and
    // the results dialog shows that warning.
    const QString tooLong = dir.filePath(QStringLiteral("toolong.xlsx"));
    ASSERT_FALSE(runWorkbookScript({QStringLiteral("edit"), again, tooLong, QStringLiteral("8"), QStringLiteral("Name 4"),
                                    QStringLiteral("TOOLONG8")})
                     .isEmpty());
    e2e::run(QStringLiteral("nameEditorActions.importExcelNames('%1')").arg(tooLong));
    ASSERT_TRUE(e2e::waitFor([] { return portResource(8)->alpha_4_changed(); })) << e2e::clientLog().toStdString();
    EXPECT_EQ(portResource(8)->alpha_4(), QStringLiteral("TOOL"));
    ASSERT_TRUE(e2e::waitFor([] { return e2e::value(QStringLiteral("vsModel"), "isResourceChangeResultDialogVisible").toBool(); }));
    ASSERT_EQ(vm->changeResultLists()->count(), 1);
    const auto* entry = vm->changeResultLists()->list().at(0).data();
    EXPECT_EQ(entry->resourceIndex(), 8);
    EXPECT_EQ(entry->field(), 4);
    EXPECT_EQ(entry->errorCode(), ResourceChangeResultWarningCode::Warning_Trimmed);
    QObject* dialog = nullptr;
    ASSERT_TRUE(e2e::waitFor([&] { return (dialog = findIn(editor, QStringLiteral("resourceChangeResultsDialog"))) != nullptr; }));
    ASSERT_TRUE(dialog);
    auto* headline = findIn(dialog, QStringLiteral("headline"));
    ASSERT_TRUE(headline);
    EXPECT_EQ(headline->property("text").toString(), QStringLiteral("Import completed.  There is 1 warning or error."));
    e2e::screenshot(QStringLiteral("e2e-NamesEditor-import-warnings"));
}
