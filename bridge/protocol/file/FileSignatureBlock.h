#pragma once

#include "file/ConfigurationFileBlock.h"

#include <vector>

namespace Kelto::File {

// Declares, by printed name, the block identifiers that the writer knows.
// Skipped on reading.
class FileSignatureBlock : public ConfigurationFileBlock {
public:
    static constexpr uint16_t kPlaces = 1024;
    static constexpr uint16_t kRecordSize = 32;

    FileSignatureBlock();
    void SetFileContents(const std::vector<ConfigurationFileBlockIdentifier>* list) { fileContents = list; }
    bool Serialize(std::ostream& stream) override;

protected:
    bool SerializeItem(uint16_t index, BinaryWriter& writer) override;
    bool DeserializeItem(uint16_t index, BinaryReader& reader) override;

private:
    const std::vector<ConfigurationFileBlockIdentifier>* fileContents = nullptr;
};

} // namespace Kelto::File
