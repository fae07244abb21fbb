/*
 * Checks the helpers of Units.h through their results: unit texts, parsing of units and values,
 * conversion, number formatting, snapping to ISO frequencies and equality. Larger groups are table
 * driven: a case struct holds the input and the expected result, a TEST_P body makes the call, and
 * the INSTANTIATE_TEST_SUITE_P below it supplies the rows, so a new case is usually one more row.
 * The tests share no state and need no order. The two stream operators exist for readable failure
 * messages.
 */
#include <velmoclient/Units.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

using namespace velmoclient;

namespace velmoclient {
// Must live in the namespace of Unit, because GoogleTest finds printers by argument-dependent
// lookup.
std::ostream& operator<<(std::ostream& out, Unit unit)
{
    // Prints the number as well as the text, since None and out-of-range values both have an empty
    // text and would look alike.
    return out << "Unit(" << static_cast<int>(unit) << " \"" << unitToString(unit).toStdString() << "\")";
}
std::ostream& operator<<(std::ostream& out, const ValueWithUnit& v)
{
    return out << v.value << " " << v.unit;
}
} // namespace velmoclient

TEST(Units, CanonicalTexts)
{
    EXPECT_TRUE(unitToString(Unit::None).isEmpty());
    // 24 is one past the last unit that the loop below covers. Values outside the enum must give
    // an empty text, just like None.
    EXPECT_TRUE(unitToString(static_cast<Unit>(24)).isEmpty());
    EXPECT_TRUE(unitToString(static_cast<Unit>(-1)).isEmpty());
    // Compared by code point, because U+2126 looks the same as the Greek capital omega U+03A9 but
    // is a different character.
    EXPECT_EQ(QString(QChar(0x2126)), unitToString(Unit::Ohm));
    EXPECT_EQ(QString(QChar(0x2103)), unitToString(Unit::Celsius));
    EXPECT_EQ(QStringLiteral("dBFS"), unitToString(Unit::DecibelFS));
    // Every unit reads back from its canonical text, except the ohm sign,
    // which lower-cases to omega.
    for (int i = 1; i <= 23; ++i) {
        const Unit unit = static_cast<Unit>(i);
        if (unit != Unit::Ohm) {
            EXPECT_EQ(unit, parseUnit(unitToString(unit))) << i;
        }
    }
}

namespace {
// The text is UTF-16 so that signs such as U+2103 can stand in the table as they are.
struct ParseCase {
    const char16_t* text;
    Unit unit;
    bool ok;
};

class ParseUnitTest : public ::testing::TestWithParam<ParseCase> {};
} // namespace

TEST_P(ParseUnitTest, Reads)
{
    // Starts as the opposite of the expected flag, so a parseUnit that leaves it untouched fails
    // the test.
    bool ok = !GetParam().ok;
    EXPECT_EQ(GetParam().unit, parseUnit(QString::fromUtf16(GetParam().text), &ok));
    EXPECT_EQ(GetParam().ok, ok);
}

// Case and outer spaces are ignored, so "MV" reads as millivolt. Plurals work for some units only:
// "feets" reads, "volts" does not. Celsius is accepted as "C" or as the single sign U+2103, but
// not as a degree sign followed by C.
INSTANTIATE_TEST_SUITE_P(Table, ParseUnitTest,
    ::testing::Values(ParseCase{u"  Volt ", Unit::Volt, true}, ParseCase{u"V", Unit::Volt, true},
                      ParseCase{u"MV", Unit::Millivolt, true}, ParseCase{u"Mv", Unit::Millivolt, true},
                      ParseCase{u"volts", Unit::None, false}, ParseCase{u"\u2126", Unit::None, false},
                      ParseCase{u"", Unit::None, false}, ParseCase{u"C", Unit::Celsius, true},
                      ParseCase{u"\u2103", Unit::Celsius, true}, ParseCase{u"hertz", Unit::None, false},
                      ParseCase{u"\u00B0C", Unit::None, false}, ParseCase{u"feets", Unit::Feet, true},
                      ParseCase{u"foot", Unit::None, false}, ParseCase{u"%", Unit::Percent, true},
                      ParseCase{u"ohm", Unit::Ohm, true}, ParseCase{u"DBFS", Unit::DecibelFS, true}));

TEST(Units, ParseWithoutOkFlag)
{
    // The flag is optional and may also be null. Without it, None is the only sign that the text
    // was not understood.
    EXPECT_EQ(Unit::Hour, parseUnit(QStringLiteral("hours")));
    EXPECT_EQ(Unit::None, parseUnit(QStringLiteral("x"), nullptr));
}

namespace {
// The expected unit is part of the case because a conversion that is not possible hands back the
// input with its old unit.
struct ConvertCase {
    ValueWithUnit input;
    Unit target;
    ValueWithUnit expected;
};

class ConvertUnitTest : public ::testing::TestWithParam<ConvertCase> {};
} // namespace

TEST_P(ConvertUnitTest, Converts)
{
    const ValueWithUnit result = convertUnit(GetParam().input, GetParam().target);
    EXPECT_EQ(GetParam().expected.unit, result.unit);
    // Tolerates a few units in the last place, as factors such as 0.3048 have no exact binary
    // form.
    EXPECT_DOUBLE_EQ(GetParam().expected.value, result.value);
}

// Time goes across several steps: 2 h are 7200 s, hence 7.2e9 microseconds. Volt to hertz, second
// to meter and None to volt return the input unchanged, so a caller has to look at the unit of the
// result to know whether anything was converted.
INSTANTIATE_TEST_SUITE_P(Table, ConvertUnitTest,
    ::testing::Values(
        ConvertCase{{1500, Unit::Millivolt}, Unit::Volt, {1.5, Unit::Volt}},
        ConvertCase{{2, Unit::Ampere}, Unit::Milliampere, {2000, Unit::Milliampere}},
        ConvertCase{{90, Unit::Minute}, Unit::Hour, {1.5, Unit::Hour}},
        ConvertCase{{2, Unit::Hour}, Unit::Microsecond, {7.2e9, Unit::Microsecond}},
        ConvertCase{{1500, Unit::Microsecond}, Unit::Millisecond, {1.5, Unit::Millisecond}},
        ConvertCase{{100, Unit::Celsius}, Unit::Fahrenheit, {212, Unit::Fahrenheit}},
        ConvertCase{{212, Unit::Fahrenheit}, Unit::Celsius, {100, Unit::Celsius}},
        ConvertCase{{1, Unit::Meter}, Unit::Centimeter, {100, Unit::Centimeter}},
        ConvertCase{{1, Unit::Feet}, Unit::Inch, {12, Unit::Inch}},
        ConvertCase{{0.3048, Unit::Meter}, Unit::Feet, {1, Unit::Feet}},
        ConvertCase{{5, Unit::Volt}, Unit::Hertz, {5, Unit::Volt}},
        ConvertCase{{5, Unit::Hertz}, Unit::Hertz, {5, Unit::Hertz}},
        ConvertCase{{5, Unit::None}, Unit::Volt, {5, Unit::None}},
        ConvertCase{{5, Unit::Second}, Unit::Meter, {5, Unit::Second}}));

TEST(Units, LastDigitAndNormalising)
{
    // The index counts from the start of the text: in "12.5 ms" the 5 is at 3.
    EXPECT_EQ(3, getIndexOfLastDigit(QStringLiteral("12.5 ms")));
    EXPECT_EQ(-1, getIndexOfLastDigit(QStringLiteral("ms")));
    EXPECT_EQ(-1, getIndexOfLastDigit(QString()));
    // A minus sign counts as a digit here, so the result is 3 and not 0. The ParseValueTest table
    // lists the same text as unreadable.
    EXPECT_EQ(3, getIndexOfLastDigit(QStringLiteral("5 m-")));
    EXPECT_EQ(0, getIndexOfLastDigit(QString::fromUtf16(u"\u0663x")));  // Arabic-Indic three
    EXPECT_EQ(QStringLiteral("1.5 V"), normalizeNumberFormat(QStringLiteral("  1,5   V ")));
    // Each comma becomes a dot, with no notion of thousands separators. That leaves two dots here,
    // and "1,234.5 V" is accordingly refused in the ParseValueTest table.
    EXPECT_EQ(QStringLiteral("1.234.5"), normalizeNumberFormat(QStringLiteral("1,234.5")));
}

namespace {
// Value and unit are compared for failing rows too, so those rows fix what a caller gets along
// with a false flag.
struct ValueCase {
    const char16_t* text;
    double value;
    Unit unit;
    bool ok;
};

class ParseValueTest : public ::testing::TestWithParam<ValueCase> {};
} // namespace

TEST_P(ParseValueTest, Reads)
{
    bool ok = !GetParam().ok;
    const ValueWithUnit result = parseValueWithUnit(QString::fromUtf16(GetParam().text), &ok);
    EXPECT_DOUBLE_EQ(GetParam().value, result.value);
    EXPECT_EQ(GetParam().unit, result.unit);
    EXPECT_EQ(GetParam().ok, ok);
}

// The flag speaks for the number, not for the unit: "7 parsecs" succeeds with None, while "1 000
// Hz" fails with value 0 and still reports hertz.
INSTANTIATE_TEST_SUITE_P(Table, ParseValueTest,
    ::testing::Values(ValueCase{u"12,5 ms", 12.5, Unit::Millisecond, true},
                      ValueCase{u" -3 dBu ", -3, Unit::DecibelU, true},
                      ValueCase{u"5e3Hz", 5000, Unit::Hertz, true},
                      ValueCase{u"25 \u2103", 25, Unit::Celsius, true},
                      ValueCase{u"7 parsecs", 7, Unit::None, true},
                      ValueCase{u"1 000 Hz", 0, Unit::Hertz, false},
                      ValueCase{u"abc", 0, Unit::None, false},
                      ValueCase{u"", 0, Unit::None, false},
                      ValueCase{u"5 m-", 0, Unit::None, false},
                      ValueCase{u"1,234.5 V", 0, Unit::Volt, false}));

namespace {
struct FormatCase {
    double value;
    int decimals;
    bool removeZeros;
    int leadingZeros;
    const char* expected;
};

class FormatNumberTest : public ::testing::TestWithParam<FormatCase> {};
} // namespace

TEST_P(FormatNumberTest, Formats)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(QString::fromLatin1(c.expected), formatNumber(c.value, c.decimals, c.removeZeros, c.leadingZeros));
}

// Exact halves round away from zero, so 2.5 gives "3" and 0.125 gives "0.13". 1.005 is stored
// slightly below its decimal value and gives "1.00". Zeros are removed only after the decimal
// point, so 100 stays "100". 1e20 is beyond any 64-bit integer and would expose a detour through
// one.
INSTANTIATE_TEST_SUITE_P(Table, FormatNumberTest,
    ::testing::Values(FormatCase{1.5, 3, true, 1, "1.5"}, FormatCase{2, 3, true, 1, "2"},
                      FormatCase{0, 2, true, 1, "0"}, FormatCase{5.5, 2, false, 3, "005.50"},
                      FormatCase{5.5, 2, true, 3, "005.5"}, FormatCase{7, 0, false, 1, "7"},
                      FormatCase{2.5, 0, false, 1, "3"}, FormatCase{0.125, 2, false, 1, "0.13"},
                      FormatCase{1.005, 2, false, 1, "1.00"}, FormatCase{-5, 0, false, 3, "0-5"},
                      FormatCase{100, 0, true, 1, "100"}, FormatCase{12345, 0, false, 3, "12345"},
                      FormatCase{1e20, 0, false, 1, "100000000000000000000"},
                      FormatCase{-0.5, 1, false, 1, "-0.5"}));

namespace {
struct IsoCase {
    double value;
    IsoConversionDirection direction;
    double expected;
};

class IsoFrequencyTest : public ::testing::TestWithParam<IsoCase> {};
} // namespace

TEST_P(IsoFrequencyTest, Snaps)
{
    // The tolerance is relative, because the steps span many decades: 125000 may be off by
    // 1.25e-7, 0.56 by far less.
    EXPECT_NEAR(GetParam().expected, convertToIsoFrequency(GetParam().value, GetParam().direction),
                std::abs(GetParam().expected) * 1e-12);
}

// Up and Down leave a value that is already a step: 1000 goes to 1120 or 900, and Nearest keeps
// it. A value halfway goes up, so 95 gives 100 and 94 gives 90. This also holds across a decade
// border, where 950 gives 1000 and 949 gives 900.
INSTANTIATE_TEST_SUITE_P(Table, IsoFrequencyTest,
    ::testing::Values(IsoCase{1000, IsoConversionDirection::Up, 1120},
                      IsoCase{1000, IsoConversionDirection::Down, 900},
                      IsoCase{1000, IsoConversionDirection::Nearest, 1000},
                      IsoCase{1.2, IsoConversionDirection::Nearest, 1.25},
                      IsoCase{100, IsoConversionDirection::Down, 90},
                      IsoCase{900, IsoConversionDirection::Up, 1000},
                      IsoCase{20, IsoConversionDirection::Down, 18},
                      IsoCase{0.5, IsoConversionDirection::Up, 0.56},
                      IsoCase{123456, IsoConversionDirection::Nearest, 125000},
                      IsoCase{16000, IsoConversionDirection::Nearest, 16000},
                      IsoCase{95, IsoConversionDirection::Nearest, 100},
                      IsoCase{94, IsoConversionDirection::Nearest, 90},
                      IsoCase{112, IsoConversionDirection::Up, 125},
                      IsoCase{112, IsoConversionDirection::Down, 100},
                      IsoCase{106, IsoConversionDirection::Nearest, 112},
                      IsoCase{950, IsoConversionDirection::Nearest, 1000},
                      IsoCase{949, IsoConversionDirection::Nearest, 900}));

// Values the decade scaling cannot bring into range must still return.
TEST(Units, IsoFrequencyOfUnscalableValuesReturns)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Zero stays zero however often it is multiplied by ten, so it has to come back as it is.
    EXPECT_EQ(0.0, convertToIsoFrequency(0.0, IsoConversionDirection::Up));
    EXPECT_EQ(-5.0, convertToIsoFrequency(-5.0, IsoConversionDirection::Nearest));
    EXPECT_EQ(inf, convertToIsoFrequency(inf, IsoConversionDirection::Down));
    EXPECT_EQ(-inf, convertToIsoFrequency(-inf, IsoConversionDirection::Down));
    EXPECT_TRUE(std::isnan(convertToIsoFrequency(std::nan(""), IsoConversionDirection::Up)));
    EXPECT_TRUE(std::isfinite(convertToIsoFrequency(std::numeric_limits<double>::denorm_min(),
                                                    IsoConversionDirection::Up)));
    // The next step, 1.12e308, still fits below the largest double of about 1.8e308, so overflow
    // to infinity would be an error.
    const double huge = convertToIsoFrequency(1e308, IsoConversionDirection::Up);
    EXPECT_TRUE(std::isfinite(huge) && huge > 1e308);
    // A direction outside the enum leaves the value alone; Up or Down would have moved 1000.
    EXPECT_EQ(1000.0, convertToIsoFrequency(1000, static_cast<IsoConversionDirection>(7)));
}

TEST(Units, ValueWithUnitEquality)
{
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces. Equality follows the rules for doubles: both zeros are equal, and NaN differs from
    // itself.
    EXPECT_TRUE((ValueWithUnit{0.0, Unit::Volt} == ValueWithUnit{-0.0, Unit::Volt}));
    EXPECT_FALSE((ValueWithUnit{1.0, Unit::Volt} == ValueWithUnit{1.0, Unit::Ampere}));
    const double nan = std::nan("");
    EXPECT_FALSE((ValueWithUnit{nan, Unit::Volt} == ValueWithUnit{nan, Unit::Volt}));
}
