#pragma once

#include "core/Property.h"

// A resource name ("alpha"): its text plus a marker that another function of
// the same list carries the same text.
template <typename T>
class AlphaProperty {
public:
    explicit AlphaProperty(const T& text = T()) : text_(text), duplicate_(false) {}

    AlphaProperty(const AlphaProperty&) = default;
    AlphaProperty(AlphaProperty&&) = default;
    AlphaProperty& operator=(const AlphaProperty&) = default;
    AlphaProperty& operator=(AlphaProperty&&) = default;

    // Sets the text; the duplicate marker is left as it is.
    AlphaProperty& operator=(const T& text)
    {
        text_ = text;
        return *this;
    }

    T operator*() const { return *text_; }

    Property<T>& Text() { return text_; }
    const Property<T>& Text() const { return text_; }

    // Every Property operation applies to the text through these.
    bool Set(const T& text) { return text_.Set(text); }
    bool Set(const Property<T>& text) { return text_.Set(text); }
    bool IsSet() const { return text_.IsSet(); }
    T GetValue() const { return text_.GetValue(); }
    AlphaProperty& ClearIsSet()
    {
        text_.ClearIsSet();
        return *this;
    }

    const Property<bool>& IsDuplicate() const { return duplicate_; }

    void SetDuplicate(bool duplicate) { duplicate_ = duplicate; }

    void ResetDuplicateFlag()
    {
        duplicate_ = false;
        duplicate_.ClearIsSet();
    }

    bool Synchronize(const AlphaProperty& other)
    {
        const bool textChanged = text_.Synchronize(other.text_);
        const bool duplicateChanged = duplicate_.Synchronize(other.duplicate_);
        return textChanged || duplicateChanged;
    }

    friend bool operator==(const AlphaProperty& a, const AlphaProperty& b)
    {
        return a.text_ == b.text_ && a.duplicate_ == b.duplicate_;
    }
    friend bool operator!=(const AlphaProperty& a, const AlphaProperty& b) { return !(a == b); }

private:
    Property<T> text_;
    Property<bool> duplicate_;
};
