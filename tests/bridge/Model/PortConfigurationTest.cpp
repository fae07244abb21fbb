/*
 * Covers the containers that pair live entries with derived ones: the port configuration and a
 * keyed list. Each test builds a live container and a derived one on the same context and events,
 * feeds received data to the live side or edits to the derived side, and checks which side shows
 * what. Reads on the derived side wait for live data, so the shared lock runs on shortened
 * seconds.
 */
#include "Model/FrameTable.h"
#include "Model/ListEntities.h"
#include "Model/ListMap.h"
#include "Model/PortConfiguration.h"

#include <gtest/gtest.h>

using namespace OrvelBridge::Model;
using ConnectionType = IntercomDefinitions::PortConnectionType;

namespace {

// A lock second lasts 1 ms here, so a read whose data never comes gives up quickly instead of
// holding up the run.
ModelContext FastContext()
{
    ModelContext context;
    context.lock = std::make_shared<ModelLock>();
    context.lock->SetSecondLength(std::chrono::milliseconds(1));
    return context;
}

TEST(PortConfiguration, StatusTableWaitsForTheLiveSide)
{
    const ModelContext context = FastContext();
    auto events = std::make_shared<IntercomConfigurationEvents>();
    PortConfiguration live(context, events);
    PortConfiguration derived(context, events, &live);
    // No status has reached the live side yet, so the wait runs out and the result is empty rather
    // than a table without rows.
    EXPECT_FALSE(derived.GeneratePortStatusModels());

    PortStatusModel status(3);
    status.online = false;
    status.detectedKeypanelType = Kelto::KeypanelDefinitions::KP_PANEL16_006;
    live.UpdatePortStatus(status);
    const auto records = derived.GeneratePortStatusModels();
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 1u);
    EXPECT_EQ(records->at(0).portIndex, 3);
    // A received false is still a value, so it counts as set. The firmware version never came and
    // stays unset.
    EXPECT_TRUE(records->at(0).online.IsSet());
    EXPECT_FALSE(records->at(0).firmwareVersion.IsSet());
}

TEST(PortConfiguration, AllocationFrameShowsPendingConnections)
{
    const ModelContext context = FastContext();
    auto events = std::make_shared<IntercomConfigurationEvents>();
    PortConfiguration live(context, events);
    PortConfiguration derived(context, events, &live);

    Kelto::Model::FrameModel record(1);
    record.portCount = 4;
    record.license.presumedPortCount = 2;
    // Four ports from index 8 give 8 to 11, with 12 as the exclusive end. Port 9, edited below, is
    // therefore entry 1 of the view.
    const Frame frame(record, 8);
    Kelto::Model::PortAllocationModel edit;
    edit.connectionType = ConnectionType::WAN;
    edit.channel = 5;
    derived.GetPort(9).GetPortAllocation().ApplyChanges(edit);

    const PortAllocationFrame view = derived.GeneratePortAllocationFrame(frame);
    EXPECT_EQ(view.startingPortIndex, 8);
    EXPECT_EQ(view.endingPortIndex, 12);
    EXPECT_EQ(view.presumedPortCount.GetValue(), 2);
    ASSERT_EQ(view.ports.size(), 4u);
    EXPECT_EQ(view.ports[1].connectionType, ConnectionType::WAN);
    EXPECT_EQ(view.ports[1].channel, 5);
    // The view took the pending WAN from the derived port; the live port must not see the edit.
    EXPECT_EQ(live.GetPort(9).GetPortAllocation().GetConnectionType(), ConnectionType::NotMapped);
}

TEST(ListMap, DerivedEntriesSitOverLiveEntries)
{
    const ModelContext context = FastContext();
    auto events = std::make_shared<IntercomConfigurationEvents>();
    ListMap<PartyLine> live(context, events);
    ListMap<PartyLine> derived(context, events, &live);

    Kelto::Model::PartyLineModel received(2);
    received.GetLocalTally() = false;
    live.Get(2).Update(received);
    Kelto::Model::PartyLineModel edit(2);
    edit.GetLocalTally() = true;
    derived.Get(2).ApplyChange(edit, false, false);

    EXPECT_EQ(derived.Get(2).GetSource(), &live.Get(2));
    std::vector<OrvelBridge::PreviewChangeItem> items;
    derived.GenerateChangeList(items);
    ASSERT_EQ(items.size(), 1u);
    // The text counts from one, so index 2 reads as 3. The live value comes first, then the
    // pending one.
    EXPECT_EQ(items[0].GetText(), "PartyLine[3] LocalTally \"false\" -> \"true\"");
    // The derived entry waits on the live list's flag, so dropping it there makes the read below
    // time out even though the entry has values.
    live.ResetDataReady();
    EXPECT_FALSE(derived.Get(2).GenerateModel());
}

} // namespace
