#include "core/DeviceCode.h"
#include "core/KeltoProtocolUtility.h"
#include "core/Logger.h"
#include "core/MACAddress.h"
#include "core/Range.h"
#include "core/StringUtility.h"

#include "HexBytes.h"
#include "LogCapture.h"

#include <Poco/Exception.h>
#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace Kelto::KeltoProtocol;

TEST(DeviceCode, FirstTrueFlagDecides)
{
    struct Case {
        std::array<bool, 7> flags;
        DeviceCode expected;
    };
    const Case cases[] = {
        {{true, false, false, false, true, false, false}, DEVICE_TARN},
        {{false, true, true, false, false, false, false}, DEVICE_VESK},
        {{false, false, false, false, false, true, false}, DEVICE_HALVO},
        {{false, false, false, false, false, false, false}, DEVICE_NONE},
        {{true, false, false, true, false, false, true}, DEVICE_HALVO_SKARN},
        {{true, false, false, true, false, false, false}, DEVICE_SKARN},
        {{true, true, true, false, false, true, false}, DEVICE_VARDO},
        {{false, false, true, false, false, true, false}, DEVICE_HESTRA},
    };
    for (const Case& c : cases) {
        const auto& f = c.flags;
        EXPECT_EQ(GetDeviceTypeFromFlags(f[0], f[1], f[2], f[3], f[4], f[5], f[6]), c.expected);
    }
}

TEST(DeviceCode, TextsOfKnownAndUnknownCodes)
{
    EXPECT_EQ(GetDeviceCodeString(DEVICE_NONE), "");
    EXPECT_EQ(GetDeviceCodeDescription(DEVICE_NONE), "");
    EXPECT_EQ(GetDeviceCodeString(DEVICE_SKARN), GetDeviceCodeString(DEVICE_SKARN_11));
    EXPECT_EQ(GetDeviceCodeDescription(DEVICE_SKARN), GetDeviceCodeDescription(DEVICE_SKARN_11));
    for (int code : {8, 9, 16, 255}) {
        EXPECT_EQ(GetDeviceCodeString(static_cast<DeviceCode>(code)), "Unknown device type");
        EXPECT_EQ(GetDeviceCodeDescription(static_cast<DeviceCode>(code)), "Unknown device type");
    }
    for (int code : {1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15}) {
        EXPECT_FALSE(GetDeviceCodeString(static_cast<DeviceCode>(code)).empty()) << code;
        EXPECT_NE(GetDeviceCodeDescription(static_cast<DeviceCode>(code)), "Unknown device type") << code;
    }
}

TEST(MACAddress, ParsesTheThreeTextForms)
{
    struct Case {
        const char* text;
        bool parses;
        const char* printed;
    };
    const Case cases[] = {
        {"00:1A:2b:3C:4d:5E", true, "00:1a:2b:3c:4d:5e"},
        {"001A2B3C4D5E", true, "00:1a:2b:3c:4d:5e"},
        {"", true, "00:00:00:00:00:00"},
        {"00-1A-2B-3C-4D-5E", false, "00:00:00:00:00:00"},
        {"12-1A-2B-3C-4D-5E", false, "12:00:00:00:00:00"},
        {"001A2B3C4D5E0", false, "00:00:00:00:00:00"},
        {"AB:CD:EF:GH:00:11", false, "ab:cd:ef:00:00:00"},
        {"ffffffffffff", true, "ff:ff:ff:ff:ff:ff"},
    };
    for (const Case& c : cases) {
        Kelto::MACAddress address;
        EXPECT_EQ(address.FromString(c.text), c.parses) << c.text;
        EXPECT_EQ(address.ToString(), c.printed) << c.text;
        std::ostringstream printed;
        printed << Kelto::MACAddress(c.text);
        EXPECT_EQ(printed.str(), c.printed);
    }
}

TEST(MACAddress, OrdersComparesAndTravelsEscaped)
{
    const Kelto::MACAddress low("00:00:00:00:00:ff");
    const Kelto::MACAddress high("01:00:00:00:00:00");
    EXPECT_TRUE(low < high);
    EXPECT_FALSE(high < low);
    EXPECT_NE(low, high);
    EXPECT_EQ(low, Kelto::MACAddress("0000000000FF"));
    EXPECT_EQ(low.HexCharToInt('b'), 11u);
    EXPECT_EQ(low.HexCharToInt('g'), 0u);

    const Kelto::MACAddress address("d5:01:02:03:04:dd");
    uint8_t buffer[12] = {};
    uint8_t* out = buffer;
    address.Serialize(out);
    EXPECT_EQ(ToHex(buffer, static_cast<size_t>(out - buffer)), "DA D5 01 02 03 04 DA DD");
    Kelto::MACAddress back;
    const uint8_t* in = buffer;
    EXPECT_TRUE(back.Deserialize(in));
    EXPECT_EQ(back, address);
    back.Clear();
    EXPECT_EQ(back, Kelto::MACAddress());
}

TEST(Range, ComparesBothBounds)
{
    Range range(1, 5);
    EXPECT_EQ(range, Range(1, 5));
    range.SetMaximum(6);
    EXPECT_NE(range, Range(1, 5));
    EXPECT_EQ(range.GetMinimum(), 1);
    EXPECT_EQ(range.GetMaximum(), 6);
}

TEST(StringUtility, Trims)
{
    std::string text = "xxabcx";
    EXPECT_EQ(StringUtility::TrimLeft(text, "x"), "abcx");
    text = "xxabcx";
    EXPECT_EQ(StringUtility::TrimRight(text, "x"), "xxabc");
    EXPECT_EQ(text, "xxabc");
    text = "xxx";
    EXPECT_EQ(StringUtility::TrimLeft(text, "x"), "");
    text = "xxx";
    EXPECT_EQ(StringUtility::TrimRight(text, ""), "xxx");
    text = "ab  ";
    EXPECT_EQ(StringUtility::TrimSpacesRight(text), "ab");
    text = "ab\t";
    EXPECT_EQ(StringUtility::TrimSpacesRight(text), "ab\t");
    std::wstring wide = L"--a-";
    EXPECT_EQ(StringUtility::TrimLeft(wide, L"-"), L"a-");
    EXPECT_EQ(StringUtility::TrimRight(wide, L"-"), L"a");
    wide = L"a   ";
    EXPECT_EQ(StringUtility::TrimSpacesRight(wide), L"a");
}

TEST(StringUtility, UnicodeDetectionAndReplacement)
{
    EXPECT_FALSE(StringUtility::ContainsUnicodeCharacter(""));
    EXPECT_FALSE(StringUtility::ContainsUnicodeCharacter("plain"));
    EXPECT_TRUE(StringUtility::ContainsUnicodeCharacter("caf\xC3\xA9"));
    EXPECT_EQ(StringUtility::GetStringWithUnicodeCharactersReplacedByQuestionMarks("plain"), "plain");
    EXPECT_EQ(StringUtility::GetStringWithUnicodeCharactersReplacedByQuestionMarks("caf\xC3\xA9"), "caf\xE9");
    EXPECT_EQ(StringUtility::GetStringWithUnicodeCharactersReplacedByQuestionMarks("\xE2\x82\xAC" "1"), "?1");
    EXPECT_EQ(StringUtility::GetStringWithUnicodeCharactersReplacedByQuestionMarks("\xF0\x9F\x98\x80"), "??");
}

TEST(StringUtility, Conversions)
{
    const std::string euroUtf8 = "A\xE2\x82\xAC";
    EXPECT_EQ(StringUtility::ConvertUTF8StringToUTF16BigEndian(euroUtf8), std::string("\x00" "A" "\x20\xAC", 4));
    EXPECT_EQ(StringUtility::ConvertUTF8StringToUTF16LittleEndian(euroUtf8), std::string("A\x00\xAC\x20", 4));
    EXPECT_EQ(StringUtility::ConvertUTF8StringToUTF16BigEndian(""), "");
    EXPECT_EQ(StringUtility::ConvertUTF8StringToUTF16BigEndian("\xF0\x9F\x98\x80"), std::string("\xD8\x3D\xDE\x00", 4));
    EXPECT_EQ(StringUtility::ConvertWindows1252EncodingToUTF8("A\x80"), euroUtf8);
    // The five bytes that Windows-1252 leaves undefined, both ways.
    EXPECT_EQ(StringUtility::ConvertWindows1252EncodingToUTF8("\x81\x8D\x8F\x90\x9D"), "?????");
    EXPECT_EQ(StringUtility::ConvertWindows1252EncodingToUTF16("\x9D"), std::string("\x00?", 2));
    EXPECT_EQ(StringUtility::ConvertUTF8ToWindows1252("\xC2\x81"), "?");
    EXPECT_EQ(StringUtility::ConvertWindows1252EncodingToUTF16("A\x80"), std::string("\x00" "A" "\x20\xAC", 4));
    EXPECT_EQ(StringUtility::ConvertUTF8ToWindows1252(euroUtf8), "A\x80");
    EXPECT_EQ(StringUtility::ConvertUTF8ToWindows1252("\xE4\xB8\x80"), "?");
    EXPECT_EQ(StringUtility::ConvertUTF16ToWindows1252(std::string("\x00" "A" "\x20\xAC", 4)), "A\x80");
    EXPECT_EQ(StringUtility::ConvertUTF16StringToUTF8(L"A\u20AC"), euroUtf8);
    EXPECT_EQ(StringUtility::ToHexString({std::byte{0x0A}, std::byte{0xFF}}), "0AFF");
}

TEST(Logger, LevelsMapToPocoPriorities)
{
    EXPECT_EQ(Logger::LevelToPriority(Logger::Warning), Poco::Message::PRIO_WARNING);
    EXPECT_EQ(Logger::LevelToPriority(Logger::Information), Poco::Message::PRIO_INFORMATION);
    EXPECT_EQ(Logger::LevelToPriority(Logger::Debug), Poco::Message::PRIO_DEBUG);
    EXPECT_EQ(Logger::LevelToPriority(Logger::Trace), Poco::Message::PRIO_TRACE);
    for (int level : {0, 1, 6, 42}) {
        EXPECT_EQ(Logger::LevelToPriority(static_cast<Logger::Level>(level)), Poco::Message::PRIO_CRITICAL);
    }
}

TEST(Logger, WritesOneLineOnlyWhenTheLevelAdmitsIt)
{
    LogCapture log;
    EXPECT_FALSE(Logger::IsLogWorthy(Logger::Trace));
    Logger::Log(Logger::Trace, "hidden");
    Logger::Log(Logger::Error, "shown\n");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "shown");
    EXPECT_EQ(log.Lines()[0].priority, Poco::Message::PRIO_CRITICAL);

    Logger::SetLogLevel("trace");
    EXPECT_TRUE(Logger::IsLogWorthy(Logger::Trace));
    Logger::Log(Logger::Trace, "now shown");
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[1].priority, Poco::Message::PRIO_TRACE);
    Logger::SetLogLevel(Poco::Message::PRIO_ERROR);
    EXPECT_FALSE(Logger::IsLogWorthy(Logger::Warning));
    EXPECT_TRUE(Logger::IsLogWorthy(Logger::Error));
    EXPECT_THROW(Logger::SetLogLevel("loudest"), Poco::InvalidArgumentException);
}

} // namespace
