/*
 * Exercises the intercom model as a value: default contents, merging and replacing capabilities,
 * creating matrices on demand, clearing, and copying. Much of it turns on fields that know whether
 * they were set, apart from the value they return. Clearing is partial in both the configuration
 * and the whole model, and the tests pin down which members survive. Each test builds its own
 * model, so none depends on another having run.
 */
#include "model/AuthTable.h"
#include "model/records/IntercomModel.h"

#include "core/CapabilityCheckResultItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace Kelto::Model;
using Kelto::Capability;

TEST(IntercomCapabilitiesModelTest, HoldsEveryCapabilityUntilCleared)
{
    IntercomCapabilitiesModel model;
    // A size of 199 with first key 0 and last key 198 leaves no room for a gap, given unique keys
    // in order. Code may therefore look up any of these with at() before Clear, but not
    // afterwards, when the entries are gone and not merely false.
    ASSERT_EQ(model.GetCapabilities().size(), 199u);
    for (const auto& [capability, present] : model.GetCapabilities()) {
        EXPECT_FALSE(present);
    }
    EXPECT_EQ(model.GetCapabilities().begin()->first, static_cast<Capability>(0));
    EXPECT_EQ(model.GetCapabilities().rbegin()->first, static_cast<Capability>(198));
    model.Clear();
    EXPECT_TRUE(model.GetCapabilities().empty());
}

TEST(IntercomCapabilitiesModelTest, MergeAndSet)
{
    IntercomCapabilitiesModel model;
    // Merging adds and overwrites without removing: 200 is outside 0 to 198, so the size grows
    // from 199 to 200, while the existing KEY_LABELS entry turns true and VOX keeps its false.
    model.Merge({{static_cast<Capability>(200), true}, {Capability::KEY_LABELS, true}});
    EXPECT_EQ(model.GetCapabilities().size(), 200u);
    EXPECT_TRUE(model.GetCapabilities().at(Capability::KEY_LABELS));
    EXPECT_FALSE(model.GetCapabilities().at(Capability::VOX));

    // Setting replaces the whole map, so 200 entries shrink to the one passed in.
    model.SetCapabilities({{Capability::VOX, true}});
    EXPECT_EQ(model.GetCapabilities().size(), 1u);
    // The argument comes from the model itself. A setter that emptied its map before reading the
    // argument could end up with 0 entries here.
    model.SetCapabilities(model.GetCapabilities());
    EXPECT_EQ(model.GetCapabilities().size(), 1u);
}

TEST(CapabilityCheckResultItemTest, TextNamesCapabilityAndRequirement)
{
    const CapabilityCheckResultItem item(Capability::KEY_LABELS, CapabilityCheckResultItem::required);
    EXPECT_EQ(item.ToString(), "Capability 'KEY_LABELS' is required");
    // 7 matches no requirement, so the text simply stops after "is " with its trailing space;
    // nothing is thrown.
    const CapabilityCheckResultItem odd(Capability::KEY_LABELS,
                                        static_cast<CapabilityCheckResultItem::CapabilityRequirement>(7));
    EXPECT_EQ(odd.ToString(), "Capability 'KEY_LABELS' is ");
}

// The function sets one field on a default configuration, and the flag says whether that alone
// must count as structural.
struct StructuralCase {
    const char* name;
    std::function<void(IntercomConfigurationModel&)> set;
    bool structural;
};

class StructuralParameterTest : public testing::TestWithParam<StructuralCase> {};

TEST_P(StructuralParameterTest, OnlyCountsAndOptionsCount)
{
    // A fresh configuration for each case means that the one field written decides the result.
    IntercomConfigurationModel configuration;
    GetParam().set(configuration);
    EXPECT_EQ(configuration.IsAnyStructuralParameterSet(), GetParam().structural);
}

// What counts is that a field was set, not its value: a port count of 0 and useTestAudio = false
// are both structural. Similar fields can differ, as the IFB maximum counts and the minimum does
// not. A new field that belongs to the check needs a row here.
INSTANTIATE_TEST_SUITE_P(
    Fields, StructuralParameterTest,
    testing::Values(
        StructuralCase{"Nothing", [](IntercomConfigurationModel&) {}, false},
        StructuralCase{"ListenLevels", [](IntercomConfigurationModel& c) { c.listenLevels = uint16_t(1); }, false},
        StructuralCase{"PageCount", [](IntercomConfigurationModel& c) { c.tav4186PageCount = uint16_t(1); }, false},
        StructuralCase{"Colour", [](IntercomConfigurationModel& c) { c.activeTalkColor = 1u; }, false},
        StructuralCase{"IfbMinimum", [](IntercomConfigurationModel& c) { c.ifbPriorityMinimum = uint16_t(1); },
                       false},
        StructuralCase{"StoredParameter", [](IntercomConfigurationModel& c) { c.storedParameter1 = uint16_t(255); },
                       false},
        StructuralCase{"Vrx16", [](IntercomConfigurationModel& c) { c.vrx16Enabled = true; }, false},
        StructuralCase{"AlphaSize",
                       [](IntercomConfigurationModel& c) { c.defaultAlphaSize = IntercomDefinitions::AlphaSize::Six; },
                       false},
        StructuralCase{"Redundancy",
                       [](IntercomConfigurationModel& c) {
                           // Redundancy sits in the frame table but does not count, whereas adding
                           // a frame to the same table does.
                           c.frameTable.redundancy = FrameTableModel::RedundancyMode::OneToOne;
                       },
                       false},
        StructuralCase{"PortCount", [](IntercomConfigurationModel& c) { c.portCount = uint16_t(0); }, true},
        StructuralCase{"Tav4186Count", [](IntercomConfigurationModel& c) { c.tav4186Count = uint16_t(8); }, true},
        StructuralCase{"IfbMaximum", [](IntercomConfigurationModel& c) { c.ifbPriorityMaximum = uint16_t(8); }, true},
        StructuralCase{"RemoteVolumes",
                       [](IntercomConfigurationModel& c) { c.remoteVolumesPerPort = uint16_t(2); }, true},
        StructuralCase{"TestAudio", [](IntercomConfigurationModel& c) { c.useTestAudio = false; }, true},
        StructuralCase{"SnoopTallies", [](IntercomConfigurationModel& c) { c.generateSnoopTallies = true; }, true},
        StructuralCase{"Frame", [](IntercomConfigurationModel& c) { c.frameTable.frames.emplace_back(0); }, true}),
    [](const testing::TestParamInfo<StructuralCase>& info) { return std::string(info.param.name); });

TEST(IntercomConfigurationModelTest, DefaultsAndClear)
{
    IntercomConfigurationModel configuration;
    // Reading an unset field returns its default, so a value alone does not show that it was
    // received; IsSet tells the two apart, as with the tallies flag below, which is true but
    // unset.
    EXPECT_EQ(configuration.tav4186Count.GetValue(), 8);
    EXPECT_EQ(configuration.inputCount.GetValue(), 272);
    EXPECT_EQ(configuration.defaultGainA.GetValue(), 195);
    EXPECT_TRUE(configuration.generateTalliesForInUseTrunkAssignments.GetValue());
    EXPECT_FALSE(configuration.generateTalliesForInUseTrunkAssignments.IsSet());
    EXPECT_EQ(configuration.defaultAlphaSize.GetValue(), IntercomDefinitions::AlphaSize::Unknown);

    configuration.portCount = uint16_t(64);
    configuration.intercomNames[IntercomDefinitions::AlphaSize::Four] = "ICOM";
    configuration.volumeLabels[1] = "Vol";
    // Clear empties the name and label maps but leaves the port count both at 64 and marked as
    // set.
    configuration.Clear();
    EXPECT_TRUE(configuration.intercomNames.empty());
    EXPECT_TRUE(configuration.volumeLabels.empty());
    EXPECT_EQ(configuration.portCount.GetValue(), 64);
    EXPECT_TRUE(configuration.portCount.IsSet());
}

TEST(IntercomModelTest, GetOrCreateMatrixKeepsLists)
{
    IntercomModel model;
    // The addresses are compared below because an equal but new matrix would have lost the
    // function list added through the first reference.
    MatrixModel& matrix = model.GetOrCreateMatrix(0);
    matrix.GetOrCreateFunctionList(IntercomDefinitions::FunctionType::Port);
    MatrixModel& again = model.GetOrCreateMatrix(0);
    EXPECT_EQ(&matrix, &again);
    EXPECT_EQ(again.functionLists.size(), 1u);
    // 255 is treated as an ordinary index and gets its own entry. Neither reference is used after
    // this insertion.
    model.GetOrCreateMatrix(255);
    EXPECT_EQ(model.matrices.size(), 2u);
}

TEST(IntercomModelTest, ClearEmptiesListedMembersOnly)
{
    IntercomModel model;
    model.GetOrCreateMatrix(0);
    model.ports.emplace(1, PortModel(1));
    model.relays.emplace(1, RelayModel(1));
    model.gpio16s.emplace(1, GPIO16Model(1));
    model.keypanelPasswords.emplace(1, KeypanelPasswordModel(1));
    model.tallies.emplace(1, TallyModel(1));
    model.dims.emplace(1, DIMModel(1));
    model.configuration.intercomNames[IntercomDefinitions::AlphaSize::Four] = "X";
    model.configuration.portCount = uint16_t(8);

    // Tallies and DIMs outlive the call, and so does the set port count. Capabilities end up
    // empty, not back at the 199 false entries of a new model, so a caller that reuses the model
    // must fill them again.
    model.Clear();
    EXPECT_TRUE(model.matrices.empty());
    EXPECT_TRUE(model.ports.empty());
    EXPECT_TRUE(model.relays.empty());
    EXPECT_TRUE(model.gpio16s.empty());
    EXPECT_TRUE(model.keypanelPasswords.empty());
    EXPECT_TRUE(model.capabilities.GetCapabilities().empty());
    EXPECT_TRUE(model.configuration.intercomNames.empty());
    EXPECT_TRUE(model.configuration.portCount.IsSet());
    EXPECT_EQ(model.tallies.size(), 1u);
    EXPECT_EQ(model.dims.size(), 1u);
}

TEST(IntercomModelTest, CopyIsIndependentValue)
{
    IntercomModel model;
    model.ports.emplace(3, PortModel(3));
    model.configuration.frameTable.frames.emplace_back(0);
    IntercomModel copy = model;
    EXPECT_EQ(copy, model);
    // Assigning marks the field as set in the copy's port alone. The copy then differs from the
    // model, whose own field must stay unset; shared ports would break both checks.
    copy.ports.at(3).testTone = true;
    EXPECT_NE(copy, model);
    EXPECT_FALSE(model.ports.at(3).testTone.IsSet());
}

TEST(AuthTableTest, FlagsAnd)
{
    using Kelto::AuthTable::Flags;
    // 0x8005 is 0x8000 + 0x0004 + 0x0001, so masking with 0x8000 returns that bit alone, and
    // 0x0002 has no bit in common and gives None.
    const auto flags = static_cast<Flags>(0x8005);
    EXPECT_EQ(flags & static_cast<Flags>(0x8000), static_cast<Flags>(0x8000));
    EXPECT_EQ(flags & static_cast<Flags>(0x0002), Flags::None);
}

} // namespace
