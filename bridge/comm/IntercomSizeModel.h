#pragma once

#include "core/Property.h"

#include <cstdint>

namespace OrvelComm {

// What the matrix answers to a resize: the memory a new structure needs and
// has. Every field starts not set.
struct IntercomSizeModel {
    Property<uint8_t> errorCode{0};
    Property<unsigned int> ramRequired{0};
    Property<unsigned int> ramAvailable{0};
    Property<unsigned int> flashRequired{0};
    Property<unsigned int> flashAvailable{0};
    Property<unsigned int> currentPoolSize{0};
    Property<unsigned int> newPoolSize{0};
    Property<unsigned int> currentAllocated{0};
    Property<uint8_t> currentDynamic{0};
    Property<uint8_t> newDynamic{0};
};

} // namespace OrvelComm
