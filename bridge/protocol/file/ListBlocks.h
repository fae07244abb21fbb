#pragma once

#include "file/FunctionEntityBlock.h"

namespace Kelto::File {

// Talkers, listeners and tallies of party lines, for 1024 ports (plain) or
// 2400 ports (expanded).
class PartyLineBlock : public FunctionEntityBlock<ISerializePartyLines> {
public:
    PartyLineBlock();

protected:
    PartyLineBlock(ConfigurationFileBlockIdentifier identifier, uint16_t recordSize, std::size_t ports);
    bool WriteRecord(const Record& record, BinaryWriter& writer) override;
    bool ReadRecord(Record& record, BinaryReader& reader) override;

private:
    std::size_t ports;
};

class PartyLineBlockExpanded : public PartyLineBlock {
public:
    PartyLineBlockExpanded();
};

// Port participation of special lists.
class SpecialListBlock : public FunctionEntityBlock<ISerializeSpecialLists> {
public:
    SpecialListBlock();

protected:
    SpecialListBlock(ConfigurationFileBlockIdentifier identifier, uint16_t recordSize, std::size_t ports);
    bool WriteRecord(const Record& record, BinaryWriter& writer) override;
    bool ReadRecord(Record& record, BinaryReader& reader) override;

private:
    std::size_t ports;
};

class SpecialListBlockExpanded : public SpecialListBlock {
public:
    SpecialListBlockExpanded();
};

// The four generic-function slots of each special list.
class SpecialListFunctionBlock : public EntityBlock<ISerializeSpecialLists> {
public:
    static constexpr std::size_t kSlots = 4;
    SpecialListFunctionBlock();

protected:
    bool WriteRecord(const Record& record, BinaryWriter& writer) override;
    bool ReadRecord(Record& record, BinaryReader& reader) override;
};

class IFBBlock : public FunctionEntityBlock<ISerializeIFBs> {
public:
    IFBBlock();

protected:
    bool WriteRecord(const Record& record, BinaryWriter& writer) override;
    bool ReadRecord(Record& record, BinaryReader& reader) override;
};

class IFBSpecialListBlock : public FunctionEntityBlock<ISerializeIFBSpecialLists> {
public:
    IFBSpecialListBlock();

protected:
    bool WriteRecord(const Record& record, BinaryWriter& writer) override;
    bool ReadRecord(Record& record, BinaryReader& reader) override;
};

class AssignmentGroupBlock : public FunctionEntityBlock<ISerializeAssignmentGroups> {
public:
    static constexpr std::size_t kMaxMembers = 200;
    AssignmentGroupBlock();

protected:
    uint8_t FlagsOf(const Model::FunctionModel* function) const override;
    bool WriteRecord(const Record& record, BinaryWriter& writer) override;
    bool ReadRecord(Record& record, BinaryReader& reader) override;
};

} // namespace Kelto::File
