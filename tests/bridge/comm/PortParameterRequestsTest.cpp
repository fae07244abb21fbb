#include "RequestCases.h"
#include "comm/PortParameterQueryMessageBuilder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace OrvelComm;
using namespace OrvelTest;
using B = PortParameterQueryMessageBuilder;
using C = Kelto::Capability;
using FT = IntercomDefinitions::FunctionType;
using Strings = std::vector<std::string>;

namespace {

using ParameterCase = RequestCase;

class PortParameterRequests : public testing::TestWithParam<ParameterCase> {};

TEST_P(PortParameterRequests, BuildsTheExpectedSequence) { ExpectRequests(GetParam()); }

auto Ports(uint16_t n) { return [n](FakeQueryConfiguration& c) { c.ports = n; }; }

INSTANTIATE_TEST_SUITE_P(
    Families, PortParameterRequests,
    testing::Values(
        ParameterCase{"setup pages of 450 ports in chunks of 200", Ports(450),
             [](MessageList& m, const QueryConfiguration&) { B::RequestSetupPageMapping(m, 450); },
             {"SOFT_RQST_EX (0,200)", "SOFT_RQST_EX (200,200)", "SOFT_RQST_EX (400,50)"}},
        ParameterCase{"setup pages near the 16-bit end stop at 65535", Ports(0),
             [](MessageList& m, const QueryConfiguration&) {
                 B::RequestSetupPageMapping(m, 65535);
                 m.erase(m.begin(), m.end() - 2);
             },
             {"SOFT_RQST_EX (65200,200)", "SOFT_RQST_EX (65400,135)"}},
        ParameterCase{"key restricts of 18 ports in chunks of 16", Ports(18),
             [](MessageList& m, const QueryConfiguration&) { B::RequestKeyRestricts(m, 18); },
             {"KEY_RES_RQST (0,16)", "KEY_RES_RQST (16,2)"}},
        ParameterCase{"keypanel types: extended-2 pairs per chunk", [](FakeQueryConfiguration& c) {
                 c.ports = 100;
                 c.With(C::KEYPANEL_TYPES).With(C::MORE_KP_TYPES);
             },
             [](MessageList& m, const QueryConfiguration& c) { B::RequestKeypanelTypes(m, c); },
             {"KP_HARD_TYP_RQST_EX2 (0,64)", "KP_SOFT_TYP_RQST_EX2 (0,64)", "KP_HARD_TYP_RQST_EX2 (64,36)",
              "KP_SOFT_TYP_RQST_EX2 (64,36)"}},
        ParameterCase{"keypanel types: the first extended pair with 128 keys", [](FakeQueryConfiguration& c) {
                 c.ports = 10;
                 c.With(C::KEYPANEL_TYPES).With(C::_128_KEYS);
             },
             [](MessageList& m, const QueryConfiguration& c) { B::RequestKeypanelTypes(m, c); },
             {"KP_HARD_TYP_RQST_EX (0,10)", "KP_SOFT_TYP_RQST_EX (0,10)"}},
        ParameterCase{"keypanel types: nothing with neither extension", [](FakeQueryConfiguration& c) {
                 c.ports = 10;
                 c.With(C::KEYPANEL_TYPES);
             },
             [](MessageList& m, const QueryConfiguration& c) { B::RequestKeypanelTypes(m, c); }, {}},
        ParameterCase{"keypanel types from a first port near the end never wrap", [](FakeQueryConfiguration& c) {
                 c.With(C::KEYPANEL_TYPES).With(C::MORE_KP_TYPES);
             },
             [](MessageList& m, const QueryConfiguration& c) { B::RequestKeypanelTypes(m, c, 65500, 100, true, false); },
             {"KP_HARD_TYP_RQST_EX2 (65500,36)"}},
        ParameterCase{"key assignments per port and page", [](FakeQueryConfiguration& c) {
                 c.ports = 2;
                 c.pages = 2;
             },
             [](MessageList& m, const QueryConfiguration& c) { B::RequestKeyAssignments(m, c); },
             {"KEY_ASSN_RQST_EX p0 pg0", "KEY_ASSN_RQST_EX p0 pg1", "KEY_ASSN_RQST_EX p1 pg0", "KEY_ASSN_RQST_EX p1 pg1"}},
        ParameterCase{"key labels: the state, then the pages of flagged ports only", [](FakeQueryConfiguration& c) {
                 c.ports = 8;
                 c.pages = 4;
                 c.keyLabels = true;
                 c.keypanelPorts = {{3, true}, {7, false}};
             },
             [](MessageList& m, const QueryConfiguration& c) { B::RequestKeyLabels(m, c); },
             {"KEYLABEL_STATE_RQST (0,8)", "KEYLABEL_RQST p3 pg0", "KEYLABEL_RQST p3 pg1", "KEYLABEL_RQST p3 pg2",
              "KEYLABEL_RQST p3 pg3"}},
        ParameterCase{"crosspoint volumes: every port over all ports", Ports(300),
             [](MessageList& m, const QueryConfiguration&) { B::RequestCrosspointVolumes(m, 2); },
             {"VOL_RQST p0 (0,2)", "VOL_RQST p1 (0,2)"}},
        ParameterCase{"party line volumes with no party lines", Ports(3),
             [](MessageList& m, const QueryConfiguration& c) { B::RequestPartyLineVolumes(m, c); },
             {"VOL_RQST p0 (0,0)", "VOL_RQST p1 (0,0)", "VOL_RQST p2 (0,0)"}},
        ParameterCase{"remote volumes: the enables, then each enabled port", [](FakeQueryConfiguration& c) {
                 c.ports = 6;
                 c.remoteGains = true;
                 c.remoteGainPorts = {{1, true}, {2, false}, {5, true}};
             },
             [](MessageList& m, const QueryConfiguration& c) { B::RequestRemoteVolumeEnableAndVolumes(m, c); },
             {"REMVOL_ENABLE_QUERY (0,6)", "REMVOL_QUERY p1", "REMVOL_QUERY p5"}},
        ParameterCase{"VOX of 600 ports: enable, then hold time and threshold per chunk", [](FakeQueryConfiguration& c) {
                 c.ports = 600;
                 c.With(C::VOX);
             },
             [](MessageList& m, const QueryConfiguration& c) { B::RequestVoxParameters(m, c); },
             {"VOX_ENABLE_RQST (0,600)", "VOX_HOLDTIME_RQST (0,512)", "VOX_THRESHOLD_RQST (0,512)",
              "VOX_HOLDTIME_RQST (512,88)", "VOX_THRESHOLD_RQST (512,88)"}},
        ParameterCase{"SKARN channels: all WAN chunks, then all QUENZA chunks", [](FakeQueryConfiguration& c) {
                 c.ports = 10;
                 c.With(C::SKARN_INTERCOM);
             },
             [](MessageList& m, const QueryConfiguration& c) { B::RequestSkarnWANAndQUENZA(m, c); },
             {"SKARN_WAN_RQST (0,10)", "SKARN_QUENZA_RQST (0,4)", "SKARN_QUENZA_RQST (4,4)", "SKARN_QUENZA_RQST (8,2)"}},
        ParameterCase{"trims near the 16-bit end: the last chunk is short and nothing wraps", Ports(0),
             [](MessageList& m, const QueryConfiguration&) {
                 B::RequestTrims(m, 65535);
                 m.erase(m.begin(), m.end() - 2);
             },
             {"TRIM_RQST (65408,64)", "TRIM_RQST (65472,63)"}},
        ParameterCase{"mirroring gives supervisor and tone status; nothing without it", [](FakeQueryConfiguration& c) {
                 c.ports = 4;
                 c.With(C::MIRRORING);
             },
             [](MessageList& m, const QueryConfiguration& c) {
                 B::RequestMirrorSupervisor(m, c);
                 B::RequestTestTone(m, c);
                 FakeQueryConfiguration without;
                 B::RequestMirrorSupervisor(m, without);
                 B::RequestTestTone(m, without);
             },
             {"MIRROR_SUPV_RQST (0,4)", "TONE_STAT_RQST (0,4)"}}));

TEST(PortParameterRequests, NoPortsAndNoCapabilitiesGiveTheNineWholeRangeRequests)
{
    FakeQueryConfiguration configuration;
    MessageList messages;
    B::GeneratePortMessages(messages, configuration);
    EXPECT_EQ(Describe(messages),
              (Strings{"KP_DISP_OPT_RQST (0,0)", "SOFT_RES_RQST (0,0)", "IFBP_RQST (0,0)", "TK_IFBP_RQST (0,0)",
                       "TK_PRI_RQST (0,0)", "TONE_RQST (0,0)", "BRASK_PORT_RQST (0,0)", "KP_PRIV_RQST (0,0)",
                       "DNI_RQST (0,0)"}));

    configuration.With(C::VOX);
    messages.clear();
    B::GeneratePortMessages(messages, configuration);
    EXPECT_EQ(OfType(Describe(messages), "VOX_ENABLE_RQST"), Strings{"VOX_ENABLE_RQST (0,0)"});
    EXPECT_TRUE(OfType(Describe(messages), "VOX_HOLDTIME_RQST").empty());
}

TEST(PortParameterRequests, FourHundredFiftyPortsChunkEachFamily)
{
    FakeQueryConfiguration configuration;
    configuration.ports = 450;
    MessageList messages;
    B::GeneratePortMessages(messages, configuration);
    const auto texts = Describe(messages);
    EXPECT_EQ(OfType(texts, "SOFT_RQST_EX").size(), 3u);
    EXPECT_EQ(OfType(texts, "TRIM_RQST").size(), 8u);
    EXPECT_EQ(OfType(texts, "TRIM_RQST").back(), "TRIM_RQST (448,2)");
    EXPECT_EQ(OfType(texts, "POLL_DELAY_RQST").back(), "POLL_DELAY_RQST (448,2)");
    EXPECT_EQ(OfType(texts, "DIGI_LOCK_RQST").size(), 29u);
    EXPECT_EQ(OfType(texts, "KEY_RES_RQST").back(), "KEY_RES_RQST (448,2)");
    // 450 ports: for each port (0,256) and (256,194).
    EXPECT_EQ(OfType(texts, "VOL_RQST").size(), 450u * 2 + 450u);
}

} // namespace
