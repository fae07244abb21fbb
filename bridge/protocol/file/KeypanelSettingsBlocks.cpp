#include "file/KeypanelSettingsBlocks.h"

#include "core/StringUtility.h"
#include "file/TextCoding.h"

namespace Kelto::File {

using IntercomDefinitions::FunctionType;
using Id = ConfigurationFileBlockIdentifier;

// ---- Passwords -------------------------------------------------------------------

KeypanelPasswordBlock::KeypanelPasswordBlock() : EntityBlock(Id::KeypanelPasswords, 34) {}

bool KeypanelPasswordBlock::WriteRecord(const Record& record, BinaryWriter& writer)
{
    writer.WriteString(record.GetPassword().GetValue(), 32);
    writer.WriteZeroes(2);
    return true;
}

bool KeypanelPasswordBlock::ReadRecord(Record& record, BinaryReader& reader)
{
    // Zero padding is not part of the password.
    record.GetPassword() = TextCoding::WithoutTrailingNul(reader.ReadString(32));
    reader.Skip(2);
    return true;
}

// ---- Screensaver -------------------------------------------------------------------

namespace {

constexpr uint8_t kLineCount = 2;
constexpr uint8_t kLineWidth = 40;

bool HasCapability(const Model::IntercomCapabilitiesModel* capabilities, Capability capability)
{
    if (capabilities == nullptr) {
        return false;
    }
    const auto& map = capabilities->GetCapabilities();
    const auto it = map.find(capability);
    return it != map.end() && it->second;
}

} // namespace

KeypanelScreensaverBlock::KeypanelScreensaverBlock() : ConfigurationFileBlock(Id::KeypanelScreenSaver) {}

std::string KeypanelScreensaverBlock::DefaultProductLabel() const
{
    const auto* capabilities = ISerializeCapabilities::entity;
    const auto* configuration = ISerializeIntercomConfiguration::entity;
    auto flag = [&](const Property<bool> Model::IntercomConfigurationModel::*member) {
        return configuration != nullptr && (configuration->*member).GetValue();
    };
    if (HasCapability(capabilities, Capability::TARN_INTERCOM)) {
        return "TARN Intercom";
    }
    if (flag(&Model::IntercomConfigurationModel::deviceFlag8)) {
        return "Cloud Intercom";
    }
    if (flag(&Model::IntercomConfigurationModel::deviceFlag6)) {
        return "HALVO Intercom";
    }
    if (flag(&Model::IntercomConfigurationModel::deviceFlag5)) {
        return "HESTRA Intercom";
    }
    if (flag(&Model::IntercomConfigurationModel::deviceFlag1)) {
        if (HasCapability(capabilities, Capability::ICOM_VARDO3_LITE)) {
            return "VARDO-3 Lite Intercom";
        }
        if (HasCapability(capabilities, Capability::ICOM_VARDO3)) {
            return "VARDO-3 Intercom";
        }
        return "VARDO Intercom";
    }
    if (HasCapability(capabilities, Capability::LIMITED_RESIZE)) {
        return "VESK Compact Intercom";
    }
    return "VESK Intercom";
}

bool KeypanelScreensaverBlock::Serialize(std::ostream& stream)
{
    SetMaxItemCount(1);
    SetRecordSize(2 + 2 * kLineWidth + 2);
    return ConfigurationFileBlock::Serialize(stream);
}

bool KeypanelScreensaverBlock::SerializeItem(uint16_t, BinaryWriter& writer)
{
    writer.WriteUChar(kLineCount);
    writer.WriteUChar(kLineWidth);
    const auto* screensaver = ISerializeKeypanelScreensaver::entity;
    if (screensaver != nullptr && screensaver->GetLines()[0].IsSet() && screensaver->GetLines()[1].IsSet()) {
        writer.WriteSpacePaddedString(screensaver->GetLines()[0].GetValue(), kLineWidth);
        writer.WriteSpacePaddedString(screensaver->GetLines()[1].GetValue(), kLineWidth);
    } else {
        writer.WriteSpacePaddedString(DefaultProductLabel(), kLineWidth);
        writer.WriteSpacePaddedString("Intercom", kLineWidth);
    }
    writer.WriteZeroes(2);
    return true;
}

bool KeypanelScreensaverBlock::DeserializeItem(uint16_t, BinaryReader& reader)
{
    const uint8_t count = reader.ReadUChar();
    const uint8_t width = reader.ReadUChar();
    auto& lines = ISerializeKeypanelScreensaver::entity->GetLines();
    for (uint8_t line = 0; line < count && line < lines.size(); ++line) {
        lines[line] = reader.ReadString(width);
    }
    // Lines beyond the two the model holds are passed over.
    if (count > lines.size()) {
        reader.Skip(static_cast<std::size_t>(count - lines.size()) * width);
    }
    reader.Skip(2);
    return true;
}

// ---- Enhanced tallies ----------------------------------------------------------------

EnhancedTallyBlock::EnhancedTallyBlock() : EntityBlock(Id::EnhancedTallies, 63) {}

bool EnhancedTallyBlock::WriteRecord(const Record& tally, BinaryWriter& writer)
{
    writer.WriteSpacePaddedBigEndianWideString(tally.GetDescription().GetValue(), 16);
    writer.WriteUChar(tally.GetDuration().GetValue());
    const uint8_t mode = tally.GetDisplayMode().GetValue();
    writer.WriteUChar(mode);
    if (mode == 1) {
        writer.WriteUInt(tally.GetFlashTextColor().GetValue());
        writer.WriteUInt(tally.GetFlashBackgroundColor().GetValue());
        writer.WriteUInt(tally.GetNormalTextColor().GetValue());
        writer.WriteUInt(tally.GetNormalBackgroundColor().GetValue());
        writer.WriteUChar(tally.GetAuxColorInfo().GetValue());
        writer.WriteBigEndianWideString(tally.GetAltText().GetValue(), 4);
        writer.WriteUChar(tally.GetTextDutyCycle().GetValue());
    } else if (mode == 2) {
        writer.WriteUChar(tally.GetIconNumber().GetValue());
        writer.WriteUChar(tally.GetIconDutyCycle().GetValue());
        writer.WriteZeroes(24);
    } else {
        writer.WriteZeroes(26);
    }
    writer.WriteUChar(tally.GetChimeNumber().GetValue());
    writer.WriteUChar(tally.GetChimeDuration().GetValue());
    writer.WriteUChar(tally.GetLegacyAction().GetValue());
    return true;
}

bool EnhancedTallyBlock::ReadRecord(Record& tally, BinaryReader& reader)
{
    std::string description = reader.ReadBigEndianWideString(16);
    StringUtility::TrimSpacesRight(description);
    tally.GetDescription() = description;
    tally.GetDuration() = reader.ReadUChar();
    const uint8_t mode = reader.ReadUChar();
    tally.GetDisplayMode() = mode;
    if (mode == 1) {
        tally.GetFlashTextColor() = reader.ReadUInt();
        tally.GetFlashBackgroundColor() = reader.ReadUInt();
        tally.GetNormalTextColor() = reader.ReadUInt();
        tally.GetNormalBackgroundColor() = reader.ReadUInt();
        tally.GetAuxColorInfo() = reader.ReadUChar();
        tally.GetAltText() = reader.ReadBigEndianWideString(4);
        tally.GetTextDutyCycle() = reader.ReadUChar();
    } else if (mode == 2) {
        tally.GetIconNumber() = reader.ReadUChar();
        tally.GetIconDutyCycle() = reader.ReadUChar();
        reader.Skip(24);
    } else {
        reader.Skip(26);
    }
    tally.GetChimeNumber() = reader.ReadUChar();
    tally.GetChimeDuration() = reader.ReadUChar();
    tally.GetLegacyAction() = reader.ReadUChar();
    return true;
}

// ---- Auto dials -------------------------------------------------------------------

AutoDialBlock::AutoDialBlock(ConfigurationFileBlockIdentifier identifier)
    : ConfigurationFileBlock(identifier), ISerializeFunctions(FunctionType::AutoDial)
{
}

std::size_t AutoDialBlock::NumberWidth() const
{
    return GetID() == Id::AutoDials64Character ? 64 : 32;
}

bool AutoDialBlock::Serialize(std::ostream& stream)
{
    SetPresentItemsFromKeys(functions, ISerializeAutoDials::entities);
    SetRecordSize(static_cast<uint16_t>(1 + NumberWidth() + 4));
    return ConfigurationFileBlock::Serialize(stream);
}

bool AutoDialBlock::SerializeItem(uint16_t index, BinaryWriter& writer)
{
    const auto* function = FindFunction(index);
    uint8_t flags = 0;
    if (function != nullptr) {
        flags |= function->IsLocalScrollable().GetValue() ? 0 : 0x01;
        flags |= function->IsUniversalScrollable().GetValue() ? 0 : 0x02;
        flags |= function->IsKeltoScrollable().GetValue() ? 0 : 0x04;
        flags |= function->LatchDisable().GetValue() ? 0x10 : 0;
    }
    writer.WriteUChar(flags);
    const auto* autoDial = ISerializeAutoDials::Find(index);
    const std::string number = autoDial != nullptr ? autoDial->phoneNumber.GetValue() : std::string();
    writer.WriteSpacePaddedString(number.size() > NumberWidth() ? "<phone number too long>" : number, NumberWidth());
    writer.WriteZeroes(4);
    return true;
}

bool AutoDialBlock::DeserializeItem(uint16_t index, BinaryReader& reader)
{
    auto& function = GetOrCreateFunction(index);
    const uint8_t flags = reader.ReadUChar();
    function.LatchDisable() = (flags & 0x10) != 0;
    function.SetScrollables(static_cast<IntercomDefinitions::Restriction>(flags & kScrollMask4),
                            static_cast<IntercomDefinitions::Restriction>(kScrollMask4));
    std::string number = reader.ReadString(NumberWidth());
    StringUtility::TrimSpacesRight(number);
    ISerializeAutoDials::GetOrCreate(index).phoneNumber = number;
    reader.Skip(4);
    return true;
}

} // namespace Kelto::File
