#include "file/SystemColorBlocks.h"

#include "file/BinaryReader.h"
#include "file/BinaryWriter.h"

namespace Kelto::File {

using IntercomDefinitions::FunctionType;
using Id = ConfigurationFileBlockIdentifier;

namespace {

constexpr uint32_t kNoColor = 0xFFFFFFFF;

constexpr FunctionType kPositionTypes[] = {
    FunctionType::Port,  FunctionType::PartyLine, FunctionType::IFB,         FunctionType::IFBSL,
    FunctionType::SpecialList, FunctionType::Relay, FunctionType::ISO,       FunctionType::UPLResource,
    FunctionType::SPCL,  FunctionType::Group,     FunctionType::AutoDial,
};
constexpr int kTypedPositions = static_cast<int>(sizeof(kPositionTypes) / sizeof(kPositionTypes[0]));

} // namespace

MatrixFunctionColorBlock::MatrixFunctionColorBlock() : ConfigurationFileBlock(Id::FunctionTypeColors) {}

FunctionType MatrixFunctionColorBlock::GetFunctionTypeFromPositionIndex(int position)
{
    return position >= 0 && position < kTypedPositions ? kPositionTypes[position] : FunctionType::NotSet;
}

bool MatrixFunctionColorBlock::Serialize(std::ostream& stream)
{
    SetPresentItemsFromKeys(matrices);
    SetRecordSize(kRecordSize);
    return ConfigurationFileBlock::Serialize(stream);
}

bool MatrixFunctionColorBlock::SerializeItem(uint16_t index, BinaryWriter& writer)
{
    const auto it = matrices->find(index);
    for (int position = 0; position < kPositions; ++position) {
        const auto type = GetFunctionTypeFromPositionIndex(position);
        const Model::FunctionListModel* list = nullptr;
        if (it != matrices->end() && type != FunctionType::NotSet) {
            const auto found = it->second.functionLists.find(type);
            if (found != it->second.functionLists.end()) {
                list = &found->second;
            }
        }
        writer.WriteUInt(list != nullptr ? list->GetBackgroundColor().GetValue() : kNoColor);
        writer.WriteUInt(list != nullptr ? list->GetTextColor().GetValue() : kNoColor);
    }
    writer.WriteZeroes(8);
    return true;
}

bool MatrixFunctionColorBlock::DeserializeItem(uint16_t index, BinaryReader& reader)
{
    auto& matrix = GetOrCreate(index);
    for (int position = 0; position < kPositions; ++position) {
        const auto type = GetFunctionTypeFromPositionIndex(position);
        if (type == FunctionType::NotSet) {
            reader.Skip(8);
            continue;
        }
        auto& list = matrix.GetOrCreateFunctionList(type);
        list.GetBackgroundColor() = reader.ReadUInt();
        list.GetTextColor() = reader.ReadUInt();
    }
    reader.Skip(8);
    return true;
}

SystemColorBlock::SystemColorBlock() : ConfigurationFileBlock(Id::MiscellaneousColors) {}

bool SystemColorBlock::Serialize(std::ostream& stream)
{
    SetMaxItemCount(2);
    SetRecordSize(8);
    return ConfigurationFileBlock::Serialize(stream);
}

bool SystemColorBlock::SerializeItem(uint16_t index, BinaryWriter& writer)
{
    const bool talk = index == 0;
    writer.WriteUInt(talk ? entity->activeTalkColor.GetValue() : entity->activeListenColor.GetValue());
    writer.WriteUInt(talk ? entity->activeTalkTextColor.GetValue() : entity->activeListenTextColor.GetValue());
    return true;
}

bool SystemColorBlock::DeserializeItem(uint16_t index, BinaryReader& reader)
{
    const uint32_t color = reader.ReadUInt();
    const uint32_t text = reader.ReadUInt();
    if (index == 0) {
        entity->activeTalkColor = color;
        entity->activeTalkTextColor = text;
    } else if (index == 1) {
        entity->activeListenColor = color;
        entity->activeListenTextColor = text;
    }
    return true;
}

} // namespace Kelto::File
