#include "FrameMappingTestSupport.h"

#include "Handlers/BrimbleClientPortAllocationInterface.h"
#include "Model/IntercomConfiguration.h"
#include "model/records/PortModel.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace FramesTest;
using BrimbleAPI::ConnectionType;
using BrimbleMessages::ChangeRequest;
using BrimbleMessages::PortAllocationChangeRequest;
using BrimbleMessages::PortAllocationChangeResponse;
using BrimbleMessages::PortAllocationTableResponse;
using BrimbleMessages::Data::Frame;
using BrimbleMessages::Data::FrameMapping;
using BrimbleMessages::Data::PortAllocationTablePort;
using Warning = BrimbleAPI::PortAllocationEntryWarning;

PortAllocationTablePort Channel(int port, ConnectionType type, int channel)
{
    PortAllocationTablePort entry(port);
    entry.SetConnection(type);
    entry.SetAllocationIndex(channel);
    return entry;
}

PortAllocationTablePort Cloud(int port, BrimbleAPI::CloudConnectionType type)
{
    PortAllocationTablePort entry(port);
    entry.SetCloudConnection(type);
    return entry;
}

std::string ChangeOf(std::vector<std::pair<int, std::vector<PortAllocationTablePort>>> frames)
{
    FrameMapping mapping;
    std::vector<Frame> shown;
    for (auto& [index, ports] : frames) {
        Frame frame(index);
        frame.SetPortAllocationTable(ports);
        shown.push_back(frame);
    }
    mapping.SetFrames(shown);
    PortAllocationChangeRequest request;
    request.SetFrameMapping(mapping);
    return Write(request);
}

// Port index to (connection, channel, warning) as the response shows them;
// -1 for a value left out.
using Shown = std::map<int, std::tuple<int, int, int>>;
Shown ShownPorts(const Frame& frame)
{
    Shown shown;
    for (const auto& port : frame.GetPortAllocationTable())
        shown[port.GetPortIndex()] = {port.GetConnection().IsSet() ? static_cast<int>(port.GetConnection().GetValue()) : -1,
                                      port.GetAllocationIndex().IsSet() ? port.GetAllocationIndex().GetValue() : -1,
                                      port.GetWarning().IsSet() ? static_cast<int>(port.GetWarning().GetValue()) : -1};
    return shown;
}

class PortAllocation_ : public FramesCore {
protected:
    // A Halvo intercom (no two-wire) with ports 0 and 1 on Quenza channels 1
    // and 2 and cloud port 24 on WebRTC.
    std::shared_ptr<MatrixIntercom> OpenHalvo(TestClient& client)
    {
        auto matrix = OpenIntercom(client, SampleTable(), kHalvoCapabilities);
        if (!matrix)
            return nullptr;
        const auto port = [&](uint16_t index, auto fill) {
            Kelto::Model::PortModel record(index);
            fill(record.portAllocation);
            matrix->GetLiveConfig().OnPortModelDataReceived(index, &record);
        };
        port(0, [](auto& a) {
            a.connectionType = IntercomDefinitions::PortConnectionType::Quenza;
            a.channel = 1;
        });
        port(1, [](auto& a) {
            a.connectionType = IntercomDefinitions::PortConnectionType::Quenza;
            a.channel = 2;
        });
        port(24, [](auto& a) { a.cloudConnectionType = IntercomDefinitions::CloudConnectionType::WebRTC; });
        DrainUpdates(client);
        return matrix;
    }

    // Whether any port holds a pending allocation edit (either table).
    int PortsWithAllocationEdits()
    {
        int count = 0;
        OnWorker([&] {
            Kelto::Model::PortModel mask;
            mask.portAllocation.connectionType.SetIsSet();
            mask.portAllocation.channel.SetIsSet();
            mask.portAllocation.cloudConnectionType.SetIsSet();
            mask.portAllocation.reserved.SetIsSet();
            for (uint16_t port = 0; port < Config()->GetPortCount(); ++port)
                count += Config()->GetPort(port)->IsChangePresent(mask) ? 1 : 0;
        });
        return count;
    }

    bool Apply(BrimbleAPI::ChangeType type)
    {
        bool complete = false;
        OnWorker([&] {
            auto& handler = OnlyClient()->GetBrimblePortAllocationInterface();
            const ChangeRequest request(type);
            if (static_cast<int>(type) % 2 == 0) {
                complete = handler.ProcessApplyChangesRequest(request);
            } else {
                handler.ProcessClearChangesRequest(request);
                complete = true;
            }
        });
        return complete;
    }
};

TEST_F(PortAllocation_, RequestsBeforeAnIntercomIsSelectedAreNotAnswered)
{
    auto client = Connect();
    client->Send(Plain(BrimbleAPI::PortAllocationRequest));
    client->Send(ChangeOf({{0, {Channel(0, ConnectionType::WAN, 1)}}}));
    EXPECT_TRUE(home.WaitForLog("  Error: ClientConfig not created.", 2));
    EXPECT_FALSE(client->NextText(300ms));
}

TEST_F(PortAllocation_, TheTableShowsEachFramesConnectionsAndWarnings)
{
    auto client = Connect();
    ASSERT_TRUE(OpenHalvo(*client));
    client->Send(Plain(BrimbleAPI::PortAllocationRequest));
    auto response = NextAs<PortAllocationTableResponse>(*client);
    ASSERT_TRUE(response);
    const auto& frames = response->GetFrameMapping().GetFrames();
    ASSERT_EQ(frames.size(), 3u);

    EXPECT_EQ(frames[0].GetPortCount().GetValue(), 16);
    EXPECT_EQ(frames[0].GetAvailableConnectionTypes(),
              (std::vector<ConnectionType>{ConnectionType::QuenzaNetworking, ConnectionType::WAN, ConnectionType::Analog,
                                           ConnectionType::NotMapped}))
        << "no two-wire without its capability";
    EXPECT_TRUE(frames[0].GetAvailableCloudConnectionTypes().empty());
    const Shown core = ShownPorts(frames[0]);
    ASSERT_EQ(core.size(), 16u);
    EXPECT_EQ(core.at(0), std::make_tuple(1, 1, 0));
    EXPECT_EQ(core.at(1), std::make_tuple(1, 2, 0));
    EXPECT_EQ(core.at(2), std::make_tuple(0, 0, static_cast<int>(Warning::NotMappedNotTrunk)));
    EXPECT_EQ(ShownPorts(frames[1]).begin()->first, 16) << "frame 1 starts after frame 0's ports";

    EXPECT_TRUE(frames[2].GetIsCloud().GetValue());
    EXPECT_EQ(frames[2].GetAvailableCloudConnectionTypes(),
              (std::vector<BrimbleAPI::CloudConnectionType>{BrimbleAPI::CloudConnectionType::WebRTC,
                                                            BrimbleAPI::CloudConnectionType::Pelk}));
    const auto& cloud = frames[2].GetPortAllocationTable();
    ASSERT_EQ(cloud.size(), 8u);
    EXPECT_EQ(cloud[0].GetPortIndex(), 24);
    EXPECT_EQ(cloud[0].GetCloudConnection().GetValue(), BrimbleAPI::CloudConnectionType::WebRTC);
    EXPECT_FALSE(cloud[0].GetWarning().IsSet());
    EXPECT_FALSE(cloud[0].GetConnection().IsSet());
}

// What a change answers: the ports it changed and the ports whose warning moved.
TEST_F(PortAllocation_, AChangeAnswersTheChangedPortsAndTheWarningsItMoved)
{
    auto client = Connect();
    auto matrix = OpenHalvo(*client);
    ASSERT_TRUE(matrix);
    client->Send(Plain(BrimbleAPI::PortAllocationRequest));
    ASSERT_TRUE(NextAs<PortAllocationTableResponse>(*client)) << "warnings as the table showed them";

    struct Case {
        const char* name;
        std::string request;
        std::map<int, Shown> answer; // by frame; empty: no answer
    };
    PortAllocationTablePort warningOnly(3);
    warningOnly.SetWarning(Warning::DuplicateChannel);
    const Case cases[] = {
        {"port 1 onto port 0's channel: port 0 gets its new warning only",
         ChangeOf({{0, {Channel(1, ConnectionType::QuenzaNetworking, 1)}}}),
         {{0, {{0, {-1, -1, 7}}, {1, {1, 1, 7}}}}}},
        {"the same values again: the port is named, nothing moved",
         ChangeOf({{0, {Channel(1, ConnectionType::QuenzaNetworking, 1)}}}), {{0, {{1, {-1, -1, -1}}}}}},
        {"only a warning: no answer", ChangeOf({{0, {warningOnly}}}), {}},
        {"a frame listed twice is worked once",
         ChangeOf({{1, {Channel(16, ConnectionType::WAN, 3)}}, {1, {Channel(16, ConnectionType::WAN, 3)}}}),
         {{1, {{16, {4, 3, 0}}}}}},
        {"a cloud port", ChangeOf({{2, {Cloud(25, BrimbleAPI::CloudConnectionType::NDI)}}}),
         {{2, {{25, {-1, -1, -1}}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client->Send(c.request);
        if (c.answer.empty()) {
            EXPECT_FALSE(client->NextText(500ms));
            continue;
        }
        auto response = NextAs<PortAllocationChangeResponse>(*client);
        ASSERT_TRUE(response);
        std::map<int, Shown> answer;
        for (const auto& frame : response->GetFrameMapping().GetFrames()) {
            EXPECT_FALSE(frame.GetPortCount().IsSet());
            answer[frame.GetFrameIndex()] = ShownPorts(frame);
        }
        EXPECT_EQ(answer, c.answer);
    }
    EXPECT_EQ(PortsWithAllocationEdits(), 3) << "ports 1, 16 and 25";
    EXPECT_FALSE(OnlyClient()->GetActionTracker().CanUndo()) << "allocation edits are not undoable";
}

TEST_F(PortAllocation_, InvalidChangesAreRefusedWithoutAnswer)
{
    auto client = Connect();
    ASSERT_TRUE(OpenHalvo(*client));
    const std::string cases[] = {
        ChangeOf({{0, {Channel(20, ConnectionType::WAN, 1)}}}), // port 20 is frame 1's
        ChangeOf({{0, {Channel(40, ConnectionType::WAN, 1)}}}), // no frame holds it
        ChangeOf({{0, {Channel(2, ConnectionType::WAN, 300)}}}),
        ChangeOf({{0, {Channel(2, static_cast<ConnectionType>(40), 1)}}}),
        ChangeOf({{0, {Channel(70000, ConnectionType::WAN, 1)}}}),
    };
    for (const std::string& request : cases)
        client->Send(request);
    EXPECT_TRUE(home.WaitForLog("  Error: Invalid PAT change request", std::size(cases)));
    EXPECT_FALSE(client->NextText(300ms));
    EXPECT_EQ(PortsWithAllocationEdits(), 0);
}

// Apply sends both tables to a matrix and leaves nothing behind; a source
// that cannot take them keeps them and says so.
TEST_F(PortAllocation_, ApplyAndClearOnAMatrix)
{
    auto client = Connect();
    auto matrix = OpenHalvo(*client);
    ASSERT_TRUE(matrix);
    client->Send(ChangeOf({{0, {Channel(1, ConnectionType::WAN, 5)}}}));
    ASSERT_TRUE(NextAs<PortAllocationChangeResponse>(*client));
    client->Send(ChangeOf({{2, {Cloud(25, BrimbleAPI::CloudConnectionType::NDI)}}}));
    ASSERT_TRUE(NextAs<PortAllocationChangeResponse>(*client));
    ASSERT_EQ(PortsWithAllocationEdits(), 2);

    for (const auto type : {BrimbleAPI::ChangeType::AllChanges, BrimbleAPI::ChangeType::ClearAll,
                            BrimbleAPI::ChangeType::FrameMapping}) {
        EXPECT_TRUE(Apply(type));
        EXPECT_EQ(PortsWithAllocationEdits(), 2) << "only types 12 and 13 concern the allocation";
    }
    EXPECT_TRUE(matrix->log.Of<OrvelComm::PortAllocationChange>().empty());

    EXPECT_TRUE(Apply(BrimbleAPI::ChangeType::PortAllocation));
    const auto sent = matrix->log.Of<OrvelComm::PortAllocationChange>();
    ASSERT_EQ(sent.size(), 1u);
    const auto& records = sent[0]->GetModels();
    EXPECT_EQ(records.size(), 25u) << "the 24 ports of the core frames and the edited cloud port";
    EXPECT_EQ(records.at(1)->portAllocation.connectionType.GetValue(), IntercomDefinitions::PortConnectionType::WAN);
    EXPECT_EQ(records.at(0)->portAllocation.channel.GetValue(), 1) << "unchanged ports go whole";
    EXPECT_EQ(records.at(25)->portAllocation.cloudConnectionType.GetValue(),
              IntercomDefinitions::CloudConnectionType::NDI);
    EXPECT_EQ(PortsWithAllocationEdits(), 0) << "the cloud edit sent is no longer pending";

    client->Send(ChangeOf({{0, {Channel(2, ConnectionType::WAN, 6)}}, {2, {Cloud(26, BrimbleAPI::CloudConnectionType::NDI)}}}));
    ASSERT_TRUE(NextAs<PortAllocationChangeResponse>(*client));
    ASSERT_EQ(PortsWithAllocationEdits(), 2);
    EXPECT_TRUE(Apply(BrimbleAPI::ChangeType::PortAllocationClear));
    EXPECT_EQ(PortsWithAllocationEdits(), 0) << "clear drops both tables' edits";
    EXPECT_EQ(matrix->log.Of<OrvelComm::PortAllocationChange>().size(), 1u);
}

TEST_F(PortAllocation_, ApplyOnAFileKeepsTheEditsAndReportsThem)
{
    auto client = Connect();
    Kelto::Model::IntercomModel model;
    model.configuration.frameTable = SampleTable();
    model.capabilities = SampleCapabilities(kHalvoCapabilities);
    auto file = OpenFile(*client, model);
    ASSERT_TRUE(file);
    client->Send(ChangeOf({{0, {Channel(3, ConnectionType::WAN, 2)}}}));
    ASSERT_TRUE(NextAs<PortAllocationChangeResponse>(*client));

    EXPECT_FALSE(Apply(BrimbleAPI::ChangeType::PortAllocation));
    EXPECT_TRUE(home.WaitForLog("  Error: Port allocation changes of 1 ports cannot be applied to this data source; they stay pending."));
    EXPECT_TRUE(file->log.Of<OrvelComm::PortAllocationChange>().empty());
    EXPECT_EQ(PortsWithAllocationEdits(), 1);
    EXPECT_TRUE(Apply(BrimbleAPI::ChangeType::PortAllocationClear));
    EXPECT_EQ(PortsWithAllocationEdits(), 0);
}

} // namespace
