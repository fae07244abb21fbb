#pragma once

#include "file/ConfigurationFileBlock.h"

#include <iosfwd>
#include <memory>

namespace Kelto::File {

// Makes the block object for an identifier; identifiers without a class
// give an UnknownBlock.
class ConfigurationFileBlockFactory {
public:
    // Reads the marker "XXXX" and the identifier; null when the stream is not
    // good or the four bytes are no marker.
    static std::unique_ptr<ConfigurationFileBlock> Create(std::istream& stream);
    static std::unique_ptr<ConfigurationFileBlock> Create(ConfigurationFileBlockIdentifier identifier);
    static std::unique_ptr<ConfigurationFileBlock> Create(const BlockSpecificationParameters& parameters);
};

} // namespace Kelto::File
