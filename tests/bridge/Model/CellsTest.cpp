#include "Model/Cells.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace OrvelBridge {
namespace Model {

void PrintTo(const Cells& cells, std::ostream* os)
{
    *os << "{";
    for (const auto& [key, value] : cells) {
        *os << " (" << int(key.group) << "," << key.item << "," << int(key.field) << ")=" << value;
    }
    *os << " }";
}

namespace {

// Short cell keys for the tables: group g, item i (field 0).
CellKey K(uint8_t group, uint32_t item = 0, uint8_t field = 0) { return {group, item, field}; }

TEST(CellsTest, KeepsKeyOrderWhateverTheWriteOrder)
{
    Cells cells;
    cells[K(2)] = 20;
    cells[K(0, 5)] = 5;
    cells[K(0, 1, 3)] = 13;
    cells[K(0, 1, 1)] = 11;
    cells.emplace(K(1, 70000), 7);
    EXPECT_FALSE(cells.emplace(K(0, 5), 99).second) << "an existing cell is not replaced by emplace";
    cells[K(2)] = 21;

    using Items = std::vector<Cells::value_type>;
    const Items expected = {{K(0, 1, 1), 11}, {K(0, 1, 3), 13}, {K(0, 5), 5}, {K(1, 70000), 7}, {K(2), 21}};
    EXPECT_EQ(Items(cells.begin(), cells.end()), expected);

    EXPECT_EQ(cells.erase(K(0, 5)), 1u);
    EXPECT_EQ(cells.erase(K(0, 5)), 0u);
    EXPECT_EQ(cells.find(K(0, 5)), cells.end());
    EXPECT_EQ(cells.lower_bound(K(1))->first, K(1, 70000));
    EXPECT_EQ(sizeof(CellKey), 8u);
}

struct MergeCase {
    const char* name;
    Cells live;
    Cells before;
    Cells after;
    Cells overlay;     // Overlay(before, after)
    Cells differences; // Differences(after, before)
    Cells viewChanges; // OverlayChanges(live, before, after)
};

std::ostream& operator<<(std::ostream& os, const MergeCase& c) { return os << c.name; }

class CellMergeTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(CellMergeTest, MergesAsTheMapsDid)
{
    const MergeCase& c = GetParam();
    EXPECT_EQ(CellOps::Overlay(c.before, c.after), c.overlay);
    EXPECT_EQ(CellOps::Differences(c.after, c.before), c.differences);
    EXPECT_EQ(CellOps::OverlayChanges(c.live, c.before, c.after), c.viewChanges);
    // The shown values changed exactly where the views differ.
    EXPECT_EQ(CellOps::OverlayChanges(c.live, c.before, c.after),
              CellOps::Differences(CellOps::Overlay(c.live, c.after), CellOps::Overlay(c.live, c.before)));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CellMergeTest,
    ::testing::Values(
        MergeCase{"all_empty", {}, {}, {}, {}, {}, {}},
        MergeCase{"into_empty", {}, {}, {{K(0, 1), 1}, {K(3), 3}}, {{K(0, 1), 1}, {K(3), 3}},
                  {{K(0, 1), 1}, {K(3), 3}}, {{K(0, 1), 1}, {K(3), 3}}},
        MergeCase{"interleaved_and_equal", {}, {{K(0, 1), 1}, {K(0, 3), 3}, {K(5), 5}},
                  {{K(0, 2), 2}, {K(0, 3), 3}, {K(4), 4}}, {{K(0, 1), 1}, {K(0, 2), 2}, {K(0, 3), 3}, {K(4), 4}, {K(5), 5}},
                  {{K(0, 2), 2}, {K(4), 4}}, {{K(0, 2), 2}, {K(4), 4}}},
        MergeCase{"overwrite_value", {}, {{K(1, 7), 1}}, {{K(1, 7), 2}}, {{K(1, 7), 2}}, {{K(1, 7), 2}},
                  {{K(1, 7), 2}}},
        MergeCase{"edit_dropped_shows_live", {{K(0, 1), 10}, {K(0, 2), 20}}, {{K(0, 1), 11}, {K(0, 2), 21}},
                  {{K(0, 2), 21}}, {{K(0, 1), 11}, {K(0, 2), 21}}, {}, {{K(0, 1), 10}}},
        MergeCase{"edit_back_to_live_value", {{K(0, 1), 10}}, {{K(0, 1), 11}}, {{K(0, 1), 10}},
                  {{K(0, 1), 10}}, {{K(0, 1), 10}}, {{K(0, 1), 10}}},
        MergeCase{"dropped_edit_without_live_cell", {{K(9), 9}}, {{K(0, 4), 4}}, {}, {{K(0, 4), 4}}, {}, {}},
        MergeCase{"new_edit_over_same_live_value", {{K(2), 5}}, {}, {{K(2), 5}}, {{K(2), 5}}, {{K(2), 5}}, {}}));

TEST(CellsTest, FilterPickAndEraseGroups)
{
    const Cells cells = {{K(0, 1), 1}, {K(0, 2), 2}, {K(3), 3}, {K(4, 9), 4}};
    EXPECT_EQ(CellOps::Filter(cells, {0, 4}), (Cells{{K(0, 1), 1}, {K(0, 2), 2}, {K(4, 9), 4}}));
    EXPECT_EQ(CellOps::Filter(cells, {}), Cells());

    Cells erased = cells;
    CellOps::EraseGroups(erased, {0});
    EXPECT_EQ(erased, (Cells{{K(3), 3}, {K(4, 9), 4}}));

    const Cells keys = {{K(0, 2), -1}, {K(1), -1}, {K(4, 9), -1}};
    EXPECT_EQ(CellOps::Pick(cells, keys), (Cells{{K(0, 2), 2}, {K(4, 9), 4}}));
}

// Random sets against std::map: the merges agree with the per-cell forms.
TEST(CellsTest, RandomSetsAgreeWithPerCellMaps)
{
    std::mt19937 random(7);
    const auto make = [&](int count) {
        Cells cells;
        std::map<CellKey, int64_t> map;
        for (int i = 0; i < count; ++i) {
            const CellKey key(static_cast<uint8_t>(random() % 3), random() % 40, static_cast<uint8_t>(random() % 2));
            const int64_t value = random() % 3;
            cells[key] = value;
            map[key] = value;
        }
        EXPECT_EQ(cells.size(), map.size());
        return cells;
    };
    for (int round = 0; round < 50; ++round) {
        const Cells a = make(60);
        const Cells b = make(60);
        std::map<CellKey, int64_t> overlay(a.begin(), a.end());
        for (const auto& [key, value] : b) {
            overlay[key] = value;
        }
        Cells assigned = a;
        CellOps::Assign(assigned, b);
        EXPECT_EQ(std::vector<Cells::value_type>(assigned.begin(), assigned.end()),
                  std::vector<Cells::value_type>(overlay.begin(), overlay.end()));
        Cells differences;
        for (const auto& [key, value] : a) {
            auto it = b.find(key);
            if (it == b.end() || it->second != value) {
                differences[key] = value;
            }
        }
        EXPECT_EQ(CellOps::Differences(a, b), differences);
    }
}

} // namespace
} // namespace Model
} // namespace OrvelBridge
