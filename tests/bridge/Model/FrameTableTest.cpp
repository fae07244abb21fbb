#include "Model/IntercomConfiguration.h"
#include "comm/FrameDiscoveryData.h"
#include "comm/IntercomSizeModel.h"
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

TEST_F(Tables, PortAllocationModelsCarryEachFramesShape)
{
    FrameTableModel types;
    types.frames = {FrameModel(0), FrameModel(2)};
    types.frames[0].frameType = IntercomDefinitions::FrameType::FENDAEngine;
    live.OnFrameDataReceived(&types);

    const auto models = client.GetFrameTable().GeneratePortAllocationModels();
    ASSERT_TRUE(models);
    ASSERT_EQ(models->frames.size(), 3u);
    struct Case {
        uint8_t index;
        uint16_t ports;
        bool typeSet;
        bool cloud;
    };
    const Case cases[] = {{0, 64, true, false}, {1, 8, false, false}, {2, 8, false, true}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const FrameModel& frame = models->frames[i];
        EXPECT_EQ(frame.GetIndex(), cases[i].index);
        EXPECT_EQ(frame.portCount.GetValue(), cases[i].ports);
        EXPECT_EQ(frame.frameType.IsSet(), cases[i].typeSet);
        EXPECT_TRUE(frame.isCloud.IsSet());
        EXPECT_EQ(frame.isCloud.GetValue(), cases[i].cloud);
        EXPECT_FALSE(frame.ipAddress.IsSet()) << "addresses are not part of the allocation table";
    }
    // A table that never arrived: none after the wait.
    IntercomConfiguration emptyLive;
    IntercomConfiguration emptyClient{&emptyLive};
    emptyClient.CancelAllOperations();
    EXPECT_FALSE(emptyClient.GetFrameTable().GeneratePortAllocationModels());
}

namespace {

OrvelComm::FrameDiscoveryData Reply(uint8_t id, uint32_t ip)
{
    OrvelComm::FrameDiscoveryData data;
    data.FrameID = id;
    data.IP = ip;
    return data;
}

} // namespace

// Discovery replies: which frame they reach (by its shown address) and what
// reaches the connection as a licence update.
TEST_F(Tables, DiscoveryRepliesUpdateTheFrameAtTheirAddress)
{
    FrameTableModel addresses;
    addresses.redundancy = FrameTableModel::RedundancyMode::Intelligent;
    addresses.frames = {FrameModel(0), FrameModel(1)};
    addresses.frames[0].ipAddress = 0x0A000001;
    addresses.frames[1].ipAddress = 0x0A000002;
    addresses.redundantFrames = {RedundantFrameModel(0), RedundantFrameModel(2)};
    addresses.redundantFrames[0].ipAddress = 0x0A000011;
    addresses.redundantFrames[0].guardBitmap = 0x03;
    addresses.redundantFrames[1].ipAddress = 0x0A000012;
    addresses.redundantFrames[1].guardBitmap = 0;
    live.OnFrameDataReceived(&addresses);

    // The user moves redundant frame 2 to a new address (a pending edit).
    FrameTableModel moved;
    moved.redundantFrames = {RedundantFrameModel(2)};
    moved.redundantFrames[0].ipAddress = 0x0A000099;
    client.GetFrameTable().ApplyChange(moved);

    std::vector<FrameTableModel> raised;
    auto handle = client.GetFrameLicenseChangedEvent().Subscribe(
        [&](const FrameTableModel& licenses) { raised.push_back(licenses); });

    const auto pendingBefore = client.GetFrameTable().GenerateModelChanges();
    ASSERT_TRUE(pendingBefore);
    OrvelComm::FrameDiscoveryData core = Reply(1, 0x0A000002);
    core.PortCount = 32;
    core.MAC = Kelto::MACAddress("001122334455");
    EXPECT_TRUE(client.GetFrameTable().Update(core));
    EXPECT_EQ(client.GetFrameTable().GetFrame(1)->GetModel().license.portCount.GetValue(), 32);
    EXPECT_EQ(client.GetFrameTable().GetFrame(1)->GetModel().mac.GetValue().ToString(), "00:11:22:33:44:55");
    EXPECT_TRUE(raised.empty()) << "a core frame raises no licence update";
    EXPECT_EQ(*client.GetFrameTable().GenerateModelChanges(), *pendingBefore) << "discovered facts are no pending edits";

    OrvelComm::FrameDiscoveryData guard = Reply(0, 0x0A000011);
    guard.PortCount = 16; // fewer than the 64 ports of the guarded frame 0
    guard.IsLicensed = false;
    EXPECT_TRUE(client.GetFrameTable().Update(guard));
    ASSERT_EQ(raised.size(), 1u);
    ASSERT_EQ(raised[0].redundantFrames.size(), 1u);
    const auto& warnings = raised[0].redundantFrames[0].warnings;
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(static_cast<int>(warnings[0].code), 2) << "not licensed for intelligent redundancy";
    EXPECT_EQ(static_cast<int>(warnings[1].code), 3) << "fewer licensed ports than the guarded frame";
    EXPECT_EQ(warnings[1].frameIndex.GetValue(), 0);
    EXPECT_FALSE(client.GetFrameTable().Update(guard)) << "the same reply again changes nothing";
    EXPECT_EQ(raised.size(), 1u);

    // The pending address counts; the old live one no longer names frame 2.
    OrvelComm::FrameDiscoveryData movedReply = Reply(2, 0x0A000099);
    movedReply.IsActive = true;
    EXPECT_TRUE(client.GetFrameTable().Update(movedReply));
    ASSERT_EQ(raised.size(), 2u);
    ASSERT_EQ(raised[1].redundantFrames[0].warnings.size(), 1u);
    EXPECT_EQ(static_cast<int>(raised[1].redundantFrames[0].warnings[0].code), 1) << "guards no frame";

    OrvelComm::FrameDiscoveryData unknown[] = {Reply(2, 0x0A000012), Reply(0, 0x0A0000FF), Reply(1, 0)};
    unknown[2].IP.ClearIsSet();
    for (const auto& reply : unknown)
        EXPECT_FALSE(client.GetFrameTable().Update(reply));
    EXPECT_EQ(raised.size(), 2u);
}

TEST_F(Tables, SizeStatisticsArriveAsTheCopysRecord)
{
    OrvelComm::IntercomSizeModel size;
    size.errorCode = 0;
    size.ramRequired = 1000;
    size.ramAvailable = 4000;
    live.OnIntercomSizeParametersReceived(&size);
    const auto seen = client.GetStatistics().GenerateModel();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->ramRequired.GetValue(), 1000u);
    EXPECT_FALSE(seen->flashRequired.IsSet());
    client.GetStatistics().ResetDataReady();
    client.CancelAllOperations();
    EXPECT_FALSE(client.GetStatistics().GenerateModel()) << "reset: waits for a fresh answer";
}
