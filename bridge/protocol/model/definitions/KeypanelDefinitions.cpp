#include "model/definitions/KeypanelDefinitions.h"

#include <ostream>

namespace Kelto {

namespace KeypanelDefinitions {

std::string GetKeypanelTypeString(KeypanelType type)
{
    switch (type) {
#define KEYPANEL_TYPE(value, name, alphaSize) \
    case name:                                \
        return #name;
#include "model/definitions/KeypanelTypes.def"
#undef KEYPANEL_TYPE
    }
    return "Unknown";
}

std::ostream& operator<<(std::ostream& os, KeypanelType type)
{
    return os << GetKeypanelTypeString(type);
}

KeypanelType& operator++(KeypanelType& type)
{
    type = static_cast<KeypanelType>(static_cast<uint16_t>(static_cast<uint16_t>(type) + 1));
    return type;
}

bool IsConferenceModeDevice(KeypanelType type)
{
    const uint16_t t = type;
    return (t >= 272 && t <= 275) || (t >= 281 && t <= 284) || (t >= 289 && t <= 292);
}

bool IsDigitalBeltpack(KeypanelType type, bool conferenceModeOnly)
{
    const uint16_t t = type;
    if ((t >= 272 && t <= 275) || (t >= 289 && t <= 292)) {
        return true;
    }
    if ((t >= 268 && t <= 271) || (t >= 285 && t <= 288)) {
        return !conferenceModeOnly;
    }
    return false;
}

bool IsTULVADevice(KeypanelType type)
{
    const uint16_t t = type;
    return t >= 277 && t <= 284;
}

bool DoesKeypanelSupportPortOptions(KeypanelType type)
{
    const uint16_t t = type;
    return !(t >= KP_STAGE_ANN && t <= KP_2W_PORT);
}

IntercomDefinitions::AlphaSize GetAlphaSizeFromKeypanelType(KeypanelType type)
{
    switch (type) {
#define KEYPANEL_TYPE(value, name, alphaSize) \
    case name:                                \
        return static_cast<IntercomDefinitions::AlphaSize>(alphaSize);
#include "model/definitions/KeypanelTypes.def"
#undef KEYPANEL_TYPE
    }
    return IntercomDefinitions::AlphaSize::Default;
}

const std::vector<KeypanelInfo>& GetKeypanelTypeInfoTable()
{
    static const std::vector<KeypanelInfo> table = {
#define KEYPANEL_INFO(type, description, keys, startKey, firstFamily, secondFamily, flags) \
    KeypanelInfo(type, description, keys, startKey, firstFamily, secondFamily,            \
                 static_cast<KeypanelInfoFlags>(flags)),
#include "model/definitions/KeypanelInfo.def"
#undef KEYPANEL_INFO
    };
    return table;
}

const std::vector<KeypanelInfo>& _keypanelTypeInfo = GetKeypanelTypeInfoTable();

const KeypanelInfo& GetKeypanelInfo(KeypanelType type)
{
    const auto& table = GetKeypanelTypeInfoTable();
    for (const auto& row : table) {
        if (row.GetType() == type) {
            return row;
        }
    }
    for (const auto& row : table) {
        if (row.GetType() == KP_UNKNOWN) {
            return row;
        }
    }
    return table.front();
}

std::vector<std::reference_wrapper<const KeypanelInfo>> GetMainKeypanels()
{
    std::vector<std::reference_wrapper<const KeypanelInfo>> mains;
    for (const auto& row : GetKeypanelTypeInfoTable()) {
        if (test(row.GetFlags() & KeypanelInfoFlags::Main)) {
            mains.emplace_back(row);
        }
    }
    return mains;
}

} // namespace KeypanelDefinitions

KeypanelUsage GetKeypanelUsage(KeypanelInfoFlags flags)
{
    if (test(flags & KeypanelInfoFlags::Main)) {
        return KeypanelUsage::Main;
    }
    if (test(flags & KeypanelInfoFlags::Expansion)) {
        return test(flags & KeypanelInfoFlags::Extension) ? KeypanelUsage::ExpansionExtension
                                                          : KeypanelUsage::Expansion;
    }
    return KeypanelUsage::None;
}

KeypanelInfo::KeypanelInfo(KeypanelDefinitions::KeypanelType type, std::string description, uint16_t numberOfKeys,
                           uint16_t startKeyIndex, int32_t firstFamily, int32_t secondFamily,
                           KeypanelInfoFlags flags)
    : type_(type),
      description_(std::move(description)),
      numberOfKeys_(numberOfKeys),
      startKeyIndex_(startKeyIndex),
      familyRange_(firstFamily, secondFamily),
      flags_(flags)
{
}

bool KeypanelInfo::SupportsAllAlphaSizes() const
{
    return (flags_ & KeypanelInfoFlags::AllAlphaSizes) == KeypanelInfoFlags::AllAlphaSizes;
}

IntercomDefinitions::AlphaSize KeypanelInfo::GetDefaultAlphaSize() const
{
    using IntercomDefinitions::AlphaSize;
    if (SupportsAllAlphaSizes()) {
        return AlphaSize::Unknown;
    }
    if (test(flags_ & KeypanelInfoFlags::AlphaSize4)) {
        return AlphaSize::EightWide;
    }
    if (test(flags_ & KeypanelInfoFlags::AlphaSize3)) {
        return AlphaSize::Eight;
    }
    if (test(flags_ & KeypanelInfoFlags::AlphaSize2)) {
        return AlphaSize::Six;
    }
    if (test(flags_ & KeypanelInfoFlags::AlphaSize1)) {
        return AlphaSize::Four;
    }
    return AlphaSize::Unknown;
}

} // namespace Kelto
