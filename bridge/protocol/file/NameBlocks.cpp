#include "file/NameBlocks.h"

#include "file/BinaryReader.h"
#include "file/BinaryWriter.h"
#include "file/TextCoding.h"

#include <istream>
#include <optional>
#include <ostream>

namespace Kelto::File {

using IntercomDefinitions::AlphaSize;

namespace {

constexpr AlphaSize kNarrowSizes[] = {AlphaSize::Four, AlphaSize::Six, AlphaSize::Eight};
constexpr uint32_t kDescription = 2;
constexpr uint32_t kDescription2 = 5;

void WriteItemNumber(BinaryWriter& writer, uint16_t index)
{
    const unsigned number = (index + 1U) % 1000U;
    writer.WriteChar(static_cast<char>('0' + number / 100));
    writer.WriteChar(static_cast<char>('0' + number / 10 % 10));
    writer.WriteChar(static_cast<char>('0' + number % 10));
}

// A name's text, marked set, for a read into it in place (the duplicate
// marker stays as it is, as on assignment).
std::string& InPlace(Model::FunctionModel::Alpha& alpha)
{
    return alpha.Text().SetIsSet().GetReference();
}

// A function the model lacks is written as an empty one, made only then:
// a function model is large, and a file names thousands.
const Model::FunctionModel& FunctionOrEmpty(const ISerializeFunctions& block, IntercomDefinitions::FunctionType type,
                                            uint16_t index, std::optional<Model::FunctionModel>& empty)
{
    if (const auto* function = block.FindFunction(index)) {
        return *function;
    }
    return empty.emplace(type, index);
}

// A name's text, read where it lies.
const std::string& TextOf(const Model::FunctionModel::Alpha& alpha)
{
    return alpha.Text().GetReference();
}

} // namespace

AlphaBlock::AlphaBlock(ConfigurationFileBlockIdentifier identifier)
    : ConfigurationFileBlock(identifier), ISerializeFunctions(GetFunctionTypeFromBlockIdentifier(identifier))
{
}

bool AlphaBlock::Serialize(std::ostream& stream)
{
    SetPresentItemsFromKeys(functions);
    SetRecordSize(kRecordSize);
    return ConfigurationFileBlock::Serialize(stream);
}

bool AlphaBlock::SerializeItem(uint16_t index, BinaryWriter& writer)
{
    std::optional<Model::FunctionModel> empty;
    const auto& function = FunctionOrEmpty(*this, functionType, index, empty);
    WriteItemNumber(writer, index);
    for (const auto size : kNarrowSizes) {
        writer.WriteSpacePaddedName(TextOf(function.GetAlpha(size)), IntercomDefinitions::GetAlphaSize(size));
    }
    for (const auto size : kNarrowSizes) {
        writer.WriteSpacePaddedName(TextOf(function.GetRemoteAlpha(size)), IntercomDefinitions::GetAlphaSize(size));
    }
    writer.WriteZeroes(6);
    return true;
}

bool AlphaBlock::DeserializeItem(uint16_t index, BinaryReader& reader)
{
    auto& function = GetOrCreateFunction(index);
    reader.Skip(3);
    for (const auto size : kNarrowSizes) {
        reader.ReadStringInto(IntercomDefinitions::GetAlphaSize(size), InPlace(function.GetAlpha(size)));
    }
    for (const auto size : kNarrowSizes) {
        reader.ReadStringInto(IntercomDefinitions::GetAlphaSize(size), InPlace(function.GetRemoteAlpha(size)));
    }
    reader.Skip(6);
    return true;
}

WideAlphaBlock::WideAlphaBlock(ConfigurationFileBlockIdentifier identifier)
    : ConfigurationFileBlock(identifier), ISerializeFunctions(GetFunctionTypeFromBlockIdentifier(identifier))
{
}

bool WideAlphaBlock::Serialize(std::ostream& stream)
{
    SetPresentItemsFromKeys(functions);
    SetRecordSize(kRecordSize);
    return ConfigurationFileBlock::Serialize(stream);
}

bool WideAlphaBlock::SerializeItem(uint16_t index, BinaryWriter& writer)
{
    std::optional<Model::FunctionModel> empty;
    const auto& function = FunctionOrEmpty(*this, functionType, index, empty);
    const std::size_t units = IntercomDefinitions::GetAlphaSize(AlphaSize::EightWide) / 2;
    WriteItemNumber(writer, index);
    writer.WriteSpacePaddedWideName(TextOf(function.GetAlpha(AlphaSize::EightWide)), units);
    writer.WriteSpacePaddedWideName(TextOf(function.GetRemoteAlpha(AlphaSize::EightWide)), units);
    writer.WriteZeroes(17);
    return true;
}

bool WideAlphaBlock::DeserializeItem(uint16_t index, BinaryReader& reader)
{
    auto& function = GetOrCreateFunction(index);
    const std::size_t units = IntercomDefinitions::GetAlphaSize(AlphaSize::EightWide) / 2;
    reader.Skip(3);
    reader.ReadWideStringInto(units, InPlace(function.GetAlpha(AlphaSize::EightWide)));
    reader.ReadWideStringInto(units, InPlace(function.GetRemoteAlpha(AlphaSize::EightWide)));
    reader.Skip(17);
    return true;
}

DescriptionBlock::DescriptionBlock(ConfigurationFileBlockIdentifier identifier)
    : ConfigurationFileBlock(identifier), ISerializeFunctions(GetFunctionTypeFromBlockIdentifier(identifier))
{
}

bool DescriptionBlock::UseWideStringWrite() const
{
    const auto id = static_cast<uint16_t>(GetID());
    return (id >= 58 && id <= 68) || id == 73 || id == 78 || id == 87 || id == 88 || id == 114;
}

uint16_t DescriptionBlock::GetExpectedRecordSize() const
{
    return UseWideStringWrite() ? 48 : 24;
}

bool DescriptionBlock::Serialize(std::ostream& stream)
{
    SetPresentItemsFromKeys(functions);
    SetRecordSize(GetExpectedRecordSize());
    return ConfigurationFileBlock::Serialize(stream);
}

bool DescriptionBlock::SerializeItem(uint16_t index, BinaryWriter& writer)
{
    std::optional<Model::FunctionModel> empty;
    const auto& function = FunctionOrEmpty(*this, functionType, index, empty);
    if (UseWideStringWrite()) {
        writer.WriteSpacePaddedWideString(function.GetEnhancedDescription().GetReference(), 24);
    } else {
        writer.WriteSpacePaddedString(TextCoding::ToWindows1252(function.GetDescription().GetReference()), 24);
    }
    return true;
}

bool DescriptionBlock::DeserializeItem(uint16_t index, BinaryReader& reader)
{
    auto& function = GetOrCreateFunction(index);
    if (UseWideStringWrite()) {
        reader.ReadWideStringInto(24, function.GetEnhancedDescription().SetIsSet().GetReference());
    } else {
        function.GetDescription() = TextCoding::FromWindows1252(reader.ReadString(24));
    }
    return true;
}

EnhancedDescriptionBlock::EnhancedDescriptionBlock(const BlockSpecificationParameters& parameters)
    : ConfigurationFileBlock(ConfigurationFileBlockIdentifier::EnhancedDescriptions),
      ISerializeFunctions(parameters.functionType),
      firstIndex(static_cast<int32_t>(parameters.firstIndex)),
      count(static_cast<int32_t>(parameters.count)),
      descriptionKind(parameters.descriptionKind)
{
}

Property<std::string>* EnhancedDescriptionBlock::Target(Model::FunctionModel& function) const
{
    if (descriptionKind == kDescription) {
        return &function.GetEnhancedDescription();
    }
    if (descriptionKind == kDescription2) {
        return &function.GetExtendedDescription();
    }
    return nullptr;
}

bool EnhancedDescriptionBlock::Serialize(std::ostream& stream)
{
    SetPresentItemsFromKeys(functions);
    SetRecordSize(kRecordSize);
    const uint16_t n = GetMaxItemCount();
    auto& bits = *GetItemPresentMap();
    for (std::size_t i = 0; i < bits.size(); ++i) {
        const auto position = static_cast<int64_t>(i);
        bits[i] = bits[i] && position >= firstIndex && position < int64_t{firstIndex} + count;
    }
    std::string header;
    BinaryWriter writer(header);
    writer.WriteUShort(static_cast<uint16_t>(GetID()));
    writer.WriteUShort(1);
    writer.WriteUShort(static_cast<uint16_t>(5 + (n + 7) / 8 + kRecordSize * count));
    writer.WriteUChar(1);
    writer.WriteUShort(static_cast<uint8_t>(functionType));
    writer.WriteUShort(n);
    writer.WriteUChar(static_cast<uint8_t>(descriptionKind));
    BinaryWriter(stream).WriteString(header);
    SerializeItemPresentMap(stream);
    return SerializeItems(stream);
}

bool EnhancedDescriptionBlock::DeserializeHeader(std::istream& stream)
{
    BinaryReader reader(stream);
    SetMaxItemCount(reader.ReadUShort());
    reader.Skip(2);
    reader.Skip(1);
    functionType = static_cast<IntercomDefinitions::FunctionType>(reader.ReadUShort() & 0xFF);
    const uint16_t n = reader.ReadUShort();
    descriptionKind = reader.ReadUChar();
    SetMaxItemCount(n);
    SetRecordSize(kRecordSize);
    if (!reader.Good() || !DeserializeItemPresentMap(stream)) {
        return Fail("block header cut short");
    }
    return true;
}

bool EnhancedDescriptionBlock::SerializeItem(uint16_t index, BinaryWriter& writer)
{
    std::optional<Model::FunctionModel> empty;
    const auto& function = FunctionOrEmpty(*this, functionType, index, empty);
    static const std::string none;
    const std::string* text = &none;
    if (descriptionKind == kDescription) {
        text = &function.GetEnhancedDescription().GetReference();
    } else if (descriptionKind == kDescription2) {
        text = &function.GetExtendedDescription().GetReference();
    }
    writer.WriteSpacePaddedWideString(*text, 32);
    return true;
}

bool EnhancedDescriptionBlock::DeserializeItem(uint16_t index, BinaryReader& reader)
{
    // Records of another description kind are passed over whole.
    auto* text = descriptionKind == kDescription || descriptionKind == kDescription2
                     ? Target(GetOrCreateFunction(index))
                     : nullptr;
    if (text != nullptr) {
        reader.ReadWideStringInto(32, text->SetIsSet().GetReference());
    }
    return true;
}

} // namespace Kelto::File
