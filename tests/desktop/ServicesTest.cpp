// The application services start-up relies on, and the dispatch guard.

#include "TestSupport.h"

#include "app/QmlRegistration.h"
#include "app/Zorvan_desktopApplication.h"
#include "dispatch/SafeDispatch.h"
#include "services/UserDataService.h"
#include "ResourceSearchTerm.h"
#include "services/ApplicationSettingsService.h"
#include "services/KDDockWidgetService.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>
#include <stdexcept>
#include <thread>

#include <QThread>
#include <velmocommon/Logger.h>

using zorvan_desktopclient::ApplicationSettingsService;
using zorvan_desktopclient::KDDockWidgetService;

namespace {

// Runs the service with HOME in a folder of its own.
class ScopedHome {
public:
    // The old HOME is read in the initializer list, before the body replaces it. The .orvel folder
    // is made here because QFile creates no folders, and writeSettings would otherwise have
    // nowhere to write. Construct this before the service under test, so that the service meets
    // the new HOME.
    ScopedHome() : dir_(testHome() + "/homeXXXXXX"), previous_(qgetenv("HOME"))
    {
        qputenv("HOME", dir_.path().toUtf8());
        QDir().mkpath(dir_.path() + "/.orvel");
    }
    // The body runs before dir_ is destroyed, so HOME no longer names the folder when that is
    // removed.
    ~ScopedHome() { qputenv("HOME", previous_); }
    QString path() const { return dir_.path(); }
    // Writes the bytes exactly as given, so that later checks can compare a kept copy byte for
    // byte. The file is closed when the function returns, which puts the text on disk before a
    // service opens it.
    void writeSettings(const QByteArray& text) const
    {
        QFile file(path() + "/.orvel/applicationSettings.conf");
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text);
    }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
};

// Collects what a service announces. Create it before OpenApplicationSettings, or the
// announcements made during that call are missed. The slots append through this object's address,
// so it must stay in place while the service can still emit.
struct Announcements {
    QList<ApplicationSettingsService::ApplicationSettingsChangedAction> changed;
    QStringList invalid;

    explicit Announcements(ApplicationSettingsService& service)
    {
        QObject::connect(&service, &ApplicationSettingsService::applicationSettingsChanged,
                         [this](const auto& action) { changed.append(action); });
        QObject::connect(&service, &ApplicationSettingsService::bridgeConnectionStringInvalid,
                         [this](const auto& action) { invalid.append(action.connectionString); });
    }
};

TEST(ApplicationSettingsService, BridgeConnectionStringRules)
{
    struct Row {
        const char* file;
        const char* bridge;   // announced with the settings
        const char* invalid;  // announced as invalid, or null
    };
    const Row rows[] = {
        {R"({"bridgeConnectionString":"10.0.0.5:7890"})", "10.0.0.5:7890", nullptr},
        {R"({"bridgeConnectionString":"10.0.0.5:8080"})", "10.0.0.5:7882", nullptr},
        {R"({"bridgeConnectionString":"localhost:7882"})", "127.0.0.1:7882", "localhost:7882"},
        {R"({"bridgeConnectionString":"10.0.0.5:80"})", "127.0.0.1:7882", "10.0.0.5:80"},
        {R"({"bridgeConnectionString":"10.0.0.5"})", "127.0.0.1:7882", "10.0.0.5"},
        {R"({"bridgeConnectionString":7882})", "127.0.0.1:7882", ""},
        {R"({"bridgeConnectionString":"10.0.0.5:18080"})", "10.0.0.5:18080", nullptr},
        {R"({"bridgeConnectionString":"10.0.0.5:1053"})", "127.0.0.1:7882", "10.0.0.5:1053"},
        {R"({"bridgeConnectionString":"10.0.0.5:1054"})", "10.0.0.5:1054", nullptr},
        {R"({"bridgeConnectionString":"10.0.0.5:65535"})", "10.0.0.5:65535", nullptr},
        {R"({"bridgeConnectionString":"10.0.0.5:65536"})", "127.0.0.1:7882", "10.0.0.5:65536"},
        {R"({"bridgeConnectionString":"10.0.0.256:7882"})", "127.0.0.1:7882", "10.0.0.256:7882"},
        {R"({"bridgeConnectionString":"a.b.c.d:7882"})", "127.0.0.1:7882", "a.b.c.d:7882"},
        {R"({"bridgeConnectionString":"10..0.5:7882"})", "127.0.0.1:7882", "10..0.5:7882"},
        {R"({"bridgeConnectionString":"10.0.0.5:+7882"})", "127.0.0.1:7882", "10.0.0.5:+7882"},
        {"not json at all", "127.0.0.1:7882", ""},
    };
    for (const Row& row : rows) {
        ScopedHome home;
        home.writeSettings(row.file);
        ApplicationSettingsService service;
        Announcements announced(service);
        service.OpenApplicationSettings();
        // Asserted rather than expected, since first() on an empty list is not allowed.
        ASSERT_EQ(announced.changed.size(), 1) << row.file;
        EXPECT_EQ(announced.changed.first().bridgeConnectionString, row.bridge) << row.file;
        // A null means that no invalid announcement may come at all; a text, even a blank one,
        // must be announced exactly once.
        if (row.invalid == nullptr)
            EXPECT_TRUE(announced.invalid.isEmpty()) << row.file;
        else
            EXPECT_EQ(announced.invalid, QStringList{row.invalid}) << row.file;
    }
}

TEST(ApplicationSettingsService, ABrokenFileKeepsTheDefaultsAndSurvivesTheNextSave)
{
    // Three ways to be unusable: an object cut off after a comma, valid JSON that is an array
    // instead of an object, and bytes that are not UTF-8.
    for (const char* text : {"{\"startupLayout\": \"edit\",", "[1, 2]", "\xff\xfe"}) {
        ScopedHome home;
        home.writeSettings(text);
        {
            ApplicationSettingsService service;
            Announcements announced(service);
            service.OpenApplicationSettings();
            ASSERT_EQ(announced.changed.size(), 1) << text;
            EXPECT_EQ(announced.changed.first().bridgeConnectionString, "127.0.0.1:7882");
            EXPECT_EQ(service.GetStartupLayout(), "") << text;
            // This save writes over the settings file's place, so the user's text survives only in
            // the copy checked below.
            ASSERT_TRUE(service.SaveApplicationSettings());
        }
        QFile kept(home.path() + "/.orvel/applicationSettings.conf.unreadable");
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << text;
        EXPECT_EQ(kept.readAll(), QByteArray(text));
    }
}

// A file that parses but holds values this program cannot use is read with
// defaults for them; the next save replaces them, so the file is kept aside
// first. A missing key is no fault, and what the program writes is valid.
TEST(ApplicationSettingsService, ValuesThatAreNotValidAreKeptAsACopy)
{
    struct Row {
        const char* file;
        QStringList invalid;
    };
    // The lists are compared in order as well as in content. A bad entry inside a history reports
    // the history's key, not the entry: ["a",1] gives resourceSearchHistory once. Types count too:
    // intercomType "2" is reported because it is text, while an entry that merely lacks
    // intercomType, as in the last row, is not.
    const Row rows[] = {
        {R"({"bridgeConnectionString":"10.0.0.5:7890"})", {}},
        {R"({"bridgeConnectionString":"192.168.1.20:70000"})", {"bridgeConnectionString"}},
        {R"({"bridgeConnectionString":7882,"isSortedByAlpha":"yes"})", {"bridgeConnectionString", "isSortedByAlpha"}},
        {R"({"preferredAlphaLength":2.5,"logLevel":"verbose"})", {"preferredAlphaLength", "logLevel"}},
        {R"({"bridgeConnectionString":"10.0.0.5:7890","preferredAlphaLength":7,"startupLayout":3})", {"preferredAlphaLength", "startupLayout"}},
        {R"({"bridgeConnectionString":"10.0.0.5:7890","resourceSearchHistory":["a",1]})", {"resourceSearchHistory"}},
        {R"({"bridgeConnectionString":"10.0.0.5:7890","resourceSearchHistory":"a"})", {"resourceSearchHistory"}},
        {R"({"bridgeConnectionString":"10.0.0.5:7890","intercomConnectionHistory":[7]})", {"intercomConnectionHistory"}},
        {R"({"bridgeConnectionString":"10.0.0.5:7890","intercomConnectionHistory":[{"lastConnectionTimestamp":"soon"}]})",
         {"intercomConnectionHistory"}},
        {R"({"bridgeConnectionString":"10.0.0.5:7890","intercomConnectionHistory":[{"intercomType":"2"}]})",
         {"intercomConnectionHistory"}},
        {R"({"bridgeConnectionString":"10.0.0.5:7890","intercomConnectionHistory":[{"connectionString":"10.0.0.9"}],
            "logLevel":"warning","useKeyPanelAlphaLength":false,"defaultFileLocation":"/tmp"})", {}},
    };
    for (const Row& row : rows) {
        ScopedHome home;
        home.writeSettings(row.file);
        const QString kept = home.path() + "/.orvel/applicationSettings.conf.invalid";
        {
            ApplicationSettingsService service;
            service.OpenApplicationSettings();
            EXPECT_EQ(service.GetInvalidSettings(), row.invalid) << row.file;
            ASSERT_TRUE(service.SaveApplicationSettings());
        }
        QFile copy(kept);
        // The copy must exist exactly when something was invalid, so a valid file leaves no copy
        // behind. It has a different suffix from the copy of a file that does not parse, and the
        // check further down makes sure that the two cases are not mixed up.
        EXPECT_EQ(copy.exists(), !row.invalid.isEmpty()) << row.file;
        if (!row.invalid.isEmpty()) {
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << row.file;
            EXPECT_EQ(copy.readAll(), QByteArray(row.file));
        }
        EXPECT_FALSE(QFile::exists(home.path() + "/.orvel/applicationSettings.conf.unreadable")) << row.file;

        // The file the program wrote back is all valid.
        QFile::remove(kept);
        ApplicationSettingsService reread;
        reread.OpenApplicationSettings();
        EXPECT_TRUE(reread.GetInvalidSettings().isEmpty()) << row.file << ": " << reread.GetInvalidSettings().join(',').toStdString();
        EXPECT_FALSE(QFile::exists(kept)) << row.file;
    }
    // The log level belongs to the process, not to a service, and one of the rows asks for
    // "warning". Put back so that later tests which look for log lines are not affected.
    velmocommon::setLogLevel(velmocommon::Debug);
}

// A start-up layout and a file location are taken only where they stay in
// their folders; any other value keeps the default (and the copy above).
TEST(ApplicationSettingsService, LayoutsAndLocationsThatLeaveTheirFolderKeepTheDefault)
{
    struct Row {
        const char* key;
        const char* value;  // as JSON text
        bool taken;
    };
    // What counts is a whole path part of two dots, with either slash: "my..files" is taken,
    // "/home/me/.." is not. A layout is stricter than a location: a subfolder is refused even
    // without dots, as "sub/edit" shows, but "factory presets" is taken with either separator.
    const Row rows[] = {
        {"startupLayout", R"("edit")", true},
        {"startupLayout", R"("")", true},
        {"startupLayout", R"("autoSavedLayout")", true},
        {"startupLayout", R"("factory presets/factoryPreset2")", true},
        {"startupLayout", R"("factory presets\\factoryPreset4")", true},
        {"startupLayout", R"("../../.ssh/config")", false},
        {"startupLayout", R"("..")", false},
        {"startupLayout", R"("factory presets/../../x")", false},
        {"startupLayout", R"("sub/edit")", false},
        {"defaultFileLocation", R"("/srv/intercom files/my..files")", true},
        {"defaultFileLocation", R"("C:/Users/me/Intercom Files")", true},
        {"defaultFileLocation", R"("/home/me/../../etc")", false},
        {"defaultFileLocation", R"("/home/me/..")", false},
        {"defaultFileLocation", R"("C:\\Users\\me\\..\\x")", false},
    };
    for (const Row& row : rows) {
        ScopedHome home;
        const QByteArray text = QByteArray("{\"") + row.key + "\":" + row.value + "}";
        home.writeSettings(text);
        ApplicationSettingsService service;
        // Read before the file is opened, while the service still holds its own default; a refused
        // location must leave exactly this value.
        const QString defaultLocation = service.GetDefaultFileLocation();
        service.OpenApplicationSettings();
        // Decoded from the same JSON text rather than written out again, so escapes are resolved
        // once: the doubled backslash in the factoryPreset4 row stands for a single one in the
        // expected layout name.
        const QString stored = QJsonDocument::fromJson(text).object().value(row.key).toString();
        const QString read =
            QByteArray(row.key) == "startupLayout" ? service.GetStartupLayout() : service.GetDefaultFileLocation();
        EXPECT_EQ(read.toStdString(),
                  (row.taken ? stored : (QByteArray(row.key) == "startupLayout" ? QString() : defaultLocation)).toStdString())
            << text.constData();
        EXPECT_EQ(service.GetInvalidSettings().join(',').toStdString(), row.taken ? "" : row.key) << text.constData();
        // No save has happened yet, so the copy has to be made while the file is being opened.
        EXPECT_EQ(QFile::exists(home.path() + "/.orvel/applicationSettings.conf.invalid"), !row.taken) << text.constData();
    }
}

// A file far larger than the program writes is not read.
TEST(ApplicationSettingsService, AnOversizedFileIsNotReadAndTheDefaultsAreUsed)
{
    // Left without its closing brace, so that padding can go between the last value and the brace.
    const QByteArray head = R"({"bridgeConnectionString":"10.1.2.3:7882","startupLayout":"edit")";
    const qint64 limit = 1024 * 1024;
    // The limit itself is still read; one byte more is not.
    for (const qint64 size : {limit, limit + 1}) {
        ScopedHome home;
        // Spaces before the brace are valid JSON, so size is the only reason to refuse the text.
        // The head has 64 bytes, so for 1048576 the padding is 1048511 and the brace makes up the
        // last byte.
        const QByteArray text = head + QByteArray(size - head.size() - 1, ' ') + "}";
        home.writeSettings(text);
        ApplicationSettingsService service;
        service.OpenApplicationSettings();
        const bool read = size <= limit;
        EXPECT_EQ(service.GetBridgeConnectionString().toStdString(), read ? "10.1.2.3:7882" : "127.0.0.1:7882") << size;
        EXPECT_EQ(service.GetStartupLayout().toStdString(), read ? "edit" : "") << size;
        // Kept whole beside the next save.
        QFile kept(home.path() + "/.orvel/applicationSettings.conf.unreadable");
        EXPECT_EQ(kept.exists(), !read) << size;
        if (!read) {
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.size(), size);
            // Saving after a refused file must leave a settings file that a new service reads
            // without complaint.
            ASSERT_TRUE(service.SaveApplicationSettings());
            ApplicationSettingsService reread;
            reread.OpenApplicationSettings();
            EXPECT_TRUE(reread.GetInvalidSettings().isEmpty());
        }
    }
}

// One that is no regular file is not opened: a FIFO would block the start for good.
TEST(ApplicationSettingsService, AFifoInTheFilesPlaceIsNotOpened)
{
    ScopedHome home;
    const QByteArray fifo = (home.path() + "/.orvel/applicationSettings.conf").toLocal8Bit();
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // Opened on another thread so that the test can give up after ten seconds instead of hanging
    // with the service.
    auto opened = std::async(std::launch::async, [] {
        ApplicationSettingsService service;
        service.OpenApplicationSettings();
        return service.GetBridgeConnectionString();
    });
    // The future of std::async waits for its task when destroyed, so returning with FAIL alone
    // would hang here. The reader has to be released first.
    if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Lets the blocked open go on, so that the test ends.
        const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) {
            [[maybe_unused]] const ssize_t written = ::write(writer, "{}", 2);
            ::close(writer);
        }
        FAIL() << "the settings FIFO blocked the start";
    }
    EXPECT_EQ(opened.get().toStdString(), "127.0.0.1:7882");
}

TEST(ApplicationSettingsService, AStoredAlphaFormatOutsideTheFourReadsAsTheDefault)
{
    // The 3 is the counter-check: it reads as Alpha_8U, which shows that the key is really used
    // and that Alpha_4 for 7 and -1 is the fallback.
    for (const char* value : {"7", "-1", "3"}) {
        ScopedHome home;
        home.writeSettings(QByteArray("{\"preferredAlphaLength\":") + value + "}");
        ApplicationSettingsService service;
        service.OpenApplicationSettings();
        EXPECT_EQ(service.GetPreferredAlphaFormat(), QByteArray(value) == "3" ? ApplicationSettingsService::Alpha_8U
                                                                             : ApplicationSettingsService::Alpha_4);
    }
}

// A missing file still leads to exactly one settings announcement, so listeners get their values
// on a first start too, and the folder for intercom files is there afterwards.
TEST(ApplicationSettingsService, WithoutAFileTheDefaultsAreAnnounced)
{
    ScopedHome home;
    ApplicationSettingsService service;
    Announcements announced(service);
    service.OpenApplicationSettings();
    ASSERT_EQ(announced.changed.size(), 1);
    EXPECT_EQ(announced.changed.first().bridgeConnectionString, "127.0.0.1:7882");
    EXPECT_TRUE(announced.invalid.isEmpty());
    EXPECT_EQ(service.GetStartupLayout(), "");
    EXPECT_TRUE(QDir(home.path() + "/Documents/Orvel/Intercom Files").exists());
}

TEST(ApplicationSettingsService, SavedSettingsReadBackAndUnusableEntriesAreSkipped)
{
    ScopedHome home;
    // Mixes usable and unusable values in one file, to show that a bad one does not take its
    // neighbours with it: "yes" is no boolean and 2.5 no whole number, yet the address, log level
    // and layout are still read.
    home.writeSettings(R"({"bridgeConnectionString":"10.1.2.3:7882","logLevel":"warning","startupLayout":"edit",
        "isSortedByAlpha":"yes","preferredAlphaLength":2.5,
        "resourceSearchHistory":["a",1,"b"],
        "intercomConnectionHistory":[{"connectionString":"10.0.0.9","lastConnectionTimestamp":"1700000000",
                                      "intercomType":2},7]})");
    {
        ApplicationSettingsService service;
        service.OpenApplicationSettings();
        EXPECT_EQ(service.GetLogLevel(), velmocommon::Warning);
        EXPECT_EQ(service.GetStartupLayout(), "edit");
        EXPECT_FALSE(service.GetIsSortedByAlpha());
        EXPECT_EQ(service.GetPreferredAlphaFormat(), ApplicationSettingsService::Alpha_4);
        // The two histories treat a bad entry differently. The search texts drop the 1 and keep
        // "a" and "b"; the connection list still has two places although its second entry is the
        // number 7, and it has two again after the reread.
        EXPECT_EQ(service.GetResourceSearchTerms(), QStringList({"a", "b"}));
        ASSERT_EQ(service.GetConnectionHistoryList().size(), 2);
        // The timestamp is stored as text in the file but held as a number.
        EXPECT_EQ(service.GetConnectionHistoryList()[0].lastConnectionTimestamp, 1700000000u);
        EXPECT_EQ(service.GetConnectionHistoryList()[0].intercomType, 2);
        service.SetStartupLayout("other");
        ASSERT_TRUE(service.SaveApplicationSettings());
    }
    // A new instance, so these values can only have come from the file just saved.
    ApplicationSettingsService reread;
    reread.OpenApplicationSettings();
    EXPECT_EQ(reread.GetBridgeConnectionString(), "10.1.2.3:7882");
    EXPECT_EQ(reread.GetStartupLayout(), "other");
    EXPECT_EQ(reread.GetLogLevel(), velmocommon::Warning);
    EXPECT_EQ(reread.GetConnectionHistoryList().size(), 2);
    velmocommon::setLogLevel(velmocommon::Debug);
}

TEST(KDDockWidgetService, LayoutFolderAndWorkspaceList)
{
    ScopedHome home;
    KDDockWidgetService service;
    // The path ends in a slash, which the code below relies on when it appends file names
    // directly.
    EXPECT_EQ(service.GetLayoutFilePath(), home.path() + "/.orvel/workspaces/");
    EXPECT_TRUE(QDir(service.GetLayoutFilePath()).exists());

    // Opening for writing is enough to create an empty file; the temporary QFile closes it at the
    // end of the statement.
    QFile(service.GetLayoutFilePath() + "b.json").open(QIODevice::WriteOnly);
    QFile(service.GetLayoutFilePath() + "a.json").open(QIODevice::WriteOnly);
    QFile(service.GetLayoutFilePath() + "autoSavedLayout.json").open(QIODevice::WriteOnly);
    QStringList announced;
    QObject::connect(&service, &KDDockWidgetService::workspaceSettingsChanged, [&](const auto& action) {
        for (const auto& entry : action.workspaceDirectoryFileList)
            announced.append(entry.name);
    });
    service.ReadWorkspaceFileDirectory();
    // Sorted because the order of a directory listing is not part of what is tested.
    announced.sort();
    // Names come without their .json ending, and autoSavedLayout is left out although its file is
    // in the folder.
    EXPECT_EQ(announced, QStringList({"a", "b"}));
    EXPECT_FALSE(service.LoadLayout("missing"));
    EXPECT_FALSE(service.LoadLayout("a"));  // empty file: not a layout
}

struct Faulty {};
struct Fine {};

// Handles both actions, so one registration covers the failing and the working case. process is
// const in the base, hence the mutable counter.
class Handler : public velmoclient::ActionHandler<Faulty>, public velmoclient::ActionHandler<Fine> {
public:
    void process(const Faulty&) const override { throw std::runtime_error("broken"); }
    void process(const Fine&) const override { ++fine; }
    mutable int fine = 0;
};

TEST(SafeDispatch, AHandlerThatThrowsIsLoggedAndTheActionDropped)
{
    LogCapture log;
    velmoclient::ActionDispatcher dispatcher;
    Handler handler;
    dispatcher.registerHandler(&handler);
    EXPECT_NO_THROW(zorvan_desktopclient::dispatchSafely(&dispatcher, Faulty{}));
    EXPECT_TRUE(log.contains("Action dropped"));
    EXPECT_TRUE(log.contains("broken"));
    // Sent through the same dispatcher and handler after the exception, to show that a dropped
    // action does not stop the next one.
    zorvan_desktopclient::dispatchSafely(&dispatcher, Fine{});
    EXPECT_EQ(handler.fine, 1);
    // A null dispatcher is tolerated: the action goes nowhere and nothing is thrown.
    EXPECT_NO_THROW(zorvan_desktopclient::dispatchSafely<Fine>(nullptr, Fine{}));
}

TEST(ClientLog, EveryQtMessageReachesTheLogAtItsLevelWithItsThreadAndUnchangedText)
{
    using App = zorvan_desktopclient::Zorvan_desktopApplication;
    const QString path = testHome() + "/clientlog/orvel-quill.log";
    velmocommon::LoggerConfig config;
    config.logFilePath = path.toStdString();
    config.startNewFile = true;
    velmocommon::initializeLogger(config);
    const QMessageLogContext context;
    // The text holds placeholders of both QString::arg and brace-style formatting. It arrives
    // unchanged only if the message is passed on as data and never used as a format string.
    App::clientLogOutput(QtWarningMsg, context, "a %1 {} %2");
    App::clientLogOutput(QtCriticalMsg, context, "critical goes to error");
    App::clientLogOutput(QtInfoMsg, context, "information");
    QString workerId;
    // The id is taken inside the worker, since currentThreadId answers for the calling thread.
    // Joining at once makes workerId readable here and puts the line in the log before the logger
    // is ended.
    std::thread([&] {
        workerId = QString::number(static_cast<qint64>(reinterpret_cast<quintptr>(QThread::currentThreadId())));
        App::clientLogOutput(QtWarningMsg, context, "from a worker");
    }).join();
    // Ended before the file is read, so the checks do not depend on when the logger writes out its
    // lines.
    velmocommon::terminateLogger();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(file.readAll());
    // Thread ids appear in the log as signed decimal numbers, so the handle is converted the same
    // way to be found there.
    const QString id = QString::number(static_cast<qint64>(reinterpret_cast<quintptr>(QThread::currentThreadId())));
    EXPECT_TRUE(log.contains("[warning] [" + id + "] a %1 {} %2")) << log.toStdString();
    EXPECT_TRUE(log.contains("[error] [" + id + "] critical goes to error")) << log.toStdString();
    EXPECT_TRUE(log.contains("[info] [" + id + "] information")) << log.toStdString();
    EXPECT_TRUE(log.contains("[warning] [" + workerId + "] from a worker")) << log.toStdString();
    // Were the two ids equal, the worker's line would not prove that the calling thread is the one
    // logged.
    EXPECT_NE(workerId, id);
    // Without a logger, messages are dropped quietly.
    EXPECT_NO_THROW(App::clientLogOutput(QtWarningMsg, context, "dropped"));
}

// Whatever stands before the last "::" is dropped; a name without a namespace comes back as it is.
TEST(QmlRegistration, TypeNameIsTheLastPartOfTheClassName)
{
    using zorvan_desktopclient::qmlTypeNameOf;
    EXPECT_EQ(qmlTypeNameOf("zorvan_desktopclient::Port"), "Port");
    EXPECT_EQ(qmlTypeNameOf("zorvan_desktopclient::RApplicationStateProxy"), "RApplicationStateProxy");
    EXPECT_EQ(qmlTypeNameOf("QmlClipboardAdapter"), "QmlClipboardAdapter");
}

} // namespace

namespace {

QSharedPointer<zorvan_desktopclient::ResourceSearchTerm> term(const QString& text)
{
    auto t = zorvan_desktopclient::ResourceSearchTerm::build();
    t->setSearchTerm(text);
    return t;
}

} // namespace

TEST(UserDataService, KeepsTheLastTenTextsOnceEachAndAnnouncesWhatLeaves)
{
    using zorvan_desktopclient::UserDataService;
    UserDataService service;
    QStringList removed;
    QObject::connect(&service, &UserDataService::resourceSearchTermRemoved,
                     [&removed](const UserDataService::ResourceSearchTermRemovedAction& action) {
                         removed.append(action.term->searchTerm());
                     });
    // Doubles as the expected content, oldest first: t0 to t9 fill the ten places without pushing
    // one out.
    QStringList added;
    for (int i = 0; i < 10; ++i) {
        added << QStringLiteral("t%1").arg(i);
        service.AddResourceSearchTerm(term(added.last()));
    }
    EXPECT_EQ(service.ToStringList(), added);
    EXPECT_TRUE(removed.isEmpty());

    service.AddResourceSearchTerm(term("t3")); // repeated: moves to the newest place
    // The old entry is announced as removed even though its text stays in the list. The order is
    // now t0, t1, t2, t4 to t9, t3, still ten texts.
    EXPECT_EQ(removed, QStringList{"t3"});
    EXPECT_EQ(service.ToStringList().size(), 10);
    EXPECT_EQ(service.ToStringList().last(), "t3");

    service.AddResourceSearchTerm(term("T3")); // case matters: a new text, the oldest goes
    // "T3" does not match "t3", so it would be the eleventh text: t0 leaves, and t1 becomes the
    // oldest.
    EXPECT_EQ(removed, QStringList({"t3", "t0"}));
    EXPECT_EQ(service.ToStringList().first(), "t1");

    removed.clear();
    service.ClearResourceSearchTerms();
    // Clearing drops the whole list without announcing the texts, so a listener cannot count on
    // the removal signal to follow it.
    EXPECT_TRUE(removed.isEmpty());
    EXPECT_TRUE(service.ToStringList().isEmpty());
}
