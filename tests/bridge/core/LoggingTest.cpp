/*
 * Checks the bridge's logging from the settings file down to the lines written. The BridgeLogging
 * tests write a bridge.conf into a temporary home, pass the settings read from it to Configure,
 * log through Poco and then read the log file back. The PocoLogger and LogHelper tests need no
 * file: they attach a RecordingChannel to a named logger and compare the texts it collected.
 * Poco's loggers are shared by the whole process, so each test sets the channel or configuration
 * it depends on before it logs.
 */
#include "CoreTestSupport.h"

#include "BridgeLogging.h"
#include "LogHelper.h"
#include "messages/Enumerations.h"
#include "PocoLogger.h"
#include "Settings/ConfigurationFile.h"

#include <Poco/AutoPtr.h>
#include <Poco/Channel.h>
#include <Poco/File.h>
#include <Poco/LogStream.h>
#include <Poco/Logger.h>

#include <regex>
#include <sys/stat.h>

using namespace CoreTest;

namespace {

// Records every message that reaches it.
class RecordingChannel : public Poco::Channel {
public:
    // Keeps only the text, so the expected lines carry no date, level or source. The lock is
    // needed because the thread test logs from four threads at once.
    void log(const Poco::Message& message) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(message.getText());
    }
    // Returns a copy made under the lock, so the caller can walk it while logging goes on.
    std::vector<std::string> Lines()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// The level goes into the JSON unescaped, so it must not contain quotes or backslashes. Orvel()
// ends in a slash, which is why file names are appended directly.
OrvelBridge::Settings::ConfigurationFile SettingsWithLevel(const TemporaryHome& home, const std::string& level)
{
    ::mkdir(home.Orvel().c_str(), 0755);
    WriteFile(home.Orvel() + "bridge.conf", "{\"loggingLevel\": \"" + level + "\"}");
    return OrvelBridge::Settings::ConfigurationFile(home.Path());
}

TEST(BridgeLogging, FileLinesCarryDateTimeSourceAndText)
{
    TemporaryHome home;
    auto settings = SettingsWithLevel(home, "information");
    Poco::Logger& bridge = OrvelBridge::BridgeLogging::Configure(settings);
    EXPECT_EQ(bridge.name(), "Orvel.Bridge");
    OrvelBridge::PocoLogger logger;
    // The line end written by std::endl is what makes a Poco log stream hand over the message;
    // without it the text would stay in the buffer.
    logger.GetLogStream().information() << "hello from the test" << std::endl;
    logger.GetLogStream().debug() << "not at this level" << std::endl;

    const std::string log = home.Log();
    // A search rather than a full match, because the file may hold other lines too.
    EXPECT_TRUE(std::regex_search(log,
        std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} Orvel\.Bridge: hello from the test\n)")))
        << log;
    EXPECT_EQ(CountOf(log, "not at this level"), 0u);
}

TEST(BridgeLogging, DebugLevelAndAnUnknownLevelFallingBack)
{
    TemporaryHome home;
    auto debug = SettingsWithLevel(home, "debug");
    OrvelBridge::BridgeLogging::Configure(debug);
    Poco::Logger::get("Orvel.Bridge").debug("debug line shown");
    EXPECT_EQ(CountOf(home.Log(), "debug line shown"), 1u);

    // The second Configure runs in the same process, where the logger still stands at debug. The
    // hidden debug line therefore shows that an unknown level really sets information again, and
    // does not just leave the level as it was.
    TemporaryHome other;
    auto unknown = SettingsWithLevel(other, "chatty");
    OrvelBridge::BridgeLogging::Configure(unknown);
    Poco::Logger::get("Orvel.Bridge").debug("debug line hidden");
    Poco::Logger::get("Orvel.Bridge").information("information line shown");
    const std::string log = other.Log();
    EXPECT_EQ(CountOf(log, "Unknown logging level \"chatty\""), 1u);
    EXPECT_EQ(CountOf(log, "debug line hidden"), 0u);
    EXPECT_EQ(CountOf(log, "information line shown"), 1u);
}

TEST(BridgeLogging, TheLogRotatesAtOneMegabyteAndKeepsABoundedNumberOfArchives)
{
    TemporaryHome home;
    auto settings = SettingsWithLevel(home, "information");
    OrvelBridge::BridgeLogging::Configure(settings);
    // Poco gives a new logger the channel its parent has at that moment, so this logger is fetched
    // after Configure.
    Poco::Logger& logger = Poco::Logger::get("Orvel.Bridge.RotationTest");
    logger.setLevel("information");
    // Only the file matters here; the console copy is swallowed.
    std::ostringstream swallowed;
    std::streambuf* console = std::clog.rdbuf(swallowed.rdbuf());
    const std::string line(4000, 'x');
    for (int i = 0; i < 4000; ++i) { // about 16 MB
        logger.information(line);
        // Emptied on every pass, or the console copy would grow to the full 16 MB in memory.
        swallowed.str("");
    }
    // Put back before swallowed goes out of scope; std::clog would otherwise keep pointing at a
    // destroyed buffer.
    std::clog.rdbuf(console);

    const std::string logs = home.Orvel() + "logs/";
    EXPECT_TRUE(Poco::File(logs + "bridge.log.0").exists());
    // The bound lies a little above one megabyte, since a file can pass the limit by the line that
    // triggers the rotation.
    EXPECT_LT(Poco::File(logs + "bridge.log").getSize(), 1100000u);
    std::vector<std::string> files;
    Poco::File(logs).list(files);
    // The one extra file is bridge.log itself beside its archives.
    EXPECT_LE(files.size(), static_cast<std::size_t>(OrvelBridge::BridgeLogging::ArchiveCount) + 1);
}

TEST(BridgeLogging, AnUnwritableLogFolderLeavesTheConsole)
{
    TemporaryHome home;
    auto settings = SettingsWithLevel(home, "information");
    // A plain file with the folder's name blocks its creation even for root, which a permission
    // bit would not.
    WriteFile(home.Orvel() + "logs", "a file in the way");
    Poco::Logger& bridge = OrvelBridge::BridgeLogging::Configure(settings);
    bridge.information("still logging");
    EXPECT_EQ(ReadFile(home.Orvel() + "logs"), "a file in the way");
}

TEST(PocoLogger, LinesFromManyThreadsStayWhole)
{
    // AutoPtr takes over the reference from new, and the logger holds one of its own, so the
    // channel outlives this test in Poco's registry.
    Poco::AutoPtr<RecordingChannel> channel(new RecordingChannel);
    Poco::Logger& logger = Poco::Logger::get("Test.PocoLogger");
    logger.setChannel(channel);
    logger.setLevel("information");
    OrvelBridge::PocoLogger shared("Test.PocoLogger");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&shared, t] {
            for (int i = 0; i < 200; ++i)
                shared.GetLogStream().information() << "thread " << t << " line " << i << " end" << std::endl;
        });
    }
    // All threads must be done before the lines are read, or the count of 4 * 200 = 800 could fall
    // short.
    for (auto& thread : threads)
        thread.join();
    const auto lines = channel->Lines();
    ASSERT_EQ(lines.size(), 800u);
    // The whole line has to match, so two messages run together or one cut apart fails.
    const std::regex whole(R"(thread \d line \d+ end)");
    for (const auto& line : lines)
        EXPECT_TRUE(std::regex_match(line, whole)) << line;
}

class LogHelperLines : public ::testing::Test {
protected:
    void SetUp() override
    {
        logger.setChannel(channel);
        logger.setLevel("information");
    }
    // The fixture is built anew for each test, so the recording starts empty although the logger
    // itself is shared.
    Poco::AutoPtr<RecordingChannel> channel{new RecordingChannel};
    Poco::Logger& logger = Poco::Logger::get("Test.LogHelper");
    // Declared after logger because members are initialised in that order and the stream is bound
    // to it.
    Poco::LogStream stream{logger};
};

TEST_F(LogHelperLines, RequestAndResponseLinesWithAndWithoutPairs)
{
    using OrvelBridge::LogPair;
    {
        // With true as second argument the response line ends in the elapsed time; the last block
        // passes false and gets none.
        OrvelBridge::LogHelper log(stream, true);
        log.LogRequest(BrimbleAPI::KeyPanelRequest, LogPair("Port", 4), LogPair("KeypanelIndex", 0));
        log.LogResponse(BrimbleAPI::PortChangeResponse, LogPair("Result", BrimbleAPI::PortChangeResult(0)),
            LogPair("Changes", 2));
    }
    {
        OrvelBridge::LogHelper log(stream, true);
        log.LogRequest(BrimbleAPI::MatrixListRequest);
        log.LogResponse(BrimbleAPI::MatrixListResponse);
    }
    {
        OrvelBridge::LogHelper log(stream, false);
        log.LogRequest(BrimbleAPI::UnsubscribeRequest, LogPair("View", BrimbleAPI::UnsubscribeType(1)),
            LogPair("Index", 2), LogPair("Name", std::string("text")));
        log.LogResponse(BrimbleAPI::ChangeResponse, LogPair("Type", BrimbleAPI::ChangeType(0)));
    }
    const auto lines = channel->Lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Processing KeyPanelRequest{Port=4, KeypanelIndex=0}");
    // The time varies from run to run and the result's name is not the point here, so both are
    // matched by pattern.
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(  Sending PortChangeResponse \{Result=\w+, Changes=2\} \(\d+ ms\))")))
        << lines[1];
    EXPECT_EQ(lines[2], "Processing MatrixListRequest");
    EXPECT_EQ(lines[3], "  Sending MatrixListResponse (0 ms)") << "under a millisecond reads 0";
    EXPECT_TRUE(std::regex_match(lines[4], std::regex(R"(Processing UnsubscribeRequest\{View=\w+, Index=2, Name=text\})")))
        << lines[4];
    EXPECT_EQ(lines[5], "  Sending ChangeResponse {Type=All Changes}") << "an untimed line has no time";
}

} // namespace
