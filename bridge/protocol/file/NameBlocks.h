#pragma once

#include "file/ConfigurationFileBlock.h"
#include "file/SerializeInterfaces.h"

namespace Kelto::File {

// Alphas and remote alphas of sizes 4, 6 and 8, one byte per character.
class AlphaBlock : public ConfigurationFileBlock, public ISerializeFunctions {
public:
    static constexpr uint16_t kRecordSize = 45;
    explicit AlphaBlock(ConfigurationFileBlockIdentifier identifier);
    bool Serialize(std::ostream& stream) override;

protected:
    bool SerializeItem(uint16_t index, BinaryWriter& writer) override;
    bool DeserializeItem(uint16_t index, BinaryReader& reader) override;
};

// Alpha and remote alpha of the wide size: 8 UTF-16 units each.
class WideAlphaBlock : public ConfigurationFileBlock, public ISerializeFunctions {
public:
    static constexpr uint16_t kRecordSize = 52;
    explicit WideAlphaBlock(ConfigurationFileBlockIdentifier identifier);
    bool Serialize(std::ostream& stream) override;

protected:
    bool SerializeItem(uint16_t index, BinaryWriter& writer) override;
    bool DeserializeItem(uint16_t index, BinaryReader& reader) override;
};

// 24-character descriptions: Windows-1252 into the description, or UTF-16
// into the enhanced description, chosen by the identifier.
class DescriptionBlock : public ConfigurationFileBlock, public ISerializeFunctions {
public:
    explicit DescriptionBlock(ConfigurationFileBlockIdentifier identifier);
    bool Serialize(std::ostream& stream) override;
    bool UseWideStringWrite() const;
    uint16_t GetExpectedRecordSize() const;

protected:
    bool SerializeItem(uint16_t index, BinaryWriter& writer) override;
    bool DeserializeItem(uint16_t index, BinaryReader& reader) override;
};

// 32-unit enhanced or extended descriptions of one chunk of a function list,
// behind a header of its own.
class EnhancedDescriptionBlock : public ConfigurationFileBlock, public ISerializeFunctions {
public:
    static constexpr uint16_t kRecordSize = 64;
    explicit EnhancedDescriptionBlock(const BlockSpecificationParameters& parameters);
    bool Serialize(std::ostream& stream) override;
    bool DeserializeHeader(std::istream& stream) override;
    uint32_t GetDescriptionKind() const { return descriptionKind; }

protected:
    bool SerializeItem(uint16_t index, BinaryWriter& writer) override;
    bool DeserializeItem(uint16_t index, BinaryReader& reader) override;

private:
    Property<std::string>* Target(Model::FunctionModel& function) const;

    int32_t firstIndex;
    int32_t count;
    uint32_t descriptionKind;
};

} // namespace Kelto::File
