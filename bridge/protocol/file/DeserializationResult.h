#pragma once

#include <cstdint>
#include <iosfwd>

namespace Kelto::File {

// Outcome of reading a configuration file.
enum class DeserializationResult : uint32_t {
    Unspecified = 0,
    Success = 1,
    UnsupportedVersion = 2,
    CapabilityConflict = 3,
    PartialConfiguration = 4,
    UnexpectedFileFormat = 5,
    Unknown = 6,
};

std::ostream& operator<<(std::ostream& os, DeserializationResult result);

} // namespace Kelto::File
