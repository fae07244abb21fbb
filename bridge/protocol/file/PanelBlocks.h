#pragma once

#include "file/FunctionEntityBlock.h"

#include <set>

namespace Kelto::File {

// Page-set panel records (KORV5, TAV19, TAV4186): setup page slots, two page
// sets of keys, key restrictions and page locks.
template <typename Entities>
class PageSetPanelBlock : public EntityBlock<Entities> {
public:
    using Record = typename EntityBlock<Entities>::Record;
    using EntityBlock<Entities>::EntityBlock;

protected:
    bool WriteRecord(const Record& panel, BinaryWriter& writer) override;
    bool ReadRecord(Record& panel, BinaryReader& reader) override;
    // TAV19 records keep setup page values as they are and always hold the
    // full page sets; the others clamp and follow the header.
    virtual bool IsFixedShape() const { return false; }
};

class KORV5Block : public PageSetPanelBlock<ISerializeKORV5s> {
public:
    KORV5Block();
};

class TAV19Block : public PageSetPanelBlock<ISerializeTAV19s> {
public:
    TAV19Block();

protected:
    bool IsFixedShape() const override { return true; }
};

class TAV4186Block : public PageSetPanelBlock<ISerializeTAV4186s> {
public:
    TAV4186Block();
};

// Which port each of the 64 TAV4186 panels is mapped to.
class TAV4186MappingBlock : public ConfigurationFileBlock,
                            public ISerializeTAV4186Map,
                            public ISerializePorts,
                            public ISerializeIntercomConfiguration {
public:
    TAV4186MappingBlock();
    bool Serialize(std::ostream& stream) override;

protected:
    bool SerializeItem(uint16_t index, BinaryWriter& writer) override;
    bool DeserializeItem(uint16_t index, BinaryReader& reader) override;
};

class MIREL6Block : public EntityBlock<ISerializeMIREL6s> {
public:
    MIREL6Block();

protected:
    bool WriteRecord(const Record& panel, BinaryWriter& writer) override;
    bool ReadRecord(Record& panel, BinaryReader& reader) override;
};

class MasterControllerGantrelMapBlock : public ConfigurationFileBlock, public ISerializeMasterControllerGantrelMap {
public:
    MasterControllerGantrelMapBlock();
    bool Serialize(std::ostream& stream) override;

protected:
    bool SerializeItem(uint16_t index, BinaryWriter& writer) override;
    bool DeserializeItem(uint16_t index, BinaryReader& reader) override;
};

} // namespace Kelto::File
