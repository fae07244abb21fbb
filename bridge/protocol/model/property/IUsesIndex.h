#pragma once

namespace OrvelProtocol {

// Holds the index of a record that is given once, at construction.
template <typename T>
class IUsesIndex {
public:
    explicit IUsesIndex(T index = T()) : index_(index) {}

    T GetIndex() const { return index_; }

    friend bool operator==(const IUsesIndex& a, const IUsesIndex& b) { return a.index_ == b.index_; }
    friend bool operator!=(const IUsesIndex& a, const IUsesIndex& b) { return !(a == b); }

protected:
    T index_;
};

} // namespace OrvelProtocol
