#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <vector>

namespace OrvelBridge {

// Counts occurrences of a fixed set of values (the limited port connection
// types of a frame); values outside the set are not counted.
template <typename T>
class Counter {
public:
    Counter() = default;
    Counter(std::initializer_list<T> values) { Add(values.begin(), values.end()); }
    explicit Counter(const std::vector<T>& values) { Add(values.begin(), values.end()); }

    // The new count of a listed value; 0, and nothing changes, for any other.
    // The count stops at its maximum rather than wrap to 0.
    uint16_t Increment(const T& value)
    {
        auto found = counts_.find(value);
        if (found == counts_.end())
            return 0;
        if (found->second != UINT16_MAX)
            ++found->second;
        return found->second;
    }

private:
    template <typename It>
    void Add(It first, It last)
    {
        for (; first != last; ++first)
            counts_.emplace(*first, 0);
    }

    std::map<T, uint16_t> counts_;
};

} // namespace OrvelBridge
