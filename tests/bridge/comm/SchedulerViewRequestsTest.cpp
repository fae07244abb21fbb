/*
 * Pins down which requests each view builds at which second, and how large counts are split into
 * ranges. Tests reach the scheduler in two ways: At and Query pass it a record that is not
 * subscribed together with a second, while Subscribe and Tick go through its own subscription list
 * and the fixed start time. The difference matters, because requests shared by a view are built
 * only for its first real subscription. Settings in the fake configuration are changed between
 * calls and add up, so each expectation depends on the lines above it.
 */
#include "MatrixFrames.h"
#include "SchedulerTestSupport.h"
#include "comm/PortStatusTracker.h"
#include "messages/DeviceInfoMessages.h"
#include "comm/MessageScheduler.h"

#include <gtest/gtest.h>

using namespace OrvelComm;
using namespace OrvelTest;
using View = QueryDataSet::View;
using C = Kelto::Capability;
using FT = IntercomDefinitions::FunctionType;
using Strings = std::vector<std::string>;
using namespace std::chrono_literals;

namespace {

class SchedulerViews : public testing::Test {
protected:
    // Only the clock and the front queue are connected; log lines are not looked at here.
    SchedulerViews()
    {
        MessageScheduler::Outlet outlet;
        outlet.now = [this] { return start; };
        outlet.enqueueToFront = [this](MessageList&& messages) { readOuts.push_back(Describe(messages)); };
        scheduler.SetOutlet(outlet);
    }

    // The requests of one record (a subscription's or a query's) at a second.
    Strings At(const QueryDataSet& set, int64_t seconds)
    {
        // This overload takes the second directly, so the start time of the record plays no part
        // and no subscription is needed.
        MessageList messages;
        scheduler.GenerateSubscriptionMessages(messages, set, seconds);
        return Describe(messages);
    }
    // Makes a new record for each call. Whatever has to carry over from one call to the next, such
    // as whose turn it is, therefore lives in the scheduler.
    Strings Query(View view, uint16_t index, int64_t seconds = 0) { return At(QueryDataSet(view, index), seconds); }
    // The requests of every subscription at a second after they began.
    Strings Tick(int64_t seconds)
    {
        // Passes an absolute time, from which the scheduler works out the age of each
        // subscription. Tests also go back to an earlier second, as the IFB test does with 5 and
        // then 2.
        MessageList messages;
        scheduler.GenerateSubscriptionMessages(messages, start + std::chrono::seconds(seconds));
        return Describe(messages);
    }
    // Starting at the fixed time makes the number given to Tick equal to the age in seconds.
    void Subscribe(View view, uint16_t index) { scheduler.AddSubscription(QueryDataSet(view, index, start)); }

    FakeQueryConfiguration c;
    // Built without a port status tracker. The test that needs connected ports makes its own
    // scheduler at the end.
    MessageScheduler scheduler{c, nullptr};
    std::chrono::system_clock::time_point start = std::chrono::system_clock::time_point(5'000'000s);
    // What a new subscription queued at once.
    std::vector<Strings> readOuts;
};

// ---- Functions and Descriptions ------------------------------------------------

TEST_F(SchedulerViews, LocalNamesAreChunkedByAlphaSizeAndRemoteMatricesAskOnce)
{
    c.validMatrices = {0, 3};
    c.Count(FT::Port, 300);
    c.unreadableAlphas = {{3, FT::PartyLine}};
    // Closes every other type on both matrices, leaving ports on 0 and 3 and party lines on 0.
    // Party lines have a count of 0, so they also show that an empty type asks for nothing.
    for (auto type : IntercomDefinitions::GetKeyAssignableFunctionTypes()) {
        if (type != FT::Port && type != FT::PartyLine) {
            c.unreadableAlphas.insert({0, type});
            c.unreadableAlphas.insert({3, type});
        }
    }
    MessageList messages;
    scheduler.GenerateResourceAlphaRequests(messages);
    // On matrix 0 the 300 ports split into 144, 144 and 12. On matrix 3 the local count is not
    // used, and one request marked "next" stands for the whole range.
    EXPECT_EQ(Describe(messages),
              (Strings{"ALPHA_RQST t0 m0 a1 (0,144)", "ALPHA_RQST t0 m0 a1 (144,144)", "ALPHA_RQST t0 m0 a1 (288,12)",
                       // matrix 3: the first chunk of the whole range, the session fetches the rest
                       "ALPHA_RQST t0 m3 a1 (0,144) next"}));
}

TEST_F(SchedulerViews, RemoteAlphasAreReadOneTypeAtATimeInTurn)
{
    c.remoteAlphas = {{FT::Port, 10}, {FT::PartyLine, 0}, {FT::IFB, 200}};
    // Second 0 reads all types at once: 10 ports in one request and 200 IFBs as 144 and 56. Party
    // lines have a count of 0 and add nothing.
    const auto zero = Query(View::Functions, 0);
    EXPECT_EQ(OfType(zero, "ALIAS_RQST"),
              (Strings{"ALIAS_RQST t0 m0 a1 (0,10)", "ALIAS_RQST t2 m0 a1 (0,144)", "ALIAS_RQST t2 m0 a1 (144,56)"}));
    // The calls from here on take turns through the list, so their order must stay. Second 5 takes
    // the first entry, 10 the second and 15 the third; second 7 is not due and uses up no turn.
    EXPECT_EQ(OfType(Query(View::Functions, 0, 5), "ALIAS_RQST"), Strings{"ALIAS_RQST t0 m0 a1 (0,10)"});
    EXPECT_TRUE(OfType(Query(View::Functions, 0, 7), "ALIAS_RQST").empty()) << "not due";
    EXPECT_TRUE(OfType(Query(View::Functions, 0, 10), "ALIAS_RQST").empty()) << "a type without remote names";
    // Replaced in the middle of a round. The scheduler goes on with the list it fetched before, so
    // the two requests at second 15 are still those for the 200 IFBs.
    c.remoteAlphas = {{FT::ISO, 3}};
    EXPECT_EQ(OfType(Query(View::Functions, 0, 15), "ALIAS_RQST").size(), 2u) << "the third entry still";
    // Past the last entry the list was fetched afresh: its first type.
    EXPECT_EQ(OfType(Query(View::Functions, 0, 20), "ALIAS_RQST"), Strings{"ALIAS_RQST t5 m0 a1 (0,3)"});
}

TEST_F(SchedulerViews, FunctionColoursRestrictionsAndLatchDisables)
{
    c.Count(FT::Port, 300).Count(FT::IFB, 2);
    // Joins both colour request types so that one check can show neither is present.
    auto colors = [](const Strings& texts) {
        auto selected = OfType(texts, "KA_COLOR_RQST");
        for (const auto& text : OfType(texts, "MTX_COLOR_RQST")) {
            selected.push_back(text);
        }
        return selected;
    };
    EXPECT_TRUE(colors(Query(View::Functions, 0)).empty()) << "no colours without the capability";

    c.With(C::KEYPANEL_COLORS);
    // Ports split at 128: 300 becomes 128, 128 and 44. The t6 range of one leads the list although
    // the test sets no count for that type.
    EXPECT_EQ(OfType(Query(View::Functions, 0, 21), "KA_COLOR_RQST"),
              (Strings{"KA_COLOR_RQST t6 (0,1)", "KA_COLOR_RQST t0 (0,128)", "KA_COLOR_RQST t0 (128,128)",
                       "KA_COLOR_RQST t0 (256,44)", "KA_COLOR_RQST t2 (0,2)"}));
    // Matrix colours have a second of their own, five after the key assignment colours, and second
    // 22 has neither.
    EXPECT_EQ(OfType(Query(View::Functions, 0, 26), "MTX_COLOR_RQST"), Strings{"MTX_COLOR_RQST m0"});
    EXPECT_TRUE(colors(Query(View::Functions, 0, 22)).empty());

    const auto restrictions = Query(View::Functions, 0, 6);
    // The whole list is compared, so nothing else is due at second 6. Restrictions take all 300
    // ports in one range, where the colours needed three.
    EXPECT_EQ(restrictions, (Strings{"FUNC_RES_RQST t0 (0,300)", "FUNC_RES_RQST t2 (0,2)"}))
        << "types with a count of 0 are not asked";
    EXPECT_TRUE(Query(View::Functions, 0, 8).empty()) << "latch disables need their capability";
    c.With(C::LATCH_DISABLE_PER_KA);
    EXPECT_EQ(OfType(Query(View::Functions, 0, 8), "KA_LATCH_DIS_RQST").size(), 2u);
}

TEST_F(SchedulerViews, DescriptionsOutsideTheVESKFamilyOnlyAtSecondZero)
{
    c.Count(FT::Port, 45).Count(FT::IFB, 3);
    c.descriptionTypes = {FT::Port, FT::PartyLine, FT::IFB};
    // Of 45 ports only the first 20 are asked, and the mark "next" leaves the remaining 25 to
    // follow-up requests. The three IFBs fit in one request but carry the mark too.
    EXPECT_EQ(Query(View::Descriptions, 0),
              (Strings{"FAST_DESC_RQST t0 (0,20) next", "FAST_DESC_RQST t2 (0,3) next"}))
        << "a type with no resources asks for nothing";
    // Both family switches are still off here, so none of these seconds may repeat the
    // descriptions.
    for (int64_t second = 1; second <= 40; ++second) {
        EXPECT_TRUE(Query(View::Descriptions, 0, second).empty()) << second;
    }

    c.vesk = true;
    c.enhancedDescriptions = true;
    // Called for its effect on the scheduler, with the result dropped: second 0 is run once with
    // the new switches before the turns below are checked.
    Query(View::Descriptions, 0);
    EXPECT_EQ(Query(View::Descriptions, 0, 4), Strings{"FAST_DESC_RQST t0 (0,20) next"});
    EXPECT_TRUE(Query(View::Descriptions, 0, 8).empty()) << "party lines: nothing to describe";
    // Enhanced descriptions keep their own place in the list. They ask for ports here, while the
    // ordinary turn has just passed party lines at second 8 and goes on to IFBs at second 12.
    EXPECT_EQ(Query(View::Descriptions, 0, 10), Strings{"FAST_DESC_RQST t0 (0,20) next"}) << "enhanced, in turn";
    EXPECT_EQ(Query(View::Descriptions, 0, 12), Strings{"FAST_DESC_RQST t2 (0,3) next"});
    EXPECT_EQ(Query(View::Descriptions, 0, 16), Strings{"FAST_DESC_RQST t0 (0,20) next"}) << "list fetched afresh";

    c.vesk = false;
    c.tarn = true;
    // With the other switch set, second 9 asks for the counters alone and no description.
    EXPECT_EQ(Query(View::Descriptions, 0, 9), Strings{"DESC_CNTR_RQST"});
}

// ---- Ports -----------------------------------------------------------------------

TEST_F(SchedulerViews, PortViewReadsEveryGroupAtSecondZeroAndSpreadsThemAfterwards)
{
    // Small counts keep each group to one request, and their different values show in the ranges
    // below: 8 for ports, 3 for party lines, 2 for pages.
    c.ports = 8;
    c.pages = 2;
    c.Count(FT::Port, 8).Count(FT::PartyLine, 3);
    c.keyLabels = true;
    c.remoteGains = true;
    // Each of these opens further rows of the port read-out. Without them the expected list below
    // would be shorter.
    for (auto capability : {C::KEYPANEL_TYPES, C::MORE_KP_TYPES, C::LATCH_DISABLE_PER_KA, C::BRASK_DIALOUT_RESTRICT,
                            C::PRIORITY_CALL_VOL, C::MIRRORING}) {
        c.With(capability);
    }
    Subscribe(View::Port, 5);
    // Taken before the Functions view is subscribed. The global view is added ahead of the port,
    // so back() is the record of port 5, which the last check needs.
    const auto subscriptions = scheduler.GetSubscriptions();
    ASSERT_EQ(readOuts.size(), 1u) << "second 0 is queued when the port is subscribed";
    Strings port = readOuts[0];
    EXPECT_TRUE(Tick(0).empty()) << "and not asked again by a tick in that second";
    // The global view's trims come first.
    ASSERT_EQ(port.front(), "TRIM_RQST (0,8)");
    // Leaves the port's own requests, so that the list below can be compared as a whole.
    port.erase(port.begin());
    // Most rows are a range of one at port 5. The page requests come once for each of the two
    // pages, and the two volume rows cover 8 ports and 3 party lines. The last two rows span all
    // ports, because they are shared by the view and are built here by its first subscription.
    EXPECT_EQ(port, (Strings{"FUNC_RES_RQST t0 (5,1)",
                             "SOFT_RQST_EX (5,1)",
                             "KP_HARD_TYP_RQST_EX2 (5,1)",
                             "KP_SOFT_TYP_RQST_EX2 (5,1)",
                             "KA_LATCH_DIS_RQST t0 (5,1)",
                             "LOCAL_LOGIC_RQST (5,1)",
                             "KEY_ASSN_RQST_EX p5 pg0",
                             "KEY_ASSN_RQST_EX p5 pg1",
                             "KEYLABEL_RQST p5 pg0",
                             "KEYLABEL_RQST p5 pg1",
                             "DIGI_LOCK_RQST (5,1)",
                             "KEY_RES_RQST (5,1)",
                             "KEY_STATE_RQST p5",
                             "VOL_RQST p5 (0,8)",
                             "VOL_RQST p5 (0,3)",
                             "KP_DISP_OPT_RQST (5,1)",
                             "SOFT_RES_RQST (5,1)",
                             "TONE_RQST (5,1)",
                             "BRASK_PORT_RQST (5,1)",
                             "BRASK_RES_RQST (5,1)",
                             "KP_PRIV_RQST (5,1)",
                             "DNI_RQST (5,1)",
                             "VOL_PRI_EN_RQST (5,1)",
                             "VOL_PRI_MIN_RQST (5,1)",
                             "MIRROR_SUPV_RQST (5,1)",
                             "TONE_STAT_RQST (5,1)",
                             "KEYLABEL_STATE_RQST (0,8)",
                             "REMVOL_ENABLE_QUERY (0,8)"}));
    // The read-out was each value's read of its first period: the port is
    // asked again only for what falls due once more (key states every 2
    // seconds), and a row with an offset a whole period after it.
    EXPECT_TRUE(Tick(1).empty());
    // Compared as a whole list: at second 2 nothing but the key states may be due. The later
    // checks pick out one type because other rows fall due in the same second.
    EXPECT_EQ(Tick(2), (Strings{"KEY_STATE_RQST p5"}));
    EXPECT_EQ(OfType(Tick(6), "KA_LATCH_DIS_RQST"), (Strings{"KA_LATCH_DIS_RQST t0 (5,1)"}));
    EXPECT_EQ(OfType(Tick(7), "KEY_RES_RQST"), (Strings{"KEY_RES_RQST (5,1)"}));
    EXPECT_EQ(OfType(Tick(17), "KP_HARD_TYP_RQST_EX2"), (Strings{"KP_HARD_TYP_RQST_EX2 (5,1)"}));

    // With the Functions view subscribed, the port leaves restrictions and latch disables to it.
    Subscribe(View::Functions, 0);
    EXPECT_TRUE(OfType(Tick(11), "KA_LATCH_DIS_RQST").empty());
    EXPECT_TRUE(OfType(Tick(6), "FUNC_RES_RQST").size() > 0) << "the Functions view's own";
    // A tick mixes the requests of all subscriptions, so the port's record is passed alone here to
    // show that the restrictions at second 6 come from the Functions view.
    EXPECT_TRUE(OfType(At(subscriptions.back(), 6), "FUNC_RES_RQST").empty());
}

TEST_F(SchedulerViews, PerPortFamilyAndItsAllPortsForms)
{
    c.ports = 600;
    c.pages = 4;
    MessageList messages;
    scheduler.RequestCrosspointVolumes(messages, 7);
    // 600 ports split at 256 into 256, 256 and 88, all for port 7.
    EXPECT_EQ(Describe(messages), (Strings{"VOL_RQST p7 (0,256)", "VOL_RQST p7 (256,256)", "VOL_RQST p7 (512,88)"}));
    messages.clear();
    scheduler.RequestKeyAssignments(messages, 12);
    EXPECT_EQ(Describe(messages), (Strings{"KEY_ASSN_RQST_EX p12 pg0", "KEY_ASSN_RQST_EX p12 pg1",
                                           "KEY_ASSN_RQST_EX p12 pg2", "KEY_ASSN_RQST_EX p12 pg3"}));
    c.pages = 0;
    messages.clear();
    // The three calls share one list that is not cleared in between, so the single check below
    // proves that none of them added anything.
    scheduler.RequestKeyAssignments(messages, 12);
    scheduler.RequestGPIO(messages, QueryDataSet::kAll);
    scheduler.RequestDefaultLatchDisables(messages, QueryDataSet::kAll);
    EXPECT_TRUE(messages.empty());

    c.ports = 150;
    c.With(C::KEYPANEL_TYPES).With(C::MORE_KP_TYPES);
    // This one splits at 64: 150 ports become 64, 64 and 22. The splitting size belongs to each
    // request type, as the single range of 150 for the page mapping below shows.
    scheduler.RequestConfiguredKeypanelTypes(messages, 0, 150);
    EXPECT_EQ(Describe(messages), (Strings{"KP_HARD_TYP_RQST_EX2 (0,64)", "KP_HARD_TYP_RQST_EX2 (64,64)",
                                           "KP_HARD_TYP_RQST_EX2 (128,22)"}));
    messages.clear();
    // kAll turns into a start of 0 and a count of all configured ports.
    scheduler.RequestSetupPageMapping(messages, QueryDataSet::kAll);
    EXPECT_EQ(Describe(messages), Strings{"SOFT_RQST_EX (0,150)"});
    // The last port: a range of one that does not wrap.
    messages.clear();
    // 65534 plus 1 is 65535, the largest 16-bit value. The port is taken as given, although only
    // 150 ports are configured.
    scheduler.RequestDefaultView(messages, 65534);
    EXPECT_EQ(Describe(messages), Strings{"KP_DISP_OPT_RQST (65534,1)"});
}

TEST_F(SchedulerViews, GlobalPortTables)
{
    c.ports = 70;
    c.trunking = true;
    c.tav4186Support = true;
    c.With(C::MF_AUTON).With(C::TARN_INTERCOM);
    // The trunk ports go out as one range of 70, while the trims split at 64 into 64 and 6.
    EXPECT_EQ(Query(View::GlobalPort, 0),
              (Strings{"FRAME_MAPPING_RQST", "TRUNK_PORT_RQST (0,70)", "TAV4186_TABLE_RQST", "TRIM_RQST (0,64)",
                       "TRIM_RQST (64,6)"}));
    // Only the capability is set, not the separate tarn switch, so the capability alone leads to
    // the simulated table.
    EXPECT_EQ(c.simulatedTables, 1);
    EXPECT_EQ(Query(View::GlobalPort, 0, 10), Strings{"FRAME_MAPPING_RQST"});
    EXPECT_EQ(Query(View::GlobalPort, 0, 130), Strings{"FRAME_MAPPING_RQST"});
    // Second 110 sends no message, but the counter below goes from 1 to 2: the table is made
    // through the configuration and not requested.
    EXPECT_TRUE(Query(View::GlobalPort, 0, 110).empty());
    EXPECT_EQ(c.simulatedTables, 2) << "the TARN table at seconds 0 and 110 only";
    // Run for the counter only. Second 230 lies 120 after 110, the same distance as between 10 and
    // 130 above, yet the table is not made again.
    Query(View::GlobalPort, 0, 230);
    EXPECT_EQ(c.simulatedTables, 2);
}

// ---- Lists -------------------------------------------------------------------------

TEST_F(SchedulerViews, IFBsAreReadOnceThroughTheFirstSubscription)
{
    c.Count(FT::IFB, 300);
    c.ports = 4;
    Subscribe(View::IFB, 3);
    Subscribe(View::IFB, 7);
    // Two IFBs are subscribed, but the full table of 300 is read once, as 128, 128 and 44. The dim
    // states at second 2 split at 256 instead.
    EXPECT_EQ(Tick(5), (Strings{"IFB_RQST_EX (0,128)", "IFB_RQST_EX (128,128)", "IFB_RQST_EX (256,44)"}));
    EXPECT_EQ(Tick(2), (Strings{"IFB_DIM_RQST (0,256)", "IFB_DIM_RQST (256,44)"}));
    EXPECT_TRUE(Query(View::IFB, 3).empty()) << "a one-off query of one IFB builds nothing";
    // Five requests: three for the IFB table and two for the dim states, the same as the two lists
    // above together.
    EXPECT_EQ(Query(View::IFB, QueryDataSet::kAll).size(), 5u) << "all IFBs: the file read-out";
    // The record given here has no start time. It still finds the subscription, because records
    // are compared by view and index.
    scheduler.RemoveSubscription(QueryDataSet(View::IFB, 3));
    EXPECT_EQ(Tick(15).size(), 3u) << "now through IFB 7";
}

TEST_F(SchedulerViews, PartyLinesPerListAndSharedTallies)
{
    c.Count(FT::PartyLine, 3).Count(FT::Port, 16);
    c.plTally = true;
    // kAll expands to one pair of requests for each of the 3 party lines, and each request covers
    // the 16 ports as possible members.
    EXPECT_EQ(Query(View::PartyLine, QueryDataSet::kAll),
              (Strings{"PL_RQST_EX i0 (0,16)", "PL_KEY_RQST_EX i0 (0,16)", "PL_RQST_EX i1 (0,16)",
                       "PL_KEY_RQST_EX i1 (0,16)", "PL_RQST_EX i2 (0,16)", "PL_KEY_RQST_EX i2 (0,16)"}))
        << "a one-off query builds no tallies";
    Subscribe(View::PartyLine, 1);
    Subscribe(View::PartyLine, 2);
    // Two party lines are subscribed, yet one tally request covers all three, so the second
    // subscription must not repeat it.
    EXPECT_EQ(Tick(1), Strings{"PL_TK_TALLY_RQST (0,3)"});
    EXPECT_EQ(OfType(Tick(10), "PL_LC_TALLY_RQST"), Strings{"PL_LC_TALLY_RQST (0,3)"});
}

TEST_F(SchedulerViews, SpecialListsIFBSpecialListsAndAssignmentGroups)
{
    c.Count(FT::Port, 16).Count(FT::IFB, 4).Count(FT::IFBSL, 300);
    c.slGeneric = true;
    c.ifbslListenSource = true;
    // The member range spans the 16 ports. The second request appears because generic functions
    // are switched on.
    EXPECT_EQ(Query(View::SpecialList, 2), (Strings{"SL_RQST_EX i2 (0,16)", "SL_GEN_FN_RQST_EX i2"}));
    // The group count of the fake is still 0: a single index is used as given and not checked
    // against it.
    EXPECT_EQ(Query(View::AssignmentGroup, 4), (Strings{"AGRP_RQST i4", "AGRP_SELF_RQST (4,1)"}));
    EXPECT_EQ(Query(View::AssignmentGroup, 4, 3), Strings{"AGRP_SELF_RQST (4,1)"});
    // The range is the 4 IFBs, not the 300 lists. Listen sources are switched on and still
    // missing, since this record is not subscribed.
    EXPECT_EQ(Query(View::IFBSpecialList, 1), Strings{"IFBSL_RQST i1 (0,4)"}) << "listen sources: first subscription only";
    Subscribe(View::IFBSpecialList, 1);
    // Shared over all 300 lists, split at 256 into 256 and 44.
    EXPECT_EQ(Tick(2), (Strings{"IFBSL_LSTN_SRC_RQST (0,256)", "IFBSL_LSTN_SRC_RQST (256,44)"}));
}

// ---- Configuration, frames and status ----------------------------------------------

TEST_F(SchedulerViews, ConfigurationFrameAndLicensingViews)
{
    // More frames than an 8-bit index can name, to reach the limit in the licensing requests
    // below.
    c.frames = 300;
    c.nonFENDAFrames = 2;
    c.ports = 450;
    c.With(C::MF_AUTON).With(C::IFBP_RANGE_QUERY).With(C::QUERY_LICENSE_INFO);
    EXPECT_EQ(Query(View::IntercomConfiguration, 0), (Strings{"SINGLE_BYTE_RQST", "FRAME_MAPPING_RQST", "PRI_RANGE_RQST"}));
    EXPECT_EQ(Query(View::IntercomConfiguration, 0, 6), Strings{"PRI_RANGE_RQST"});

    const auto licensing = Query(View::FrameLicensing, 0);
    // Indexes 0 to 255 give 256 requests for the 300 frames. A loop with an 8-bit counter running
    // up to 300 would never end.
    EXPECT_EQ(OfType(licensing, "LICENSE_INFO_RQST").size(), 256u) << "8-bit frame indexes stop at 255";
    EXPECT_EQ(licensing.back(), "LICENSED_PORT_RQST");
    c.redundancy = true;
    // Redundancy adds two requests, equal to the two frames in nonFENDAFrames.
    EXPECT_EQ(OfType(Query(View::FrameLicensing, 0), "LICENSE_INFO_RQST").size(), 258u);
    c.vesk = true;
    EXPECT_TRUE(OfType(Query(View::FrameLicensing, 0), "LICENSED_PORT_RQST").empty());
    EXPECT_TRUE(Query(View::FrameLicensing, 0, 6).empty());

    // All 300 frames go into one range, while the 450 ports below split at 200 into 200, 200 and
    // 50.
    EXPECT_EQ(OfType(Query(View::FrameMapping, 0), "MACH_STAT_RQST"), Strings{"MACH_STAT_RQST mt5 (0,300)"});
    EXPECT_EQ(OfType(Query(View::KeypanelVersions, 0), "MACH_STAT_RQST"),
              (Strings{"MACH_STAT_RQST mt2 (0,200)", "MACH_STAT_RQST mt2 (200,200)", "MACH_STAT_RQST mt2 (400,50)"}));
}

TEST_F(SchedulerViews, PortAllocationViewNeedsACloudFrameForCloudRequests)
{
    for (auto capability : {C::PORT_ALLOC_CLOUD, C::RESERVE_PORTS, C::PORT_ALLOCATION, C::SKARN_INTERCOM}) {
        c.With(capability);
    }
    // All four capabilities are on, but without a cloud frame the two requests that need its range
    // are left out.
    EXPECT_EQ(Query(View::PortAllocationTable, 0), (Strings{"SKARN_PAT_RQST", "LICENSED_PORT_RQST"}));
    // The two numbers reach the requests unchanged as start and count.
    c.cloud = QueryConfiguration::CloudFrame{64, 32};
    EXPECT_EQ(Query(View::PortAllocationTable, 0),
              (Strings{"SKARN_PAT_RQST", "PORT_ALLOC_CLOUD_RQST (64,32)", "RESERVED_PORT_RQST (64,32)",
                       "LICENSED_PORT_RQST"}));
    EXPECT_EQ(Query(View::PortAllocationTable, 0, 90), Strings{"RESERVED_PORT_RQST (64,32)"});
}

TEST_F(SchedulerViews, ConnectionsAreAskedOnlyWithExactlyOneSubscriber)
{
    Subscribe(View::KeltoSessions, 0);
    EXPECT_EQ(Tick(5), Strings{"CONNECTIONS_RQST"});
    EXPECT_TRUE(Tick(6).empty());
    // The same view again raises its count to 2, and the request that one subscriber got at second
    // 5 is no longer built.
    Subscribe(View::KeltoSessions, 0);
    EXPECT_TRUE(Tick(5).empty());
}

TEST(SchedulerKeypanelVersions, OneConnectedPortPerSecondInTurn)
{
    // Ports 4 to 12 reported, 4, 9 and 12 with a device (bit 7).
    Kelto::Message::MachineStatusRequest request;
    request.SetMachineType(Kelto::MachineDefinitions::MachineType::PortDevice);
    // Start 4 and count 9 cover ports 4 to 12, one for each byte of the body below.
    request.SetRange(4, 9);
    FrameSpec spec;
    spec.type = 35;
    // Positions 0, 5 and 8 have bit 7 set, which with the start of 4 gives ports 4, 9 and 12.
    spec.body = {0x80, 0, 0, 0, 0, 0x80, 0, 0, 0x80};
    const Bytes frame = BuildFrame(spec);
    Kelto::Message::MachineStatusRequest answer(frame.data(), frame.size());
    // The body holds only status bytes, so the answer has to learn from its request which port the
    // first byte belongs to. This comes before Deserialize.
    answer.Synchronize(request);
    ASSERT_TRUE(answer.Deserialize());
    PortStatusTracker tracker;
    tracker.Update(answer);

    FakeQueryConfiguration c;
    MessageScheduler scheduler(c, &tracker);
    Strings asked;
    // Four seconds for three connected ports, so the last one shows the return to port 4. The
    // record is new each time, so the position in the round is kept by the scheduler.
    for (int64_t second = 1; second <= 4; ++second) {
        MessageList messages;
        scheduler.GenerateSubscriptionMessages(messages, QueryDataSet(View::KeypanelVersions, 0), second);
        for (const auto& text : OfType(Describe(messages), "MACH_VER_RQST")) {
            asked.push_back(text);
        }
    }
    EXPECT_EQ(asked, (Strings{"MACH_VER_RQST i4 mt2", "MACH_VER_RQST i9 mt2", "MACH_VER_RQST i12 mt2",
                              "MACH_VER_RQST i4 mt2"}));

    // A tracker without any report must end the search for a connected port and give no request.
    PortStatusTracker nothingConnected;
    MessageScheduler idle(c, &nothingConnected);
    MessageList messages;
    idle.GenerateSubscriptionMessages(messages, QueryDataSet(View::KeypanelVersions, 0), 1);
    EXPECT_TRUE(OfType(Describe(messages), "MACH_VER_RQST").empty());
}

} // namespace
