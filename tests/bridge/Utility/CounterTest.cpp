/*
 * Checks a counter that tallies a fixed set of values given at construction. Increment returns the
 * new tally, or 0 for a value outside the set, so 0 must not arise for a listed one.
 */
#include "Utility/Counter.h"

#include "model/definitions/IntercomDefinitions.h"

#include <gtest/gtest.h>

using IntercomDefinitions::PortConnectionType;
using OrvelBridge::Counter;

namespace {

PortConnectionType Type(int value) { return static_cast<PortConnectionType>(value); }

TEST(Counter, CountsOnlyListedValues)
{
    Counter<PortConnectionType> counter{Type(1), Type(3)};
    EXPECT_EQ(counter.Increment(Type(1)), 1);
    EXPECT_EQ(counter.Increment(Type(1)), 2);
    EXPECT_EQ(counter.Increment(Type(3)), 1);
    EXPECT_EQ(counter.Increment(Type(4)), 0);
    EXPECT_EQ(counter.Increment(Type(4)), 0);

    Counter<PortConnectionType> none;
    EXPECT_EQ(none.Increment(Type(1)), 0);
}

TEST(Counter, AssignmentReplacesTheWholeMap)
{
    Counter<int> counter{1, 2};
    counter.Increment(1);
    // Value 1 is no longer listed and value 2 starts afresh, so nothing is merged.
    counter = Counter<int>(std::vector<int>{2, 5});
    EXPECT_EQ(counter.Increment(1), 0);
    EXPECT_EQ(counter.Increment(2), 1);
    EXPECT_EQ(counter.Increment(5), 1);
}

TEST(Counter, StopsAtItsMaximumInsteadOfWrappingToUncounted)
{
    Counter<int> counter{7};
    // Reaches 65535, the 16-bit maximum; one more step would wrap to 0 and look like an unlisted
    // value.
    for (int i = 0; i < 65535; ++i)
        counter.Increment(7);
    EXPECT_EQ(counter.Increment(7), 65535);
}

} // namespace
