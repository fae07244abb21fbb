// Panel families, keypanel types, per-port answers, frame mapping flags and
// the licence and machine answers, fed to the copy as a matrix sends them.

#include "CommLogCapture.h"
#include "CopyTestSupport.h"
#include "comm/Intercom.h"

#include "messages/Messages.h"
#include "messages/Messages2.h"

#include <gtest/gtest.h>

#include <functional>

using CopyTest::Body;
using Kelto::MachineDefinitions::MachineType;
using OrvelComm::Intercom;
using OrvelTest::CommLogCapture;

namespace {

using CopyTest::Answer;

// A key of a panel setup page: matrix, function type and index.
Body& PanelKey(Body& body, uint8_t matrix, uint8_t type, uint16_t index)
{
    return body.U8(matrix).U8(static_cast<uint8_t>((type << 4) | ((index >> 8) & 0x0F))).U8(static_cast<uint8_t>(index));
}

template <class Model>
struct PanelEvents {
    template <class Event>
    explicit PanelEvents(Event& event)
        : handle(event.Subscribe([this](unsigned short index, const Model& record) { raised.emplace_back(index, record); }))
    {
    }
    std::vector<std::pair<unsigned, Model>> raised;
    std::shared_ptr<void> handle;
};

} // namespace

// The three panel families share one pattern: each answer raises one record
// per panel, with the entry in the pages of the mode asked for (mode 1 its
// own pages and first slot property, any other mode the mode-0 ones).
TEST(CopyPanelUpdates, PanelFamiliesFillThePagesOfTheirMode)
{
    Intercom intercom(0, 0);
    auto& configuration = intercom.GetConfig();
    PanelEvents<Kelto::Model::TAV19Model> tav19(configuration.GetTAV19DataReceived());
    PanelEvents<Kelto::Model::KORV5Model> korv5(configuration.GetKORV5DataReceived());
    PanelEvents<Kelto::Model::TAV4186Model> tav4186(configuration.GetTAV4186DataReceived());

    // KORV5 assignments: panel 3, mode 1, pages 2 and 3 of two keys each.
    Kelto::Message::KORV5AssignmentRequest korv5Keys;
    korv5Keys.SetKORV5Index(3);
    korv5Keys.SetKORV5Mode(1);
    korv5Keys.SetRange(2, 2);
    korv5Keys.SetKORV5KeyCount(2);
    Body keys;
    PanelKey(keys, 1, 2, 0x123);
    PanelKey(keys, 0, 1, 7);
    PanelKey(keys, 0, 1, 8);
    PanelKey(keys, 0, 1, 9);
    intercom.HandleReceivedMessage(Answer(korv5Keys, keys).get());
    ASSERT_EQ(korv5.raised.size(), 1u);
    EXPECT_EQ(korv5.raised[0].first, 3u);
    const auto& korv5Record = korv5.raised[0].second;
    EXPECT_EQ((*korv5Record.mode1Pages[2].keys[0]).GetFunctionIndex(), 0x123);
    EXPECT_EQ((*korv5Record.mode1Pages[3].keys[1]).GetFunctionIndex(), 9);
    EXPECT_FALSE(korv5Record.mode0Pages[2].keys[0].IsSet());

    // TAV19 page maps: panels 4 and 5, mode 0, two slots each.
    Kelto::Message::TAV19PageMapRequest map;
    map.SetRange(4, 2);
    map.SetTAVMode(0);
    map.SetTAV19PanelCount(2);
    intercom.HandleReceivedMessage(Answer(map, Body().U8(1).U8(2).U8(3).U8(4)).get());
    ASSERT_EQ(tav19.raised.size(), 4u);
    EXPECT_EQ(tav19.raised[3].first, 5u);
    EXPECT_EQ(*tav19.raised[3].second.setupPages[2 * 1 + 1], 4); // slot 1, mode-0 property
    EXPECT_FALSE(tav19.raised[3].second.setupPages[2 * 1].IsSet());

    // TAV4186 key restrictions: panel 0, mode 1, two pages of eight keys.
    Kelto::Message::TAV4186KeyRestrictRequest restricts;
    restricts.SetRange(0, 1);
    restricts.SetTAVMode(1);
    restricts.SetTAV4186PageCount(2);
    restricts.SetTAV4186KeyCount(8);
    intercom.HandleReceivedMessage(Answer(restricts, Body().U8(0x81).U8(0x00)).get());
    ASSERT_EQ(tav4186.raised.size(), 2u);
    EXPECT_EQ((*tav4186.raised[0].second.mode1Pages[0].keyRestricts).to_ulong(), 0x81u);
    EXPECT_TRUE((*tav4186.raised[1].second.mode1Pages[1].keyRestricts).none());
    EXPECT_FALSE(tav4186.raised[1].second.mode0Pages[1].keyRestricts.IsSet());

    // KORV5 page locks: panel 1, mode 0, three pages.
    korv5.raised.clear();
    Kelto::Message::KORV5PageLockRequest locks;
    locks.SetRange(1, 1);
    locks.SetKORV5Mode(0);
    locks.SetKORV5PageCount(3);
    intercom.HandleReceivedMessage(Answer(locks, Body().U8(0x05)).get());
    ASSERT_EQ(korv5.raised.size(), 3u);
    EXPECT_TRUE(*korv5.raised[0].second.mode0Pages[0].pageLock);
    EXPECT_FALSE(*korv5.raised[1].second.mode0Pages[1].pageLock);
    EXPECT_TRUE(*korv5.raised[2].second.mode0Pages[2].pageLock);
}

TEST(CopyPanelUpdates, MIREL6SetupAndModeRestricts)
{
    Intercom intercom(0, 0);
    PanelEvents<Kelto::Model::MIREL6Model> mirel(intercom.GetConfig().GetMIRELDataReceived());
    Kelto::Message::MIREL6SetupRequest setup;
    setup.SetRange(4, 2);
    setup.SetMIRELMode(2);
    intercom.HandleReceivedMessage(Answer(setup, Body().U8(1).U8(3)).get());
    Kelto::Message::MIRELModeRestrictRequest restricts;
    restricts.SetRange(4, 1);
    intercom.HandleReceivedMessage(Answer(restricts, Body().U8(0xFD)).get());
    ASSERT_EQ(mirel.raised.size(), 3u);
    EXPECT_EQ(mirel.raised[1].first, 5u);
    EXPECT_EQ(*mirel.raised[1].second.modes[2].activePage, 3);
    EXPECT_FALSE(mirel.raised[1].second.modes[0].activePage.IsSet());
    EXPECT_EQ((*mirel.raised[2].second.modeRestricts).to_ulong(), 0x05u) << "three modes, three bits";

    // Mode 2 numbers its keys from 1.
    Kelto::Message::MIREL6AssignmentRequest keys;
    keys.SetMIRELIndex(4);
    keys.SetMIRELMode(2);
    Body body;
    for (uint16_t key = 0; key < 64; ++key) {
        body.U16(static_cast<uint16_t>(key + 1));
    }
    intercom.HandleReceivedMessage(Answer(keys, body).get());
    ASSERT_EQ(mirel.raised.size(), 4u);
    auto record = mirel.raised[3].second;
    EXPECT_EQ(**record.FindKey(2, 0, 0), 0);
    EXPECT_EQ(**record.FindKey(2, 3, 15), 63);
}

TEST(CopyPanelUpdates, KeypanelTypeAnswersSetTheirOwnField)
{
    struct Row {
        const char* what;
        std::function<std::unique_ptr<Kelto::KeltoMessage>(const Body&)> answer;
        int typeBytes;
        bool configured;
    };
    auto make = [](auto request) {
        return [request](const Body& body) mutable {
            request.SetRange(10, 2);
            request.SetKeypanelCount(2);
            return Answer(request, body);
        };
    };
    for (const auto& row : std::vector<Row>{
             {"configured, one byte", make(Kelto::Message::ConfigurableKeypanelTypeRequestExtended()), 1, true},
             {"configured, two bytes", make(Kelto::Message::ConfigurableKeypanelTypeRequestExtended2()), 2, true},
             {"detected, one byte", make(Kelto::Message::KeypanelTypeRequestExtended()), 1, false},
             {"detected, two bytes", make(Kelto::Message::KeypanelTypeRequestExtended2()), 2, false},
         }) {
        SCOPED_TRACE(row.what);
        Intercom intercom(0, 0);
        std::vector<std::string> raised;
        auto handle = intercom.GetConfig().GetKeypanelModelReceived().Subscribe(
            [&](unsigned short port, unsigned char panel, const Kelto::Model::KeypanelModel* record) {
                const auto& set = row.configured ? record->configuredType : record->detectedType;
                const auto& other = row.configured ? record->detectedType : record->configuredType;
                EXPECT_FALSE(other.IsSet());
                raised.push_back(std::to_string(port) + "/" + std::to_string(panel) + "=" +
                                 std::to_string(static_cast<int>(*set)));
            });
        Body body;
        for (uint16_t type : {20, 21, 22, 23}) {
            row.typeBytes == 2 ? body.U16(type) : body.U8(static_cast<uint8_t>(type));
        }
        intercom.HandleReceivedMessage(row.answer(body).get());
        EXPECT_EQ(raised, (std::vector<std::string>{"10/0=20", "10/1=21", "11/0=22", "11/1=23"}));
    }
}

TEST(CopyPanelUpdates, PortAnswersRaiseOneRecordPerPortWithTheirField)
{
    struct Row {
        const char* what;
        std::unique_ptr<Kelto::KeltoMessage> answer;
        std::function<std::string(const Kelto::Model::PortModel&)> field;
        std::vector<std::string> expected;
    };
    auto ranged = [](auto request, uint16_t start, uint16_t count, const Body& body) {
        request.SetRange(start, count);
        return Answer(request, body);
    };
    std::vector<Row> rows;
    rows.push_back({"do not interrupt (bits)", ranged(Kelto::Message::DoNotInterruptRequest(), 8, 3, Body().U8(0x05)),
                    [](const auto& r) { return std::to_string(*r.doNotInterrupt); },
                    {"8:1", "9:0", "10:1"}});
    rows.push_back({"volume priority minimum (bytes)",
                    ranged(Kelto::Message::VolumePriorityMinimumRequest(), 0, 2, Body().U8(4).U8(9)),
                    [](const auto& r) { return std::to_string(*r.priorityCallMinimumVolume); },
                    {"0:4", "1:9"}});
    rows.push_back({"IFB priority (table of nibbles)",
                    ranged(Kelto::Message::IFBPriorityRequest(), 0, 3, Body().U8(0x53).U8(0x0A)),
                    [](const auto& r) { return std::to_string(*r.ifbPriority); },
                    {"0:3", "1:5", "2:10"}});
    rows.push_back({"poll delay (table of 16-bit values)",
                    ranged(Kelto::Message::PollDelayRequest(), 65534, 2, Body().U16(500).U16(1)),
                    [](const auto& r) { return std::to_string(*r.pollDelay); },
                    {"65534:500", "65535:1"}});
    for (auto& row : rows) {
        SCOPED_TRACE(row.what);
        Intercom intercom(0, 0);
        std::vector<std::string> raised;
        auto handle = intercom.GetConfig().GetPortModelReceived().Subscribe(
            [&](unsigned short port, Kelto::Model::PortModel* record) {
                EXPECT_EQ(record->GetFunctionIndex(), port);
                raised.push_back(std::to_string(port) + ":" + row.field(*record));
            });
        intercom.HandleReceivedMessage(row.answer.get());
        EXPECT_EQ(raised, row.expected);
    }
}

TEST(CopyPanelUpdates, FrameMappingFlagsNeedTheirCapabilities)
{
    using Table = Kelto::Model::FrameTableModel;
    struct Row {
        const char* what;
        std::set<int> capabilities;
        uint16_t flags;
        Table::RedundancyMode redundancy;
        Table::RedundancyFailoverMode failover;
        bool nat;
    };
    for (const auto& row : std::vector<Row>{
             {"one to one, automatic, behind NAT", {187, 197}, 0x0F, Table::RedundancyMode::OneToOne,
              Table::RedundancyFailoverMode::Auto, true},
             {"intelligent, manual", {187, 197}, 0x01, Table::RedundancyMode::Intelligent,
              Table::RedundancyFailoverMode::Manual, false},
             {"flags without the capabilities", {}, 0x0F, Table::RedundancyMode::None,
              Table::RedundancyFailoverMode::Manual, false},
         }) {
        SCOPED_TRACE(row.what);
        Intercom intercom(0, 0);
        intercom.HandleReceivedMessage(CopyTest::CapabilityAnswer(row.capabilities).get());
        std::vector<Table> tables;
        auto handle = intercom.GetConfig().GetFrameDataReceived().Subscribe(
            [&](const Table* table) { tables.push_back(*table); });
        Kelto::Message::FrameMappingRequest request;
        request.SetSupportRedundancy(true);
        request.SetSupportHalvoFrameIsBehindNAT(true);
        Body body;
        body.U8(0).U16(row.flags);
        for (int frame = 0; frame < 2; ++frame) {
            for (int controller = 0; controller < 2; ++controller) {
                body.U32(0x0A000010u + static_cast<uint32_t>(frame * 2 + controller));
                for (int i = 0; i < 6; ++i) {
                    body.U8(static_cast<uint8_t>(i));
                }
            }
            body.U8(0x03);
        }
        intercom.HandleReceivedMessage(Answer(request, body).get());
        ASSERT_EQ(tables.size(), 1u);
        EXPECT_EQ(*tables[0].redundancy, row.redundancy);
        EXPECT_EQ(*tables[0].redundancyFailover, row.failover);
        EXPECT_EQ(*tables[0].isBehindNat, row.nat);
        EXPECT_EQ(tables[0].frames.size(), 2u);
        EXPECT_EQ(tables[0].redundantFrames.size(), 2u);
        EXPECT_EQ(intercom.GetConfig().GetFrameAndPortMapping().GetFrameCount(), 2u);
    }
}

TEST(CopyPanelUpdates, LicenceAnswersGoToTheActiveOrStandbyFrame)
{
    Intercom intercom(0, 0);
    std::vector<Kelto::Model::FrameTableModel> tables;
    auto handle = intercom.GetConfig().GetFrameDataReceived().Subscribe(
        [&](const Kelto::Model::FrameTableModel* table) { tables.push_back(*table); });
    for (bool standby : {false, true}) {
        Kelto::Message::LicenseInfoRequest request;
        request.SetFrameIndex(2);
        request.SetIsStandby(standby);
        intercom.HandleReceivedMessage(Answer(request, Body().U16(0x0009).U16(128).U16(64)).get());
    }
    Kelto::Message::LicensedPortRequest ports;
    ports.SetIncludePELKPortCounts(true);
    intercom.HandleReceivedMessage(Answer(ports, Body().U16(32).U16(48).U16(4).U16(8)).get());

    // More frames than can be numbered: the first 256 are kept.
    CommLogCapture log;
    ports.SetIncludePELKPortCounts(false);
    Body many;
    for (int frame = 0; frame < 300; ++frame) {
        many.U16(16);
    }
    intercom.HandleReceivedMessage(Answer(ports, many).get());
    ASSERT_EQ(tables.size(), 4u);
    EXPECT_EQ(tables[3].frames.size(), 256u);
    EXPECT_EQ(tables[3].frames.back().GetIndex(), 255);
    EXPECT_EQ(log.Count("300 frames"), 1u);

    ASSERT_EQ(tables.size(), 4u);
    ASSERT_EQ(tables[0].frames.size(), 1u);
    EXPECT_TRUE(tables[0].redundantFrames.empty());
    EXPECT_EQ(tables[0].frames[0].GetIndex(), 2);
    EXPECT_EQ(*tables[0].frames[0].license.portCount, 128);
    EXPECT_EQ(*tables[0].frames[0].license.pelk64PortCount, 64);
    ASSERT_EQ(tables[1].redundantFrames.size(), 1u);
    EXPECT_TRUE(tables[1].frames.empty());
    ASSERT_EQ(tables[2].frames.size(), 2u);
    EXPECT_EQ(*tables[2].frames[1].license.presumedPortCount, 48);
    EXPECT_EQ(*tables[2].frames[1].license.presumedPelkPortCount, 8);
}

TEST(CopyPanelUpdates, MachineAnswersReachPortsAndFrames)
{
    CommLogCapture log;
    Intercom intercom(0, 0);
    std::vector<std::string> raised;
    auto ports = intercom.GetConfig().GetPortModelReceived().Subscribe(
        [&](unsigned short port, Kelto::Model::PortModel* record) {
            raised.push_back("port " + std::to_string(port) +
                             (record->isConnected.IsSet() ? (*record->isConnected ? " up" : " down") : "") +
                             (record->version.IsSet() ? " " + *record->version : ""));
        });
    auto frames = intercom.GetConfig().GetFrameDataReceived().Subscribe([&](const Kelto::Model::FrameTableModel* table) {
        for (const auto& frame : table->frames) {
            raised.push_back("frame " + std::to_string(frame.GetIndex()) + " " + *frame.versions.version);
        }
        for (const auto& frame : table->redundantFrames) {
            raised.push_back("standby " + std::to_string(frame.GetIndex()) + (*frame.connected ? " up" : " down"));
        }
    });

    auto status = [&](MachineType type, uint16_t start, const Body& body, uint16_t count) {
        Kelto::Message::MachineStatusRequest request;
        request.SetMachineType(type);
        request.SetRange(start, count);
        intercom.HandleReceivedMessage(Answer(request, body).get());
    };
    auto version = [&](MachineType type, uint16_t index, const std::string& text) {
        Kelto::Message::MachineVersionRequest request;
        request.SetMachineType(type);
        request.SetFunctionIndex(index);
        Body body;
        body.Text(text, text.size()).U8(0);
        intercom.HandleReceivedMessage(Answer(request, body).get());
    };
    status(MachineType::PortDevice, 30, Body().U8(0x80).U8(0x00), 2);
    status(MachineType::RedundantFrame, 254, Body().U8(0x80).U8(0x00).U8(0x80), 3);
    version(MachineType::PortDevice, 12, "1.2");
    version(MachineType::Frame, 3, "4.5");
    version(MachineType::Frame, 259, "9.9");
    EXPECT_EQ(raised, (std::vector<std::string>{"port 30 up", "port 31 down", "standby 254 up", "standby 255 down",
                                                "port 12 1.2", "frame 3 4.5"}));
    // Frames are numbered 0 to 255: a larger number names no frame.
    EXPECT_EQ(log.Count("frame 256"), 1u);
    EXPECT_EQ(log.Count("frame 259"), 1u);
}
