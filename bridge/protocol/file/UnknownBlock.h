#pragma once

#include "file/ConfigurationFileBlock.h"

#include <cstddef>
#include <map>
#include <vector>

namespace Kelto::File {

// A block whose identifier has no class: its records are kept as read and
// written back unchanged.
class UnknownBlock : public ConfigurationFileBlock {
public:
    explicit UnknownBlock(ConfigurationFileBlockIdentifier identifier);

    const std::map<uint16_t, std::vector<std::byte>>& GetRecords() const { return records; }

protected:
    bool SerializeItem(uint16_t index, BinaryWriter& writer) override;
    bool DeserializeItem(uint16_t index, BinaryReader& reader) override;

private:
    std::map<uint16_t, std::vector<std::byte>> records;
};

} // namespace Kelto::File
