#pragma once

#include <cstdint>

// Two 8-bit bounds.
class Range {
public:
    Range(uint8_t minimum, uint8_t maximum) : minimum_(minimum), maximum_(maximum) {}

    uint8_t GetMinimum() const { return minimum_; }
    uint8_t GetMaximum() const { return maximum_; }
    void SetMinimum(uint8_t minimum) { minimum_ = minimum; }
    void SetMaximum(uint8_t maximum) { maximum_ = maximum; }

    bool operator==(const Range& other) const { return minimum_ == other.minimum_ && maximum_ == other.maximum_; }
    bool operator!=(const Range& other) const { return !(*this == other); }

private:
    uint8_t minimum_;
    uint8_t maximum_;
};
