#include "file/UnknownBlock.h"

#include "file/BinaryReader.h"
#include "file/BinaryWriter.h"

namespace Kelto::File {

UnknownBlock::UnknownBlock(ConfigurationFileBlockIdentifier identifier) : ConfigurationFileBlock(identifier) {}

bool UnknownBlock::SerializeItem(uint16_t index, BinaryWriter& writer)
{
    const auto it = records.find(index);
    if (it == records.end()) {
        // Only possible when the block has no records at all (R = 0).
        return GetRecordSize() == 0;
    }
    writer.WriteBytes(it->second.data(), it->second.size());
    return true;
}

bool UnknownBlock::DeserializeItem(uint16_t index, BinaryReader& reader)
{
    std::vector<std::byte> record(GetRecordSize());
    reader.ReadBytes(record.data(), record.size());
    records[index] = std::move(record);
    return true;
}

} // namespace Kelto::File
