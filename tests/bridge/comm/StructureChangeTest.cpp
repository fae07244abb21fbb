#include "ChangeTestSupport.h"
#include "CopyTestSupport.h"

#include "comm/FrameMappingChange.h"
#include "comm/IntercomCapabilities.h"
#include "comm/IntercomConfigurationChange.h"
#include "comm/IntercomStructureChange.h"
#include "comm/KeyActivityChange.h"
#include "comm/PortAllocationChange.h"
#include "messages/DescriptionMessages.h"
#include "messages/DeviceInfoMessages.h"
#include "messages/FrameMessages.h"
#include "messages/KeyLabelMessages.h"
#include "messages/PortAllocationMessages.h"
#include "model/records/PortModel.h"

#include <functional>
#include <set>

using namespace Kelto::Message;
using namespace Kelto::Model;
using ChangeTest::List;
using Kelto::MACAddress;
using IntercomDefinitions::AlphaSize;
using OrvelComm::MessageList;

namespace {

constexpr int kSkarn = 154;
constexpr int kRedundancy = 187;
constexpr int kBehindNAT = 197;

void Capabilities(OrvelComm::IntercomCapabilities& capabilities, const std::set<int>& present)
{
    auto answer = CopyTest::CapabilityAnswer(present);
    capabilities.UpdateFromCapabilityRequest(dynamic_cast<CapabilityRequest*>(answer.get()));
}

// The matrix's present dimensions as the copy reports them.
ResizeParameters Present()
{
    ResizeParameters parameters;
    parameters.SetPorts(64);
    parameters.SetTalkLevels(2);
    parameters.SetKeys(16);
    parameters.SetPanelsPerPort(4);
    parameters.SetConfigFlags(0x0808);
    return parameters;
}

template <class Reconfigure>
std::unique_ptr<Reconfigure> Reconfigured(const ResizeParameters& parameters)
{
    auto message = std::make_unique<Reconfigure>();
    message->SetResizeParameters(parameters);
    return message;
}

// ---- name -------------------------------------------------------------------------

TEST(IntercomConfigurationChangeTest, NamesInOneMessageWithoutReadBack)
{
    IntercomConfigurationModel model;
    model.intercomNames[AlphaSize::Eight] = "STUDIO-A";
    model.intercomNames[AlphaSize::Four] = "STA";
    OrvelComm::IntercomConfigurationChange change(model);
    EXPECT_TRUE(change.IsImmediate());
    EXPECT_FALSE(change.RequiresActivate());
    change.BuildMessages();
    auto expected = std::make_unique<IntercomNameSet>();
    expected->SetName(AlphaSize::Four, "STA");
    expected->SetName(AlphaSize::Eight, "STUDIO-A");
    EXPECT_MESSAGES(change.GetMessages(), List(std::move(expected)));
    EXPECT_TRUE(change.GetPostApplyUpdateMessages().empty());

    OrvelComm::IntercomConfigurationChange empty{IntercomConfigurationModel()};
    empty.BuildMessages();
    EXPECT_TRUE(empty.GetMessages().empty());
}

// ---- structure -----------------------------------------------------------------------

struct StructureCase {
    const char* name;
    OrvelComm::IntercomStructureChange::Operation operation;
    std::function<void(IntercomConfigurationModel&)> edit;
    std::function<MessageList()> messages;
};

void PrintTo(const StructureCase& c, std::ostream* os) { *os << c.name; }

class StructureChangeCases : public testing::TestWithParam<StructureCase> {};

using Op = OrvelComm::IntercomStructureChange::Operation;

const StructureCase kStructureCases[] = {
    {"TestWithNothingSetSendsPresentDimensions", Op::Test, [](IntercomConfigurationModel&) {},
     [] { return List(Reconfigured<ReconfigureIntercomRev3>(Present())); }},
    {"ApplyWithNothingSetSendsNothing", Op::Apply, [](IntercomConfigurationModel&) {}, [] { return MessageList(); }},
    {"ApplyTalkLevels", Op::Apply, [](IntercomConfigurationModel& model) { model.talkLevels = uint16_t(4); },
     [] {
         auto parameters = Present();
         parameters.SetTalkLevels(4);
         parameters.SetFlags(1);
         return List(Reconfigured<ReconfigureIntercomRev4>(parameters));
     }},
    // Snoop tallies on sets its bit; in-use trunk tallies on clears its bit;
    // every other bit stays as the matrix reported it.
    {"TestOptionsFlipOnlyTheirBits", Op::Test,
     [](IntercomConfigurationModel& model) {
         model.generateSnoopTallies = true;
         model.generateTalliesForInUseTrunkAssignments = true;
         model.generateIndefinitePartyLineTallies = false;
     },
     [] {
         auto parameters = Present();
         parameters.SetConfigFlags(0x0800 | 0x4000 | 0x1000);
         return List(Reconfigured<ReconfigureIntercomRev3>(parameters));
     }},
    {"ApplyFramesCountsAndSizes", Op::Apply,
     [](IntercomConfigurationModel& model) {
         model.frameTable.frameCount = uint16_t(2);
         FrameModel second(1);
         second.portCount = uint16_t(32);
         model.frameTable.frames.push_back(second);
         model.partyLineCount = uint16_t(20);
         model.tav4186Count = uint16_t(3);
         model.portsWithRemoteVolumes = uint16_t(5);
         model.keysPerPort = uint16_t(24);
         model.ifbPriorityMaximum = uint16_t(6);
         model.defaultAlphaSize = AlphaSize::Six;
         model.portsWithLabels = uint16_t(7);
         model.maxLabelsPerPort = uint16_t(8);
     },
     [] {
         auto parameters = Present();
         parameters.SetFrames(2);
         parameters.SetFramePortCount(1, 32);
         parameters.SetPartyLines(20);
         parameters.SetTAV4186s(3);
         parameters.SetPortsWithRemoteVolumes(5);
         parameters.SetKeys(24);
         parameters.SetIFBPriorities(6);
         parameters.SetAlphaSize(AlphaSize::Six);
         parameters.SetPortsWithLabels(7);
         parameters.SetLabelsPerPort(8);
         parameters.SetFlags(1);
         return List(Reconfigured<ReconfigureIntercomRev4>(parameters));
     }},
};

TEST_P(StructureChangeCases, BuildsReconfigureMessages)
{
    const auto& c = GetParam();
    IntercomConfigurationModel model;
    c.edit(model);
    OrvelComm::IntercomStructureChange change(c.operation, model);
    EXPECT_EQ(change.IsImmediate(), c.operation == Op::Test);
    EXPECT_TRUE(change.RequiresActivate());
    change.SetResizeParameters(Present());
    change.BuildMessages();
    EXPECT_MESSAGES(change.GetMessages(), c.messages());
    EXPECT_TRUE(change.GetPostApplyUpdateMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(Structure, StructureChangeCases, testing::ValuesIn(kStructureCases),
                         [](const testing::TestParamInfo<StructureCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- frame mapping ----------------------------------------------------------------------

FrameTableModel Frames(size_t frames, size_t redundant)
{
    FrameTableModel table;
    for (size_t i = 0; i < frames; ++i) {
        FrameModel frame(static_cast<uint8_t>(i));
        frame.ipAddress = 0x0A000001u + static_cast<uint32_t>(i);
        frame.mac = MACAddress("00:11:22:33:44:0" + std::to_string(i));
        frame.base16 = static_cast<uint8_t>(i * 16);
        table.frames.push_back(frame);
    }
    for (size_t i = 0; i < redundant; ++i) {
        RedundantFrameModel frame(static_cast<uint8_t>(i));
        frame.ipAddress = 0x0A000101u + static_cast<uint32_t>(i);
        frame.mac = MACAddress("00:11:22:33:55:0" + std::to_string(i));
        frame.guardBitmap = static_cast<uint8_t>(0x10 + i);
        table.redundantFrames.push_back(frame);
    }
    return table;
}

std::unique_ptr<FrameMappingSet> MappingSet(const FrameTableModel& table, bool redundancy, bool behindNAT,
                                            uint16_t flags, bool apply)
{
    auto set = std::make_unique<FrameMappingSet>();
    for (size_t i = 0; i < table.frames.size(); ++i) {
        FrameInfo info;
        info.GetControllers()[0].SetIP(table.frames[i].ipAddress.GetValue());
        info.GetControllers()[0].SetMAC(table.frames[i].mac.GetValue());
        info.SetBase16(table.frames[i].base16.GetValue());
        if (redundancy) {
            info.GetControllers()[1].SetIP(table.redundantFrames[i].ipAddress.GetValue());
            info.GetControllers()[1].SetMAC(table.redundantFrames[i].mac.GetValue());
            info.SetGuardBitmap(table.redundantFrames[i].guardBitmap.GetValue());
        }
        set->GetFrames().push_back(info);
    }
    set->SetFlags(flags);
    set->SetDefinitive(true);
    set->SetApplyChanges(apply);
    set->SetSupportRedundancy(redundancy);
    set->SetSupportHalvoFrameIsBehindNAT(behindNAT);
    return set;
}

TEST(FrameMappingChangeTest, RedundancyNeedsOneRedundantFramePerFrame)
{
    OrvelComm::IntercomCapabilities capabilities;
    Capabilities(capabilities, {kRedundancy});
    auto table = Frames(2, 1);
    table.redundancy = FrameTableModel::RedundancyMode::Intelligent;
    table.redundancyFailover = FrameTableModel::RedundancyFailoverMode::Manual;
    OrvelComm::FrameMappingChange short_(OrvelComm::FrameMappingChange::Operation::Apply, table);
    short_.SetCapabilities(&capabilities);
    short_.BuildMessages();
    EXPECT_TRUE(short_.GetMessages().empty());

    table = Frames(2, 2);
    table.redundancy = FrameTableModel::RedundancyMode::Intelligent;
    table.redundancyFailover = FrameTableModel::RedundancyFailoverMode::Manual;
    table.isBehindNat = false;
    OrvelComm::FrameMappingChange change(OrvelComm::FrameMappingChange::Operation::Apply, table);
    EXPECT_FALSE(change.IsImmediate());
    change.SetCapabilities(&capabilities);
    change.BuildMessages();
    EXPECT_MESSAGES(change.GetMessages(), List(MappingSet(table, true, false, 1, true)));
    auto read = std::make_unique<FrameMappingRequest>();
    read->SetSupportRedundancy(true);
    read->SetSupportHalvoFrameIsBehindNAT(false);
    EXPECT_MESSAGES(change.GetPostApplyUpdateMessages(), List(std::move(read)));
}

TEST(FrameMappingChangeTest, TestWithAllFlagsHasNoReadBack)
{
    OrvelComm::IntercomCapabilities capabilities;
    Capabilities(capabilities, {kRedundancy, kBehindNAT});
    auto table = Frames(1, 1);
    table.redundancy = FrameTableModel::RedundancyMode::OneToOne;
    table.redundancyFailover = FrameTableModel::RedundancyFailoverMode::Auto;
    table.isBehindNat = true;
    OrvelComm::FrameMappingChange change(OrvelComm::FrameMappingChange::Operation::Test, table);
    EXPECT_TRUE(change.IsImmediate());
    change.SetCapabilities(&capabilities);
    change.BuildMessages();
    EXPECT_MESSAGES(change.GetMessages(), List(MappingSet(table, true, true, 15, false)));
    EXPECT_TRUE(change.GetPostApplyUpdateMessages().empty());
}

TEST(FrameMappingChangeTest, WithoutRedundancyOnlyTheFramesAndNotDefinitiveOnHalvo)
{
    OrvelComm::IntercomCapabilities capabilities;
    Capabilities(capabilities, {kSkarn});
    const auto table = Frames(2, 0);
    OrvelComm::FrameMappingChange change(OrvelComm::FrameMappingChange::Operation::Apply, table);
    change.SetCapabilities(&capabilities);
    change.BuildMessages();
    auto expected = MappingSet(table, false, false, 0, true);
    expected->SetDefinitive(false);
    EXPECT_MESSAGES(change.GetMessages(), List(std::move(expected)));

    OrvelComm::FrameMappingChange empty(OrvelComm::FrameMappingChange::Operation::Apply, FrameTableModel());
    empty.SetCapabilities(&capabilities);
    empty.BuildMessages();
    EXPECT_TRUE(empty.GetMessages().empty());
}

// ---- port allocation ------------------------------------------------------------------------

std::vector<FrameModel> CoreAndCloud()
{
    std::vector<FrameModel> frames(3);
    frames[0].isCloud = false;
    frames[0].portCount = uint16_t(16);
    frames[1].isCloud = false;
    frames[1].portCount = uint16_t(16);
    frames[2].isCloud = true;
    frames[2].portCount = uint16_t(16);
    return frames;
}

OrvelComm::PortAllocationChange::Models Allocations(bool allChannels)
{
    OrvelComm::PortAllocationChange::Models models;
    for (uint16_t port = 0; port < 48; ++port) {
        auto model = std::make_unique<PortModel>(port);
        if (port < 32) {
            model->portAllocation.connectionType = static_cast<IntercomDefinitions::PortConnectionType>(port % 3);
            if (allChannels || port != 7) {
                model->portAllocation.channel = static_cast<uint8_t>(port);
            }
        }
        models[port] = std::move(model);
    }
    models[33]->portAllocation.cloudConnectionType = static_cast<IntercomDefinitions::CloudConnectionType>(1);
    models[41]->portAllocation.cloudConnectionType = static_cast<IntercomDefinitions::CloudConnectionType>(2);
    models[34]->portAllocation.reserved = true;
    return models;
}

MessageList CloudMessages()
{
    auto cloud = std::make_unique<PortAllocationCloudSet>();
    cloud->SetCloudFrameStartingPortIndex(32);
    cloud->SetRange(32, 16);
    cloud->SetConnectionType(33, static_cast<IntercomDefinitions::CloudConnectionType>(1));
    cloud->SetConnectionType(41, static_cast<IntercomDefinitions::CloudConnectionType>(2));
    auto reserved = std::make_unique<ReservedPortSet>();
    reserved->SetCloudFrameStartingPortIndex(32);
    reserved->SetRange(32, 16);
    reserved->SetPortIsReserved(34, true);
    return List(std::move(cloud), std::move(reserved));
}

MessageList CloudReads()
{
    auto cloud = std::make_unique<PortAllocationCloudRequest>();
    cloud->SetCloudFrameStartingPortIndex(32);
    cloud->SetRange(32, 16);
    auto reserved = std::make_unique<ReservedPortRequest>();
    reserved->SetCloudFrameStartingPortIndex(32);
    reserved->SetRange(32, 16);
    return List(std::move(cloud), std::move(reserved));
}

TEST(PortAllocationChangeTest, CoreTableThenCloudTypesThenReservations)
{
    OrvelComm::PortAllocationChange change(Allocations(true));
    change.SetFrameModels(CoreAndCloud());
    EXPECT_TRUE(change.DoesCloudFrameExist());
    EXPECT_EQ(change.GetCloudFramePortRange(), std::make_pair(uint16_t(32), uint16_t(16)));
    change.BuildMessages();

    auto table = std::make_unique<SkarnPortAllocationTableSet>();
    table->SetCorePortCount(32);
    for (uint16_t port = 0; port < 32; ++port) {
        table->GetEntries().emplace_back(static_cast<IntercomDefinitions::PortConnectionType>(port % 3),
                                         static_cast<uint8_t>(port));
    }
    auto expected = List(std::move(table));
    for (auto& message : CloudMessages()) {
        expected.push_back(std::move(message));
    }
    EXPECT_MESSAGES(change.GetMessages(), expected);
    auto reads = List(std::make_unique<SkarnPortAllocationTableRequest>());
    for (auto& message : CloudReads()) {
        reads.push_back(std::move(message));
    }
    EXPECT_MESSAGES(change.GetPostApplyUpdateMessages(), reads);
}

TEST(PortAllocationChangeTest, MissingCoreChannelDropsOnlyTheTable)
{
    OrvelComm::PortAllocationChange change(Allocations(false));
    change.SetFrameModels(CoreAndCloud());
    change.BuildMessages();
    EXPECT_MESSAGES(change.GetMessages(), CloudMessages());
    EXPECT_MESSAGES(change.GetPostApplyUpdateMessages(), CloudReads());
}

TEST(PortAllocationChangeTest, WithoutFramesOrCloudFrame)
{
    OrvelComm::PortAllocationChange noFrames(Allocations(true));
    noFrames.BuildMessages();
    EXPECT_TRUE(noFrames.GetMessages().empty());
    EXPECT_FALSE(noFrames.DoesCloudFrameExist());

    auto frames = CoreAndCloud();
    frames.pop_back();
    OrvelComm::PortAllocationChange coreOnly(Allocations(true));
    coreOnly.SetFrameModels(frames);
    EXPECT_EQ(coreOnly.GetCloudFramePortRange(), std::make_pair(uint16_t(32), uint16_t(0)));
    coreOnly.BuildMessages();
    ASSERT_EQ(coreOnly.GetMessages().size(), 1u);
    EXPECT_EQ(coreOnly.GetMessages()[0]->GetMessageType(), SkarnPortAllocationTableSet::kMessageType);

    // An empty cloud frame gives no empty range.
    frames = CoreAndCloud();
    frames.back().portCount = uint16_t(0);
    OrvelComm::PortAllocationChange emptyCloud(Allocations(false));
    emptyCloud.SetFrameModels(frames);
    emptyCloud.BuildMessages();
    EXPECT_TRUE(emptyCloud.GetMessages().empty());
}

// ---- key activity -----------------------------------------------------------------------------

TEST(KeyActivityChangeTest, SetFollowedByStateRead)
{
    OrvelComm::KeyActivityChange change(5, 1, 3, OrvelComm::KeyActivityChange::Direction::Listen, true);
    EXPECT_TRUE(change.IsImmediate());
    EXPECT_TRUE(change.RequiresActivate());
    EXPECT_EQ(change.GetKeypanelIndex(), 1);
    change.SetResizeParameters(Present());
    change.BuildMessages();
    auto set = std::make_unique<KeyStateSet>();
    set->SetPortNumber(5);
    set->SetKeypanelIndex(1);
    set->SetKeyIndex(3);
    set->SetKeyCount(16);
    set->SetListenState(true);
    auto read = std::make_unique<KeyStateRequest>();
    read->SetPortNumber(5);
    read->SetRange(0, 64);
    EXPECT_MESSAGES(change.GetMessages(), List(std::move(set), std::move(read)));
    EXPECT_TRUE(change.GetPostApplyUpdateMessages().empty());
}

} // namespace
