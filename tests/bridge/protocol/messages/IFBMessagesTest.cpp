#include "ReadAnswer.h"

#include "messages/IFBMessages.h"

#include <gtest/gtest.h>

using namespace Kelto::Message;
using namespace MessageTest;
using IntercomDefinitions::DIMGain;

namespace {

using MessageTest::Ranged;

} // namespace

TEST(IFBMessages, RequestBodies)
{
    ExpectBodies({
        {"IFB read", [] { return Body(Ranged<IFBRequestExtended>(128, 128)); }, "00 80 00 80"},
        {"priority read", [] { return Body(Ranged<TrunkPriorityRequest>(0, 300)); }, "00 00 01 2C"},
        {"priority range read", [] { return Body(PriorityRangeRequest()); }, ""},
        {"IFB set", [] {
             auto m = Ranged<IFBSetExtended>(3, 3);
             m.SetEntry(3, IFBEntry(10, 0xFFFF, 11));
             m.SetEntry(5, IFBEntry(12, 0xFFFF, 13));
             return Body(m);
         }, "00 03 00 03 05 00 0A FF FF 00 0B 00 0C FF FF 00 0D"},
        {"trunk tally set", [] {
             auto m = Ranged<IFBTrunkTallySet>(2, 4);
             m.SetTallyEnabled(2, true);
             m.SetTallyEnabled(5, false);
             return Body(m);
         }, "00 02 00 04 09 01"},
        {"DIM set", [] {
             auto m = Ranged<IFBDIMSet>(0, 2);
             m.SetGain(1, static_cast<DIMGain>(11));
             return Body(m);
         }, "00 00 00 02 02 0B"},
        {"listen source set", [] {
             auto m = Ranged<IFBListenSourceSet>(7, 1);
             m.SetListenSourcePortIndex(7, 0x20);
             return Body(m);
         }, "00 07 00 01 01 00 20"},
        // 0xDA in the body travels escaped.
        {"listen source set, escaped", [] {
             auto m = Ranged<IFBListenSourceSet>(7, 1);
             m.SetListenSourcePortIndex(7, 0xDA);
             return Body(m);
         }, "00 07 00 01 01 00 DA DA"},
    });
}

TEST(IFBMessages, Answers)
{
    const auto [read, ifbs] = ReadAnswer(Ranged<IFBRequestExtended>(0, 2), "00 05 FF FF 00 09 00 06 FF FF 00 0A");
    ASSERT_TRUE(read);
    EXPECT_EQ(ifbs.GetIFB(0), IFBEntry(5, 0xFFFF, 9));
    EXPECT_EQ(ifbs.GetIFB(1).GetOutputPort(), 10);
    EXPECT_EQ(ifbs.GetIFB(1).GetMysteryPort(), 0xFFFF);
    EXPECT_THROW(ifbs.GetIFB(2), std::out_of_range);

    const auto [priorities, priority] = ReadAnswer(Ranged<IFBPriorityRequest>(0, 3), "21 03");
    ASSERT_TRUE(priorities);
    EXPECT_EQ(priority.GetPriorities(), (std::map<uint16_t, uint8_t>{{0, 1}, {1, 2}, {2, 3}}));

    // Counted from port 0 whatever the first port.
    const auto [later, fromTwo] = ReadAnswer(Ranged<TrunkIFBPriorityRequest>(2, 2), "21 43");
    ASSERT_TRUE(later);
    EXPECT_EQ(fromTwo.GetPriorities().size(), 4u);
    EXPECT_EQ(fromTwo.GetPriorities().at(3), 4);

    const auto [ranges, range] = ReadAnswer(PriorityRangeRequest(), "01 05 02 03 00 00");
    ASSERT_TRUE(ranges);
    EXPECT_EQ(range.GetIFBPriority(), Range(1, 5));
    EXPECT_EQ(range.GetTrunkIFBPriority(), Range(2, 4));
    EXPECT_EQ(range.GetTrunkPriority(), Range(0, 255));

    const auto [destinations, destination] = ReadAnswer(Ranged<IFBListenDestinationRequest>(256, 2), "00 01 00 07");
    ASSERT_TRUE(destinations);
    EXPECT_EQ(destination.GetIFBListenDestinations(), (std::map<uint16_t, uint16_t>{{256, 1}, {257, 7}}));

    const auto [dims, dim] = ReadAnswer(Ranged<IFBDIMRequest>(4, 2), "07 FF");
    ASSERT_TRUE(dims);
    EXPECT_EQ(dim.GetDIM(5), static_cast<DIMGain>(255));

    const auto [tallies, tally] = ReadAnswer(Ranged<IFBTrunkTallyRequest>(0, 3), "04");
    ASSERT_TRUE(tallies);
    EXPECT_TRUE(tally.GetTrunkTally(2));
    EXPECT_FALSE(tally.GetTrunkTally(0));
}

TEST(IFBMessages, Refusals)
{
    struct Row {
        const char* what;
        std::function<bool()> read;
        bool accepted;
    };
    const std::vector<Row> rows = {
        {"IFB first 0 count 0", [] { return ReadAnswer(Ranged<IFBRequestExtended>(0, 0), "").first; }, false},
        {"IFB first 128 count 0", [] { return ReadAnswer(Ranged<IFBRequestExtended>(128, 0), "").first; }, true},
        {"IFB record cut short", [] { return ReadAnswer(Ranged<IFBRequestExtended>(0, 1), "00 05 FF FF 00").first; }, false},
        {"priority count unset", [] { return ReadAnswer(IFBPriorityRequest(), "21").first; }, false},
        {"priority first 0 count 0", [] { return ReadAnswer(Ranged<IFBPriorityRequest>(0, 0), "").first; }, true},
        {"priority cut short", [] { return ReadAnswer(Ranged<TrunkPriorityRequest>(0, 5), "21 43").first; }, false},
        {"program listen source unset", [] { return ReadAnswer(ProgramListenSourceRequest(), "00 01").first; }, false},
        {"priority range cut short", [] { return ReadAnswer(PriorityRangeRequest(), "01 05 02").first; }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.read(), row.accepted);
    }
}
