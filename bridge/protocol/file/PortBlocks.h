#pragma once

#include "file/FunctionEntityBlock.h"

namespace Kelto::File {

// Scroll and latch flags of each port function, the port's priorities, IFB
// listen destination and two-wire settings.
class PortBlock : public FunctionEntityBlock<ISerializePorts>,
                  public ISerializeReadContext,
                  public ISerializeWriteContext {
public:
    PortBlock();

protected:
    bool WriteRecord(const Record& record, BinaryWriter& writer) override;
    bool ReadRecord(Record& record, BinaryReader& reader) override;
};

// Media-network channel configuration of Quenza and TIE ports.
class QUENZAPortBlock : public ConfigurationFileBlock, public ISerializePorts {
public:
    QUENZAPortBlock();
    bool Serialize(std::ostream& stream) override;

protected:
    bool SerializeItem(uint16_t index, BinaryWriter& writer) override;
    bool DeserializeItem(uint16_t index, BinaryReader& reader) override;
};

// Network-card channel configuration of WAN frame ports and PELK cloud ports.
class WANPortBlock : public ConfigurationFileBlock, public ISerializePorts, public ISerializeIntercomConfiguration {
public:
    WANPortBlock();
    bool Serialize(std::ostream& stream) override;

protected:
    bool SerializeItem(uint16_t index, BinaryWriter& writer) override;
    bool DeserializeItem(uint16_t index, BinaryReader& reader) override;

private:
    bool IsFramePort(uint16_t index) const;
};

// Settings of MADI cards as a tagged list.
class MADIConfigurationBlock : public EntityBlock<ISerializeMADIs> {
public:
    static constexpr uint16_t kRecordSize = 240;
    MADIConfigurationBlock();

protected:
    bool WriteRecord(const Record& record, BinaryWriter& writer) override;
    bool ReadRecord(Record& record, BinaryReader& reader) override;
};

} // namespace Kelto::File
