#pragma once

#include "file/ConfigurationFileBlock.h"
#include "file/ModelInterfaces.h"

namespace Kelto::File {

// The intercom's structure and options in one record: counts, sizes,
// priorities, option flags, frames and cards, capability bits and the
// identification texts. Reading merges the file's capabilities into the
// model.
class ConfigurationBlock : public ConfigurationFileBlock,
                           public ISerializeIntercomConfiguration,
                           public ISerializeCapabilities {
public:
    ConfigurationBlock();
    bool Serialize(std::ostream& stream) override;
    uint16_t CalculateRecordSize() const;

protected:
    bool SerializeItem(uint16_t index, BinaryWriter& writer) override;
    bool DeserializeItem(uint16_t index, BinaryReader& reader) override;

private:
    std::size_t FramesToWrite() const;
    std::size_t CardsToWrite() const;
};

} // namespace Kelto::File
