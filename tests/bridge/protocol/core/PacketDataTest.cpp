#include "core/PacketData.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool AllZero(PacketData& packet)
{
    const uint8_t* data = packet.GetData();
    return std::all_of(data, data + packet.GetLength(), [](uint8_t b) { return b == 0; });
}

TEST(PacketData, EmptyBufferBecomesStandardFrameOnFirstWrite)
{
    PacketData packet;
    EXPECT_EQ(packet.GetLength(), 0u);
    EXPECT_NE(packet.GetData(), nullptr);
    EXPECT_EQ(packet.GetLength(), 2400u);
    EXPECT_TRUE(AllZero(packet));
}

TEST(PacketData, CopiesReceivedBytesAndResizes)
{
    const uint8_t bytes[] = {1, 2, 3};
    PacketData packet(bytes, sizeof(bytes));
    EXPECT_EQ(packet.GetLength(), 3u);
    packet.SetLength(5);
    EXPECT_EQ(packet.GetData()[1], 2);
    EXPECT_EQ(packet.GetData()[4], 0);
    packet.SetLength(1);
    EXPECT_EQ(packet.GetLength(), 1u);

    PacketData copy(packet);
    copy.GetData()[0] = 9;
    EXPECT_EQ(packet.GetData()[0], 1);
}

TEST(PacketData, ResetAfterAFrameLeavesStandardZeroes)
{
    PacketData packet;
    std::fill(packet.GetData(), packet.GetData() + 30, 0x55);
    packet.SetLength(30);
    packet.Reset();
    EXPECT_EQ(packet.GetLength(), 2400u);
    EXPECT_TRUE(AllZero(packet));
}

} // namespace
