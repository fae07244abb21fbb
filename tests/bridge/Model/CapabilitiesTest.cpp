#include "Model/IntercomConfiguration.h"
#include "model/records/IntercomCapabilitiesModel.h"

#include <gtest/gtest.h>

using namespace OrvelBridge::Model;
using Kelto::Capability;
using IntercomDefinitions::FunctionType;

namespace {

void Report(IntercomConfiguration& live, std::initializer_list<Capability> present)
{
    Kelto::Model::IntercomCapabilitiesModel record;
    auto map = record.GetCapabilities();
    for (auto capability : present)
        map[capability] = true;
    record.SetCapabilities(map);
    live.OnCapabilitiesReceived(&record);
}

} // namespace

TEST(Capabilities, UnknownUntilReportedThenNamedQueries)
{
    IntercomConfiguration live;
    IntercomConfiguration client(&live);
    const IntercomCapabilities& capabilities = client.GetCapabilities();
    EXPECT_EQ(capabilities.GetState(Capability::TARN_INTERCOM), Kelto::CapabilityState::NotReported);
    EXPECT_FALSE(capabilities.IsTARNConfig());
    EXPECT_EQ(capabilities.GetSupportedAlphaSizes().size(), 3u);

    int raised = 0;
    auto handle = client.GetCapabilitiesChangedEvent().Subscribe([&] { ++raised; });
    const auto present = {Capability::UNICODE_ALPHAS, Capability::ENHANCED_DESCS, Capability::TARN_INTERCOM,
                          Capability::PORT_ALLOCATION, Capability::SKARN_INTERCOM};
    Report(live, present);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(capabilities.GetState(Capability::REDUND), Kelto::CapabilityState::Absent);
    struct Case {
        const char* name;
        bool value;
        bool expected;
    };
    for (const Case& c : {Case{"unicode", capabilities.IsUnicodeSupported(), true},
                          Case{"TARN", capabilities.IsTARNConfig(), true},
                          Case{"32-character descriptions", capabilities.Uses32CharacterUnicodeDescriptions(), true},
                          Case{"secondary descriptions (not on TARN)", capabilities.UsesSecondaryDescriptions(), false},
                          Case{"allocation table", capabilities.IsHalvoPortAllocationTableSupported(), true},
                          Case{"cloud allocation", capabilities.IsCloudPortAllocationTableSupported(), false},
                          Case{"trunking active", client.IsTrunkingActive(), false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value, c.expected);
    }
    EXPECT_EQ(capabilities.GetSupportedAlphaSizes().size(), 4u);
    Report(live, present); // the same set again: no event
    EXPECT_EQ(raised, 1);
}

TEST(Capabilities, MaximumResourceCounts)
{
    IntercomConfiguration live;
    IntercomConfiguration client(&live);
    Kelto::Model::IntercomConfigurationModel record;
    Kelto::Model::FrameModel frame(0);
    frame.portCount = 48;
    record.frameTable.frames.push_back(frame);
    record.frameTable.frameCount = 1;
    live.OnConfigurationReceived(&record);

    struct Case {
        int type;
        uint16_t small, large;
    };
    const Case cases[] = {{0, 2400, 2400}, {1, 127, 999}, {32, 127, 999}, {4, 120, 256},
                          {33, 120, 256},  {42, 2000, 2000}, {66, 48, 48},  {7, 0, 0}};
    const ConfigurationResources& resources = client.GetResources();
    for (const auto& c : cases)
        EXPECT_EQ(resources.GetMaximumConfigurableResourceCount(static_cast<FunctionType>(c.type)), c.small) << c.type;
    Report(live, {Capability::MORE_THAN_2K_RSRCS});
    for (const auto& c : cases)
        EXPECT_EQ(resources.GetMaximumConfigurableResourceCount(static_cast<FunctionType>(c.type)), c.large) << c.type;
}
