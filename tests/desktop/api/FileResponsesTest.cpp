#include "../HandlerFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

using namespace zorvan_desktopclient;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// "bytes\0\xff" in Base64, as the bridge carries file contents.
constexpr const char* Payload = "Ynl0ZXMA/w==";
const QByteArray PayloadBytes("bytes\0\xff", 7);

} // namespace

class FileResponsesTest : public HandlerFixture {
protected:
    FileResponsesTest()
    {
        EXPECT_TRUE(dir.isValid());
        // A plain file where a folder is expected: nothing can be written
        // below it, whoever runs the test.
        writeFile(dir.filePath("notAFolder"), "x");
    }

    QString unwritable() const { return dir.filePath("notAFolder/out.bin"); }
    NameEditorViewModel* nameEditor() const { return context.find<NameEditorViewModel>([](NameEditorViewModel*) { return true; }); }
    FileModeModel* fileMode() const { return alias<FileModeModel>("fileModeModel"); }
    QStringList leftovers() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
};

TEST_F(FileResponsesTest, ColoursTakeOnlyTheCarriedTexts)
{
    auto* colors = alias<IntercomColors>("intercomColors");
    ASSERT_TRUE(receive(R"({"messageType":101,"intercomColors":{"systemColors":{"talkActiveColor":"#ff0000","listenActiveColor":"#00ff00"}}})"));
    ASSERT_TRUE(receive(R"({"messageType":102,"intercomColors":{"systemColors":{"listenActiveColor":"#0000ff"}}})"));
    EXPECT_EQ(colors->talkStateColor(), "#ff0000");
    EXPECT_EQ(colors->listenStateColor(), "#0000ff");
}

TEST_F(FileResponsesTest, FirmwareResponsesAndUpdatesKeepOneEntityPerPort)
{
    auto* appState = alias<ApplicationState>("appState");
    auto party = context.build<KeyAssignmentResource>();  // first of number 2, whatever its type
    party->setRole(1);
    party->setKeyAssignmentIndex(2);
    auto port = context.build<KeyAssignmentResource>();
    port->setKeyAssignmentIndex(2);
    auto other = context.build<KeyAssignmentResource>();
    other->setKeyAssignmentIndex(3);

    ASSERT_TRUE(receive(R"({"messageType":98,"ports":[{"portIndex":1,"online":true,"firmwareVersion":"1.2",)"
                        R"("keyPanelInfo":[{"keypanelIndex":0,"detectedKeypanelType":201,"detectedKeypanelTypeText":"KP32"}]},)"
                        R"({"portIndex":30,"online":true,"keyPanelInfo":[{"keypanelIndex":0}]}]})"));
    ASSERT_EQ(appState->keyPanelFirmwares()->list().size(), 1);  // port 31 has no resource: skipped
    auto firmware = appState->keyPanelFirmwares()->list().at(0);
    EXPECT_EQ(firmware->portIndex(), 2);
    EXPECT_EQ(firmware->keyAssignmentResource().data(), party.data());
    EXPECT_EQ(static_cast<int>(firmware->keyPanelType()), 201);
    EXPECT_EQ(firmware->keyPanelTypeAsString(), "KP32");
    EXPECT_TRUE(firmware->onlineStatus());
    EXPECT_EQ(firmware->firmwareVersion(), "1.2");

    // An update without the type keeps it; a full response without it clears it.
    ASSERT_TRUE(receive(R"({"messageType":99,"port":{"portIndex":1,"online":false,"keyPanelInfo":[{"keypanelIndex":0}]}})"));
    EXPECT_EQ(static_cast<int>(firmware->keyPanelType()), 201);
    EXPECT_FALSE(firmware->onlineStatus());
    ASSERT_TRUE(receive(R"({"messageType":98,"ports":[{"portIndex":1,"keyPanelInfo":[{"keypanelIndex":0}]}]})"));
    EXPECT_EQ(static_cast<int>(firmware->keyPanelType()), 0);
    EXPECT_EQ(firmware->keyPanelTypeAsString(), "");
    EXPECT_EQ(appState->keyPanelFirmwares()->list().size(), 1);

    // A response without keypanel info keeps the type; an update of a port no
    // response named is registered but not listed.
    ASSERT_TRUE(receive(R"({"messageType":99,"port":{"portIndex":1,"keyPanelInfo":[{"detectedKeypanelType":201}]}})"));
    ASSERT_TRUE(receive(R"({"messageType":98,"ports":[{"portIndex":1,"firmwareVersion":"2.0"}]})"));
    EXPECT_EQ(static_cast<int>(firmware->keyPanelType()), 201);
    EXPECT_EQ(firmware->firmwareVersion(), "2.0");
    ASSERT_TRUE(receive(R"({"messageType":99,"port":{"portIndex":2,"firmwareVersion":"3.0"}})"));
    EXPECT_NE(context.find<KeyPanelFirmware>([](KeyPanelFirmware* f) { return f->portIndex() == 3; }), nullptr);
    EXPECT_EQ(appState->keyPanelFirmwares()->list().size(), 1);
}

TEST_F(FileResponsesTest, ExportWritesTheWorkbookBytesOverAnExistingFile)
{
    const QString path = dir.filePath("names.xlsx");
    writeFile(path, QByteArray(100, 'o'));
    nameEditor()->setExportedNamesFilePath(path);
    nameEditor()->setIsExportedFileOperationPending(true);
    nameEditor()->setIsExportedMinTimerExpired(true);
    vs()->setIsExportingToFileDialogVisible(true);
    ASSERT_TRUE(receive(std::string(R"({"messageType":19,"result":1,"fileContents":")") + Payload + R"("})"));
    EXPECT_EQ(readAll(path), PayloadBytes);
    EXPECT_TRUE(nameEditor()->exportedFileResult());
    EXPECT_FALSE(nameEditor()->isExportedFileOperationPending());
    EXPECT_FALSE(vs()->isExportingToFileDialogVisible());
    EXPECT_TRUE(vs()->isExportResultDialogVisible());
}

TEST_F(FileResponsesTest, ExportFailuresWriteNothingAndSayWhy)
{
    const QString path = dir.filePath("names.xlsx");
    writeFile(path, "old");
    struct Case {
        const char* name;
        int result;
        QString path;
        bool error;
    };
    const Case cases[] = {
        {"no intercom", 2, path, true},
        {"bridge failure", 3, path, true},
        {"names not read", 4, path, true},
        {"unwritable folder", 1, unwritable(), true},
        {"folder as file", 1, dir.path(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nameEditor()->setExportedNamesFilePath(c.path);
        nameEditor()->setExportedFileResult(true);
        nameEditor()->setIsExportedFileOperationPending(true);
        nameEditor()->setIsExportedMinTimerExpired(false);
        vs()->setIsExportingToFileDialogVisible(true);
        ASSERT_TRUE(receive("{\"messageType\":19,\"result\":" + std::to_string(c.result) + ",\"fileContents\":\""
                            + Payload + "\"}"));
        EXPECT_FALSE(nameEditor()->exportedFileResult());
        EXPECT_EQ(!nameEditor()->exportedFileError().isEmpty(), c.error);
        EXPECT_FALSE(nameEditor()->isExportedFileOperationPending());
        // The exporting dialog has not had its minimum time yet.
        EXPECT_TRUE(vs()->isExportingToFileDialogVisible());
        EXPECT_FALSE(vs()->isExportResultDialogVisible());
    }
    EXPECT_EQ(readAll(path), "old");
    EXPECT_EQ(leftovers(), (QStringList{"names.xlsx", "notAFolder"}));
}

TEST_F(FileResponsesTest, OpenResultsDriveTheFileModeDialogs)
{
    struct Case {
        int result;
        FileOpenResult::Type shown;
        const char* reason;  // shown below the error
    };
    const Case failures[] = {
        {3, FileOpenResult::TRANSFER_FAILURE, "The bridge refused the file: it is empty or larger than the bridge accepts."},
        {4, FileOpenResult::FILE_OPEN_FAILURE, "The file is damaged: the bridge could not read it."},
        {5, FileOpenResult::CAPABILITY_CONFLICT, ""},  // the message itself names the conflict
        {6, FileOpenResult::FILE_OPEN_FAILURE, "Opening the file was cancelled."},
        {7, FileOpenResult::UNSPECIFIED, "The bridge gave no reason."},
        {0, FileOpenResult::UNSPECIFIED, "The bridge gave no reason."},
        {42, FileOpenResult::UNSPECIFIED, "The bridge gave no reason."}};
    for (const auto& c : failures) {
        SCOPED_TRACE(c.result);
        fileMode()->setFileOpenError(QStringLiteral("earlier"));
        fileMode()->setOpeningFile(true);
        fileMode()->setFileOpenResult(FileOpenResult::FILE_OPEN_COMPLETE);
        vs()->setIsFileModeResultDialogVisible(false);
        vs()->setIsIntercomConnectingWindowVisible(true);
        ASSERT_TRUE(receive(R"({"messageType":104,"transferRequestResult":)" + std::to_string(c.result) + "}"));
        EXPECT_EQ(fileMode()->fileOpenResult(), c.shown);
        EXPECT_EQ(fileMode()->fileOpenError(), QString::fromUtf8(c.reason));
        EXPECT_FALSE(fileMode()->isInFileMode());
        EXPECT_FALSE(fileMode()->openingFile());
        EXPECT_TRUE(vs()->isFileModeResultDialogVisible());
        EXPECT_FALSE(vs()->isIntercomConnectingWindowVisible());
    }
    EXPECT_NE(app()->intercomConnectionStatus(), IntercomConnectionState::CONNECTED);
    EXPECT_TRUE(requests.empty());
}

TEST_F(FileResponsesTest, OpenTransferThenSuccessConnectsToTheFile)
{
    app()->setApplicationAlphaLength(AlphaFormat::ALPHA_8U);
    vs()->setIsFileModeResultDialogVisible(false);
    fileMode()->setFileOpenError(QStringLiteral("an earlier open's reason"));
    ASSERT_TRUE(receive(R"({"messageType":104,"transferRequestResult":1})"));
    EXPECT_TRUE(fileMode()->isInFileMode());
    EXPECT_TRUE(vs()->isIntercomConnectingWindowVisible());
    EXPECT_FALSE(vs()->isFileModeResultDialogVisible());

    ASSERT_TRUE(receive(R"({"messageType":104,"transferRequestResult":2,"data":{"intercomName":"FILE",)"
                        R"("isUnicodeSupported":false,"usesSecondaryDescriptions":true,"portCount":32}})"));
    EXPECT_TRUE(fileMode()->isInFileMode());
    EXPECT_EQ(fileMode()->fileOpenResult(), FileOpenResult::FILE_OPEN_COMPLETE);
    EXPECT_EQ(fileMode()->fileOpenError(), QString());
    EXPECT_EQ(active()->intercomStatus(), IntercomStatusState::CONNECTED);
    EXPECT_EQ(active()->portCount(), 32);
    EXPECT_EQ(app()->intercomConnectionStatus(), IntercomConnectionState::CONNECTED);
    EXPECT_EQ(app()->applicationAlphaLength(), AlphaFormat::ALPHA_8);
    EXPECT_TRUE(app()->showSecondaryDescriptions());
    EXPECT_FALSE(vs()->isIntercomConnectingWindowVisible());
    // The success notice waits for the file's resources.
    EXPECT_FALSE(vs()->isFileModeResultDialogVisible());
    // The follow-up requests go out together; the matrix list's answer asks
    // for nothing more.
    EXPECT_EQ(requestTypes(), (std::vector<int>{38, 100, 0}));  // matrix list, colours, resource list
    ASSERT_TRUE(receive(R"({"messageType":39,"matrix":[{"matrixIndex":0}]})"));
    EXPECT_EQ(requestTypes(), (std::vector<int>{38, 100, 0}));
    EXPECT_EQ(alias<ApplicationState>("appState")->matrixResources()->count(), 1);
    EXPECT_FALSE(vs()->isFileModeResultDialogVisible());

    // The resource list brings it up, once: a later list (a merge's) does not.
    const std::string list = R"({"messageType":2,"resource":[{"resourceType":0,"resourceIndex":0,"matrixIndex":0,)"
                             R"("alphas":{"alpha4":"P1","alpha6":"P1"}}]})";
    ASSERT_TRUE(receive(list));
    EXPECT_TRUE(vs()->isFileModeResultDialogVisible());
    EXPECT_FALSE(vs()->isIntercomConnectSuccessWindowVisible());
    vs()->setIsFileModeResultDialogVisible(false);
    ASSERT_TRUE(receive(list));
    EXPECT_FALSE(vs()->isFileModeResultDialogVisible());
}

TEST_F(FileResponsesTest, SavedFileHoldsExactlyTheBytesAndNotifiesOnce)
{
    const QString path = dir.filePath("show.cfg");
    writeFile(path, QByteArray(64, 'o'));
    fileMode()->setFileModeFilePath(path);
    fileMode()->setSavingFile(true);
    fileMode()->setFileSaveError("earlier");
    setConnection(IntercomConnectionState::CONNECTED);
    std::vector<bool> completions;
    QObject::connect(fileMode(), &FileModeModel::isFileSaveCompletedChanged,
                     [&](bool value) { completions.push_back(value); });
    vs()->setIsSaveFileProgressDialogVisible(true);

    // The status update changes nothing.
    ASSERT_TRUE(receive(R"({"messageType":109,"result":1})"));
    EXPECT_TRUE(vs()->isSaveFileProgressDialogVisible());
    EXPECT_TRUE(completions.empty());

    ASSERT_TRUE(receive(std::string(R"({"messageType":109,"result":2,"data":")") + Payload + R"("})"));
    EXPECT_EQ(readAll(path), PayloadBytes);
    EXPECT_EQ(completions, (std::vector<bool>{true, false}));
    EXPECT_FALSE(fileMode()->savingFile());
    EXPECT_TRUE(fileMode()->fileSaveError().isEmpty());
    EXPECT_FALSE(vs()->isSaveFileProgressDialogVisible());
    // A live intercom saved to a file offers the file mode.
    EXPECT_TRUE(vs()->isSwitchToFileModeDialogVisible());
    EXPECT_FALSE(fileMode()->showMergeFileDialog());

    vs()->setIsSwitchToFileModeDialogVisible(false);
    fileMode()->setIsInFileMode(true);
    fileMode()->setMergingFile(true);
    ASSERT_TRUE(receive(std::string(R"({"messageType":109,"result":2,"data":")") + Payload + R"("})"));
    EXPECT_FALSE(vs()->isSwitchToFileModeDialogVisible());
    EXPECT_TRUE(fileMode()->showMergeFileDialog());
    EXPECT_EQ(leftovers(), (QStringList{"notAFolder", "show.cfg"}));
}

// An apply in file mode saves into the file open. A save under another name
// asked before that save is answered does not take its answer: each answer
// is written to the file its save was for, in the order the bridge answers.
TEST_F(FileResponsesTest, EachSavesAnswerIsWrittenToTheFileItsSaveWasFor)
{
    const QString open = dir.filePath("open.korb");
    const QString other = dir.filePath("other.korb");
    fileMode()->setFileModeFilePath(open);
    fileMode()->setIsInFileMode(true);
    setConnection(IntercomConnectionState::CONNECTED);
    // The apply's answer asks for the save of the file open.
    ASSERT_TRUE(receive(R"({"messageType":43,"type":0,"status":1,"resource":[],"changeStatistics":{"pendingChangeCount":0}})"));
    ASSERT_EQ(requestTypes().back(), 108);
    // Saved as another file before that save's answer.
    fileMode()->setFileModeFilePath(other);
    api.SaveFileRequest(other);

    // "open" in Base64, then "other".
    ASSERT_TRUE(receive(R"({"messageType":109,"result":2,"data":"b3Blbg=="})"));
    ASSERT_TRUE(receive(R"({"messageType":109,"result":2,"data":"b3RoZXI="})"));
    EXPECT_EQ(readAll(open), QByteArray("open"));
    EXPECT_EQ(readAll(other), QByteArray("other"));

    // With no save of its own asked, an answer goes to the file named last.
    ASSERT_TRUE(receive(std::string(R"({"messageType":109,"result":2,"data":")") + Payload + R"("})"));
    EXPECT_EQ(readAll(other), PayloadBytes);
}

TEST_F(FileResponsesTest, UnwritableSaveShowsWhyAndLetsNothingGoOnAsSaved)
{
    for (const QString& path : {unwritable(), dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        fileMode()->setFileModeFilePath(path);
        fileMode()->setSavingFile(true);
        app()->setIsClosing(true);
        bool completed = false;
        auto connection = QObject::connect(fileMode(), &FileModeModel::isFileSaveCompletedChanged,
                                           [&](bool value) { completed = completed || value; });
        ASSERT_TRUE(receive(std::string(R"({"messageType":109,"result":2,"data":")") + Payload + R"("})"));
        QObject::disconnect(connection);
        EXPECT_FALSE(completed);
        EXPECT_FALSE(fileMode()->savingFile());
        EXPECT_FALSE(fileMode()->fileSaveError().isEmpty());
        // Not saved: the closing application stays open to show it.
        EXPECT_FALSE(app()->isClosing());
        EXPECT_FALSE(vs()->isSaveFileProgressDialogVisible());
    }
    EXPECT_EQ(leftovers(), QStringList{"notAFolder"});
}

TEST_F(FileResponsesTest, SaveFailuresFromTheBridgeKeepSavingAndEndTheClose)
{
    fileMode()->setFileModeFilePath(dir.filePath("show.cfg"));
    for (int result : {0, 3, 4, 5, 6, 9}) {
        SCOPED_TRACE(result);
        fileMode()->setSavingFile(true);
        vs()->setIsSaveFileProgressDialogVisible(true);
        ASSERT_TRUE(receive(R"({"messageType":109,"result":)" + std::to_string(result) + "}"));
        EXPECT_FALSE(vs()->isSaveFileProgressDialogVisible());
        EXPECT_TRUE(fileMode()->savingFile());
        EXPECT_FALSE(fileMode()->isFileSaveCompleted());
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("show.cfg")));
}
