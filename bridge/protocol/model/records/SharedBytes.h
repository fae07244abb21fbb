#pragma once

#include "SharedValue.h"

#include <cstdint>
#include <vector>

namespace Kelto::Model {

// Gain tables: byte vectors shared between a file's ports and the live ones.
using SharedBytes = SharedValue<std::vector<uint8_t>>;

} // namespace Kelto::Model
