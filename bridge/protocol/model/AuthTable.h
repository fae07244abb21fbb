#pragma once

#include <cstdint>

namespace Kelto {
namespace AuthTable {

// Authorisation bits of a user session, tested one at a time.
enum class Flags : uint16_t {
    None = 0,
};

constexpr Flags operator&(Flags a, Flags b)
{
    return static_cast<Flags>(static_cast<uint16_t>(a) & static_cast<uint16_t>(b));
}

} // namespace AuthTable
} // namespace Kelto
