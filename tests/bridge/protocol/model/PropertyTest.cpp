/*
 * Tests Property, a value paired with a flag that tells whether it was set, along with
 * AlphaProperty and the helper functions for both. Building from a value leaves the flag down,
 * while assigning a value raises it; the two helpers below make these states for the rest of the
 * tests. Set, SetAndReturnChanged and Synchronize differ in how they treat an unset source and in
 * when they report a change. The last group runs each case through three ways of applying a change
 * and expects the same decision from them.
 */
#include "core/Property.h"
#include "model/property/AlphaProperty.h"
#include "model/property/PropertyUtility.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using P16 = Property<uint16_t>;

// Goes through assignment, because the constructor would leave the flag down.
P16 SetTo(uint16_t v)
{
    P16 p;
    p = v;
    return p;
}

// Holds a value although the flag is down, which lets the tests show whether code looks at the
// flag or only at the value.
P16 UnsetWith(uint16_t v) { return P16(v); }

TEST(PropertyTest, ValueConstructorGivesDefaultNotSet)
{
    P16 p(8);
    EXPECT_EQ(p.GetValue(), 8);
    EXPECT_EQ(*p, 8);
    EXPECT_FALSE(p.IsSet());
    // The value is already 8, but assigning it still raises the flag.
    p = 8;
    EXPECT_TRUE(p.IsSet());
}

TEST(PropertyTest, CopyTakesValueAndFlag)
{
    P16 set = SetTo(3);
    P16 target = SetTo(9);
    // Assigning another Property copies its flag too, so the target goes from set with 9 to unset
    // with 4. Only assigning a bare value always raises the flag.
    target = UnsetWith(4);
    EXPECT_FALSE(target.IsSet());
    EXPECT_EQ(target.GetValue(), 4);
    P16 copy(set);
    EXPECT_TRUE(copy.IsSet());
    EXPECT_EQ(copy.GetValue(), 3);
}

struct SetCase {
    const char* name;
    P16 start;
    P16 other;
    // What Set returns. It concerns the stored value alone, not the flag.
    bool changed;
    uint16_t value;
    bool isSet;
};

class PropertySetTest : public testing::TestWithParam<SetCase> {};

TEST_P(PropertySetTest, SetFromOtherProperty)
{
    const SetCase& c = GetParam();
    P16 p = c.start;
    EXPECT_EQ(p.Set(c.other), c.changed);
    EXPECT_EQ(p.GetValue(), c.value);
    EXPECT_EQ(p.IsSet(), c.isSet);
}

// Set ignores an unset source. With a set one it raises the flag but reports a change only if the
// value differs: a default property given 0 returns false and is set afterwards. A false result
// therefore does not mean the property is as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertySetTest,
    testing::Values(
        SetCase{"DefaultSetWithZero", P16(), SetTo(0), false, 0, true},
        SetCase{"DefaultSetWithFive", P16(), SetTo(5), true, 5, true},
        SetCase{"UnsetOtherChangesNothing", SetTo(2), UnsetWith(7), false, 2, true},
        SetCase{"UnsetOtherLeavesUnset", UnsetWith(2), UnsetWith(7), false, 2, false},
        SetCase{"SameValueNoChange", SetTo(4), SetTo(4), false, 4, true},
        SetCase{"UnsetSameStoredValueNoChange", UnsetWith(4), SetTo(4), false, 4, true}),
    [](const testing::TestParamInfo<SetCase>& info) { return std::string(info.param.name); });

TEST(PropertyTest, SetAndReturnChangedIgnoresFirstValue)
{
    P16 p;
    // The step from the default 0 to 6 is not reported, since the property was not set before.
    // From then on 6 to 7 is a change, 7 to 7 is not, and an unset source leaves the 7 alone.
    EXPECT_FALSE(p.SetAndReturnChanged(SetTo(6)));
    EXPECT_TRUE(p.IsSet());
    EXPECT_EQ(p.GetValue(), 6);
    EXPECT_TRUE(p.SetAndReturnChanged(SetTo(7)));
    EXPECT_FALSE(p.SetAndReturnChanged(SetTo(7)));
    EXPECT_FALSE(p.SetAndReturnChanged(UnsetWith(1)));
    EXPECT_EQ(p.GetValue(), 7);
}

TEST(PropertyTest, SynchronizeCopiesUnsetStateToo)
{
    P16 a = UnsetWith(1);
    // Unlike Set, Synchronize takes over an unset source, with its value and its lowered flag.
    EXPECT_TRUE(a.Synchronize(UnsetWith(2)));
    EXPECT_EQ(a.GetValue(), 2);
    EXPECT_FALSE(a.IsSet());

    P16 b = SetTo(3);
    // The value stays 3 and only the flag goes down, which counts as a change here.
    EXPECT_TRUE(b.Synchronize(UnsetWith(3)));
    EXPECT_FALSE(b.IsSet());

    P16 c = SetTo(3);
    EXPECT_FALSE(c.Synchronize(SetTo(3)));
}

TEST(PropertyTest, FlagOperationsAndComparison)
{
    P16 p = SetTo(5);
    // The other side's flag is ignored: a set 5 differs from an unset 6. The property's own flag
    // does matter, so an unset 5 gives false against any value.
    EXPECT_TRUE(p.IsSetAndDoesNotEqual(UnsetWith(6)));
    EXPECT_FALSE(p.IsSetAndDoesNotEqual(SetTo(5)));
    EXPECT_FALSE(UnsetWith(5).IsSetAndDoesNotEqual(SetTo(6)));

    p.ClearIsSet();
    EXPECT_FALSE(p.IsSet());
    EXPECT_EQ(p.GetValue(), 5);
    p.SetIsSet();
    EXPECT_TRUE(p.IsSet());
    // Writing through the reference does not touch the flag, which is up only because of SetIsSet
    // above.
    p.GetReference() = 11;
    EXPECT_TRUE(p.IsSet());
    EXPECT_EQ(p.GetValue(), 11);

    EXPECT_NE(SetTo(1), UnsetWith(1));
    EXPECT_EQ(SetTo(1), SetTo(1));
}

TEST(AlphaPropertyTest, AssignmentLeavesDuplicateMarker)
{
    AlphaProperty<std::string> alpha("");
    EXPECT_FALSE(alpha.IsSet());
    EXPECT_FALSE(alpha.IsDuplicate().IsSet());
    // The duplicate marker is a property with its own flag, separate from the text's, so assigning
    // a new text leaves it alone.
    alpha.SetDuplicate(true);
    alpha = std::string("ABCD");
    EXPECT_EQ(*alpha, "ABCD");
    EXPECT_TRUE(alpha.Text().IsSet());
    EXPECT_TRUE(alpha.IsDuplicate().GetValue());
    EXPECT_TRUE(alpha.IsDuplicate().IsSet());

    // Resets the marker's value and lowers its flag, so it looks as it did at the start.
    alpha.ResetDuplicateFlag();
    EXPECT_FALSE(alpha.IsDuplicate().GetValue());
    EXPECT_FALSE(alpha.IsDuplicate().IsSet());
}

TEST(AlphaPropertyTest, SynchronizeTakesTextAndMarker)
{
    AlphaProperty<std::string> a("");
    a = std::string("ONE");
    AlphaProperty<std::string> b("");
    b = std::string("TWO");
    b.SetDuplicate(true);
    EXPECT_TRUE(a.Synchronize(b));
    EXPECT_EQ(*a, "TWO");
    EXPECT_TRUE(a.IsDuplicate().GetValue());
    EXPECT_EQ(a, b);
    // Text and marker already match after the first call, so the second has nothing to report.
    EXPECT_FALSE(a.Synchronize(b));
}

TEST(PropertyUtilityTest, GetFirstSetValue)
{
    const P16 set1 = SetTo(1);
    const P16 set2 = SetTo(2);
    const P16 unset = UnsetWith(3);
    EXPECT_EQ(PropertyUtility::GetFirstSetValue<uint16_t>(nullptr, nullptr, 7), 7);
    EXPECT_EQ(PropertyUtility::GetFirstSetValue<uint16_t>(&set1, &set2, 7), 1);
    // The first property holds 3 but is unset, so it is passed over like a null pointer and the
    // second one supplies the result. The last argument is used only when neither is set.
    EXPECT_EQ(PropertyUtility::GetFirstSetValue<uint16_t>(&unset, &set2, 7), 2);
    EXPECT_EQ(PropertyUtility::GetFirstSetValue<uint16_t>(&unset, &unset, 7), 7);
    EXPECT_EQ(PropertyUtility::GetFirstSetValue<uint16_t>(nullptr, &set2, 7), 2);
}

TEST(PropertyUtilityTest, SetIfSet)
{
    P16 target;
    PropertyUtility::SetIfSet<uint16_t>(UnsetWith(1), target, 5);
    EXPECT_FALSE(target.IsSet());
    // The first property serves only as the condition. The target receives 5, the value passed in,
    // and not the 1 the property holds.
    PropertyUtility::SetIfSet<uint16_t>(SetTo(1), target, 5);
    EXPECT_TRUE(target.IsSet());
    EXPECT_EQ(target.GetValue(), 5);
}

struct ChangeCase {
    const char* name;
    P16 change;
    uint16_t current;
    bool onlyIfDifferent;
    bool written;
    // Applies to the in-place forms, which lower the change's flag when they write nothing, so a
    // change without effect is no longer pending.
    bool changeStaysSet;
};

class PropertyChangeTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(PropertyChangeTest, ApplyForms)
{
    const ChangeCase& c = GetParam();
    P16 target;
    // This form gets the change as const and so can only report the outcome through its result and
    // the target.
    EXPECT_EQ(PropertyChangeUtility::ApplyPropertyChange<uint16_t>(target, c.current, c.change, c.onlyIfDifferent),
              c.written);
    EXPECT_EQ(target.IsSet(), c.written);

    P16 inPlaceTarget;
    // Works on a copy, because the in-place form may alter the change.
    P16 change = c.change;
    EXPECT_EQ(PropertyChangeUtility::ApplyPropertyChangeInPlace<uint16_t>(inPlaceTarget, c.current, change,
                                                                        c.onlyIfDifferent),
              c.written);
    EXPECT_EQ(inPlaceTarget.IsSet(), c.written);
    EXPECT_EQ(change.IsSet(), c.changeStaysSet);
    if (c.written) {
        EXPECT_EQ(inPlaceTarget.GetValue(), c.change.GetValue());
    }

    // Repeats the case with the numbers turned into text. The flag is raised only if the case's
    // own change has it up, so the same outcome is expected.
    AlphaProperty<std::string> alphaChange("");
    if (c.change.IsSet()) {
        alphaChange = std::to_string(c.change.GetValue());
    }
    alphaChange.SetDuplicate(true);
    Property<std::string> alphaTarget;
    EXPECT_EQ(PropertyChangeUtility::ApplyAlphaPropertyChangeInPlace<std::string>(
                  alphaTarget, std::to_string(c.current), alphaChange, c.onlyIfDifferent),
              c.written);
    EXPECT_EQ(alphaChange.IsSet(), c.changeStaysSet);
    // Dropping the text's flag must not take the duplicate marker with it.
    EXPECT_TRUE(alphaChange.IsDuplicate().GetValue());
}

// With a current value of 4, a change to 4 is written when differences do not matter. When only
// different values are wanted it is dropped, and the in-place form also lowers its flag.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyChangeTest,
    testing::Values(ChangeCase{"UnsetChange", UnsetWith(4), 1, false, false, false},
                    ChangeCase{"EqualOnlyIfDifferent", SetTo(4), 4, true, false, false},
                    ChangeCase{"EqualAlways", SetTo(4), 4, false, true, true},
                    ChangeCase{"Different", SetTo(4), 1, true, true, true}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

} // namespace
