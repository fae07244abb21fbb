/*
 * Drives change requests from a client through to the data source and checks three things after
 * each: the answer, what the source was handed, and which edits are still pending. Tests first
 * make pending edits, mostly with port change requests, then apply or clear some of them by change
 * type. The preview shows what is left, and an undo request shows whether the edit history
 * survived. Applies send edits to the source and end the history, while clears drop edits without
 * sending them.
 */
#include "PortTestFixture.h"

namespace HandlerTest {
namespace {

using namespace BrimbleMessages;
using BrimbleAPI::ChangeType;
using BrimbleAPI::MessageStatus;

class ChangeRequests : public PortHandlers {
protected:
    // Turns tone on for each port (all start off but port 2).
    void EditTone(TestClient& client, std::initializer_list<int> ports)
    {
        // A failed ASSERT returns from this helper only; the calling test goes on with fewer edits
        // than it asked for.
        for (int index : ports) {
            Data::Port port(index);
            port.SetToneEnabled(Data::EnabledBoolState(true, true));
            auto response = Ask<PortChangeResponse>(client, PortChangeRequest(port));
            ASSERT_TRUE(response);
            ASSERT_EQ(response->GetResult(), BrimbleAPI::PortChangeResult::Success);
        }
    }
    std::shared_ptr<ChangeResponse> Change(TestClient& client, ChangeType type, std::vector<int> ports = {})
    {
        ChangeRequest request(type);
        // The port index is the last argument. An empty port list leaves the request without
        // resources, which matters for the resource-specific types.
        for (int index : ports)
            request.GetResources().emplace_back(0, BrimbleAPI::ResourceType(0), index);
        return Ask<ChangeResponse>(client, request);
    }
    // This really performs an undo, so it can change the pending edits. The answer tells whether
    // another undo is possible afterwards: with two recorded edits it is true, with one it is
    // false.
    bool UndoAvailable(TestClient& client)
    {
        auto undo = Ask<UndoResponse>(client, ZorvanMessage(BrimbleAPI::UndoRequest));
        return undo && undo->IsUndoAvailable();
    }
    // -1 means the port is not in the statistics at all, as opposed to 0, which means it is listed
    // with no edits left.
    static int CounterOf(const ChangeResponse& response, int port)
    {
        const auto* counter = response.GetChangeStatistics().FindResourceCounter(BrimbleAPI::ResourceType(0), port);
        return counter != nullptr ? counter->GetPendingChangeCount() : -1;
    }
};

// Requests count ports from 0 but the preview text counts from 1, so an edit of index 1 reads
// Port[2] and index 3 reads Port[4].
const std::string kTone2 = "Port[2] ToneEnabled \"false\" -> \"true\"";
const std::string kTone4 = "Port[4] ToneEnabled \"false\" -> \"true\"";

TEST_F(ChangeRequests, AResourceSpecificApplySendsOnlyTheListedPortAndEndsTheHistory)
{
    auto client = OpenFile();
    EditTone(*client, {1, 3});
    auto response = Change(*client, ChangeType::ResourceSpecific, {3});
    ASSERT_TRUE(response);
    EXPECT_EQ(response->GetStatus(), MessageStatus::Success);
    EXPECT_EQ(response->GetType(), ChangeType::ResourceSpecific);
    EXPECT_EQ(CounterOf(*response, 3), 0) << "the applied port is reported with nothing left";
    EXPECT_EQ(response->GetRemainingChangeCount(), 1);

    auto sent = source->Of<OrvelComm::PortChange>();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_NE(sent[0]->GetPortModel(), nullptr);
    EXPECT_EQ(sent[0]->GetPortModel()->GetFunctionIndex(), 3);
    EXPECT_TRUE(sent[0]->GetPortModel()->toneEnabled.IsSet());
    EXPECT_EQ(source->Applies(), 1);

    EXPECT_EQ(Preview(*client), std::vector<std::string>{kTone2}) << "port 1's edit is kept";
    EXPECT_FALSE(UndoAvailable(*client));
    // The undo request in the line above was really carried out, so the preview is read a second
    // time to prove that port 1's edit outlived it.
    EXPECT_EQ(Preview(*client), std::vector<std::string>{kTone2}) << "an undo after an apply changes nothing";
}

TEST_F(ChangeRequests, ClearsTakeWhatTheirTypeSelectsAndKeepTheHistory)
{
    auto client = OpenFile();
    EditTone(*client, {1, 3});

    // No ports are passed, so the request names none; both edits must stay.
    auto none = Change(*client, ChangeType::ClearResourceSpecific);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->GetStatus(), MessageStatus::Success);
    EXPECT_EQ(none->GetRemainingChangeCount(), 2) << "an empty resource list clears nothing";

    auto one = Change(*client, ChangeType::ClearResourceSpecific, {1});
    ASSERT_TRUE(one);
    EXPECT_EQ(CounterOf(*one, 1), 0);
    // Index 1 was cleared, which leaves the edit of index 3.
    EXPECT_EQ(Preview(*client), std::vector<std::string>{kTone4});

    auto all = Change(*client, ChangeType::ClearAll);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->GetRemainingChangeCount(), 0);
    EXPECT_EQ(source->Count(), 0u) << "a clear hands nothing to the data source";
    EXPECT_EQ(source->Applies(), 0);
    EXPECT_TRUE(UndoAvailable(*client)) << "two edits were recorded; one undo leaves one";
}

TEST_F(ChangeRequests, AnUnknownTypeChangesNothing)
{
    auto client = OpenFile();
    EditTone(*client, {1});
    // The type and the resources come back as they were sent, so the client can match the answer,
    // but the status is Unknown and the edit stays pending.
    auto response = Change(*client, ChangeType(16), {1});
    ASSERT_TRUE(response);
    EXPECT_EQ(response->GetStatus(), MessageStatus::Unknown);
    EXPECT_EQ(response->GetType(), ChangeType(16));
    EXPECT_EQ(response->GetResources().size(), 1u);
    EXPECT_EQ(response->GetRemainingChangeCount(), 1);
    EXPECT_EQ(source->Applies(), 0);
}

TEST_F(ChangeRequests, TheOutputGainApplySendsOnlyTheGainsOfTheListedPorts)
{
    auto client = OpenFile();
    EditTone(*client, {1});
    // The gains are set on the configuration itself and not through a request. Together with the
    // tone this makes three pending edits: the tone and gain of port 1, and the gain of port 4.
    Property<IntercomDefinitions::Gain> gain;
    gain = static_cast<IntercomDefinitions::Gain>(120);
    for (uint16_t index : {1, 4})
        ASSERT_TRUE(Self()->GetConfig()->GetPort(index)->ApplyChanges(gain));

    auto response = Change(*client, ChangeType::PortOutputGain, {1});
    ASSERT_TRUE(response);
    auto sent = source->Of<OrvelComm::PortChange>();
    ASSERT_EQ(sent.size(), 1u);
    const Kelto::Model::PortModel* record = sent[0]->GetPortModel();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetFunctionIndex(), 1);
    EXPECT_EQ(static_cast<int>(record->outputGain.GetValue()), 120);
    // Port 1 also has a pending tone edit. It must not travel with the gain, or an apply of gains
    // would change more than was asked for.
    EXPECT_FALSE(record->toneEnabled.IsSet());
    const auto preview = Preview(*client);
    EXPECT_EQ(preview.size(), 2u) << Join(preview) << "port 1's tone and port 4's gain stay";
    EXPECT_EQ(CountOf(Join(preview), kTone2), 1u);

    // Clearing port 4's gain leaves one of the three edits, port 1's tone.
    auto clear = Change(*client, ChangeType::PortOutputGainClear, {4});
    ASSERT_TRUE(clear);
    EXPECT_EQ(Preview(*client), std::vector<std::string>{kTone2});
}

TEST_F(ChangeRequests, KeypanelEditsGoOutWithEveryPositionOfTheirPort)
{
    auto client = OpenFile();
    Data::Port port(3);
    // Only position 1 is edited; position 0 is never mentioned in the request.
    Data::KeyPanelInfo second(1);
    second.SetSetupPageIndex(2);
    port.SetKeyPanelInfo({second});
    ASSERT_TRUE(Ask<PortChangeResponse>(*client, PortChangeRequest(port)));

    auto response = Change(*client, ChangeType::AllChanges);
    ASSERT_TRUE(response);
    auto keypanels = source->Of<OrvelComm::KeypanelChange>();
    ASSERT_EQ(keypanels.size(), 1u);
    const auto& models = keypanels[0]->GetModels();
    ASSERT_EQ(models.count(3), 1u);
    // The models are kept per port in a vector whose index is the keypanel position. The unedited
    // position 0 therefore has to be sent as well, with its current page 0, or the edit would land
    // in the wrong slot.
    ASSERT_EQ(models.at(3).size(), 2u) << "position 0 is not taken for position 1's edit";
    EXPECT_EQ(models.at(3)[0]->setupPageIndex.GetValue(), 0);
    EXPECT_EQ(models.at(3)[1]->setupPageIndex.GetValue(), 2);
    EXPECT_TRUE(Preview(*client).empty());
}

TEST_F(ChangeRequests, AnApplyToADisconnectedIntercomKeepsTheEditsAndSaysSo)
{
    auto client = OpenIntercom();
    EditTone(*client, {1});
    // The state moves to Trying after the edit was made, so only the apply meets the missing
    // connection.
    live->Report(OrvelComm::SessionModel::ConnectionState::Trying, OrvelComm::SessionModel::AuthorizationState::Working);
    auto refused = Change(*client, ChangeType::AllChanges);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->GetStatus(), MessageStatus::NetworkFailure);
    EXPECT_EQ(refused->GetRemainingChangeCount(), 1);
    EXPECT_EQ(source->Count(), 0u);
    EXPECT_EQ(source->Applies(), 0);

    live->Report(OrvelComm::SessionModel::ConnectionState::Connected,
                 OrvelComm::SessionModel::AuthorizationState::Working);
    auto applied = Change(*client, ChangeType::AllChanges);
    ASSERT_TRUE(applied);
    EXPECT_EQ(applied->GetStatus(), MessageStatus::Success);
    EXPECT_EQ(source->Of<OrvelComm::PortChange>().size(), 1u);
    // One apply in total: the refused attempt never reached the source, and the kept edit goes out
    // without being made again.
    EXPECT_EQ(source->Applies(), 1);
}

TEST_F(ChangeRequests, WithoutAnIntercomTheAnswersAreEmpty)
{
    // The client is connected but has opened neither a file nor an intercom. Each request must
    // still be answered, or the client would wait for nothing.
    auto client = Connect();
    auto response = Change(*client, ChangeType::AllChanges);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->GetStatus(), MessageStatus::Unknown);
    EXPECT_TRUE(Preview(*client).empty());
    EXPECT_FALSE(UndoAvailable(*client));
    auto redo = Ask<RedoResponse>(*client, ZorvanMessage(BrimbleAPI::RedoRequest));
    ASSERT_TRUE(redo);
    EXPECT_FALSE(redo->IsRedoAvailable());
}

} // namespace
} // namespace HandlerTest
