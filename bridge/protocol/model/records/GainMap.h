#pragma once

#include "model/records/IndexIterator.h"
#include "model/records/SharedBytes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Kelto::Model {

// A port's gains by port or party line index, in index order, with the
// interface of the std::map it stands in for (iteration by key, find, at,
// operator[], emplace, erase, comparison; converts to and from std::map).
// Gains read from a file or a matrix cover the indexes 0..n-1: those are held
// as one byte per gain with the index implied, and only a table with gaps
// keeps its indexes beside the values. Iteration yields the pairs by value;
// a gain is changed through at(), operator[] or insert_or_assign. Copies share
// the values until one of them changes (SharedBytes).
class GainMap {
public:
    using key_type = uint16_t;
    using mapped_type = uint8_t;
    using value_type = std::pair<uint16_t, uint8_t>;
    using size_type = std::size_t;

    using const_iterator = IndexIterator<GainMap, value_type>;
    using iterator = const_iterator;

    GainMap() = default;
    GainMap(std::initializer_list<value_type> items)
    {
        for (const value_type& item : items) {
            insert(item);
        }
    }
    GainMap(const std::map<uint16_t, uint8_t>& map)
    {
        values_.Mutable().reserve(map.size());
        for (const auto& [key, gain] : map) {
            Append(key, gain);
        }
    }
    operator std::map<uint16_t, uint8_t>() const
    {
        std::map<uint16_t, uint8_t> map;
        const auto& values = values_.Get();
        for (std::size_t i = 0; i < values.size(); ++i) {
            map.emplace_hint(map.end(), KeyAt(i), values[i]);
        }
        return map;
    }

    // The gains of indexes 0..values.size() - 1, replacing what was held.
    void AssignIndexed(std::vector<uint8_t> values)
    {
        values_ = SharedBytes(std::move(values));
        keys_ = {};
    }
    // True when the keys are 0..size() - 1; IndexedValues() then holds gain k at k.
    bool IsIndexed() const { return keys_.empty(); }
    const std::vector<uint8_t>& IndexedValues() const { return values_.Get(); }

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    size_type size() const { return values_.Get().size(); }
    bool empty() const { return values_.Get().empty(); }
    void clear()
    {
        values_ = SharedBytes();
        keys_.clear();
    }
    void reserve(size_type count) { values_.Mutable().reserve(count); }

    const_iterator lower_bound(uint16_t key) const
    {
        if (IsIndexed()) {
            return {this, std::min<std::size_t>(key, size())};
        }
        return {this, static_cast<std::size_t>(std::lower_bound(keys_.begin(), keys_.end(), key) - keys_.begin())};
    }
    const_iterator find(uint16_t key) const
    {
        const auto it = lower_bound(key);
        return it != end() && KeyAt(it.Index()) == key ? it : end();
    }
    size_type count(uint16_t key) const { return find(key) != end() ? 1 : 0; }

    // An absent key throws std::out_of_range, as std::map::at does.
    uint8_t& at(uint16_t key) { return values_.Mutable()[IndexOf(key)]; }
    const uint8_t& at(uint16_t key) const { return values_.Get()[IndexOf(key)]; }
    uint8_t& operator[](uint16_t key) { return values_.Mutable()[try_emplace(key).first.Index()]; }

    std::pair<const_iterator, bool> try_emplace(uint16_t key, uint8_t gain = 0)
    {
        if (empty() || KeyAt(size() - 1) < key) {
            Append(key, gain);
            return {{this, size() - 1}, true};
        }
        const auto it = lower_bound(key);
        if (KeyAt(it.Index()) == key) {
            return {it, false};
        }
        // Only a table with gaps has room before its end, so it is keyed already.
        MakeKeyed();
        keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(it.Index()), key);
        auto& values = values_.Mutable();
        values.insert(values.begin() + static_cast<std::ptrdiff_t>(it.Index()), gain);
        Normalize();
        return {it, true};
    }
    std::pair<const_iterator, bool> emplace(uint16_t key, uint8_t gain) { return try_emplace(key, gain); }
    std::pair<const_iterator, bool> insert(const value_type& item) { return try_emplace(item.first, item.second); }
    // The hint is not needed: appending in key order is already constant time.
    const_iterator emplace_hint(const_iterator, uint16_t key, uint8_t gain) { return try_emplace(key, gain).first; }
    std::pair<const_iterator, bool> insert_or_assign(uint16_t key, uint8_t gain)
    {
        auto result = try_emplace(key, gain);
        if (!result.second && values_.Get()[result.first.Index()] != gain) {
            values_.Mutable()[result.first.Index()] = gain;
        }
        return result;
    }

    size_type erase(uint16_t key)
    {
        const auto it = find(key);
        if (it == end()) {
            return 0;
        }
        erase(it);
        return 1;
    }
    const_iterator erase(const_iterator position)
    {
        const auto index = position.Index();
        if (index + 1 != size()) {
            MakeKeyed();
        }
        auto& values = values_.Mutable();
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(index));
        if (!keys_.empty()) {
            keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
            Normalize();
        }
        return {this, index};
    }

    // Compared as the std::map would be: by (index, gain) pairs in order. The
    // form is canonical (indexed exactly when the keys are 0..n-1), so the
    // vectors compare directly.
    friend bool operator==(const GainMap& a, const GainMap& b)
    {
        return (a.values_.SharesWith(b.values_) || a.values_.Get() == b.values_.Get()) && a.keys_ == b.keys_;
    }
    friend bool operator!=(const GainMap& a, const GainMap& b) { return !(a == b); }
    friend bool operator<(const GainMap& a, const GainMap& b)
    {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    friend const_iterator;
    value_type Element(std::size_t index) const { return {KeyAt(index), values_.Get()[index]}; }
    uint16_t KeyAt(std::size_t index) const
    {
        return keys_.empty() ? static_cast<uint16_t>(index) : keys_[index];
    }

    std::size_t IndexOf(uint16_t key) const
    {
        const auto it = find(key);
        if (it == end()) {
            throw std::out_of_range("GainMap::at");
        }
        return it.Index();
    }

    // Appends a key above every key held; the next index keeps the table indexed.
    void Append(uint16_t key, uint8_t gain)
    {
        if (keys_.empty() && key == size()) {
            values_.Mutable().push_back(gain);
            return;
        }
        MakeKeyed();
        keys_.push_back(key);
        values_.Mutable().push_back(gain);
    }

    void MakeKeyed()
    {
        if (!keys_.empty() || empty()) {
            return;
        }
        keys_.resize(size());
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            keys_[i] = static_cast<uint16_t>(i);
        }
    }

    // Back to the indexed form when the keys have become 0..n-1 again.
    void Normalize()
    {
        if (!keys_.empty() && keys_.back() == keys_.size() - 1) {
            keys_ = {};
        }
    }

    SharedBytes values_;
    // Empty while the keys are 0..values_.size() - 1.
    std::vector<uint16_t> keys_;
};

} // namespace Kelto::Model
