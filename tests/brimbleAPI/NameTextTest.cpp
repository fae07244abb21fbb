#include "utilities/NameText.h"

#include "../support/NameTextCases.h"

#include <gtest/gtest.h>

namespace {

using BrimbleUtilities::NameText::Keep;

class NameTextKeep : public testing::TestWithParam<NameTextTest::Case> {};

TEST_P(NameTextKeep, KeepsWhatTheFieldHoldsAndSaysWhatItDidNot)
{
    const NameTextTest::Case& c = GetParam();
    const auto kept = Keep(c.text, !c.unicode, c.length);
    EXPECT_EQ(kept.text, c.kept);
    EXPECT_EQ(kept.leftOut, c.leftOut);
    EXPECT_EQ(kept.hidden, c.hidden);
    EXPECT_EQ(kept.cut, c.cut);
    EXPECT_EQ(kept.Whole(), std::string(c.kept) == c.text);
    // What is kept is kept again whole.
    EXPECT_TRUE(Keep(kept.text, !c.unicode, c.length).Whole());
}

INSTANTIATE_TEST_SUITE_P(Table, NameTextKeep, testing::ValuesIn(NameTextTest::kCases),
                         [](const testing::TestParamInfo<NameTextTest::Case>& info) { return std::string(info.param.name); });

} // namespace
