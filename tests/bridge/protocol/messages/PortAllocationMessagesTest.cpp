/*
 * Checks the bodies and answers of the port allocation, cloud, reserved port, network channel and
 * redundancy messages. Cloud and Ranged prepare requests, ExpectBodies compares their hex, and
 * ReadAnswer synchronises an answer with its request before parsing it. The cloud and reserved
 * port messages send their first port relative to the cloud start, yet store results under
 * absolute port numbers, so they need both the range and that start. Most other answers take their
 * shape from counts, presence bits or the body length, and the tests cut bodies short to pin down
 * what is refused.
 */
#include "ReadAnswer.h"

#include "messages/PortAllocationMessages.h"
#include "messages/SkarnMessages.h"

#include <gtest/gtest.h>

using namespace Kelto::Message;
using namespace MessageTest;
using IntercomDefinitions::CloudConnectionType;
using IntercomDefinitions::PortConnectionType;

namespace {

// A negative cloudStart leaves the start unset. With first and cloudStart both 96, the body
// carries offset 0.
template <class M>
M Cloud(uint16_t first, uint16_t count, int cloudStart)
{
    M message;
    message.SetRange(first, count);
    if (cloudStart >= 0) {
        message.SetCloudFrameStartingPortIndex(static_cast<uint16_t>(cloudStart));
    }
    return message;
}

using MessageTest::Ranged;

// Writes a blank before each byte, so the result can be appended directly to other hex text.
std::string Zeros(size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        text += " 00";
    }
    return text;
}

} // namespace

TEST(PortAllocationMessages, RequestBodies)
{
    // In "cloud set", 0A marks offsets 1 and 3 (ports 97 and 99) and one type byte follows for
    // each present port. The reserved set differs: its value bits keep the port's offset, so port
    // 97 is bit 1 in both bitmaps, 0A 00 and 02 00. With an existing state, port 96 adds a value
    // bit but no presence bit, giving presence 04 and values 05. The per-port table is a plain run
    // of type and instance bytes.
    ExpectBodies({
        {"table read", [] { return Body(PortAllocationRequest()); }, ""},
        {"cloud read", [] { return Body(Cloud<PortAllocationCloudRequest>(96, 3, 96)); }, "00 00 00 03"},
        {"cloud set", [] {
             auto m = Cloud<PortAllocationCloudSet>(96, 4, 96);
             m.SetConnectionType(97, CloudConnectionType::PELK);
             m.SetConnectionType(99, static_cast<CloudConnectionType>(1));
             return Body(m);
         }, "00 00 00 04 0A 03 01"},
        {"reserved set", [] {
             auto m = Cloud<ReservedPortSet>(96, 10, 96);
             m.SetPortIsReserved(97, true);
             m.SetPortIsReserved(99, false);
             return Body(m);
         }, "00 00 00 0A 0A 00 02 00"},
        {"reserved set with existing state", [] {
             auto m = Cloud<ReservedPortSet>(96, 4, 96);
             m.SetExistingReservedState(96, true);
             m.SetPortIsReserved(98, true);
             return Body(m);
         }, "00 00 00 04 04 05"},
        {"per-port table set", [] {
             SkarnPortAllocationTableSet m;
             m.SetCorePortCount(2);
             m.GetEntries().emplace_back(PortConnectionType(4), 0);
             m.GetEntries().emplace_back(PortConnectionType(1), 2);
             return Body(m);
         }, "04 00 01 02"},
        {"WAN read", [] { return Body(Ranged<SkarnWANRequest>(16, 16)); }, "00 10 00 10"},
    });
}

TEST(PortAllocationMessages, FramesAndCards)
{
    PortAllocationRequest request;
    // 02 is the frame count and 01 00 the cards in each frame. The one card takes ten bytes: type
    // 07, maximum ports 04, then four pairs of start and count. Sizes and starts are in units of
    // eight ports, so 04 is 32 ports and the second pair, 02 02, is 16 ports from port 16.
    const auto [read, table] = ReadAnswer(request, "02 01 00 07 04 00 02 02 02 00 00 00 00");
    ASSERT_TRUE(read);
    ASSERT_EQ(table.GetFrames().size(), 2u);
    ASSERT_EQ(table.GetFrames()[0].GetCards().size(), 1u);
    EXPECT_TRUE(table.GetFrames()[1].GetCards().empty());
    const auto& card = table.GetFrames()[0].GetCards()[0];
    EXPECT_EQ(card.GetSlotIndex(), 0);
    EXPECT_EQ(card.GetType(), 7);
    EXPECT_EQ(card.GetMaxPorts(), 32);
    EXPECT_EQ(card.GetGroup(0).GetStartPort(), 0);
    EXPECT_EQ(card.GetGroup(0).GetPortCount(), 16);
    EXPECT_EQ(card.GetGroup(1).GetStartPort(), 16);
    EXPECT_EQ(card.GetGroup(3).GetPortCount(), 0);
    EXPECT_THROW(card.GetGroup(4), std::out_of_range);

    // 32 x 8 kept in 8 bits; a group byte of 32 is 256 ports.
    const auto [wide, wideTable] = ReadAnswer(request, "01 01 07 20 20 20 00 00 00 00 00 00");
    ASSERT_TRUE(wide);
    // The maximum wraps to 0 at 256, but the group's start is held in a wider type and keeps 256.
    EXPECT_EQ(wideTable.GetFrames()[0].GetCards()[0].GetMaxPorts(), 0);
    EXPECT_EQ(wideTable.GetFrames()[0].GetCards()[0].GetGroup(0).GetStartPort(), 256);

    // An empty body, or cards missing from it, keep the frames read before.
    auto again = table;
    const auto empty = Frame(PortAllocationRequest::kMessageType, {});
    PortAllocationRequest emptyAnswer(empty.data(), empty.size());
    EXPECT_FALSE(emptyAnswer.Deserialize());
    EXPECT_TRUE(emptyAnswer.GetFrames().empty());
    // The first body announces a card but holds two of its ten bytes; the second announces five
    // frames and gives a card count for one.
    EXPECT_FALSE(ReadAnswer(request, "02 01 00 07 04").first);
    EXPECT_FALSE(ReadAnswer(request, "05 01").first);
}

TEST(PortAllocationMessages, CloudAndReservedPorts)
{
    // One type byte per port in range order, without presence bits, unlike the set.
    const auto [read, cloud] = ReadAnswer(Cloud<PortAllocationCloudRequest>(96, 3, 96), "00 03 05");
    ASSERT_TRUE(read);
    EXPECT_EQ(cloud.GetConnectionType().at(96), CloudConnectionType(0));
    EXPECT_EQ(cloud.GetConnectionType().at(97), CloudConnectionType::PELK);
    EXPECT_EQ(cloud.GetConnectionType().at(98), CloudConnectionType(5));

    // 0A sets offsets 1 and 3; bit 1 of the second byte is offset 9, port 105. Ports with a clear
    // bit are stored too, hence ten entries.
    const auto [reservedRead, reserved] = ReadAnswer(Cloud<ReservedPortRequest>(96, 10, 96), "0A 02");
    ASSERT_TRUE(reservedRead);
    EXPECT_EQ(reserved.GetReservedPortStates().size(), 10u);
    EXPECT_TRUE(reserved.GetReservedPortStates().at(97));
    EXPECT_TRUE(reserved.GetReservedPortStates().at(105));
    EXPECT_FALSE(reserved.GetReservedPortStates().at(96));

    // Synchronize marks the cloud start set; an answer never given it refuses.
    auto unsynchronised = Received<PortAllocationCloudRequest>("00 03 05");
    // The range is set by hand and the body is long enough, so the missing cloud start is what
    // causes the refusal.
    unsynchronised.SetRange(96, 3);
    EXPECT_FALSE(unsynchronised.Deserialize());
    auto reservedUnsynchronised = Received<ReservedPortRequest>("0A 02");
    reservedUnsynchronised.SetRange(96, 10);
    EXPECT_FALSE(reservedUnsynchronised.Deserialize());
    // Ten ports need two bitmap bytes.
    EXPECT_FALSE(ReadAnswer(Cloud<ReservedPortRequest>(96, 10, 96), "0A").first);
}

TEST(PortAllocationMessages, PerPortTable)
{
    SkarnPortAllocationTableRequest request;
    // An empty body is a valid table of no ports here, whereas PortAllocationRequest refuses one.
    const auto [empty, none] = ReadAnswer(request, "");
    EXPECT_TRUE(empty);
    EXPECT_EQ(none.GetPortCount(), 0);

    // The body has no count: the number of ports is its length divided by two, and a pair's
    // position is its port index.
    const auto [read, table] = ReadAnswer(request, "04 00 01 02");
    ASSERT_TRUE(read);
    EXPECT_EQ(table.GetPortCount(), 2);
    EXPECT_EQ(table.GetPortAllocation(0).GetType(), PortConnectionType(4));
    EXPECT_EQ(table.GetPortAllocation(1).GetInstanceIndex(), 2);
    EXPECT_THROW(table.GetPortAllocation(2), std::out_of_range);

    // A trailing half entry is left out.
    const auto [odd, oddTable] = ReadAnswer(request, "04 00 01");
    EXPECT_TRUE(odd);
    EXPECT_EQ(oddTable.GetPortCount(), 1);
}

TEST(PortAllocationMessages, NetworkChannels)
{
    // Presence 01 00: one 75-byte record, for port 16.
    const std::string wan = "01 00 0A 00 00 01 03 01 2C 01 2C 12 34 61 62 63" + Zeros(61);
    // Sixteen ports need two presence bytes. The record is a 4-byte address, a device type byte,
    // two 2-byte options, a 2-byte number and a 64-byte label padded with zeros. Both options are
    // sent as 01 2C and read as 0x2C.
    const auto [read, channels] = ReadAnswer(Ranged<SkarnWANRequest>(16, 16), wan);
    ASSERT_TRUE(read);
    ASSERT_EQ(channels.GetChannelConfigs().size(), 1u);
    const auto& config = channels.GetChannelConfigs().at(16);
    EXPECT_EQ(config.address.GetValue(), 0x0A000001u);
    EXPECT_EQ(static_cast<int>(config.deviceType.GetValue()), 3);
    EXPECT_EQ(config.firstOption.GetValue(), 0x2C);
    EXPECT_EQ(config.secondOption.GetValue(), 0x2C);
    EXPECT_EQ(config.number.GetValue(), 0x1234);
    EXPECT_EQ(config.label.GetValue(), "abc");
    EXPECT_TRUE(config.label.IsSet());

    // Presence 02 is offset 1, so the record belongs to port 5. It starts with a 256-byte name and
    // a 4-byte address, and ends with a 64-byte label.
    const std::string quenza = "02 41" + Zeros(255) + " 00 00 00 09 02 00 01 00 02 62" + Zeros(63);
    const auto [quenzaRead, media] = ReadAnswer(Ranged<SkarnQUENZARequest>(4, 4), quenza);
    ASSERT_TRUE(quenzaRead);
    ASSERT_EQ(media.GetChannelConfigs().size(), 1u);
    const auto& channel = media.GetChannelConfigs().at(5);
    EXPECT_EQ(channel.name.GetValue(), "A");
    EXPECT_EQ(channel.address.GetValue(), 9u);
    EXPECT_EQ(channel.secondNumber.GetValue(), 2);
    EXPECT_EQ(channel.label.GetValue(), "b");
    EXPECT_EQ(Ranged<SkarnQUENZARequest>(4, 4).ToString(), "SKARN_QUENZA_RQST {PortRange=4-8}");

    // Count 0 is accepted when the start is not 0, but a default request, 0 and 0, counts as
    // having no range. The last body promises a record for port 16 and ends inside it.
    EXPECT_TRUE(ReadAnswer(Ranged<SkarnWANRequest>(3, 0), "").first);
    EXPECT_FALSE(ReadAnswer(SkarnWANRequest(), "00").first);
    EXPECT_FALSE(ReadAnswer(Ranged<SkarnWANRequest>(16, 16), "01 00 0A 00").first);
}

TEST(PortAllocationMessages, RedundancyStatus)
{
    // Four records of 11 bytes make 44 bytes. A frame owns two records, 22 bytes, so this is two
    // frames.
    std::string body;
    for (int record = 0; record < 4; ++record) {
        body += " 0A 00 00 0" + std::to_string(record + 1) + " 00 11 22 33 44 55 01";
    }
    const auto [read, status] = ReadAnswer(SkarnRedundancyStatus(), body);
    ASSERT_TRUE(read);
    EXPECT_EQ(status.GetFrameCount(), 2);
    ASSERT_NE(status.GetFrame(1, 1), nullptr);
    // Records are stored frame by frame within the first set, then again for the second:
    // GetFrame(1, 0) is the second record and GetFrame(1, 1) the fourth.
    EXPECT_EQ(status.GetFrame(1, 1)->GetIP(), 0x0A000004u);
    EXPECT_EQ(status.GetFrame(1, 0)->GetIP(), 0x0A000002u);
    EXPECT_EQ(status.GetFrame(2, 0), nullptr);
    EXPECT_EQ(status.GetFrame(0, 2), nullptr);
    EXPECT_EQ(status.GetFrame(-1, 0), nullptr);

    // 242 bytes would be 11 frames, over the limit of ten. 241 bytes round down to ten, and 21
    // bytes to none.
    EXPECT_FALSE(ReadAnswer(SkarnRedundancyStatus(), Zeros(242)).first);
    const auto [ten, tenFrames] = ReadAnswer(SkarnRedundancyStatus(), Zeros(241));
    EXPECT_TRUE(ten);
    EXPECT_EQ(tenFrames.GetFrameCount(), 10);
    const auto [none, noFrames] = ReadAnswer(SkarnRedundancyStatus(), Zeros(21));
    EXPECT_TRUE(none);
    EXPECT_EQ(noFrames.GetFrameCount(), 0);
    // Escape bytes count in the length but carry fewer records: refused.
    std::string escaped;
    // 44 raw bytes suggest two frames, but each DA 1A pair is one byte, so 22 are left to read.
    for (int i = 0; i < 22; ++i) {
        escaped += " DA 1A";
    }
    EXPECT_FALSE(ReadAnswer(SkarnRedundancyStatus(), escaped).first);
}
