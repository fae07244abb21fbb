/*
 * Checks how ConfigurationFile reads, defaults and creates bridge.conf, and how
 * WriteFileAtomically replaces a file. Each settings test works in a TemporaryHome of its own: it
 * puts a file in place or leaves it out, constructs ConfigurationFile, then compares the getters
 * and the bytes on disk. Reading happens in the constructor, so the file has to be written first.
 * An existing file must never be rewritten, while a missing one is created with the defaults.
 */
#include "CoreTestSupport.h"

#include "Settings/AtomicFile.h"
#include "Settings/ConfigurationFile.h"

#include <sys/stat.h>

using namespace CoreTest;
using OrvelBridge::Settings::ConfigurationFile;

namespace {

// Compared byte for byte, so key order and spacing count. The discovery broadcast address is not
// among the keys written, although it has a default too.
const std::string Defaults =
    R"({"allowRemoteConnections":false,"loggingLevel":"information","maximumFileSize":104857600,"timeout":90})";

// One file content and the values the getters must then return; for a key that is missing or
// invalid that is the default.
struct SettingsCase {
    const char* name;
    const char* file;
    const char* loggingLevel;
    bool allowRemote;
    int timeout;
    int maximumFileSize;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& os, const SettingsCase& c)
{
    return os << c.name;
}

class SettingsFile : public ::testing::TestWithParam<SettingsCase> {};

// Whatever the file holds, valid values are taken, the rest stay at their
// defaults, and the file itself is left exactly as it was.
TEST_P(SettingsFile, ValidValuesAreTakenAndTheFileIsKept)
{
    const SettingsCase& c = GetParam();
    TemporaryHome home;
    ::mkdir(home.Orvel().c_str(), 0755);
    WriteFile(home.Orvel() + "bridge.conf", c.file);

    ConfigurationFile settings(home.Path());
    EXPECT_EQ(settings.GetLoggingLevel(), c.loggingLevel);
    EXPECT_EQ(settings.GetAllowRemoteConnections(), c.allowRemote);
    EXPECT_EQ(settings.GetTimeout(), c.timeout);
    EXPECT_EQ(settings.GetMaximumFileSize(), c.maximumFileSize);
    // Checked after construction, so even a broken or empty file is seen to survive the reading.
    EXPECT_EQ(ReadFile(home.Orvel() + "bridge.conf"), c.file);
}

// Each key is judged by itself. In OutOfRangeNumber, 99999999999 does not fit an int, so the
// timeout stays 90, while 2048 beside it is taken. Kinds are not converted either: the text "30"
// is no timeout and 1.5 is not cut to 1. The case names become test names, so they must be unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsFile,
    ::testing::Values(
        SettingsCase{"OnlyTimeout", R"({"timeout": 30})", "information", false, 30, 104857600},
        SettingsCase{"AllKeysAndAnUnknownOne",
            R"({"loggingLevel":"debug","allowRemoteConnections":true,"timeout":5,"maximumFileSize":1024,"colour":"red"})",
            "debug", true, 5, 1024},
        SettingsCase{"NotJson", "{ this is not json", "information", false, 90, 104857600},
        SettingsCase{"EmptyFile", "", "information", false, 90, 104857600},
        SettingsCase{"AnArrayNotAnObject", "[1, 2]", "information", false, 90, 104857600},
        SettingsCase{"WrongKindsKeepDefaults",
            R"({"loggingLevel": 7, "allowRemoteConnections": "yes", "timeout": "30", "maximumFileSize": 1.5})",
            "information", false, 90, 104857600},
        SettingsCase{"OutOfRangeNumber", R"({"timeout": 99999999999, "maximumFileSize": 2048})", "information",
            false, 90, 2048},
        SettingsCase{"PartlyValid", R"({"timeout": 12, "allowRemoteConnections": null})", "information", false, 12,
            104857600}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

// The discovery broadcast address: a dotted IPv4 text one can send to;
// anything else keeps the limited broadcast.
TEST(SettingsFile, DiscoveryBroadcastAddressIsADottedAddressToSendTo)
{
    const struct {
        const char* file;
        std::uint32_t address;
    } cases[] = {
        {R"({"timeout": 30})", 0xFFFFFFFF},
        {R"({"discoveryBroadcastAddress": "192.168.20.255"})", 0xC0A814FF},
        {R"({"discoveryBroadcastAddress": "127.255.255.255"})", 0x7FFFFFFF},
        {R"({"discoveryBroadcastAddress": "0.0.0.0"})", 0xFFFFFFFF},
        {R"({"discoveryBroadcastAddress": "192.168.20"})", 0xFFFFFFFF},
        {R"({"discoveryBroadcastAddress": "256.1.1.1"})", 0xFFFFFFFF},
        {R"({"discoveryBroadcastAddress": "ff02::1"})", 0xFFFFFFFF},
        {R"({"discoveryBroadcastAddress": " 10.0.0.255"})", 0xFFFFFFFF},
        {R"({"discoveryBroadcastAddress": 167772415})", 0xFFFFFFFF},
        {R"({"discoveryBroadcastAddress": null})", 0xFFFFFFFF},
    };
    // A new home for each entry, so no file from the entry before can influence the result.
    for (const auto& c : cases) {
        TemporaryHome home;
        ::mkdir(home.Orvel().c_str(), 0755);
        WriteFile(home.Orvel() + "bridge.conf", c.file);
        ConfigurationFile settings(home.Path());
        EXPECT_EQ(settings.GetDiscoveryBroadcastAddress(), c.address) << c.file;
        EXPECT_EQ(ReadFile(home.Orvel() + "bridge.conf"), c.file);
    }
}

TEST(SettingsFileCreation, AMissingFolderAndFileAreCreatedWithTheDefaultsOnOneLine)
{
    TemporaryHome home;
    // Nothing was created below the home beforehand, so the constructor has to make both the
    // folder and the file.
    ConfigurationFile settings(home.Path());
    EXPECT_EQ(ReadFile(home.Orvel() + "bridge.conf"), Defaults);
    EXPECT_EQ(settings.GetConfigurationFilePath(), home.Path() + "/.orvel/bridge.conf");
    EXPECT_EQ(settings.GetLogFilePath(), home.Path() + "/.orvel/logs/bridge.log");
    EXPECT_EQ(settings.GetLoggingLevel(), "information");
    EXPECT_FALSE(settings.GetAllowRemoteConnections());
    EXPECT_EQ(settings.GetTimeout(), 90);
    EXPECT_EQ(settings.GetMaximumFileSize(), 104857600);
    EXPECT_EQ(settings.GetDiscoveryBroadcastAddress(), 0xFFFFFFFFu);

    // Read again: the file written is the file read.
    ConfigurationFile again(home.Path());
    EXPECT_EQ(again.GetTimeout(), 90);
    EXPECT_EQ(ReadFile(home.Orvel() + "bridge.conf"), Defaults);
}

TEST(SettingsFileCreation, HomeComesFromTheEnvironment)
{
    TemporaryHome home;
    // Must stand before settings, since the constructor without a path looks up the home at once.
    ScopedHome scoped(home.Path());
    ConfigurationFile settings;
    EXPECT_EQ(settings.GetConfigurationFilePath(), home.Path() + "/.orvel/bridge.conf");
    EXPECT_EQ(ReadFile(home.Orvel() + "bridge.conf"), Defaults);
}

TEST(SettingsFileCreation, AnUnwritableFolderLeavesTheDefaultsInUse)
{
    TemporaryHome home;
    // A file where the folder should be: nothing can be created below it.
    WriteFile(home.Path() + "/.orvel", "in the way");
    // The constructor must not throw here: settings that cannot be stored still have to be usable.
    ConfigurationFile settings(home.Path());
    EXPECT_EQ(settings.GetTimeout(), 90);
    EXPECT_EQ(ReadFile(home.Path() + "/.orvel"), "in the way");
}

TEST(AtomicFile, ReplacesWholeAndLeavesNoTemporaryBehind)
{
    TemporaryHome home;
    const std::string path = home.Path() + "/file.txt";
    // Longer than the new content, so writing over it in place without truncating would leave a
    // tail behind.
    WriteFile(path, "old content that is longer");
    std::string error;
    ASSERT_TRUE(OrvelBridge::Settings::WriteFileAtomically(path, "new", 0600, &error)) << error;
    EXPECT_EQ(ReadFile(path), "new");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions, which must be those
    // passed in.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // ls -A also counts hidden names but not "." and "..", so exactly one entry means that only
    // file.txt is left.
    EXPECT_EQ(std::system(("test $(ls -A '" + home.Path() + "' | wc -l) -eq 1").c_str()), 0);

    // The parent folder does not exist, so the write has to report failure and give a reason.
    EXPECT_FALSE(OrvelBridge::Settings::WriteFileAtomically(home.Path() + "/missing/file.txt", "x", 0600, &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
