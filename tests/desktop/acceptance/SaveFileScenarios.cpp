// Saving as a user does it: the connected
// intercom to a new file by typing its name, working on the file offline,
// saving the edit and opening the file again.

#include "ClientSession.h"
#include "Scenario.h"

#include "../../support/FileRecordBytes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <string>
#include <string_view>

using namespace acceptance;

namespace {

// The folder the file dialogs start in on a fresh settings file.
QString intercomFiles()
{
    return e2e::home() + QStringLiteral("/Documents/Orvel/Intercom Files");
}

// Types a name into an open chooser and accepts it with its button.
void chooseByTyping(QQuickItem* chooser, const QString& name, const QString& acceptText)
{
    click(shown(QStringLiteral("chosenNameField"), chooser));
    type(name);
    click(shown(acceptText, chooser));
}

// The chooser is a window with one title bar, its own: the window system
// draws no frame around it (no second title bar above, no grip strip below).
void expectOneTitleBar(QQuickItem* chooser, const QString& title)
{
    QQuickWindow* window = chooser->window();
    EXPECT_TRUE(waitUntil([&] { return window->frameMargins().top() <= 4; }, 5s))
        << "the window system draws a title bar " << window->frameMargins().top() << " px high over the chooser's own";
    EXPECT_LE(window->frameMargins().bottom(), 4) << "the window system draws a strip along the chooser's bottom edge";
    expectShown(shown(title, chooser), chooser);
    // Its own drawing reaches its bottom edge: the buttons' bar ends there.
    const QRectF cancel = shownRect(shown(QStringLiteral("cancelButton"), chooser));
    EXPECT_LE(window->height() - cancel.bottom(), 20) << "the buttons end at " << cancel.bottom() << " of " << window->height();
}

class SavingFiles : public Scenario {};

} // namespace

TEST_F(SavingFiles, SavesToANewFileWorksOnItOfflineAndOpensItAgain)
{
    connectThroughDialog(QStringLiteral("mockdata"));

    // Ctrl+S while online saves a copy under a new name.
    key(Qt::Key_S, Qt::ControlModifier);
    expectDialogOnScreen(QStringLiteral("Save As"));
    Item chooser = dialog(QStringLiteral("Save As"));
    expectOneTitleBar(chooser, QStringLiteral("Save As"));
    EXPECT_EQ(shownText(shown(QStringLiteral("acceptButton"), chooser)->childItems().value(0)), QStringLiteral("Save"));
    EXPECT_EQ(shownText(shown(QStringLiteral("folderField"), chooser)), intercomFiles());
    expectShown(shown(QStringLiteral("No folders or matching files here"), chooser), chooser);
    click(shown(QStringLiteral("chosenNameField"), chooser));
    type(QStringLiteral("night show"));
    expectNoTextOverlap(chooser);
    step(QStringLiteral("name-typed"));
    click(shown(QStringLiteral("Save"), chooser));
    gone(chooser);

    Item question = dialog(QStringLiteral("SAVE INTERCOM AS FILE"));
    const QString file = intercomFiles() + QStringLiteral("/night show.korb");
    EXPECT_GT(QFileInfo(file).size(), 0) << file.toStdString();
    click(shown(QStringLiteral("Switch to File Mode (offline editing)"), question));
    click(shown(QStringLiteral("OK"), question));
    gone(question);
    // The file is opened as a user sees it: the result shows, then closes by itself.
    gone(dialog(QStringLiteral("Load File")));
    EXPECT_EQ(statusValue(QStringLiteral("fileNameField")), QStringLiteral("night show.korb"));
    step(QStringLiteral("file-mode"));

    // An edit in the file, saved with Ctrl+S.
    describePort(QStringLiteral("QX05"), QStringLiteral("QX05Desc"), QStringLiteral("Stage Left"));
    step(QStringLiteral("edited"));
    const QDateTime before = QFileInfo(file).lastModified();
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return QFileInfo(file).lastModified() != before; })) << "the file was not written again";
    EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("0"); }));

    // Opened again, the file holds the edit.
    key(Qt::Key_O, Qt::ControlModifier);
    Item opener = dialog(QStringLiteral("Open File"));
    expectOneTitleBar(opener, QStringLiteral("Open File"));
    EXPECT_EQ(shownText(shown(QStringLiteral("folderField"), opener)), intercomFiles());
    expectShown(shown(QStringLiteral("night show.korb"), opener), opener);
    step(QStringLiteral("open-dialog"));
    chooseByTyping(opener, QStringLiteral("night show"), QStringLiteral("Open"));
    gone(opener);
    gone(dialog(QStringLiteral("Load File")));
    EXPECT_EQ(statusValue(QStringLiteral("fileNameField")), QStringLiteral("night show.korb"));
    click(shown(QStringLiteral("QX05"), dock(QStringLiteral("Intercom Manager"))));
    expectShown(shown(QStringLiteral("Stage Left"), dock(QStringLiteral("Properties"))));
    step(QStringLiteral("reopened"));
}

TEST_F(SavingFiles, AsksBeforeReplacingAFile)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    QDir().mkpath(intercomFiles());
    QFile existing(intercomFiles() + QStringLiteral("/old.korb"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("kept");
    existing.close();

    key(Qt::Key_S, Qt::ControlModifier);
    Item chooser = dialog(QStringLiteral("Save As"));
    // The file is listed; choosing it fills in its name.
    click(shown(QStringLiteral("old.korb"), chooser));
    click(shown(QStringLiteral("Save"), chooser));
    Item question = dialog(QStringLiteral("Replace File?"));
    expectShown(question, chooser);
    step(QStringLiteral("asked"));
    // Not replaced: the chooser stays, the file keeps its bytes.
    click(shown(QStringLiteral("keepButton"), question));
    gone(question);
    expectShown(shown(QStringLiteral("Save"), chooser), chooser);
    EXPECT_EQ(QFileInfo(existing.fileName()).size(), 4);

    click(shown(QStringLiteral("Save"), chooser));
    click(shown(QStringLiteral("Replace"), dialog(QStringLiteral("Replace File?"))));
    gone(chooser);
    EXPECT_TRUE(waitUntil([&] { return QFileInfo(existing.fileName()).size() > 4; }));
    click(shown(QStringLiteral("OK"), dialog(QStringLiteral("SAVE INTERCOM AS FILE"))));
    step(QStringLiteral("replaced"));
}

TEST_F(SavingFiles, ExportsTheNamesToANewWorkbookByTypingItsName)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    click(shown(QStringLiteral("namesToggle"), header()));
    Item names = dock(QStringLiteral("Names Editor"));
    click(shown(QStringLiteral("Import/Export"), names));
    click(shown(QStringLiteral("Export all as .XLSX format")));

    expectDialogOnScreen(QStringLiteral("Save Excel Workbook As"));
    Item chooser = dialog(QStringLiteral("Save Excel Workbook As"));
    expectOneTitleBar(chooser, QStringLiteral("Save Excel Workbook As"));
    // At first in the user's documents folder.
    EXPECT_EQ(shownText(shown(QStringLiteral("folderField"), chooser)), e2e::home() + QStringLiteral("/Documents"));
    expectShown(shown(QStringLiteral("Excel Workbook (*.xlsx)"), chooser), chooser);
    step(QStringLiteral("chooser"));
    chooseByTyping(chooser, QStringLiteral("names"), QStringLiteral("Save"));
    gone(chooser);

    Item result = dialog(QStringLiteral("XLSX FILE EXPORT RESULT"));
    const QString workbook = e2e::home() + QStringLiteral("/Documents/names.xlsx");
    expectShown(shown(QStringLiteral("resultIcon"), result), result);
    EXPECT_EQ(shownText(shown(QStringLiteral("resultIcon"), result)), QStringLiteral("\u2714"));
    EXPECT_GT(QFileInfo(workbook).size(), 0) << workbook.toStdString();
    step(QStringLiteral("exported"));
}

// A workbook that brings a name its 8-bit fields cannot hold: the import's
// log says what was left out, the table shows what was kept, and the saved
// file's fields hold that, byte for byte.
TEST_F(SavingFiles, AnImportedNameIsSavedAsItsFieldsHoldIt)
{
    connectThroughDialog(QStringLiteral("mockdata"));
    // A file of its own, worked on offline.
    key(Qt::Key_S, Qt::ControlModifier);
    Item chooser = dialog(QStringLiteral("Save As"));
    chooseByTyping(chooser, QStringLiteral("imported names"), QStringLiteral("Save"));
    gone(chooser);
    Item question = dialog(QStringLiteral("SAVE INTERCOM AS FILE"));
    click(shown(QStringLiteral("Switch to File Mode (offline editing)"), question));
    click(shown(QStringLiteral("OK"), question));
    gone(question);
    gone(dialog(QStringLiteral("Load File")));
    const QString file = intercomFiles() + QStringLiteral("/imported names.korb");

    // Its names in a workbook, changed in the user's spreadsheet program.
    click(shown(QStringLiteral("namesToggle"), header()));
    Item names = dock(QStringLiteral("Names Editor"));
    click(shown(QStringLiteral("Import/Export"), names));
    click(shown(QStringLiteral("Export all as .XLSX format")));
    chooser = dialog(QStringLiteral("Save Excel Workbook As"));
    chooseByTyping(chooser, QStringLiteral("names"), QStringLiteral("Save"));
    gone(chooser);
    Item exported = dialog(QStringLiteral("XLSX FILE EXPORT RESULT"));
    click(shown(QStringLiteral("Close"), exported));
    gone(exported);
    const QString workbook = e2e::home() + QStringLiteral("/Documents/names.xlsx");
    ASSERT_TRUE(replaceInWorkbook(workbook, QStringLiteral("QX01"), QStringLiteral("C\u00c4M9")));

    click(shown(QStringLiteral("Import/Export"), names));
    click(shown(QStringLiteral("Import .XLSX file")));
    chooser = dialog(QStringLiteral("Select an Excel Workbook"));
    chooseByTyping(chooser, QStringLiteral("names.xlsx"), QStringLiteral("Open"));
    gone(chooser);
    expectDialogOnScreen(QStringLiteral("IMPORT NAMES ERROR LOG"));
    Item log = dialog(QStringLiteral("IMPORT NAMES ERROR LOG"));
    const QStringList lines = shownTexts(log);
    for (const QString& field : {QStringLiteral("Name 4"), QStringLiteral("Name 6"), QStringLiteral("Name 8")}) {
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
            return line.startsWith(QStringLiteral("PP 001 ") + field)
                && line.endsWith(QStringLiteral("Unicode characters are not allowed for this field"));
        })) << field.toStdString() << " in " << lines.join(QLatin1Char('|')).toStdString();
    }
    expectNoTextOverlap(log);
    step(QStringLiteral("import-log"));
    click(button(QStringLiteral("Close"), log));
    gone(log);
    // The table shows what was kept; the Unicode name holds the umlaut.
    expectShown(firstShown(QStringLiteral("CM9"), names), names);
    expectShown(firstShown(QStringLiteral("C\u00c4M9"), names), names);
    step(QStringLiteral("imported"));

    // Saved with Ctrl+S: port 1's record in the file's port names.
    const QDateTime before = QFileInfo(file).lastModified();
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return QFileInfo(file).lastModified() != before; })) << "the file was not written again";
    EXPECT_TRUE(waitUntil([] { return pendingChanges() == QStringLiteral("0"); }));
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // Block 18 holds the ports' 4-, 6- and 8-character names after a
    // three-digit item number.
    const std::string record = TestFiles::RecordBytes(std::string_view(bytes.constData(), bytes.size()), 18, 0);
    ASSERT_EQ(record.size(), 45u);
    EXPECT_EQ(record.substr(0, 21), std::string("001CM9 CM9   CM9     "));
}
