#include "Enumerations.h"

#include <ostream>

namespace BrimbleAPI {

// One printer per printed enumeration; a switch without default, so a row added
// to the table without a text fails to compile cleanly.
#define ORVEL_ENUM(Name)
#define ORVEL_VALUE(Id, value)
#define ORVEL_ENUM_END(Name)
#define ORVEL_PRINTED_ENUM(Name)                            \
    std::ostream& operator<<(std::ostream& os, Name value) \
    {                                                       \
        using Enum = Name;                                  \
        switch (value) {
#define ORVEL_NAMED(Id, value, text) \
    case Enum::Id:                   \
        return os << text;
#define ORVEL_PRINTED_ENUM_END(Name, fallback) \
    }                                          \
    return os << fallback;                     \
    }
#include "Enumerations.def"
#undef ORVEL_ENUM
#undef ORVEL_VALUE
#undef ORVEL_ENUM_END
#undef ORVEL_PRINTED_ENUM
#undef ORVEL_NAMED
#undef ORVEL_PRINTED_ENUM_END

AlphaSize& operator++(AlphaSize& size)
{
    size = static_cast<AlphaSize>(static_cast<int32_t>(size) + 1);
    return size;
}

} // namespace BrimbleAPI
