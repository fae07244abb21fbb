#include "RequestCases.h"
#include "comm/FileConfigurationQueryMessageBuilder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace OrvelComm;
using namespace OrvelTest;
using F = FileConfigurationQueryMessageBuilder;
using C = Kelto::Capability;
using FT = IntercomDefinitions::FunctionType;
using AS = IntercomDefinitions::AlphaSize;
using Strings = std::vector<std::string>;

namespace {

using ReadoutCase = RequestCase;

class ConfigurationReadout : public testing::TestWithParam<ReadoutCase> {};

TEST_P(ConfigurationReadout, BuildsTheExpectedSequence) { ExpectRequests(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Areas, ConfigurationReadout,
    testing::Values(
        ReadoutCase{"300 IFBs with listen sources, without trunk tallies",
             [](FakeQueryConfiguration& c) {
                 c.Count(FT::IFB, 300);
                 c.ifbListenSource = true;
             },
             [](MessageList& m, const QueryConfiguration& c) { F::GenerateIFBMessages(m, c); },
             {"IFB_RQST_EX (0,128)", "IFB_RQST_EX (128,128)", "IFB_RQST_EX (256,44)", "IFB_LSTN_SRC_RQST (0,256)",
              "IFB_LSTN_SRC_RQST (256,44)", "IFB_DIM_RQST (0,256)", "IFB_DIM_RQST (256,44)"}},
        ReadoutCase{"IFBs near the 16-bit end: the last chunk ends at 65535",
             [](FakeQueryConfiguration& c) { c.Count(FT::IFB, 65535); },
             [](MessageList& m, const QueryConfiguration& c) {
                 F::GenerateIFBMessages(m, c);
                 Strings lastOfEach;
                 MessageList kept;
                 for (size_t i = 0; i < m.size(); ++i) {
                     if (i + 1 == m.size() || m[i]->GetMessageType() != m[i + 1]->GetMessageType()) {
                         kept.push_back(std::move(m[i]));
                     }
                 }
                 m = std::move(kept);
             },
             {"IFB_RQST_EX (65408,127)", "IFB_DIM_RQST (65280,255)"}},
        ReadoutCase{"25 UPL statements", [](FakeQueryConfiguration& c) { c.uplStatements = 25; },
             [](MessageList& m, const QueryConfiguration& c) { F::GenerateUPLMessage(m, c); },
             {"UPL_RQST (0,10)", "UPL_RQST (10,10)", "UPL_RQST (20,5)"}},
        ReadoutCase{"40 auto-dials with 64-digit numbers",
             [](FakeQueryConfiguration& c) {
                 c.autoDials = 40;
                 c.With(C::AUTO_DIAL_64);
             },
             [](MessageList& m, const QueryConfiguration& c) { F::GenerateAutoDialMessages(m, c); },
             {"AD_PHONENUM_RQST_EX (0,16)", "AD_PHONENUM_RQST_EX (16,16)", "AD_PHONENUM_RQST_EX (32,8)"}},
        ReadoutCase{"a cloud frame wins over the other port allocation requests",
             [](FakeQueryConfiguration& c) {
                 c.cloud = QueryConfiguration::CloudFrame{1024, 64};
                 c.With(C::PORT_ALLOC_CLOUD).With(C::PORT_ALLOCATION).With(C::SKARN_INTERCOM);
             },
             [](MessageList& m, const QueryConfiguration& c) { F::GeneratePortAllocationTableMessages(m, c); },
             {"PORT_ALLOC_CLOUD_RQST (1024,64)"}},
        ReadoutCase{"a cloud frame near the 16-bit end is read up to port 65535 only",
             [](FakeQueryConfiguration& c) {
                 c.cloud = QueryConfiguration::CloudFrame{65500, 100};
                 c.With(C::PORT_ALLOC_CLOUD);
             },
             [](MessageList& m, const QueryConfiguration& c) { F::GeneratePortAllocationTableMessages(m, c); },
             {"PORT_ALLOC_CLOUD_RQST (65500,36)"}},
        ReadoutCase{"a cloud frame without ports asks for nothing",
             [](FakeQueryConfiguration& c) {
                 c.cloud = QueryConfiguration::CloudFrame{64, 0};
                 c.With(C::PORT_ALLOC_CLOUD);
             },
             [](MessageList& m, const QueryConfiguration& c) { F::GeneratePortAllocationTableMessages(m, c); }, {}},
        ReadoutCase{"without a cloud frame, the SKARN table",
             [](FakeQueryConfiguration& c) { c.With(C::PORT_ALLOC_CLOUD).With(C::PORT_ALLOCATION).With(C::SKARN_INTERCOM); },
             [](MessageList& m, const QueryConfiguration& c) { F::GeneratePortAllocationTableMessages(m, c); },
             {"SKARN_PAT_RQST"}},
        ReadoutCase{"2 MIREL panels", [](FakeQueryConfiguration& c) { c.mirels = 2; },
             [](MessageList& m, const QueryConfiguration& c) { F::GenerateMIREL6Messages(m, c); },
             {"MIREL6_ASSN_RQST panel0 mode0", "MIREL6_ASSN_RQST panel0 mode1", "MIREL6_ASSN_RQST panel0 mode2",
              "MIREL6_ASSN_RQST panel1 mode0", "MIREL6_ASSN_RQST panel1 mode1", "MIREL6_ASSN_RQST panel1 mode2",
              "MIREL6_SETUP_RQST mode0 (0,2)", "MIREL6_SETUP_RQST mode1 (0,2)", "MIREL6_SETUP_RQST mode2 (0,2)",
              "MIREL_MODE_RES_RQST (0,2)"}},
        ReadoutCase{"300 MIREL panels: 8-bit indexes stop at 255 and the 8-bit count at 255",
             [](FakeQueryConfiguration& c) { c.mirels = 300; },
             [](MessageList& m, const QueryConfiguration& c) {
                 F::GenerateMIREL6Messages(m, c);
                 m.erase(m.begin(), m.end() - 5);
             },
             {"MIREL6_ASSN_RQST panel255 mode2", "MIREL6_SETUP_RQST mode0 (0,255)", "MIREL6_SETUP_RQST mode1 (0,255)",
              "MIREL6_SETUP_RQST mode2 (0,255)", "MIREL_MODE_RES_RQST (0,255)"}},
        ReadoutCase{"program listen sources: one more than the ports", [](FakeQueryConfiguration& c) {
                 c.ports = 100;
                 c.With(C::PGM_LSTN_SRC);
             },
             [](MessageList& m, const QueryConfiguration& c) { F::GenerateProgramListenSourceMessages(m, c); },
             {"PGM_LSTN_SRC_RQST (0,101)"}},
        ReadoutCase{"program listen sources of 65535 ports end at index 65535", [](FakeQueryConfiguration& c) {
                 c.ports = 65535;
                 c.With(C::PGM_LSTN_SRC);
             },
             [](MessageList& m, const QueryConfiguration& c) {
                 F::GenerateProgramListenSourceMessages(m, c);
                 m.erase(m.begin(), m.end() - 1);
             },
             {"PGM_LSTN_SRC_RQST (65280,256)"}},
        ReadoutCase{"crosspoint force and inhibit per port", [](FakeQueryConfiguration& c) {
                 c.ports = 2;
                 c.With(C::XPT_INSPECT);
             },
             [](MessageList& m, const QueryConfiguration& c) { F::GenerateCrosspatchForceInhibitSourceMessages(m, c); },
             {"XPTFI_I_RQST p0 (0,2)", "XPTFI_I_RQST p1 (0,2)"}},
        ReadoutCase{"DIMs in three passes", [](FakeQueryConfiguration& c) {
                 c.dims = 2;
                 c.ports = 5;
             },
             [](MessageList& m, const QueryConfiguration& c) { F::GenerateDIMMessages(m, c); },
             {"DIM_MEM_RQST_EX dim0 (0,5)", "DIM_MEM_RQST_EX dim1 (0,5)", "DIM_NAME_RQST_EX dim0", "DIM_NAME_RQST_EX dim1",
              "DIM_VOL_RQST_EX dim0", "DIM_VOL_RQST_EX dim1"}},
        ReadoutCase{"party lines with tallies", [](FakeQueryConfiguration& c) {
                 c.Count(FT::PartyLine, 2);
                 c.ports = 8;
                 c.plTally = true;
             },
             [](MessageList& m, const QueryConfiguration& c) { F::GeneratePartyLineMessages(m, c); },
             {"PL_RQST_EX i0 (0,8)", "PL_RQST_EX i1 (0,8)", "PL_LC_TALLY_RQST (0,2)", "PL_TK_TALLY_RQST (0,2)"}},
        ReadoutCase{"TAV4186 panels: the table, assignments, then per mode the rest",
             [](FakeQueryConfiguration& c) {
                 c.tav4186s = 1;
                 c.tav4186Pages = 32;
                 c.tav4186Support = true;
             },
             [](MessageList& m, const QueryConfiguration& c) { F::GenerateTAV4186Messages(m, c); },
             {"TAV4186_TABLE_RQST", "TAV4186_ASSN_RQST", "TAV4186_ASSN_RQST", "TAV4186_KEY_RES_RQST (0,1)",
              "TAV4186_PAGELOCK_RQST (0,1)", "TAV4186_PAGEMAP_RQST (0,1)", "TAV4186_KEY_RES_RQST (0,1)",
              "TAV4186_PAGELOCK_RQST (0,1)", "TAV4186_PAGEMAP_RQST (0,1)"}},
        ReadoutCase{"restrictions of 1,100 functions", [](FakeQueryConfiguration& c) { c.Count(FT::PartyLine, 1100); },
             [](MessageList& m, const QueryConfiguration& c) {
                 F::GenerateFunctionMessages(m, c);
                 Strings keep;
                 MessageList kept;
                 for (auto& message : m) {
                     if (Describe(*message).rfind("FUNC_RES_RQST", 0) == 0) {
                         kept.push_back(std::move(message));
                     }
                 }
                 m = std::move(kept);
             },
             {"FUNC_RES_RQST t1 (0,512)", "FUNC_RES_RQST t1 (512,512)", "FUNC_RES_RQST t1 (1024,76)"}},
        ReadoutCase{"colours with every count 0: matrices and SPCL twice",
             [](FakeQueryConfiguration& c) {
                 c.validMatrices = {0, 2};
                 c.With(C::KEYPANEL_COLORS);
             },
             [](MessageList& m, const QueryConfiguration& c) { F::GenerateFunctionMessages(m, c); },
             {"MTX_COLOR_RQST m0", "MTX_COLOR_RQST m2", "KA_COLOR_RQST t6 (0,1)", "KA_COLOR_RQST t6 (0,1)"}}));

TEST(ConfigurationReadout, EmptyConfigurationGivesElevenRequests)
{
    FakeQueryConfiguration configuration;
    MessageList messages;
    F::GenerateMessages(messages, configuration);
    EXPECT_EQ(Describe(messages),
              (Strings{"PRI_RANGE_RQST", "KP_DISP_OPT_RQST (0,0)", "SOFT_RES_RQST (0,0)", "IFBP_RQST (0,0)",
                       "TK_IFBP_RQST (0,0)", "TK_PRI_RQST (0,0)", "TONE_RQST (0,0)", "BRASK_PORT_RQST (0,0)",
                       "KP_PRIV_RQST (0,0)", "DNI_RQST (0,0)", "TALLY_DEF_RQST"}));
}

TEST(ConfigurationReadout, NamesOfThreeHundredPortsAndTenPartyLines)
{
    FakeQueryConfiguration configuration;
    configuration.ports = 300;
    configuration.Count(FT::PartyLine, 10);
    configuration.alphaSizes = {AS::Four, AS::Six, AS::Eight};
    MessageList messages;
    F::GenerateFunctionMessages(messages, configuration);
    const auto texts = Describe(messages);
    const Strings expectedNames = {
        "ALPHA_RQST t0 m0 a1 (0,144)",  "ALPHA_RQST t0 m0 a1 (144,144)", "ALPHA_RQST t0 m0 a1 (288,12)",
        "ALPHA_RQST t0 m0 a2 (0,96)",   "ALPHA_RQST t0 m0 a2 (96,96)",   "ALPHA_RQST t0 m0 a2 (192,96)",
        "ALPHA_RQST t0 m0 a2 (288,12)", "ALPHA_RQST t0 m0 a3 (0,48)",    "ALPHA_RQST t0 m0 a3 (48,48)",
        "ALPHA_RQST t0 m0 a3 (96,48)",  "ALPHA_RQST t0 m0 a3 (144,48)",  "ALPHA_RQST t0 m0 a3 (192,48)",
        "ALPHA_RQST t0 m0 a3 (240,48)", "ALPHA_RQST t0 m0 a3 (288,12)",  "ALPHA_RQST t1 m0 a1 (0,10)",
        "ALPHA_RQST t1 m0 a2 (0,10)",   "ALPHA_RQST t1 m0 a3 (0,10)"};
    EXPECT_EQ(OfType(texts, "ALPHA_RQST"), expectedNames);
    auto aliases = OfType(texts, "ALIAS_RQST");
    ASSERT_EQ(aliases.size(), expectedNames.size());
    EXPECT_EQ(aliases.front(), "ALIAS_RQST t0 m0 a1 (0,144)");
    EXPECT_EQ(aliases.back(), "ALIAS_RQST t1 m0 a3 (0,10)");
    // Names and aliases come first, in that order.
    EXPECT_EQ(texts[expectedNames.size()], aliases.front());
}

TEST(ConfigurationReadout, DescriptionsAndEnhancedDescriptions)
{
    FakeQueryConfiguration configuration;
    configuration.Count(FT::IFB, 45);
    configuration.dims = 3;
    MessageList messages;
    F::GenerateFunctionMessages(messages, configuration);
    EXPECT_EQ(OfType(Describe(messages), "FAST_DESC_RQST"),
              (Strings{"FAST_DESC_RQST t2 (0,20)", "FAST_DESC_RQST t2 (20,20)", "FAST_DESC_RQST t2 (40,5)",
                       "FAST_DESC_RQST t32 (0,3)"}));

    configuration.enhancedDescriptions = true;
    messages.clear();
    F::GenerateFunctionMessages(messages, configuration);
    EXPECT_EQ(OfType(Describe(messages), "FAST_DESC_RQST").size(), 7u) << "three more for the second kind";

    configuration.tarn = true;
    messages.clear();
    F::GenerateFunctionMessages(messages, configuration);
    EXPECT_EQ(OfType(Describe(messages), "FAST_DESC_RQST").size(), 4u) << "not on TARN matrices";
}

TEST(ConfigurationReadout, SameConfigurationSameList)
{
    FakeQueryConfiguration configuration;
    configuration.ports = 20;
    configuration.Count(FT::IFB, 3);
    configuration.With(C::VOX).With(C::KEYPANEL_COLORS);
    MessageList first;
    MessageList second;
    F::GenerateMessages(first, configuration);
    F::GenerateMessages(second, configuration);
    EXPECT_EQ(Describe(first), Describe(second));
    EXPECT_GT(first.size(), 20u);
}

} // namespace
