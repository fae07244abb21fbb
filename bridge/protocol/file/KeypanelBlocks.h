#pragma once

#include "file/ConfigurationFileBlock.h"
#include "file/ModelInterfaces.h"

#include <string>
#include <tuple>
#include <vector>

namespace Kelto::File {

// Every page of every port: key assignments, key restrictions, page flags,
// the panels' setup pages, poll delay and port options.
class ExtendedKeypanelBlock : public ConfigurationFileBlock,
                              public ISerializeIntercomConfiguration,
                              public ISerializePorts,
                              public ISerializeKeypanels,
                              public ISerializeSetupPages {
public:
    // Records of this size come from older writers without the dimensions.
    static constexpr uint16_t kOlderRecordSize = 824;

    ExtendedKeypanelBlock();
    bool Serialize(std::ostream& stream) override;
    uint16_t CalculateRecordSize() const;

protected:
    bool SerializeItem(uint16_t index, BinaryWriter& writer) override;
    bool DeserializeItem(uint16_t index, BinaryReader& reader) override;
};

// Configured and detected types of panels 0 to 3 and the default view.
class KeypanelConfigurationBlock : public ConfigurationFileBlock,
                                   public ISerializeIntercomConfiguration,
                                   public ISerializePorts,
                                   public ISerializeKeypanels {
public:
    KeypanelConfigurationBlock();
    bool Serialize(std::ostream& stream) override;

protected:
    bool SerializeItem(uint16_t index, BinaryWriter& writer) override;
    bool DeserializeItem(uint16_t index, BinaryReader& reader) override;
};

// The same for panels 0 to 7 with 16-bit types.
class ExtendedKeypanelConfigurationBlock : public ConfigurationFileBlock,
                                           public ISerializeIntercomConfiguration,
                                           public ISerializePorts,
                                           public ISerializeKeypanels {
public:
    ExtendedKeypanelConfigurationBlock();
    bool Serialize(std::ostream& stream) override;

protected:
    bool SerializeItem(uint16_t index, BinaryWriter& writer) override;
    bool DeserializeItem(uint16_t index, BinaryReader& reader) override;
};

// The non-empty key labels of one port, 8 bytes (narrow) or 8 UTF-16 units
// (wide) each.
class KeylabelBlock : public ConfigurationFileBlock, public ISerializeSetupPages, public ISerializePorts {
public:
    explicit KeylabelBlock(uint16_t portIndex);
    bool Serialize(std::ostream& stream) override;
    void ToString(std::ostream& os) const override;
    uint16_t GetPortIndex() const { return portIndex; }

protected:
    KeylabelBlock(ConfigurationFileBlockIdentifier identifier, uint16_t portIndex, bool wide);
    bool SerializeItem(uint16_t index, BinaryWriter& writer) override;
    bool DeserializeItem(uint16_t index, BinaryReader& reader) override;

private:
    // Page, key and the label in the model (held only while the block is written).
    using Entry = std::tuple<uint8_t, uint8_t, const Model::ShortText*>;
    // The port's labelled keys in page and key order.
    static std::vector<Entry> Entries(const Model::PortModel* port);

    uint16_t portIndex;
    bool wide;
    std::vector<Entry> entries;
};

class WideKeylabelBlock : public KeylabelBlock {
public:
    explicit WideKeylabelBlock(uint16_t portIndex);
};

} // namespace Kelto::File
