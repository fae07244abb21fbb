#include "file/ColorBlock.h"

#include "file/BinaryReader.h"
#include "file/BinaryWriter.h"

namespace Kelto::File {

namespace {
constexpr uint32_t kNoColor = 0xFFFFFFFF;
}

ColorBlock::ColorBlock(ConfigurationFileBlockIdentifier identifier)
    : ConfigurationFileBlock(identifier), ISerializeFunctions(GetFunctionTypeFromBlockIdentifier(identifier))
{
}

bool ColorBlock::Serialize(std::ostream& stream)
{
    SetPresentItemsFromKeys(functions);
    SetRecordSize(kRecordSize);
    return ConfigurationFileBlock::Serialize(stream);
}

bool ColorBlock::SerializeItem(uint16_t index, BinaryWriter& writer)
{
    const auto* function = FindFunction(index);
    writer.WriteUInt(function != nullptr ? function->GetBackgroundColor().GetValue() : kNoColor);
    writer.WriteUInt(function != nullptr ? function->GetTextColor().GetValue() : kNoColor);
    return true;
}

bool ColorBlock::DeserializeItem(uint16_t index, BinaryReader& reader)
{
    auto& function = GetOrCreateFunction(index);
    function.GetBackgroundColor() = reader.ReadUInt();
    function.GetTextColor() = reader.ReadUInt();
    return true;
}

} // namespace Kelto::File
