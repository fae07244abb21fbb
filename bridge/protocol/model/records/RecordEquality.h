#pragma once

#include <tuple>

// A record's fields as one tuple of references. The explicit N makes a call
// in Tie() dependent, so the tuple (a hundred fields for the largest
// records, seconds of compile time each) is only built in the sources that
// compare or walk the record, not in every source that includes it.
template <int N, typename... Fields>
auto DeferredTie(const Fields&... fields)
{
    return std::tie(fields...);
}

// Records compare member by member through their Tie(). The class declares
// the operators (one line per class) and its source defines operator== (one
// line per class there): comparing the tuple of a large record costs seconds
// of compile time, paid once instead of in every source that compares.
#define ORVEL_MODEL_EQUALITY(Type)                                                         \
    friend bool operator==(const Type& a, const Type& b);                                  \
    friend bool operator!=(const Type& a, const Type& b) { return !(a == b); }

#define ORVEL_MODEL_EQUALITY_DEFINITION(Type)                                              \
    bool operator==(const Type& a, const Type& b) { return a.Tie() == b.Tie(); }

// The same for a class template's records: the operators are templates, so
// their bodies are only compiled where a record is compared.
#define ORVEL_MODEL_EQUALITY_INLINE(Type)                                                  \
    template <typename Self = Type>                                                        \
    friend bool operator==(const Type& a, const Type& b)                                   \
    {                                                                                      \
        return static_cast<const Self&>(a).Tie() == static_cast<const Self&>(b).Tie();     \
    }                                                                                      \
    template <typename Self = Type>                                                        \
    friend bool operator!=(const Type& a, const Type& b)                                   \
    {                                                                                      \
        return !(static_cast<const Self&>(a) == b);                                        \
    }
