#pragma once

#include "file/ConfigurationFileBlock.h"
#include "file/ModelInterfaces.h"

namespace Kelto::File {

// Frames and cards of the intercom (one record).
class PortAllocationTableBlock : public ConfigurationFileBlock,
                                 public ISerializeIntercomConfiguration,
                                 public ISerializeCapabilities,
                                 public ISerializePorts {
public:
    PortAllocationTableBlock();
    bool Serialize(std::ostream& stream) override;

protected:
    PortAllocationTableBlock(ConfigurationFileBlockIdentifier identifier);
    std::size_t FrameSlots() const;
    void WriteFrames(BinaryWriter& writer) const;
    bool SerializeItem(uint16_t index, BinaryWriter& writer) override;
    bool DeserializeItem(uint16_t index, BinaryReader& reader) override;
    virtual std::size_t RecordBytes() const;
};

// Frames and the connection type and channel of every port (one record).
class SkarnPortAllocationTableBlock : public PortAllocationTableBlock {
public:
    SkarnPortAllocationTableBlock();

protected:
    bool SerializeItem(uint16_t index, BinaryWriter& writer) override;
    bool DeserializeItem(uint16_t index, BinaryReader& reader) override;
    std::size_t RecordBytes() const override;
};

// Recognised and passed over; nothing is stored.
class SkippedRecordBlock : public ConfigurationFileBlock, public ISerializeIntercomConfiguration {
public:
    explicit SkippedRecordBlock(ConfigurationFileBlockIdentifier identifier);
    bool Serialize(std::ostream& stream) override;

protected:
    bool SerializeItem(uint16_t index, BinaryWriter& writer) override;
    bool DeserializeItem(uint16_t index, BinaryReader& reader) override;
};

class SkarnNetworkConfigBlock : public SkippedRecordBlock {
public:
    SkarnNetworkConfigBlock();
};

class SkarnFrameTableBlock : public SkippedRecordBlock {
public:
    SkarnFrameTableBlock();
};

} // namespace Kelto::File
