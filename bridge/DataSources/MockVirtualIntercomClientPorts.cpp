// The simulated intercom's ports, keypanels, keys, key activity and lists.
#include "DataSources/MockVirtualIntercomClient.h"

#include "Model/IntercomConfiguration.h"

#include "model/records/KeypanelModels.h"
#include "model/records/ListModels.h"
#include "model/records/PortModel.h"

#include <array>
#include <vector>

namespace OrvelBridge {

using FunctionType = IntercomDefinitions::FunctionType;
using IntercomDefinitions::CloudConnectionType;
using IntercomDefinitions::PortConnectionType;
using Kelto::KeypanelDefinitions::KeypanelType;
using Kelto::Model::KeyAssignmentModel;
using Kelto::Model::KeyModel;
using Kelto::Model::KeypanelModel;
using Kelto::Model::PortModel;

namespace {

// Main panel and up to three expansion panels of ports 0 to 49 (0: no
// panel); later ports have type 1 and no expansion.
struct PanelRow {
    uint16_t main;
    std::vector<uint16_t> expansions;
};

const std::array<PanelRow, 50>& PanelTable()
{
    static const std::array<PanelRow, 50> table = {{
        {10, {11, 11}},     {13, {14}},        {15, {16, 16, 16}}, {17, {18}},       {31, {32, 33}},
        {35, {36, 37}},     {39, {40}},        {41, {42}},         {43, {44}},       {0, {}},
        {52, {53, 54}},     {55, {}},          {64, {65, 66}},     {68, {69, 70}},   {72, {73, 74, 75}},
        {76, {77, 78}},     {80, {81}},        {84, {85}},         {88, {89, 90, 91}}, {92, {93}},
        {96, {97, 98}},     {100, {101, 102}}, {103, {}},          {104, {105, 106}}, {107, {}},
        {109, {110, 111}},  {113, {114, 115}}, {117, {118, 119}},  {121, {122}},     {123, {124}},
        {125, {126}},       {127, {128}},      {129, {130}},       {131, {132}},     {0, {}},
        {133, {134, 135}},  {137, {138}},      {139, {140}},       {149, {150, 151}}, {152, {}},
        {153, {154, 155}},  {167, {168, 169}}, {171, {172}},       {173, {174, 175, 176}}, {177, {178}},
        {181, {182, 183}},  {185, {186, 187}}, {189, {}},          {12, {}},         {0, {}},
    }};
    return table;
}

// Ports 0 to 2 with device panels: a 16-key panel with two expansions, a
// 32-key panel with one, a desktop panel.
const std::array<PanelRow, 3>& DevicePanelTable()
{
    static const std::array<PanelRow, 3> table = {{
        {Kelto::KeypanelDefinitions::KP_PANEL14_193, {Kelto::KeypanelDefinitions::KP_EXPX16_197, Kelto::KeypanelDefinitions::KP_EXPX16_197}},
        {Kelto::KeypanelDefinitions::KP_PANEL16_201, {Kelto::KeypanelDefinitions::KP_EXP_UP16_202}},
        {Kelto::KeypanelDefinitions::KP_PANEL8_209, {}},
    }};
    return table;
}

} // namespace

void MockVirtualIntercomClient::PopulatePorts()
{
    const uint16_t ports = GetPortCount();
    const Model::FrameTable& frames = GetLiveConfig().GetFrameTable();
    for (uint16_t i = 0; i < ports; ++i) {
        PortModel port(i);
        if (frames.IsPortInCloudFrame(i)) {
            CloudConnectionType cloud = CloudConnectionType::PELK;
            if (i == 66 || i == 67)
                cloud = CloudConnectionType::WebRTC;
            else if (i == 68 || i == 69)
                cloud = CloudConnectionType::NDI;
            port.portAllocation.cloudConnectionType = cloud;
            port.portAllocation.reserved = (i % 2) == 1;
        } else {
            PortConnectionType type = PortConnectionType::Quenza;
            if (i == 10 || i == 11)
                type = PortConnectionType::TwoWire;
            else if (i == 18 || i == 19)
                type = PortConnectionType::Unknown;
            port.portAllocation.connectionType = type;
            port.portAllocation.channel = static_cast<uint8_t>(i);
        }
        FillPortRecord(port);
        GetLiveConfig().OnPortModelDataReceived(i, &port);
    }
}

void MockVirtualIntercomClient::FillPortRecord(PortModel& port) const
{
    const uint16_t i = port.GetFunctionIndex();
    port.gpInputs = std::vector<bool>{false};
    port.gpOutputs = std::vector<bool>{false};
    Kelto::Model::GainMap crosspoints;
    for (uint16_t other = 0; other < GetPortCount(); ++other)
        crosspoints[other] = 0;
    port.crosspointGains = crosspoints;
    Kelto::Model::GainMap partyLines;
    for (uint16_t line = 0; line < _configuration.partyLineCount.GetValue(); ++line)
        partyLines[line] = 0;
    port.partyLineGains = partyLines;
    port.defaultView = static_cast<IntercomDefinitions::PortDefaultViewMode>(i & 1);
    for (Property<bool>* option :
         {&port.setupPageRestrict, &port.toneEnabled, &port.keypanelPrivacy, &port.braskDialOutRestrict,
          &port.keyLabels, &port.doNotInterrupt, &port.priorityCallMinimumVolumeEnabled, &port.keypanelMirroring,
          &port.remoteAssignmentGains, &port.testTone, &port.isConnected})
        *option = true;
    port.portIsBRASK = false;
    port.isTrunk = false;
    port.isTAV4186 = false;
    port.priorityCallMinimumVolume = 6;
    port.inputGain = IntercomDefinitions::Gain::Zero;
    // (i + 152) modulo 256 leaves the valid gain codes 152 to 232 from port
    // 81 on; wrapping inside that range gives the same value below it.
    port.outputGain = static_cast<IntercomDefinitions::Gain>(152 + i % 81);
}

void MockVirtualIntercomClient::PopulateKeypanels()
{
    const auto& table = PanelTable();
    for (uint16_t port = 0; port < GetPortCount(); ++port) {
        const PanelRow fallback{Kelto::KeypanelDefinitions::KP_NONE, {}};
        const PanelRow& row = _devicePanels && port < DevicePanelTable().size() ? DevicePanelTable()[port]
                              : port < table.size()                          ? table[port]
                                                                             : fallback;
        for (uint16_t position = 0; position < GetKeypanelCount(); ++position) {
            KeypanelModel panel;
            if (position == 0) {
                panel.configuredType = static_cast<KeypanelType>(row.main);
                panel.setupPageIndex = 0;
            } else if (position - 1u < row.expansions.size()) {
                panel.configuredType = static_cast<KeypanelType>(row.expansions[position - 1u]);
                panel.setupPageIndex = static_cast<uint8_t>(position);
            } else {
                panel.configuredType = Kelto::KeypanelDefinitions::KP_NONE;
                panel.setupPageIndex = 15;
            }
            panel.detectedType = static_cast<KeypanelType>(0);
            GetLiveConfig().OnKeypanelModelDataReceived(port, static_cast<uint8_t>(position), &panel);
        }
    }
}

void MockVirtualIntercomClient::PopulateSetupPages()
{
    // The kinds with entries, each with its own running index.
    struct Kind {
        FunctionType type;
        uint16_t count;
        uint16_t next;
    };
    std::vector<Kind> cycle;
    for (FunctionType type : {FunctionType::Port, FunctionType::PartyLine, FunctionType::IFB, FunctionType::IFBSL,
                              FunctionType::SpecialList, FunctionType::ISO, FunctionType::UPLResource}) {
        const uint16_t count = GetResourceCount(type);
        if (count > 0)
            cycle.push_back({type, count, 0});
    }
    if (cycle.empty())
        return;
    std::size_t current = 0;
    unsigned flags = 15;
    for (uint16_t port = 0; port < GetPortCount(); ++port)
        for (uint16_t page = 0; page < GetSetupPageCount(); ++page)
            for (uint16_t key = 0; key < GetKeyCount(); ++key) {
                KeyModel record;
                for (uint16_t level = 0; level < _configuration.talkLevels.GetValue(); ++level) {
                    Kind& kind = cycle[current];
                    KeyAssignmentModel talk(IntercomDefinitions::KeypanelLayerDirection::Talk,
                                            static_cast<uint8_t>(level));
                    talk.SetMatrixIndex(0);
                    talk.SetFunctionType(kind.type);
                    talk.SetFunctionIndex(kind.next);
                    record.GetKeyAssignments().push_back(talk);
                    kind.next = static_cast<uint16_t>((kind.next + 1) % kind.count);
                    current = (current + 1) % cycle.size();
                }
                KeyAssignmentModel listen(IntercomDefinitions::KeypanelLayerDirection::Listen, 0);
                listen.SetMatrixIndex(0);
                listen.SetFunctionType(FunctionType::SPCL);
                listen.SetFunctionIndex(7);
                record.GetKeyAssignments().push_back(listen);
                record.label = std::string("TEST");
                record.talkLatchDisabled = (flags & 1u) != 0;
                record.listenLatchDisabled = (flags & 2u) != 0;
                record.talkRestrict = (flags & 4u) != 0;
                record.listenRestrict = (flags & 8u) != 0;
                flags = flags == 0 ? 15 : flags - 1;
                GetLiveConfig().OnKeyModelDataReceived(port, static_cast<uint8_t>(page), static_cast<uint8_t>(key),
                                                       &record);
            }
}

void MockVirtualIntercomClient::PopulateKeyActivity()
{
    unsigned counter = 0;
    for (uint16_t port = 0; port < GetPortCount(); ++port)
        for (uint16_t panel = 0; panel < GetKeypanelCount(); ++panel)
            for (uint16_t key = 0; key < GetKeyCount(); ++key, ++counter) {
                Property<bool> talk;
                Property<bool> listen;
                talk = counter > 0 && counter % 4 == 0;
                listen = counter > 0 && counter % 3 == 0;
                GetLiveConfig().OnKeyActivityDataReceived(port, static_cast<uint8_t>(panel), static_cast<uint8_t>(key),
                                                          talk, listen);
            }
}

void MockVirtualIntercomClient::PopulatePartyLines()
{
    const uint16_t ports = GetPortCount();
    for (uint16_t i = 0; i < _configuration.partyLineCount.GetValue(); ++i) {
        Kelto::Model::PartyLineModel line(i);
        for (uint16_t j = 0; j < ports; ++j) {
            const bool member = j <= i;
            auto& entry = line.GetPortEntry(j);
            entry.IsMember() = member;
            // A member talks or listens, as on a matrix.
            const bool talker = member && (i % 2) == (j % 2);
            entry.IsTalker() = talker;
            entry.IsListener() = member && (!talker || (i + j) % 3 == 0);
            entry.IsTalkerActive() = member && (i + j) % 4 == 0;
            entry.IsListenerActive() = member && (i + j) % 5 == 0;
        }
        line.GetLocalTally() = true;
        line.GetTrunkTally() = true;
        GetLiveConfig().OnPartyLineModelDataReceived(i, &line);
    }
}

void MockVirtualIntercomClient::PopulateSpecialLists()
{
    using Kelto::Model::FunctionAddressModel;
    for (uint16_t i = 0; i < _configuration.specialListCount.GetValue(); ++i) {
        Kelto::Model::SpecialListModel list(i);
        for (uint16_t j = 0; j < GetPortCount(); ++j)
            list.GetPortParticipationList()[j] = j >= i;
        list.GetGenericFunctions()[0] = FunctionAddressModel(0, FunctionType::Relay, 1);
        list.GetGenericFunctions()[1] = FunctionAddressModel(0, FunctionType::Relay, 2);
        list.GetGenericFunctions()[2] = FunctionAddressModel(0, FunctionType::SPCL, 0);
        list.GetGenericFunctions()[3] = FunctionAddressModel(0, FunctionType::SPCL, 0);
        GetLiveConfig().OnSpecialListModelDataReceived(i, &list);
    }
}

void MockVirtualIntercomClient::PopulateIFBs()
{
    const uint16_t ports = GetPortCount();
    if (ports == 0)
        return;
    for (uint16_t i = 0; i < _configuration.ifbCount.GetValue(); ++i) {
        Kelto::Model::IFBModel ifb(i);
        ifb.GetInputPortIndex() = static_cast<uint16_t>((i + 10) % ports);
        if (i < ports) {
            ifb.GetOutputPortIndex() = i;
            ifb.GetListenSourceIndex() = static_cast<uint16_t>(ports - i - 1);
        }
        const auto dim = static_cast<IntercomDefinitions::DIMGain>(i + 7);
        if (i + 7 < 255 && IntercomDefinitions::IsValidDIMGain(dim))
            ifb.GetDIMLevel() = dim;
        ifb.GetRemoteTally() = true;
        GetLiveConfig().OnIFBModelDataReceived(i, &ifb);
    }
}

void MockVirtualIntercomClient::PopulateIFBSpecialLists()
{
    for (uint16_t i = 0; i < _configuration.ifbSpecialListCount.GetValue(); ++i) {
        Kelto::Model::IFBSpecialListModel list(i);
        for (uint16_t j = 0; j < _configuration.ifbCount.GetValue(); ++j)
            list.GetIFBParticipationList()[j] = j >= i;
        list.GetRemoteTally() = true;
        if (i + 5 < GetPortCount())
            list.GetListenSourcePortIndex() = static_cast<uint16_t>(i + 5);
        GetLiveConfig().OnIFBSpecialListModelDataReceived(i, &list);
    }
}

void MockVirtualIntercomClient::PopulateAssignmentGroups()
{
    constexpr FunctionType types[] = {FunctionType::Port,  FunctionType::PartyLine, FunctionType::IFB,
                                      FunctionType::SpecialList, FunctionType::IFBSL, FunctionType::Relay,
                                      FunctionType::ISO,   FunctionType::UPLResource};
    for (uint16_t i = 0; i < _configuration.assignmentGroupCount.GetValue(); ++i) {
        Kelto::Model::AssignmentGroupModel group(i);
        std::vector<Kelto::Model::AssignmentGroupMember> members;
        // Member j may name an index past its list's count, as a real
        // matrix's group can; the client copes with such a reference.
        for (uint16_t j = 0; j <= i; ++j)
            members.emplace_back(0, types[j % 8], j);
        group.members = members;
        group.memberOnlyScrollEnable = (i % 2) == 0;
        GetLiveConfig().OnAssignmentGroupModelDataReceived(i, &group);
    }
}

} // namespace OrvelBridge
