#pragma once

#include <cstdint>
#include <iosfwd>

namespace Kelto {

// Optional protocol features that a matrix reports; -1 marks a capability of
// the older family that has no equivalent here.
enum class Capability : int16_t {
#define KELTO_CAPABILITY(number, name, text) name = number,
#include "core/Capabilities.def"
#undef KELTO_CAPABILITY
};

constexpr int16_t kFirstCapability = 0;
constexpr int16_t kLastCapability = 198;

// State of one capability in a capability map.
enum class CapabilityState : uint8_t {
    NotReported = 0,
    Absent = 1,
    Present = 2,
};

// Writes the capability's name; a value without a name writes nothing.
std::ostream& operator<<(std::ostream& os, Capability capability);
// Steps to the next number (used to walk all capabilities).
Capability& operator++(Capability& capability);

} // namespace Kelto
