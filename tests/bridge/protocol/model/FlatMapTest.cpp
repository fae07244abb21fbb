#include "model/records/FlatMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <stdexcept>
#include <vector>

using Kelto::Model::FlatMap;

// Behaves as the std::map it stands in for, whatever the order of inserts.
TEST(FlatMap, KeepsKeyOrderAndTheMapInterface)
{
    FlatMap<uint16_t, uint8_t> gains;
    std::map<uint16_t, uint8_t> reference;
    for (const uint16_t key : {5, 1, 9, 1, 7, 0, 9}) {
        const auto added = gains.emplace(key, static_cast<uint8_t>(key * 2));
        EXPECT_EQ(added.second, reference.emplace(key, static_cast<uint8_t>(key * 2)).second) << key;
    }
    EXPECT_EQ(gains, reference);
    const std::map<uint16_t, uint8_t> converted = gains;
    EXPECT_EQ(converted, reference);
    EXPECT_EQ(gains.at(7), 14);
    EXPECT_THROW(gains.at(2), std::out_of_range);
    gains[2] = 3;
    EXPECT_EQ(gains.count(2), 1u);
    EXPECT_EQ(gains.erase(5), 1u);
    EXPECT_EQ(gains.erase(5), 0u);
    EXPECT_EQ(gains.find(5), gains.end());
    uint16_t previous = 0;
    for (const auto& [key, gain] : gains) {
        EXPECT_LE(previous, key);
        previous = key;
        (void)gain;
    }
    EXPECT_EQ(gains.size(), 5u);
    EXPECT_NE(gains, reference);
}

// Number keys are looked up at their own position first: whatever the keys
// held (counting from 0, with gaps, from elsewhere, below 0), every lookup
// lands where the std::map's does.
TEST(FlatMap, LooksUpNumberKeysAsTheMapDoesWhereverTheyStand)
{
    const std::vector<std::vector<int>> keySets = {
        {}, {0}, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 3, 4}, {1, 2, 3}, {2, 5, 9}, {-3, -1, 0, 2}, {0, 2, 3}};
    for (const auto& keys : keySets) {
        FlatMap<int, int> map;
        std::map<int, int> reference;
        FlatMap<uint8_t, int> small;
        for (const int key : keys) {
            map.emplace(key, key * 10);
            reference.emplace(key, key * 10);
            if (key >= 0) {
                small.emplace(static_cast<uint8_t>(key), key);
            }
        }
        for (int key = -4; key <= 10; ++key) {
            const auto expected = reference.lower_bound(key);
            const auto found = map.lower_bound(key);
            const auto at = [](auto& m, auto it) { return static_cast<std::size_t>(std::distance(m.begin(), it)); };
            EXPECT_EQ(at(map, found), at(reference, expected)) << "key " << key << " of " << keys.size() << " keys";
            EXPECT_EQ(map.find(key) != map.end(), reference.count(key) == 1) << "key " << key;
            if (key >= 0) {
                const auto byte = static_cast<uint8_t>(key);
                const bool held = std::count(keys.begin(), keys.end(), key) == 1;
                EXPECT_EQ(small.find(byte) != small.end(), held) << "byte key " << key;
                if (held) {
                    EXPECT_EQ(small.at(byte), key);
                }
            }
        }
    }
}
