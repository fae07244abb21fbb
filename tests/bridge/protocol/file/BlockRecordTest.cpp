#include "file/Blocks.h"
#include "file/ConfigurationFileBlockFactory.h"
#include "file/ConfigurationFileData.h"

#include "FileTestSupport.h"
#include "TestBytes.h"

#include <gtest/gtest.h>

using namespace Kelto::File;
using IntercomDefinitions::FunctionType;
using Id = ConfigurationFileBlockIdentifier;

namespace {

class BlockRecordTest : public testing::Test {
protected:
    Kelto::Model::IntercomModel& Model() { return data.GetConfiguration(); }

    Kelto::Model::FunctionModel& Function(FunctionType type, uint16_t index)
    {
        auto& list = Model().GetOrCreateMatrix(0).GetOrCreateFunctionList(type);
        return list.SetFunction(index, Kelto::Model::FunctionModel(type, index)).first->second;
    }

    Kelto::Model::PortModel& Port(uint16_t index)
    {
        return Model().ports.emplace(index, Kelto::Model::PortModel(index)).first->second;
    }

    // The block as written, from its identifier on.
    std::string Write(Id identifier, uint16_t instance = 0)
    {
        BlockSpecificationParameters parameters;
        parameters.identifier = identifier;
        parameters.instance = instance;
        return Write(parameters);
    }

    std::string Write(const BlockSpecificationParameters& parameters)
    {
        auto block = ConfigurationFileBlockFactory::Create(parameters);
        data.LinkToConfig(*block);
        std::ostringstream out;
        written = block->Serialize(out);
        error = block->GetError();
        return out.str();
    }

    // The records of a written block that declares `records` of `size` bytes.
    std::string Records(const std::string& block, std::size_t count, std::size_t size)
    {
        return block.substr(block.size() - count * size);
    }

    // Reads a block given from its identifier on; false when refused.
    bool Read(const std::string& block)
    {
        std::istringstream in(block);
        BinaryReader reader(in);
        auto created = ConfigurationFileBlockFactory::Create(static_cast<Id>(reader.ReadUShort()));
        if (!created->DeserializeHeader(in)) {
            error = created->GetError();
            return false;
        }
        data.LinkToConfig(*created);
        const bool ok = created->DeserializeItems(in);
        error = created->GetError();
        consumed = static_cast<std::size_t>(in.tellg());
        return ok;
    }

    // Frame of one present record: identifier, N = 1, R, map byte.
    static std::string Frame(Id identifier, std::size_t size, const std::string& record)
    {
        std::string frame;
        BinaryWriter writer(frame);
        writer.WriteUShort(static_cast<uint16_t>(identifier));
        writer.WriteUShort(1);
        writer.WriteUShort(static_cast<uint16_t>(size));
        writer.WriteUChar(1);
        return frame + record;
    }

    ConfigurationFileData data;
    bool written = false;
    std::string error;
    std::size_t consumed = 0;
};

TEST_F(BlockRecordTest, PortRecordFlagsAndOneBasedFields)
{
    Function(FunctionType::Port, 0).LatchDisable() = true;
    Port(0).ifbListenDestination = 0;
    EXPECT_EQ(ToHex(Records(Write(Id::Ports), 1, 8)), "10 01 01 01 00 01 00 CE");

    ASSERT_TRUE(Read(Frame(Id::Ports, 8, Hex("0F 02 03 04 00 00 05 06"))));
    const auto& function = Model().matrices.at(0).functionLists.at(FunctionType::Port).GetFunction(0);
    EXPECT_FALSE(function.LatchDisable().GetValue());
    EXPECT_TRUE(function.IsTAVScrollable().IsSet());
    EXPECT_FALSE(function.IsTAVScrollable().GetValue());
    EXPECT_FALSE(function.IsLocalScrollable().GetValue());
    EXPECT_EQ(Model().ports.at(0).ifbListenDestination.GetValue(), 0xFFFF);
    EXPECT_EQ(Model().ports.at(0).trunkPriority.GetValue(), 4);
}

TEST_F(BlockRecordTest, TwoWireSettingsFollowTheKnownConnectionType)
{
    Port(0).portAllocation.connectionType = IntercomDefinitions::PortConnectionType::AnalogIO;
    Port(1).portAllocation.connectionType = IntercomDefinitions::PortConnectionType::TwoWire;
    const std::string record = Hex("00 01 01 01 00 01 09 EC");
    std::string frame = Frame(Id::Ports, 8, record + record);
    frame[3] = 2;
    frame[6] = 0x03;
    ASSERT_TRUE(Read(frame));
    EXPECT_EQ(Model().ports.at(0).twoWireSetting1.GetValue(), 0);
    EXPECT_FALSE(Model().ports.at(0).twoWireSetting1.IsSet());
    EXPECT_EQ(Model().ports.at(1).twoWireSetting1.GetValue(), 9);
    EXPECT_EQ(Model().ports.at(1).twoWireSetting2.GetValue(), -20);
}

TEST_F(BlockRecordTest, ListRecordsOfEmptyEntries)
{
    Function(FunctionType::IFB, 0);
    Model().ifbs.emplace(0, Kelto::Model::IFBModel(0));
    EXPECT_EQ(ToHex(Records(Write(Id::IFBs), 1, 14)), "00 00 00 1B 00 01 00 01 00 00 00 01 00 00");

    Function(FunctionType::AssignmentGroup, 0);
    const std::string group = Records(Write(Id::AssignmentGroups), 1, 811);
    EXPECT_EQ(ToHex(group.substr(0, 3)), "07 00 00");
    EXPECT_EQ(group.substr(3), std::string(808, '\0'));
    ASSERT_TRUE(Read(Frame(Id::AssignmentGroups, 811, group)));
    EXPECT_TRUE(Model().assignmentGroups.at(0).members.IsSet());
    EXPECT_TRUE(Model().assignmentGroups.at(0).members.GetValue().empty());

    Function(FunctionType::ISO, 0);
    EXPECT_EQ(ToHex(Records(Write(Id::ISOs), 1, 8)), "00 00 00 01 00 00 00 00");
    Function(FunctionType::Relay, 0);
    EXPECT_EQ(ToHex(Records(Write(Id::GPIOutputs), 1, 9)), "00 00 01 00 01 00 00 00 00");
    Function(FunctionType::UPLResource, 0);
    EXPECT_EQ(ToHex(Records(Write(Id::UPLResources), 1, 5)), "00 00 01 00 01");
}

TEST_F(BlockRecordTest, IFBDimLevels)
{
    struct Case {
        const char* field;
        uint8_t level;
    } cases[] = {{"00 1B", 255}, {"00 1E", 255}, {"01 05", 5}, {"00 0C", 12}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Read(Frame(Id::IFBs, 14, Hex(std::string("00 00 ") + c.field + " 00 00 00 00 00 00 00 00 00 00"))));
        EXPECT_EQ(static_cast<int>(Model().ifbs.at(0).GetDIMLevel().GetValue()), c.level) << c.field;
    }
    EXPECT_EQ(ToHex(Records(Write(Id::IFBs), 1, 14)).substr(6, 5), "00 0C");
}

TEST_F(BlockRecordTest, FunctionFlagsByMask)
{
    auto& tav = Function(FunctionType::PartyLine, 0).IsTAVScrollable();
    tav = false;
    std::string record = Hex("13") + std::string(260, '\0');
    ASSERT_TRUE(Read(Frame(Id::PartyLines, 261, record)));
    const auto& function = Model().matrices.at(0).functionLists.at(FunctionType::PartyLine).GetFunction(0);
    EXPECT_TRUE(function.LatchDisable().GetValue());
    EXPECT_FALSE(function.IsLocalScrollable().GetValue());
    EXPECT_FALSE(function.IsUniversalScrollable().GetValue());
    EXPECT_TRUE(function.IsKeltoScrollable().GetValue());
    EXPECT_FALSE(function.IsTAVScrollable().GetValue());
    EXPECT_EQ(ToHex(Records(Write(Id::PartyLines), 1, 261).substr(0, 1)), "13");

    ASSERT_TRUE(Read(Frame(Id::IFBs, 14, Hex("13") + std::string(13, '\0'))));
    EXPECT_TRUE(Model().matrices.at(0).functionLists.at(FunctionType::IFB).GetFunction(0).IsTAVScrollable().GetValue());
}

TEST_F(BlockRecordTest, PartyLineMapsCoverEveryPort)
{
    std::string record(261, '\0');
    record[1 + 0] = 0x08;       // talker: port 3
    record[129 + 0] = 0x20;     // listener: port 5
    ASSERT_TRUE(Read(Frame(Id::PartyLines, 261, record)));
    const auto& line = Model().partyLines.at(0);
    ASSERT_EQ(line.GetPortEntries().size(), 1024u);
    EXPECT_TRUE(line.GetPortEntry(3).IsTalker().GetValue());
    EXPECT_TRUE(line.GetPortEntry(3).IsMember().GetValue());
    EXPECT_TRUE(line.GetPortEntry(5).IsListener().GetValue());
    EXPECT_TRUE(line.GetPortEntry(7).IsMember().IsSet());
    EXPECT_FALSE(line.GetPortEntry(7).IsMember().GetValue());
    EXPECT_EQ(Records(Write(Id::PartyLines), 1, 261), record);
}

TEST_F(BlockRecordTest, ResourceEncodings)
{
    Function(FunctionType::UPLResource, 0);
    auto& resource = Model().uplResources.emplace(0, Kelto::Model::UPLResourceModel(0)).first->second;
    resource.GetReciprocal() = true;
    resource.GetInputPortIndex() = 5;
    EXPECT_EQ(ToHex(Records(Write(Id::UPLResources), 1, 5)).substr(3, 5), "80 06");
    ASSERT_TRUE(Read(Frame(Id::UPLResources, 5, Hex("00 80 00 00 01"))));
    EXPECT_TRUE(resource.GetReciprocal().GetValue());
    EXPECT_EQ(resource.GetInputPortIndex().GetValue(), 0xFFFF);

    auto& source = Model().pgmListenSources.emplace(0, Kelto::Model::PGMListenSourceModel(0)).first->second;
    EXPECT_EQ(ToHex(Records(Write(Id::PGMListenSources), 1, 8)), "FF FF 00 00 00 00 00 00");
    source.listenSource = 0;
    EXPECT_EQ(ToHex(Records(Write(Id::PGMListenSources), 1, 8)), "00 00 00 00 00 00 00 00");

    auto& dim = Model().dims.emplace(0, Kelto::Model::DIMModel(0)).first->second;
    dim.name = "ABCDEFGHIJ";
    const std::string plain = Records(Write(Id::InterPanelDims), 1, 142);
    EXPECT_EQ(plain.substr(128, 8), "ABCDEFGH");
}

TEST_F(BlockRecordTest, ExpandedDimVolumeAndMembership)
{
    struct Case {
        uint16_t volume;
        uint16_t expected;
    } cases[] = {{300, 0}, {255, 255}, {27, 27}};
    for (const auto& c : cases) {
        std::string record(332, '\0');
        record[0] = static_cast<char>(c.volume >> 8);
        record[1] = static_cast<char>(c.volume & 0xFF);
        ASSERT_TRUE(Read(Frame(Id::InterPanelDimsOver1024Ports, 332, record)));
        EXPECT_EQ(Model().dims.at(0).volume.GetValue(), c.expected) << c.volume;
        EXPECT_EQ(Model().dims.at(0).membership.GetValue().size(), 2400u);
    }
    Model().configuration.dimVolumeMaximum = 27;
    std::string record(300, '\0');
    record[1] = 30;
    ASSERT_TRUE(Read(Frame(Id::InterPanelDimsOver1024Ports, 300, record)));
    EXPECT_EQ(Model().dims.at(0).volume.GetValue(), 0);
    EXPECT_EQ(Model().dims.at(0).membership.GetValue().size(), 2144u);
    EXPECT_FALSE(Read(Frame(Id::InterPanelDimsOver1024Ports, 20, std::string(20, '\0'))));
}

TEST_F(BlockRecordTest, ExpandedForcesAndInhibitsFollowThePortCount)
{
    Model().xptfis.emplace(0, Kelto::Model::XPTFIModel(0)).first->second.force.set(1029);
    Model().configuration.portCount = 1030;
    const std::string block = Write(Id::ForcesInhibitsOver1024Ports);
    EXPECT_EQ(ToHex(block.substr(4, 2)), "01 06");
    Model().configuration.portCount = 0;
    EXPECT_EQ(ToHex(Write(Id::ForcesInhibitsOver1024Ports).substr(4, 2)), "00 04");
    // A record that announces more than the 2400 ports the model holds.
    std::string record(1004, '\xFF');
    ASSERT_TRUE(Read(Frame(Id::ForcesInhibitsOver1024Ports, 1004, record)));
    EXPECT_TRUE(Model().xptfis.at(0).force.all());
}

TEST_F(BlockRecordTest, PanelEncodings)
{
    auto& korv = Model().korv5s.emplace(0, Kelto::Model::KORV5Model(0)).first->second;
    korv.mode1Pages[0].keys[0] = Kelto::Model::FunctionAddressModel(1, FunctionType::SpecialList, 0);
    korv.mode1Pages[0].keyRestricts = std::bitset<16>((1u << 0) | (1u << 9));
    const std::string record = Records(Write(Id::KORV5s), 1, 1108);
    EXPECT_EQ(ToHex(record.substr(0, 4)), "08 08 04 10");
    EXPECT_EQ(ToHex(record.substr(12, 4)), "03 00 01 01");
    EXPECT_EQ(ToHex(record.substr(12 + 64, 2)), "01 02");

    std::string setup = record;
    setup[4] = 7;
    setup[5] = 9;
    ASSERT_TRUE(Read(Frame(Id::KORV5s, 1108, setup)));
    EXPECT_EQ(korv.setupPages[0].GetValue(), 7);
    EXPECT_EQ(korv.setupPages[2].GetValue(), 255);
    Model().tav19s.emplace(0, Kelto::Model::TAV19Model(0));
    ASSERT_TRUE(Read(Frame(Id::TAV19s, 1108, setup)));
    EXPECT_EQ(Model().tav19s.at(0).setupPages[2].GetValue(), 9);

    // Ten mode-1 pages: eight read, two passed over.
    std::string longer = record.substr(0, 12 + 8 * 68) + std::string(2 * 68, '\0') + record.substr(12 + 8 * 68);
    longer[0] = 10;
    ASSERT_TRUE(Read(Frame(Id::KORV5s, static_cast<uint16_t>(longer.size()), longer)));

    auto& tav = Model().tav4186s.emplace(0, Kelto::Model::TAV4186Model(0)).first->second;
    tav.mode1Pages[0].keyRestricts = std::bitset<8>(0x81);
    const std::string tavRecord = Records(Write(Id::TAV4186s), 1, 2268);
    EXPECT_EQ(ToHex(tavRecord.substr(0, 4)), "20 20 08 08");
    EXPECT_EQ(ToHex(tavRecord.substr(20 + 32, 1)), "81");

    auto& mirel = Model().mirel6s.emplace(0, Kelto::Model::MIREL6Model(0)).first->second;
    mirel.modes[0].keys[0] = 0;
    mirel.modes[0].keys[1] = 0x0102;
    mirel.modes[0].keys[2] = 0xFFFF;
    const std::string mirelRecord = Records(Write(Id::MIREL6s), 1, 416);
    EXPECT_EQ(ToHex(mirelRecord.substr(2, 6)), "01 00 03 01 FF FF");
    std::string zero = mirelRecord;
    zero[2] = 0;
    zero[3] = 0;
    ASSERT_TRUE(Read(Frame(Id::MIREL6s, 416, zero)));
    EXPECT_EQ(mirel.modes[0].keys[0].GetValue(), 0xFFFF);
    EXPECT_EQ(mirel.modes[0].keys[1].GetValue(), 0x0102);
}

TEST_F(BlockRecordTest, MappingTablesAndGantrelMap)
{
    for (uint16_t p = 0; p < 14; ++p) {
        Port(p);
    }
    std::string record(140, '\xFF');
    record[0] = 0;
    record[1] = 4;
    record[2] = 0;
    record[3] = 8;
    record[4 + 2 * 5] = 0;
    record[4 + 2 * 5 + 1] = 12;
    ASSERT_TRUE(Read(Frame(Id::TAV4186MappingTable, 140, record)));
    for (const auto& [index, port] : Model().ports) {
        EXPECT_TRUE(port.isTAV4186.IsSet());
        EXPECT_EQ(port.isTAV4186.GetValue(), index == 12) << index;
    }
    EXPECT_EQ(Model().tav4186Map.map.size(), 64u);

    Model().masterControllerGantrelMap.entries = {{true, 1, 2}, {false, 3, 4}};
    const std::string map = Write(Id::MCToGANTRELMCMappingTable);
    EXPECT_EQ(ToHex(map.substr(4)), "00 06 01 01 01 02 00 03 04");
    Model().masterControllerGantrelMap.entries.clear();
    ASSERT_TRUE(Read(Frame(Id::MCToGANTRELMCMappingTable, 7, Hex("01 01 02 00 03 04 09"))));
    EXPECT_EQ(Model().masterControllerGantrelMap.entries.size(), 2u);
}

TEST_F(BlockRecordTest, ColourRecords)
{
    for (uint16_t i = 0; i < 3; ++i) {
        auto& function = Function(FunctionType::Port, i);
        function.GetBackgroundColor() = 0x00FF0000;
        function.GetTextColor() = 0x00FFFFFF;
    }
    EXPECT_EQ(ToHex(Records(Write(Id::PortColors), 3, 8)),
              "00 FF 00 00 00 FF FF FF 00 FF 00 00 00 FF FF FF 00 FF 00 00 00 FF FF FF");

    Kelto::Model::IntercomModel fresh;
    Model() = fresh;
    auto& matrix = Model().GetOrCreateMatrix(0);
    matrix.GetOrCreateFunctionList(FunctionType::Port).GetBackgroundColor() = 0xA;
    matrix.GetOrCreateFunctionList(FunctionType::Port).GetTextColor() = 0xB;
    matrix.GetOrCreateFunctionList(FunctionType::IFBSL).GetBackgroundColor() = 0xC;
    matrix.GetOrCreateFunctionList(FunctionType::IFBSL).GetTextColor() = 0xD;
    const std::string record = Records(Write(Id::FunctionTypeColors), 1, 264);
    EXPECT_EQ(ToHex(record.substr(0, 32)),
              "00 00 00 0A 00 00 00 0B FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF 00 00 00 0C 00 00 00 0D");
    EXPECT_EQ(record.substr(32, 224), std::string(224, '\xFF'));
    EXPECT_EQ(record.substr(256), std::string(8, '\0'));
    EXPECT_EQ(MatrixFunctionColorBlock::GetFunctionTypeFromPositionIndex(-1), FunctionType::NotSet);
    EXPECT_EQ(MatrixFunctionColorBlock::GetFunctionTypeFromPositionIndex(10), FunctionType::AutoDial);

    EXPECT_EQ(ToHex(Records(Write(Id::MiscellaneousColors), 2, 8)), ToHex(std::string(16, '\xFF')));
    std::string systemColors = Frame(Id::MiscellaneousColors, 8, Hex("00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 04"
                                                                     " 00 00 00 05 00 00 00 06"));
    systemColors[3] = 3;
    systemColors[6] = 0x07;
    ASSERT_TRUE(Read(systemColors));
    EXPECT_EQ(Model().configuration.activeListenTextColor.GetValue(), 4u);

    // Read into an empty model: matrix 0, its list and function 5 appear.
    Model() = fresh;
    std::string portColor = Frame(Id::PortColors, 8, Hex("00 00 00 01 00 00 00 02"));
    portColor[3] = 6;
    portColor[6] = 0x20;
    ASSERT_TRUE(Read(portColor));
    EXPECT_EQ(Model().matrices.at(0).functionLists.at(FunctionType::Port).GetFunction(5).GetTextColor().GetValue(), 2u);
}

TEST_F(BlockRecordTest, NameRecords)
{
    for (const uint16_t index : {0, 998, 999}) {
        Function(FunctionType::IFB, index).GetAlpha(IntercomDefinitions::AlphaSize::Four) = "ABCDEF";
    }
    const std::string alphas = Write(Id::IFBAlphas);
    const std::string last = Records(alphas, 3, 45);
    EXPECT_EQ(last.substr(0, 7), "001ABCD");
    EXPECT_EQ(last.substr(45, 3), "999");
    EXPECT_EQ(last.substr(90, 3), "000");
    EXPECT_EQ(last.substr(97, 6), "      ");

    Function(FunctionType::Port, 0).GetDescription() = std::string(30, 'x');
    EXPECT_EQ(Records(Write(Id::PortDescriptions), 1, 24), std::string(24, 'x'));

    // Wide alphas padded with U+3000 or zero units read back without padding.
    std::string wide = "001" + Hex("41 00 00 30 00 30 00 30 00 30 00 30 00 30 00 30") +
                       Hex("42 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00") + std::string(17, '\0');
    ASSERT_TRUE(Read(Frame(Id::UNICODEPortAlphas, 52, wide)));
    const auto& port = Model().matrices.at(0).functionLists.at(FunctionType::Port).GetFunction(0);
    EXPECT_EQ(*port.GetAlpha(IntercomDefinitions::AlphaSize::EightWide), "A");
    EXPECT_EQ(*port.GetRemoteAlpha(IntercomDefinitions::AlphaSize::EightWide), "B");

    // Group descriptions go to the list of no type and are never written.
    ASSERT_TRUE(Read(Frame(static_cast<Id>(31), 24, std::string(24, 'g'))));
    EXPECT_EQ(Model().matrices.at(0).functionLists.at(FunctionType::NotSet).GetFunction(0).GetDescription().GetValue(),
              std::string(24, 'g'));
}

TEST_F(BlockRecordTest, EnhancedDescriptionHeader)
{
    for (uint16_t i = 0; i < 2000; ++i) {
        Function(FunctionType::Port, i).GetEnhancedDescription() = "E" + std::to_string(i);
    }
    BlockSpecificationParameters parameters;
    parameters.identifier = Id::EnhancedDescriptions;
    parameters.functionType = FunctionType::Port;
    parameters.firstIndex = 0;
    parameters.count = 896;
    parameters.descriptionKind = 2;
    const std::string block = Write(parameters);
    EXPECT_EQ(ToHex(block.substr(0, 12)), "00 75 00 01 E0 FF 01 00 00 07 D0 02");
    EXPECT_EQ(block.size(), 12u + 250u + 896u * 64u);

    Kelto::Model::IntercomModel fresh;
    Model() = fresh;
    std::istringstream in(block);
    BinaryReader reader(in);
    auto created = ConfigurationFileBlockFactory::Create(static_cast<Id>(reader.ReadUShort()));
    ASSERT_TRUE(created->DeserializeHeader(in));
    data.LinkToConfig(*created);
    ASSERT_TRUE(created->DeserializeItems(in));
    const auto& list = Model().matrices.at(0).functionLists.at(FunctionType::Port);
    EXPECT_EQ(list.GetFunctions().size(), 896u);
    EXPECT_EQ(list.GetFunction(895).GetEnhancedDescription().GetValue(), "E895");

    // Records of another description kind are passed over whole.
    std::string other = block;
    other[11] = 4;
    Model() = fresh;
    std::istringstream again(other + "XXXX");
    BinaryReader skip(again);
    auto kind = ConfigurationFileBlockFactory::Create(static_cast<Id>(skip.ReadUShort()));
    ASSERT_TRUE(kind->DeserializeHeader(again));
    data.LinkToConfig(*kind);
    ASSERT_TRUE(kind->DeserializeItems(again));
    EXPECT_EQ(static_cast<std::size_t>(again.tellg()), block.size());
}

TEST_F(BlockRecordTest, KeypanelRecords)
{
    auto& port = Port(0);
    Write(Id::ExtendedKeypanelData);
    const std::string record = Records(Write(Id::ExtendedKeypanelData), 1, 821);
    EXPECT_EQ(ToHex(record.substr(0, 5)), "04 00 02 01 10");
    Model().configuration.panelsPerPort = 4;
    EXPECT_EQ(Write(Id::ExtendedKeypanelData).size(), 6u + 1u + 829u);
    // Dimensions that do not fit a record leave the block without records.
    Model().configuration.keysPerPort = 300;
    EXPECT_EQ(ToHex(Write(Id::ExtendedKeypanelData)), "00 27 00 01 00 00 00");
    EXPECT_FALSE(written);
    Model().configuration.keysPerPort = 16;

    // Records of the older size have no dimensions and leave the counts alone.
    std::string older(824, '\0');
    older[4] = 0x02;   // key 0, talk level 0: function type 2
    older[6] = 0x01;   // one-based index 1
    Model().configuration.keysPerPort = 99;
    ASSERT_TRUE(Read(Frame(Id::ExtendedKeypanelData, 824, older.substr(0, 4) + older.substr(4))));
    EXPECT_EQ(Model().configuration.keysPerPort.GetValue(), 99);
    EXPECT_EQ(port.pages.size(), 4u);
    EXPECT_EQ(port.pages.at(3).GetKeys().size(), 16u);
    EXPECT_EQ(port.keypanels.size(), 4u);

    auto& panel = port.keypanels[0];
    panel.configuredType = static_cast<Kelto::KeypanelDefinitions::KeypanelType>(5);
    panel.detectedType = static_cast<Kelto::KeypanelDefinitions::KeypanelType>(7);
    port.keypanels.erase(1);
    port.keypanels.erase(2);
    port.keypanels.erase(3);
    port.defaultView = static_cast<IntercomDefinitions::PortDefaultViewMode>(2);
    EXPECT_EQ(ToHex(Records(Write(Id::KeypanelTypeInformation), 1, 16)),
              "05 01 01 01 00 00 07 00 00 00 00 00 00 00 00 00");
    // The absent panels 1 to 3 have the 16-byte record's type in the 40-byte
    // record too, which is read after it; 4 to 7 are 0.
    const std::string extended = Records(Write(Id::ExtendedKeypanelTypeInfo), 1, 40);
    EXPECT_EQ(ToHex(extended.substr(0, 16)), "00 05 00 01 00 01 00 01 00 00 00 00 00 00 00 00");
    EXPECT_EQ(ToHex(extended.substr(16, 4)), "00 07 00 00");
}

TEST_F(BlockRecordTest, KeyLabels)
{
    auto& port = Port(4);
    port.keyLabels = true;
    EXPECT_EQ(ToHex(Records(Write(Id::KeyLabels, 4), 1, 4)), "00 05 00 00");
    port.GetOrCreatePage(1).GetOrCreate(2).label = "A\xC3\xA9\xCE\xA9";
    EXPECT_EQ(ToHex(Records(Write(Id::KeyLabels, 4), 1, 14)), "00 05 00 01 01 02 41 E9 3F 20 20 20 20 20");
    const std::string wide = Records(Write(Id::UNICODEKeyLabels, 4), 1, 22);
    EXPECT_EQ(ToHex(wide.substr(6)), "41 00 E9 00 A9 03 00 30 00 30 00 30 00 30 00 30");

    // What this system writes reads back as the text it stands for.
    port.pages.clear();
    ASSERT_TRUE(Read(Frame(Id::KeyLabels, 14, Hex("00 05 00 01 01 02 41 E9 3F 20 20 20 20 20"))));
    EXPECT_EQ(port.pages.at(1).GetKey(2).label.GetValue(), "A\xC3\xA9?");
    ASSERT_TRUE(Read(Frame(Id::UNICODEKeyLabels, 22, wide)));
    EXPECT_EQ(port.pages.at(1).GetKey(2).label.GetValue(), "A\xC3\xA9\xCE\xA9");

    // An ASCII label goes out as it is, in both widths.
    port.pages.clear();
    port.GetOrCreatePage(0).GetOrCreate(7).label = "MIC 1";
    EXPECT_EQ(ToHex(Records(Write(Id::KeyLabels, 4), 1, 14)), "00 05 00 01 00 07 4D 49 43 20 31 20 20 20");
    EXPECT_EQ(ToHex(Records(Write(Id::UNICODEKeyLabels, 4), 1, 22).substr(6)),
              "4D 00 49 00 43 00 20 00 31 00 00 30 00 30 00 30");

    port.keyLabels = false;
    const std::string none = Write(Id::KeyLabels, 4);
    EXPECT_EQ(ToHex(none.substr(6)), "00");
}

TEST_F(BlockRecordTest, KeypanelSettings)
{
    Model().keypanelPasswords.emplace(0, Kelto::Model::KeypanelPasswordModel(0)).first->second.GetPassword() = "abcde";
    const std::string password = Records(Write(Id::KeypanelPasswords), 1, 34);
    EXPECT_EQ(password, "abcde" + std::string(29, '\0'));
    ASSERT_TRUE(Read(Frame(Id::KeypanelPasswords, 34, password)));
    EXPECT_EQ(Model().keypanelPasswords.at(0).GetPassword().GetValue(), "abcde");

    Model().keypanelScreensaver.GetLines()[0] = "only one line";
    std::string saver = Records(Write(Id::KeypanelScreenSaver), 1, 84);
    EXPECT_EQ(saver.substr(0, 2), "\x02\x28");
    EXPECT_EQ(saver.substr(42, 8), "Intercom");
    FileTest::SetCapabilities(Model().capabilities, {Kelto::Capability::TARN_INTERCOM});
    Model().configuration.deviceFlag1 = true;
    saver = Records(Write(Id::KeypanelScreenSaver), 1, 84);
    EXPECT_EQ(saver.substr(2, 13), "TARN Intercom");
    // One line of 40 fills the first line only; a third line is passed over.
    ASSERT_TRUE(Read(Frame(Id::KeypanelScreenSaver, 84, "\x01\x28" + std::string(40, 'L') + std::string(42, 'Z'))));
    EXPECT_EQ(Model().keypanelScreensaver.GetLines()[0].GetValue(), std::string(40, 'L'));
    EXPECT_FALSE(Model().keypanelScreensaver.GetLines()[1].IsSet());
    ASSERT_TRUE(Read(Frame(Id::KeypanelScreenSaver, 10, std::string("\x03\x02" "aabbcc" "\0\0", 10))));
    EXPECT_EQ(Model().keypanelScreensaver.GetLines()[1].GetValue(), "bb");

    auto& tally = Model().tallies.emplace(0, Kelto::Model::TallyModel(0)).first->second;
    tally.GetDisplayMode() = 1;
    tally.GetAltText() = "AB";
    const std::string mode1 = Records(Write(Id::EnhancedTallies), 1, 63);
    EXPECT_EQ(ToHex(mode1.substr(34 + 17, 8)), "00 41 00 42 00 00 00 00");
    ASSERT_TRUE(Read(Frame(Id::EnhancedTallies, 63, mode1)));
    EXPECT_EQ(tally.GetAltText().GetValue(), std::string("AB\0\0", 4));
    tally.GetDisplayMode() = 3;
    tally.GetFlashTextColor() = 77;
    const std::string mode3 = Records(Write(Id::EnhancedTallies), 1, 63);
    EXPECT_EQ(mode3.substr(34, 26), std::string(26, '\0'));
    ASSERT_TRUE(Read(Frame(Id::EnhancedTallies, 63, mode3)));
    EXPECT_EQ(tally.GetFlashTextColor().GetValue(), 77u);

    Function(FunctionType::AutoDial, 0);
    Model().autoDials.emplace(0, Kelto::Model::AutoDialModel(0)).first->second.phoneNumber = std::string(40, '5');
    const std::string shortNumbers = Records(Write(Id::AutoDials), 1, 37);
    EXPECT_EQ(shortNumbers.substr(1, 32), "<phone number too long>" + std::string(9, ' '));
    EXPECT_EQ(Records(Write(Id::AutoDials64Character), 1, 69).substr(1, 40), std::string(40, '5'));
    ASSERT_TRUE(Read(Frame(Id::AutoDials, 37, Hex("1F") + std::string(36, ' '))));
    const auto& dial = Model().matrices.at(0).functionLists.at(FunctionType::AutoDial).GetFunction(0);
    EXPECT_TRUE(dial.LatchDisable().GetValue());
    EXPECT_FALSE(dial.IsTAVScrollable().GetValue());
    EXPECT_EQ(ToHex(Records(Write(Id::AutoDials), 1, 37).substr(0, 1)), "17");
}

TEST_F(BlockRecordTest, AudioLevels)
{
    auto& port = Port(0);
    port.voxEnable = true;
    port.voxHoldTime = 130;
    port.voxThreshold = 12;
    EXPECT_EQ(ToHex(Records(Write(Id::VoxSettings), 1, 4)), "0C 82 00 00");
    ASSERT_TRUE(Read(Frame(Id::VoxSettings, 4, Hex("0C FF 00 00"))));
    EXPECT_EQ(port.voxHoldTime.GetValue(), 127);
    EXPECT_TRUE(port.voxEnable.GetValue());

    port.inputGain = IntercomDefinitions::Gain::Zero;
    EXPECT_EQ(ToHex(Records(Write(Id::InputOutputGains), 1, 2)), "C0 FF");

    // No party lines: header and an all-zero present map.
    EXPECT_EQ(ToHex(Write(Id::PartyLineGains)), "00 16 00 01 00 00 00");

    Port(6).remoteAssignmentGains = true;
    EXPECT_EQ(ToHex(Records(Write(Id::RemoteAssignmentGains, 6), 1, 4)), "00 07 00 00");
    Port(6).remoteGains[0] = {Kelto::Model::FunctionAddressModel(1, FunctionType::IFB, 9),
                              IntercomDefinitions::DIMGain::Mute};
    EXPECT_EQ(ToHex(Records(Write(Id::RemoteAssignmentGains, 6), 1, 9)), "00 07 00 01 02 00 0A 01 FF");
    ASSERT_TRUE(Read(Frame(Id::RemoteAssignmentGains, 4, Hex("00 07 00 00"))));
    EXPECT_TRUE(Port(6).remoteGains.empty());

    // Crosspoint gains follow the record size in the file.
    ASSERT_TRUE(Read(Frame(Id::CrosspointGains, 3, Hex("01 02 03"))));
    EXPECT_EQ(port.crosspointGains.GetValue(), (std::map<uint16_t, uint8_t>{{0, 1}, {1, 2}, {2, 3}}));
}

TEST_F(BlockRecordTest, NetworkPortsAndMadi)
{
    Model().configuration.portCount = 32;
    Model().configuration.cloudFramePortCount = 4;
    for (uint16_t p = 0; p < 32; ++p) {
        Port(p);
    }
    Port(27).portAllocation.connectionType = IntercomDefinitions::PortConnectionType::WAN;
    Port(28).portAllocation.cloudConnectionType = IntercomDefinitions::CloudConnectionType::PELK;
    Port(29).portAllocation.cloudConnectionType.ClearIsSet();
    const std::string pelk = Write(Id::PELKSettings);
    EXPECT_EQ(ToHex(pelk.substr(6, 4)), "00 00 00 18");
    std::string cloud = Frame(Id::PELKSettings, 91, std::string(91, '\0'));
    cloud[3] = 31;
    cloud.replace(6, 1, Hex("00 00 00 40"));
    ASSERT_TRUE(Read(cloud));
    EXPECT_TRUE(Port(30).portAllocation.cloudConnectionType.IsSet());
    EXPECT_FALSE(Port(30).portAllocation.connectionType.IsSet());

    Port(0).quenzaChannelConfig.name = std::string(300, 'q');
    Port(0).portAllocation.connectionType = IntercomDefinitions::PortConnectionType::Quenza;
    const std::string quenza = Write(Id::QUENZASettings);
    EXPECT_EQ(Records(quenza, 1, 345).substr(0, 256), std::string(256, 'q'));

    Model().madiConfigurations.emplace(0, Kelto::Model::MADIConfigurationModel(0));
    Model().madiConfigurations.emplace(1, Kelto::Model::MADIConfigurationModel(1));
    const std::string madi = Records(Write(Id::MADICardConfigurations), 2, 240);
    EXPECT_EQ(ToHex(madi.substr(0, 3)), "07 00 01");
    EXPECT_EQ(ToHex(madi.substr(240, 3)), "07 00 01");
    EXPECT_EQ(madi.substr(93, 147), std::string(147, '\0'));
    std::string tagged = Hex("02 09 03 AA BB CC 00 01 2A") + std::string(231, '\0');
    ASSERT_TRUE(Read(Frame(Id::MADICardConfigurations, 240, tagged)));
    EXPECT_EQ(Model().madiConfigurations.at(0).tag0Value.GetValue(), 0x2A);
    // Entries that claim more than the record holds end at its end.
    ASSERT_TRUE(Read(Frame(Id::MADICardConfigurations, 240, Hex("05 04 FF") + std::string(237, 7)))) << error;
}

TEST_F(BlockRecordTest, ConfigurationRecord)
{
    auto& c = Model().configuration;
    c.frameTable.frameCount = 2;
    c.frameTable.frames = {Kelto::Model::FrameModel(0), Kelto::Model::FrameModel(1)};
    c.cardTable.cardCount = 10;
    c.useInputAlphas = true;
    c.generateTalliesForInUseTrunkAssignments = false;
    c.defaultAlphaSize = IntercomDefinitions::AlphaSize::Eight;
    FileTest::SetCapabilities(Model().capabilities, {Kelto::Capability::CAN_PRESERVE_SETUP});
    c.tav4186PageCount = 8;
    const std::string block = Write(Id::IntercomConfiguration);
    const std::string record = Records(block, 1, 603);
    EXPECT_EQ(ToHex(block.substr(4, 2)), "02 5B");
    EXPECT_EQ(ToHex(record.substr(68, 4)), "00 08 00 28");
    const std::size_t bits = 132 + 4 + 20;
    EXPECT_EQ(ToHex(record.substr(bits - 2, 2)), "00 C7");
    EXPECT_EQ(static_cast<unsigned char>(record[bits + 181 / 8]) & (1 << (181 % 8)), 0);

    // A record that ends after the stored flag keeps the tail members.
    c.frameTable.frameID = 5;
    c.enableUnicodeAlphas = true;
    const std::size_t fixed = bits + 25 + 384 + 2;
    ASSERT_TRUE(Read(Frame(Id::IntercomConfiguration, fixed, record.substr(0, fixed))));
    EXPECT_EQ(c.frameTable.frameID.GetValue(), 5);
    EXPECT_FALSE(c.enableUnicodeAlphas.GetValue());
    EXPECT_EQ(c.tav4186PageCount.GetValue(), 8);
    EXPECT_EQ(Model().capabilities.GetCapabilities().at(Kelto::Capability::CAN_PRESERVE_SETUP), false);

    // Three frames into an empty frame table.
    Kelto::Model::IntercomModel fresh;
    Model() = fresh;
    std::string three = record;
    three.insert(128 + 4, std::string(2, '\0'));
    three[127] = 3;
    three.insert(three.size(), std::string(4, '\0'));
    const std::size_t tailStart = 130 + 6 + 20 + 2 + 25 + 384 + 2 + 2;
    three.insert(tailStart, std::string(2, '\0'));
    three.insert(tailStart + 8, std::string(2, '\0'));
    ASSERT_TRUE(Read(Frame(Id::IntercomConfiguration, three.size(), three)));
    EXPECT_EQ(Model().configuration.frameTable.frames.size(), 3u);
}

TEST_F(BlockRecordTest, PortAllocationTables)
{
    auto& c = Model().configuration;
    c.frameTable.frameCount = 2;
    c.frameTable.frames = {Kelto::Model::FrameModel(0), Kelto::Model::FrameModel(1)};
    c.frameTable.frames[1].portCount = 9;
    c.cardTable.cardCount = 17;
    const std::string block = Write(Id::PortAllocationTable);
    EXPECT_EQ(ToHex(block.substr(4, 2)), "0A C8");
    Kelto::Model::IntercomModel fresh;
    Model() = fresh;
    ASSERT_TRUE(Read(block));
    EXPECT_EQ(Model().configuration.frameTable.frames.size(), 8u);
    EXPECT_EQ(Model().configuration.frameTable.frameCount.GetValue(), 2);
    EXPECT_FALSE(Model().configuration.frameTable.frames[1].portCount.IsSet());
    EXPECT_TRUE(Model().configuration.frameTable.frames[7].slots.IsSet());

    FileTest::SetCapabilities(Model().capabilities, {Kelto::Capability::SKARN_INTERCOM});
    for (uint16_t p = 0; p < 64; ++p) {
        Port(p);
    }
    Model().configuration.frameTable.frameCount = 1;
    const std::string skarn = Write(Id::ExtendedPortAllocationTable2);
    EXPECT_EQ(ToHex(skarn.substr(4, 2)), "00 A8");
    std::string record = std::string(40, '\0') + Hex("03 01 04 02 05 03 0B 04");
    record[5] = 4;
    Model() = fresh;
    FileTest::SetCapabilities(Model().capabilities, {Kelto::Capability::SKARN_INTERCOM});
    ASSERT_TRUE(Read(Frame(Id::ExtendedPortAllocationTable2, record.size(), record)));
    ASSERT_EQ(Model().ports.size(), 4u);
    EXPECT_EQ(Model().ports.at(3).portAllocation.channel.GetValue(), 4);
    record[5] = 0;
    Model() = fresh;
    ASSERT_TRUE(Read(Frame(Id::ExtendedPortAllocationTable2, record.size(), record)));
    EXPECT_TRUE(Model().ports.empty());

    // Frame tables of the newer kind are passed over.
    std::string halvo = Frame(Id::HALVONetworkConfiguration, 5, "abcde");
    ASSERT_TRUE(Read(halvo));
    EXPECT_EQ(consumed, halvo.size());
}

TEST_F(BlockRecordTest, SmallBlocks)
{
    ASSERT_TRUE(Read(Frame(Id::PreferredAlphaSize, 1, "\x03")));
    EXPECT_EQ(Model().configuration.defaultAlphaSize.GetValue(), IntercomDefinitions::AlphaSize::Eight);
    EXPECT_TRUE(Model().configuration.defaultAlphaSize.IsSet());

    Model().configuration.intercomNames[IntercomDefinitions::AlphaSize::Four] = "KEEP";
    std::string name = Hex("41 42 20 20") + "SIXSIX" + "EIGHTEIG" + std::string(27, '\0');
    ASSERT_TRUE(Read(Frame(Id::IntercomName, 45, name)));
    const auto& function = Model().matrices.at(0).functionLists.at(FunctionType::MatrixName).GetFunction(0);
    EXPECT_EQ(*function.GetAlpha(IntercomDefinitions::AlphaSize::Four), "AB");
    EXPECT_EQ(Model().configuration.intercomNames.at(IntercomDefinitions::AlphaSize::Four), "KEEP");
    EXPECT_EQ(Model().configuration.intercomNames.at(IntercomDefinitions::AlphaSize::Six), "SIXSIX");
    // Written by this system, the 45-byte record reads back.
    const std::string written = Write(Id::IntercomName);
    ASSERT_TRUE(Read(written));
    EXPECT_EQ(consumed, written.size());

    // A signature block of any shape is consumed without changing the model.
    Kelto::Model::IntercomModel fresh;
    Model() = fresh;
    std::string signature = Hex("00 20 00 09 00 03 01 01") + "abcdef";
    ASSERT_TRUE(Read(signature));
    EXPECT_EQ(consumed, signature.size());
    EXPECT_TRUE(Model() == fresh);
}

TEST_F(BlockRecordTest, CollectionsWithGapsLoseNothing)
{
    Function(FunctionType::ISO, 0).GetAlpha(IntercomDefinitions::AlphaSize::Four) = "ZERO";
    Function(FunctionType::ISO, 5).GetAlpha(IntercomDefinitions::AlphaSize::Four) = "FIVE";
    const std::string block = Write(Id::ISOAlphas);
    EXPECT_EQ(ToHex(block.substr(2, 5)), "00 06 00 2D 21");
    Kelto::Model::IntercomModel fresh;
    Model() = fresh;
    ASSERT_TRUE(Read(block));
    const auto& list = Model().matrices.at(0).functionLists.at(FunctionType::ISO);
    EXPECT_EQ(list.GetFunctions().size(), 2u);
    EXPECT_EQ(*list.GetFunction(5).GetAlpha(IntercomDefinitions::AlphaSize::Four), "FIVE");

    // A record without its function (or the reverse) goes out with defaults.
    Model().isos.emplace(7, Kelto::Model::ISOModel(7)).first->second.GetSelfISO() = true;
    const std::string isos = Write(Id::ISOs);
    EXPECT_EQ(ToHex(isos.substr(2, 2)), "00 08");
    EXPECT_EQ(ToHex(isos.substr(6, 1)), "A1");
}

TEST_F(BlockRecordTest, SpecialListSlots)
{
    auto& list = Model().specialLists.emplace(0, Kelto::Model::SpecialListModel(0)).first->second;
    for (uint16_t k = 0; k < 2; ++k) {
        list.GetGenericFunctions()[k] = Kelto::Model::FunctionAddressModel(0, FunctionType::Port, k);
    }
    const std::string two = Records(Write(Id::SpecialListFunctions), 1, 22);
    EXPECT_EQ(ToHex(two.substr(0, 10)), "00 02 00 00 01 00 00 00 02 00");
    EXPECT_EQ(two.substr(10), std::string(12, '\0'));
    for (uint16_t k = 2; k < 6; ++k) {
        list.GetGenericFunctions()[k] = Kelto::Model::FunctionAddressModel(0, FunctionType::Port, k);
    }
    Write(Id::SpecialListFunctions);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("more than four"), std::string::npos);
}

} // namespace
