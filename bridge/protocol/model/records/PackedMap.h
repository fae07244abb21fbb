#pragma once

#include "model/records/FlatMap.h"
#include "model/records/IndexIterator.h"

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

// A map by port (or list) index with the interface of the std::map it stands
// in for, for tables that a file carries whole as bit planes: a list read
// from a file holds an entry for every index 0..n-1, which costs a few bits
// each in the file and a whole record each in a map. Such a table is held as
// the file's bits (packed) and read through the Packing's Decode; the first
// writable access unpacks it into a FlatMap, as a table built in the program
// is held from the start. Iteration yields the pairs by value; an entry is
// changed through at(), operator[], try_emplace or insert_or_assign.
//
// Packing gives kPlanes (bit planes per entry), Decode(const Packing&, bits)
// and equality; its value is part of the packed table.
template <typename V, typename Packing>
class PackedMap {
public:
    using key_type = uint16_t;
    using mapped_type = V;
    using value_type = std::pair<uint16_t, V>;
    using size_type = std::size_t;
    using Flat = FlatMap<uint16_t, V>;
    static constexpr std::size_t kPlanes = Packing::kPlanes;

    using const_iterator = IndexIterator<PackedMap, value_type>;
    using iterator = const_iterator;

    PackedMap() = default;
    PackedMap(std::initializer_list<value_type> items) : flat_(items) {}
    PackedMap(const std::map<uint16_t, V>& map) : flat_(map) {}
    PackedMap(Flat flat) : flat_(std::move(flat)) {}
    operator std::map<uint16_t, V>() const { return std::map<uint16_t, V>(begin(), end()); }

    // Entries 0..count - 1 from bit planes as a file lays them out: plane p
    // of entry i is bit i % 8 of byte i / 8 of planes[p].
    void AssignPacked(std::size_t count, const Packing& packing, const std::vector<uint8_t>* const planes[kPlanes])
    {
        const std::size_t bytes = PlaneBytes(count);
        std::vector<uint8_t> bits(bytes * kPlanes, 0);
        for (std::size_t p = 0; p < kPlanes; ++p) {
            std::copy_n(planes[p]->begin(), std::min(bytes, planes[p]->size()), bits.begin() + p * bytes);
            // Bits past the last entry carry nothing: cleared, so equal tables hold equal bytes.
            if (count % 8 != 0) {
                bits[p * bytes + bytes - 1] &= static_cast<uint8_t>((1U << (count % 8)) - 1);
            }
        }
        flat_ = Flat();
        bits_ = std::move(bits);
        count_ = count;
        packing_ = packing;
        packed_ = true;
    }
    bool IsPacked() const { return packed_; }
    const Packing& GetPacking() const { return packing_; }
    // Plane p as the file's bytes; only while packed.
    const uint8_t* PackedPlane(std::size_t p) const { return bits_.data() + p * PlaneBytes(count_); }

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    size_type size() const { return packed_ ? count_ : flat_.size(); }
    bool empty() const { return size() == 0; }
    void clear()
    {
        Unpack();
        flat_.clear();
    }
    void reserve(size_type count)
    {
        Unpack();
        flat_.reserve(count);
    }

    const_iterator lower_bound(uint16_t key) const
    {
        if (packed_) {
            return {this, std::min<std::size_t>(key, count_)};
        }
        return {this, static_cast<std::size_t>(flat_.lower_bound(key) - flat_.begin())};
    }
    const_iterator find(uint16_t key) const
    {
        const auto it = lower_bound(key);
        return it != end() && KeyAt(it.Index()) == key ? it : end();
    }
    size_type count(uint16_t key) const { return find(key) != end() ? 1 : 0; }

    // An absent key throws std::out_of_range, as std::map::at does. The
    // read-only form gives the entry by value, as a packed table holds none.
    V& at(uint16_t key)
    {
        Unpack();
        return flat_.at(key);
    }
    V at(uint16_t key) const
    {
        const auto it = find(key);
        if (it == end()) {
            throw std::out_of_range("PackedMap::at");
        }
        return it->second;
    }
    V& operator[](uint16_t key)
    {
        Unpack();
        return flat_[key];
    }

    template <typename... Args>
    std::pair<typename Flat::iterator, bool> try_emplace(uint16_t key, Args&&... args)
    {
        Unpack();
        return flat_.try_emplace(key, std::forward<Args>(args)...);
    }
    std::pair<typename Flat::iterator, bool> emplace(uint16_t key, const V& value) { return try_emplace(key, value); }
    std::pair<typename Flat::iterator, bool> insert(const value_type& item) { return try_emplace(item.first, item.second); }
    typename Flat::iterator emplace_hint(const_iterator, uint16_t key, const V& value)
    {
        return try_emplace(key, value).first;
    }
    std::pair<typename Flat::iterator, bool> insert_or_assign(uint16_t key, const V& value)
    {
        Unpack();
        return flat_.insert_or_assign(key, value);
    }
    size_type erase(uint16_t key)
    {
        Unpack();
        return flat_.erase(key);
    }

    // Compared as the std::map would be, whichever form each side is in.
    friend bool operator==(const PackedMap& a, const PackedMap& b)
    {
        if (a.packed_ && b.packed_ && a.packing_ == b.packing_) {
            return a.count_ == b.count_ && a.bits_ == b.bits_;
        }
        if (!a.packed_ && !b.packed_) {
            return a.flat_ == b.flat_;
        }
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator!=(const PackedMap& a, const PackedMap& b) { return !(a == b); }
    friend bool operator<(const PackedMap& a, const PackedMap& b)
    {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    friend const_iterator;
    static std::size_t PlaneBytes(std::size_t count) { return (count + 7) / 8; }

    uint16_t KeyAt(std::size_t index) const
    {
        return packed_ ? static_cast<uint16_t>(index) : (flat_.begin() + static_cast<std::ptrdiff_t>(index))->first;
    }

    value_type Element(std::size_t index) const
    {
        if (!packed_) {
            return *(flat_.begin() + static_cast<std::ptrdiff_t>(index));
        }
        bool bits[kPlanes];
        const std::size_t bytes = PlaneBytes(count_);
        for (std::size_t p = 0; p < kPlanes; ++p) {
            bits[p] = ((bits_[p * bytes + index / 8] >> (index % 8)) & 1U) != 0;
        }
        return {static_cast<uint16_t>(index), Packing::Decode(packing_, bits)};
    }

    // A table about to be changed in place becomes a FlatMap.
    void Unpack()
    {
        if (!packed_) {
            return;
        }
        Flat flat;
        flat.reserve(count_);
        for (std::size_t i = 0; i < count_; ++i) {
            value_type item = Element(i);
            flat.emplace_hint(flat.end(), item.first, item.second);
        }
        flat_ = std::move(flat);
        bits_ = {};
        count_ = 0;
        packed_ = false;
    }

    Flat flat_;
    std::vector<uint8_t> bits_;
    std::size_t count_ = 0;
    Packing packing_{};
    bool packed_ = false;
};

} // namespace Kelto::Model
