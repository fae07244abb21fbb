/*
 * Checks the Set overloads that carry values between API properties and model properties, in both
 * directions. Towards the model, a set source is converted to the target's type and the result
 * tells whether the value changed. Towards the API, a setter is called through a member pointer,
 * and the result tells whether the call was made.
 */
#include "Handlers/BrimbleUtility.h"

#include "messages/data/IntercomOptions.h"
#include "messages/data/IntercomResourceCounts.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using BrimbleMessages::BrimbleProperty;
using OrvelBridge::BrimbleUtility::Set;

TEST(BrimbleUtilitySet, IntegersKeepTheirLowBitsAtTheEdges)
{
    struct Case {
        int api;
        std::uint8_t narrow;
        std::uint16_t wide;
    };
    // Narrowing keeps the value modulo 256 or 65536: 300 is 256 + 44, so eight bits hold 44 while
    // sixteen hold 300. 65536 leaves 0 in both, and -1 has all bits set, giving 255 and 65535.
    const Case cases[] = {
        {0, 0, 0}, {255, 255, 255}, {256, 0, 256}, {300, 44, 300}, {65535, 255, 65535}, {65536, 0, 0}, {-1, 255, 65535},
    };
    for (const Case& c : cases) {
        Property<std::uint8_t> narrow;
        Property<std::uint16_t> wide;
        BrimbleProperty<int> source;
        source = c.api;
        Set(narrow, source);
        Set(wide, source);
        EXPECT_EQ(narrow.GetValue(), c.narrow) << c.api;
        EXPECT_EQ(wide.GetValue(), c.wide) << c.api;
        EXPECT_TRUE(narrow.IsSet());
    }
}

TEST(BrimbleUtilitySet, TheResultMeansChangedNotPresent)
{
    Property<std::uint16_t> target;
    BrimbleProperty<int> unset;
    EXPECT_FALSE(Set(target, unset));
    EXPECT_FALSE(target.IsSet()) << "an unset source leaves the target alone";

    target = 7;
    BrimbleProperty<int> same;
    same = 7;
    // Only the flag is dropped here; the 7 stays behind, which is why Set finds nothing changed
    // and still raises the flag again.
    target.ClearIsSet();
    EXPECT_FALSE(Set(target, same)) << "the same value is no change";
    EXPECT_TRUE(target.IsSet()) << "but the target is now set";

    BrimbleProperty<int> other;
    other = 8;
    EXPECT_TRUE(Set(target, other));
}

TEST(BrimbleUtilitySet, BoolStatesEnumerationsAndTexts)
{
    Property<bool> flag;
    BrimbleProperty<BrimbleMessages::Data::EnabledBoolState> state;
    state = BrimbleMessages::Data::EnabledBoolState(false, true);
    EXPECT_TRUE(Set(flag, state));
    EXPECT_TRUE(flag.GetValue()) << "the state's set part is taken, its enabled part ignored";

    Property<IntercomDefinitions::PortDefaultViewMode> mode;
    BrimbleProperty<BrimbleAPI::PortDefaultViewMode> apiMode;
    // The two enumerations are separate types, so the check compares the number behind them, not a
    // name.
    apiMode = static_cast<BrimbleAPI::PortDefaultViewMode>(1);
    Set(mode, apiMode);
    EXPECT_EQ(static_cast<int>(mode.GetValue()), 1);

    Property<std::string> text;
    BrimbleProperty<std::string> apiText;
    apiText = std::string("CAM 1");
    EXPECT_TRUE(Set(text, apiText));
    EXPECT_EQ(text.GetValue(), "CAM 1");
}

TEST(BrimbleUtilitySet, ModelToApiCallsTheSetterOnlyForASetValue)
{
    BrimbleMessages::Data::IntercomOptions options;
    Property<std::uint16_t> keys;
    EXPECT_FALSE(Set(options, &BrimbleMessages::Data::IntercomOptions::SetKeysPerPort, keys));
    EXPECT_FALSE(options.GetKeysPerPort().IsSet());
    keys = 65535;
    EXPECT_TRUE(Set(options, &BrimbleMessages::Data::IntercomOptions::SetKeysPerPort, keys));
    // A detour through a signed 16-bit type would turn 65535 into -1 here.
    EXPECT_EQ(options.GetKeysPerPort().GetValue(), 65535) << "widened, not sign-extended";

    Property<bool> alphas;
    alphas = true;
    EXPECT_TRUE(Set(options, &BrimbleMessages::Data::IntercomOptions::SetUseInputAlphas, alphas));
    EXPECT_TRUE(options.GetUseInputAlphas().GetValue());
}

} // namespace
