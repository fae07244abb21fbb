#include "Model/AlphaText.h"

#include <gtest/gtest.h>

using namespace OrvelBridge::Model;

namespace {

struct CutCase {
    const char* name;
    std::string text;
    std::size_t limit;
    std::string expected;
    bool cut;
};

std::ostream& operator<<(std::ostream& os, const CutCase& c) { return os << c.name; }

class CutToCharacters : public testing::TestWithParam<CutCase> {};

TEST_P(CutToCharacters, KeepsWholeCharacters)
{
    std::string text = GetParam().text;
    EXPECT_EQ(AlphaText::CutToCharacters(text, GetParam().limit), GetParam().cut);
    EXPECT_EQ(text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CutToCharacters,
    testing::Values(CutCase{"short_ascii_kept", "ABC", 4, "ABC", false},
                    CutCase{"exact_ascii_kept", "ABCD", 4, "ABCD", false},
                    CutCase{"long_ascii_cut", "ABCDEFG", 4, "ABCD", true},
                    // e-acute is two bytes: counted as one character, never halved
                    CutCase{"two_byte_characters", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 4,
                            "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", true},
                    CutCase{"invalid_byte_counts_as_one", "AB\xFF" "CD", 3, "AB\xFF", true},
                    CutCase{"truncated_sequence_at_end", "ABC\xE2\x82", 4, "ABC\xE2", true}),
    [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

class CutToUtf16Units : public testing::TestWithParam<CutCase> {};

TEST_P(CutToUtf16Units, NeverSplitsASurrogatePair)
{
    std::string text = GetParam().text;
    EXPECT_EQ(AlphaText::CutToUtf16Units(text, GetParam().limit), GetParam().cut);
    EXPECT_EQ(text, GetParam().expected);
}

// U+1F600 takes four UTF-8 bytes and two UTF-16 units.
const std::string kEmoji = "\xF0\x9F\x98\x80";
// U+4E2D takes three UTF-8 bytes and one UTF-16 unit.
const std::string kHan = "\xE4\xB8\xAD";

INSTANTIATE_TEST_SUITE_P(
    Table, CutToUtf16Units,
    testing::Values(CutCase{"eight_han_kept_though_24_bytes", kHan + kHan + kHan + kHan + kHan + kHan + kHan + kHan, 8,
                            kHan + kHan + kHan + kHan + kHan + kHan + kHan + kHan, false},
                    CutCase{"nine_han_cut_to_eight", kHan + kHan + kHan + kHan + kHan + kHan + kHan + kHan + kHan, 8,
                            kHan + kHan + kHan + kHan + kHan + kHan + kHan + kHan, true},
                    CutCase{"pair_straddling_limit_dropped", "ABCDEFG" + kEmoji, 8, "ABCDEFG", true},
                    CutCase{"pair_inside_limit_kept", "ABCDEF" + kEmoji, 8, "ABCDEF" + kEmoji, false},
                    CutCase{"twelve_ascii_cut", "ABCDEFGHIJKL", 8, "ABCDEFGH", true}),
    [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST(AlphaTextUpper, AsciiLeavesOtherBytesAlone)
{
    EXPECT_EQ(AlphaText::ToUpperAscii("ab1\xC3\xA9z"), "AB1\xC3\xA9Z");
}

TEST(AlphaTextUpper, UnicodeMapsBeyondAscii)
{
    EXPECT_EQ(AlphaText::ToUpperUnicode("caf\xC3\xA9"), "CAF\xC3\x89");            // e-acute
    EXPECT_EQ(AlphaText::ToUpperUnicode("\xCE\xB1\xCE\xB2"), "\xCE\x91\xCE\x92");  // greek alpha beta
    EXPECT_EQ(AlphaText::ToUpperUnicode("stra\xC3\x9F" "e"), "STRASSE");           // sharp s grows
    EXPECT_EQ(AlphaText::ToUpperUnicode(kEmoji), kEmoji);
    EXPECT_EQ(AlphaText::ToUpperUnicode(""), "");
}

TEST(AlphaTextUpper, UnicodeReplacesInvalidBytes)
{
    EXPECT_EQ(AlphaText::ToUpperUnicode("a\xFF"), "A\xEF\xBF\xBD");
}

} // namespace
