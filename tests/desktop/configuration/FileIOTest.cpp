/*
 * Dispatches file actions against real files in a temporary directory, then checks the recorded
 * requests, the file mode entity and the dialog flags. Results are read straight after each
 * dispatch without waiting, so the handlers must update state before dispatch returns. Recorded
 * JSON is turned back into typed messages to compare path and content byte for byte. The reader is
 * also tested directly, both in one step with read() and in two with check() followed by
 * readChecked(). Requests pile up within a test, so loops clear them before counting.
 */
#include "ConfigurationFixture.h"

#include "messages/FileMessages.h"
#include "messages/MessageFactory.h"

#include "handlers/configuration/ConfigurationFileReader.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

using namespace zorvan_desktopclient;

namespace {

// The title line every configuration file starts with, and a body.
QByteArray configurationFile(const QByteArray& body)
{
    // The line end belongs to the title: a file with the bare title is refused below as
    // title-only.korb, while title and line end with an empty body are sent.
    return QByteArrayLiteral("VESKedit setup file\r\n") + body;
}

} // namespace

// Each test has its own temporary directory, deleted with the fixture, so file names can repeat
// between tests.
class FileIOTest : public ConfigurationFixture {
protected:
    FileModeModel* files() const { return alias<FileModeModel>("fileModeModel"); }

    QString write(const QString& name, const QByteArray& bytes)
    {
        // The name may include a subfolder, which must already exist. A file of that name is
        // overwritten, and the QFile closes on return, so the bytes are written out before the
        // caller uses the path.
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
        // The factory takes a non-const pointer, so it gets a copy and the recorded request stays
        // as it was.
        Json::Value copy = json;
        const auto message = std::dynamic_pointer_cast<Request>(BrimbleMessages::MessageFactory::GetMessageObject(&copy));
        // A request of another type gives an empty pair, so the caller's comparison fails instead
        // of a null pointer being followed.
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
        // The flag is raised before the action is dispatched because the handler under test may
        // lower it again. In the other order, an unreadable merge source would leave the dialog
        // up.
        vs()->setIsMergeFileProgressDialogVisible(true);
        dispatcher.dispatch(ShowMergeFileProgressDialogAction{true});
    }

    QTemporaryDir dir;
};

TEST_F(FileIOTest, OpenSendsTheFileBytesWithItsPath)
{
    const QString sub = dir.filePath(QStringLiteral("Intercom Files"));
    QDir().mkpath(sub);
    // The explicit length of 7 covers the four letters, the zero byte and the two bytes after it;
    // without it the array would end at the zero. The second file has a title line and no body.
    for (const QByteArray& bytes : {configurationFile(QByteArray("KORB\0\x01\xff", 7)), configurationFile({})}) {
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

// A file the bridge would refuse, or that cannot be read at all, is refused
// before anything is read or sent, and the user is told why.
TEST_F(FileIOTest, AFileThatCannotBeOpenedIsRefusedWithItsReason)
{
    QDir().mkpath(dir.filePath(QStringLiteral("folder.korb")));
    // Opening a pipe for reading normally blocks until a writer appears, and there is none here,
    // so a handler that opened it before checking its type could hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.korb"))).constData(), 0600), 0);
    // Sparse: one byte over what the bridge accepts, without the disk space.
    const QString big = write(QStringLiteral("big.korb"), configurationFile("x"));
    ASSERT_TRUE(QFile::resize(big, ConfigurationFileReader::BridgeMaximumFileSize + 1));
    // Within what the client once read, beyond what the bridge's parser reads.
    const QString seventy = write(QStringLiteral("70mb.korb"), configurationFile("x"));
    // 64 MiB is 67108864 bytes, so 70000000 is over the limit although it may look like less than
    // 70 MB.
    ASSERT_TRUE(QFile::resize(seventy, 70000000));
    // Three ways to lack the title line: other text, no bytes at all, and the title without its
    // line end.
    write(QStringLiteral("notes.korb"), QByteArray("Room 4 rack list\n"));
    write(QStringLiteral("empty.korb"), QByteArray());
    write(QStringLiteral("title-only.korb"), QByteArray("VESKedit setup file"));
    struct Case {
        const char* name;
        const char* reason;
    };
    const Case cases[] = {
        {"missing.korb", "The file does not exist."},
        {"folder.korb", "It is a folder, not a file."},
        {"pipe.korb", "It is not a regular file (a device or a pipe)."},
        {"big.korb", "The file is too large: the bridge accepts files of at most 64 MiB."},
        {"70mb.korb", "The file is too large: the bridge accepts files of at most 64 MiB."},
        {"notes.korb", "It is not an intercom configuration file."},
        {"empty.korb", "It is not an intercom configuration file."},
        {"title-only.korb", "It is not an intercom configuration file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        requests.clear();
        // A known earlier path shows whether a refused open leaves it alone. The dialog flag is
        // lowered as well, since the previous case raised it.
        files()->setFileModeFilePath(QStringLiteral("/earlier.korb"));
        vs()->setIsFileModeResultDialogVisible(false);
        QElapsedTimer timer;
        timer.start();
        dispatcher.dispatch(OpenFileAction{dir.filePath(QString::fromLatin1(c.name))});
        // Elapsed time is the sign that a large file was turned down by its size and not read
        // through first.
        EXPECT_LT(timer.elapsed(), 1000) << "the file was read";
        EXPECT_TRUE(requests.empty());
        EXPECT_EQ(files()->fileModeFilePath(), "/earlier.korb");
        EXPECT_EQ(files()->fileOpenResult(), FileOpenResult::FILE_OPEN_FAILURE);
        EXPECT_EQ(files()->fileOpenError(), QString::fromUtf8(c.reason));
        // The refused file's name is shown although the stored path keeps its earlier value, so
        // the result dialog can say which file failed.
        EXPECT_EQ(files()->importedFileString(), QString::fromLatin1(c.name));
        EXPECT_TRUE(vs()->isFileModeResultDialogVisible());
        EXPECT_FALSE(files()->isInFileMode());
    }
    // A readable file afterwards starts without the earlier reason.
    dispatcher.dispatch(OpenFileAction{write(QStringLiteral("site.korb"), configurationFile("x"))});
    // The last refused case left the list empty, so this one request belongs to the readable file.
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(files()->fileOpenError(), QString());
}

TEST(ConfigurationFileReader, TakesAFileOfExactlyTheMaximumSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.korb"));
    // The title line takes 21 bytes, which makes the file 121 bytes long: a limit of 121 reads it,
    // and a limit of 120 gives TooLarge with no bytes.
    const QByteArray bytes = configurationFile(QByteArray(100, 'x'));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing writes out the buffered bytes; the reader opens the path separately and could
    // otherwise find a shorter file.
    file.close();
    const auto exact = ConfigurationFileReader::read(path, bytes.size());
    EXPECT_EQ(exact.outcome, ConfigurationFileReader::Outcome::Read);
    EXPECT_EQ(exact.bytes, bytes);
    const auto over = ConfigurationFileReader::read(path, bytes.size() - 1);
    EXPECT_EQ(over.outcome, ConfigurationFileReader::Outcome::TooLarge);
    EXPECT_TRUE(over.bytes.isEmpty());
    if (::geteuid() != 0) {  // the superuser reads anything
        // Mode 0 takes the read permission from the owner too. The file can still be deleted with
        // its directory, as that depends on the directory's permissions.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
        const auto denied = ConfigurationFileReader::read(path);
        EXPECT_EQ(denied.outcome, ConfigurationFileReader::Outcome::NotReadable);
        EXPECT_EQ(denied.reason, QStringLiteral("The file cannot be read: Permission denied."));
    }
}

// A file to open is checked at once and read later, where its request is
// built: what it held at the read is sent, or nothing when its size changed
// since the check.
TEST(ConfigurationFileReader, ReadsACheckedFileWholeOrNotAtAllWhenItChangedSince)
{
    QTemporaryDir dir;
    // 21 bytes of title line, 70000 of filler and 2 binary bytes make 70023 in all.
    const QByteArray bytes = configurationFile(QByteArray(70000, 'x') + QByteArray("\0\xff", 2));
    const auto asBytes = [](const QByteArray& b) {
        const auto* first = reinterpret_cast<const std::byte*>(b.constData());
        return std::vector<std::byte>(first, first + b.size());
    };
    struct Case {
        const char* name;
        QByteArray afterCheck;  // the file's content by its read; null: unchanged
        bool read;
    };
    // The second case also has 70023 bytes (21 + 70002), so it passes with its new content: the
    // size is compared, not the content. One byte more or one byte less is enough to refuse the
    // read.
    const Case cases[] = {
        {"unchanged", QByteArray(), true},
        {"rewritten in place", configurationFile(QByteArray(70002, 'y')), true},
        {"grown", bytes + "z", false},
        {"cut short", bytes.left(bytes.size() - 1), false},
        {"cut to its title", configurationFile({}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("a.korb"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        const auto checked = ConfigurationFileReader::check(path);
        ASSERT_EQ(checked.outcome, ConfigurationFileReader::Outcome::Read);
        ASSERT_TRUE(checked.file);
        if (!c.afterCheck.isNull()) {
            // The change falls between check() and readChecked(), and it empties and refills the
            // same file instead of putting another in its place.
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.resize(0));
            file.write(c.afterCheck);
            file.close();
        }
        // The output starts with three stale bytes, which shows that a successful read replaces
        // them and a refused one clears them.
        std::vector<std::byte> read(3, std::byte{1});
        QString reason;
        EXPECT_EQ(ConfigurationFileReader::readChecked(*checked.file, read, reason), c.read);
        if (c.read) {
            EXPECT_EQ(read, asBytes(c.afterCheck.isNull() ? bytes : c.afterCheck));
            EXPECT_TRUE(reason.isEmpty());
        } else {
            EXPECT_TRUE(read.empty());
            EXPECT_EQ(reason, QStringLiteral("The file changed while it was read."));
        }
    }
    // The checks refuse as read() does, with its reasons.
    const QString notes = dir.filePath(QStringLiteral("notes.korb"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Room 4 rack list\n");
    file.close();
    // Wrong content, a missing file and a folder: check() must agree with read() on outcome and
    // reason, and hand back no file to read later.
    for (const QString& path : {notes, dir.filePath(QStringLiteral("missing.korb")), dir.path()}) {
        const auto checked = ConfigurationFileReader::check(path);
        const auto read = ConfigurationFileReader::read(path);
        EXPECT_EQ(checked.outcome, read.outcome) << path.toStdString();
        EXPECT_EQ(checked.reason, read.reason) << path.toStdString();
        EXPECT_FALSE(checked.file);
    }
}

// A merge source the bridge would refuse is not read or sent either.
TEST_F(FileIOTest, AMergeSourceOverTheBridgesMaximumIsNotSent)
{
    const QString big = write(QStringLiteral("big.korb"), configurationFile("x"));
    ASSERT_TRUE(QFile::resize(big, ConfigurationFileReader::BridgeMaximumFileSize + 1));
    dispatcher.dispatch(MergeFileAction{big, false});
    EXPECT_TRUE(requests.empty());
    // A refused merge is reported through its own mark and the incompatibility dialog, not through
    // the open result that a refused open uses.
    EXPECT_TRUE(files()->mergeSourceUnreadable());
    EXPECT_TRUE(vs()->isFileIncompatibilityErrorDialogVisible());
}

TEST_F(FileIOTest, MergeSendsBytesAndForceFlag)
{
    const QString path = write(QStringLiteral("other.korb"), configurationFile("abc"));
    // The same source is sent twice, first unforced and then forced, as when a user confirms a
    // warning.
    dispatcher.dispatch(MergeFileAction{path, false});
    dispatcher.dispatch(MergeFileAction{path, true});
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(files()->mergeSoureFilePath(), path);
    EXPECT_EQ(fileOf<BrimbleMessages::MergeConfigurationFileRequest>(requests[1]), std::make_pair(path.toStdString(), configurationFile("abc").toStdString()));
    EXPECT_FALSE(requests[0]["forceMerge"].asBool());
    EXPECT_TRUE(requests[1]["forceMerge"].asBool());
    // Each merge has an id of its own, which its answers carry back.
    EXPECT_NE(requests[0]["requestId"].asInt(), 0);
    EXPECT_NE(requests[1]["requestId"].asInt(), requests[0]["requestId"].asInt());
    // The entity holds the id of the latest merge, so an answer to the earlier one can be told
    // apart.
    EXPECT_EQ(files()->mergeRequestId(), requests[1]["requestId"].asInt());
}

// The progress dialog may be shown before or after the merge is dispatched;
// either way it must not wait for an answer that never comes.
TEST_F(FileIOTest, AnUnreadableMergeSourceIsReportedAtOnce)
{
    const QString missing = dir.filePath(QStringLiteral("gone.korb"));
    for (bool progressFirst : {true, false}) {
        SCOPED_TRACE(progressFirst);
        requests.clear();
        // Here just the flag is raised, with no action dispatched, so the merge itself has to
        // lower it. In the other round the later show action has to.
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
        // Dismissing the error clears the unreadable mark, so the next round starts without it.
        dispatcher.dispatch(ShowFileIncompatibilityErrorDialogAction{false});
        EXPECT_FALSE(files()->mergeSourceUnreadable());
    }
    // A readable merge afterwards shows its progress as usual.
    dispatcher.dispatch(MergeFileAction{write(QStringLiteral("ok.korb"), configurationFile("x")), false});
    showProgress();
    EXPECT_TRUE(vs()->isMergeFileProgressDialogVisible());
}

TEST_F(FileIOTest, SaveAndCancelRequests)
{
    // The name and path change on dispatch, before any answer. This path need not exist, as the
    // test writes no file.
    dispatcher.dispatch(SaveFileAction{QStringLiteral("/tmp/a/new.korb")});
    EXPECT_EQ(files()->importedFileString(), "new.korb");
    EXPECT_EQ(files()->fileModeFilePath(), "/tmp/a/new.korb");
    dispatcher.dispatch(CancelSaveFileAction{});
    dispatcher.dispatch(CancelMergeFileAction{});
    ASSERT_EQ(requests.size(), 3u);
    // Cancelling a save and cancelling a merge send the same type of message.
    EXPECT_EQ(requests[1]["messageType"], requests[2]["messageType"]);
}

TEST_F(FileIOTest, FilePathRenamesTheShownFileOnlyInFileModeOrWhileOpening)
{
    struct Case {
        bool fileMode;
        bool opening;
        const char* shown;
    };
    // The path is stored in all three cases, but the shown name follows it only when one of the
    // two flags is set. The name is reset each time because an earlier case may have changed it.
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
    // The flags are checked together after the last action, so an action that cleared a flag set
    // before it would fail here too.
    EXPECT_TRUE(files()->isInFileMode() && files()->savingFile() && files()->openingFile() && files()->mergingFile()
                && files()->showMergeFileDialog());
}
