#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace Kelto::File {

// Identifier of a configuration-file block; the values travel in files.
enum class ConfigurationFileBlockIdentifier : uint16_t {
#define ORVEL_FILE_BLOCK(value, symbol, name, blockClass, functionType, listed) symbol = value,
#include "file/BlockIdentifiers.def"
#undef ORVEL_FILE_BLOCK
};

// Highest identifier that has a printed name.
constexpr uint16_t kLastBlockIdentifier = 144;

namespace Definitions {
// Printed name of the identifier; "Unknown" for a value without one.
std::string ToString(ConfigurationFileBlockIdentifier identifier);
} // namespace Definitions

std::ostream& operator<<(std::ostream& os, ConfigurationFileBlockIdentifier identifier);

} // namespace Kelto::File
