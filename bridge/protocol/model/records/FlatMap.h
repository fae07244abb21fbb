#pragma once

#include <algorithm>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Kelto::Model {

// An ordered map held in one sorted vector: the interface of the std::map it
// stands in for (ordered iteration by key, find, at, operator[], emplace,
// erase, comparison), without a node per entry. Large tables that are read and
// written whole, such as a port's gains towards every other port, are filled
// in key order, where an insert is an append. Converts to and from std::map.
template <typename K, typename V>
class FlatMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using container_type = std::vector<value_type>;
    using iterator = typename container_type::iterator;
    using const_iterator = typename container_type::const_iterator;
    using reverse_iterator = typename container_type::reverse_iterator;
    using const_reverse_iterator = typename container_type::const_reverse_iterator;
    using size_type = std::size_t;

    FlatMap() = default;
    FlatMap(std::initializer_list<value_type> items)
    {
        for (const value_type& item : items) {
            insert(item);
        }
    }
    FlatMap(const std::map<K, V>& map) : items_(map.begin(), map.end()) {}
    operator std::map<K, V>() const { return std::map<K, V>(items_.begin(), items_.end()); }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    const_iterator cbegin() const { return items_.cbegin(); }
    const_iterator cend() const { return items_.cend(); }
    reverse_iterator rbegin() { return items_.rbegin(); }
    reverse_iterator rend() { return items_.rend(); }
    const_reverse_iterator rbegin() const { return items_.rbegin(); }
    const_reverse_iterator rend() const { return items_.rend(); }

    size_type size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }
    void reserve(size_type count) { items_.reserve(count); }
    void shrink_to_fit() { items_.shrink_to_fit(); }

    iterator lower_bound(const K& key) { return items_.begin() + LowerIndex(key); }
    const_iterator lower_bound(const K& key) const { return items_.begin() + LowerIndex(key); }
    iterator find(const K& key)
    {
        const auto it = lower_bound(key);
        return it != items_.end() && it->first == key ? it : items_.end();
    }
    const_iterator find(const K& key) const
    {
        const auto it = lower_bound(key);
        return it != items_.end() && it->first == key ? it : items_.end();
    }
    size_type count(const K& key) const { return find(key) != end() ? 1 : 0; }

    // An absent key throws std::out_of_range, as std::map::at does.
    V& at(const K& key)
    {
        const auto it = find(key);
        if (it == end()) {
            throw std::out_of_range("FlatMap::at");
        }
        return it->second;
    }
    const V& at(const K& key) const
    {
        const auto it = find(key);
        if (it == end()) {
            throw std::out_of_range("FlatMap::at");
        }
        return it->second;
    }
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    template <typename... Args>
    std::pair<iterator, bool> try_emplace(const K& key, Args&&... args)
    {
        if (items_.empty() || items_.back().first < key) {
            items_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                                std::forward_as_tuple(std::forward<Args>(args)...));
            return {items_.end() - 1, true};
        }
        const auto it = lower_bound(key);
        if (it != items_.end() && it->first == key) {
            return {it, false};
        }
        return {items_.emplace(it, std::piecewise_construct, std::forward_as_tuple(key),
                               std::forward_as_tuple(std::forward<Args>(args)...)),
                true};
    }
    std::pair<iterator, bool> emplace(const K& key, const V& value) { return try_emplace(key, value); }
    std::pair<iterator, bool> insert(const value_type& item) { return try_emplace(item.first, item.second); }
    // The hint is not needed: appending in key order is already constant time.
    iterator emplace_hint(const_iterator, const K& key, const V& value) { return try_emplace(key, value).first; }
    std::pair<iterator, bool> insert_or_assign(const K& key, const V& value)
    {
        auto result = try_emplace(key, value);
        if (!result.second) {
            result.first->second = value;
        }
        return result;
    }

    size_type erase(const K& key)
    {
        const auto it = find(key);
        if (it == end()) {
            return 0;
        }
        items_.erase(it);
        return 1;
    }
    iterator erase(const_iterator position) { return items_.erase(position); }
    // Drops the entries for which remove is true, in one pass; the rest keep their order.
    template <typename Predicate>
    void RemoveIf(Predicate remove)
    {
        items_.erase(std::remove_if(items_.begin(), items_.end(), remove), items_.end());
    }

    friend bool operator==(const FlatMap& a, const FlatMap& b) { return a.items_ == b.items_; }
    friend bool operator!=(const FlatMap& a, const FlatMap& b) { return a.items_ != b.items_; }
    friend bool operator<(const FlatMap& a, const FlatMap& b) { return a.items_ < b.items_; }

private:
    // A map keyed by numbers that count up from 0 (a page's keys) holds each
    // entry at the position of its key: looked up there first, then searched.
    size_type LowerIndex(const K& key) const
    {
        if constexpr (std::is_integral_v<K>) {
            bool inRange = true;
            if constexpr (std::is_signed_v<K>) {
                inRange = key >= 0;
            }
            if (inRange && static_cast<size_type>(key) < items_.size() &&
                items_[static_cast<size_type>(key)].first == key) {
                return static_cast<size_type>(key);
            }
        }
        return static_cast<size_type>(
            std::lower_bound(items_.begin(), items_.end(), key,
                             [](const value_type& item, const K& k) { return item.first < k; }) -
            items_.begin());
    }

    container_type items_;
};

} // namespace Kelto::Model
