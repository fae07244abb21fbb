#pragma once

#include "file/ConfigurationFileBlock.h"
#include "file/SerializeInterfaces.h"

namespace Kelto::File {

// Background and text colour of each function of one function type.
class ColorBlock : public ConfigurationFileBlock, public ISerializeFunctions {
public:
    static constexpr uint16_t kRecordSize = 8;
    explicit ColorBlock(ConfigurationFileBlockIdentifier identifier);
    bool Serialize(std::ostream& stream) override;

protected:
    bool SerializeItem(uint16_t index, BinaryWriter& writer) override;
    bool DeserializeItem(uint16_t index, BinaryReader& reader) override;
};

} // namespace Kelto::File
