#include "core/KeltoProtocolUtility.h"

#include "HexBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

using namespace Kelto::KeltoProtocolUtility;

namespace {

struct WriteCase {
    const char* name;
    std::function<size_t(uint8_t*&)> write;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const WriteCase& c)
{
    return os << c.name;
}

class WriterTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriterTest, WritesExpectedBytesAndCountsThem)
{
    const WriteCase& c = GetParam();
    std::vector<uint8_t> buffer(64, 0xEE);
    uint8_t* cursor = buffer.data();
    const size_t written = c.write(cursor);
    const auto expected = FromHex(c.expected);
    ASSERT_EQ(static_cast<size_t>(cursor - buffer.data()), expected.size());
    EXPECT_EQ(written, expected.size());
    EXPECT_EQ(ToHex(buffer.data(), expected.size()), ToHex(expected));
    EXPECT_EQ(buffer[expected.size()], 0xEE) << "wrote past its field";
}

INSTANTIATE_TEST_SUITE_P(
    Codecs, WriterTest,
    ::testing::Values(
        WriteCase{"UInt16Plain", [](uint8_t*& c) { return WriteEscapedUInt16(c, 0x1234); }, "12 34"},
        WriteCase{"UInt16EscapedHigh", [](uint8_t*& c) { return WriteEscapedUInt16(c, 0xDA01); }, "DA DA 01"},
        WriteCase{"UInt32", [](uint8_t*& c) { return WriteEscapedUInt32(c, 0x01D50203); }, "01 DA D5 02 03"},
        WriteCase{"Nibbles", [](uint8_t*& c) { return WriteEscapedNibbles(c, std::byte{0x1}, std::byte{0x5}); }, "15"},
        WriteCase{"NibblesDropHighBits",
                  [](uint8_t*& c) { return WriteEscapedNibbles(c, std::byte{0x1D}, std::byte{0xFA}); }, "DA DA"},
        WriteCase{"Byte", [](uint8_t*& c) { return WriteEscapedByte(c, std::byte{0xA5}); }, "DA A5"},
        WriteCase{"PlainBytes",
                  [](uint8_t*& c) {
                      size_t n = 0;
                      for (uint8_t v : {0x00, 0xDB, 0xFF}) {
                          n += WriteEscapedUInt8(c, v);
                      }
                      return n;
                  },
                  "00 DB FF"},
        WriteCase{"EveryReservedValue",
                  [](uint8_t*& c) {
                      size_t n = 0;
                      for (uint8_t v : {0x1A, 0x9E, 0xA5, 0xAD, 0xD5, 0xDA, 0xDD}) {
                          n += WriteEscapedUInt8(c, v);
                      }
                      return n;
                  },
                  "DA 1A DA 9E DA A5 DA AD DA D5 DA DA DA DD"},
        WriteCase{"BufferCountZero",
                  [](uint8_t*& c) {
                      const uint8_t data[] = {1, 2};
                      return WriteEscapedBuffer(c, data, 0) + WriteEscapedBuffer(c, data, -3);
                  },
                  ""},
        WriteCase{"BufferLongerThanABlock",
                  [](uint8_t*& c) {
                      const uint8_t data[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0xDD, 0x41, 0xDA};
                      return WriteEscapedBuffer(c, data, sizeof(data));
                  },
                  "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F DA DD 41 DA DA"},
        WriteCase{"ByteVector",
                  [](uint8_t*& c) { return WriteEscapedBuffer(c, std::vector<std::byte>{std::byte{0x9E}, std::byte{2}}); },
                  "DA 9E 02"},
        WriteCase{"StringFilled", [](uint8_t*& c) { return WriteString(c, "AB", 4); }, "41 42 00 00"},
        WriteCase{"StringCut", [](uint8_t*& c) { return WriteString(c, "ABCDE", 4); }, "41 42 43 44"},
        WriteCase{"StringEmpty", [](uint8_t*& c) { return WriteString(c, "", 3); }, "00 00 00"},
        WriteCase{"StringEscaped", [](uint8_t*& c) { return WriteString(c, "\xD5", 2); }, "DA D5 00"},
        WriteCase{"UnicodeZeroFill", [](uint8_t*& c) { return WriteUnicodeString(c, "A", 3); }, "00 41 00 00 00 00"},
        WriteCase{"UnicodeSpaceFill", [](uint8_t*& c) { return WriteUnicodeStringAndFillWithSpaces(c, "A", 3); },
                  "00 41 00 20 00 20"},
        WriteCase{"Unicode3000Fill", [](uint8_t*& c) { return WriteUnicodeStringWithWeird0x3000Endings(c, "A", 3); },
                  "00 41 30 00 30 00"},
        WriteCase{"UnicodeEscapedUnit", [](uint8_t*& c) { return WriteUnicodeString(c, "\xC3\x9D", 1); }, "00 DA DD"},
        WriteCase{"UnicodeCutToWidth", [](uint8_t*& c) { return WriteUnicodeString(c, "ABC", 2); }, "00 41 00 42"},
        WriteCase{"UnicodeSurrogatePairNotSplit",
                  [](uint8_t*& c) { return WriteUnicodeString(c, "A\xF0\x9F\x98\x80", 2); }, "00 41 00 00"}),
    [](const auto& info) { return std::string(info.param.name); });

std::string Repeat(const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

struct ReadCase {
    const char* name;
    std::string input;
    std::function<std::string(const uint8_t*&)> read;
    std::string expected;
    size_t consumed;
};

std::ostream& operator<<(std::ostream& os, const ReadCase& c)
{
    return os << c.name;
}

class ReaderTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReaderTest, ReadsValueAndAdvances)
{
    const ReadCase& c = GetParam();
    const auto input = FromHex(c.input);
    const uint8_t* cursor = input.data();
    EXPECT_EQ(c.read(cursor), c.expected);
    EXPECT_EQ(static_cast<size_t>(cursor - input.data()), c.consumed);
}

std::string Number(uint32_t value)
{
    return std::to_string(value);
}

INSTANTIATE_TEST_SUITE_P(
    Codecs, ReaderTest,
    ::testing::Values(
        ReadCase{"EscapedReserved", "DA D5", [](const uint8_t*& c) { return Number(ReadEscapedUInt8(c)); }, "213", 2},
        ReadCase{"EscapedAnything", "DA 41", [](const uint8_t*& c) { return Number(ReadEscapedUInt8(c)); }, "65", 2},
        ReadCase{"UInt16", "DA DA 01", [](const uint8_t*& c) { return Number(ReadEscapedUInt16(c)); }, "55809", 3},
        ReadCase{"UInt32", "01 DA D5 02 03", [](const uint8_t*& c) { return Number(ReadEscapedUInt32(c)); },
                 "30736899", 5},
        ReadCase{"Array", "41 DA DD 42",
                 [](const uint8_t*& c) {
                     uint8_t out[3];
                     ReadEscapedArray(c, out, 3);
                     return ToHex(out, 3);
                 },
                 "41 DD 42", 4},
        ReadCase{"StringCutAtZero", "41 00 42 00", [](const uint8_t*& c) { return ReadString(c, 4); }, "A", 4},
        ReadCase{"StringKeepsSpaces", "41 20 DA D5 20", [](const uint8_t*& c) { return ReadString(c, 4); },
                 "A \xD5 ", 5},
        ReadCase{"ZeroTerminatedRaw", "41 DA 42 00 43", [](const uint8_t*& c) { return ReadString(c); },
                 "A\xDA" "B", 4},
        ReadCase{"UnicodeKeepsSpaces", "00 41 00 20 00 20", [](const uint8_t*& c) { return ReadUnicodeString(c, 3); },
                 "A  ", 6},
        ReadCase{"UnicodeCutAtZero", "00 41 00 00 00 42", [](const uint8_t*& c) { return ReadUnicodeString(c, 3); },
                 "A", 6},
        ReadCase{"UnicodeNonAscii", "00 E9 20 AC", [](const uint8_t*& c) { return ReadUnicodeString(c, 2); },
                 "\xC3\xA9\xE2\x82\xAC", 4},
        ReadCase{"Unicode3000Ending", "00 41 30 00 00 42",
                 [](const uint8_t*& c) { return ReadUnicodeStringWith0x3000Endings(c, 3); }, "A", 6},
        ReadCase{"Unicode3000KeepsZero", "00 41 00 00 00 42",
                 [](const uint8_t*& c) { return ReadUnicodeStringWith0x3000Endings(c, 3); }, std::string("A\0B", 3),
                 6},
        // Wider than the 40 units that the fixed fields need: the whole field is kept.
        ReadCase{"UnicodeWiderThanForty", Repeat("00 42 ", 42), [](const uint8_t*& c) { return ReadUnicodeString(c, 42); },
                 std::string(42, 'B'), 84}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterNeedsEscaped, MarksExactlyTheSevenReservedValues)
{
    int count = 0;
    for (int v = 0; v < 256; ++v) {
        const bool special = CharacterNeedsEscaped(static_cast<uint8_t>(v));
        EXPECT_EQ(special, CharacterNeedsEscaped(static_cast<std::byte>(v)));
        count += special ? 1 : 0;
    }
    EXPECT_EQ(count, 7);
    for (uint8_t v : {0x1A, 0x9E, 0xA5, 0xAD, 0xD5, 0xDA, 0xDD}) {
        EXPECT_TRUE(CharacterNeedsEscaped(v)) << int(v);
    }
}

TEST(Codecs, BufferRoundTripsEveryByteValue)
{
    std::vector<uint8_t> data;
    for (int repeat = 0; repeat < 3; ++repeat) {
        for (int v = 0; v < 256; ++v) {
            data.push_back(static_cast<uint8_t>(v));
        }
    }
    std::vector<uint8_t> wire(data.size() * 2);
    uint8_t* out = wire.data();
    const size_t written = WriteEscapedBuffer(out, data.data(), static_cast<int>(data.size()));
    EXPECT_EQ(written, data.size() + 3 * 7);

    std::vector<uint8_t> back(data.size());
    const uint8_t* in = wire.data();
    ReadEscapedArray(in, back.data(), back.size());
    EXPECT_EQ(back, data);
    EXPECT_EQ(in, out);

    uint8_t expectedSum = 0;
    for (uint8_t v : data) {
        expectedSum = static_cast<uint8_t>(expectedSum + v);
    }
    EXPECT_EQ(SumUnescaped(wire.data(), out), expectedSum);
}

TEST(Codecs, SumUnescapedSkipsEscapesAndIgnoresADanglingOne)
{
    const auto wire = FromHex("01 DA DA 02 DA 9E 03 DA");
    EXPECT_EQ(SumUnescaped(wire.data(), wire.data() + wire.size()), static_cast<uint8_t>(1 + 0xDA + 2 + 0x9E + 3));
}

// Under a read limit nothing is read at or past the end: short input reads
// as zeros and the scope reports it.
TEST(CursorLimits, ReadersStopAtTheLimit)
{
    const auto input = FromHex("12 DA");
    {
        ScopedReadLimit limit(input.data() + input.size());
        const uint8_t* cursor = input.data();
        EXPECT_EQ(ReadEscapedUInt16(cursor), 0x1200);
        EXPECT_TRUE(limit.Overran());
        EXPECT_LE(cursor, input.data() + input.size());
    }
    struct Case {
        const char* name;
        std::function<void(const uint8_t*&)> read;
    };
    const Case cases[] = {
        {"UInt32", [](const uint8_t*& c) { ReadEscapedUInt32(c); }},
        {"Array",
         [](const uint8_t*& c) {
             uint8_t out[8];
             ReadEscapedArray(c, out, 8);
             EXPECT_EQ(out[7], 0);
         }},
        {"String", [](const uint8_t*& c) { EXPECT_EQ(ReadString(c, 40), "\x12"); }},
        {"ZeroTerminated", [](const uint8_t*& c) { EXPECT_EQ(ReadString(c), "\x12\xDA"); }},
        {"Unicode", [](const uint8_t*& c) { ReadUnicodeString(c, 40); }},
        {"Unicode3000", [](const uint8_t*& c) { ReadUnicodeStringWith0x3000Endings(c, 40); }},
    };
    for (const Case& c : cases) {
        // A copy on the heap of exactly the input, so that AddressSanitizer sees any overrun.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[input.size()]);
        std::copy(input.begin(), input.end(), exact.get());
        ScopedReadLimit limit(exact.get() + input.size());
        const uint8_t* cursor = exact.get();
        c.read(cursor);
        EXPECT_TRUE(limit.Overran()) << c.name;
        EXPECT_LE(cursor, exact.get() + input.size()) << c.name;
    }
}

TEST(CursorLimits, ScopesNestAndRestore)
{
    const auto input = FromHex("01 02");
    ScopedReadLimit outer(input.data() + 1);
    {
        ScopedReadLimit inner(nullptr);
        const uint8_t* cursor = input.data();
        EXPECT_EQ(ReadEscapedUInt16(cursor), 0x0102);
        EXPECT_FALSE(inner.Overran());
    }
    const uint8_t* cursor = input.data();
    EXPECT_EQ(ReadEscapedUInt16(cursor), 0x0100);
    EXPECT_TRUE(outer.Overran());
}

TEST(CursorLimits, WritersDropWhatDoesNotFit)
{
    std::vector<uint8_t> buffer(8, 0xEE);
    ScopedWriteLimit limit(buffer.data() + 4);
    uint8_t* cursor = buffer.data();
    EXPECT_EQ(WriteEscapedUInt16(cursor, 0x0102), 2u);
    EXPECT_FALSE(limit.Overflowed());
    // 0xDA needs two bytes and only one is left: nothing is written.
    EXPECT_EQ(WriteEscapedUInt16(cursor, 0x03DA), 1u);
    EXPECT_TRUE(limit.Overflowed());
    // Plain bytes go in up to the limit.
    std::vector<uint8_t> big(100, 0x41);
    EXPECT_EQ(WriteEscapedBuffer(cursor, big.data(), 100), 1u);
    EXPECT_EQ(WriteString(cursor, "abc", 10), 0u);
    EXPECT_EQ(WriteUnicodeString(cursor, "abc", 10), 0u);
    EXPECT_EQ(cursor, buffer.data() + 4);
    EXPECT_EQ(ToHex(buffer), "01 02 03 41 EE EE EE EE");
}

} // namespace

namespace {

// The bulk codecs (block and vector paths) against the one-byte codecs, on
// random data of every density of reserved and escape bytes.
class BulkCodecs : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { AllowWideCodecs(GetParam()); }
    void TearDown() override { AllowWideCodecs(true); }
};

INSTANTIATE_TEST_SUITE_P(VectorUnit, BulkCodecs, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Wide" : "Baseline"; });

TEST_P(BulkCodecs, AgreeWithTheOneByteCodecs)
{
    std::mt19937 random(7);
    const uint8_t reserved[] = {0x1A, 0x9E, 0xA5, 0xAD, 0xD5, 0xDA, 0xDD};
    for (int trial = 0; trial < 400; ++trial) {
        const size_t size = random() % 700;
        const unsigned density = random() % 101; // percent of reserved values
        std::vector<uint8_t> data(size);
        for (auto& b : data) {
            b = (random() % 100 < density) ? reserved[random() % 7] : static_cast<uint8_t>(random());
            if (trial % 5 == 0 && random() % 2 == 0) {
                b = 0xDA;
            }
        }
        std::vector<uint8_t> expected(size * 2 + 1);
        uint8_t* one = expected.data();
        uint8_t sum = 0;
        for (uint8_t b : data) {
            WriteEscapedUInt8(one, b);
            sum = static_cast<uint8_t>(sum + b);
        }
        expected.resize(static_cast<size_t>(one - expected.data()));

        std::vector<uint8_t> wire(size * 2 + 1);
        uint8_t* bulk = wire.data();
        EXPECT_EQ(WriteEscapedBuffer(bulk, data.data(), static_cast<int>(size)), expected.size());
        wire.resize(static_cast<size_t>(bulk - wire.data()));
        ASSERT_EQ(wire, expected) << "trial " << trial;
        EXPECT_EQ(SumUnescaped(wire.data(), wire.data() + wire.size()), sum) << "trial " << trial;

        std::unique_ptr<uint8_t[]> exact(new uint8_t[wire.size() + 1]);
        std::copy(wire.begin(), wire.end(), exact.get());
        std::vector<uint8_t> back(size + 1, 0xEE);
        const uint8_t* in = exact.get();
        {
            ScopedReadLimit limit(exact.get() + wire.size());
            ReadEscapedArray(in, back.data(), size);
            EXPECT_FALSE(limit.Overran());
        }
        EXPECT_EQ(in, exact.get() + wire.size());
        EXPECT_EQ(std::vector<uint8_t>(back.begin(), back.begin() + static_cast<long>(size)), data);
        EXPECT_EQ(back[size], 0xEE) << "wrote past the destination";

        // Asking for more than there is reads zeros and stops at the limit.
        std::vector<uint8_t> more(size + 40, 0xEE);
        in = exact.get();
        ScopedReadLimit limit(exact.get() + wire.size());
        ReadEscapedArray(in, more.data(), more.size());
        EXPECT_TRUE(limit.Overran());
        EXPECT_EQ(more[size + 39], 0);

        // A write limit anywhere in the frame: what goes in is a prefix.
        const size_t room = wire.empty() ? 0 : random() % wire.size();
        std::vector<uint8_t> bounded(room + 128, 0xEE);
        uint8_t* out = bounded.data();
        {
            ScopedWriteLimit writeLimit(bounded.data() + room);
            WriteEscapedBuffer(out, data.data(), static_cast<int>(size));
            EXPECT_EQ(writeLimit.Overflowed(), room < wire.size());
        }
        ASSERT_LE(out, bounded.data() + room);
        EXPECT_TRUE(std::equal(bounded.data(), out, wire.data()));
        EXPECT_EQ(bounded[room], 0xEE) << "wrote past the limit, trial " << trial;
    }
}

} // namespace
