#pragma once

#include "core/Property.h"
#include "model/property/AlphaProperty.h"

class PropertyUtility {
public:
    // The first of two sources that carries a value, else the fallback. The
    // bridge passes its pending edit first so that it hides the source value.
    template <typename T>
    static T GetFirstSetValue(const Property<T>* first, const Property<T>* second, const T& fallback)
    {
        if (first != nullptr && first->IsSet()) {
            return first->GetValue();
        }
        if (second != nullptr && second->IsSet()) {
            return second->GetValue();
        }
        return fallback;
    }

    template <typename T>
    static void SetIfSet(const Property<T>& condition, Property<T>& target, const T& value)
    {
        if (condition.IsSet()) {
            target = value;
        }
    }
};

class PropertyChangeUtility {
public:
    // Writes a requested change into target; true when target was written.
    template <typename T>
    static bool ApplyPropertyChange(Property<T>& target, T current, const Property<T>& change,
                                    bool onlyIfDifferent)
    {
        if (!change.IsSet()) {
            return false;
        }
        if (onlyIfDifferent && current == change.GetValue()) {
            return false;
        }
        target = change.GetValue();
        return true;
    }

    // As ApplyPropertyChange; a change that would do nothing is dropped from
    // the request by clearing its flag.
    template <typename T>
    static bool ApplyPropertyChangeInPlace(Property<T>& target, T current, Property<T>& change,
                                           bool onlyIfDifferent)
    {
        return ApplyInPlace(target, current, change, onlyIfDifferent);
    }

    // The change's duplicate marker is left as it was.
    template <typename T>
    static bool ApplyAlphaPropertyChangeInPlace(Property<T>& target, T current, AlphaProperty<T>& change,
                                                bool onlyIfDifferent)
    {
        return ApplyInPlace(target, current, change, onlyIfDifferent);
    }

private:
    // Change is a Property or an AlphaProperty: both read and clear the flag
    // of the value and take a new value by assignment.
    template <typename T, typename Change>
    static bool ApplyInPlace(Property<T>& target, const T& current, Change& change, bool onlyIfDifferent)
    {
        if (!change.IsSet()) {
            return false;
        }
        if (onlyIfDifferent && current == change.GetValue()) {
            change.ClearIsSet();
            return false;
        }
        target = change.GetValue();
        change = target.GetValue();
        return true;
    }
};
