#pragma once

// Keypanel models and port kinds: names, classification, the alpha size each
// model shows, and the model table (keys, first key, family chain, flags).

#include "model/definitions/IntercomDefinitions.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace Kelto {

namespace KeypanelDefinitions {

// Unscoped so that both KeypanelDefinitions::KP_NONE and
// KeypanelType::KP_NONE read naturally; the width stays 16 bits.
enum KeypanelType : uint16_t {
#define KEYPANEL_TYPE(value, name, alphaSize) name = value,
#include "model/definitions/KeypanelTypes.def"
#undef KEYPANEL_TYPE
};

// Setup page index of a keypanel that has none; its keys start at 0.
constexpr uint8_t NO_SETUP_PAGE = 15;

// Chains of keypanel models: families are 0 and up, special families negative.
enum KeypanelFamily : int32_t {};
enum SpecialKeypanelFamily : int32_t {
    SPECIAL_FAMILY_START = -1,
    SPECIAL_FAMILY_NONE = -2,
    SPECIAL_FAMILY_3 = -3,
    SPECIAL_FAMILY_4 = -4,
};

std::string GetKeypanelTypeString(KeypanelType type);
std::ostream& operator<<(std::ostream& os, KeypanelType type);
KeypanelType& operator++(KeypanelType& type);

bool IsConferenceModeDevice(KeypanelType type);
// Keypanel-mode beltpacks count only when `conferenceModeOnly` is false.
bool IsDigitalBeltpack(KeypanelType type, bool conferenceModeOnly);
bool IsTULVADevice(KeypanelType type);
bool DoesKeypanelSupportPortOptions(KeypanelType type);
IntercomDefinitions::AlphaSize GetAlphaSizeFromKeypanelType(KeypanelType type);

} // namespace KeypanelDefinitions

enum class KeypanelInfoFlags : uint16_t {
    None = 0,
    Main = 0x0001,
    Expansion = 0x0002,
    Extension = 0x0004,
    Software = 0x0008,
    Hide = 0x0010,
    RightAlignment = 0x0020,
    AlphaSize1 = 0x0040,
    AlphaSize2 = 0x0080,
    AlphaSize3 = 0x0100,
    AlphaSize4 = 0x0200,
    AllAlphaSizes = 0x03C0,
};

constexpr KeypanelInfoFlags operator&(KeypanelInfoFlags a, KeypanelInfoFlags b)
{
    return static_cast<KeypanelInfoFlags>(static_cast<uint16_t>(a) & static_cast<uint16_t>(b));
}
constexpr bool test(KeypanelInfoFlags flags) { return static_cast<uint16_t>(flags) != 0; }

// Usage that clients receive, from the main/expansion/extension bits.
enum class KeypanelUsage : uint8_t {
    None = 0,
    Main = 1,
    Expansion = 2,
    ExpansionExtension = 3,
};
KeypanelUsage GetKeypanelUsage(KeypanelInfoFlags flags);

class KeypanelInfo {
public:
    KeypanelInfo(KeypanelDefinitions::KeypanelType type, std::string description, uint16_t numberOfKeys,
                 uint16_t startKeyIndex, int32_t firstFamily, int32_t secondFamily, KeypanelInfoFlags flags);

    KeypanelDefinitions::KeypanelType GetType() const { return type_; }
    std::string GetDescription() const { return description_; }
    uint16_t GetNumberOfKeys() const { return numberOfKeys_; }
    uint16_t GetStartKeyIndex() const { return startKeyIndex_; }
    std::pair<int32_t, int32_t> GetFamilyRange() const { return familyRange_; }
    KeypanelInfoFlags GetFlags() const { return flags_; }

    bool SupportsAllAlphaSizes() const;
    // The largest supported size, or Unknown when all four (or none) are.
    IntercomDefinitions::AlphaSize GetDefaultAlphaSize() const;

private:
    KeypanelDefinitions::KeypanelType type_;
    std::string description_;
    uint16_t numberOfKeys_;
    uint16_t startKeyIndex_;
    std::pair<int32_t, int32_t> familyRange_;
    KeypanelInfoFlags flags_;
};

namespace KeypanelDefinitions {

// The model table, built once on first use; 285 rows, row 0 is type 0.
const std::vector<KeypanelInfo>& GetKeypanelTypeInfoTable();

// The same table under its own name, bound at program start. Code that runs
// during static initialisation uses GetKeypanelTypeInfoTable instead.
extern const std::vector<KeypanelInfo>& _keypanelTypeInfo;

// The row of a type, or the row of type 0 when the table has none for it.
const KeypanelInfo& GetKeypanelInfo(KeypanelType type);

std::vector<std::reference_wrapper<const KeypanelInfo>> GetMainKeypanels();

} // namespace KeypanelDefinitions

} // namespace Kelto
