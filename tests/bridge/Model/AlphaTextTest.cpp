#include "Model/AlphaText.h"

#include <gtest/gtest.h>

using namespace OrvelBridge::Model;

namespace {

// U+1F600 takes four UTF-8 bytes and two UTF-16 units.
const std::string kEmoji = "\xF0\x9F\x98\x80";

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
