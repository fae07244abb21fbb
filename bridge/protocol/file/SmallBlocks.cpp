#include "file/SmallBlocks.h"

#include "file/BinaryReader.h"
#include "file/BinaryWriter.h"

namespace Kelto::File {

using IntercomDefinitions::AlphaSize;
using Id = ConfigurationFileBlockIdentifier;

namespace {
constexpr AlphaSize kNameSizes[] = {AlphaSize::Four, AlphaSize::Six, AlphaSize::Eight};
}

PreferredAlphaSizeBlock::PreferredAlphaSizeBlock() : ConfigurationFileBlock(Id::PreferredAlphaSize) {}

bool PreferredAlphaSizeBlock::Serialize(std::ostream& stream)
{
    SetMaxItemCount(1);
    SetRecordSize(1);
    return ConfigurationFileBlock::Serialize(stream);
}

bool PreferredAlphaSizeBlock::SerializeItem(uint16_t, BinaryWriter& writer)
{
    writer.WriteUChar(static_cast<uint8_t>(entity->defaultAlphaSize.GetValue()));
    return true;
}

bool PreferredAlphaSizeBlock::DeserializeItem(uint16_t, BinaryReader& reader)
{
    entity->defaultAlphaSize = static_cast<AlphaSize>(reader.ReadUChar());
    return true;
}

IntercomNameBlock::IntercomNameBlock(ConfigurationFileBlockIdentifier identifier)
    : ConfigurationFileBlock(identifier), ISerializeFunctions(IntercomDefinitions::FunctionType::MatrixName)
{
}

bool IntercomNameBlock::Serialize(std::ostream& stream)
{
    SetMaxItemCount(1);
    SetRecordSize(kRecordSize);
    return ConfigurationFileBlock::Serialize(stream);
}

bool IntercomNameBlock::SerializeItem(uint16_t, BinaryWriter& writer)
{
    // The three names take 18 bytes; the rest of the 45-byte record is zero
    // and passed over on reading.
    for (const auto size : kNameSizes) {
        const auto it = entity->intercomNames.find(size);
        writer.WriteSpacePaddedName(it != entity->intercomNames.end() ? it->second : std::string(),
                                    IntercomDefinitions::GetAlphaSize(size));
    }
    writer.WriteZeroes(kRecordSize - 18);
    return true;
}

bool IntercomNameBlock::DeserializeItem(uint16_t index, BinaryReader& reader)
{
    auto& function = GetOrCreateFunction(index);
    for (const auto size : kNameSizes) {
        const std::string name = reader.ReadString(IntercomDefinitions::GetAlphaSize(size));
        function.GetAlpha(size) = name;
        entity->intercomNames.emplace(size, name);
    }
    return true;
}

} // namespace Kelto::File
