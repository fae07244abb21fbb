// Excel export and import, the error log's copy and the duplicate checks.

#include "NameEditorFixture.h"

#include "utilities/TransferLimits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThreadPool>

#include <sys/stat.h>

using namespace zorvan_desktopclient;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class NameEditorExcel : public NameEditorFixture {};

TEST_F(NameEditorExcel, ExportStartsPendingAndShowsTheProgressDialog)
{
    // An export is only sent while the bridge is connected, and the fixture does not start that
    // way, as the next test relies on.
    context.getByAlias<ApplicationModel>(QStringLiteral("appModel"))->setBridgeConnectionStatus(BridgeConnectionState::CONNECTED);
    // Both flags start at the value the export must undo. Otherwise the two EXPECT_FALSE checks
    // below would pass even if nothing reset them.
    vm()->setIsExportedMinTimerExpired(true);
    vm()->setExportedFileResult(true);
    dispatch(ExportNamesToXlsAction{QStringLiteral("/tmp/names.xlsx")});
    EXPECT_EQ(requestTypes(), std::vector<int>{20});
    EXPECT_TRUE(vm()->isExportedFileOperationPending());
    EXPECT_FALSE(vm()->isExportedMinTimerExpired());
    EXPECT_FALSE(vm()->exportedFileResult());
    EXPECT_EQ(vm()->exportedNamesFilePath(), QStringLiteral("/tmp/names.xlsx"));
    EXPECT_TRUE(vs()->isExportingToFileDialogVisible());
    // The minimum display time ends through an action, so the test needs no real timer.
    dispatch(SetExportedMinTimerExpiredAction{true});
    EXPECT_TRUE(vm()->isExportedMinTimerExpired());
}

// No answer would end an export the bridge never gets: it fails at once.
TEST_F(NameEditorExcel, ExportWithoutTheBridgeFailsWithItsReason)
{
    // The connection status is left as the fixture sets it up. The progress dialog must stay
    // hidden and the result dialog must open at once, in the same dispatch.
    dispatch(ExportNamesToXlsAction{QStringLiteral("/tmp/names.xlsx")});
    EXPECT_TRUE(requestTypes().empty());
    EXPECT_FALSE(vm()->isExportedFileOperationPending());
    EXPECT_FALSE(vm()->exportedFileResult());
    EXPECT_EQ(vm()->exportedFileError(), QStringLiteral("The bridge is not connected."));
    EXPECT_FALSE(vs()->isExportingToFileDialogVisible());
    EXPECT_TRUE(vs()->isExportResultDialogVisible());
}

// The workbook is read on a pool thread and sent from the GUI thread.
void settleImport()
{
    // The order matters: first the pool finishes reading, then the events it posted to this thread
    // are run. Processing events first could miss a result that is posted a moment later.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

TEST_F(NameEditorExcel, ImportSendsTheWholeFileWithTheUpperCaseSettings)
{
    app()->setBridgeConnectionStatus(BridgeConnectionState::CONNECTED);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The length is given because the text contains a zero byte, at which a length taken from the
    // string would stop. The 30 bytes are the 29 written plus the literal's own closing zero; a
    // larger number would read past its end.
    const QByteArray workbook("PK\x03\x04 not really a workbook \x00\xff", 30);
    const QString path = dir.filePath(QStringLiteral("names.xlsx"));
    {
        // The inner block closes the file, which writes its buffer to disk before the import reads
        // it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(workbook);
    }
    const QString empty = dir.filePath(QStringLiteral("empty.xlsx"));
    {
        // Opening for writing and closing again leaves a file of zero bytes. It is still sent as a
        // request, not refused.
        QFile file(empty);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Only the Unicode setting is switched on, so the checks below would notice if the two flags
    // were swapped or tied together.
    settings()->setForceUpperCaseAlphasUnicode(true);
    dispatch(ImportExcelNamesAction{path});
    EXPECT_TRUE(requestTypes().empty()) << "read off the GUI thread, sent once read";
    // Settling between the two imports fixes the order of the requests: requests[0] is the
    // workbook and requests[1] the empty file.
    settleImport();
    dispatch(ImportExcelNamesAction{empty});
    settleImport();
    ASSERT_EQ(requestTypes(), (std::vector<int>{18, 18}));
    EXPECT_EQ(vm()->importedWorkbookName(), QStringLiteral("empty.xlsx")) << "the answer awaited";
    EXPECT_FALSE(vs()->isFileModeResultDialogVisible());
    EXPECT_FALSE(requests[0]["forceASCIIToUppercase"].asBool());
    EXPECT_TRUE(requests[0]["forceUnicodeToUppercase"].asBool());
    EXPECT_FALSE(requests[0]["fileContents"].asString().empty());
    EXPECT_NE(requests[0]["fileContents"], requests[1]["fileContents"]);
}

// What is not a workbook to read is refused before it is read, and the user
// is told why in the file result window; nothing goes to the bridge, and the
// offline file's name in the header stays.
TEST_F(NameEditorExcel, ImportRefusesWhatItCannotSendWithTheReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pipe = dir.filePath(QStringLiteral("pipe.xlsx"));
    // Opening a pipe for reading blocks until something writes to it, so an import that simply
    // opened this path would hang in settleImport(). It has to be refused by its type.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder.xlsx"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString large = dir.filePath(QStringLiteral("large.xlsx"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte over the limit, the tightest case to be refused. Resizing sets the length
        // without writing that much data.
        ASSERT_TRUE(file.resize(qint64(BrimbleUtilities::MaximumConfigurationFileSize) + 1)); // sparse
    }
    struct Case {
        const char* what;
        QString path;
        bool connected;
        QString reason;
    };
    // The last case reuses the oversized file without a bridge and expects the bridge's reason, so
    // the connection has to be checked before the size.
    const std::vector<Case> cases = {
        {"a pipe named as a workbook", pipe, true, QStringLiteral("It is not a regular file (a device or a pipe).")},
        {"a folder named as a workbook", folder, true, QStringLiteral("It is a folder, not a file.")},
        {"a workbook larger than a request carries", large, true,
         QStringLiteral("The file is too large: the bridge accepts files of at most 64 MiB.")},
        {"a workbook that is not there", dir.filePath(QStringLiteral("missing.xlsx")), true,
         QStringLiteral("The file does not exist.")},
        {"no bridge to send it to", large, false, QStringLiteral("The bridge is not connected.")},
    };
    // Set once and compared after each case, so an import that overwrote the offline file's name
    // would be caught.
    fileMode()->setImportedFileString(QStringLiteral("site.korb"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app()->setBridgeConnectionStatus(c.connected ? BridgeConnectionState::CONNECTED
                                                     : BridgeConnectionState::DISCONNECTED);
        // Each case starts with the dialog closed, no reason and no requests. Otherwise what one
        // case left behind could satisfy the checks of the next.
        vs()->setIsFileModeResultDialogVisible(false);
        fileMode()->setFileOpenError(QString());
        requests.clear();
        dispatch(ImportExcelNamesAction{c.path});
        settleImport();
        EXPECT_TRUE(requests.empty());
        EXPECT_TRUE(vs()->isFileModeResultDialogVisible());
        EXPECT_EQ(fileMode()->fileOpenResult(), FileOpenResult::FILE_OPEN_FAILURE);
        // The window names the file without its folder.
        EXPECT_EQ(fileMode()->failedFileName(), QFileInfo(c.path).fileName());
        EXPECT_EQ(fileMode()->fileOpenError(), c.reason);
        EXPECT_EQ(fileMode()->importedFileString(), QStringLiteral("site.korb"));
        EXPECT_TRUE(vm()->importedWorkbookName().isEmpty());
    }
}

TEST_F(NameEditorExcel, ErrorLogCopyIgnoresAnEmptyText)
{
    // A known text is put on the clipboard first, so that "ignored" can be told apart from
    // "cleared".
    setClipboard(QStringLiteral("kept"));
    dispatch(CopyImportErrorsToClipboardAction{QString()});
    EXPECT_EQ(clipboardText(), QStringLiteral("kept"));
    dispatch(CopyImportErrorsToClipboardAction{QStringLiteral("PP 007 Input 4\n")});
    EXPECT_EQ(clipboardText(), QStringLiteral("PP 007 Input 4\n"));
}

TEST_F(NameEditorExcel, DuplicateChecks)
{
    // The check over all names carries no resource, unlike the checks for a single row further
    // down.
    dispatch(GlobalDuplicateAlphaRequestAction{});
    ASSERT_EQ(requestTypes(), std::vector<int>{106});
    EXPECT_FALSE(requests[0].isMember("resource"));

    NameModel* port = addRow(0, 7, {"CAM", "CAM", "CAMERA", "CAMERA"}, {}, {"IN"});
    // Copies the row's names into the edit copy. The check for one row compares that copy with the
    // row and sends what differs.
    dispatch(FillNameChangeViewModelAction{port->getId()});
    copy()->setAlpha_8(QStringLiteral("CAMERA_2"));
    requests.clear();
    dispatch(ResourceDuplicateAlphaRequestAction{7, 0});
    ASSERT_EQ(requestTypes(), std::vector<int>{106});
    // Only the changed 8-character name is in the request, and the row with index 7 appears as 6,
    // counted from 0.
    EXPECT_EQ(brief(requests[0]["resource"]), "6/0/0 alphas.alpha8=CAMERA_2");

    // With input names a second check carries the input names that differ.
    intercom()->setIsInputAlphaEnabled(true);
    // Filling again discards the CAMERA_2 typed above, which is why the first of the two requests
    // below carries no names, just "6/0/0".
    dispatch(FillNameChangeViewModelAction{port->getId()});
    copy()->setInputAlpha_6(QStringLiteral("IN6"));
    requests.clear();
    dispatch(ResourceDuplicateAlphaRequestAction{7, 0});
    ASSERT_EQ(requestTypes(), (std::vector<int>{106, 106}));
    EXPECT_EQ(brief(requests[0]["resource"]), "6/0/0");
    // The input name travels in a record of its own, told apart from the row's other names by the
    // second number.
    EXPECT_EQ(brief(requests[1]["resource"]), "6/10/0 alphas.alpha6=IN6");
}

} // namespace

namespace {

// An exported workbook is written whole or not at all.
TEST(NameEditorWorkbook, WrittenWholeOrNotAtAll)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray workbook(100000, 'x');
    const QString path = dir.filePath(QStringLiteral("names.xlsx"));
    ASSERT_TRUE(NameEditorActionHandler::writeWorkbook(path, workbook));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), workbook);
    // The file is closed before the same path is used again below.
    written.close();

    // A folder that does not exist, or no path: failure, nothing written.
    EXPECT_FALSE(NameEditorActionHandler::writeWorkbook(dir.filePath(QStringLiteral("missing/names.xlsx")), workbook));
    // The missing folder must not be created on the way.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing/names.xlsx"))));
    EXPECT_FALSE(NameEditorActionHandler::writeWorkbook(QString(), workbook));

    // A folder that cannot be written keeps the old workbook as it was.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool writable = QFileInfo(dir.path()).isWritable(); // root writes anyway
    if (!writable) {
        EXPECT_FALSE(NameEditorActionHandler::writeWorkbook(path, QByteArray("new")));
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // The full old content has to be there, neither cut short nor replaced by "new".
        EXPECT_EQ(kept.readAll(), workbook);
    }
    // Write permission is given back so that the temporary folder can remove its files when it
    // goes out of scope.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace
