#include "file/BinaryReader.h"
#include "file/BinaryWriter.h"

#include "TestBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using Kelto::File::BinaryReader;
using Kelto::File::BinaryWriter;

namespace {

std::string Written(const std::function<void(BinaryWriter&)>& write)
{
    std::ostringstream out;
    BinaryWriter writer(out);
    write(writer);
    return out.str();
}

struct WriteCase {
    const char* name;
    std::function<void(BinaryWriter&)> write;
    const char* expected;
};

class WriterTest : public testing::TestWithParam<WriteCase> {};

// The same bytes whether written to a stream or into a buffer (the buffer
// form has its own short ways for names).
std::string WrittenIntoBuffer(const std::function<void(BinaryWriter&)>& write)
{
    std::string out = "kept";
    BinaryWriter writer(out);
    write(writer);
    EXPECT_EQ(writer.Written() + 4, out.size());
    return out.substr(0, 4) == "kept" ? out.substr(4) : "(buffer overwritten)";
}

std::string Repeated(const char* hex, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += std::string(i == 0 ? "" : " ") + hex;
    }
    return out;
}

TEST_P(WriterTest, WritesExpectedBytes)
{
    EXPECT_EQ(ToHex(Written(GetParam().write)), ToHex(Hex(GetParam().expected)));
    EXPECT_EQ(ToHex(WrittenIntoBuffer(GetParam().write)), ToHex(Hex(GetParam().expected)));
}

// Names longer than the buffer form writes in one piece, and a text whose
// non-ASCII characters lie past what is written.
TEST(BinaryWriterTest, LongNamesAndCutTextsAreTheSameInBothForms)
{
    const std::string ascii(70, 'A');
    const std::vector<std::pair<std::function<void(BinaryWriter&)>, std::string>> cases = {
        {[&](BinaryWriter& w) { w.WriteSpacePaddedWideString(ascii, 70); }, Repeated("41 00", 70)},
        {[&](BinaryWriter& w) { w.WriteSpacePaddedWideString("AB", 70); },
         "41 00 42 00 " + Repeated("20 00", 68)},
        {[&](BinaryWriter& w) { w.WriteBigEndianWideString("A\xC3\xA9", 2); }, "00 41 00 E9"},
        {[&](BinaryWriter& w) { w.Write0x3000PaddedWideString("AB\xC3\xA9", 2); }, "41 00 42 00"},
        {[&](BinaryWriter& w) { w.WriteSpacePaddedString("AB", 70); }, "41 42 " + Repeated("20", 68)},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ToHex(Written(cases[i].first)), ToHex(Hex(cases[i].second.c_str())));
        EXPECT_EQ(ToHex(WrittenIntoBuffer(cases[i].first)), ToHex(Hex(cases[i].second.c_str())));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, WriterTest,
    testing::Values(
        WriteCase{"UInt", [](BinaryWriter& w) { w.WriteUInt(0x01020304); }, "01 02 03 04"},
        WriteCase{"UShort", [](BinaryWriter& w) { w.WriteUShort(0xABCD); }, "AB CD"},
        WriteCase{"Bool", [](BinaryWriter& w) { w.WriteBool(true); w.WriteBool(false); }, "01 00"},
        WriteCase{"BitsetBit0", [](BinaryWriter& w) { w.WriteBitset(std::bitset<16>(1)); }, "01 00"},
        WriteCase{"BitsetBit8", [](BinaryWriter& w) { w.WriteBitset(std::bitset<16>(0x100)); }, "00 01"},
        WriteCase{"StringCut", [](BinaryWriter& w) { w.WriteString(std::string("ABCDEFGH"), 4); }, "41 42 43 44"},
        WriteCase{"StringZeroPadded", [](BinaryWriter& w) { w.WriteString(std::string("AB"), 4); }, "41 42 00 00"},
        WriteCase{"SpacePadded", [](BinaryWriter& w) { w.WriteSpacePaddedString("AB", 4); }, "41 42 20 20"},
        WriteCase{"SpacePaddedCut", [](BinaryWriter& w) { w.WriteSpacePaddedString("ABCDEF", 4); }, "41 42 43 44"},
        WriteCase{"IdeographicPadded", [](BinaryWriter& w) { w.Write0x3000PaddedWideString("A", 3); },
                  "41 00 00 30 00 30"},
        WriteCase{"WideSpacePadded", [](BinaryWriter& w) { w.WriteSpacePaddedWideString("A", 2); }, "41 00 20 00"},
        WriteCase{"BigEndianWideSpacePadded",
                  [](BinaryWriter& w) { w.WriteSpacePaddedBigEndianWideString("A", 2); }, "00 41 00 20"},
        WriteCase{"BigEndianWideZeroPadded", [](BinaryWriter& w) { w.WriteBigEndianWideString("AB", 3); },
                  "00 41 00 42 00 00"},
        WriteCase{"WideCutAtNul",
                  [](BinaryWriter& w) { w.Write0x3000PaddedWideString(std::string("A\0B", 3), 2); }, "41 00 00 30"},
        WriteCase{"WideNonAscii", [](BinaryWriter& w) { w.WriteSpacePaddedWideString("\xC3\xA9\xE2\x82\xAC", 3); },
                  "E9 00 AC 20 20 00"},
        // A name field holds what a name of its length holds, whatever
        // reaches the writer: an umlaut or a byte that is no UTF-8 is left
        // out of an 8-bit name, and no character is split at a field's end.
        WriteCase{"NameLeavesOutWhatAsciiCannotHold", [](BinaryWriter& w) { w.WriteSpacePaddedName("C\xC3\x84M9", 4); },
                  "43 4D 39 20"},
        WriteCase{"NameNeverSplitsACharacter", [](BinaryWriter& w) { w.WriteSpacePaddedName("ABC\xC3\x84", 4); },
                  "41 42 43 20"},
        WriteCase{"NameLeavesOutBytesThatAreNoUtf8", [](BinaryWriter& w) { w.WriteSpacePaddedName("AB\xC4" "C", 4); },
                  "41 42 43 20"},
        WriteCase{"WideNameNeverSplitsAPair",
                  [](BinaryWriter& w) { w.WriteSpacePaddedWideName("ABCDEFG\xF0\x9F\x98\x80", 8); },
                  "41 00 42 00 43 00 44 00 45 00 46 00 47 00 20 00"},
        WriteCase{"WideTextNeverSplitsAPair",
                  [](BinaryWriter& w) { w.WriteSpacePaddedWideString("A\xF0\x9F\x98\x80", 2); }, "41 00 20 00"},
        WriteCase{"NineBits",
                  [](BinaryWriter& w) {
                      std::vector<bool> bits(9);
                      bits[8] = true;
                      bits[1] = true;
                      w.WriteBits(bits);
                  },
                  "02 01"},
        WriteCase{"ZeroesNone", [](BinaryWriter& w) { w.WriteZeroes(0); }, ""}),
    [](const testing::TestParamInfo<WriteCase>& info) { return info.param.name; });

TEST(BinaryReaderTest, IntegersAreBigEndian)
{
    std::istringstream in(Hex("01 02 0A 0B 0C 0D"));
    BinaryReader reader(in);
    EXPECT_EQ(reader.ReadUShort(), 0x0102);
    EXPECT_EQ(reader.ReadUInt(), 0x0A0B0C0Du);
    EXPECT_TRUE(reader.Good());
}

TEST(BinaryReaderTest, ShortReadKeepsDeliveredBytesAndFailsStream)
{
    std::istringstream in(Hex("AA BB CC"));
    BinaryReader reader(in);
    EXPECT_EQ(reader.ReadUInt(), 0xAABBCC00u);
    EXPECT_TRUE(in.eof());
    EXPECT_TRUE(in.fail());
}

TEST(BinaryReaderTest, RecordViewNeverReadsPastItsEnd)
{
    const std::string bytes = Hex("12 34 56");
    BinaryReader reader(reinterpret_cast<const std::byte*>(bytes.data()), 2);
    EXPECT_EQ(reader.ReadUShort(), 0x1234);
    EXPECT_TRUE(reader.Good());
    EXPECT_EQ(reader.ReadUChar(), 0);
    EXPECT_FALSE(reader.Good());
}

TEST(BinaryReaderTest, ConsumeGivesARecordsBytesInPlaceOrNothing)
{
    const std::string bytes = Hex("12 34 56");
    const auto* data = reinterpret_cast<const std::byte*>(bytes.data());
    BinaryReader record(data, bytes.size());
    EXPECT_EQ(record.Consume(2), data);
    // More than is left: nothing consumed, the reader still good.
    EXPECT_EQ(record.Consume(2), nullptr);
    EXPECT_TRUE(record.Good());
    EXPECT_EQ(record.ReadUChar(), 0x56);
    std::istringstream in(bytes);
    BinaryReader stream(in);
    EXPECT_EQ(stream.Consume(1), nullptr);
    EXPECT_EQ(stream.ReadUChar(), 0x12);
}

TEST(BinaryReaderTest, StringKeepsNulAndTrimsSpaces)
{
    const std::string bytes = Hex("41 42 00 00 20 20") + "\x7F";
    std::istringstream in(bytes);
    BinaryReader reader(in);
    EXPECT_EQ(reader.ReadString(6), std::string("AB\0\0", 4));
    // Into a field, from a record in memory and from a stream, over another
    // text and over the same one.
    for (const bool inMemory : {true, false}) {
        for (const std::string& earlier : {std::string("a longer earlier text"), std::string("AB\0\0", 4)}) {
            std::istringstream again(bytes);
            BinaryReader stream(again);
            BinaryReader record(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size());
            BinaryReader& into = inMemory ? record : stream;
            std::string field = earlier;
            into.ReadStringInto(6, field);
            EXPECT_EQ(field, std::string("AB\0\0", 4)) << (inMemory ? "in memory" : "from a stream");
            EXPECT_EQ(into.ReadUChar(), 0x7F);
        }
    }
}

TEST(BinaryReaderTest, WideStringTrimsInFixedOrder)
{
    struct Case {
        const char* bytes;
        std::string expected;
        std::size_t units = 4;
    } cases[] = {
        {"41 00 42 00 20 00 00 30", "AB "},
        {"41 00 42 00 00 30 00 30", "AB"},
        {"41 00 20 00 00 00 00 00", "A"},
        {"E9 00 AC 20 00 00 00 00", "\xC3\xA9\xE2\x82\xAC"},
        // A character beyond ASCII only in a text's second eight bytes, in
        // its last unit, or only in a unit's high byte.
        {"41 00 42 00 43 00 44 00 45 00 E9 00 20 00 20 00", "ABCDE\xC3\xA9", 8},
        {"41 00 42 00 43 00 44 00 80 00", "ABCD\xC2\x80", 5},
        {"41 00 41 01 20 00 20 00", "A\xC5\x81"},
        {"41 00 42 00 43 00 44 00 45 00 46 00 47 00 48 00 49 00", "ABCDEFGHI", 9},
    };
    for (const auto& c : cases) {
        const std::string bytes = Hex(c.bytes) + "\x7F";
        std::istringstream in(bytes);
        BinaryReader reader(in);
        EXPECT_EQ(reader.ReadWideString(c.units), c.expected) << c.bytes;
        // A record in memory, and a field read again into its old text and
        // into the same text.
        for (const std::string& earlier : {std::string("a longer earlier text"), c.expected}) {
            BinaryReader record(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size());
            std::string field = earlier;
            record.ReadWideStringInto(c.units, field);
            EXPECT_EQ(field, c.expected) << c.bytes;
            EXPECT_EQ(record.ReadUChar(), 0x7F) << c.bytes;
        }
    }
}

TEST(BinaryReaderTest, Latin1StringIntoAFieldTrimsSpacesAndConverts)
{
    struct Case {
        const char* bytes;
        std::string expected;
        std::size_t length = 4;
    } cases[] = {
        {"41 42 20 20", "AB"},
        {"20 20 20 20", ""},
        {"E9 41 00 20", std::string("\xC3\xA9" "A\0", 4)},
        // A character beyond ASCII only after a text's first eight bytes.
        {"41 42 43 44 45 46 47 48 E9 20", "ABCDEFGH\xC3\xA9", 10},
        {"41 42 43 44 45 46 47 48 49", "ABCDEFGHI", 9},
    };
    for (const auto& c : cases) {
        const std::string bytes = Hex(c.bytes) + "\x7F";
        for (const bool inMemory : {true, false}) {
            std::istringstream in(bytes);
            BinaryReader stream(in);
            BinaryReader record(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size());
            BinaryReader& reader = inMemory ? record : stream;
            std::string field = "a longer earlier text";
            reader.ReadLatin1StringInto(c.length, field);
            EXPECT_EQ(field, c.expected) << c.bytes << (inMemory ? " in memory" : " from a stream");
            EXPECT_EQ(reader.ReadUChar(), 0x7F) << c.bytes;
        }
    }
}

TEST(BinaryReaderTest, BigEndianWideStringIsNotTrimmed)
{
    std::istringstream in(Hex("00 41 00 42 00 00 00 00"));
    BinaryReader reader(in);
    EXPECT_EQ(reader.ReadBigEndianWideString(4), std::string("AB\0\0", 4));
}

TEST(BinaryReaderTest, BitsetReadsLeastSignificantFirstAndIgnoresHighBits)
{
    std::istringstream in(Hex("01 FF"));
    BinaryReader reader(in);
    const auto bits = reader.ReadBitset(9);
    ASSERT_EQ(bits.size(), 9u);
    EXPECT_TRUE(bits[0]);
    EXPECT_FALSE(bits[1]);
    EXPECT_TRUE(bits[8]);
    EXPECT_TRUE(reader.ReadBitset(0).empty());
    EXPECT_EQ(in.tellg(), 2);
}

} // namespace
