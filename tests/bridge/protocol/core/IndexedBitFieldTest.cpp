#include "core/IndexedBitField.h"

#include "HexBytes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct PackCase {
    unsigned int count;
    std::vector<int> set;
    const char* packed;
};

TEST(IndexedBitField, PacksLowestPositionFirstInBothForms)
{
    const PackCase cases[] = {
        {10, {0, 9}, "01 02"}, {10, {3, 8}, "08 01"}, {8, {7}, "80"}, {0, {}, ""},
        {3, {0, 1, 2}, "07"},  {16, {4}, "10 00"},    {15, {0, 14}, "01 40"},
    };
    for (const PackCase& c : cases) {
        Kelto::IndexedBitField field(c.count);
        for (int position : c.set) {
            field.Set(position, true);
        }
        uint8_t buffer[8] = {};
        uint8_t* cursor = buffer;
        field.Serialize(cursor);
        EXPECT_EQ(ToHex(buffer, static_cast<size_t>(cursor - buffer)), c.packed) << c.count;

        std::ostringstream stream;
        field.Serialize(stream);
        const std::string bytes = stream.str();
        EXPECT_EQ(ToHex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), c.packed);

        Kelto::IndexedBitField back(c.count);
        back.Set(1, true);
        const uint8_t* in = buffer;
        EXPECT_TRUE(back.Deserialize(in));
        EXPECT_EQ(*back, *field);
    }
}

TEST(IndexedBitField, EscapesPackedBytesAndIgnoresSpareBits)
{
    Kelto::IndexedBitField field(8);
    for (int position : {1, 3, 4, 6, 7}) { // 0xDA
        field.Set(position, true);
    }
    uint8_t buffer[4] = {};
    uint8_t* cursor = buffer;
    field.Serialize(cursor);
    EXPECT_EQ(ToHex(buffer, static_cast<size_t>(cursor - buffer)), "DA DA");

    const auto wire = FromHex("FF");
    Kelto::IndexedBitField three(3);
    const uint8_t* in = wire.data();
    three.Deserialize(in);
    EXPECT_EQ(*three, std::vector<bool>(3, true));
}

TEST(IndexedBitField, OutOfRangePositionsAreIgnoredAndResizeClears)
{
    OrvelProtocol::IndexedBitField field(4);
    field.Set(-1, true);
    field.Set(4, true);
    field.Set(2, true);
    EXPECT_FALSE(field.IsSet(-1));
    EXPECT_FALSE(field.IsSet(4));
    EXPECT_TRUE(field.IsSet(2));
    field.SetBitCount(16);
    EXPECT_EQ(*field, std::vector<bool>(16, false));
}

TEST(IndexedBitField, ShortStreamReadsMissingBytesAsClear)
{
    OrvelProtocol::IndexedBitField field(16);
    field.Set(15, true);
    std::istringstream stream(std::string("\x03", 1));
    EXPECT_TRUE(field.Deserialize(stream));
    EXPECT_TRUE(stream.fail());
    EXPECT_TRUE(field.IsSet(0));
    EXPECT_TRUE(field.IsSet(1));
    EXPECT_FALSE(field.IsSet(15));
}

} // namespace
