/*
 * Exercises the shared logger through its free functions. Each test initialises it with a config
 * that points into a temporary directory of its own, writes through the pointer from getLogger
 * and, where content matters, flushes and reads the file back as text. The logger outlives a
 * single test body, so the fixture terminates it after each test before removing the directory.
 */
#include <velmocommon/Logger.h>

#include <spdlog/logger.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace velmocommon;

namespace {

class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/velmolog-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        dir_ = pattern;
    }
    void TearDown() override
    {
        // Also runs after tests that terminated the logger themselves, which relies on a second
        // termination doing nothing.
        terminateLogger();
        fs::remove_all(dir_);
    }
    std::string readAll(const fs::path& path) const
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    LoggerConfig config() const
    {
        LoggerConfig c;
        // Neither "logs" nor "nested" exists yet, so a successful start with this path shows that
        // missing parent folders are created.
        c.logFilePath = (dir_ / "logs" / "nested" / "test.log").string();
        c.maxFileSize = 1024000;
        return c;
    }
    fs::path dir_;
};

} // namespace

TEST_F(LoggerTest, WritesIntoCreatedFolderAndFlushes)
{
    ASSERT_TRUE(initializeLogger(config()));
    auto logger = getLogger(0);
    ASSERT_TRUE(logger);
    logger->info("hello {} %1 world");
    flushLogger();
    const std::string text = readAll(config().logFilePath);
    // The message is written as given, never read as a format pattern.
    EXPECT_NE(std::string::npos, text.find("hello {} %1 world"));
}

TEST_F(LoggerTest, OtherIdsAndTerminatedLoggerAreNull)
{
    // Holds in a shared test process because TearDown ended the logger of the test before.
    EXPECT_FALSE(getLogger(0));
    ASSERT_TRUE(initializeLogger(config()));
    EXPECT_FALSE(getLogger(1));
    terminateLogger();
    EXPECT_FALSE(getLogger(0));
    // Calls after termination are harmless.
    setLogLevel(Debug);
    flushLogger();
    terminateLogger();
}

TEST_F(LoggerTest, LevelFiltersMessages)
{
    ASSERT_TRUE(initializeLogger(config()));
    setLogLevel(Warning);
    getLogger()->info("quiet line");
    getLogger()->warn("loud line");
    // None has to silence even critical, the highest severity spdlog can log.
    setLogLevel(None);
    getLogger()->critical("silenced line");
    flushLogger();
    const std::string text = readAll(config().logFilePath);
    EXPECT_EQ(std::string::npos, text.find("quiet line"));
    EXPECT_NE(std::string::npos, text.find("loud line"));
    EXPECT_EQ(std::string::npos, text.find("silenced line"));
}

TEST_F(LoggerTest, LongMessagesAreCutAtCharacterBoundary)
{
    LoggerConfig c = config();
    c.maxMessageBytes = 5;
    ASSERT_TRUE(initializeLogger(c));
    // The first five bytes are a, b, c, d and C3, half of a two-byte character. The cut therefore
    // has to move back to four bytes, and the newline searched for below proves that nothing
    // follows "abcd".
    getLogger()->info("abcd\xC3\xA9tail"); // é straddles the limit
    flushLogger();
    const std::string text = readAll(c.logFilePath);
    EXPECT_NE(std::string::npos, text.find("abcd\n"));
    EXPECT_EQ(std::string::npos, text.find("tail"));
}

TEST_F(LoggerTest, UnopenableFileFallsBackToStandardError)
{
    LoggerConfig c = config();
    // A regular file where the log's parent folder should be makes opening fail whatever rights
    // the test runs with.
    std::ofstream(dir_ / "plainfile") << "x";
    c.logFilePath = (dir_ / "plainfile" / "x.log").string();
    EXPECT_FALSE(initializeLogger(c));
    EXPECT_TRUE(getLogger());
}

TEST_F(LoggerTest, ConcurrentWritersLoseNothing)
{
    ASSERT_TRUE(initializeLogger(config()));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i) {
                if (auto logger = getLogger(0))
                    logger->info("thread " + std::to_string(t) + " line " + std::to_string(i));
                flushLogger();
            }
        });
    for (auto& thread : threads)
        thread.join();
    const std::string text = readAll(config().logFilePath);
    // Four threads write 200 messages each without a newline of their own, so 800 newlines mean
    // that no line was lost or doubled.
    std::size_t lines = 0;
    for (char ch : text)
        lines += ch == '\n';
    EXPECT_EQ(800u, lines);
}

TEST_F(LoggerTest, StartNewFileRotatesThePreviousRunAway)
{
    LoggerConfig c = config();
    ASSERT_TRUE(initializeLogger(c));
    getLogger()->info("first run");
    terminateLogger();
    // The path stays the same, so only this flag can keep the first run's text out of the current
    // file.
    c.startNewFile = true;
    ASSERT_TRUE(initializeLogger(c));
    getLogger()->info("second run");
    flushLogger();
    const std::string current = readAll(c.logFilePath);
    EXPECT_EQ(std::string::npos, current.find("first run"));
    EXPECT_NE(std::string::npos, current.find("second run"));
}

TEST_F(LoggerTest, ReinitialisingReplacesTheLogger)
{
    ASSERT_TRUE(initializeLogger(config()));
    LoggerConfig second = config();
    second.logFilePath = (dir_ / "second.log").string();
    // No terminateLogger in between: initialising over a live logger must succeed too.
    ASSERT_TRUE(initializeLogger(second));
    getLogger()->info("to second");
    flushLogger();
    EXPECT_NE(std::string::npos, readAll(second.logFilePath).find("to second"));
}
