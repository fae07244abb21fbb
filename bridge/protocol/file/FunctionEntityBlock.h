#pragma once

#include "file/BinaryReader.h"
#include "file/BinaryWriter.h"
#include "file/ConfigurationFileBlock.h"
#include "file/FunctionFlags.h"
#include "file/ModelInterfaces.h"

namespace Kelto::File {

// Blocks whose record starts with the function flags byte of the function
// of the same index and goes on with a model record of `Entities`. Every
// index that either the function list or the record map holds is written;
// the side that is missing goes out as a default record.
template <typename Entities>
class FunctionEntityBlock : public ConfigurationFileBlock, public Entities, public ISerializeFunctions {
public:
    using Record = typename Entities::EntityMap::mapped_type;

    FunctionEntityBlock(ConfigurationFileBlockIdentifier identifier, IntercomDefinitions::FunctionType type,
                        uint16_t recordSize, uint8_t mask)
        : ConfigurationFileBlock(identifier), ISerializeFunctions(type), size(recordSize), flagMask(mask)
    {
    }

    bool Serialize(std::ostream& stream) override
    {
        SetPresentItemsFromKeys(functions, Entities::entities);
        SetRecordSize(size);
        return ConfigurationFileBlock::Serialize(stream);
    }

protected:
    virtual uint8_t FlagsOf(const Model::FunctionModel* function) const { return FunctionFlagsOf(function, flagMask); }
    virtual bool WriteRecord(const Record& record, BinaryWriter& writer) = 0;
    virtual bool ReadRecord(Record& record, BinaryReader& reader) = 0;

    bool SerializeItem(uint16_t index, BinaryWriter& writer) override
    {
        writer.WriteUChar(FlagsOf(FindFunction(index)));
        if (const Record* record = Entities::Find(index)) {
            return WriteRecord(*record, writer);
        }
        const Record empty(index);
        return WriteRecord(empty, writer);
    }

    bool DeserializeItem(uint16_t index, BinaryReader& reader) override
    {
        ApplyFunctionFlags(GetOrCreateFunction(index), reader.ReadUChar(), flagMask);
        return ReadRecord(Entities::GetOrCreate(index), reader);
    }

    uint16_t size;
    uint8_t flagMask;
};

// A block of one model record per index, without a function.
template <typename Entities>
class EntityBlock : public ConfigurationFileBlock, public Entities {
public:
    using Record = typename Entities::EntityMap::mapped_type;

    EntityBlock(ConfigurationFileBlockIdentifier identifier, uint16_t recordSize)
        : ConfigurationFileBlock(identifier), size(recordSize)
    {
    }

    bool Serialize(std::ostream& stream) override
    {
        SetPresentItemsFromKeys(Entities::entities);
        SetRecordSize(RecordSizeToWrite());
        return ConfigurationFileBlock::Serialize(stream);
    }

protected:
    virtual uint16_t RecordSizeToWrite() const { return size; }
    virtual bool WriteRecord(const Record& record, BinaryWriter& writer) = 0;
    virtual bool ReadRecord(Record& record, BinaryReader& reader) = 0;

    bool SerializeItem(uint16_t index, BinaryWriter& writer) override
    {
        if (const Record* record = Entities::Find(index)) {
            return WriteRecord(*record, writer);
        }
        const Record empty(index);
        return WriteRecord(empty, writer);
    }

    bool DeserializeItem(uint16_t index, BinaryReader& reader) override
    {
        return ReadRecord(Entities::GetOrCreate(index), reader);
    }

    uint16_t size;
};

// One-based index fields: file = model + 1, modulo 65536.
inline uint16_t ToOneBased(uint16_t index)
{
    return static_cast<uint16_t>(index + 1);
}
inline uint16_t FromOneBased(uint16_t value)
{
    return static_cast<uint16_t>(value - 1);
}

} // namespace Kelto::File
