/*
 * Tests the port record, the largest of these models, with its key panels, pages, port allocation
 * and channel settings. A table sets one thing at a time on a fresh port and shows that only some
 * fields count for IsAnyParameterSet. Update is selective too: it copies some members, merges
 * others entry by entry, and leaves a few untouched even when the change has them set. The
 * remaining tests cover defaults, label counting and comparison. A field's part in counting and in
 * updating are separate choices, so check both when changing one.
 */
#include "model/records/PortModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

using namespace Kelto::Model;
using IntercomDefinitions::DIMGain;
using IntercomDefinitions::FunctionType;
using IntercomDefinitions::Gain;

struct SetCase {
    const char* name;
    // Alters a new port handed in by the test body, so rows cannot affect one another.
    std::function<void(PortModel&)> set;
    bool counts;
};

class PortIsAnyParameterSetTest : public testing::TestWithParam<SetCase> {};

TEST_P(PortIsAnyParameterSetTest, OnlyListedFieldsCount)
{
    // The constructor sets the port's index, yet the row "Nothing" expects false. The index names
    // the port and is not counted.
    PortModel port(7);
    GetParam().set(port);
    EXPECT_EQ(port.IsAnyParameterSet(), GetParam().counts);
}

// The rows up to "EmptyPage" must not count. Several of them do set a field, such as the poll
// delay, so the answer is not simply whether some flag is up. For nested records the content
// decides: an empty key panel or key does not count, one with a type or label does. A remote gain
// counts by being in its map, and crosspoint gains count once assigned, even as an empty map.
INSTANTIATE_TEST_SUITE_P(
    Fields, PortIsAnyParameterSetTest,
    testing::Values(
        SetCase{"Nothing", [](PortModel&) {}, false},
        SetCase{"IfbPriority", [](PortModel& p) { p.ifbPriority = uint8_t(3); }, false},
        SetCase{"PollDelay", [](PortModel& p) { p.pollDelay = uint16_t(3); }, false},
        SetCase{"IsTAV4186", [](PortModel& p) { p.isTAV4186 = true; }, false},
        SetCase{"VoxEnable", [](PortModel& p) { p.voxEnable = true; }, false},
        SetCase{"TwoWire", [](PortModel& p) { p.twoWireSetting2 = int8_t(-3); }, false},
        SetCase{"ExtendedKeypanel", [](PortModel& p) { p.extendedKeypanelLow = uint16_t(1); }, false},
        SetCase{"EmptyKeypanelEntry", [](PortModel& p) { p.keypanels[0]; }, false},
        SetCase{"EmptyPage", [](PortModel& p) { p.GetOrCreatePage(0).GetOrCreate(1); }, false},
        SetCase{"RemoteGain",
                [](PortModel& p) { p.remoteGains[0] = {FunctionAddressModel(0, FunctionType::IFB, 1), DIMGain::Mute}; },
                true},
        SetCase{"GpInputs", [](PortModel& p) { p.gpInputs = std::vector<bool>{true}; }, true},
        SetCase{"CrosspointGains", [](PortModel& p) { p.crosspointGains = std::map<uint16_t, uint8_t>{}; }, true},
        SetCase{"TestTone", [](PortModel& p) { p.testTone = false; }, true},
        SetCase{"OutputGain", [](PortModel& p) { p.outputGain = Gain::Zero; }, true},
        SetCase{"Allocation", [](PortModel& p) { p.portAllocation.reserved = true; }, true},
        SetCase{"IsConnected", [](PortModel& p) { p.isConnected = true; }, true},
        SetCase{"Version", [](PortModel& p) { p.version = std::string("1.0"); }, true},
        SetCase{"PelkLabel", [](PortModel& p) { p.pelkChannelConfig.label = std::string("x"); }, true},
        SetCase{"QuenzaName", [](PortModel& p) { p.quenzaChannelConfig.name = std::string("x"); }, true},
        SetCase{"KeypanelType",
                [](PortModel& p) { p.keypanels[1].detectedType = Kelto::KeypanelDefinitions::KP_VIRTUAL; }, true},
        SetCase{"PageKeyLabel", [](PortModel& p) { p.GetOrCreatePage(2).GetOrCreate(0).label = std::string("L"); },
                true}),
    [](const testing::TestParamInfo<SetCase>& info) { return std::string(info.param.name); });

TEST(PortModelTest, IndexConstructorSetsIndex)
{
    // Without an index the port leaves the index flag down, so the two constructors can be told
    // apart.
    EXPECT_FALSE(PortModel().GetFunctionIndexProperty().IsSet());
    const PortModel port(7);
    EXPECT_TRUE(port.GetFunctionIndexProperty().IsSet());
    EXPECT_EQ(port.GetFunctionIndex(), 7);
    // These defaults can be read before anything has been assigned. They are not all zero, so code
    // that reads a value without checking the flag would take them for real settings.
    EXPECT_EQ(port.inputGain.GetValue(), Gain::NotAvailable);
    EXPECT_EQ(port.twoWireSetting2.GetValue(), -50);
    EXPECT_EQ(port.extendedKeypanelHigh.GetValue(), 0xFF);
    EXPECT_EQ(port.pelkChannelConfig.deviceType.GetValue(), static_cast<Kelto::MachineDefinitions::DeviceType>(1));
}

TEST(PortModelTest, NonEmptyKeylabelCountIgnoresFlags)
{
    PortModel port;
    PageModel& first = port.GetOrCreatePage(0);
    first.GetOrCreate(0).label = std::string("A");
    first.GetOrCreate(1).label = Property<Kelto::Model::ShortText>("B"); // label text without flag still counts
    first.GetOrCreate(2).label = std::string("");
    port.GetOrCreatePage(1).GetOrCreate(5).label = std::string("C");
    // Counts "A", "B" and "C" across both pages. The label assigned an empty text has its flag up
    // but adds nothing, so the text decides and not the flag.
    EXPECT_EQ(port.GetNonEmptyKeylabelCount(), 3);
}

TEST(PortModelTest, UpdateScalarsAndMaps)
{
    PortModel own(1);
    // Raw numbers cast to the enumeration; the test only needs 3 and 5 to differ.
    own.inputGain = static_cast<Gain>(3);
    own.crosspointGains = std::map<uint16_t, uint8_t>{{1, 4}, {2, 5}};
    const FunctionAddressModel x(0, FunctionType::IFB, 1), y(0, FunctionType::IFB, 2), z(0, FunctionType::IFB, 3);
    own.remoteGains = {{0, {y, DIMGain::Minus1dB}}, {1, {z, DIMGain::Minus2dB}}};
    own.voxEnable = false;
    own.portAllocation.channel = uint8_t(4);

    PortModel keep(1);
    // Nothing but the index is set in this change, so the gain must keep both its value and its
    // flag.
    own.Update(keep);
    EXPECT_EQ(own.inputGain.GetValue(), static_cast<Gain>(3));
    EXPECT_TRUE(own.inputGain.IsSet());

    PortModel change(1);
    change.inputGain = static_cast<Gain>(5);
    // Crosspoint gains are one property and are replaced as a whole: {1: 4, 2: 5} becomes {2: 7},
    // and entry 1 is gone.
    change.crosspointGains = std::map<uint16_t, uint8_t>{{2, 7}};
    // Remote gains are merged slot by slot instead. Slot 0 changes from y to x, and slot 1 keeps z
    // because the change does not name it.
    change.remoteGains = {{0, {x, DIMGain::Mute}}};
    // Update does not carry over the vox setting or the port allocation. Both are set in the
    // change, and the checks below expect the old false, the old channel 4 and a connection type
    // that is still unset.
    change.voxEnable = true;
    change.portAllocation.channel = uint8_t(9);
    change.portAllocation.connectionType = IntercomDefinitions::PortConnectionType::WAN;
    change.trunkPriority = uint8_t(6);
    change.pelkChannelConfig.number = uint16_t(12);
    own.Update(change);

    EXPECT_EQ(own.inputGain.GetValue(), static_cast<Gain>(5));
    EXPECT_EQ(own.crosspointGains.GetValue(), (std::map<uint16_t, uint8_t>{{2, 7}}));
    ASSERT_EQ(own.remoteGains.size(), 2u);
    EXPECT_EQ(own.remoteGains.at(0).first, x);
    EXPECT_EQ(own.remoteGains.at(1).first, z);
    EXPECT_FALSE(own.voxEnable.GetValue());
    EXPECT_EQ(own.portAllocation.channel.GetValue(), 4);
    EXPECT_FALSE(own.portAllocation.connectionType.IsSet());
    EXPECT_EQ(own.trunkPriority.GetValue(), 6);
    EXPECT_EQ(own.pelkChannelConfig.number.GetValue(), 12);
    // Channel settings merge member by member, so taking over the number does not mark the label
    // as set.
    EXPECT_FALSE(own.pelkChannelConfig.label.IsSet());
}

TEST(PortModelTest, UpdateMergesKeypanelsAndPagesThatExist)
{
    PortModel own(2);
    own.keypanels[0].setupPageIndex = uint8_t(1);
    // Creates the key beforehand, because Update merges only into pages and keys the receiver
    // already has.
    own.GetOrCreatePage(0).GetOrCreate(3);

    PortModel change(2);
    // The change sets another field of key panel 0 than the receiver did, so both values must be
    // present afterwards.
    change.keypanels[0].configuredType = Kelto::KeypanelDefinitions::KP_VIRTUAL;
    change.GetOrCreatePage(0).GetOrCreate(3).talkRestrict = true;
    own.Update(change);
    EXPECT_EQ(own.keypanels.at(0).setupPageIndex.GetValue(), 1);
    EXPECT_EQ(own.keypanels.at(0).configuredType.GetValue(), Kelto::KeypanelDefinitions::KP_VIRTUAL);
    EXPECT_TRUE(own.pages.at(0).GetKey(3).talkRestrict.GetValue());

    PortModel unknownPage(2);
    // The receiver has no page 4, and an empty page in the change is enough to make Update throw.
    // This must happen before the test tone is copied, as the last check shows.
    unknownPage.GetOrCreatePage(4);
    unknownPage.testTone = true;
    EXPECT_THROW(own.Update(unknownPage), std::out_of_range);
    EXPECT_FALSE(own.testTone.IsSet());
}

TEST(PortModelTest, CopiesCompareEqualUntilChanged)
{
    PortModel port(3);
    port.GetOrCreatePage(1).GetOrCreate(2).label = std::string("K");
    port.portAllocation.warning = PortAllocationModel::HalvoWarning::DuplicateChannel;
    PortModel copy = port;
    EXPECT_EQ(copy, port);
    // Lowers only the flag; the text "K" stays the same in both ports. Equality compares flags as
    // well as values, so the ports now differ, which also shows that the change did not reach the
    // original.
    copy.pages.at(1).GetKey(2).label.ClearIsSet();
    EXPECT_NE(copy, port);
    PortModel moved = std::move(copy);
    // Only the port that received the content is read here; the one moved from is not used again.
    EXPECT_EQ(moved.GetFunctionIndex(), 3);
}

TEST(PortAllocationModelTest, DefaultsAndSetFields)
{
    PortAllocationModel allocation;
    EXPECT_EQ(allocation.warning.GetValue(), PortAllocationModel::HalvoWarning::NotCalculated);
    EXPECT_EQ(allocation.channel.GetValue(), 0);
    EXPECT_EQ(allocation.cloudConnectionType.GetValue(), IntercomDefinitions::CloudConnectionType::PELK);
    EXPECT_FALSE(allocation.IsAnyParameterSet());
    // None is a value of its own, distinct from the default NotCalculated. Assigning it records a
    // result and therefore counts as set.
    allocation.warning = PortAllocationModel::HalvoWarning::None;
    EXPECT_TRUE(allocation.IsAnyParameterSet());
}

TEST(ChannelConfigModelTest, UpdateAndIsAnyParameterSet)
{
    QUENZAChannelConfigModel own;
    own.address = 1u;
    QUENZAChannelConfigModel change;
    EXPECT_FALSE(change.IsAnyParameterSet());
    // The change sets only the second number, so the address 1 already held must survive the
    // Update.
    change.secondNumber = uint16_t(4);
    EXPECT_TRUE(change.IsAnyParameterSet());
    own.Update(change);
    EXPECT_EQ(own.address.GetValue(), 1u);
    EXPECT_EQ(own.secondNumber.GetValue(), 4);
    EXPECT_TRUE(own.secondNumber.IsSet());

    PELKChannelConfigModel pelk;
    EXPECT_FALSE(pelk.IsAnyParameterSet());
    PELKChannelConfigModel pelkChange;
    pelkChange.secondOption = uint8_t(2);
    pelk.Update(pelkChange);
    // The receiver was untouched before, so after one Update it must equal the change in values
    // and flags alike.
    EXPECT_EQ(pelk, pelkChange);
}

} // namespace
