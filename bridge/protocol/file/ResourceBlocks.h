#pragma once

#include "file/FunctionEntityBlock.h"

namespace Kelto::File {

class ISOBlock : public FunctionEntityBlock<ISerializeISOs> {
public:
    ISOBlock();

protected:
    bool WriteRecord(const Record& record, BinaryWriter& writer) override;
    bool ReadRecord(Record& record, BinaryReader& reader) override;
};

class RelayBlock : public FunctionEntityBlock<ISerializeRelays> {
public:
    RelayBlock();

protected:
    bool WriteRecord(const Record& record, BinaryWriter& writer) override;
    bool ReadRecord(Record& record, BinaryReader& reader) override;
};

class UPLResourceBlock : public FunctionEntityBlock<ISerializeUPLResources> {
public:
    UPLResourceBlock();

protected:
    bool WriteRecord(const Record& record, BinaryWriter& writer) override;
    bool ReadRecord(Record& record, BinaryReader& reader) override;
};

class UPLBlock : public EntityBlock<ISerializeUPLs> {
public:
    UPLBlock();

protected:
    bool WriteRecord(const Record& record, BinaryWriter& writer) override;
    bool ReadRecord(Record& record, BinaryReader& reader) override;
};

// Inter-panel DIMs over 1024 ports.
class DIMBlock : public EntityBlock<ISerializeDIMs> {
public:
    DIMBlock();

protected:
    bool WriteRecord(const Record& record, BinaryWriter& writer) override;
    bool ReadRecord(Record& record, BinaryReader& reader) override;
};

// Inter-panel DIMs over 2400 ports; the volume is checked against the
// configuration's DIM volume range.
class DIMBlockExpanded : public EntityBlock<ISerializeDIMs>, public ISerializeIntercomConfiguration {
public:
    DIMBlockExpanded();

protected:
    bool WriteRecord(const Record& record, BinaryWriter& writer) override;
    bool ReadRecord(Record& record, BinaryReader& reader) override;
};

class GPIO16Block : public EntityBlock<ISerializeGPIO16s> {
public:
    GPIO16Block();

protected:
    bool WriteRecord(const Record& record, BinaryWriter& writer) override;
    bool ReadRecord(Record& record, BinaryReader& reader) override;
};

class DigitalInputBlock : public EntityBlock<ISerializeDigitalInputs> {
public:
    DigitalInputBlock();

protected:
    bool WriteRecord(const Record& record, BinaryWriter& writer) override;
    bool ReadRecord(Record& record, BinaryReader& reader) override;
};

class PGMListenSourceBlock : public EntityBlock<ISerializePGMListenSources> {
public:
    PGMListenSourceBlock();

protected:
    bool WriteRecord(const Record& record, BinaryWriter& writer) override;
    bool ReadRecord(Record& record, BinaryReader& reader) override;
};

// Crosspoint forces and inhibits of each port over 1024 ports.
class XPTFIBlock : public EntityBlock<ISerializeXPTFIs> {
public:
    XPTFIBlock();

protected:
    bool WriteRecord(const Record& record, BinaryWriter& writer) override;
    bool ReadRecord(Record& record, BinaryReader& reader) override;
};

// The same over the configuration's port count (at most 2400).
class XPTFIBlockExpanded : public EntityBlock<ISerializeXPTFIs>, public ISerializeIntercomConfiguration {
public:
    XPTFIBlockExpanded();
    bool Serialize(std::ostream& stream) override;

protected:
    uint16_t RecordSizeToWrite() const override;
    bool WriteRecord(const Record& record, BinaryWriter& writer) override;
    bool ReadRecord(Record& record, BinaryReader& reader) override;

private:
    std::size_t PortsToWrite() const;
};

} // namespace Kelto::File
