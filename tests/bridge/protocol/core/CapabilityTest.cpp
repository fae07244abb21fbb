#include "core/CapabilityUtility.h"

#include <gtest/gtest.h>

#include <sstream>

using Kelto::Capability;
using Kelto::CapabilityCheckResult;
using Kelto::CapabilityState;
using Kelto::Model::CapabilityCheckResultItem;
namespace CapabilityUtility = Kelto::CapabilityUtility;

namespace {

std::string Print(Capability capability)
{
    std::ostringstream text;
    text << capability;
    return text.str();
}

TEST(Capability, PrintsNamesAndNothingOutsideTheList)
{
    EXPECT_EQ(Print(Capability::Obsolete), "Obsolete");
    EXPECT_EQ(Print(static_cast<Capability>(0)), "DEVICE_DOWNLOAD");
    EXPECT_EQ(Print(static_cast<Capability>(103)), "_2WIRE_SGNL");
    EXPECT_EQ(Print(static_cast<Capability>(193)), "2W_DUPLEX_MODE");
    EXPECT_EQ(Print(static_cast<Capability>(198)), "HALVO_UNIFIED_FIRMWARE");
    EXPECT_EQ(Print(static_cast<Capability>(199)), "");
    EXPECT_EQ(Print(static_cast<Capability>(-2)), "");
}

TEST(Capability, IncrementWalksEveryNamedCapability)
{
    int named = 0;
    for (Capability c = Capability::Obsolete; static_cast<int>(c) <= Kelto::kLastCapability; ++c) {
        named += Print(c).empty() ? 0 : 1;
    }
    EXPECT_EQ(named, 200);
}

TEST(Capability, MapsOlderFamilyNumbers)
{
    const std::pair<uint16_t, int> cases[] = {
        {0, 0},     {14, 14},   {15, -1},   {16, 16},   {20, 20},   {21, -1},  {22, 15},   {23, 21},
        {34, 32},   {35, -1},   {36, 34},   {121, 119}, {122, -1},  {123, 120}, {124, 125}, {125, 121},
        {128, 124}, {129, 126}, {171, 168}, {172, -1},  {173, 170}, {201, 198}, {202, -1}, {65535, -1},
    };
    for (const auto& [older, expected] : cases) {
        EXPECT_EQ(static_cast<int>(CapabilityUtility::MapVESKCapabilityToKeltoCapability(older)), expected) << older;
    }
}

TEST(Capability, RequirementTableHoldsFiftyTwoEntries)
{
    CapabilityUtility::PopulateCapabilityRequirementMap();
    const auto& table = CapabilityUtility::GetCapabilityRequirementMap();
    EXPECT_EQ(table.size(), 52u);
    int counts[5] = {};
    for (const auto& entry : table) {
        ++counts[entry.second];
    }
    EXPECT_EQ(counts[CapabilityCheckResultItem::forbidden], 15);
    EXPECT_EQ(counts[CapabilityCheckResultItem::required], 23);
    EXPECT_EQ(counts[CapabilityCheckResultItem::optional], 13);
    EXPECT_EQ(counts[CapabilityCheckResultItem::dontcare], 1);
}

// Every capability absent except the required ones: a compatible matrix.
std::map<Capability, CapabilityState> CompatibleStates()
{
    std::map<Capability, CapabilityState> states;
    for (Capability c{0}; static_cast<int>(c) <= Kelto::kLastCapability; ++c) {
        states[c] = CapabilityState::Absent;
    }
    for (const auto& [capability, requirement] : CapabilityUtility::GetCapabilityRequirementMap()) {
        if (requirement == CapabilityCheckResultItem::required) {
            states[capability] = CapabilityState::Present;
        }
    }
    return states;
}

std::map<Capability, bool> AsFlags(const std::map<Capability, CapabilityState>& states)
{
    std::map<Capability, bool> flags;
    for (const auto& [capability, state] : states) {
        flags[capability] = state == CapabilityState::Present;
    }
    return flags;
}

TEST(CapabilityCheck, CompatibleMapPasses)
{
    const auto states = CompatibleStates();
    EXPECT_EQ(CapabilityUtility::ExecuteChecks(states, true).first, CapabilityCheckResult::Passed);
    EXPECT_EQ(CapabilityUtility::ExecuteChecks(AsFlags(states), true).first, CapabilityCheckResult::Passed);
}

TEST(CapabilityCheck, ReportsFailuresInCapabilityOrderOnlyWhenCollecting)
{
    auto states = CompatibleStates();
    states[Capability::ICOM_VARDO] = CapabilityState::Present;
    states[Capability::VOLUME_CHGRQST] = CapabilityState::Absent;
    const std::vector<CapabilityCheckResultItem> expected = {
        {Capability::VOLUME_CHGRQST, CapabilityCheckResultItem::required},
        {Capability::ICOM_VARDO, CapabilityCheckResultItem::forbidden},
    };
    for (bool flagsForm : {false, true}) {
        const auto all = flagsForm ? CapabilityUtility::ExecuteChecks(AsFlags(states), true)
                                   : CapabilityUtility::ExecuteChecks(states, true);
        EXPECT_EQ(all.first, CapabilityCheckResult::Failed);
        EXPECT_EQ(all.second, expected);
        const auto first = flagsForm ? CapabilityUtility::ExecuteChecks(AsFlags(states), false)
                                     : CapabilityUtility::ExecuteChecks(states, false);
        EXPECT_EQ(first.first, CapabilityCheckResult::Failed);
        EXPECT_TRUE(first.second.empty());
    }
}

TEST(CapabilityCheck, NothingReportedMeansNothingToCheck)
{
    std::map<Capability, CapabilityState> states;
    EXPECT_EQ(CapabilityUtility::ExecuteChecks(states, true).first, CapabilityCheckResult::NothingToCheck);
    states[Capability::UPL] = CapabilityState::NotReported;
    states[Capability::ICOM_VARDO] = CapabilityState::NotReported;
    EXPECT_EQ(CapabilityUtility::ExecuteChecks(states, true).first, CapabilityCheckResult::NothingToCheck);

    const std::map<Capability, bool> allAbsent = {{Capability::UPL, false}, {Capability::DESCRIPTIONS, false}};
    const auto outcome = CapabilityUtility::ExecuteChecks(allAbsent, true);
    EXPECT_EQ(outcome.first, CapabilityCheckResult::NothingToCheck);
    EXPECT_TRUE(outcome.second.empty());
}

TEST(CapabilityCheck, OptionalDontCareUnknownAndMissingEntriesNeverFail)
{
    auto states = CompatibleStates();
    states[Capability::ASGN_GRPS] = CapabilityState::Present;
    states[Capability::TRUNK_INSPECT] = CapabilityState::Present;
    states[Capability::UPL] = CapabilityState::NotReported;
    states.erase(Capability::DESCRIPTIONS);
    EXPECT_EQ(CapabilityUtility::ExecuteChecks(states, true).first, CapabilityCheckResult::Passed);
    states[Capability::ASGN_GRPS] = CapabilityState::Absent;
    EXPECT_EQ(CapabilityUtility::ExecuteChecks(states, true).first, CapabilityCheckResult::Passed);
}

TEST(CapabilityCheckResultItem, PrintsRequirement)
{
    EXPECT_EQ(CapabilityCheckResultItem(Capability::UPL, CapabilityCheckResultItem::required).ToString(),
              "Capability 'UPL' is required");
    EXPECT_EQ(CapabilityCheckResultItem(Capability::UPL, static_cast<CapabilityCheckResultItem::CapabilityRequirement>(7))
                  .ToString(),
              "Capability 'UPL' is ");
}

} // namespace
