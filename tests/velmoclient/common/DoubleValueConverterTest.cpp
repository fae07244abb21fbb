/*
 * Checks how a converter turns typed text into a stored value and a stored value into display
 * text, with units, rounding, limits and frequency steps. Setters change the converter's state and
 * signal it, while the convert functions read units and limits and return a result, so most tests
 * first set units or limits and then compare return values. Limits apply to converted results and
 * not to a value that is already stored.
 */
#include <velmoclient/DoubleValueConverter.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using velmoclient::DoubleValueConverter;

namespace {

class ConverterTest : public ::testing::Test {
protected:
    DoubleValueConverter converter;
};

} // namespace

TEST_F(ConverterTest, InitialState)
{
    EXPECT_EQ(QStringLiteral("0"), converter.getDisplayValueString());
    // The lower limit is lowest(), the most negative double; min() would be the smallest positive
    // normal one.
    EXPECT_EQ(std::numeric_limits<double>::lowest(), converter.getMin());
    EXPECT_EQ(std::numeric_limits<double>::max(), converter.getMax());
    EXPECT_TRUE(converter.getDisplayValueVisible());
    EXPECT_EQ(1, converter.getLeadingZeros());
    EXPECT_TRUE(converter.getStoredValueUnit().isEmpty());
}

TEST_F(ConverterTest, DisplayStringFollowsUnitsAndVisibility)
{
    converter.setStoredValueUnit(QStringLiteral("V"));
    converter.setDisplayValueUnit(QStringLiteral("mV"));
    converter.setDisplayValueDecimals(1);
    // 0.5 V is 500 mV, and one decimal makes that "500.0 mV".
    converter.setStoredValue(0.5);
    EXPECT_EQ(QStringLiteral("500.0 mV"), converter.getDisplayValueString());
    // A display unit of another kind shows the stored unit.
    converter.setDisplayValueUnit(QStringLiteral("Hz"));
    EXPECT_EQ(QStringLiteral("0.5 V"), converter.getDisplayValueString());

    converter.setDisplayValueUnit(QStringLiteral("mV"));
    // Hiding replaces the number with a dash but keeps the unit: the display unit if there is one,
    // otherwise the stored unit, otherwise nothing.
    converter.setDisplayValueVisible(false);
    EXPECT_EQ(QStringLiteral("- mV"), converter.getDisplayValueString());
    converter.setDisplayValueUnit(QString());
    EXPECT_EQ(QStringLiteral("- V"), converter.getDisplayValueString());
    converter.setStoredValueUnit(QString());
    EXPECT_EQ(QStringLiteral("-"), converter.getDisplayValueString());
}

TEST_F(ConverterTest, SettersSignalOnlyOnChangeAndInOrder)
{
    QSignalSpy unitSpy(&converter, &DoubleValueConverter::storedValueUnitChanged);
    // The long name is stored as its symbol, so the following "V" is no change and the count stays
    // at 1.
    converter.setStoredValueUnit(QStringLiteral("volt"));
    converter.setStoredValueUnit(QStringLiteral("V"));
    ASSERT_EQ(1, unitSpy.count());
    EXPECT_EQ(QStringLiteral("V"), unitSpy.at(0).at(0).toString());
    EXPECT_EQ(QStringLiteral("V"), converter.getStoredValueUnit());

    // The property's own signal comes before the display string's.
    QStringList order;
    QObject::connect(&converter, &DoubleValueConverter::storedValueChanged, [&] { order << "value"; });
    QObject::connect(&converter, &DoubleValueConverter::displayValueStringChanged, [&] { order << "display"; });
    // The second, equal write adds nothing to the recorded order.
    converter.setStoredValue(2);
    converter.setStoredValue(2);
    EXPECT_EQ((QStringList{"value", "display"}), order);

    QSignalSpy minSpy(&converter, &DoubleValueConverter::minChanged);
    QSignalSpy displaySpy(&converter, &DoubleValueConverter::displayValueStringChanged);
    // The new minimum of 5 lies above the stored 2, and the stored value still stays.
    converter.setMin(5);  // neither refreshes the display nor moves the value
    EXPECT_EQ(1, minSpy.count());
    EXPECT_EQ(0, displaySpy.count());
    EXPECT_EQ(2.0, converter.getStoredValue());

    // An unknown unit clears the current one instead of leaving "V" in place.
    converter.setStoredValueUnit(QStringLiteral("nonsense"));
    EXPECT_TRUE(converter.getStoredValueUnit().isEmpty());
}

namespace {

// One conversion: the units and stored value to set up, then the text, step and rounding flag
// passed to convert(), and the result in the stored unit.
struct ConverterCase {
    const char* storedUnit;
    const char* displayUnit;
    double stored;
    const char* input;
    double change;
    bool round;
    double expected;
};

class ConverterConvertTest : public ::testing::TestWithParam<ConverterCase> {};

} // namespace

TEST_P(ConverterConvertTest, Converts)
{
    const ConverterCase& c = GetParam();
    DoubleValueConverter converter;
    converter.setStoredValueUnit(QString::fromUtf8(c.storedUnit));
    converter.setDisplayValueUnit(QString::fromUtf8(c.displayUnit));
    converter.setStoredValue(c.stored);
    EXPECT_DOUBLE_EQ(c.expected, converter.convert(QString::fromUtf8(c.input), c.change, c.round)) << c.input;
    // Converting is a calculation only; the stored value must come out untouched.
    EXPECT_EQ(c.stored, converter.getStoredValue());
}

// Text without a unit counts in the display unit, so "500" is 500 mV, or 0.5 V. Text of another
// kind ("5 Hz") or without a number ("abc") falls back to the stored value: 2.2 stepped by 1 gives
// 3.2, rounded to 3. Rounding takes effect with a step; 0.5 and 1.25 keep their fractions when the
// step is 0. A comma works as decimal sign, so "1,5" in seconds becomes 1500 ms.
INSTANTIATE_TEST_SUITE_P(Table, ConverterConvertTest,
    ::testing::Values(ConverterCase{"V", "mV", 0, "500", 0, true, 0.5},
                      ConverterCase{"V", "mV", 0, "2 V", 0, true, 2},
                      ConverterCase{"V", "mV", 1.25, "5 Hz", 0, true, 1.25},
                      ConverterCase{"V", "", 0, "3", 0, true, 3},
                      ConverterCase{"", "", 0, "2 V", 0, true, 2},
                      ConverterCase{"", "", 2.2, "abc", 1, true, 3},
                      ConverterCase{"", "", 0, "2.4", 1, true, 3},
                      ConverterCase{"", "", 0, "2.6", 1, true, 4},
                      ConverterCase{"", "", 0, "2.4", -1, true, 1},
                      ConverterCase{"", "", 0, "2.4", 1, false, 3.4},
                      ConverterCase{"ms", "s", 0, "1,5", 0, true, 1500}));

TEST(Converter, RangeBoundsInEitherOrder)
{
    DoubleValueConverter converter;
    // With the limits swapped the range is still 0 to 10: 12 is cut to 10 and -1 raised to 0.
    converter.setMin(10);
    converter.setMax(0);
    EXPECT_EQ(10.0, converter.convert(QStringLiteral("12")));
    EXPECT_EQ(0.0, converter.convert(QStringLiteral("-1")));
    EXPECT_EQ(5.0, converter.convert(QStringLiteral("5")));
}

TEST(Converter, ConvertToStrShowsWhatTheDisplayWould)
{
    DoubleValueConverter converter;
    converter.setStoredValueUnit(QStringLiteral("V"));
    converter.setDisplayValueUnit(QStringLiteral("mV"));
    converter.setDisplayValueDecimals(1);
    // Hiding affects the converter's own display string, not the text returned by convertToStr().
    converter.setDisplayValueVisible(false);
    EXPECT_EQ(QStringLiteral("500.0 mV"), converter.convertToStr(QStringLiteral("500")));
    // The limit is in the stored unit: 500 mV is 0.5 V, cut to 0.1 V and shown as 100.0 mV.
    converter.setMax(0.1);
    EXPECT_EQ(QStringLiteral("100.0 mV"), converter.convertToStr(QStringLiteral("500")));
}

TEST(Converter, StoredValueSelection)
{
    DoubleValueConverter converter;
    // The point starts at 0 and its y covers the leading number, four characters for "12.5".
    // Without a number it is empty, while a lone minus sign counts as the beginning of one.
    EXPECT_EQ(QPoint(0, 4), converter.storedValueSelection(QStringLiteral("12.5 ms")));
    EXPECT_EQ(QPoint(0, 0), converter.storedValueSelection(QStringLiteral("ms")));
    EXPECT_EQ(QPoint(0, 0), converter.storedValueSelection(QString()));
    EXPECT_EQ(QPoint(0, 1), converter.storedValueSelection(QStringLiteral("-")));
}

TEST(Converter, IsoFrequency)
{
    DoubleValueConverter converter;
    // A step of 1 goes to the next higher value of the series, -1 to the next lower one, and 0
    // keeps 1000.
    EXPECT_DOUBLE_EQ(1120, converter.convertToIsoFrequency(QStringLiteral("1000 Hz"), 1));
    EXPECT_DOUBLE_EQ(900, converter.convertToIsoFrequency(QStringLiteral("1000 Hz"), -1));
    EXPECT_DOUBLE_EQ(1000, converter.convertToIsoFrequency(QStringLiteral("1000 Hz"), 0));
    // The step up would give 1120, which the limit cuts back to 1000.
    converter.setMax(1000);
    EXPECT_DOUBLE_EQ(1000, converter.convertToIsoFrequency(QStringLiteral("1000"), 1));
}

// Unreadable text reads as 0 and must not hang; the result is kept in range.
TEST(Converter, IsoFrequencyOfUnreadableZeroNegativeOrInfiniteTextReturns)
{
    DoubleValueConverter converter;
    EXPECT_EQ(0.0, converter.convertToIsoFrequency(QStringLiteral("abc"), 1));
    EXPECT_EQ(0.0, converter.convertToIsoFrequency(QString(), -1));
    EXPECT_EQ(-20.0, converter.convertToIsoFrequency(QStringLiteral("-20"), 0));
    converter.setMin(20);
    converter.setMax(20000);
    // The step starts from 0, and the result is raised to the minimum of 20.
    EXPECT_EQ(20.0, converter.convertToIsoFrequency(QStringLiteral("0 Hz"), 1));
    EXPECT_EQ(20.0, converter.convertToIsoFrequency(QStringLiteral("1e999"), 0));  // overflow reads as unreadable
}
