#include "core/Capability.h"

#include <ostream>

namespace Kelto {

std::ostream& operator<<(std::ostream& os, Capability capability)
{
    switch (capability) {
#define KELTO_CAPABILITY(number, name, text) \
    case Capability::name:                  \
        return os << text;
#include "core/Capabilities.def"
#undef KELTO_CAPABILITY
    }
    return os;
}

Capability& operator++(Capability& capability)
{
    capability = static_cast<Capability>(static_cast<int16_t>(capability) + 1);
    return capability;
}

} // namespace Kelto
