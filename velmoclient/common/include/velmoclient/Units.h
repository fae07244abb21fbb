#pragma once

#include <QString>

namespace velmoclient {

// Physical units a field can show or accept; the values are stable.
enum class Unit : int {
    None = 0,
    Volt = 1,
    Millivolt = 2,
    Ampere = 3,
    Milliampere = 4,
    Microsecond = 5,
    Millisecond = 6,
    Second = 7,
    Minute = 8,
    Hour = 9,
    Decibel = 10,
    DecibelU = 11,
    DecibelFS = 12,
    Hertz = 13,
    Celsius = 14,
    Fahrenheit = 15,
    Ohm = 16,
    VoltPeak = 17,
    Samples = 18,
    Feet = 19,
    Inch = 20,
    Centimeter = 21,
    Meter = 22,
    Percent = 23,
};

struct ValueWithUnit {
    double value = 0.0;
    Unit unit = Unit::None;
};

bool operator==(const ValueWithUnit& a, const ValueWithUnit& b);

enum class IsoConversionDirection : int { Down = -1, Nearest = 0, Up = 1 };

// Canonical text of a unit; empty for None and values outside the enumeration.
QString unitToString(Unit unit);

// Reads a unit name (trimmed, case-insensitive); None when nothing matches.
Unit parseUnit(const QString& text, bool* ok = nullptr);

// Converts between units of one kind; returns the input pair unchanged when
// the units don't convert (the caller checks the returned unit).
ValueWithUnit convertUnit(ValueWithUnit input, Unit target);

// Index of the last character that can belong to a number (digit, '-', '.'), or -1.
int getIndexOfLastDigit(const QString& text);

// Simplified white space, commas turned into points.
QString normalizeNumberFormat(const QString& text);

// Reads texts such as "12,5 ms"; ok tells whether the number part was read.
ValueWithUnit parseValueWithUnit(const QString& text, bool* ok = nullptr);

QString formatNumber(double value, int decimals, bool removeTrailingZeros, int leadingZeros);

// Snaps a frequency to the R20 preferred series. Zero, negative and
// non-finite values come back unchanged.
double convertToIsoFrequency(double value, IsoConversionDirection direction);

} // namespace velmoclient
