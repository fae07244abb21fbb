#pragma once

#include <utility>

// A model field: a value plus a flag that tells whether the value was ever
// given. Records filled from different sources (matrix replies, file blocks,
// requested changes) merge field by field without a missing field overwriting
// a known one.
template <typename T>
class Property {
public:
    using ValueType = T;

    Property() : value_(), isSet_(false) {}

    // Gives the field its default; a default is never reported as set.
    explicit Property(const T& value) : value_(value), isSet_(false) {}

    Property(const Property&) = default;
    Property(Property&&) = default;
    Property& operator=(const Property&) = default;
    Property& operator=(Property&&) = default;

    Property& operator=(const T& value)
    {
        value_ = value;
        isSet_ = true;
        return *this;
    }

    Property& operator=(T&& value)
    {
        value_ = std::move(value);
        isSet_ = true;
        return *this;
    }

    // Stores the value and marks it set; true when the stored value differed,
    // whether or not it was set before.
    bool Set(const T& value)
    {
        const bool changed = !(value_ == value);
        value_ = value;
        isSet_ = true;
        return changed;
    }

    // Takes the other's value only when the other is set.
    bool Set(const Property& other)
    {
        if (!other.isSet_) {
            return false;
        }
        return Set(other.value_);
    }

    // Like Set, but the first value to arrive does not count as a change.
    bool SetAndReturnChanged(const Property& other)
    {
        const bool wasSet = isSet_;
        const bool changed = Set(other);
        return wasSet && changed;
    }

    // Becomes an exact copy of the other, unset state included.
    bool Synchronize(const Property& other)
    {
        const bool changed = (isSet_ != other.isSet_) || !(value_ == other.value_);
        value_ = other.value_;
        isSet_ = other.isSet_;
        return changed;
    }

    bool IsSet() const { return isSet_; }

    Property& SetIsSet()
    {
        isSet_ = true;
        return *this;
    }

    Property& ClearIsSet()
    {
        isSet_ = false;
        return *this;
    }

    // The other's flag is not consulted.
    bool IsSetAndDoesNotEqual(const Property& other) const
    {
        return isSet_ && !(value_ == other.value_);
    }

    T GetValue() const { return value_; }
    T operator*() const { return value_; }

    // Writable access to the value; the flag is left alone.
    T& GetReference() { return value_; }
    const T& GetReference() const { return value_; }

    // Value and flag both compared: records compare equal only when they
    // carry the same data in the same state.
    friend bool operator==(const Property& a, const Property& b)
    {
        return a.isSet_ == b.isSet_ && a.value_ == b.value_;
    }
    friend bool operator!=(const Property& a, const Property& b) { return !(a == b); }

private:
    T value_;
    bool isSet_;
};
