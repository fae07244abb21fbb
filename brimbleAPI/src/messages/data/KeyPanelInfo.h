#pragma once

#include "../Enumerations.h"
#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// The set-up of one keypanel position of a port: configured and detected models.
class KeyPanelInfo {
public:
    // Keypanel index -1: the starting point of a read.
    KeyPanelInfo() = default;
    explicit KeyPanelInfo(int keyPanelIndex) : keyPanelIndex_(keyPanelIndex) {}
    ORVEL_RECORD_IO_DECL(KeyPanelInfo)

    ORVEL_VALUE_ACCESSORS(int, KeyPanelIndex, keyPanelIndex_)
    ORVEL_PROPERTY_ACCESSORS(int, SetupPageIndex, setupPageIndex_)
    ORVEL_PROPERTY_ACCESSORS(BrimbleAPI::KeyPanelType, ConfiguredKeypanelType, configuredKeypanelType_)
    ORVEL_PROPERTY_ACCESSORS(BrimbleAPI::KeyPanelType, DetectedKeypanelType, detectedKeypanelType_)
    BrimbleProperty<std::string> GetConfiguredKeypanelTypeText() const { return configuredKeypanelTypeText_; }
    void SetConfiguredKeypanelTypeText(std::string_view value) { configuredKeypanelTypeText_ = std::string(value); }
    BrimbleProperty<std::string> GetDetectedKeypanelTypeText() const { return detectedKeypanelTypeText_; }
    void SetDetectedKeypanelTypeText(std::string_view value) { detectedKeypanelTypeText_ = std::string(value); }
    ORVEL_PROPERTY_ACCESSORS(BrimbleAPI::PanelUsage, ReportedUsage, reportedUsage_)
    ORVEL_PROPERTY_ACCESSORS(bool, ReportedSoftware, reportedSoftware_)
    ORVEL_PROPERTY_ACCESSORS(bool, ReportedHide, reportedHide_)
    ORVEL_PROPERTY_ACCESSORS(bool, ReportedRightAlignment, reportedRightAlignment_)
    ORVEL_PROPERTY_ACCESSORS(BrimbleAPI::PanelUsage, ConfiguredUsage, configuredUsage_)
    ORVEL_PROPERTY_ACCESSORS(bool, ConfiguredSoftware, configuredSoftware_)
    ORVEL_PROPERTY_ACCESSORS(bool, ConfiguredHide, configuredHide_)
    ORVEL_PROPERTY_ACCESSORS(bool, ConfiguredRightAlignment, configuredRightAlignment_)

private:
    ORVEL_RECORD_FIELDS_DECL;

    int keyPanelIndex_ = -1;
    BrimbleProperty<int> setupPageIndex_{-1};
    BrimbleProperty<BrimbleAPI::KeyPanelType> configuredKeypanelType_{BrimbleAPI::KeyPanelType::Unknown};
    BrimbleProperty<BrimbleAPI::KeyPanelType> detectedKeypanelType_{BrimbleAPI::KeyPanelType::Unknown};
    BrimbleProperty<std::string> configuredKeypanelTypeText_;
    BrimbleProperty<std::string> detectedKeypanelTypeText_;
    BrimbleProperty<BrimbleAPI::PanelUsage> reportedUsage_{BrimbleAPI::PanelUsage::None};
    BrimbleProperty<bool> reportedSoftware_{false};
    BrimbleProperty<bool> reportedHide_{false};
    BrimbleProperty<bool> reportedRightAlignment_{false};
    BrimbleProperty<BrimbleAPI::PanelUsage> configuredUsage_{BrimbleAPI::PanelUsage::None};
    BrimbleProperty<bool> configuredSoftware_{false};
    BrimbleProperty<bool> configuredHide_{false};
    BrimbleProperty<bool> configuredRightAlignment_{false};
};

} // namespace Data
} // namespace BrimbleMessages
