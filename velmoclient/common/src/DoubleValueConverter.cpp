/*
 * Turns a stored number with a unit into display text, and typed text back into a number in the
 * stored unit. Changes to the value, the units or the format settings end in
 * refreshDisplayValueString, which rebuilds the text and signals only when it differs. convert and
 * convertToStr fall back on the stored value when the input can't be used, and limit the result to
 * the range. The conversions only return their result; the stored value changes through its setter
 * alone.
 */
#include "velmoclient/DoubleValueConverter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmoclient {

DoubleValueConverter::DoubleValueConverter(QObject* parent)
    : QObject(parent)
    , min_(std::numeric_limits<double>::lowest())
    , max_(std::numeric_limits<double>::max())
{
    // Gives the text its first value; nothing can be connected to the signal yet.
    refreshDisplayValueString();
}

DoubleValueConverter::~DoubleValueConverter() = default;

void DoubleValueConverter::setStoredValue(double value)
{
    if (value == storedValue_)
        return;
    storedValue_ = value;
    // Sent before the text is rebuilt, so a slot called directly from here still reads the
    // previous display text.
    emit storedValueChanged(storedValue_);
    refreshDisplayValueString();
}

void DoubleValueConverter::setStoredValueUnit(QString unit)
{
    // Text that names no unit becomes None. The stored number is not converted: 5 Volt becomes 5
    // Millivolt.
    const Unit parsed = parseUnit(unit);
    if (parsed == storedUnit_)
        return;
    storedUnit_ = parsed;
    emit storedValueUnitChanged(unitToString(storedUnit_));
    refreshDisplayValueString();
}

void DoubleValueConverter::setDisplayValueUnit(QString unit)
{
    const Unit parsed = parseUnit(unit);
    if (parsed == displayUnit_)
        return;
    displayUnit_ = parsed;
    emit displayValueUnitChanged(unitToString(displayUnit_));
    refreshDisplayValueString();
}

void DoubleValueConverter::setDisplayValueVisible(bool visible)
{
    if (visible == displayVisible_)
        return;
    displayVisible_ = visible;
    emit displayValueVisibleChanged(displayVisible_);
    refreshDisplayValueString();
}

void DoubleValueConverter::setDisplayValueDecimals(int decimals)
{
    if (decimals == decimals_)
        return;
    decimals_ = decimals;
    emit displayValueDecimalsChanged(decimals_);
    refreshDisplayValueString();
}

void DoubleValueConverter::setRemoveTrailingZeros(bool remove)
{
    if (remove == removeTrailingZeros_)
        return;
    removeTrailingZeros_ = remove;
    emit removeTrailingZerosChanged(removeTrailingZeros_);
    refreshDisplayValueString();
}

void DoubleValueConverter::setLeadingZeros(int leadingZeros)
{
    if (leadingZeros == leadingZeros_)
        return;
    leadingZeros_ = leadingZeros;
    emit leadingZerosChanged(leadingZeros_);
    refreshDisplayValueString();
}

void DoubleValueConverter::setMin(double min)
{
    if (min == min_)
        return;
    // No refresh here: the display text shows the stored value, which the range does not limit.
    min_ = min;
    emit minChanged(min_);
}

void DoubleValueConverter::setMax(double max)
{
    if (max == max_)
        return;
    max_ = max;
    emit maxChanged(max_);
}

QString DoubleValueConverter::formatForDisplay(double value) const
{
    // When the units don't convert, the pair comes back in the stored unit, so the number still
    // appears with the unit it belongs to. 1.5 Volt shown in Millivolt gives 1500.
    const ValueWithUnit shown = convertUnit({value, storedUnit_}, displayUnit_);
    const QString number = formatNumber(shown.value, decimals_, removeTrailingZeros_, leadingZeros_);
    if (shown.unit == Unit::None)
        return number;
    return QStringLiteral("%1 %2").arg(number, unitToString(shown.unit));
}

void DoubleValueConverter::refreshDisplayValueString()
{
    QString text;
    if (displayVisible_)
        text = formatForDisplay(storedValue_);
    else if (displayUnit_ != Unit::None)
        text = QStringLiteral("- %1").arg(unitToString(displayUnit_));
    else if (storedUnit_ != Unit::None)
        text = QStringLiteral("- %1").arg(unitToString(storedUnit_));
    else
        text = QStringLiteral("-");
    if (text == displayString_)
        return;
    displayString_ = text;
    emit displayValueStringChanged(displayString_);
}

double DoubleValueConverter::baseValueFromInput(const QString& input) const
{
    bool ok = false;
    const ValueWithUnit typed = parseValueWithUnit(input, &ok);
    if (!ok)
        return storedValue_;
    // A number typed without a unit is taken in the unit the user sees. With Second stored and
    // Millisecond displayed, "250" gives 0.25. If the stored value has no unit, a typed one is
    // ignored.
    Unit typedIn;
    if (typed.unit == Unit::None)
        typedIn = displayUnit_ != Unit::None ? displayUnit_ : storedUnit_;
    else if (storedUnit_ == Unit::None)
        typedIn = Unit::None;
    else
        typedIn = typed.unit;
    const ValueWithUnit converted = convertUnit({typed.value, typedIn}, storedUnit_);
    return converted.unit == storedUnit_ ? converted.value : storedValue_;
}

double DoubleValueConverter::limitToRange(double value) const
{
    // Sorting the limits first keeps the range usable when they are set in reverse: 10 and 5 still
    // mean 5 to 10.
    const double lower = std::min(min_, max_);
    const double upper = std::max(min_, max_);
    if (value < lower)
        return lower;
    if (value > upper)
        return upper;
    return value;
}

double DoubleValueConverter::convert(QString input, double change, bool round)
{
    double base = baseValueFromInput(input);
    // Snaps to a multiple of the step before stepping: 12.3 with step 5 becomes 10, then 15. The
    // test for 0 avoids a division by zero.
    if (round && change != 0)
        base = std::round(base / change) * change;
    return limitToRange(base + change);
}

double DoubleValueConverter::convertToIsoFrequency(QString input, int change)
{
    const double value = parseValueWithUnit(input).value;
    const IsoConversionDirection direction = change > 0   ? IsoConversionDirection::Up
                                             : change < 0 ? IsoConversionDirection::Down
                                                          : IsoConversionDirection::Nearest;
    // Qualified because the member function hides the free one. The limit comes last, so a bound
    // can replace the series value.
    return limitToRange(velmoclient::convertToIsoFrequency(value, direction));
}

QString DoubleValueConverter::convertToStr(QString input)
{
    return formatForDisplay(limitToRange(baseValueFromInput(input)));
}

QPoint DoubleValueConverter::storedValueSelection(QString input)
{
    if (input.isEmpty())
        return QPoint(0, 0);
    // x is the start and y the end, one past the last number character: "12,5 ms" gives (0, 4),
    // which leaves the unit out.
    const int last = getIndexOfLastDigit(input);
    return last < 0 ? QPoint(0, 0) : QPoint(0, last + 1);
}

} // namespace velmoclient
