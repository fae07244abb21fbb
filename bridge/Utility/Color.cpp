#include "Utility/Color.h"

#include <cstdio>
#include <cstdlib>

namespace OrvelBridge {

Color::Color(uint8_t red, uint8_t green, uint8_t blue)
    : value_((static_cast<uint32_t>(red) << 16) | (static_cast<uint32_t>(green) << 8) | blue)
{
}

Color::Color(int red, int green, int blue)
    : Color(static_cast<uint8_t>(red & 0xFF), static_cast<uint8_t>(green & 0xFF), static_cast<uint8_t>(blue & 0xFF))
{
}

Color::Color(const std::string& text) : value_(DEFAULT_VALUE)
{
    if (text.size() != 7 || text[0] != '#')
        return;
    // The usual hexadecimal conversion of the six characters: blanks, a sign
    // and "0x" are accepted, reading stops at the first non-digit, and no
    // digits at all give 0.
    const std::string digits = text.substr(1);
    value_ = static_cast<uint32_t>(std::strtoul(digits.c_str(), nullptr, 16));
}

std::string Color::ToString() const
{
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(value_));
    return text;
}

Color Color::operator+(const Color& other) const
{
    Color sum(value_);
    sum.SetRed(static_cast<uint8_t>(Red() + other.Red()));
    sum.SetGreen(static_cast<uint8_t>(Green() + other.Green()));
    sum.SetBlue(static_cast<uint8_t>(Blue() + other.Blue()));
    return sum;
}

Color Color::operator-(const Color& other) const
{
    Color difference(value_);
    difference.SetRed(static_cast<uint8_t>(Red() - other.Red()));
    difference.SetGreen(static_cast<uint8_t>(Green() - other.Green()));
    difference.SetBlue(static_cast<uint8_t>(Blue() - other.Blue()));
    return difference;
}

} // namespace OrvelBridge
