// Excel export and import, the error log's copy and the duplicate checks.

#include "NameEditorFixture.h"

#include <QFile>
#include <QTemporaryDir>

using namespace zorvan_desktopclient;

namespace {

class NameEditorExcel : public NameEditorFixture {};

TEST_F(NameEditorExcel, ExportStartsPendingAndShowsTheProgressDialog)
{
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
