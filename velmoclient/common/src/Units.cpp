/*
 * Turns text into values with units and back, converts between related units and snaps frequencies
 * to preferred steps. Parsing normalizes the text, cuts it after the last number character and
 * looks the rest up in kForms; printing a unit goes through kCanonical instead. convertUnit
 * handles voltage, current and temperature itself and passes time and length to one helper per
 * group. A pair it cannot convert comes back unchanged, so callers must look at the unit of the
 * result.
 */
#include "velmoclient/Units.h"

#include <QRegularExpression>

#include <array>
#include <cmath>
#include <utility>

namespace velmoclient {
namespace {

// The text is a pointer to a string literal, so entries own nothing and can be copied freely.
struct UnitName {
    Unit unit;
    const char16_t* canonical;
};

// Keep the array size equal to the number of entries: a larger size would still compile and leave
// zeroed entries with a null text at the end.
const std::array<UnitName, 23> kCanonical = {{
    {Unit::Volt, u"V"}, {Unit::Millivolt, u"mV"}, {Unit::Ampere, u"A"}, {Unit::Milliampere, u"mA"},
    {Unit::Microsecond, u"us"}, {Unit::Millisecond, u"ms"}, {Unit::Second, u"s"},
    {Unit::Minute, u"min"}, {Unit::Hour, u"h"}, {Unit::Decibel, u"dB"}, {Unit::DecibelU, u"dBu"},
    {Unit::DecibelFS, u"dBFS"}, {Unit::Hertz, u"Hz"}, {Unit::Celsius, u"\u2103"},
    {Unit::Fahrenheit, u"\u2109"}, {Unit::Ohm, u"\u2126"}, {Unit::VoltPeak, u"Vpk"},
    {Unit::Samples, u"samples"}, {Unit::Feet, u"ft"}, {Unit::Inch, u"in"},
    {Unit::Centimeter, u"cm"}, {Unit::Meter, u"m"}, {Unit::Percent, u"%"},
}};

// Accepted (lower-case) forms; no form belongs to two units.
const std::pair<const char16_t*, Unit> kForms[] = {
    {u"v", Unit::Volt}, {u"volt", Unit::Volt},
    {u"mv", Unit::Millivolt}, {u"millivolt", Unit::Millivolt}, {u"millivolts", Unit::Millivolt},
    {u"a", Unit::Ampere}, {u"ampere", Unit::Ampere}, {u"amperes", Unit::Ampere},
    {u"ma", Unit::Milliampere}, {u"milliampere", Unit::Milliampere}, {u"milliamperes", Unit::Milliampere},
    {u"us", Unit::Microsecond}, {u"microsecond", Unit::Microsecond}, {u"microseconds", Unit::Microsecond},
    {u"ms", Unit::Millisecond}, {u"millisecond", Unit::Millisecond}, {u"milliseconds", Unit::Millisecond},
    {u"s", Unit::Second}, {u"second", Unit::Second}, {u"seconds", Unit::Second},
    {u"min", Unit::Minute}, {u"minute", Unit::Minute}, {u"minutes", Unit::Minute},
    {u"h", Unit::Hour}, {u"hour", Unit::Hour}, {u"hours", Unit::Hour},
    {u"db", Unit::Decibel}, {u"decibel", Unit::Decibel},
    {u"dbu", Unit::DecibelU},
    {u"dbfs", Unit::DecibelFS},
    {u"hz", Unit::Hertz},
    {u"c", Unit::Celsius}, {u"\u2103", Unit::Celsius},
    {u"f", Unit::Fahrenheit}, {u"\u2109", Unit::Fahrenheit},
    {u"o", Unit::Ohm}, {u"ohm", Unit::Ohm},
    {u"vpk", Unit::VoltPeak},
    {u"samples", Unit::Samples},
    {u"ft", Unit::Feet}, {u"feet", Unit::Feet}, {u"feets", Unit::Feet},
    {u"in", Unit::Inch}, {u"inch", Unit::Inch},
    {u"cm", Unit::Centimeter}, {u"centimeter", Unit::Centimeter}, {u"centimeters", Unit::Centimeter},
    {u"m", Unit::Meter}, {u"meter", Unit::Meter}, {u"meters", Unit::Meter},
    {u"%", Unit::Percent}, {u"percent", Unit::Percent},
};

// R20 preferred numbers over one decade.
constexpr std::array<double, 20> kIsoFrequencies = {100, 112, 125, 140, 160, 180, 200, 224, 250, 280,
                                                    315, 355, 400, 450, 500, 560, 630, 710, 800, 900};

// Units convert through the group helpers only within the same kind; Other marks units that have
// no such group.
enum class Kind { Other, Time, Length };

Kind kindOf(Unit unit)
{
    switch (unit) {
    case Unit::Microsecond:
    case Unit::Millisecond:
    case Unit::Second:
    case Unit::Minute:
    case Unit::Hour: return Kind::Time;
    case Unit::Feet:
    case Unit::Inch:
    case Unit::Centimeter:
    case Unit::Meter: return Kind::Length;
    default: return Kind::Other;
    }
}

// Time goes through the chains of multiplications and divisions the
// display uses, so results match to the last bit.
double convertTime(double v, Unit from, Unit to)
{
    // Each case scales step by step, for example 7200000 ms to hours: / 1000 = 7200, / 60 = 120, /
    // 60 = 2. Folding a chain into one factor may change the last bits of the result.
    switch (from) {
    case Unit::Microsecond:
        switch (to) {
        case Unit::Millisecond: return v / 1000;
        case Unit::Second: return v / 1000000;
        case Unit::Minute: return v / 1000000 / 60;
        case Unit::Hour: return v / 1000000 / 60 / 60;
        default: break;
        }
        break;
    case Unit::Millisecond:
        switch (to) {
        case Unit::Microsecond: return v * 1000;
        case Unit::Second: return v / 1000;
        case Unit::Minute: return v / 1000 / 60;
        case Unit::Hour: return v / 1000 / 60 / 60;
        default: break;
        }
        break;
    case Unit::Second:
        switch (to) {
        case Unit::Microsecond: return v * 1000000;
        case Unit::Millisecond: return v * 1000;
        case Unit::Minute: return v / 60;
        case Unit::Hour: return v / 60 / 60;
        default: break;
        }
        break;
    case Unit::Minute:
        switch (to) {
        case Unit::Microsecond: return v * 1000000 * 60;
        case Unit::Millisecond: return v * 1000 * 60;
        case Unit::Second: return v * 60;
        case Unit::Hour: return v / 60;
        default: break;
        }
        break;
    case Unit::Hour:
        switch (to) {
        case Unit::Microsecond: return v * 60 * 60 * 1000000;
        case Unit::Millisecond: return v * 60 * 60 * 1000;
        case Unit::Second: return v * 60 * 60;
        case Unit::Minute: return v * 60;
        default: break;
        }
        break;
    default: break;
    }
    return v;
}

// Both directions of a pair use the same constant, once multiplied and once divided, so no rounded
// reciprocal is needed: 3 ft * 0.3048 = 0.9144 m, and 0.9144 / 0.3048 leads back to 3 ft. Pairs
// not listed return v as it is.
double convertLength(double v, Unit from, Unit to)
{
    switch (from) {
    case Unit::Feet:
        switch (to) {
        case Unit::Inch: return v * 12;
        case Unit::Centimeter: return v * 30.48;
        case Unit::Meter: return v * 0.3048;
        default: break;
        }
        break;
    case Unit::Inch:
        switch (to) {
        case Unit::Feet: return v / 12;
        case Unit::Centimeter: return v * 2.54;
        case Unit::Meter: return v * 0.0254;
        default: break;
        }
        break;
    case Unit::Centimeter:
        switch (to) {
        case Unit::Feet: return v / 30.48;
        case Unit::Inch: return v / 2.54;
        case Unit::Meter: return v / 100;
        default: break;
        }
        break;
    case Unit::Meter:
        switch (to) {
        case Unit::Feet: return v / 0.3048;
        case Unit::Inch: return v / 0.0254;
        case Unit::Centimeter: return v * 100;
        default: break;
        }
        break;
    default: break;
    }
    return v;
}

} // namespace

bool operator==(const ValueWithUnit& a, const ValueWithUnit& b)
{
    // Exact comparison without conversion or tolerance: 1 s differs from 1000 ms, and a NaN value
    // is unequal even to itself.
    return a.unit == b.unit && a.value == b.value;
}

QString unitToString(Unit unit)
{
    for (const UnitName& entry : kCanonical)
        if (entry.unit == unit)
            return QString::fromUtf16(entry.canonical);
    // Units without a table entry, such as Unit::None, give a null string.
    return QString();
}

Unit parseUnit(const QString& text, bool* ok)
{
    if (ok)
        *ok = true;
    // Folding to lower case matches the spelling of kForms, so a new form with a capital letter
    // there could not be found. It also means that "MS" and "ms" both read as milliseconds.
    const QString key = text.trimmed().toLower();
    for (const auto& form : kForms)
        if (key == QStringView(form.first))
            return form.second;
    if (ok)
        *ok = false;
    // Empty text ends up here too, with ok set to false.
    return Unit::None;
}

ValueWithUnit convertUnit(ValueWithUnit input, Unit target)
{
    const Unit from = input.unit;
    if (from == target)
        return input;
    const double v = input.value;
    if (from == Unit::Volt && target == Unit::Millivolt)
        return {v * 1000, target};
    if (from == Unit::Millivolt && target == Unit::Volt)
        return {v / 1000, target};
    if (from == Unit::Ampere && target == Unit::Milliampere)
        return {v * 1000, target};
    if (from == Unit::Milliampere && target == Unit::Ampere)
        return {v / 1000, target};
    // v is a double, so 9 / 5 is not an integer division here: 20 * 9 / 5 + 32 = 68.
    if (from == Unit::Celsius && target == Unit::Fahrenheit)
        return {v * 9 / 5 + 32, target};
    if (from == Unit::Fahrenheit && target == Unit::Celsius)
        return {(v + (-32)) * 5 / 9, target};
    const Kind kind = kindOf(from);
    // Equal kinds are not enough, because hertz and percent are both Other and have no conversion
    // between them.
    if (kind != Kind::Other && kind == kindOf(target))
        return {kind == Kind::Time ? convertTime(v, from, target) : convertLength(v, from, target), target};
    return input;
}

// Finds where the number ends by searching from the back, so "1.5 ms" gives 2. A digit after the
// unit counts as well: for "5 m2" the index is that of the 2.
int getIndexOfLastDigit(const QString& text)
{
    for (int i = int(text.size()) - 1; i >= 0; --i) {
        const QChar ch = text.at(i);
        if (ch.isDigit() || ch == u'-' || ch == u'.')
            return i;
    }
    return -1;
}

// Collapses whitespace and makes a decimal comma a point: " 1,5  ms" becomes "1.5 ms". Every comma
// is replaced, so "1,234.5" turns into "1.234.5", which does not parse as a number.
QString normalizeNumberFormat(const QString& text)
{
    return text.simplified().replace(u',', u'.');
}

// For "1,5 ms" the number part is "1.5" and the unit part " ms". Text without any digit, '-' or
// '.' returns a default value with ok false.
ValueWithUnit parseValueWithUnit(const QString& text, bool* ok)
{
    if (ok)
        *ok = false;
    const QString normalized = normalizeNumberFormat(text);
    const int last = getIndexOfLastDigit(normalized);
    if (normalized.isEmpty() || last < 0)
        return {};
    bool numberRead = false;
    double value = normalized.left(last + 1).toDouble(&numberRead);
    if (!numberRead)
        value = 0.0;
    const Unit unit = parseUnit(normalized.mid(last + 1));
    // ok speaks for the number alone: "5 xyz" succeeds with the value 5 and Unit::None.
    if (ok)
        *ok = numberRead;
    return {value, unit};
}

QString formatNumber(double value, int decimals, bool removeTrailingZeros, int leadingZeros)
{
    QString text = QString::number(value, 'f', decimals);
    if (leadingZeros >= 2) {
        // leadingZeros is the minimum count of integer digits, and the point and decimals are
        // added to it. With 3 and two decimals the width is 6, so 7.5 becomes "007.50".
        const int width = leadingZeros + (decimals > 0 ? decimals + 1 : 0);
        if (text.size() < width)
            text.prepend(QString(width - text.size(), u'0'));
    }
    // Without the check for a point, "100" would lose its zeros and become "1". The pattern takes
    // the point along when only zeros follow it: "2.00" gives "2", "1.50" gives "1.5".
    if (removeTrailingZeros && text.contains(u'.')) {
        static const QRegularExpression trailingZeros(QStringLiteral("\\.?0+$"));
        text.remove(trailingZeros);
    }
    return text;
}

double convertToIsoFrequency(double value, IsoConversionDirection direction)
{
    // The decade scaling below never ends for these; they have no preferred value.
    if (std::isinf(value) || value <= 0.0)
        return value;

    // Brings value into the decade from 100 up to 1000 while value * scale stays the same, apart
    // from rounding. 1060 becomes 106 with scale 10; 950 first drops to 95 and then returns to 950
    // with scale 1.
    double scale = 1.0;
    while (value > 900) {
        value /= 10;
        scale *= 10;
    }
    while (value < 100) {
        value *= 10;
        scale /= 10;
    }
    // NaN fails every comparison above, skips both loops and leaves here as NaN.
    if (!(value >= 100 && value <= 1000))
        return value * scale;

    // Strictly above, so Up moves a value already on a step to the next one: 100 gives 112. The
    // search needs the table in ascending order; past 900 the next step is the first of the
    // following decade, 1000.
    auto firstAbove = [value]() {
        for (double candidate : kIsoFrequencies)
            if (candidate > value)
                return candidate;
        return 1000.0;
    };
    double snapped = value;
    switch (direction) {
    case IsoConversionDirection::Up:
        snapped = firstAbove();
        break;
    case IsoConversionDirection::Down: {
        // 90 is the last step of the decade below and remains when value is exactly 100. Otherwise
        // the last smaller candidate wins, so 112 gives 100.
        snapped = 90.0;
        for (double candidate : kIsoFrequencies)
            if (candidate < value)
                snapped = candidate;
        break;
    }
    case IsoConversionDirection::Nearest: {
        const double upper = firstAbove();
        // This start value stands when upper is 1000, which is not in the table.
        double lower = kIsoFrequencies.back();
        for (std::size_t i = 0; i < kIsoFrequencies.size(); ++i)
            if (kIsoFrequencies[i] == upper) {
                lower = i > 0 ? kIsoFrequencies[i - 1] : 90.0;
                break;
            }
        // A tie goes up: 106 lies midway between 100 and 112, 6 < 6 is false, and the result is
        // 112. A value on a step has distance 0 to lower and stays.
        snapped = (value - lower) < (upper - lower) * 0.5 ? lower : upper;
        break;
    }
    }
    return scale * snapped;
}

} // namespace velmoclient
