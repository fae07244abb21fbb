#pragma once

#include "file/ConfigurationFileBlock.h"
#include "file/ModelInterfaces.h"

namespace Kelto::File {

// The alpha size that the configuration prefers.
class PreferredAlphaSizeBlock : public ConfigurationFileBlock, public ISerializeIntercomConfiguration {
public:
    PreferredAlphaSizeBlock();
    bool Serialize(std::ostream& stream) override;

protected:
    bool SerializeItem(uint16_t index, BinaryWriter& writer) override;
    bool DeserializeItem(uint16_t index, BinaryReader& reader) override;
};

// The intercom's name in alpha sizes 1, 2 and 3.
class IntercomNameBlock : public ConfigurationFileBlock,
                          public ISerializeFunctions,
                          public ISerializeIntercomConfiguration {
public:
    static constexpr uint16_t kRecordSize = 45;
    explicit IntercomNameBlock(ConfigurationFileBlockIdentifier identifier);
    bool Serialize(std::ostream& stream) override;

protected:
    bool SerializeItem(uint16_t index, BinaryWriter& writer) override;
    bool DeserializeItem(uint16_t index, BinaryReader& reader) override;
};

} // namespace Kelto::File
