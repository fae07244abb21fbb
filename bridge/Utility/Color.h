#pragma once

#include <cstdint>
#include <string>

namespace OrvelBridge {

// A colour as the intercom keeps it: red in bits 16-23, green 8-15, blue 0-7.
// The value -1 (all bits set) means no colour was given. The API writes it as
// "#" and at least six upper-case hex digits, so the default is "#FFFFFFFF".
class Color {
public:
    static constexpr uint32_t DEFAULT_VALUE = 0xFFFFFFFFu;

    explicit Color(uint32_t value = DEFAULT_VALUE) : value_(value) {}
    Color(uint8_t red, uint8_t green, uint8_t blue);
    // Only the low byte of each argument is used.
    Color(int red, int green, int blue);
    // "#RRGGBB"; any text that is not seven characters starting with "#" is
    // the default colour.
    explicit Color(const std::string& text);

    uint8_t Red() const { return static_cast<uint8_t>(value_ >> 16); }
    uint8_t Green() const { return static_cast<uint8_t>(value_ >> 8); }
    uint8_t Blue() const { return static_cast<uint8_t>(value_); }
    void SetRed(uint8_t red) { SetChannel(16, red); }
    void SetGreen(uint8_t green) { SetChannel(8, green); }
    void SetBlue(uint8_t blue) { SetChannel(0, blue); }

    bool IsDefault() const { return value_ == DEFAULT_VALUE; }
    uint32_t ToIntercomColor() const { return value_; }
    std::string ToString() const;

    // Per channel, modulo 256; bits 24-31 are the left operand's.
    Color operator+(const Color& other) const;
    Color operator-(const Color& other) const;

    friend bool operator==(const Color& a, const Color& b) { return a.value_ == b.value_; }
    friend bool operator!=(const Color& a, const Color& b) { return a.value_ != b.value_; }

private:
    void SetChannel(int shift, uint8_t channel)
    {
        value_ = (value_ & ~(0xFFu << shift)) | (static_cast<uint32_t>(channel) << shift);
    }

    uint32_t value_;
};

} // namespace OrvelBridge
