#include "core/KeltoProtocol.h"

namespace Kelto::KeltoProtocol {

// A switch over constant data: nothing to build, safe from any thread.
std::string GetMessageTypeString(MessageType type)
{
    switch (type) {
#define KELTO_MESSAGE_TYPE(number, name, text) \
    case name:                                 \
        return text;
#include "core/MessageTypes.def"
#undef KELTO_MESSAGE_TYPE
    }
    return "Unknown";
}

} // namespace Kelto::KeltoProtocol
