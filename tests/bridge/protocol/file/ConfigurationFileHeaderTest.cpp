#include "file/ConfigurationFileHeader.h"

#include <Poco/DateTime.h>

#include <gtest/gtest.h>

#include <sstream>

using Kelto::File::ConfigurationFileHeader;

namespace {

std::string OwnHeader(const std::string& version = "1.2.3")
{
    ConfigurationFileHeader header;
    header.SetLastSavedApplication(ConfigurationFileHeader::OrvelQuill);
    header.SetFileVersion(version);
    header.SetBuildDate("Mar 05 2024");
    header.SetSaveType(ConfigurationFileHeader::Full);
    std::ostringstream out;
    header.Serialize(out);
    return out.str();
}

bool Reads(const std::string& bytes)
{
    ConfigurationFileHeader header;
    std::istringstream in(bytes);
    return header.Deserialize(in);
}

TEST(ConfigurationFileHeaderTest, OwnHeaderIsLaidOutByteForByte)
{
    const std::string bytes = OwnHeader();
    ASSERT_EQ(bytes.size(), 256u);
    const std::string text = "VESKedit setup file\r\n"
                             "Created using ORVEL QUILL\r\n"
                             "Created with Version V1.2.3\r\n"
                             "Build Date:  Mar 05 2024\r\n"
                             "\x1A";
    ASSERT_EQ(text.size(), 104u);
    EXPECT_EQ(bytes.substr(0, 104), text);
    std::string pattern;
    for (int i = 0; i < 146; ++i) {
        pattern.push_back("XQJ"[i % 3]);
    }
    EXPECT_EQ(bytes.substr(104, 146), pattern);
    EXPECT_EQ(bytes.substr(250), "-F-EOH");
}

TEST(ConfigurationFileHeaderTest, RoundTripKeepsValues)
{
    ConfigurationFileHeader header;
    std::istringstream in(OwnHeader());
    ASSERT_TRUE(header.Deserialize(in));
    EXPECT_EQ(header.GetLastSavedApplication(), ConfigurationFileHeader::OrvelQuill);
    EXPECT_EQ(header.FileVersion(), "1.2.3");
    EXPECT_EQ(header.BuildDate(), "Mar 05 2024");
    EXPECT_EQ(header.SaveType(), ConfigurationFileHeader::Full);
    EXPECT_EQ(in.tellg(), 256);
}

TEST(ConfigurationFileHeaderTest, HeaderWithoutOwnNameReadsAsLegacyEditor)
{
    for (auto application : {ConfigurationFileHeader::Unknown, ConfigurationFileHeader::KeltoEdit}) {
        ConfigurationFileHeader header;
        header.SetLastSavedApplication(application);
        header.SetFileVersion(5, 0, 1);
        header.SetSaveType(ConfigurationFileHeader::Setup);
        std::ostringstream out;
        header.Serialize(out);
        EXPECT_EQ(out.str().find("Created using"), std::string::npos);
        ConfigurationFileHeader read;
        std::istringstream in(out.str());
        ASSERT_TRUE(read.Deserialize(in));
        EXPECT_EQ(read.GetLastSavedApplication(), ConfigurationFileHeader::KeltoEdit);
        EXPECT_EQ(read.GetLastSavedApplicationString(), "KeltoEdit");
    }
}

TEST(ConfigurationFileHeaderTest, BuildDateUsesMonthDayYear)
{
    ConfigurationFileHeader header;
    header.SetBuildDate(Poco::DateTime(2024, 3, 5));
    EXPECT_EQ(header.BuildDate(), "Mar 05 2024");
    ConfigurationFileHeader now;
    EXPECT_EQ(now.BuildDate().size(), 11u);
}

TEST(ConfigurationFileHeaderTest, RefusesMalformedHeaders)
{
    const std::string good = OwnHeader();
    auto replaced = [&](std::size_t at, const std::string& with) {
        std::string bytes = good;
        bytes.replace(at, with.size(), with);
        return bytes;
    };
    auto without = [&](const std::string& line) {
        std::string bytes = good;
        const auto at = bytes.find(line);
        bytes.erase(at, line.size());
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"title without CR", "VESKedit setup file\n" + good.substr(21)},
        {"other title", replaced(0, "VESKedit setup fil3")},
        {"no version line", without("Created with Version V1.2.3\r\n")},
        {"no date line", without("Build Date:  Mar 05 2024\r\n")},
        {"wrong pattern letter", replaced(120, "Z")},
        {"missing dash", replaced(250, "+")},
        {"bad save type", replaced(251, "G")},
        {"bad trailer", replaced(252, "-EOX")},
        {"truncated", good.substr(0, 200)},
        {"empty", ""},
        {"only title", good.substr(0, 21)},
        {"no end of text", good.substr(0, 103) + std::string(300, 'a')},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Reads(c.bytes)) << c.name;
    }
    EXPECT_TRUE(Reads(good));
}

TEST(ConfigurationFileHeaderTest, DefaultSaveTypeAndEmptyVersionCannotBeReadBack)
{
    ConfigurationFileHeader header;
    header.SetFileVersion("1.0.0");
    std::ostringstream out;
    header.Serialize(out);
    EXPECT_FALSE(Reads(out.str()));
    EXPECT_FALSE(Reads(OwnHeader("")));
}

TEST(ConfigurationFileHeaderTest, LongLinesLeaveNoPattern)
{
    // Lines 1 to 5 take 21 + 27 + 24 + v + 26 + 1 bytes: v = 151 reaches 250.
    const std::string bytes = OwnHeader(std::string(151, '9'));
    ASSERT_EQ(bytes.size(), 256u);
    EXPECT_EQ(bytes[249], '\x1A');
    EXPECT_EQ(bytes.substr(250), "-F-EOH");
    EXPECT_TRUE(Reads(bytes));
    // Past 250 characters of parameter text the header is refused.
    EXPECT_FALSE(Reads(OwnHeader(std::string(200, '9'))));
}

TEST(ConfigurationFileHeaderTest, VersionIntegers)
{
    struct Case {
        const char* text;
        int major, minor, revision;
        bool numbers;
    } cases[] = {
        {"5.2.1", 5, 2, 1, true},  {"10.0.3.7", 10, 0, 3, true}, {"5.2", 0, 0, 0, true},
        {"7", 0, 0, 0, true},      {"a.b.c", 0, 0, 0, false},    {"5.x.1", 0, 0, 0, false},
        {"99999999999.1.1", 0, 0, 0, false}, {" 4.1.2beta", 4, 1, 2, true},
    };
    for (const auto& c : cases) {
        ConfigurationFileHeader header;
        header.SetFileVersion(c.text);
        int major = -1, minor = -1, revision = -1;
        EXPECT_EQ(header.TryGetFileVersionIntegers(major, minor, revision), c.numbers) << c.text;
        EXPECT_EQ(header.GetFileVersionIntegers(), std::make_tuple(c.major, c.minor, c.revision)) << c.text;
    }
}

} // namespace
