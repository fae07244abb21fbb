/*
 * Exercises the configuration model as two layers: a live root fed by received records, and a
 * client root built over it that holds pending edits. A read through the client shows the edit if
 * there is one and the live value otherwise, while the live root keeps its own value. The tests
 * also follow undo by copy, waits for data that end by arrival, cancellation or time-out, and the
 * records that raise the structure event. The live root is declared before the client that points
 * to it, so it is destroyed after it.
 */
#include "ModelTestSupport.h"

#include "Model/IntercomConfiguration.h"
#include "Utility/PreviewChangeItem.h"
#include "model/records/IntercomCapabilitiesModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <thread>

using namespace OrvelBridge;
using namespace OrvelBridge::Model;
using Kelto::Model::IntercomConfigurationModel;
using namespace std::chrono_literals;

namespace {

// A negative argument leaves that count unset, which differs from zero: Counts(20, -1) is a record
// that says nothing about IFBs.
IntercomConfigurationModel Counts(int partyLines, int ifbs)
{
    IntercomConfigurationModel record;
    ModelTestSupport::SetUnlessNegative<uint16_t>(record.partyLineCount, partyLines);
    ModelTestSupport::SetUnlessNegative<uint16_t>(record.ifbCount, ifbs);
    return record;
}

using ModelTestSupport::ChangeTexts;

} // namespace

TEST(IntercomConfiguration, DerivedRootShowsEditsOverLiveAndLiveChangesDropThem)
{
    IntercomConfiguration live;
    IntercomConfiguration client(&live);
    auto record = Counts(10, 12);
    live.OnConfigurationReceived(&record);
    EXPECT_EQ(client.GetPartyLineCount(), 10);

    client.ApplyChange(Counts(20, -1));
    EXPECT_EQ(client.GetPartyLineCount(), 20);
    EXPECT_EQ(live.GetPartyLineCount(), 10);
    EXPECT_EQ(ChangeTexts(client), (std::vector<std::string>{"Configuration PartyLineCount \"10\" -> \"20\""}));
    // The record for the matrix carries the edited field alone; the IFB count was not edited and
    // stays unset.
    auto changes = client.GenerateStructuralModelChanges();
    ASSERT_TRUE(changes);
    EXPECT_TRUE(changes->partyLineCount.IsSet());
    EXPECT_FALSE(changes->ifbCount.IsSet());

    // Live data for another field keeps the edit; for the same field drops it.
    auto ifbs = Counts(-1, 13);
    live.OnConfigurationReceived(&ifbs);
    EXPECT_EQ(client.GetPartyLineCount(), 20);
    // 11 differs from both the old live 10 and the pending 20, so the read below proves that the
    // edit is gone.
    auto partyLines = Counts(11, -1);
    live.OnConfigurationReceived(&partyLines);
    EXPECT_EQ(client.GetPartyLineCount(), 11);
    EXPECT_TRUE(ChangeTexts(client).empty());
}

TEST(IntercomConfiguration, CopyIsAnUndoSnapshot)
{
    IntercomConfiguration live;
    IntercomConfiguration client(&live);
    auto record = Counts(10, 12);
    live.OnConfigurationReceived(&record);
    // Taken before the edit, so it holds 10 and 12; edits made to the client afterwards do not
    // reach it.
    const IntercomConfiguration snapshot(client);
    client.ApplyChange(Counts(30, 40));
    int structureEvents = 0;
    // Subscribed after the edit, so the count covers the undo alone. Two restored counts still
    // make one event.
    auto handle = client.GetConfigStructureChangedEvent().Subscribe([&] { ++structureEvents; });
    EXPECT_TRUE(client.Update(snapshot));
    EXPECT_EQ(structureEvents, 1);
    EXPECT_EQ(client.GetPartyLineCount(), 10);
    EXPECT_EQ(client.GetIFBCount(), 12);
    // The client already equals the snapshot, so a second undo reports that nothing changed.
    EXPECT_FALSE(client.Update(snapshot));
}

// Live data arrives on a session thread while a request waits on the worker;
// the events reach the derived root with no model lock held. The counts'
// first arrival is no structure change; other counts later are one.
TEST(IntercomConfiguration, WaitEndsWhenLiveDataArrivesAndEventsRunUnlocked)
{
    IntercomConfiguration live;
    IntercomConfiguration client(&live);
    std::atomic<int> raised{0};
    std::atomic<bool> lockHeld{false};
    auto handle = client.GetConfigStructureChangedEvent().Subscribe([&] {
        // Runs on the thread that delivers the live data. The flag is sticky: one call made under
        // the lock is enough to fail the test.
        lockHeld = lockHeld || client.GetLock()->IsHeldByCurrentThread();
        ++raised;
    });
    // Holds back the later records until the waiting call has returned. Without it the model could
    // already read 6 party lines instead of 4.
    std::promise<void> read;
    std::thread session([&] {
        std::this_thread::sleep_for(10ms);
        auto record = Counts(4, 5);
        live.OnConfigurationReceived(&record);
        read.get_future().wait();
        auto again = Counts(4, 5);
        live.OnConfigurationReceived(&again);
        auto resized = Counts(6, 5);
        live.OnConfigurationReceived(&resized);
    });
    // Blocks until the session thread delivers the first counts. If they came before the call, the
    // result would be the same.
    auto model = client.GenerateInitialConfigModel();
    // Must come before the join: the session thread waits for this value, and the join would never
    // return without it.
    read.set_value();
    session.join();
    // Checked only after the join, because a failed ASSERT leaves the test and a thread still
    // joinable at that point would end the process.
    ASSERT_TRUE(model);
    EXPECT_EQ(model->partyLineCount.GetValue(), 4);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(lockHeld);
}

TEST(IntercomConfiguration, CancelledWaitsReturnNothingUntilReset)
{
    IntercomConfiguration live;
    IntercomConfiguration client(&live);
    std::thread cancel([&] {
        std::this_thread::sleep_for(10ms);
        client.CancelAllOperations();
    });
    // No data was received, so the cancellation ends this wait. The cancelled state lasts until
    // the reset, so a cancellation that came first would have the same effect.
    EXPECT_FALSE(client.GenerateStructuralModel());
    cancel.join();
    EXPECT_TRUE(client.AreOperationsCancelled());
    // Cancelling belongs to the root it was called on; the live root under it goes on.
    EXPECT_FALSE(live.AreOperationsCancelled());

    client.ResetDataReady();
    EXPECT_FALSE(client.AreOperationsCancelled());
    auto record = Counts(1, 1);
    live.OnConfigurationReceived(&record);
    EXPECT_TRUE(client.WaitForInitialConfigPopulated());
}

TEST(IntercomConfiguration, DataWaitsTimeOut)
{
    IntercomConfiguration live;
    IntercomConfiguration client(&live);
    // Shortens what the lock counts as a second, so the waits below run to their time-out in
    // milliseconds.
    client.GetLock()->SetSecondLength(1ms);
    EXPECT_FALSE(client.GenerateInitialConfigModel());
    EXPECT_FALSE(client.GetFrameTable().GenerateFrameMappingModel(false));
    EXPECT_FALSE(client.GetColorConfiguration().GenerateModel());
    EXPECT_EQ(client.GetFrameTable().GetFrameTableTestResult(), FrameTable::NO_TEST_RESULT);
}

// What a returning matrix's answers may bring: only another size (ports,
// lists, frames and their ports) is another structure.
TEST(IntercomConfiguration, OnlyAReplacedSizeIsAStructureChange)
{
    // Builds a fresh record on each call, so one case's change cannot leak into the next.
    const auto identity = [] {
        IntercomConfigurationModel record = Counts(4, 2);
        record.portCount = 8;
        record.intercomNames[IntercomDefinitions::AlphaSize::Four] = "MAIN";
        record.deviceDescription = std::string("Matrix");
        record.keyLabelsEnabled = true;
        record.frameTable.frameCount = 1;
        Kelto::Model::FrameModel frame(0);
        frame.portCount = 8;
        record.frameTable.frames.push_back(frame);
        return record;
    };
    struct Case {
        const char* what;
        std::function<void(IntercomConfigurationModel&)> change;
        int raised;
    };
    // The base has 8 ports, 4 party lines and one frame of 8 ports. In the frame count row the
    // count becomes 2 while the list still holds one frame, so the count alone is enough to raise
    // the event.
    const Case cases[] = {
        {"the same answer", [](IntercomConfigurationModel&) {}, 0},
        {"key labels read before the capabilities", [](IntercomConfigurationModel& r) { r.keyLabelsEnabled = false; }, 0},
        {"another name", [](IntercomConfigurationModel& r) { r.intercomNames[IntercomDefinitions::AlphaSize::Four] = "MAIX"; }, 0},
        {"another description", [](IntercomConfigurationModel& r) { r.deviceDescription = std::string("Other"); }, 0},
        {"two more ports", [](IntercomConfigurationModel& r) { r.portCount = 10; }, 1},
        {"another party line count", [](IntercomConfigurationModel& r) { r.partyLineCount = 6; }, 1},
        {"another frame count", [](IntercomConfigurationModel& r) { r.frameTable.frameCount = 2; }, 1},
        {"a frame's port count", [](IntercomConfigurationModel& r) { r.frameTable.frames[0].portCount = 10; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IntercomConfiguration live;
        IntercomConfiguration client(&live);
        auto first = identity();
        live.OnConfigurationReceived(&first);
        int raised = 0;
        // Subscribed after the first record, so only the second one is counted.
        auto handle = client.GetConfigStructureChangedEvent().Subscribe([&] { ++raised; });
        auto again = identity();
        c.change(again);
        live.OnConfigurationReceived(&again);
        EXPECT_EQ(raised, c.raised);
    }

    // A frame's versions, arriving first after the identity, are no new structure.
    IntercomConfiguration live;
    IntercomConfiguration client(&live);
    auto first = identity();
    live.OnConfigurationReceived(&first);
    int raised = 0;
    auto handle = client.GetConfigStructureChangedEvent().Subscribe([&] { ++raised; });
    // Names frame 0 and its version only, and arrives by the frame data call instead of the
    // configuration call.
    Kelto::Model::FrameTableModel versions;
    Kelto::Model::FrameModel frame(0);
    frame.versions.version = std::string("2.4");
    versions.frames.push_back(frame);
    live.OnFrameDataReceived(&versions);
    EXPECT_EQ(raised, 0);
}
