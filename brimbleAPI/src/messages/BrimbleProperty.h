#pragma once

#include <utility>

namespace BrimbleMessages {

// An optional value: assigning marks it set; a value given at construction is a
// default that reads back but is not set (and so is not written).
template <typename T>
class BrimbleProperty {
public:
    BrimbleProperty() : value_(), isSet_(false) {}
    BrimbleProperty(T value) : value_(std::move(value)), isSet_(false) {} // NOLINT: implicit default

    BrimbleProperty& operator=(const T& value)
    {
        value_ = value;
        isSet_ = true;
        return *this;
    }

    // Stores and marks set; true when the value changed.
    bool Set(const T& value)
    {
        const bool changed = !(value_ == value);
        value_ = value;
        isSet_ = true;
        return changed;
    }

    bool IsSet() const { return isSet_; }
    T GetValue() const { return value_; }
    const T& operator*() const { return value_; }
    const T* operator->() const { return &value_; }

private:
    T value_;
    bool isSet_;
};

// A name with its duplicate marker; both are set independently.
template <typename T>
class BrimbleAlphaProperty : public BrimbleProperty<T> {
public:
    BrimbleAlphaProperty() = default;

    BrimbleAlphaProperty& operator=(const T& name)
    {
        BrimbleProperty<T>::operator=(name);
        return *this;
    }

    void SetDuplicate(bool duplicate) { duplicate_ = duplicate; }
    const BrimbleProperty<bool>& IsDuplicate() const { return duplicate_; }
    // Assigning through it marks the duplicate flag set, as SetDuplicate does.
    BrimbleProperty<bool>& IsDuplicate() { return duplicate_; }

private:
    BrimbleProperty<bool> duplicate_{false};
};

} // namespace BrimbleMessages
