// The simulated intercoms in-process: which text selects which kind, what
// Start puts into the live configuration, and the changes answered locally.
#include "../Utility/LogCapture.h"

#include "DataSources/MockFENDAVirtualIntercomClient.h"
#include "DataSources/MockIntercomFactory.h"
#include "DataSources/MockTARNVirtualIntercomClient.h"
#include "DataSources/MockVirtualIntercomClient.h"

#include "Model/IntercomConfiguration.h"
#include "Utility/Color.h"

#include "comm/FrameMappingChange.h"
#include "comm/FunctionChange.h"
#include "comm/IntercomConfigurationChange.h"
#include "comm/IntercomSizeModel.h"
#include "comm/IntercomStructureChange.h"
#include "comm/KeyActivityChange.h"
#include "comm/KeypanelChange.h"
#include "comm/PortAllocationChange.h"
#include "comm/ListChanges.h"
#include "comm/PortChange.h"
#include "comm/QueryDataSet.h"
#include "core/CapabilityUtility.h"
#include "model/records/FunctionListModel.h"
#include "model/records/KeypanelModels.h"
#include "model/records/ListModels.h"
#include "model/records/PortModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>

using namespace OrvelBridge;
using FunctionType = IntercomDefinitions::FunctionType;
using AlphaSize = IntercomDefinitions::AlphaSize;
using Configuration = MockVirtualIntercomClient::FrameConfiguration;
using Kelto::Capability;

namespace {

// Base stands for a client that is neither of the two derived classes, so it is a result by
// elimination and not a type that is tested for.
enum class Kind { Base, TARN, FENDA };

// Reads the kind from the object's dynamic type, so the tests depend on the class that was built
// and not on the text that asked for it. A further derived class would be reported as Base until
// it gets its own cast here.
Kind KindOf(const MockVirtualIntercomClient& mock)
{
    if (dynamic_cast<const MockTARNVirtualIntercomClient*>(&mock) != nullptr)
        return Kind::TARN;
    if (dynamic_cast<const MockFENDAVirtualIntercomClient*>(&mock) != nullptr)
        return Kind::FENDA;
    return Kind::Base;
}

// Gives null in two cases that callers can't tell apart: the factory built nothing for the text,
// or what it built is not a simulated client. The factory cases with built set to false rely on
// this null.
std::shared_ptr<MockVirtualIntercomClient> Build(const std::string& text)
{
    return std::dynamic_pointer_cast<MockVirtualIntercomClient>(MockIntercomFactory::Construct(text));
}

// Builds and starts in one step, so the caller can read the live configuration as soon as this
// returns. A text that builds nothing comes back as null instead of failing here, so a caller
// either checks the result or passes a text known to build.
std::shared_ptr<MockVirtualIntercomClient> Started(const std::string& text)
{
    auto mock = Build(text);
    if (mock)
        mock->Start();
    return mock;
}

std::string Alpha(Model::IntercomConfiguration& live, uint8_t matrix, FunctionType type, uint16_t index,
                  AlphaSize size = AlphaSize::Eight, bool remote = false)
{
    Model::BridgeMatrix* m = live.GetMatrix(matrix);
    Model::FunctionList* list = m != nullptr ? m->GetFunctionList(type) : nullptr;
    Model::Function* function = list != nullptr ? list->GetFunction(index) : nullptr;
    if (function == nullptr)
        return "<none>";
    return remote ? function->GetRemoteAlpha(size) : function->GetAlpha(size);
}

// Returns the port's record by value, so a caller can keep it and compare it with a later one
// after an edit. Where no model is generated the result is a new record made from the port number
// alone. The port itself must exist, because the result of GetPort is used directly.
Kelto::Model::PortModel PortRecord(Model::IntercomConfiguration& live, uint16_t port)
{
    auto record = live.GetPort(port)->GenerateModel();
    return record ? *record : Kelto::Model::PortModel(port);
}

// ---- Factory ---------------------------------------------------------------------

struct FactoryCase {
    const char* text;
    // When this is false the remaining fields are placeholders: the test returns before it reads
    // them.
    bool built;
    Kind kind;
    Configuration configuration;
    uint16_t matrices;
    // Expected frame ID of the configuration record, counted from zero: 8 in the hybridfenda row
    // is the ninth frame.
    uint16_t frameIndex;
    bool inputAlphas;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// FactoryCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const FactoryCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class FactoryTest : public ::testing::TestWithParam<FactoryCase> {};

// The record is read from a client that was built but not started, so these options must already
// be settled by construction.
TEST_P(FactoryTest, SelectsKindAndOptions)
{
    const FactoryCase& c = GetParam();
    auto mock = Build(c.text);
    // Compares "was something built" with the expectation, and has to be an ASSERT: if a text that
    // should build gives null, the test ends here before the dereferences below.
    ASSERT_EQ(mock != nullptr, c.built);
    if (!c.built)
        return;
    EXPECT_EQ(KindOf(*mock), c.kind);
    EXPECT_EQ(mock->GetFrameConfiguration(), c.configuration);
    EXPECT_EQ(mock->GetMatrixCount(), c.matrices);
    EXPECT_EQ(mock->GetConfigurationRecord().frameTable.frameID.GetValue(), c.frameIndex);
    EXPECT_EQ(mock->GetConfigurationRecord().useInputAlphas.GetValue(), c.inputAlphas);
}

// The rows fix the rules for reading the text. Case, surrounding spaces and empty tokens don't
// matter, so " MockData -- iAlpha " still sets the input alphas. The first token must be exactly
// mockdata: "mockdatatarn" and "tarn-mockdata" build nothing. An unknown later token is ignored,
// and trunk raises the matrix count from 1 to 2.
INSTANTIATE_TEST_SUITE_P(Texts, FactoryTest,
    ::testing::Values(
        FactoryCase{"mockdata", true, Kind::Base, Configuration::SingleFrame, 1, 0, false},
        FactoryCase{"MOCKDATA", true, Kind::Base, Configuration::SingleFrame, 1, 0, false},
        FactoryCase{"MockData-Halvo-Trunk", true, Kind::Base, Configuration::EightFrames, 2, 0, false},
        // The first rule of the table that matches wins, not the first token.
        FactoryCase{"mockdata-hybridhalvo-halvo", true, Kind::Base, Configuration::EightFrames, 1, 0, false},
        FactoryCase{"mockdata-hybridhalvo", true, Kind::Base, Configuration::HybridNineFrames, 1, 0, false},
        FactoryCase{"mockdata-hybridfenda", true, Kind::Base, Configuration::HybridNineFrames, 1, 8, false},
        FactoryCase{"mockdata-fenda", true, Kind::FENDA, Configuration::SingleFrame, 1, 0, false},
        FactoryCase{"mockdata-fenda-tarn", true, Kind::TARN, Configuration::SingleFrame, 1, 0, false},
        FactoryCase{"mockdata-tarn-trunk", true, Kind::TARN, Configuration::SingleFrame, 2, 0, false},
        FactoryCase{" MockData -- iAlpha ", true, Kind::Base, Configuration::SingleFrame, 1, 0, true},
        FactoryCase{"mockdata-unknown", true, Kind::Base, Configuration::SingleFrame, 1, 0, false},
        FactoryCase{"x-mockdata", false, Kind::Base, Configuration::SingleFrame, 1, 0, false},
        FactoryCase{"tarn-mockdata", false, Kind::Base, Configuration::SingleFrame, 1, 0, false},
        FactoryCase{"mockdatatarn", false, Kind::Base, Configuration::SingleFrame, 1, 0, false},
        FactoryCase{"", false, Kind::Base, Configuration::SingleFrame, 1, 0, false},
        FactoryCase{"---", false, Kind::Base, Configuration::SingleFrame, 1, 0, false},
        FactoryCase{"127.0.0.1", false, Kind::Base, Configuration::SingleFrame, 1, 0, false}));

// ---- Population ------------------------------------------------------------------

struct PopulationCase {
    const char* text;
    const char* intercomName;
    // Expected in all four alpha sizes alike, so it may be longer than the size suggests: "MTARN"
    // has five characters and is also the value for size Four.
    const char* alphaText;
    // Numeric value of the device type. The test casts the enum to int to compare it.
    int device;
    uint16_t frames;
    uint16_t ports;
    // Counts of zero are valid here: the TARN row has no IFB special lists and no assignment
    // groups.
    uint16_t partyLines, specialLists, ifbs, ifbSpecialLists, assignmentGroups;
    // Compared with what the capabilities report, not with the kind of client: the plain
    // "mockdata" row expects true although it builds the base class.
    bool tarnNames;
    // Asked of port 0 alone. The hybrid row is therefore false although that configuration has
    // cloud ports from 64 on.
    bool cloudPorts;
    const char* port0Name;
};

void PrintTo(const PopulationCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class PopulationTest : public ::testing::TestWithParam<PopulationCase> {};

// Compares one started client with its row of expected counts, names and limits. Most checks are
// EXPECT, so one wrong count doesn't hide the others; ASSERT is kept for pointers that are
// dereferenced afterwards.
TEST_P(PopulationTest, StartFillsTheLiveConfiguration)
{
    const PopulationCase& c = GetParam();
    auto mock = Started(c.text);
    ASSERT_NE(mock, nullptr);
    Model::IntercomConfiguration& live = mock->GetLiveConfig();

    // No waiting is needed: the state must already be connected and authorised when Start returns.
    EXPECT_EQ(mock->GetConnectionState(), OrvelComm::SessionModel::ConnectionState::Connected);
    EXPECT_EQ(mock->GetAuthState(), OrvelComm::SessionModel::AuthorizationState::Complete);
    EXPECT_EQ(mock->GetIntercomAddressText(), "127.0.0.1");
    EXPECT_EQ(live.GetIntercomName(), c.intercomName);
    const auto view = live.GetConfigurationView();
    for (AlphaSize size : {AlphaSize::Four, AlphaSize::Six, AlphaSize::Eight, AlphaSize::EightWide})
        EXPECT_EQ(view.intercomNames.at(size), c.alphaText);
    EXPECT_EQ(static_cast<int>(live.GetDeviceType()), c.device);
    EXPECT_EQ(live.GetFrameTable().GetFrameCount(), c.frames);
    EXPECT_EQ(live.GetPortCount(), c.ports);
    EXPECT_EQ(live.GetPartyLineCount(), c.partyLines);
    EXPECT_EQ(live.GetSpecialListCount(), c.specialLists);
    EXPECT_EQ(live.GetIFBCount(), c.ifbs);
    EXPECT_EQ(live.GetIFBSpecialListCount(), c.ifbSpecialLists);
    EXPECT_EQ(live.GetAssignmentGroupCount(), c.assignmentGroups);
    EXPECT_TRUE(live.GetCapabilities().IsSupported(Capability::DEVICE_DOWNLOAD));
    EXPECT_EQ(live.GetCapabilities().IsTARNConfig(), c.tarnNames);

    // Names: ports carry the TARN labels only where the capabilities say TARN.
    EXPECT_EQ(Alpha(live, 0, FunctionType::Port, 0), c.port0Name);
    EXPECT_EQ(Alpha(live, 0, FunctionType::PartyLine, 1), "PL02");
    // The remote name differs from the local one in its prefix, RL02 against PL02, so a mix-up of
    // the two name sets would show.
    EXPECT_EQ(Alpha(live, 0, FunctionType::PartyLine, 1, AlphaSize::Eight, true), "RL02");
    // The size is not a limit on the stored text: "MTX01" is five characters long and comes back
    // whole for size Four.
    EXPECT_EQ(Alpha(live, 0, FunctionType::MatrixName, 0, AlphaSize::Four), "MTX01");
    // The number of names in the matrix's function list and the number of party lines come from
    // different places in the live configuration and must agree. The same holds for the ports on
    // the next line.
    EXPECT_EQ(live.GetMatrix(0)->GetFunctionList(FunctionType::PartyLine)->GetCount(), c.partyLines);
    EXPECT_EQ(live.GetMatrix(0)->GetFunctionList(FunctionType::Port)->GetCount(), c.ports);
    EXPECT_EQ(live.GetFrameTable().IsPortInCloudFrame(0), c.cloudPorts);
    // The IFB priorities are reported, as a matrix's are: the options show them.
    const auto structure = live.GenerateStructuralModel();
    ASSERT_NE(structure, nullptr);
    // IsSet is tested apart from the value, so the limits must really have been reported; a
    // default that happened to be equal would not do.
    EXPECT_TRUE(structure->ifbPriorityMaximum.IsSet());
    EXPECT_EQ(structure->ifbPriorityMaximum.GetValue(), 8);
    EXPECT_TRUE(structure->ifbPriorityMinimum.IsSet());
    EXPECT_EQ(structure->ifbPriorityMinimum.GetValue(), 1);

    // Every port: gains within the valid codes; the last port's output gain follows its index.
    for (uint16_t port : {uint16_t(0), uint16_t(c.ports - 1)}) {
        const auto record = PortRecord(live, port);
        EXPECT_TRUE(IntercomDefinitions::IsValidGain(record.inputGain.GetValue())) << port;
        // Port 0 gives 152, port 63 gives 215 and port 71 gives 223. The remainder keeps the code
        // within a byte and would first change a result at port 104, where 104 + 152 is 256.
        EXPECT_EQ(static_cast<int>(record.outputGain.GetValue()), (port + 152) % 256) << port;
        // Each port record holds a full row of gains, one per port of the intercom and one per
        // party line, so the sizes follow the counts of the row and not a fixed maximum.
        EXPECT_EQ(record.crosspointGains.GetValue().size(), c.ports);
        EXPECT_EQ(record.partyLineGains.GetValue().size(), c.partyLines);
    }
    // Each list carries its first and last entries.
    ASSERT_NE(live.GetPartyLine(c.partyLines - 1)->GenerateModel(), nullptr);
    // Taking count - 1 needs a count of at least one, which each row meets for party lines, IFBs
    // and special lists. The IFB special lists and assignment groups are left out of these checks
    // because the TARN row has none.
    ASSERT_NE(live.GetIFB(c.ifbs - 1)->GenerateModel(), nullptr);
    ASSERT_NE(live.GetSpecialList(c.specialLists - 1)->GenerateModel(), nullptr);
}

// The rows differ where the kinds do. The hybrid has nine frames and 72 ports against 64
// elsewhere, TARN has 16 of each list it holds, and FENDA is the one row whose port 0 lies in a
// cloud frame.
INSTANTIATE_TEST_SUITE_P(Kinds, PopulationTest,
    ::testing::Values(
        PopulationCase{"mockdata", "MockIntercom-SampleData", "MOCK", 10, 1, 64, 10, 11, 12, 13, 14, true, false, "QX01"},
        PopulationCase{"mockdata-halvo", "MockIntercom-SampleData", "MOCK", 10, 8, 64, 10, 11, 12, 13, 14, false,
                       false, "N001"},
        PopulationCase{"mockdata-hybridhalvo", "MockIntercom-SampleData", "MOCK", 15, 9, 72, 10, 11, 12, 13, 14,
                       false, false, "N001"},
        PopulationCase{"mockdata-tarn", "MockIntercom-TARN", "MTARN", 13, 1, 64, 16, 16, 16, 0, 0, true, false,
                       "QX01"},
        PopulationCase{"mockdata-fenda", "MockIntercom-FENDA", "MOCK", 14, 1, 64, 10, 11, 12, 13, 14, false, true,
                       "N001"}));

// ---- Capabilities ------------------------------------------------------------------

struct CapabilityCase {
    const char* text;
    Capability capability;
    // False rows matter as much as true ones: they show that a capability is withheld from a kind
    // that must not claim it.
    bool present;
};

void PrintTo(const CapabilityCase& c, std::ostream* os)
{
    *os << '"' << c.text << "\" " << c.capability;
}

class CapabilityTest : public ::testing::TestWithParam<CapabilityCase> {};

// The capabilities are read after Start, from the live configuration that clients of the
// simulation see. Each text in the table has to build, since the result is used without a null
// check.
TEST_P(CapabilityTest, ListedForItsKind)
{
    auto mock = Started(GetParam().text);
    EXPECT_EQ(mock->GetLiveConfig().GetCapabilities().IsSupported(GetParam().capability), GetParam().present);
}

// The plain simulation counts as a TARN intercom, and the halvo token takes that away. Trunk adds
// TRUNK_INSPECT to the base kind, which the pair "mockdata" and "mockdata-trunk" shows.
INSTANTIATE_TEST_SUITE_P(Kinds, CapabilityTest,
    ::testing::Values(CapabilityCase{"mockdata", Capability::TARN_INTERCOM, true},
                      CapabilityCase{"mockdata", Capability::TRUNK_INSPECT, false},
                      CapabilityCase{"mockdata", Capability::HALVO_BEHIND_NAT, true},
                      CapabilityCase{"mockdata-trunk", Capability::TRUNK_INSPECT, true},
                      CapabilityCase{"mockdata-halvo", Capability::TARN_INTERCOM, false},
                      CapabilityCase{"mockdata-hybridhalvo", Capability::PORT_ALLOC_CLOUD, true},
                      CapabilityCase{"mockdata-hybridhalvo", Capability::RESERVE_PORTS, true},
                      // TARN has its own list: trunking does not add trunk inspection.
                      CapabilityCase{"mockdata-tarn-trunk", Capability::TRUNK_INSPECT, false},
                      CapabilityCase{"mockdata-tarn", Capability::SET_ICOM_NAME, true},
                      CapabilityCase{"mockdata-tarn", Capability::MIRRORING, false},
                      CapabilityCase{"mockdata-fenda", Capability::PORT_ALLOC_CLOUD, true},
                      CapabilityCase{"mockdata-fenda", Capability::SKARN_INTERCOM, false}));

// ---- Ports -----------------------------------------------------------------------

struct PortCase {
    const char* text;
    uint16_t port;
    // Selects which fields of the allocation are compared, and is itself checked against the frame
    // table.
    bool cloud;
    int type; // connection type, or cloud connection type for a cloud port
    // Has two meanings. For a cloud port any nonzero value means reserved, as in the FENDA row for
    // port 63; for other ports it is the expected channel number.
    int channelOrReserved;
};

void PrintTo(const PortCase& c, std::ostream* os)
{
    *os << '"' << c.text << "\" port " << c.port;
}

class PortTest : public ::testing::TestWithParam<PortCase> {};

// Cloud ports and matrix ports describe their connection in separate fields of one allocation
// record, so the test reads just the pair that belongs to the port's kind.
TEST_P(PortTest, Allocation)
{
    const PortCase& c = GetParam();
    auto mock = Started(c.text);
    const auto record = PortRecord(mock->GetLiveConfig(), c.port);
    const auto& allocation = record.portAllocation;
    // If this fails the test goes on with the branch the table row asks for, so a port in the
    // wrong kind of frame may also report wrong types below.
    EXPECT_EQ(mock->GetLiveConfig().GetFrameTable().IsPortInCloudFrame(c.port), c.cloud);
    if (c.cloud) {
        EXPECT_EQ(static_cast<int>(allocation.cloudConnectionType.GetValue()), c.type);
        // The integer of the row is reduced to a bool, because the reserved field is a flag and
        // not a count.
        EXPECT_EQ(allocation.reserved.GetValue(), c.channelOrReserved != 0);
    } else {
        EXPECT_EQ(static_cast<int>(allocation.connectionType.GetValue()), c.type);
        EXPECT_EQ(allocation.channel.GetValue(), c.channelOrReserved);
    }
}

// In the plain rows the channel equals the port index, for example 18 for port 18. TARN rows from
// port 48 on have channels of their own: port 52 has channel 3 and port 63 has channel 7. For the
// hybrid, 63 and 64 are the two sides of the border between matrix and cloud ports.
INSTANTIATE_TEST_SUITE_P(Kinds, PortTest,
    ::testing::Values(PortCase{"mockdata", 0, false, 1, 0}, PortCase{"mockdata", 11, false, 3, 11},
                      PortCase{"mockdata", 18, false, 8, 18}, PortCase{"mockdata", 63, false, 1, 63},
                      PortCase{"mockdata-fenda", 0, true, 3, 0}, PortCase{"mockdata-fenda", 63, true, 3, 1},
                      PortCase{"mockdata-hybridhalvo", 63, false, 1, 63},
                      PortCase{"mockdata-hybridhalvo", 64, true, 3, 0},
                      PortCase{"mockdata-hybridhalvo", 67, true, 4, 1},
                      PortCase{"mockdata-hybridhalvo", 68, true, 5, 0},
                      PortCase{"mockdata-hybridhalvo", 71, true, 3, 1}, PortCase{"mockdata-tarn", 0, false, 1, 0},
                      PortCase{"mockdata-tarn", 48, false, 12, 0}, PortCase{"mockdata-tarn", 52, false, 3, 3},
                      PortCase{"mockdata-tarn", 54, false, 9, 1}, PortCase{"mockdata-tarn", 55, false, 10, 0},
                      PortCase{"mockdata-tarn", 63, false, 11, 7}));

// ---- Structure, keys, lists ------------------------------------------------------

TEST(MockIntercom, HybridFramesAndRedundantFrames)
{
    auto mock = Started("mockdata-hybridfenda");
    const auto table = mock->GetLiveConfig().GetFrameTable().GetView();
    // The sizes are asserted first because index 8 is used below, which would be out of range in a
    // shorter vector.
    ASSERT_EQ(table.frames.size(), 9u);
    ASSERT_EQ(table.redundantFrames.size(), 9u);
    // The table's own frame ID is the index of the cloud frame checked below, counted from zero.
    EXPECT_EQ(table.frameID.GetValue(), 8);
    // The nine-frame hybrid and the eight-frame intercom report different redundancy modes; the
    // eight-frame one is checked at the end of the test.
    EXPECT_EQ(table.redundancy.GetValue(), Kelto::Model::FrameTableModel::RedundancyMode::Intelligent);
    // The loopback address packed into 32 bits with the first octet in the highest byte. It is the
    // same address the client gives as text.
    EXPECT_EQ(table.frames[0].ipAddress.GetValue(), 0x7F000001u);
    EXPECT_EQ(table.frames[0].mac.GetValue().ToString(), "12:34:56:78:90:b1");
    // Frames 7 and 8 are the last matrix frame and the cloud frame, so an error of one in the
    // split would fail one of these two lines.
    EXPECT_FALSE(table.frames[7].isCloud.GetValue());
    EXPECT_TRUE(table.frames[8].isCloud.GetValue());
    EXPECT_EQ(table.redundantFrames[8].mac.GetValue().ToString(), "11:22:33:44:55:a9");
    // The 109 lands in the lowest byte: 0x01020300 + 0x6D is 0x0102036D, so the three upper octets
    // stay as they are.
    EXPECT_EQ(table.redundantFrames[8].ipAddress.GetValue(), 0x01020300u + 109);
    EXPECT_EQ(table.redundantFrames[8].guardBitmap.GetValue(), 8);

    // Eight frames: the redundant MAC text without a frame number reads as 0a.
    auto eight = Started("mockdata-halvo");
    const auto halvo = eight->GetLiveConfig().GetFrameTable().GetView();
    ASSERT_EQ(halvo.redundantFrames.size(), 8u);
    // Frame 3 is used rather than frame 0, so the ending 0a can't be taken for a number derived
    // from the first frame.
    EXPECT_EQ(halvo.redundantFrames[3].mac.GetValue().ToString(), "11:22:33:44:55:0a");
    EXPECT_EQ(halvo.redundancy.GetValue(), Kelto::Model::FrameTableModel::RedundancyMode::OneToOne);
}

// Follows the derived display data of a function: background from a ramp over the list, text
// colour chosen to contrast with it, and descriptions made from the name. The input alpha names
// are filled in here although the text has no ialpha token.
TEST(MockIntercom, FunctionColourRampAndDescriptions)
{
    auto mock = Started("mockdata-halvo");
    Model::FunctionList* lines = mock->GetLiveConfig().GetMatrix(0)->GetFunctionList(FunctionType::PartyLine);
    ASSERT_NE(lines, nullptr);
    // Party lines ramp from (255, 120, 255) towards (95, 14, 120) over ten entries.
    const Kelto::Model::FunctionModel first = lines->GetFunction(0)->GenerateModel();
    // Index 5 is five tenths of the way along the ramp. Red is 255 - 80 = 175, green is 120 - 53 =
    // 67, and blue is 255 - 67.5, which comes out as 188. A change in how the step is rounded
    // shows in the blue part first.
    const Kelto::Model::FunctionModel fifth = lines->GetFunction(5)->GenerateModel();
    EXPECT_EQ(first.GetBackgroundColor().GetValue(), Color(255, 120, 255).ToIntercomColor());
    EXPECT_EQ(fifth.GetBackgroundColor().GetValue(), Color(175, 67, 188).ToIntercomColor());
    // The party line background is light, so the text must be the dark colour; the port below is
    // the opposite case.
    EXPECT_EQ(first.GetTextColor().GetValue(), Color(16, 16, 16).ToIntercomColor());
    // The two descriptions are the name with a suffix, which makes it visible in a client which
    // field it is showing.
    EXPECT_EQ(first.GetDescription().GetValue(), "PL01Desc");
    EXPECT_EQ(first.GetExtendedDescription().GetValue(), "PL01ExtDesc");
    // Ports are dark green: light text.
    const auto port = mock->GetLiveConfig().GetMatrix(0)->GetFunctionList(FunctionType::Port)->GetFunction(0)->GenerateModel();
    EXPECT_EQ(port.GetTextColor().GetValue(), Color(249, 249, 249).ToIntercomColor());
    EXPECT_TRUE(port.IsLocalScrollable().GetValue());
    EXPECT_TRUE(port.IsKeltoScrollable().GetValue());
    // The remote name of port 0 is the plain port label here, without the change of prefix that
    // party lines have.
    EXPECT_EQ(port.GetRemoteAlpha(AlphaSize::Eight).GetValue(), "N001");
    // Input alphas and the SPCL colours.
    EXPECT_EQ(Alpha(mock->GetLiveConfig(), 0, FunctionType::InputAlpha, 2), "IA03");
    const auto spcl = mock->GetLiveConfig().GetMatrix(0)->GetFunctionList(FunctionType::SPCL)->GetFunction(0)->GenerateModel();
    EXPECT_EQ(spcl.GetBackgroundColor().GetValue(), Color(128, 192, 255).ToIntercomColor());
}

// Trunking is seen from two sides: matrix 0 lists the names of both matrices, and matrix 1 exists
// with function lists of its own.
TEST(MockIntercom, TrunkingNamesTheSecondMatrix)
{
    auto mock = Started("mockdata-trunk");
    Model::IntercomConfiguration& live = mock->GetLiveConfig();
    EXPECT_EQ(live.GetMatrix(0)->GetFunctionList(FunctionType::MatrixName)->GetCount(), 2);
    EXPECT_EQ(Alpha(live, 0, FunctionType::MatrixName, 1, AlphaSize::Four), "MTX02");
    // The second matrix puts the number first, "10PL" for index 9, so its names can't be confused
    // with those of matrix 0, which start with PL.
    EXPECT_EQ(Alpha(live, 1, FunctionType::PartyLine, 9), "10PL");
    // Alpha gives this text for a missing list and for a missing entry alike, so the check says
    // that port 10 has no name there and not which of the two is the cause.
    EXPECT_EQ(Alpha(live, 1, FunctionType::Port, 10), "<none>");
    // Without the trunk token the second matrix is a null pointer, the case Alpha guards against.
    // The temporary client lives until the comparison is finished, so the pointer is compared
    // while its owner still exists.
    EXPECT_EQ(Started("mockdata")->GetLiveConfig().GetMatrix(1), nullptr);
}

// Uses port 0 because its numbers are easiest to follow: for panel 0 of port 0 the running number
// of a key in the activity pattern is the key index itself.
TEST(MockIntercom, KeypanelsKeysAndActivity)
{
    auto mock = Started("mockdata");
    Model::IntercomConfiguration& live = mock->GetLiveConfig();
    // Port 0: a main panel with two expansions; position 3 is empty.
    const auto panels = live.GenerateKeypanelModels(0);
    // Four positions are reported even when fewer panels are configured, so readers must look at
    // the configured type and not at the size to find out what is there.
    ASSERT_EQ(panels.size(), 4u);
    EXPECT_EQ(panels.at(0).setupPageIndex.GetValue(), 0);
    // A panel that is present has its position as its setup page here, while the empty position
    // below has 15.
    EXPECT_EQ(panels.at(2).setupPageIndex.GetValue(), 2);
    EXPECT_NE(panels.at(2).configuredType.GetValue(), Kelto::KeypanelDefinitions::KP_NONE);
    EXPECT_EQ(panels.at(3).configuredType.GetValue(), Kelto::KeypanelDefinitions::KP_NONE);
    EXPECT_EQ(panels.at(3).setupPageIndex.GetValue(), 15);
    // Beyond the table: type 1 with no expansions.
    EXPECT_EQ(live.GenerateKeypanelModels(60).at(0).configuredType.GetValue(), Kelto::KeypanelDefinitions::KP_NONE);

    // Keys: talk levels walk the kinds' cycle, the listen level is SPCL 8.
    const Kelto::Model::KeyModel first = live.GetPage(0, 0)->GetKey(0);
    // Each of these keys has two talk levels followed by one listen level, and the indexes below
    // depend on that order.
    ASSERT_EQ(first.GetKeyAssignments().size(), 3u);
    EXPECT_EQ(first.GetKeyAssignments()[0].GetFunctionType(), FunctionType::Port);
    EXPECT_EQ(first.GetKeyAssignments()[1].GetFunctionType(), FunctionType::PartyLine);
    EXPECT_EQ(first.GetKeyAssignments()[2].GetFunctionType(), FunctionType::SPCL);
    // Function indexes count from zero, so 7 is SPCL 8.
    EXPECT_EQ(first.GetKeyAssignments()[2].GetFunctionIndex(), 7);
    EXPECT_EQ(first.label.GetValue(), "TEST");
    // The four flags are the bits of the counter. Key 0 starts at 15, which is binary 1111, so all
    // four would be set; two are enough to tell it from key 15 below.
    EXPECT_TRUE(first.talkLatchDisabled.GetValue() && first.listenRestrict.GetValue());
    // The fourth key reaches the seventh kind (UPL), then the first again at index 1.
    const Kelto::Model::KeyModel fourth = live.GetPage(0, 0)->GetKey(3);
    // Each key takes two steps of the cycle, so key 3 takes steps 6 and 7. Step 6 is the seventh
    // kind, still at index 0. Step 7 wraps round the seven kinds to Port and raises the index to
    // 1.
    EXPECT_EQ(fourth.GetKeyAssignments()[0].GetFunctionType(), FunctionType::UPLResource);
    EXPECT_EQ(fourth.GetKeyAssignments()[1].GetFunctionType(), FunctionType::Port);
    EXPECT_EQ(fourth.GetKeyAssignments()[1].GetFunctionIndex(), 1);
    // The flag counter runs down from 15: key 15 is all false.
    const Kelto::Model::KeyModel last = live.GetPage(0, 0)->GetKey(15);
    EXPECT_FALSE(last.talkLatchDisabled.GetValue() || last.listenLatchDisabled.GetValue() ||
                 last.talkRestrict.GetValue() || last.listenRestrict.GetValue());

    // The keys chosen cover three combinations: key 0 neither talks nor listens, key 3 just
    // listens, and key 12 does both. Talk and listen therefore have to be derived separately.
    const auto activity = live.GetKeypanel(0, 0)->GenerateKeyActivityModels();
    EXPECT_FALSE(activity.at(0).talk.GetValue() || activity.at(0).listen.GetValue());
    EXPECT_TRUE(activity.at(3).listen.GetValue());
    EXPECT_FALSE(activity.at(3).talk.GetValue());
    EXPECT_TRUE(activity.at(12).talk.GetValue() && activity.at(12).listen.GetValue());
}

// Ports from 48 on are interface ports in this kind and have their own panel types. The last check
// depends on the empty lists of TARN: key 1 starts at the third place of the key cycle, and with
// the two empty kinds left out that place holds IFB.
TEST(MockIntercom, TARNInterfacePanels)
{
    auto mock = Started("mockdata-tarn");
    Model::IntercomConfiguration& live = mock->GetLiveConfig();
    const struct {
        uint16_t port;
        // Both ends of a run are listed where a type repeats, as with 49 and 52 or 56 and 63, so a
        // border moved by one port would fail a row.
        int type;
    } rows[] = {{48, 262}, {49, 259}, {52, 259}, {53, 257}, {55, 256}, {56, 258}, {63, 258}};
    // The port is added to the message because the failing line is the same for each row.
    for (const auto& row : rows)
        EXPECT_EQ(static_cast<int>(live.GenerateKeypanelModels(row.port).at(0).configuredType.GetValue()), row.type)
            << row.port;
    // Interface ports have a name of their own, where port 0 of the same intercom is "QX01".
    EXPECT_EQ(Alpha(live, 0, FunctionType::Port, 48), "TARN");
    // No IFB special lists or assignment groups: the key cycle skips them.
    EXPECT_EQ(live.GetPage(0, 0)->GetKey(1).GetKeyAssignments()[0].GetFunctionType(), FunctionType::IFB);
}

// The devices token replaces the panels of ports 0 to 2 and leaves the other ports alone. Both
// halves are tested, the second against a plain simulation.
TEST(MockIntercom, DevicePanelsOnTheFirstPorts)
{
    auto mock = Started("mockdata-devices");
    Model::IntercomConfiguration& live = mock->GetLiveConfig();
    const struct {
        uint16_t port;
        std::vector<int> types;  // by position; the rest have none
    } rows[] = {{0, {193, 197, 197}}, {1, {201, 202}}, {2, {209}}};
    // Converted once, so that it can stand beside the plain numbers of the table in the
    // conditional expression below.
    const int none = static_cast<int>(Kelto::KeypanelDefinitions::KP_NONE);
    for (const auto& row : rows) {
        const auto panels = live.GenerateKeypanelModels(row.port);
        ASSERT_EQ(panels.size(), 4u);
        // Runs over the positions reported and not over the expected list, so an extra panel is
        // found too. Port 2 lists one type, so positions 1 to 3 must all be empty.
        for (std::size_t position = 0; position < panels.size(); ++position) {
            const int type = static_cast<int>(panels.at(position).configuredType.GetValue());
            EXPECT_EQ(type, position < row.types.size() ? row.types[position] : none) << row.port << "/" << position;
        }
    }
    // The other ports keep the plain simulation's panels.
    auto plain = Started("mockdata");
    // Compared with a plain simulation instead of a number, so the check stays valid if the
    // ordinary panel table changes.
    EXPECT_EQ(live.GenerateKeypanelModels(3).at(0).configuredType.GetValue(),
              plain->GetLiveConfig().GenerateKeypanelModels(3).at(0).configuredType.GetValue());
}

// Takes one entry from each kind of list and checks the pattern its values follow, with a port
// inside and one outside the membership where the list has members.
TEST(MockIntercom, Lists)
{
    auto mock = Started("mockdata");
    Model::IntercomConfiguration& live = mock->GetLiveConfig();
    const auto line = live.GetPartyLine(4)->GenerateModel();
    ASSERT_NE(line, nullptr);
    const auto& member = line->GetPortEntry(2);
    EXPECT_TRUE(member.IsMember().GetValue());
    EXPECT_TRUE(member.IsTalker().GetValue());
    EXPECT_TRUE(member.IsListener().GetValue());
    // Being a talker is a property of the membership, and being active is a state of the moment.
    // The simulation sets the first without the second.
    EXPECT_FALSE(member.IsTalkerActive().GetValue());
    EXPECT_FALSE(line->GetPortEntry(5).IsMember().GetValue());
    EXPECT_TRUE(line->GetLocalTally().GetValue());

    const auto ifb = live.GetIFB(3)->GenerateModel();
    ASSERT_NE(ifb, nullptr);
    // The three indexes all follow from IFB 3 but differ from each other: the input is 10 above
    // it, the output equals it, and the listen source 60 is 3 below the last port, 63. Swapped
    // fields would therefore be noticed.
    EXPECT_EQ(ifb->GetInputPortIndex().GetValue(), 13);
    EXPECT_EQ(ifb->GetOutputPortIndex().GetValue(), 3);
    EXPECT_EQ(ifb->GetListenSourceIndex().GetValue(), 60);
    EXPECT_EQ(static_cast<int>(ifb->GetDIMLevel().GetValue()), 10);

    const auto special = live.GetSpecialList(2)->GenerateModel();
    ASSERT_NE(special, nullptr);
    // Ports 1 and 2 are neighbours on the two sides of the start of this list's participation, so
    // a shift by one port fails one of the two lines.
    EXPECT_FALSE(special->GetPortParticipationList().at(1));
    EXPECT_TRUE(special->GetPortParticipationList().at(2));
    EXPECT_EQ(special->GetGenericFunctions().at(1).GetFunctionIndex(), 2);

    const auto ifbList = live.GetIFBSpecialList(1)->GenerateModel();
    ASSERT_NE(ifbList, nullptr);
    EXPECT_EQ(ifbList->GetListenSourcePortIndex().GetValue(), 6);
    // IFB 0 is outside this list, which shows that participation is set per entry and not for the
    // list as a whole.
    EXPECT_FALSE(ifbList->GetIFBParticipationList().at(0));

    // Group i has members 0 to i: group 13's member 11 names special list 11
    // of 11, a reference past the list's count that a real matrix can hold.
    const auto group = live.GetAssignmentGroup(13)->GenerateModel();
    ASSERT_NE(group, nullptr);
    const auto& members = group->members.GetValue();
    // Members 0 to 13 make 14. The size is exact, so dropping the member that points past the list
    // would fail here as well as in the search below.
    ASSERT_EQ(members.size(), 14u);
    // Index 11 counts from zero while the 11 special lists end at index 10. Code that follows a
    // member must therefore check the index against the count before using it.
    const Kelto::Model::AssignmentGroupMember past(0, IntercomDefinitions::FunctionType::SpecialList, 11);
    EXPECT_NE(std::find(members.begin(), members.end(), past), members.end());
    EXPECT_EQ(live.GetSpecialListCount(), 11);
    EXPECT_FALSE(group->memberOnlyScrollEnable.GetValue());
    EXPECT_TRUE(live.GetAssignmentGroup(0)->GenerateModel()->memberOnlyScrollEnable.GetValue());
}

// ---- Local answers ---------------------------------------------------------------

TEST(MockIntercomAnswers, StructureSizeFromTheSimulation)
{
    // The answer has to come from the simulation itself: the change is handed over and the
    // statistics are read on the next line, with no ApplyChanges and no wait between them.
    auto mock = Started("mockdata");
    Kelto::Model::IntercomConfigurationModel model;
    // Asks for 20 party lines where the simulation runs with 10, so the request is a real change
    // of structure.
    model.partyLineCount = 20;
    mock->AddChange(std::make_unique<OrvelComm::IntercomStructureChange>(
        OrvelComm::IntercomStructureChange::Operation::Test, model));
    const auto size = mock->GetLiveConfig().GetStatistics().GenerateModel();
    // A null record would mean that the change was not answered, so this is asserted before the
    // fields are read.
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->errorCode.GetValue(), 0);
    EXPECT_EQ(size->ramRequired.GetValue(), 1000u);
    EXPECT_EQ(size->flashAvailable.GetValue(), 12000u);
    EXPECT_EQ(size->newDynamic.GetValue(), 60);
}

// Covers the two ways to reach the frame mapping: a change of kind Test, which reports a result
// code, and a query, which delivers the mapping again.
TEST(MockIntercomAnswers, FrameMappingChangeSucceedsAndQueryAnswers)
{
    auto mock = Started("mockdata-hybridfenda");
    Model::FrameTable& frames = mock->GetLiveConfig().GetFrameTable();
    // Cleared first, so that the zero read below is the answer to this change and not one left
    // from earlier.
    frames.ResetFrameTableTestResult();
    // The current table is sent back unchanged, so the test is about the answer and not about the
    // content of the mapping.
    mock->AddChange(std::make_unique<OrvelComm::FrameMappingChange>(OrvelComm::FrameMappingChange::Operation::Test,
                                                                    frames.GetView()));
    EXPECT_EQ(frames.GetFrameTableTestResult(), 0);

    // Marks the data as not ready before asking, so that the mapping read afterwards is the
    // query's answer and not what Start had put there.
    mock->GetLiveConfig().ResetFrameTableDataReady();
    mock->ExecuteQuery(OrvelComm::QueryDataSet(OrvelComm::QueryDataSet::View::FrameMapping, 0));
    const auto mapping = frames.GenerateFrameMappingModel(false);
    ASSERT_NE(mapping, nullptr);
    EXPECT_EQ(mapping->frameID.GetValue(), 8);
}

// Shows the lifetime of a local answer: a key activity change is visible at once, and the next
// Start overwrites it with the simulation's own pattern.
TEST(MockIntercomAnswers, KeyActivityChangeAndRepopulationOnWake)
{
    auto mock = Started("mockdata");
    Model::IntercomConfiguration& live = mock->GetLiveConfig();
    // Port 2, expansion position 1, key 5. A key that is idle in the pattern is chosen, so the
    // listen state can only come from this change.
    mock->AddChange(std::make_unique<OrvelComm::KeyActivityChange>(
        2, 1, 5, OrvelComm::KeyActivityChange::Direction::Listen, true));
    // This is a copy of the key's state and doesn't follow the configuration, which is why it is
    // fetched again after the second Start.
    auto activity = live.GetKeypanel(2, 1)->GenerateKeyActivityModels().at(5);
    EXPECT_TRUE(activity.listen.GetValue());
    // Key (2*4+1)*16+5 = 149 of the run: neither talk- nor listen-active.
    EXPECT_FALSE(activity.talk.GetValue());

    // Start again (as on wake) puts back what the simulation holds.
    mock->Start();
    activity = live.GetKeypanel(2, 1)->GenerateKeyActivityModels().at(5);
    EXPECT_FALSE(activity.listen.GetValue());
    EXPECT_EQ(mock->GetConnectionState(), OrvelComm::SessionModel::ConnectionState::Connected);
}

// Wake repopulates on the sleep monitor's thread while the worker asks for
// local answers, with a connection's derived configuration listening.
TEST(MockIntercomAnswers, RepopulationAndAnswersFromTwoThreads)
{
    auto mock = Started("mockdata-hybridhalvo");
    // Declared after the client so that it is destroyed first: it was built on the client's live
    // configuration and must not outlive it.
    Model::IntercomConfiguration derived(&mock->GetLiveConfig());
    mock->Pause();
    // Captures by reference, so the thread must be joined before the client goes out of scope. No
    // ASSERT may stand between here and the join: its early return would destroy a joinable
    // std::thread, which ends the whole program.
    std::thread wake([&] {
        for (int i = 0; i < 3; ++i)
            mock->Start();
    });
    // Alternates talk on and off, so successive changes carry different states. The iterations
    // overlap with the other thread by chance, which makes thread checking tools the best way to
    // get the most from this test.
    for (int i = 0; i < 20; ++i) {
        mock->AddChange(std::make_unique<OrvelComm::KeyActivityChange>(
            1, 0, 2, OrvelComm::KeyActivityChange::Direction::Talk, i % 2 == 0));
        mock->ExecuteQuery(OrvelComm::QueryDataSet(OrvelComm::QueryDataSet::View::FrameMapping, 0));
    }
    // The checks below come after the join, so they see a finished population and not one that is
    // half done.
    wake.join();
    EXPECT_EQ(derived.GetPortCount(), 72);
    EXPECT_EQ(derived.GetIntercomName(), "MockIntercom-SampleData");
    mock->Stop();
    // For the simulation Stop doesn't lead to a disconnected state; code that waits for one after
    // Stop would wait in vain.
    EXPECT_EQ(mock->GetConnectionState(), OrvelComm::SessionModel::ConnectionState::Connected);
}

// An applied edit is what the simulation holds afterwards: the connection's
// pending copy is dropped on apply, so a read must find it in the live root.
TEST(MockIntercomAnswers, AppliedEditsAreHeldByTheSimulation)
{
    auto mock = Started("mockdata");
    Model::IntercomConfiguration& live = mock->GetLiveConfig();
    Model::IntercomConfiguration derived(&live);
    // Taken by value before any edit, so it still holds the old values when it is compared at the
    // end.
    const auto before = PortRecord(live, 3);
    // The edit below switches the tone off, which proves something only if it was on before.
    ASSERT_TRUE(before.toneEnabled.GetValue());

    // A port option and a key of page 1 of the same port.
    auto port = std::make_unique<Kelto::Model::PortModel>(3);
    // Only this field is set. The fields left unset are not part of the edit, which the comparison
    // of output gains below depends on.
    port->toneEnabled = false;
    std::vector<std::unique_ptr<Kelto::Model::PageModel>> pages;
    pages.push_back(std::make_unique<Kelto::Model::PageModel>(1));
    // The reference points into the page owned by the vector, so it is to be used before the pages
    // are moved into the change.
    Kelto::Model::KeyModel& key = pages.back()->GetOrCreate(2);
    Kelto::Model::KeyAssignmentModel talk(IntercomDefinitions::KeypanelLayerDirection::Talk, 0);
    talk.SetMatrixIndex(0);
    talk.SetFunctionType(FunctionType::PartyLine);
    talk.SetFunctionIndex(7);
    // The key gets a copy, so the local assignment is still there to compare with what the
    // simulation holds.
    key.GetKeyAssignments().push_back(talk);
    key.label = "APPLIED";
    // Ownership of the record and the pages passes to the change, and both locals are empty after
    // this line.
    mock->AddChange(std::make_unique<OrvelComm::PortChange>(3, std::move(port), std::move(pages)));

    OrvelComm::KeypanelChange::Models keypanels;
    // The place in the vector is the panel position. The null entry at 0 fills the place of the
    // main panel without editing it, so that the model added next belongs to position 1.
    keypanels[4].push_back(nullptr);
    keypanels[4].push_back(std::make_unique<Kelto::Model::KeypanelModel>());
    keypanels[4][1]->setupPageIndex = 2;
    mock->AddChange(std::make_unique<OrvelComm::KeypanelChange>(std::move(keypanels)));

    OrvelComm::PartyLineChange::Models lines;
    lines.emplace(4, std::make_unique<Kelto::Model::PartyLineModel>(4));
    lines[4]->GetLocalTally() = false;
    mock->AddChange(std::make_unique<OrvelComm::PartyLineChange>(std::move(lines)));

    auto names = std::make_unique<Kelto::Model::FunctionListModel>(FunctionType::PartyLine);
    Kelto::Model::FunctionModel renamed(FunctionType::PartyLine, 1);
    // Just the eight-character name is set. The four-character one must stay "PL02", which the
    // last check of the test confirms.
    renamed.GetAlpha(AlphaSize::Eight) = "STAGE";
    names->SetFunction(1, renamed);
    mock->AddChange(std::make_unique<OrvelComm::FunctionChange>(std::move(names)));

    // What the edits did not name stays as it was.
    const auto after = PortRecord(live, 3);
    EXPECT_FALSE(after.toneEnabled.GetValue());
    // The edit carried no output gain, so an equal value means that the edit was merged into the
    // port and did not replace it.
    EXPECT_EQ(after.outputGain, before.outputGain);
    // The edit must be visible in the root and also through the configuration derived from it, as
    // a connection would read it.
    for (Model::IntercomConfiguration* root : {&live, &derived}) {
        const Kelto::Model::KeyModel held = root->GetPage(3, 1)->GetKey(2);
        EXPECT_EQ(held.label.GetValue(), "APPLIED");
        const auto& assignments = held.GetKeyAssignments();
        // Finds the assignment by direction and level instead of by place, since the key already
        // had populated assignments and the position after the merge is not what is being tested.
        const auto found = std::find_if(assignments.begin(), assignments.end(), [](const auto& a) {
            return a.GetDirection() == IntercomDefinitions::KeypanelLayerDirection::Talk && a.GetLevelIndex() == 0;
        });
        // Asserted because the iterator is dereferenced next.
        ASSERT_NE(found, assignments.end());
        // Compares the whole assignment, so the matrix, type and index of the edit must all have
        // been kept.
        EXPECT_EQ(*found, talk);
    }
    EXPECT_EQ(live.GetKeypanel(4, 1)->GetView().setupPageIndex.GetValue(), 2);
    const auto line = live.GetPartyLine(4)->GenerateModel();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->GetLocalTally().GetValue());
    EXPECT_TRUE(line->GetPortEntry(2).IsMember().GetValue()) << "members the edit did not name are kept";
    EXPECT_EQ(Alpha(live, 0, FunctionType::PartyLine, 1), "STAGE");
    EXPECT_EQ(Alpha(live, 0, FunctionType::PartyLine, 1, AlphaSize::Four), "PL02");
}

// Covers a change that the simulation neither answers nor keeps: the configuration stays as it
// was, and a log message is the trace that remains.
TEST(MockIntercomAnswers, OtherChangesAreDiscardedWithADebugLine)
{
    // Created before the client, so that it is already collecting when the change is handed over.
    OrvelTest::LogCapture log("Orvel.Bridge");
    auto mock = Started("mockdata");
    Model::IntercomConfiguration& live = mock->GetLiveConfig();
    const std::string name = live.GetIntercomName();

    Kelto::Model::IntercomConfigurationModel names;
    names.intercomNames[AlphaSize::Eight] = "NEWHALL";
    mock->AddChange(std::make_unique<OrvelComm::IntercomConfigurationChange>(names));
    mock->ApplyChanges();
    // The name is compared with the value read at the start, so the test doesn't depend on the
    // actual text.
    EXPECT_EQ(live.GetIntercomName(), name);

    const auto lines = log.Lines();
    const auto priorities = log.Priorities();
    bool logged = false;
    // Lines and priorities are parallel lists, so one index serves both. If several lines match,
    // the last one decides. With no match the flag stays false, so a missing message and one of
    // the wrong priority both fail.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find("discards IntercomConfigurationChange") != std::string::npos)
            logged = priorities[i] == Poco::Message::PRIO_DEBUG;
    EXPECT_TRUE(logged);
}

// What an apply handed over and the simulation did not keep is told once,
// for that apply: the answered kinds get their answers all the same, the
// kept ones are held, and the live configuration shows what it holds.
TEST(MockIntercomAnswers, AnApplyTellsWhatItDidNotKeep)
{
    using SetupChange = Client::SetupChange;
    using Hand = std::function<void(MockVirtualIntercomClient&)>;
    // Makes a step for the given operation, so Test and Apply share one body. The inner lambda
    // holds the operation by value because the outer parameter is gone by the time the step runs.
    const auto structure = [](OrvelComm::IntercomStructureChange::Operation operation) {
        return [operation](MockVirtualIntercomClient& mock) {
            Kelto::Model::IntercomConfigurationModel model;
            model.partyLineCount = 20;
            // Cleared before the change, so a record found afterwards is the answer to this
            // change. The expectation sits inside the step, so it holds for Test and for Apply.
            mock.GetLiveConfig().GetStatistics().ResetDataReady();
            mock.AddChange(std::make_unique<OrvelComm::IntercomStructureChange>(operation, model));
            EXPECT_NE(mock.GetLiveConfig().GetStatistics().GenerateModel(), nullptr) << "answered";
        };
    };
    const auto mapping = [](OrvelComm::FrameMappingChange::Operation operation) {
        return [operation](MockVirtualIntercomClient& mock) {
            Model::FrameTable& frames = mock.GetLiveConfig().GetFrameTable();
            Kelto::Model::FrameTableModel record = frames.GetView();
            // Differs from the address the simulation holds, so the check after the apply can tell
            // whether the edit was wrongly kept.
            record.frames.at(0).ipAddress = 0x0A010102u;
            frames.ResetFrameTableTestResult();
            mock.AddChange(std::make_unique<OrvelComm::FrameMappingChange>(operation, record));
            EXPECT_EQ(frames.GetFrameTableTestResult(), 0) << "answered";
        };
    };
    // The same new name is used here and in the step below, which sends it by another kind of
    // change. Both must be reported as the intercom name.
    const Hand name = [](MockVirtualIntercomClient& mock) {
        Kelto::Model::IntercomConfigurationModel names;
        names.intercomNames[AlphaSize::Eight] = "NEWHALL";
        mock.AddChange(std::make_unique<OrvelComm::IntercomConfigurationChange>(names));
    };
    // The name as All Changes hands it over: function 0 of the matrix names.
    const Hand nameAsFunction = [](MockVirtualIntercomClient& mock) {
        auto names = std::make_unique<Kelto::Model::FunctionListModel>(FunctionType::MatrixName);
        Kelto::Model::FunctionModel renamed(FunctionType::MatrixName, 0);
        renamed.GetAlpha(AlphaSize::Eight) = "NEWHALL";
        names->SetFunction(0, renamed);
        mock.AddChange(std::make_unique<OrvelComm::FunctionChange>(std::move(names)));
    };
    const Hand allocation = [](MockVirtualIntercomClient& mock) {
        OrvelComm::PortAllocationChange::Models records;
        auto port = std::make_unique<Kelto::Model::PortModel>(0);
        // Port 0 has channel 0 in this simulation, so 40 would be noticed if it were stored.
        port->portAllocation.channel = 40;
        records.emplace(0, std::move(port));
        mock.AddChange(std::make_unique<OrvelComm::PortAllocationChange>(std::move(records)));
    };
    // A port edit without pages: the empty vector says that no keys are changed.
    const Hand port = [](MockVirtualIntercomClient& mock) {
        auto record = std::make_unique<Kelto::Model::PortModel>(3);
        record->toneEnabled = false;
        mock.AddChange(std::make_unique<OrvelComm::PortChange>(3, std::move(record),
                                                               std::vector<std::unique_ptr<Kelto::Model::PageModel>>()));
    };
    const Hand activity = [](MockVirtualIntercomClient& mock) {
        mock.AddChange(std::make_unique<OrvelComm::KeyActivityChange>(
            2, 1, 5, OrvelComm::KeyActivityChange::Direction::Listen, true));
    };
    // One apply: the steps to run before it, the kinds it must report as not kept, and the
    // sentence for the user. An empty list goes with an empty sentence.
    struct Case {
        const char* what;
        std::vector<Hand> handed;
        std::vector<SetupChange> discarded;
        const char* told;
    };
    using Operation = OrvelComm::IntercomStructureChange::Operation;
    using MappingOperation = OrvelComm::FrameMappingChange::Operation;
    // The last row traces the rules together. Five changes are handed over. The port edit is kept
    // and so not listed, and the name comes twice but counts once, at its first place. That leaves
    // three kinds, joined by a comma and then "or".
    const Case cases[] = {
        {"kept: a port edit and a key's activity", {port, activity}, {}, ""},
        {"tests are no part of the apply", {structure(Operation::Test), mapping(MappingOperation::Test)}, {}, ""},
        {"intercom configuration", {structure(Operation::Apply)}, {SetupChange::IntercomConfiguration},
         "the simulated intercom keeps no intercom configuration; its own values are shown again"},
        {"frame mapping", {mapping(MappingOperation::Apply)}, {SetupChange::FrameMapping},
         "the simulated intercom keeps no frame mapping; its own values are shown again"},
        {"intercom name", {name}, {SetupChange::IntercomName},
         "the simulated intercom keeps no intercom name; its own values are shown again"},
        {"intercom name as a names edit", {nameAsFunction}, {SetupChange::IntercomName},
         "the simulated intercom keeps no intercom name; its own values are shown again"},
        {"port allocation", {allocation}, {SetupChange::PortAllocation},
         "the simulated intercom keeps no port allocation; its own values are shown again"},
        {"each kind once, in the order handed over", {name, port, allocation, name, structure(Operation::Apply)},
         {SetupChange::IntercomName, SetupChange::PortAllocation, SetupChange::IntercomConfiguration},
         "the simulated intercom keeps no intercom name, port allocation or intercom configuration; its own values "
         "are shown again"},
    };
    // A new client for each case, so nothing that one case discarded can show up in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto mock = Started("mockdata-tarn");
        Model::IntercomConfiguration& live = mock->GetLiveConfig();
        // Read before the steps run, because one of them tries to rename exactly this function.
        const std::string ownName = Alpha(live, 0, FunctionType::MatrixName, 0);
        for (const Hand& hand : c.handed)
            hand(*mock);
        // Ends the collection for this apply. What was discarded since the previous one is read
        // through the two getters afterwards.
        mock->ApplyChanges();
        EXPECT_EQ(mock->GetLastApplyDiscarded(), c.discarded);
        EXPECT_EQ(mock->WhatLastApplyDidNotKeep(), c.told);
        // What the simulation holds: none of the kinds it did not keep.
        EXPECT_EQ(live.GetIntercomName(), "MockIntercom-TARN");
        // The intercom name and the matrix name are read from different places, so both are
        // checked: each of the two ways to send a name could have changed just one.
        EXPECT_EQ(Alpha(live, 0, FunctionType::MatrixName, 0), ownName);
        // The structure step asked for 20 party lines; 16 is the simulation's own count.
        EXPECT_EQ(live.GetPartyLineCount(), 16);
        EXPECT_EQ(live.GetFrameTable().GetView().frames.at(0).ipAddress.GetValue(), 0x7F000001u);
        EXPECT_EQ(PortRecord(live, 0).portAllocation.channel.GetValue(), 0);
        // The next apply tells only its own.
        mock->ApplyChanges();
        // Nothing was handed over since the first apply, so the list must be replaced by an empty
        // one and not kept or added to.
        EXPECT_TRUE(mock->GetLastApplyDiscarded().empty());
        EXPECT_EQ(mock->WhatLastApplyDidNotKeep(), "");
    }
}

// Every simulated kind reports what the system requires of an intercom, so
// that nothing refuses it that would accept a matrix it connects to.
TEST(MockIntercom, EveryKindPassesTheCapabilityCheck)
{
    // Includes combined texts, since options such as trunk and ialpha change what a client reports
    // as well as the kind does.
    for (const char* text : {"mockdata", "mockdata-halvo", "mockdata-hybridhalvo", "mockdata-hybridfenda",
                             "mockdata-tarn", "mockdata-fenda", "mockdata-halvo-trunk-ialpha"}) {
        auto mock = Started(text);
        ASSERT_NE(mock, nullptr) << text;
        const auto outcome =
            Kelto::CapabilityUtility::ExecuteChecks(mock->GetLiveConfig().GetCapabilities().GetStates(), true);
        // The text is added to the message because the loop goes on after a failed EXPECT, and
        // several kinds may fail in one run.
        EXPECT_EQ(outcome.first, Kelto::CapabilityCheckResult::Passed) << text;
        // Any item returned is a failure of its own, even when the overall result is Passed, so
        // the list has to be empty for each kind.
        for (const auto& item : outcome.second)
            ADD_FAILURE() << text << ": " << item.ToString();
    }
}

} // namespace
