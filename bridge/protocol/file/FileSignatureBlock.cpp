/*
 * Writes a table of 1024 places of 32 bytes, in which a place's number is the block identifier and
 * its content the printed name. The identifier list is borrowed and must outlive Serialize.
 */
#include "file/FileSignatureBlock.h"

#include "file/BinaryReader.h"
#include "file/BinaryWriter.h"

namespace Kelto::File {

FileSignatureBlock::FileSignatureBlock() : ConfigurationFileBlock(ConfigurationFileBlockIdentifier::FileSignatureTable) {}

bool FileSignatureBlock::Serialize(std::ostream& stream)
{
    SetMaxItemCount(kPlaces);
    SetRecordSize(kRecordSize);
    auto& bits = *GetItemPresentMap();
    // Clears the marks of an earlier run; without a list, no place is marked.
    std::fill(bits.begin(), bits.end(), false);
    if (fileContents != nullptr) {
        for (const auto identifier : *fileContents) {
            const auto value = static_cast<uint16_t>(identifier);
            // Identifiers beyond the table are left out.
            if (value < kPlaces) {
                bits[value] = true;
            }
        }
    }
    return ConfigurationFileBlock::Serialize(stream);
}

bool FileSignatureBlock::SerializeItem(uint16_t index, BinaryWriter& writer)
{
    writer.WriteSpacePaddedString(Definitions::ToString(static_cast<ConfigurationFileBlockIdentifier>(index)),
                                  kRecordSize);
    return true;
}

bool FileSignatureBlock::DeserializeItem(uint16_t, BinaryReader&)
{
    return true;
}

} // namespace Kelto::File
