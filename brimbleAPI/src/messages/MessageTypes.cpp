/*
 * Prints a message type as the name in its MessageTypes.def row, through one generated case per
 * row; unlisted values reach the last return.
 */
#include "MessageTypes.h"

#include <ostream>

namespace BrimbleAPI {

std::ostream& operator<<(std::ostream& os, MessageTypes type)
{
    switch (type) {
#define ORVEL_API_MESSAGE(value, name, cls) \
    case name:                              \
        return os << #name;
#include "MessageTypes.def"
#undef ORVEL_API_MESSAGE
    case MaxSize:
        return os << "MaxSize";
    }
    return os << "Unspecified";
}

} // namespace BrimbleAPI
