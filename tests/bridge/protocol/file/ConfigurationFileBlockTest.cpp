/*
 * Checks the byte layout of a single configuration block in both directions: a big-endian
 * identifier, item count N and record size R, then a map with one bit per item, then a record for
 * each present item. Blocks are written to and read from in-memory string streams, and written
 * bytes are compared as hex text. Reading goes in a fixed order on one stream: the identifier,
 * then DeserializeHeader for N and R, then DeserializeItems for the map and the records. A small
 * test subclass supplies the records, so the framing can be checked apart from real block
 * contents.
 */
#include "file/BinaryReader.h"
#include "file/BinaryWriter.h"
#include "file/ConfigurationFileBlock.h"
#include "file/UnknownBlock.h"

#include "TestBytes.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace Kelto::File;

namespace {

// A block whose records are their item number, repeated to the record size.
class CountingBlock : public ConfigurationFileBlock {
public:
    CountingBlock() : ConfigurationFileBlock(ConfigurationFileBlockIdentifier::Ports) {}
    // Item numbers in the order DeserializeItem received them; it stays empty when no record was
    // read.
    std::vector<uint16_t> read;
    // Bytes DeserializeItem takes from each record. Tests set it below or above R on purpose.
    uint16_t readBytes = 0;

protected:
    bool SerializeItem(uint16_t index, BinaryWriter& writer) override
    {
        for (uint16_t i = 0; i < GetRecordSize(); ++i) {
            writer.WriteUChar(static_cast<uint8_t>(index));
        }
        return true;
    }
    bool DeserializeItem(uint16_t index, BinaryReader& reader) override
    {
        read.push_back(index);
        reader.Skip(readBytes);
        // Returns true even after skipping past the end of the record, so a refusal has to come
        // from outside this method.
        return true;
    }
};

std::unique_ptr<UnknownBlock> ReadUnknown(std::istream& in)
{
    // The identifier has to be taken off the stream first, because DeserializeHeader starts at N.
    BinaryReader reader(in);
    auto block = std::make_unique<UnknownBlock>(static_cast<ConfigurationFileBlockIdentifier>(reader.ReadUShort()));
    // EXPECT and not ASSERT: a fatal assertion needs a function that returns void, and this one
    // returns the block.
    EXPECT_TRUE(block->DeserializeHeader(in));
    EXPECT_TRUE(block->DeserializeItems(in));
    return block;
}

TEST(ConfigurationFileBlockTest, FrameIsWrittenByteForByte)
{
    CountingBlock block;
    block.SetMaxItemCount(9);
    block.SetRecordSize(2);
    (*block.GetItemPresentMap())[1] = false;
    // SetMaxItemCount has marked all nine items present, so clearing items 1 to 7 has to come
    // after it.
    for (int i = 2; i < 8; ++i) {
        (*block.GetItemPresentMap())[i] = false;
    }
    std::ostringstream out;
    EXPECT_TRUE(block.Serialize(out));
    // Identifier 5, N = 9, R = 2, map bits 0 and 8, records of items 0 and 8.
    EXPECT_EQ(ToHex(out.str()), "00 05 00 09 00 02 01 01 00 00 08 08");
    EXPECT_EQ(block.GetItemCount(), 2u);
    EXPECT_EQ(block.GetEndOfBlock(), 8 + 2 * 2);
}

TEST(ConfigurationFileBlockTest, EmptyBlockHasNoMapByte)
{
    CountingBlock block;
    // With N = 0 the frame is just the six bytes of identifier, N and R; R is still written as it
    // was set.
    block.SetMaxItemCount(0);
    block.SetRecordSize(7);
    std::ostringstream out;
    block.Serialize(out);
    EXPECT_EQ(ToHex(out.str()), "00 05 00 00 00 07");
}

TEST(ConfigurationFileBlockTest, SetMaxItemCountMarksAllPresent)
{
    CountingBlock block;
    block.SetMaxItemCount(10);
    block.SetRecordSize(3);
    EXPECT_EQ(block.GetItemCount(), 10u);
    std::ostringstream out;
    out << "XXXX";
    block.Serialize(out);
    // The end is a position in the stream, not a length: 4 bytes already there, 6 of identifier, N
    // and R, 2 of map for 10 items and 10 * 3 of records make 42.
    EXPECT_EQ(block.GetEndOfBlock(), 4 + 6 + 2 + 30);
}

TEST(ConfigurationFileBlockTest, ZeroRecordSizeReadsNoRecords)
{
    std::istringstream in(Hex("00 03 00 00 07 AA"));
    CountingBlock block;
    ASSERT_TRUE(block.DeserializeHeader(in));
    ASSERT_TRUE(block.DeserializeItems(in));
    EXPECT_TRUE(block.read.empty());
    // All three map bits are set, but R = 0 leaves nothing to read: 4 bytes of N and R plus 1 of
    // map end at 5, before AA.
    EXPECT_EQ(in.tellg(), 5);
}

TEST(ConfigurationFileBlockTest, ReaderEndsAtEachRecordBoundary)
{
    // Two 3-byte records; the block reads only one byte of each.
    std::istringstream in(Hex("00 02 00 03 03 01 01 01 02 02 02 FF"));
    CountingBlock block;
    block.readBytes = 1;
    ASSERT_TRUE(block.DeserializeHeader(in));
    ASSERT_TRUE(block.DeserializeItems(in));
    EXPECT_EQ(block.read, (std::vector<uint16_t>{0, 1}));
    // 4 bytes of N and R, 1 of map and 2 * 3 of records. The two bytes the block leaves unread in
    // each record are passed over, and FF stays in the stream.
    EXPECT_EQ(in.tellg(), 11);
}

TEST(ConfigurationFileBlockTest, RecordSmallerThanWhatTheBlockReadsIsRefused)
{
    std::istringstream in(Hex("00 01 00 02 01 01 01"));
    CountingBlock block;
    // The one record has R = 2 bytes, and the block asks for three.
    block.readBytes = 3;
    ASSERT_TRUE(block.DeserializeHeader(in));
    EXPECT_FALSE(block.DeserializeItems(in));
    EXPECT_NE(block.GetError().find("needs more than"), std::string::npos);
}

TEST(ConfigurationFileBlockTest, RecordsBeyondTheInputAreRefusedBeforeAnyAllocation)
{
    // 65535 present items of 65535 bytes in a stream of a few bytes.
    std::string bytes = Hex("FF FF FF FF") + std::string(8192, '\xFF') + "abc";
    // A map for 65535 items takes 8192 bytes, so after N, R and the map only "abc" is left: the 3
    // in the message.
    std::istringstream in(bytes);
    CountingBlock block;
    ASSERT_TRUE(block.DeserializeHeader(in));
    EXPECT_FALSE(block.DeserializeItems(in));
    EXPECT_TRUE(block.read.empty());
    EXPECT_NE(block.GetError().find("only 3 are left"), std::string::npos);
}

TEST(ConfigurationFileBlockTest, HeaderCutShortIsRefused)
{
    // Three of the four bytes that N and R need.
    std::istringstream in(Hex("00 10 00"));
    CountingBlock block;
    EXPECT_FALSE(block.DeserializeHeader(in));
}

TEST(ConfigurationFileBlockTest, UnknownBlockIsReproducedByteForByte)
{
    const std::string bytes = Hex("00 04 00 0A 00 02 05 02 11 12 21 22 31 32");
    std::istringstream in(bytes);
    auto block = ReadUnknown(in);
    // Map bytes 05 02 have bits 0, 2 and 9 set, so of ten possible items three have records.
    EXPECT_EQ(block->GetRecords().size(), 3u);
    std::ostringstream out;
    EXPECT_TRUE(block->Serialize(out));
    EXPECT_EQ(ToHex(out.str()), ToHex(bytes));
}

TEST(ConfigurationFileBlockTest, UnknownBlockMadeForWritingIsEmpty)
{
    UnknownBlock block(static_cast<ConfigurationFileBlockIdentifier>(200));
    std::ostringstream out;
    block.Serialize(out);
    EXPECT_EQ(ToHex(out.str()), "00 C8 00 00 00 00");
}

TEST(ConfigurationFileBlockTest, NamesAndFunctionTypes)
{
    using FT = IntercomDefinitions::FunctionType;
    EXPECT_EQ(Definitions::ToString(ConfigurationFileBlockIdentifier::GPIInputs), "GPI Inputs");
    EXPECT_EQ(Definitions::ToString(static_cast<ConfigurationFileBlockIdentifier>(88)),
              "UNICODE TAV and MIREL Descriptions");
    EXPECT_EQ(Definitions::ToString(static_cast<ConfigurationFileBlockIdentifier>(145)), "Unknown");
    struct Case {
        uint16_t id;
        FT type;
    } cases[] = {{0, FT::NotSet},   {1, FT::NotSet},         {115, FT::NotSet},
                 {141, FT::NotSet}, {10, static_cast<FT>(2)}, {86, static_cast<FT>(55)},
                 {114, static_cast<FT>(64)}};
    for (const auto& c : cases) {
        EXPECT_EQ(ConfigurationFileBlock::GetFunctionTypeFromBlockIdentifier(
                      static_cast<ConfigurationFileBlockIdentifier>(c.id)),
                  c.type)
            << c.id;
    }
    UnknownBlock block(ConfigurationFileBlockIdentifier::Ports);
    std::ostringstream os;
    os << block;
    EXPECT_EQ(os.str(), "{ ID=Ports }");
}

} // namespace
