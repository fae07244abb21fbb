/*
 * Casts raw numbers to the enums of the definitions header and compares the resulting texts,
 * predicates, size codes, port limits and colours with literal tables written out here. Numbers
 * that have no enumerator are fed in on purpose, because the fallback text or value is part of
 * what callers see. Print goes through the stream operators and FT builds function types, and the
 * tests keep no state between them. A change to an enum value, a text or a limit in the header
 * therefore has to be matched by a change to the rows below.
 */
#include "model/definitions/IntercomDefinitions.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>

namespace {

using namespace IntercomDefinitions;

// Streams the value through its operator<<, so the comparison covers the printing overload itself
// and not just the function that returns a string.
template <typename T>
std::string Print(T value)
{
    std::ostringstream os;
    os << value;
    return os.str();
}

// The cast accepts numbers that no enumerator has, which is how the tests reach the fallback
// branches.
FunctionType FT(unsigned v) { return static_cast<FunctionType>(v); }

TEST(FunctionTypeTest, PrintedTexts)
{
    EXPECT_EQ(Print(FT(0)), "Port");
    EXPECT_EQ(Print(FT(14)), "IFBSL");
    EXPECT_EQ(Print(FT(55)), "TAV");
    EXPECT_EQ(Print(FT(64)), "SIP");
    // Numbers without a name are found between the named ones as well as above them, so the lookup
    // cannot rely on a single upper bound.
    for (unsigned unnamed : {15u, 42u, 66u, 77u, 255u}) {
        EXPECT_EQ(Print(FT(unnamed)), "Unknown") << unnamed;
    }
    EXPECT_EQ(GetFunctionTypeString(FT(6)), "SPCL");
}

TEST(FunctionTypeTest, StepsWrapWithoutSkipping)
{
    // Stepping is plain arithmetic modulo 256: one below 0 is 255, and one above 14 is 15 even
    // though 15 prints as "Unknown". A loop over function types thus also visits unnamed values.
    FunctionType t = FT(0);
    EXPECT_EQ(--t, FT(255));
    EXPECT_EQ(++t, FT(0));
    FunctionType u = FT(14);
    EXPECT_EQ(++u, FT(15));
}

TEST(FunctionTypeTest, KeyAssignableTypesInOrder)
{
    // Vectors compare element by element, so the order and the absence of duplicates are checked
    // too. 7, 8, 11 and 12 are left out of the run up to 14.
    std::vector<FunctionType> expected;
    for (unsigned v : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 9u, 10u, 13u, 14u}) {
        expected.push_back(FT(v));
    }
    EXPECT_EQ(GetKeyAssignableFunctionTypes(), expected);
}

// One predicate with the complete set of numbers it accepts; a number missing from trueFor is
// expected to give false. The name becomes part of the test's name, so it must be unique and use
// only characters GoogleTest allows there.
struct PredicateCase {
    const char* name;
    std::function<bool(FunctionType)> predicate;
    std::set<unsigned> trueFor;
};

// Both ends are included and the extra numbers are merged in: Range(0, 5, {9, 14}) gives 0, 1, 2,
// 3, 4, 5, 9 and 14. The set is taken by value so that it can be extended and returned.
std::set<unsigned> Range(unsigned first, unsigned last, std::set<unsigned> more = {})
{
    for (unsigned v = first; v <= last; ++v) {
        more.insert(v);
    }
    return more;
}

// Adds nothing to the base class; it only ties the parameter type to the suite name.
class FunctionTypePredicateTest : public testing::TestWithParam<PredicateCase> {};

// Every value 0..255 checked against the set of values the predicate accepts.
TEST_P(FunctionTypePredicateTest, TrueExactlyForListedTypes)
{
    const PredicateCase& c = GetParam();
    for (unsigned v = 0; v < 256; ++v) {
        EXPECT_EQ(c.predicate(FT(v)), c.trueFor.count(v) == 1) << c.name << " " << v;
    }
}

// Each row runs as a separate test, named by the lambda at the end. Similar predicates differ in
// single types: Scrolls and LocalScroll accept 12 and 13, UniversalScroll and KeltoScroll do not.
// TAVScroll lists its set directly because 1 is missing between 0 and 2.
INSTANTIATE_TEST_SUITE_P(
    Predicates, FunctionTypePredicateTest,
    testing::Values(
        PredicateCase{"Alphas", DoesFunctionTypeUseAlphas, Range(0, 7, {9, 10, 12, 13, 14, 77})},
        PredicateCase{"TrunkedAlphas", DoesFunctionTypeUseTrunkedAlphas, Range(0, 5, {9, 14})},
        PredicateCase{"Description", DoesFunctionTypeSupportDescription,
                      Range(0, 5, {8, 9, 12, 13, 14, 32, 33, 55, 59, 64})},
        PredicateCase{"ExtendedDescription", DoesFunctionTypeSupportExtendedDescription, Range(0, 5, {8, 9, 14})},
        PredicateCase{"Colors", DoesFunctionTypeUseColors, Range(0, 6, {9, 14})},
        PredicateCase{"Scrolls", DoesFunctionTypeSupportScrolls, Range(0, 5, {9, 12, 13, 14})},
        PredicateCase{"LocalScroll", DoesFunctionTypeSupportLocalScroll, Range(0, 5, {9, 12, 13, 14})},
        PredicateCase{"UniversalScroll", DoesFunctionTypeSupportUniversalScroll, Range(0, 5, {9, 14})},
        PredicateCase{"KeltoScroll", DoesFunctionTypeSupportKeltoScroll, Range(0, 5, {9, 14})},
        PredicateCase{"TAVScroll", DoesFunctionTypeSupportTAVScroll, {0, 2}},
        PredicateCase{"LatchDisable", DoesFunctionTypeSupportLatchDisable, Range(0, 5, {9, 14})}),
    [](const testing::TestParamInfo<PredicateCase>& info) { return std::string(info.param.name); });

TEST(AlphaSizeTest, EncodedSizesAndTexts)
{
    struct Row {
        unsigned size;
        unsigned encoded;
        const char* text;
    };
    // Encoding loses information at the edges: sizes 0, 5, 254 and 255 all encode to 0 but print
    // three different texts. Only sizes 1 to 4 have a code of their own.
    for (const Row& r : {Row{0, 0, "Default"}, Row{1, 4, "4"}, Row{2, 6, "6"}, Row{3, 8, "8"},
                         Row{4, 16, "8W"}, Row{5, 0, "Invalid"}, Row{254, 0, "Invalid"}, Row{255, 0, "Unknown"}}) {
        const auto size = static_cast<AlphaSize>(r.size);
        EXPECT_EQ(GetAlphaSize(size), r.encoded) << r.size;
        EXPECT_EQ(Print(size), r.text) << r.size;
    }
    // Since 0 stands for several sizes, decoding it yields Unknown and not Default. A code between
    // two valid ones, such as 5, is not rounded to a neighbour.
    EXPECT_EQ(GetEncodedAlphaSize(0), AlphaSize::Unknown);
    EXPECT_EQ(GetEncodedAlphaSize(16), AlphaSize::EightWide);
    EXPECT_EQ(GetEncodedAlphaSize(4), AlphaSize::Four);
    EXPECT_EQ(GetEncodedAlphaSize(5), AlphaSize::Unknown);
    // The round trip holds for the four real sizes only. The loop needs the enum's own increment,
    // which must step past EightWide for it to end.
    for (AlphaSize s = AlphaSize::Four; s <= AlphaSize::EightWide; ++s) {
        EXPECT_EQ(GetEncodedAlphaSize(GetAlphaSize(s)), s);
    }
    AlphaSize unknown = AlphaSize::Unknown;
    EXPECT_EQ(++unknown, AlphaSize::Default);
}

TEST(SpecialFunctionTest, AlphasDescriptionsAndDirections)
{
    EXPECT_EQ(GetSpecialFunctionAlpha(SpecialFunctionNumber::NoAssignment), "----");
    EXPECT_EQ(GetSpecialFunctionDescription(SpecialFunctionNumber::AutoTable), "Auto Table (default for listen)");
    EXPECT_EQ(GetSpecialFunctionAlpha(SpecialFunctionNumber::StageAnnounce), "SA");
    // 12 is the first number past the valid ones; the loop below runs to 13 so that rejection is
    // seen for more than one number.
    const auto twelve = static_cast<SpecialFunctionNumber>(12);
    EXPECT_EQ(GetSpecialFunctionAlpha(twelve), "????");
    EXPECT_EQ(GetSpecialFunctionDescription(twelve), "Invalid");

    const auto talk = KeypanelLayerDirection::Talk;
    const auto listen = KeypanelLayerDirection::Listen;
    const auto two = static_cast<KeypanelLayerDirection>(2);
    // Number 0 fits both directions, and each number from 1 to 11 fits exactly one. For example 6
    // is accepted for talk and refused for listen, while 7 is the reverse. A direction that is
    // neither, here 2, accepts 0 alone, although it prints as "Listen".
    const std::set<unsigned> talkOnly = {1, 6, 8, 9, 10, 11};
    for (unsigned n = 0; n < 14; ++n) {
        const auto number = static_cast<SpecialFunctionNumber>(n);
        const bool valid = n < 12;
        EXPECT_EQ(ValidateSpecialFunctionToKeyAssignmentDirection(number, talk),
                  valid && (n == 0 || talkOnly.count(n) == 1))
            << n;
        EXPECT_EQ(ValidateSpecialFunctionToKeyAssignmentDirection(number, listen),
                  valid && (n == 0 || talkOnly.count(n) == 0))
            << n;
        EXPECT_EQ(ValidateSpecialFunctionToKeyAssignmentDirection(number, two), n == 0) << n;
    }
    EXPECT_EQ(Print(talk), "Talk");
    EXPECT_EQ(Print(two), "Listen");
}

TEST(GainTest, TextsAndValidity)
{
    struct Row {
        unsigned code;
        const char* text;
        bool valid;
    };
    // The text is (code - 192) / 2: 152 gives -40 / 2 = -20, 193 gives 0.5 and 232 gives 20. The
    // neighbours 151 and 233 fix the ends of the valid range. 255 has its own text but still
    // counts as invalid.
    for (const Row& r : {Row{152, "-20", true}, Row{153, "-19.5", true}, Row{191, "-0.5", true},
                         Row{192, "0", true}, Row{193, "0.5", true}, Row{232, "20", true},
                         Row{255, "<NA>", false}, Row{151, "? (151)", false}, Row{233, "? (233)", false},
                         Row{0, "? (0)", false}}) {
        const auto gain = static_cast<Gain>(r.code);
        EXPECT_EQ(Print(gain), r.text) << r.code;
        EXPECT_EQ(GetGainString(gain), r.text) << r.code;
        EXPECT_EQ(IsValidGain(gain), r.valid) << r.code;
    }
}

TEST(GainTest, DIMGainTextsAndValidity)
{
    struct Row {
        unsigned code;
        const char* text;
        bool valid;
    };
    // These codes are not linear: 16 is -10 but 17 is -12, and 26 is already -80, so a formula
    // taken from the first codes would fail. Unlike in the gain test above, 255 is valid here.
    for (const Row& r : {Row{7, "-1", true}, Row{16, "-10", true}, Row{17, "-12", true}, Row{26, "-80", true},
                         Row{255, "Mute", true}, Row{6, "? (6)", false}, Row{27, "? (27)", false},
                         Row{254, "? (254)", false}}) {
        const auto gain = static_cast<DIMGain>(r.code);
        EXPECT_EQ(Print(gain), r.text) << r.code;
        EXPECT_EQ(IsValidDIMGain(gain), r.valid) << r.code;
    }
}

TEST(FrameAndConnectionTest, PrintedTextsWithFallback)
{
    EXPECT_EQ(Print(static_cast<FrameType>(0)), "Default");
    EXPECT_EQ(Print(static_cast<FrameType>(10)), "HALVO");
    EXPECT_EQ(Print(static_cast<FrameType>(12)), "? (12)");
    EXPECT_EQ(Print(static_cast<PortConnectionType>(3)), "2-Wire");
    EXPECT_EQ(Print(static_cast<PortConnectionType>(11)), "TIE");
    EXPECT_EQ(Print(static_cast<PortConnectionType>(12)), "? (12)");
    EXPECT_EQ(Print(static_cast<CloudConnectionType>(1)), "ST-2110 Multicast");
    EXPECT_EQ(Print(static_cast<CloudConnectionType>(6)), "? (6)");
    // This enum has no "? (n)" fallback: whatever is not 1 in these checks, including 7, prints as
    // "BySetupPage".
    EXPECT_EQ(Print(static_cast<PortDefaultViewMode>(1)), "ByPanelType");
    EXPECT_EQ(Print(static_cast<PortDefaultViewMode>(0)), "BySetupPage");
    EXPECT_EQ(Print(static_cast<PortDefaultViewMode>(7)), "BySetupPage");
}

TEST(FrameAndConnectionTest, PortLimits)
{
    struct Row {
        unsigned type;
        unsigned tarn;
        unsigned halvo;
    };
    // The boolean argument selects the column, true for tarn and false for halvo, and 0 means no
    // ports. Type 12 still has a limit of 1 in the first column even though it prints as "? (12)".
    for (const Row& r : {Row{0, 0, 0}, Row{1, 40, 128}, Row{2, 0, 0}, Row{3, 4, 2}, Row{4, 4, 16},
                         Row{5, 4, 16}, Row{6, 0, 0}, Row{7, 0, 0}, Row{8, 0, 0}, Row{9, 2, 0},
                         Row{10, 1, 0}, Row{11, 8, 0}, Row{12, 1, 0}, Row{13, 0, 0}, Row{255, 0, 0}}) {
        const auto type = static_cast<PortConnectionType>(r.type);
        EXPECT_EQ(GetMaxPortsPerType(true, type), r.tarn) << r.type;
        EXPECT_EQ(GetMaxPortsPerType(false, type), r.halvo) << r.type;
    }
}

TEST(ModesTest, IncrementWraps)
{
    auto tav = static_cast<TAVMode>(255);
    EXPECT_EQ(++tav, TAVMode::Mode0);
    auto korv = KORVMode::Mode0;
    EXPECT_EQ(++korv, KORVMode::Mode1);
    auto mirel = static_cast<RecordSizeDefinitions::MIRELModes>(255);
    EXPECT_EQ(++mirel, RecordSizeDefinitions::MIRELModes::Mode0);
    EXPECT_EQ(MAX_TAV4186, 64);
}

TEST(DefaultColorTest, PairsByFunctionType)
{
    using Kelto::ColorDefinitions::GetDefaultFunctionTypeColor;
    using Pair = std::pair<uint32_t, uint32_t>;
    EXPECT_EQ(GetDefaultFunctionTypeColor(FT(0)), Pair(0x008080, 0));
    EXPECT_EQ(GetDefaultFunctionTypeColor(FT(2)), Pair(0xFF5050, 0));
    EXPECT_EQ(GetDefaultFunctionTypeColor(FT(6)).first, 0xFFFFA0u);
    EXPECT_EQ(GetDefaultFunctionTypeColor(FT(12)).first, 0xFFFFA0u);
    EXPECT_EQ(GetDefaultFunctionTypeColor(FT(14)), Pair(0xC06000, 0));
    // White in both halves is the fallback pair. It also applies to 7, 10, 11 and 13, which lie
    // among types that have colours, so the fallback does not start only at 15.
    const Pair white(0xFFFFFF, 0xFFFFFF);
    for (unsigned v : {7u, 10u, 11u, 13u}) {
        EXPECT_EQ(GetDefaultFunctionTypeColor(FT(v)), white) << v;
    }
    for (unsigned v = 15; v < 256; ++v) {
        EXPECT_EQ(GetDefaultFunctionTypeColor(FT(v)), white) << v;
    }
    EXPECT_EQ(DEFAULT_COLOR, 0xFFFFFFFFu);
}

TEST(ResourceSpecificationTest, PrintedTexts)
{
    using ResourceSpecificationDefinitions::Type;
    EXPECT_EQ(Print(static_cast<Type>(0)), "Resource");
    EXPECT_EQ(Print(static_cast<Type>(4)), "KA_Color");
    EXPECT_EQ(Print(static_cast<Type>(6)), "Uninitialized");
    EXPECT_EQ(Print(static_cast<Type>(7)), "Unknown");
}

} // namespace
