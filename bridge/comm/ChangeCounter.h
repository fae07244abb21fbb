#pragma once

#include <cstdint>
#include <map>
#include <tuple>

namespace OrvelComm {

// The last change counter seen per key, to ask the matrix again only for
// what changed.
template <typename... Keys>
class ChangeCounter {
public:
    using Key = std::tuple<Keys...>;

    // True when the key is new or its counter differs; stores the counter.
    bool CreateOrUpdate(const Key& key, uint16_t counter)
    {
        const auto [it, inserted] = counters_.emplace(key, counter);
        if (inserted) {
            return true;
        }
        const bool changed = it->second != counter;
        it->second = counter;
        return changed;
    }

    // True only when the key was known and its counter differs; stores it.
    bool CreateOrUpdateAndReturnChanged(const Key& key, uint16_t counter)
    {
        const auto [it, inserted] = counters_.emplace(key, counter);
        if (inserted) {
            return false;
        }
        const bool changed = it->second != counter;
        it->second = counter;
        return changed;
    }

private:
    std::map<Key, uint16_t> counters_;
};

} // namespace OrvelComm
