/*
 * Checks how a list of preview change items is turned into change statistics. The caller fills in
 * the resource counters it is interested in, and Populate then overwrites their counts, builds one
 * counter per resource type and sets the two global totals. Per-resource counts take in edits of
 * the resource as well as its function's entries, while per-type counts take in name entries
 * alone. Most tests share one mixed item list, so their expected numbers can be traced back to the
 * same seven entries.
 */
#include "Utility/BrimbleChangeStatisticsGenerator.h"

#include <gtest/gtest.h>

using BrimbleAPI::ResourceType;
using BrimbleMessages::Data::ChangeStatistics;
using BrimbleMessages::Data::ResourceAddress;
using BrimbleMessages::Data::ResourceChangeCounter;
using BrimbleMessages::Data::ResourceTypeChangeCounter;
using IntercomDefinitions::FunctionType;
using OrvelBridge::BrimbleChangeStatisticsGenerator;
using OrvelBridge::PreviewChangeItem;
using ChangeType = PreviewChangeItem::ChangeType;

namespace {

// The constructor takes type, index and count; the matrix goes in through the address set
// afterwards. The type and index are repeated there so that both descriptions of the resource
// agree.
ResourceChangeCounter Counter(int matrix, ResourceType type, int index, int count)
{
    ResourceChangeCounter counter(type, index, count);
    counter.SetResource(ResourceAddress(matrix, type, index));
    return counter;
}

// A port gain edit, the name of its point-to-point function, the latch of the
// same function, an input alpha name of that index, a party line, the root.
std::vector<PreviewChangeItem> MixedItems()
{
    // The index arguments are zero-based and the texts one-based, so index 5 appears as Port[6].
    // Expected counts below depend on the exact mix here: adding an item changes the totals of
    // several tests.
    return {
        {ChangeType::Port, 5, "Port[6] Gain \"0\" -> \"1\""},
        {ChangeType::Function, FunctionType::Port, 5, "Function[6] Alpha4 \"A\" -> \"B\""},
        {ChangeType::FunctionLatch, FunctionType::Port, 5, "Function[6] Latch \"N\" -> \"Y\""},
        {ChangeType::Function, FunctionType::InputAlpha, 5, "Function[6] Alpha4 \"C\" -> \"D\""},
        {ChangeType::PartyLine, 5, "PartyLine[6] Member \"\" -> \"1\""},
        {ChangeType::Function, FunctionType::PartyLine, 2, "Function[3] Alpha4 \"\" -> \"P\""},
        {ChangeType::Configuration, "Configuration Frames \"1\" -> \"2\""},
    };
}

TEST(ChangeStatistics, EmptyListGivesZeroCountsAndOnePerTypeCounter)
{
    ChangeStatistics statistics;
    // Stale totals of 9 show that Populate writes the zeros itself when the list is empty, rather
    // than leaving the fields alone.
    statistics.SetPendingChangeCount(9);
    statistics.SetPendingNamesEditorChangeCount(9);
    // Two counters of one type: both must drop from 4 to 0, yet they produce a single per-type
    // entry.
    statistics.GetResourceChangeCounts() = {Counter(0, ResourceType::IFB, 1, 4), Counter(0, ResourceType::IFB, 2, 4)};
    BrimbleChangeStatisticsGenerator::Populate(statistics, {});
    EXPECT_EQ(statistics.GetPendingChangeCount(), 0);
    EXPECT_EQ(statistics.GetPendingNamesEditorChangeCount(), 0);
    EXPECT_EQ(statistics.GetResourceChangeCounts(),
              (std::vector<ResourceChangeCounter>{Counter(0, ResourceType::IFB, 1, 0),
                                                  Counter(0, ResourceType::IFB, 2, 0)}));
    EXPECT_EQ(statistics.GetResourceTypeChangeCounts(),
              (std::vector<ResourceTypeChangeCounter>{{ResourceType::IFB, 0}}));
}

TEST(ChangeStatistics, GlobalCountsCountOnlyNameEntriesForTheNamesEditor)
{
    // All seven items count as pending. The three names are the Function entries for Port,
    // InputAlpha and PartyLine; the latch entry also belongs to a function but is no name, so it
    // stays out of the second number.
    EXPECT_EQ(BrimbleChangeStatisticsGenerator::GetGlobalChangeCounts(MixedItems()), std::make_pair(7, 3));
}

TEST(ChangeStatistics, PortAndInputAlphaCountersShareOnePerTypeCounter)
{
    ChangeStatistics statistics;
    // Starting at -1 proves that counts are replaced and not added to: adding 4 to the old value
    // would give 3.
    statistics.GetResourceChangeCounts() = {Counter(0, ResourceType::PointToPoint, 5, -1),
                                            Counter(0, ResourceType::InputAlpha, 5, -1),
                                            Counter(0, ResourceType::PartyLine, 5, -1)};
    BrimbleChangeStatisticsGenerator::Populate(statistics, MixedItems());
    // Port gain, its function's name and latch, the input alpha name: 4.
    // The party line counts its list entry only, not the index-2 name.
    EXPECT_EQ(statistics.GetResourceChangeCounts(),
              (std::vector<ResourceChangeCounter>{Counter(0, ResourceType::PointToPoint, 5, 4),
                                                  Counter(0, ResourceType::InputAlpha, 5, 4),
                                                  Counter(0, ResourceType::PartyLine, 5, 1)}));
    // Names only: two point-to-point/input-alpha names, one party line name.
    EXPECT_EQ(statistics.GetResourceTypeChangeCounts(),
              (std::vector<ResourceTypeChangeCounter>{{ResourceType::PointToPoint, 2},
                                                      {ResourceType::PartyLine, 1}}));
    EXPECT_EQ(statistics.GetPendingChangeCount(), 7);
}

TEST(ChangeStatistics, OtherMatricesAndUncountedTypes)
{
    ChangeStatistics statistics;
    // The stale values 42 and 17 are kept in the result, so a counter that is passed over must be
    // left untouched, not reset to zero. The middle counter starts at 0 and shows the normal path
    // beside them.
    statistics.GetResourceChangeCounts() = {Counter(1, ResourceType::PointToPoint, 5, 42),
                                            Counter(0, ResourceType::PointToPoint, 5, 0),
                                            Counter(0, ResourceType::MatrixName, 0, 17)};
    std::vector<PreviewChangeItem> items = MixedItems();
    // Its index 0 equals that of the matrix name counter, so the counter keeping its 17 is down to
    // the type and not to a failed index match.
    items.emplace_back(ChangeType::Function, FunctionType::MatrixName, 0, "Function[1] Alpha4 \"M\" -> \"N\"");
    BrimbleChangeStatisticsGenerator::Populate(statistics, items);
    // The matrix-1 counter with the same type and index keeps its count; the
    // matrix name counter gets no per-resource count but a per-type counter.
    EXPECT_EQ(statistics.GetResourceChangeCounts(),
              (std::vector<ResourceChangeCounter>{Counter(1, ResourceType::PointToPoint, 5, 42),
                                                  Counter(0, ResourceType::PointToPoint, 5, 4),
                                                  Counter(0, ResourceType::MatrixName, 0, 17)}));
    // Two point-to-point counters, from matrix 1 and matrix 0, still give one entry. Its 2 comes
    // from the Port and InputAlpha names.
    EXPECT_EQ(statistics.GetResourceTypeChangeCounts(),
              (std::vector<ResourceTypeChangeCounter>{{ResourceType::PointToPoint, 2},
                                                      {ResourceType::MatrixName, 1}}));
}

TEST(ChangeStatistics, ItemsWithoutIndexNeverCountForAResource)
{
    // Root, option, frame and colour entries carry index -1 and no function
    // type: even a counter of index -1 does not count them.
    const std::vector<PreviewChangeItem> items{{ChangeType::Configuration, "a"},
                                               {ChangeType::Frame, "b"},
                                               {ChangeType::Color, "c"},
                                               {ChangeType::Unspecified, "d"}};
    for (ResourceType type : {ResourceType::PointToPoint, ResourceType::PartyLine, ResourceType::IFBSL}) {
        ChangeStatistics statistics;
        // Index -1 would match these items if indexes were compared alone. The old count of 9 has
        // to become 0, which also shows that the counter was processed and not skipped.
        statistics.GetResourceChangeCounts() = {Counter(0, type, -1, 9)};
        BrimbleChangeStatisticsGenerator::Populate(statistics, items);
        EXPECT_EQ(statistics.GetResourceChangeCounts()[0].GetPendingChangeCount(), 0) << type;
        // The items still count towards the global total, although no resource claims them.
        EXPECT_EQ(statistics.GetPendingChangeCount(), 4);
    }
}

} // namespace
