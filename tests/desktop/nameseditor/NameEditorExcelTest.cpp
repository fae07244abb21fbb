// Excel export and import, the error log's copy and the duplicate checks.

#include "NameEditorFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace zorvan_desktopclient;

namespace {

class NameEditorExcel : public NameEditorFixture {};

TEST_F(NameEditorExcel, ExportStartsPendingAndShowsTheProgressDialog)
{
    context.getByAlias<ApplicationModel>(QStringLiteral("appModel"))->setBridgeConnectionStatus(BridgeConnectionState::CONNECTED);
    vm()->setIsExportedMinTimerExpired(true);
    vm()->setExportedFileResult(true);
    dispatch(ExportNamesToXlsAction{QStringLiteral("/tmp/names.xlsx")});
    EXPECT_EQ(requestTypes(), std::vector<int>{20});
    EXPECT_TRUE(vm()->isExportedFileOperationPending());
    EXPECT_FALSE(vm()->isExportedMinTimerExpired());
    EXPECT_FALSE(vm()->exportedFileResult());
    EXPECT_EQ(vm()->exportedNamesFilePath(), QStringLiteral("/tmp/names.xlsx"));
    EXPECT_TRUE(vs()->isExportingToFileDialogVisible());
    dispatch(SetExportedMinTimerExpiredAction{true});
    EXPECT_TRUE(vm()->isExportedMinTimerExpired());
}

// No answer would end an export the bridge never gets: it fails at once.
TEST_F(NameEditorExcel, ExportWithoutTheBridgeFailsWithItsReason)
{
    dispatch(ExportNamesToXlsAction{QStringLiteral("/tmp/names.xlsx")});
    EXPECT_TRUE(requestTypes().empty());
    EXPECT_FALSE(vm()->isExportedFileOperationPending());
    EXPECT_FALSE(vm()->exportedFileResult());
    EXPECT_EQ(vm()->exportedFileError(), QStringLiteral("The bridge is not connected."));
    EXPECT_FALSE(vs()->isExportingToFileDialogVisible());
    EXPECT_TRUE(vs()->isExportResultDialogVisible());
}

TEST_F(NameEditorExcel, ImportSendsTheWholeFileWithTheUpperCaseSettings)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray workbook("PK\x03\x04 not really a workbook \x00\xff", 30);
    const QString path = dir.filePath(QStringLiteral("names.xlsx"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(workbook);
    }
    const QString empty = dir.filePath(QStringLiteral("empty.xlsx"));
    {
        QFile file(empty);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    settings()->setForceUpperCaseAlphasUnicode(true);
    dispatch(ImportExcelNamesAction{path});
    dispatch(ImportExcelNamesAction{empty});
    dispatch(ImportExcelNamesAction{dir.filePath(QStringLiteral("missing.xlsx"))});
    ASSERT_EQ(requestTypes(), (std::vector<int>{18, 18}));
    EXPECT_FALSE(requests[0]["forceASCIIToUppercase"].asBool());
    EXPECT_TRUE(requests[0]["forceUnicodeToUppercase"].asBool());
    EXPECT_FALSE(requests[0]["fileContents"].asString().empty());
    EXPECT_NE(requests[0]["fileContents"], requests[1]["fileContents"]);
}

TEST_F(NameEditorExcel, ErrorLogCopyIgnoresAnEmptyText)
{
    setClipboard(QStringLiteral("kept"));
    dispatch(CopyImportErrorsToClipboardAction{QString()});
    EXPECT_EQ(clipboardText(), QStringLiteral("kept"));
    dispatch(CopyImportErrorsToClipboardAction{QStringLiteral("PP 007 Input 4\n")});
    EXPECT_EQ(clipboardText(), QStringLiteral("PP 007 Input 4\n"));
}

TEST_F(NameEditorExcel, DuplicateChecks)
{
    dispatch(GlobalDuplicateAlphaRequestAction{});
    ASSERT_EQ(requestTypes(), std::vector<int>{106});
    EXPECT_FALSE(requests[0].isMember("resource"));

    NameModel* port = addRow(0, 7, {"CAM", "CAM", "CAMERA", "CAMERA"}, {}, {"IN"});
    dispatch(FillNameChangeViewModelAction{port->getId()});
    copy()->setAlpha_8(QStringLiteral("CAMERA_2"));
    requests.clear();
    dispatch(ResourceDuplicateAlphaRequestAction{7, 0});
    ASSERT_EQ(requestTypes(), std::vector<int>{106});
    EXPECT_EQ(brief(requests[0]["resource"]), "6/0/0 alphas.alpha8=CAMERA_2");

    // With input names a second check carries the input names that differ.
    intercom()->setIsInputAlphaEnabled(true);
    dispatch(FillNameChangeViewModelAction{port->getId()});
    copy()->setInputAlpha_6(QStringLiteral("IN6"));
    requests.clear();
    dispatch(ResourceDuplicateAlphaRequestAction{7, 0});
    ASSERT_EQ(requestTypes(), (std::vector<int>{106, 106}));
    EXPECT_EQ(brief(requests[0]["resource"]), "6/0/0");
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
    written.close();

    // A folder that does not exist, or no path: failure, nothing written.
    EXPECT_FALSE(NameEditorActionHandler::writeWorkbook(dir.filePath(QStringLiteral("missing/names.xlsx")), workbook));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing/names.xlsx"))));
    EXPECT_FALSE(NameEditorActionHandler::writeWorkbook(QString(), workbook));

    // A folder that cannot be written keeps the old workbook as it was.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool writable = QFileInfo(dir.path()).isWritable(); // root writes anyway
    if (!writable) {
        EXPECT_FALSE(NameEditorActionHandler::writeWorkbook(path, QByteArray("new")));
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), workbook);
    }
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace
