/*
 * Checks how a port's allocation warning is chosen and how pending allocation edits are kept apart
 * from the live port. The warning tests run one body over a table: each row sets up a live port, a
 * derived port over it, a frame and a counter, and then names the warning that must win. The edit
 * test applies, masks, clears and regenerates changes on a derived port, and its steps build on
 * each other in order.
 */
#include "Model/PortAllocation.h"

#include <gtest/gtest.h>

using namespace OrvelBridge::Model;
using OrvelBridge::Counter;
using ConnectionType = IntercomDefinitions::PortConnectionType;
using Warning = PortAllocation::Warning;
using Kelto::Model::PortAllocationModel;

namespace {

struct WarningCase {
    const char* name;
    ConnectionType type;
    uint8_t channel;
    bool trunk;
    uint16_t port; // in a frame of ports 16 to 31
    // An unset value means that no licence limit applies, which differs from a set count.
    Property<uint16_t> presumed;
    // Other ports of the frame: (port, type, channel).
    std::vector<PortAllocationFrame::PortSlot> others;
    bool tarn;
    int alreadyCounted; // ports of the same type counted before this one
    Warning expected;
};

std::ostream& operator<<(std::ostream& os, const WarningCase& c) { return os << c.name; }

// Property is filled by assignment here, so this helper lets a table row hold a set count inline.
Property<uint16_t> Count(uint16_t n)
{
    Property<uint16_t> p;
    p = n;
    return p;
}

class PortAllocationWarning : public testing::TestWithParam<WarningCase> {};

TEST_P(PortAllocationWarning, FirstMatchingRuleWins)
{
    const WarningCase& c = GetParam();
    PortAllocation live(c.port);
    PortAllocationModel received;
    received.connectionType = c.type;
    received.channel = c.channel;
    Property<bool> trunk;
    trunk = c.trunk;
    // The values go in on the live side only. The derived port has no edits of its own, so its
    // warning must come from what it reads through the live one.
    live.Update(received, trunk);
    PortAllocation derived(c.port, &live);

    PortAllocationFrame frame;
    frame.startingPortIndex = 16;
    // The end index is exclusive: 16 and 32 give ports 16 to 31.
    frame.endingPortIndex = 32;
    // With a count of 4 the licensed ports are 16 to 19, so the row for port 19 expects None and
    // the non-trunk WAN rows for port 20 expect BeyondFramePortCount.
    frame.presumedPortCount = c.presumed;
    frame.ports = c.others;
    // The port under test is in the frame's list too, so the duplicate check must pass over its
    // own slot. Otherwise a lone WAN port on channel 3 would count as its own duplicate.
    frame.ports.push_back({c.port, c.type, c.channel});
    // Only the listed types are counted. MADI is absent, so the row that increments it 500 times
    // still expects None.
    Counter<ConnectionType> counter{ConnectionType::Quenza, ConnectionType::TwoWire, ConnectionType::WAN,
                                    ConnectionType::AnalogIO};
    // These stand for ports handled earlier. With two 2-wire ports counted, the tested one is the
    // third and exceeds the maximum of 2, but fits the four of a TARN frame.
    for (int i = 0; i < c.alreadyCounted; ++i) {
        counter.Increment(c.type);
    }
    EXPECT_EQ(derived.CalculateWarning(frame, counter, c.tarn), c.expected);
    // The calculation also stores its result on the derived port, so a later read needs no frame
    // or counter.
    EXPECT_EQ(derived.GetPortAllocationWarning(), c.expected);
    // The live port keeps its own (uncalculated) warning.
    EXPECT_EQ(live.GetPortAllocationWarning(), Warning::NotCalculated);
}

// Never assigned, so it stays unset and the rows that use it skip the licence rule.
const Property<uint16_t> kNoLicence;

// Halvo maxima: Quenza 128, 2-wire 2, WAN 16, analogue 16.
INSTANTIATE_TEST_SUITE_P(
    Table, PortAllocationWarning,
    testing::Values(
        WarningCase{"unknown_type", ConnectionType::Unknown, 0, false, 20, kNoLicence, {}, false, 0, Warning::UnknownConnection},
        WarningCase{"not_mapped", ConnectionType::NotMapped, 0, false, 20, kNoLicence, {}, false, 0, Warning::NotMapped},
        WarningCase{"trunk_not_mapped", ConnectionType::NotMapped, 0, true, 20, kNoLicence, {}, false, 0, Warning::TrunkNotMapped},
        WarningCase{"wan_without_channel", ConnectionType::WAN, 255, false, 20, kNoLicence, {}, false, 0, Warning::NoChannel},
        WarningCase{"quenza_needs_no_channel", ConnectionType::Quenza, 255, false, 20, kNoLicence, {}, false, 0, Warning::None},
        WarningCase{"unmapped_beats_licence", ConnectionType::NotMapped, 0, false, 30, Count(4), {}, false, 0, Warning::NotMapped},
        WarningCase{"beyond_presumed_count", ConnectionType::WAN, 3, false, 20, Count(4), {}, false, 0, Warning::BeyondFramePortCount},
        WarningCase{"last_licensed_port", ConnectionType::WAN, 3, false, 19, Count(4), {}, false, 0, Warning::None},
        WarningCase{"trunk_beyond_presumed_count", ConnectionType::WAN, 3, true, 20, Count(4), {}, false, 0, Warning::TrunkBeyondFramePortCount},
        WarningCase{"licence_beats_duplicate", ConnectionType::WAN, 3, false, 20, Count(4), {{17, ConnectionType::WAN, 3}}, false, 0, Warning::BeyondFramePortCount},
        WarningCase{"duplicate_channel", ConnectionType::WAN, 3, false, 20, kNoLicence, {{17, ConnectionType::WAN, 3}}, false, 0, Warning::DuplicateChannel},
        WarningCase{"same_channel_other_type", ConnectionType::WAN, 3, false, 20, kNoLicence, {{17, ConnectionType::AnalogIO, 3}}, false, 0, Warning::None},
        WarningCase{"third_two_wire_too_many", ConnectionType::TwoWire, 1, false, 20, kNoLicence, {}, false, 2, Warning::TooManyOfConnectionType},
        WarningCase{"second_two_wire_fits", ConnectionType::TwoWire, 1, false, 20, kNoLicence, {}, false, 1, Warning::None},
        // TARN frames allow four 2-wire ports.
        WarningCase{"third_two_wire_fits_tarn", ConnectionType::TwoWire, 1, false, 20, kNoLicence, {}, true, 2, Warning::None},
        // Types outside the counter are never "too many".
        WarningCase{"uncounted_type", ConnectionType::MADI, 1, false, 20, kNoLicence, {}, false, 500, Warning::None}),
    [](const testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

TEST(PortAllocationEdits, ApplyTakesOnlyValuesNotAlreadyPending)
{
    PortAllocation live(5);
    PortAllocation derived(5, &live);
    PortAllocationModel change;
    change.connectionType = ConnectionType::WAN;
    change.channel = 2;
    // A warning is calculated, not edited, so the apply below must leave it out of what it reports
    // as taken.
    change.warning = Warning::DuplicateChannel;
    const auto first = derived.ApplyChanges(change);
    EXPECT_TRUE(first.connectionType.IsSet());
    EXPECT_TRUE(first.channel.IsSet());
    EXPECT_FALSE(first.warning.IsSet());
    // Both values are now pending, so the same record a second time has nothing left to take.
    EXPECT_FALSE(derived.ApplyChanges(change).IsAnyParameterSet());
    EXPECT_EQ(live.GetConnectionType(), ConnectionType::NotMapped);

    // A mask selects by which properties are set, not by their values: NotMapped and 0 here still
    // match the pending WAN and channel 2.
    PortAllocationModel halvoMask;
    halvoMask.connectionType = ConnectionType::NotMapped;
    halvoMask.channel = 0;
    halvoMask.warning = Warning::None;
    PortAllocationModel cloudMask;
    cloudMask.cloudConnectionType = IntercomDefinitions::CloudConnectionType::PELK;
    cloudMask.reserved = false;
    PortAllocationModel reserve;
    reserve.reserved = true;
    // This third edit lies outside the first mask, which lets the clear below show that it touches
    // only masked properties.
    derived.ApplyChanges(reserve);

    EXPECT_TRUE(derived.IsChangePresent(halvoMask));
    derived.ClearChangeFlags(halvoMask);
    EXPECT_FALSE(derived.IsChangePresent(halvoMask));
    // Clearing the table edits leaves the cloud edit pending.
    EXPECT_TRUE(derived.IsChangePresent(cloudMask));
    EXPECT_TRUE(derived.IsReserved());
    // The whole table asks for connection and channel even when unchanged.
    const auto whole = derived.GenerateModelChanges(halvoMask, true);
    // Nothing in the mask is pending after the clear, so it is the true argument alone that brings
    // these two values in.
    EXPECT_TRUE(whole.connectionType.IsSet());
    EXPECT_TRUE(whole.channel.IsSet());
}

} // namespace
