#pragma once

#include <cstddef>
#include <iterator>

namespace Kelto::Model {

// A read-only random-access iterator for maps that hold no pair objects
// (packed or implied keys): position i yields map->Element(i) by value.
template <typename Map, typename Value>
class IndexIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    using reference = value_type;
    struct pointer {
        value_type item;
        const value_type* operator->() const { return &item; }
    };

    IndexIterator() = default;
    IndexIterator(const Map* map, std::size_t index) : map_(map), index_(index) {}

    reference operator*() const { return map_->Element(index_); }
    pointer operator->() const { return {**this}; }
    reference operator[](difference_type n) const { return *(*this + n); }

    IndexIterator& operator++() { ++index_; return *this; }
    IndexIterator operator++(int) { auto copy = *this; ++index_; return copy; }
    IndexIterator& operator--() { --index_; return *this; }
    IndexIterator operator--(int) { auto copy = *this; --index_; return copy; }
    IndexIterator& operator+=(difference_type n) { index_ += static_cast<std::size_t>(n); return *this; }
    IndexIterator& operator-=(difference_type n) { index_ -= static_cast<std::size_t>(n); return *this; }
    friend IndexIterator operator+(IndexIterator it, difference_type n) { return it += n; }
    friend IndexIterator operator+(difference_type n, IndexIterator it) { return it += n; }
    friend IndexIterator operator-(IndexIterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const IndexIterator& a, const IndexIterator& b)
    {
        return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
    }
    friend bool operator==(const IndexIterator& a, const IndexIterator& b) { return a.index_ == b.index_; }
    friend bool operator!=(const IndexIterator& a, const IndexIterator& b) { return a.index_ != b.index_; }
    friend bool operator<(const IndexIterator& a, const IndexIterator& b) { return a.index_ < b.index_; }

    std::size_t Index() const { return index_; }

private:
    const Map* map_ = nullptr;
    std::size_t index_ = 0;
};

} // namespace Kelto::Model
