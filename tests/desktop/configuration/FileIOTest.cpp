#include "ConfigurationFixture.h"

#include "messages/FileMessages.h"
#include "messages/MessageFactory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

using namespace zorvan_desktopclient;

class FileIOTest : public ConfigurationFixture {
protected:
    FileModeModel* files() const { return alias<FileModeModel>("fileModeModel"); }

    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The path and bytes of a recorded file request, as the bridge reads them.
    template <typename Request>
    static std::pair<std::string, std::string> fileOf(const Json::Value& json)
    {
        Json::Value copy = json;
        const auto message = std::dynamic_pointer_cast<Request>(BrimbleMessages::MessageFactory::GetMessageObject(&copy));
        if (!message)
            return {};
        std::string bytes;
        for (std::byte b : message->GetData())
            bytes.push_back(static_cast<char>(b));
        return {message->GetFilename(), bytes};
    }

    // As the application controller, registered first, shows it.
    void showProgress()
    {
        vs()->setIsMergeFileProgressDialogVisible(true);
        dispatcher.dispatch(ShowMergeFileProgressDialogAction{true});
    }

    QTemporaryDir dir;
};

TEST_F(FileIOTest, OpenSendsTheFileBytesWithItsPath)
{
    const QString sub = dir.filePath(QStringLiteral("Intercom Files"));
    QDir().mkpath(sub);
    for (const QByteArray& bytes : {QByteArray("KORB\0\x01\xff", 7), QByteArray()}) {
        requests.clear();
        const QString path = write(QStringLiteral("Intercom Files/site.korb"), bytes);
        dispatcher.dispatch(OpenFileAction{path});
        EXPECT_EQ(files()->importedFileString(), "site.korb");
        EXPECT_EQ(files()->fileModeFilePath(), path);
        ASSERT_EQ(requests.size(), 1u);
        const auto [sentPath, sentBytes] = fileOf<BrimbleMessages::OpenFileRequest>(requests[0]);
        EXPECT_EQ(sentPath, path.toStdString());
        EXPECT_EQ(sentBytes, bytes.toStdString());
    }
}

TEST_F(FileIOTest, AnUnreadableFileToOpenIsReportedAndNotSent)
{
    files()->setFileModeFilePath(QStringLiteral("/earlier.korb"));
    dispatcher.dispatch(OpenFileAction{dir.filePath(QStringLiteral("missing.korb"))});
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(files()->fileModeFilePath(), "/earlier.korb");
    EXPECT_EQ(files()->fileOpenResult(), FileOpenResult::FILE_OPEN_FAILURE);
    EXPECT_EQ(files()->importedFileString(), "missing.korb");
    EXPECT_TRUE(vs()->isFileModeResultDialogVisible());
    EXPECT_FALSE(files()->isInFileMode());
}

TEST_F(FileIOTest, MergeSendsBytesAndForceFlag)
{
    const QString path = write(QStringLiteral("other.korb"), QByteArray("abc"));
    dispatcher.dispatch(MergeFileAction{path, false});
    dispatcher.dispatch(MergeFileAction{path, true});
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(files()->mergeSoureFilePath(), path);
    EXPECT_EQ(fileOf<BrimbleMessages::MergeConfigurationFileRequest>(requests[1]), std::make_pair(path.toStdString(), std::string("abc")));
    EXPECT_FALSE(requests[0]["forceMerge"].asBool());
    EXPECT_TRUE(requests[1]["forceMerge"].asBool());
}

// The progress dialog may be shown before or after the merge is dispatched;
// either way it must not wait for an answer that never comes.
TEST_F(FileIOTest, AnUnreadableMergeSourceIsReportedAtOnce)
{
    const QString missing = dir.filePath(QStringLiteral("gone.korb"));
    for (bool progressFirst : {true, false}) {
        SCOPED_TRACE(progressFirst);
        requests.clear();
        if (progressFirst)
            vs()->setIsMergeFileProgressDialogVisible(true);
        dispatcher.dispatch(MergeFileAction{missing, false});
        if (!progressFirst)
            showProgress();
        EXPECT_TRUE(requests.empty());
        EXPECT_EQ(files()->mergeSoureFilePath(), missing);
        EXPECT_FALSE(vs()->isMergeFileProgressDialogVisible());
        EXPECT_TRUE(vs()->isFileIncompatibilityErrorDialogVisible());
        EXPECT_TRUE(files()->mergeSourceUnreadable());
        dispatcher.dispatch(ShowFileIncompatibilityErrorDialogAction{false});
        EXPECT_FALSE(files()->mergeSourceUnreadable());
    }
    // A readable merge afterwards shows its progress as usual.
    dispatcher.dispatch(MergeFileAction{write(QStringLiteral("ok.korb"), "x"), false});
    showProgress();
    EXPECT_TRUE(vs()->isMergeFileProgressDialogVisible());
}

TEST_F(FileIOTest, SaveAndCancelRequests)
{
    dispatcher.dispatch(SaveFileAction{QStringLiteral("/tmp/a/new.korb")});
    EXPECT_EQ(files()->importedFileString(), "new.korb");
    EXPECT_EQ(files()->fileModeFilePath(), "/tmp/a/new.korb");
    dispatcher.dispatch(CancelSaveFileAction{});
    dispatcher.dispatch(CancelMergeFileAction{});
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1]["messageType"], requests[2]["messageType"]);
}

TEST_F(FileIOTest, FilePathRenamesTheShownFileOnlyInFileModeOrWhileOpening)
{
    struct Case {
        bool fileMode;
        bool opening;
        const char* shown;
    };
    for (const Case& c : {Case{false, false, "before.korb"}, Case{true, false, "b.korb"}, Case{false, true, "b.korb"}}) {
        files()->setImportedFileString(QStringLiteral("before.korb"));
        files()->setIsInFileMode(c.fileMode);
        files()->setOpeningFile(c.opening);
        dispatcher.dispatch(SetFilePathAction{QStringLiteral("/x/b.korb")});
        EXPECT_EQ(files()->fileModeFilePath(), "/x/b.korb");
        EXPECT_EQ(files()->importedFileString(), c.shown);
    }
}

TEST_F(FileIOTest, FlagActionsSetTheirFlags)
{
    dispatcher.dispatch(SetIsInFileModeAction{true});
    dispatcher.dispatch(SetSavingFileValueAction{true});
    dispatcher.dispatch(SetOpeningFileValueAction{true});
    dispatcher.dispatch(SetMergingFileValueAction{true});
    dispatcher.dispatch(SetShowMergeFileDialogAction{true});
    EXPECT_TRUE(files()->isInFileMode() && files()->savingFile() && files()->openingFile() && files()->mergingFile()
                && files()->showMergeFileDialog());
}
