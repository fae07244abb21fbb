#include "FrameMappingTestSupport.h"

#include "Handlers/BrimbleClientFrameMappingInterface.h"
#include "Model/IntercomConfiguration.h"
#include "messages/LoginMessages.h"

#include <gtest/gtest.h>

namespace {

using namespace FramesTest;
using BrimbleMessages::ChangeRequest;
using BrimbleMessages::FrameMappingChangeRequest;
using BrimbleMessages::FrameMappingChangeResponse;
using BrimbleMessages::FrameMappingResponse;
using BrimbleMessages::Data::Frame;
using BrimbleMessages::Data::FrameMapping;
using BrimbleMessages::Data::RedundancyFrame;

FrameMappingChangeRequest ChangeOf(const FrameMapping& mapping)
{
    FrameMappingChangeRequest request;
    request.SetFrameMapping(mapping);
    return request;
}

Frame FrameAt(int index, const std::string& ip)
{
    Frame frame(index);
    frame.SetFrameIP(ip);
    return frame;
}

class FrameMapping_ : public FramesCore {};

TEST_F(FrameMapping_, RequestsBeforeAnIntercomIsSelectedGetTheTimeoutErrorOnly)
{
    auto client = Connect();
    for (const std::string& request :
         {Plain(BrimbleAPI::FrameMappingRequest), Write(ChangeOf(FrameMapping()))}) {
        client->Send(request);
        auto error = NextAs<BrimbleMessages::MessageResponse>(*client);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->GetStatus(), BrimbleAPI::MessageStatus::NetworkTimeout);
    }
    EXPECT_TRUE(home.WaitForLog("  Error: ClientConfig not created.", 2));
    EXPECT_FALSE(client->NextText(300ms));
}

// The mapping as the matrix reports it, with the result of the matrix's test.
TEST_F(FrameMapping_, TheMappingCarriesTheMatrixTestResult)
{
    auto client = Connect();
    auto matrix = OpenIntercom(*client, SampleTable(), {Kelto::Capability::REDUND});
    ASSERT_TRUE(matrix);
    struct Case {
        int answer;
        int result;
        const char* logged;
    };
    const Case cases[] = {{0, 0, nullptr}, {3, 3, "  Error: Frame table test returned failure (ErrorCode=3)"},
                          {-1, 255, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        matrix->testAnswer = c.answer;
        client->Send(Plain(BrimbleAPI::FrameMappingRequest));
        auto response = NextAs<FrameMappingResponse>(*client, 10s);
        ASSERT_TRUE(response);
        EXPECT_EQ(static_cast<int>(response->GetFrameMappingChangeResult()), c.result);
        const FrameMapping& mapping = response->GetFrameMapping();
        ASSERT_EQ(mapping.GetFrames().size(), 3u);
        EXPECT_EQ(mapping.GetFrames()[1].GetFrameIP().GetValue(), "10.0.0.2");
        EXPECT_EQ(mapping.GetFrames()[2].GetIsCloud().GetValue(), true);
        ASSERT_EQ(mapping.GetRedundancyFrames().size(), 1u);
        EXPECT_EQ(mapping.GetRedundancyFrames()[0].GetGuardBitmap().GetValue(), 1);
        EXPECT_EQ(mapping.GetRedundancy().GetValue(), BrimbleAPI::IntercomRedundancyMode::OneToOne);
        if (c.logged != nullptr) {
            EXPECT_TRUE(home.WaitForLog(c.logged));
        }
    }
    EXPECT_EQ(matrix->log.Of<OrvelComm::FrameMappingChange>().size(), 3u) << "one test per request";
}

// A file's frame table is never polled again: the request must not wait for
// fresh data that no one sends.
TEST_F(FrameMapping_, AFileIsAnsweredWithoutATest)
{
    auto client = Connect();
    Kelto::Model::IntercomModel model;
    model.configuration.frameTable = SampleTable();
    auto file = OpenFile(*client, model);
    ASSERT_TRUE(file);
    client->Send(Plain(BrimbleAPI::FrameMappingRequest));
    auto response = NextAs<FrameMappingResponse>(*client, 2s);
    ASSERT_TRUE(response);
    EXPECT_EQ(static_cast<int>(response->GetFrameMappingChangeResult()), 255);
    EXPECT_EQ(response->GetFrameMapping().GetFrames().size(), 3u);
    EXPECT_TRUE(file->log.Of<OrvelComm::FrameMappingChange>().empty());
}

TEST_F(FrameMapping_, AChangeIsAPendingUndoableEditThatAsksDiscoveryForNewAddresses)
{
    auto client = Connect();
    auto matrix = OpenIntercom(*client, SampleTable(), {Kelto::Capability::REDUND});
    ASSERT_TRUE(matrix);
    std::mutex discoveryMutex; // raised on the worker
    std::vector<std::vector<uint32_t>> discovery;
    auto watch = OnlyClient()->GetDiscoveryRequested().Subscribe([&](const std::vector<uint32_t>& addresses) {
        std::lock_guard<std::mutex> lock(discoveryMutex);
        discovery.push_back(addresses);
    });

    FrameMapping edit;
    edit.SetFrames({FrameAt(1, "10.0.0.42"), FrameAt(0, "10.0.0.1")}); // frame 0 unchanged
    RedundancyFrame guard(0);
    guard.SetFrameIP("10.0.0.300"); // no IPv4 address: stored as 0
    edit.SetRedundancyFrames({guard});
    edit.SetFrameIndex(5); // the mapping's own index is not taken
    client->Send(Write(ChangeOf(edit)));
    auto response = NextAs<FrameMappingChangeResponse>(*client);
    ASSERT_TRUE(response);
    EXPECT_EQ(static_cast<int>(response->GetFrameMappingChangeResult()), 0);
    const FrameMapping& changed = response->GetFrameMapping();
    ASSERT_EQ(changed.GetFrames().size(), 1u) << "only frame 1 changed";
    EXPECT_EQ(changed.GetFrames()[0].GetFrameIndex(), 1);
    EXPECT_EQ(changed.GetFrames()[0].GetFrameIP().GetValue(), "10.0.0.42");
    ASSERT_EQ(changed.GetRedundancyFrames().size(), 1u);
    EXPECT_EQ(changed.GetRedundancyFrames()[0].GetFrameIP().GetValue(), "0.0.0.0");
    {
        std::lock_guard<std::mutex> lock(discoveryMutex);
        ASSERT_EQ(discovery.size(), 1u);
        EXPECT_EQ(discovery[0], (std::vector<uint32_t>{0x0A00002A})) << "address 0 is not searched";
    }
    // The test ran against the edited mapping.
    const auto tests = matrix->log.Of<OrvelComm::FrameMappingChange>();
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_EQ(tests[0]->GetModel().frames[1].ipAddress.GetValue(), 0x0A00002Au);
    EXPECT_FALSE(PreviewLines().empty());
    EXPECT_EQ(Config()->GetFrameTable().GetFrame(1)->GetModel().ipAddress.GetValue(), 0x0A00002Au);

    OnWorker([&] { OnlyClient()->GetActionTracker().Undo(); });
    EXPECT_TRUE(PreviewLines().empty()) << "undo restores the table";
}

TEST_F(FrameMapping_, ValuesBeyondTheRecordAreRefusedAndChangeNothing)
{
    auto client = Connect();
    ASSERT_TRUE(OpenIntercom(*client, SampleTable(), {}));
    const auto refused = [](auto mutate) {
        FrameMapping mapping;
        mutate(mapping);
        return mapping;
    };
    const FrameMapping cases[] = {
        refused([](FrameMapping& m) {
            RedundancyFrame guard(0);
            guard.SetGuardBitmap(300);
            m.SetRedundancyFrames({guard});
        }),
        refused([](FrameMapping& m) { m.SetFrames({Frame(256)}); }),
        refused([](FrameMapping& m) {
            Frame frame(0);
            frame.SetPortCount(70000);
            m.SetFrames({frame});
        }),
        refused([](FrameMapping& m) { m.SetRedundancy(static_cast<BrimbleAPI::IntercomRedundancyMode>(7)); }),
    };
    for (const FrameMapping& mapping : cases) {
        client->Send(Write(ChangeOf(mapping)));
        auto response = NextAs<FrameMappingChangeResponse>(*client);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->GetFrameMappingChangeResult(), BrimbleAPI::FrameMappingChangeResult::Unknown);
        EXPECT_TRUE(response->GetFrameMapping().GetFrames().empty());
    }
    EXPECT_TRUE(home.WaitForLog("  Error: Invalid frame mapping change request", std::size(cases)));
    EXPECT_TRUE(PreviewLines().empty());

    // A MAC text that does not parse is left out, not sent half-read.
    Frame badMac(1);
    badMac.SetFrameMAC("00:11:zz");
    FrameMapping macOnly;
    macOnly.SetFrames({badMac});
    client->Send(Write(ChangeOf(macOnly)));
    auto macResponse = NextAs<FrameMappingChangeResponse>(*client);
    ASSERT_TRUE(macResponse);
    EXPECT_TRUE(macResponse->GetFrameMapping().GetFrames().empty());
    EXPECT_TRUE(home.WaitForLog("  Error: Frame[1] MAC \"00:11:zz\" is not a MAC address; left unchanged."));
    OnWorker([&] {
        EXPECT_FALSE(Config()->GetFrameTable().GetFrame(1)->GetModel().mac.IsSet());
        OnlyClient()->GetActionTracker().Undo(); // the one-frame list also named a frame count
    });

    // An empty frame list names no frame count.
    FrameMapping redundancyOnly;
    redundancyOnly.SetRedundancy(BrimbleAPI::IntercomRedundancyMode::Intelligent);
    client->Send(Write(ChangeOf(redundancyOnly)));
    ASSERT_TRUE(NextAs<FrameMappingChangeResponse>(*client));
    std::unique_ptr<FrameTableModel> pending;
    OnWorker([&] { pending = Config()->GetFrameTable().GenerateModelChanges(); });
    ASSERT_TRUE(pending);
    EXPECT_FALSE(pending->frameCount.IsSet());
    EXPECT_TRUE(pending->frames.empty());
    EXPECT_TRUE(pending->redundancy.IsSet());
}

// Apply (14) and clear (15) act on the frame table alone: pending sizes and
// options of the configuration stay.
TEST_F(FrameMapping_, ApplyAndClearLeaveTheConfigurationsOwnEditsPending)
{
    auto client = Connect();
    auto matrix = OpenIntercom(*client, SampleTable(), {});
    ASSERT_TRUE(matrix);
    matrix->testAnswer = -1;
    struct Case {
        BrimbleAPI::ChangeType type;
        bool sent;
        bool frameEditKept;
    };
    const Case cases[] = {
        {BrimbleAPI::ChangeType::AllChanges, false, true},
        {BrimbleAPI::ChangeType::PortAllocation, false, true},
        {BrimbleAPI::ChangeType::FrameMapping, true, false},
        {BrimbleAPI::ChangeType::FrameMappingClear, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        OnWorker([&] {
            FrameTableModel frames;
            frames.frames = {FrameModel(1)};
            frames.frames[0].ipAddress = 0x0A000077;
            Config()->GetFrameTable().ApplyChange(frames);
            Kelto::Model::IntercomConfigurationModel sizes;
            sizes.partyLineCount = 40;
            Config()->ApplyChange(sizes);
        });
        const std::size_t sentBefore = matrix->log.Of<OrvelComm::FrameMappingChange>().size();
        bool complete = false;
        OnWorker([&] {
            auto& handler = OnlyClient()->GetBrimbleFrameMappingInterface();
            const ChangeRequest request(c.type);
            if (static_cast<int>(c.type) % 2 == 0)
                complete = handler.ProcessApplyChangesRequest(request);
            else {
                handler.ProcessClearChangesRequest(request);
                complete = true;
            }
        });
        EXPECT_TRUE(complete);
        const auto sent = matrix->log.Of<OrvelComm::FrameMappingChange>();
        ASSERT_EQ(sent.size(), sentBefore + (c.sent ? 1 : 0));
        if (c.sent) {
            EXPECT_EQ(sent.back()->GetOperation(), OrvelComm::FrameMappingChange::Operation::Apply);
            EXPECT_EQ(sent.back()->GetModel().frames[1].ipAddress.GetValue(), 0x0A000077u);
        }
        bool frameEdit = false;
        bool sizeEdit = false;
        OnWorker([&] {
            frameEdit = Config()->GetFrameTable().HasChanges();
            auto structural = Config()->GenerateStructuralModelChanges();
            sizeEdit = structural && structural->partyLineCount.IsSet();
        });
        EXPECT_EQ(frameEdit, c.frameEditKept);
        EXPECT_TRUE(sizeEdit) << "the configuration's own edit is not this area's";
    }
}

} // namespace

namespace {

// A discovery reply reaches the frame table of every connection with a
// configuration; a redundant frame's news leaves as a licence update.
TEST_F(FrameMapping_, DiscoveryRepliesReachTheConnectionsFrameTable)
{
    auto client = Connect();
    ASSERT_TRUE(OpenIntercom(*client, SampleTable(), {Kelto::Capability::REDUND}));
    std::vector<FrameTableModel> licences;
    auto watch = OnlyClient()->GetFrameLicenseChangedEvent().Subscribe(
        [&](OrvelBridge::BrimbleClient*, const FrameTableModel& table) { licences.push_back(table); });

    OrvelComm::FrameDiscoveryData reply;
    reply.FrameID = 0;
    reply.IP = 0x0A000011; // the redundant frame guarding frame 0 (16 ports)
    reply.PortCount = 8;
    discovery->Reply(reply);
    ASSERT_TRUE(Eventually([&] { return licences.size() == 1; }));
    ASSERT_EQ(licences[0].redundantFrames.size(), 1u);
    const auto& warnings = licences[0].redundantFrames[0].warnings;
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(static_cast<int>(warnings[0].code), 3) << "fewer licensed ports than the frame it guards";
    EXPECT_EQ(warnings[0].frameIndex.GetValue(), 0);
    EXPECT_TRUE(NextAs<BrimbleMessages::FrameMappingUpdate>(*client)) << "the licence update reaches the client";

    client->Send(Plain(BrimbleAPI::FrameMappingRequest));
    auto response = NextAs<FrameMappingResponse>(*client);
    ASSERT_TRUE(response);
    ASSERT_EQ(response->GetFrameMapping().GetRedundancyFrames().size(), 1u);
    EXPECT_EQ(response->GetFrameMapping().GetRedundancyFrames()[0].GetFrameLicensing().GetValue().GetPortCount().GetValue(),
              8);
}

} // namespace
