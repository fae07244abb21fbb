#include "model/records/ListModels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

using Kelto::Model::ParticipationMap;
using Kelto::Model::PartyLineModel;
using Kelto::Model::PartyLinePacking;

namespace {

using BoolMap = std::map<uint16_t, bool>;

// Ten entries from one plane: bits 1, 3 and 9 set.
ParticipationMap PackedTen()
{
    const std::vector<uint8_t> bits = {0x0A, 0x02};
    const std::vector<uint8_t>* planes[] = {&bits};
    ParticipationMap map;
    map.AssignPacked(10, {}, planes);
    return map;
}

std::map<uint16_t, bool> ReferenceTen()
{
    std::map<uint16_t, bool> reference;
    for (uint16_t i = 0; i < 10; ++i) {
        reference[i] = i == 1 || i == 3 || i == 9;
    }
    return reference;
}

} // namespace

// A packed table reads as the map it stands for, compares equal to the same
// content held unpacked, and a change unpacks it without losing an entry.
TEST(PackedMap, ReadsAndChangesAsTheMapItStandsFor)
{
    auto packed = PackedTen();
    const auto reference = ReferenceTen();
    ASSERT_TRUE(packed.IsPacked());
    EXPECT_EQ(static_cast<BoolMap>(packed), reference);
    EXPECT_EQ(packed.size(), 10u);
    EXPECT_TRUE(std::as_const(packed).at(9));
    EXPECT_FALSE(std::as_const(packed).at(2));
    EXPECT_THROW(std::as_const(packed).at(10), std::out_of_range);
    EXPECT_EQ(packed.find(10), packed.end());
    EXPECT_EQ(packed.lower_bound(400), packed.end());
    EXPECT_EQ(packed.find(3)->first, 3);
    EXPECT_TRUE(packed == ParticipationMap(reference));
    EXPECT_TRUE(ParticipationMap(reference) == packed);
    EXPECT_FALSE(packed < ParticipationMap(reference));
    // Bits past the last entry carry nothing.
    const std::vector<uint8_t> padded = {0x0A, 0xFE};
    const std::vector<uint8_t>* paddedPlanes[] = {&padded};
    ParticipationMap withPadding;
    withPadding.AssignPacked(10, {}, paddedPlanes);
    EXPECT_TRUE(withPadding == packed);

    packed[2] = true;
    packed.erase(9);
    packed.try_emplace(40, true);
    auto changed = reference;
    changed[2] = true;
    changed.erase(9);
    changed[40] = true;
    EXPECT_FALSE(packed.IsPacked());
    EXPECT_EQ(static_cast<BoolMap>(packed), changed);
    EXPECT_TRUE(packed != PackedTen());
}

// Party-line entries decode as the file's reader filled them: talker and
// listener given, member given for every port or only for members.
TEST(PackedMap, PartyLineEntriesDecodeByTheirPacking)
{
    const std::vector<uint8_t> talkers = {0x01};
    const std::vector<uint8_t> listeners = {0x02};
    const std::vector<uint8_t>* planes[] = {&talkers, &listeners};
    for (const bool everyPort : {true, false}) {
        PartyLineModel line(0);
        line.GetPortEntries().AssignPacked(3, PartyLinePacking{everyPort}, planes);
        const PartyLineModel& read = line;
        EXPECT_TRUE(read.GetPortEntry(0).IsTalker().GetValue());
        EXPECT_FALSE(read.GetPortEntry(0).IsListener().GetValue());
        EXPECT_TRUE(read.GetPortEntry(1).IsListener().GetValue());
        EXPECT_TRUE(read.GetPortEntry(1).IsMember().GetValue());
        EXPECT_TRUE(read.GetPortEntry(2).IsTalker().IsSet());
        EXPECT_EQ(read.GetPortEntry(2).IsMember().IsSet(), everyPort);
        EXPECT_FALSE(read.GetPortEntry(2).IsTalkerActive().IsSet());

        // Packed either way, the same entries compare equal.
        const std::vector<uint8_t> everyone = {0x07};
        const std::vector<uint8_t>* all[] = {&everyone, &everyone};
        PartyLineModel members(0);
        PartyLineModel alsoMembers(0);
        members.GetPortEntries().AssignPacked(3, PartyLinePacking{everyPort}, all);
        alsoMembers.GetPortEntries().AssignPacked(3, PartyLinePacking{!everyPort}, all);
        EXPECT_TRUE(members == alsoMembers);

        PartyLineModel copy = line;
        copy.GetPortEntry(2).IsTalkerActive() = true;
        EXPECT_FALSE(copy.GetPortEntries().IsPacked());
        EXPECT_FALSE(copy == line);
        copy.GetPortEntry(2).IsTalkerActive().ClearIsSet().GetReference() = false;
        EXPECT_TRUE(copy == line);
    }
}
