#include "Model/IntercomConfiguration.h"
#include "Utility/PreviewChangeItem.h"
#include "model/records/IntercomCapabilitiesModel.h"

#include <gtest/gtest.h>

using namespace OrvelBridge;
using namespace OrvelBridge::Model;
using Kelto::Model::FrameModel;
using Kelto::Model::FrameTableModel;
using Kelto::Model::RedundantFrameModel;

namespace {

FrameModel MakeFrame(uint8_t index, uint16_t ports, bool cloud = false, uint32_t ip = 0)
{
    FrameModel frame(index);
    frame.portCount = ports;
    frame.isCloud = cloud;
    frame.ipAddress = ip;
    frame.license.portCount = ports;
    return frame;
}

void Capabilities(IntercomConfiguration& live, std::initializer_list<Kelto::Capability> present)
{
    Kelto::Model::IntercomCapabilitiesModel record;
    auto map = record.GetCapabilities();
    for (auto capability : present)
        map[capability] = true;
    record.SetCapabilities(map);
    live.OnCapabilitiesReceived(&record);
}

struct Tables : ::testing::Test {
    IntercomConfiguration live;
    IntercomConfiguration client{&live};

    void SetUp() override
    {
        FrameTableModel table;
        table.frameCount = 3;
        table.redundancy = FrameTableModel::RedundancyMode::OneToOne;
        table.frames = {MakeFrame(0, 64), MakeFrame(1, 8), MakeFrame(2, 8, true)};
        table.redundantFrames = {RedundantFrameModel(0), RedundantFrameModel(2)};
        live.OnFrameDataReceived(&table);
    }
};

} // namespace

TEST_F(Tables, PortsMapToFramesInOrder)
{
    Capabilities(live, {Kelto::Capability::PORT_ALLOC_CLOUD});
    const FrameTable& frames = client.GetFrameTable();
    EXPECT_EQ(client.GetPortCount(), 80);
    struct Case {
        uint16_t port;
        int frame;
        bool cloud;
    };
    for (const Case c : {Case{0, 0, false}, Case{63, 0, false}, Case{64, 1, false}, Case{72, 2, true},
                         Case{79, 2, true}, Case{80, -1, false}}) {
        SCOPED_TRACE(c.port);
        const auto frame = frames.GetFrameFromPortIndex(c.port);
        EXPECT_EQ(frame ? frame->GetIndex() : -1, c.frame);
        EXPECT_EQ(frames.IsPortInCloudFrame(c.port), c.cloud);
    }
    const auto third = frames.GetFrame(2);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->GetStartingPortIndex(), 72);
    EXPECT_EQ(third->GetEndingPortIndex(), 80);
}

TEST_F(Tables, CloudFramesNeedTheCloudCapability)
{
    EXPECT_FALSE(client.GetFrameTable().IsPortInCloudFrame(72));
}

TEST_F(Tables, LicenceModelsCarryRedundantFramesOnlyWithRedundancy)
{
    auto plain = client.GetFrameTable().GenerateLicenseModels();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->frames.size(), 3u);
    EXPECT_TRUE(plain->redundantFrames.empty());
    EXPECT_FALSE(plain->redundancy.IsSet());

    Capabilities(live, {Kelto::Capability::REDUND});
    auto redundant = client.GetFrameTable().GenerateLicenseModels();
    ASSERT_TRUE(redundant);
    EXPECT_EQ(redundant->redundantFrames.size(), 2u);
    EXPECT_EQ(redundant->frames[0].license.portCount.GetValue(), 64);
}

TEST_F(Tables, FrameMappingLeavesOutTheLastRedundantFrameOfNewerDevices)
{
    for (const int device : {10, 14, 15}) {
        SCOPED_TRACE(device);
        Kelto::Model::IntercomConfigurationModel record;
        record.deviceType = static_cast<Kelto::KeltoProtocol::DeviceCode>(device);
        live.OnConfigurationReceived(&record);
        auto mapping = client.GetFrameTable().GenerateFrameMappingModel(true);
        ASSERT_TRUE(mapping);
        EXPECT_EQ(mapping->redundantFrames.size(), device == 10 ? 2u : 1u);
    }
}

TEST_F(Tables, FrameEditsArePendingUntilLiveDataChangesThem)
{
    FrameTableModel change;
    change.frames = {FrameModel(1)};
    change.frames[0].ipAddress = 0x0A000001;
    client.GetFrameTable().ApplyChange(change);
    EXPECT_EQ(client.GetFrameTable().GetFrame(1)->GetModel().ipAddress.GetValue(), 0x0A000001u);
    EXPECT_EQ(live.GetFrameTable().GetFrame(1)->GetModel().ipAddress.GetValue(), 0u);

    std::vector<PreviewChangeItem> items;
    client.GenerateChangeList(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].GetType(), PreviewChangeItem::ChangeType::Frame);
    EXPECT_EQ(items[0].GetItemIndex(), 1);
    EXPECT_EQ(items[0].GetText(), "Unspecified[2] Frame.IPAddress \"0\" -> \"167772161\"");

    FrameTableModel answer;
    answer.frames = {FrameModel(1)};
    answer.frames[0].ipAddress = 0x0A000002;
    live.OnFrameDataReceived(&answer);
    EXPECT_EQ(client.GetFrameTable().GetFrame(1)->GetModel().ipAddress.GetValue(), 0x0A000002u);
    EXPECT_FALSE(client.GetFrameTable().HasChanges());
}

TEST_F(Tables, TestResultArrivesThroughFrameData)
{
    client.GetFrameTable().ResetFrameTableTestResult();
    FrameTableModel answer;
    answer.setResult = static_cast<IntercomDefinitions::FrameTableSetResultCode>(0);
    live.OnFrameDataReceived(&answer);
    EXPECT_EQ(client.GetFrameTable().GetFrameTableTestResult(), 0);
}

TEST_F(Tables, LicenceChangesRaiseTheLicenceEvent)
{
    int raised = 0;
    auto handle = client.GetFrameLicenseChangedEvent().Subscribe([&](const FrameTableModel& licenses) {
        ++raised;
        EXPECT_EQ(licenses.frames.size(), 3u);
    });
    FrameTableModel answer;
    answer.frames = {FrameModel(1)};
    answer.frames[0].license.portCount = 16;
    live.OnFrameDataReceived(&answer);
    live.OnFrameDataReceived(&answer); // same licence again: no event
    EXPECT_EQ(raised, 1);
}
