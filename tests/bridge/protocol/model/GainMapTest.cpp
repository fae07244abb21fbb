#include "model/records/GainMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <stdexcept>
#include <vector>

using Kelto::Model::GainMap;

namespace {

std::map<uint16_t, uint8_t> Walk(const GainMap& gains)
{
    std::map<uint16_t, uint8_t> seen;
    uint16_t previous = 0;
    bool first = true;
    for (const auto& [key, gain] : gains) {
        EXPECT_TRUE(first || previous < key) << key;
        seen.emplace(key, gain);
        previous = key;
        first = false;
    }
    return seen;
}

} // namespace

// Any mix of inserts, overwrites and erases leaves what a std::map would hold,
// and tables with the same content compare equal however they were built.
TEST(GainMap, FollowsTheMapItStandsInFor)
{
    std::mt19937 random(12);
    for (int round = 0; round < 40; ++round) {
        GainMap gains;
        std::map<uint16_t, uint8_t> reference;
        const uint16_t span = round % 2 == 0 ? 8 : 300;
        for (int step = 0; step < 200; ++step) {
            const auto key = static_cast<uint16_t>(random() % span);
            const auto gain = static_cast<uint8_t>(random());
            switch (random() % 5) {
            case 0:
                EXPECT_EQ(gains.emplace(key, gain).second, reference.emplace(key, gain).second);
                break;
            case 1:
                gains[key] = gain;
                reference[key] = gain;
                break;
            case 2:
                gains.insert_or_assign(key, gain);
                reference.insert_or_assign(key, gain);
                break;
            case 3:
                EXPECT_EQ(gains.erase(key), reference.erase(key));
                break;
            default:
                // Appending the next index, as a reader does.
                const auto next = static_cast<uint16_t>(reference.empty() ? 0 : reference.rbegin()->first + 1);
                gains.emplace_hint(gains.end(), next, gain);
                reference.emplace_hint(reference.end(), next, gain);
            }
            ASSERT_EQ(Walk(gains), reference) << "round " << round << " step " << step;
            ASSERT_EQ(gains.size(), reference.size());
            ASSERT_EQ(gains, GainMap(reference));
            ASSERT_EQ(gains.count(key), reference.count(key));
        }
        const std::map<uint16_t, uint8_t> converted = gains;
        EXPECT_EQ(converted, reference);
    }
}

TEST(GainMap, IndexedTablesHoldOneBytePerGain)
{
    GainMap gains;
    gains.AssignIndexed({5, 6, 7});
    EXPECT_TRUE(gains.IsIndexed());
    EXPECT_EQ(gains, (std::map<uint16_t, uint8_t>{{0, 5}, {1, 6}, {2, 7}}));
    EXPECT_EQ(gains.at(2), 7);
    EXPECT_THROW(gains.at(3), std::out_of_range);
    EXPECT_EQ(gains.find(3), gains.end());
    EXPECT_EQ(gains.find(1)->second, 6);

    // A gap keeps the indexes; closing it gives the indexed form back.
    gains.erase(1);
    EXPECT_FALSE(gains.IsIndexed());
    EXPECT_EQ(gains, (std::map<uint16_t, uint8_t>{{0, 5}, {2, 7}}));
    gains[1] = 9;
    EXPECT_TRUE(gains.IsIndexed());
    EXPECT_EQ(gains.IndexedValues(), (std::vector<uint8_t>{5, 9, 7}));

    GainMap sparse{{7, 20}, {2, 10}};
    EXPECT_FALSE(sparse.IsIndexed());
    EXPECT_EQ(sparse.begin()->first, 2);
    EXPECT_LT(GainMap({{0, 1}}), GainMap({{0, 2}}));
}

// A copy shares the gains (a file's table and the live port's) until either
// side changes one; every way of changing a gain leaves the other side as it was.
TEST(GainMap, CopiesShareTheirGainsUntilOneChanges)
{
    using Change = void (*)(GainMap&);
    const Change changes[] = {
        [](GainMap& g) { g.at(1) = 40; },
        [](GainMap& g) { g[2] = 41; },
        [](GainMap& g) { g.insert_or_assign(0, 42); },
        [](GainMap& g) { g.emplace(9, 43); },
        [](GainMap& g) { g.erase(1); },
        [](GainMap& g) { g.clear(); },
        [](GainMap& g) { g.AssignIndexed({1}); },
    };
    for (const Change change : changes) {
        GainMap held;
        held.AssignIndexed({5, 6, 7});
        GainMap copy = held;
        EXPECT_EQ(copy, held);
        change(copy);
        EXPECT_EQ(held, (std::map<uint16_t, uint8_t>{{0, 5}, {1, 6}, {2, 7}}));
        EXPECT_NE(copy, held);
        // The other way round: the first holder changes, the copy stays.
        GainMap again = held;
        change(held);
        EXPECT_EQ(again, (std::map<uint16_t, uint8_t>{{0, 5}, {1, 6}, {2, 7}}));
    }
    // Writing the value already held is no change and keeps the sharing.
    GainMap held;
    held.AssignIndexed({5, 6, 7});
    GainMap copy = held;
    copy.insert_or_assign(1, 6);
    EXPECT_EQ(copy, held);
}
