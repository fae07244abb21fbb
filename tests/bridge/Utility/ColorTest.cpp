/*
 * Checks a colour stored as one 32-bit number, with red, green and blue in the lower three bytes
 * and an upper byte that is normally zero. Text, channel bytes and raw numbers all lead to the
 * same packed value, and 0xFFFFFFFF serves as the default colour. Channel edits and arithmetic
 * must not spill into neighbouring bytes.
 */
#include "Utility/Color.h"

#include <gtest/gtest.h>

using OrvelBridge::Color;

namespace {

struct TextRow {
    const char* text;
    uint32_t value;
    const char* printed;
};

class ColorText : public ::testing::TestWithParam<TextRow> {};

TEST_P(ColorText, ParsesAndPrints)
{
    const TextRow& row = GetParam();
    const Color color{std::string(row.text)};
    EXPECT_EQ(color.ToIntercomColor(), row.value) << row.text;
    EXPECT_EQ(color.ToString(), row.printed) << row.text;
}

// Well-formed length and "#" decide between parsing and the default. After that, reading stops at
// the first character that is not hexadecimal: "#12G456" yields 0x12, which lands in the blue
// byte, and "#GGGGGG" yields 0. Leading space, sign and "0x" are accepted as part of the six
// characters.
INSTANTIATE_TEST_SUITE_P(
    Texts, ColorText,
    ::testing::Values(TextRow{"#00ff00", 0x00FF00, "#00FF00"}, TextRow{"#FF8000", 0xFF8000, "#FF8000"},
                      TextRow{"#000000", 0, "#000000"},
                      // Not seven characters with a leading "#": the default colour.
                      TextRow{"00FF00", 0xFFFFFFFF, "#FFFFFFFF"}, TextRow{"#00FF0", 0xFFFFFFFF, "#FFFFFFFF"},
                      TextRow{"#FFFFFFFF", 0xFFFFFFFF, "#FFFFFFFF"}, TextRow{"", 0xFFFFFFFF, "#FFFFFFFF"},
                      TextRow{"red", 0xFFFFFFFF, "#FFFFFFFF"}, TextRow{"x00FF00", 0xFFFFFFFF, "#FFFFFFFF"},
                      // The usual hexadecimal reading of the six characters.
                      TextRow{"#12G456", 0x12, "#000012"}, TextRow{"#GGGGGG", 0, "#000000"},
                      TextRow{"# 0x1aB", 0x1AB, "#0001AB"}, TextRow{"#+00010", 0x10, "#000010"}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST(Color, ChannelsAndLowByteNarrowing)
{
    const Color fromBytes(uint8_t{255}, uint8_t{128}, uint8_t{0});
    EXPECT_EQ(fromBytes.ToString(), "#FF8000");
    EXPECT_EQ(fromBytes.Red(), 255);
    EXPECT_EQ(fromBytes.Green(), 128);
    EXPECT_EQ(fromBytes.Blue(), 0);
    EXPECT_FALSE(fromBytes.IsDefault());

    // Only the low byte of each int counts.
    EXPECT_EQ(Color(0x110, -1, 256 + 7).ToIntercomColor(), 0x10FF07u);
    // -256 and 1024 have a low byte of 0 and 511 has 0xFF, so nothing is clamped.
    EXPECT_EQ(Color(-256, 511, 1024).ToString(), "#00FF00");

    EXPECT_TRUE(Color().IsDefault());
    EXPECT_TRUE(Color(0xFFFFFFFFu).IsDefault());
    // The default prints all eight digits, unlike the six of an ordinary colour.
    EXPECT_EQ(Color(0xFFFFFFFFu).ToString(), "#FFFFFFFF");
    EXPECT_EQ(Color(uint32_t{0x00ABCDEF}).Blue(), 0xEF);
}

TEST(Color, SettersReplaceOneChannelOnly)
{
    Color color{std::string("#000000")};
    color.SetRed(16);
    EXPECT_EQ(color.ToString(), "#100000");
    color.SetGreen(0x20);
    color.SetBlue(0x30);
    EXPECT_EQ(color.ToString(), "#102030");
    // A non-zero upper byte must survive a channel change.
    Color high(0xAB000000u);
    high.SetBlue(1);
    EXPECT_EQ(high.ToIntercomColor(), 0xAB000001u);
}

TEST(Color, ArithmeticIsPerChannelModulo256)
{
    const Color a{std::string("#F00010")};
    const Color b{std::string("#200020")};
    // Red is 0xF0 + 0x20 = 0x110, which wraps to 0x10 without a carry.
    EXPECT_EQ((a + b).ToString(), "#100030");
    // Red is 0x20 - 0xF0, which wraps to 0x30; blue is 0x20 - 0x10 with no borrow passed on.
    EXPECT_EQ((b - a).ToString(), "#300010");
    // The upper byte is the left operand's.
    EXPECT_EQ((Color(0x7F000001u) + Color(0x01000001u)).ToIntercomColor(), 0x7F000002u);
}

} // namespace
