#pragma once

#include "file/FunctionEntityBlock.h"

namespace Kelto::File {

class KeypanelPasswordBlock : public EntityBlock<ISerializeKeypanelPasswords> {
public:
    KeypanelPasswordBlock();

protected:
    bool WriteRecord(const Record& record, BinaryWriter& writer) override;
    bool ReadRecord(Record& record, BinaryReader& reader) override;
};

// The two lines of the panels' screensaver, one record for the system.
class KeypanelScreensaverBlock : public ConfigurationFileBlock,
                                 public ISerializeIntercomConfiguration,
                                 public ISerializeCapabilities,
                                 public ISerializeKeypanelScreensaver {
public:
    KeypanelScreensaverBlock();
    bool Serialize(std::ostream& stream) override;
    // First default line: the product label that the configuration suggests.
    std::string DefaultProductLabel() const;

protected:
    bool SerializeItem(uint16_t index, BinaryWriter& writer) override;
    bool DeserializeItem(uint16_t index, BinaryReader& reader) override;
};

class EnhancedTallyBlock : public EntityBlock<ISerializeTallies> {
public:
    EnhancedTallyBlock();

protected:
    bool WriteRecord(const Record& record, BinaryWriter& writer) override;
    bool ReadRecord(Record& record, BinaryReader& reader) override;
};

// Auto-dial numbers with the scroll permissions and latch lock of the
// auto-dial functions; 32-byte numbers (42) or 64-byte numbers (115).
class AutoDialBlock : public ConfigurationFileBlock, public ISerializeAutoDials, public ISerializeFunctions {
public:
    explicit AutoDialBlock(ConfigurationFileBlockIdentifier identifier);
    bool Serialize(std::ostream& stream) override;
    std::size_t NumberWidth() const;

protected:
    bool SerializeItem(uint16_t index, BinaryWriter& writer) override;
    bool DeserializeItem(uint16_t index, BinaryReader& reader) override;
};

} // namespace Kelto::File
