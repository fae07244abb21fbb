#pragma once

// The value sets that API messages and records carry. Scoped, because many of
// them share enumerator names (Success, Unknown, Invalid, Max). All are 32-bit
// and unchecked: any number read from JSON is stored and written back as is.

#include "MessageTypes.h"

#include <cstdint>
#include <iosfwd>

namespace BrimbleAPI {

#define ORVEL_ENUM(Name) enum class Name : int32_t {
#define ORVEL_VALUE(Id, value) Id = value,
#define ORVEL_ENUM_END(Name) };
#define ORVEL_PRINTED_ENUM(Name) enum class Name : int32_t {
#define ORVEL_NAMED(Id, value, text) Id = value,
// Writes the value's name, or the enumeration's fallback text; nothing else.
#define ORVEL_PRINTED_ENUM_END(Name, fallback) \
    };                                         \
    std::ostream& operator<<(std::ostream& os, Name value);
#include "Enumerations.def"
#undef ORVEL_ENUM
#undef ORVEL_VALUE
#undef ORVEL_ENUM_END
#undef ORVEL_PRINTED_ENUM
#undef ORVEL_NAMED
#undef ORVEL_PRINTED_ENUM_END

// Adds one and returns the new value; neither stops at Alpha8U nor wraps.
AlphaSize& operator++(AlphaSize& size);

} // namespace BrimbleAPI
