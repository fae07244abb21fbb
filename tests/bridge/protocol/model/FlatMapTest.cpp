#include "model/records/FlatMap.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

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
