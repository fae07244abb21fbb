#pragma once

#include "file/FunctionEntityBlock.h"

namespace Kelto::File {

// Input and output gain of each port.
class TrimBlock : public EntityBlock<ISerializePorts> {
public:
    TrimBlock();

protected:
    bool WriteRecord(const Record& port, BinaryWriter& writer) override;
    bool ReadRecord(Record& port, BinaryReader& reader) override;
};

class VoxBlock : public EntityBlock<ISerializePorts> {
public:
    VoxBlock();

protected:
    bool WriteRecord(const Record& port, BinaryWriter& writer) override;
    bool ReadRecord(Record& port, BinaryReader& reader) override;
};

class PriorityCallVolumeBlock : public EntityBlock<ISerializePorts> {
public:
    PriorityCallVolumeBlock();

protected:
    bool WriteRecord(const Record& port, BinaryWriter& writer) override;
    bool ReadRecord(Record& port, BinaryReader& reader) override;
};

// One gain byte per crosspoint: the record of a port has a byte per port.
class CrosspointVolumeBlock : public EntityBlock<ISerializePorts> {
public:
    CrosspointVolumeBlock();

protected:
    uint16_t RecordSizeToWrite() const override;
    bool WriteRecord(const Record& port, BinaryWriter& writer) override;
    bool ReadRecord(Record& port, BinaryReader& reader) override;
};

// One gain byte per party line for each port.
class PartyLineVolumeBlock : public EntityBlock<ISerializePorts>, public ISerializePartyLines {
public:
    PartyLineVolumeBlock();
    bool Serialize(std::ostream& stream) override;

protected:
    uint16_t RecordSizeToWrite() const override;
    bool WriteRecord(const Record& port, BinaryWriter& writer) override;
    bool ReadRecord(Record& port, BinaryReader& reader) override;
};

// The remote assignment gains of one port.
class RemoteVolumesBlock : public ConfigurationFileBlock, public ISerializePorts {
public:
    explicit RemoteVolumesBlock(uint16_t portIndex);
    bool Serialize(std::ostream& stream) override;
    uint16_t GetPortIndex() const { return portIndex; }

protected:
    bool SerializeItem(uint16_t index, BinaryWriter& writer) override;
    bool DeserializeItem(uint16_t index, BinaryReader& reader) override;

private:
    uint16_t portIndex;
};

} // namespace Kelto::File
