/*
 * Pins the numeric values of the event types, the one-byte size of both enums and the event name
 * string, so that an edit which renumbers, widens or renames them fails here.
 */
#include <velmocommon/Dravik.h>

#include <gtest/gtest.h>

#include <cstring>

// Peers rely on these byte values; the client caches by them.
TEST(DravikEnums, EventTypeValuesTheClientReliesOn)
{
    EXPECT_EQ(1, static_cast<int>(velmocommon::DravikEventType::Created));
    EXPECT_EQ(2, static_cast<int>(velmocommon::DravikEventType::Changed));
    EXPECT_EQ(3, static_cast<int>(velmocommon::DravikEventType::Opened));
    EXPECT_EQ(4, static_cast<int>(velmocommon::DravikEventType::Closed));
    EXPECT_EQ(1u, sizeof(velmocommon::DravikEventType));
    EXPECT_EQ(1u, sizeof(velmocommon::DravikMethod));
    EXPECT_STREQ("velmocommon::Transaction", velmocommon::DravikTransactionEventName);
}
