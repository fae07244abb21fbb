#pragma once

#include <tuple>

// Records compare member by member through their Tie(); one line per class.
#define ORVEL_MODEL_EQUALITY(Type)                                                       \
    friend bool operator==(const Type& a, const Type& b) { return a.Tie() == b.Tie(); } \
    friend bool operator!=(const Type& a, const Type& b) { return !(a == b); }
