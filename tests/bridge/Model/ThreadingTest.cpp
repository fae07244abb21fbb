/*
 * Runs a client configuration stacked on a live one from two threads at once. The session thread
 * feeds records, key assignments and key activity into the live model, while the main thread
 * edits, lists, copies and updates the client. Two subscribers on the client read the model again
 * from inside their events, so a lock held across a raise could show up as a deadlock. Both loops
 * run the same number of rounds, and the results are read after the session thread has been
 * joined.
 */
#include "Model/IntercomConfiguration.h"
#include "comm/KeyActivityModel.h"
#include "Utility/KeyChangedEventParameters.h"
#include "Utility/PreviewChangeItem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace OrvelBridge;
using namespace OrvelBridge::Model;
using IntercomDefinitions::FunctionType;
using IntercomDefinitions::KeypanelLayerDirection;

// Live data on a session thread, requests on the worker, subscribers that
// read the model from inside their event: no deadlock, no data race (run
// under the tsan preset), and the client's view stays whole.
TEST(ModelThreads, LiveDataAndRequestsOnTwoThreads)
{
    IntercomConfiguration live;
    IntercomConfiguration client(&live);
    // Atomic because the subscribers may run on either thread. The two subscription handles below
    // must stay in scope until the join, since dropping a handle ends its subscription.
    std::atomic<int> seen{0};
    auto keys = client.GetKeyChangedEvent().Subscribe([&](KeyChangedEventParameters* parameters) {
        client.GetPage(parameters->GetPortIndex(), parameters->GetPageIndex())->GetKey(parameters->GetKeyIndex());
        ++seen;
    });
    auto structure = client.GetConfigStructureChangedEvent().Subscribe([&] {
        client.GetPartyLineCount();
        ++seen;
    });

    constexpr int rounds = 300;
    std::thread session([&] {
        for (int i = 0; i < rounds; ++i) {
            Kelto::Model::IntercomConfigurationModel record;
            // Runs from 1 to 50 and then starts again (i = 49 gives 50, i = 50 gives 1), so the
            // count is not zero and differs from the round before.
            record.partyLineCount = static_cast<uint16_t>(i % 50 + 1);
            record.talkLevels = 2;
            live.OnConfigurationReceived(&record);
            Kelto::Model::KeyModel key;
            Kelto::Model::KeyAssignmentModel level(KeypanelLayerDirection::Talk, static_cast<uint8_t>(i % 2));
            level.SetFunctionType(FunctionType::PartyLine);
            level.SetFunctionIndex(static_cast<uint16_t>(i % 7));
            key.GetKeyAssignments().push_back(level);
            live.OnKeyModelDataReceived(static_cast<uint16_t>(i % 4), 0, static_cast<uint8_t>(i % 16), &key);
            OrvelComm::KeyActivityModel activity;
            activity.talkActive = i % 2 == 0;
            activity.listenActive = false;
            live.OnKeyActivityDataReceived(0, 0, static_cast<uint8_t>(i % 16), &activity);
        }
    });
    for (int i = 0; i < rounds; ++i) {
        Kelto::Model::KeyModel edit;
        Kelto::Model::KeyAssignmentModel level(KeypanelLayerDirection::Talk, 0);
        level.SetFunctionType(FunctionType::SpecialList);
        level.SetFunctionIndex(static_cast<uint16_t>(i % 3));
        edit.GetKeyAssignments().push_back(level);
        // Key i * 5 % 16 visits the keys in the order 0, 5, 10, 15, 4 and so on. Since 5i and i
        // leave the same remainder by 4, these are the same sixteen port and key pairs that the
        // session thread writes, met in another order.
        client.ApplyKeyChange(static_cast<uint16_t>(i % 4), 0, static_cast<uint8_t>((i * 5) % 16), edit, true);
        Kelto::Model::IntercomConfigurationModel counts;
        counts.ifbCount = static_cast<uint16_t>(i);
        client.ApplyChange(counts);
        std::vector<PreviewChangeItem> items;
        client.GenerateChangeList(items);
        const IntercomConfiguration snapshot(client);
        client.Update(snapshot);
        client.GetKeypanel(0, 0)->GenerateKeyActivityModels();
    }
    session.join();
    EXPECT_GT(seen.load(), 0);
    // The last round applies 299. The session's records set no IFB count, so live data arriving
    // later must not disturb the client's edit.
    EXPECT_EQ(client.GetIFBCount(), rounds - 1);
}
