#pragma once

#include <cstdint>

namespace Kelto::MachineDefinitions {

// The kind of machine a machine status or version request addresses.
enum class MachineType : uint32_t {
    Frame = 0,
    PortDevice = 2,
    RedundantFrame = 5,
    NotSet = 0xFFFFFFFF,
};

} // namespace Kelto::MachineDefinitions
