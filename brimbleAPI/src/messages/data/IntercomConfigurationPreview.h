#pragma once

#include "../Enumerations.h"
#include "IntercomResourceCounts.h"
#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// Summary of an intercom (live, simulated or read from a file). Nothing is
// optional: every member but the conflict list is always written.
class IntercomConfigurationPreview {
public:
    IntercomConfigurationPreview() = default;
    ORVEL_RECORD_IO_DECL(IntercomConfigurationPreview)

    ORVEL_TEXT_ACCESSORS(IntercomName, intercomName_)
    ORVEL_TEXT_ACCESSORS(IntercomDescription, intercomDescription_)
    ORVEL_VALUE_ACCESSORS(BrimbleAPI::IntercomDeviceType, IntercomDeviceType, intercomDeviceType_)
    ORVEL_TEXT_ACCESSORS(PartnerIp, partnerIp_)
    ORVEL_TEXT_ACCESSORS(IpAddress, ipAddress_)
    ORVEL_VALUE_ACCESSORS(bool, IsUnicodeSupported, isUnicodeSupported_)
    ORVEL_VALUE_ACCESSORS(bool, UsesSecondaryDescriptions, usesSecondaryDescriptions_)
    ORVEL_VALUE_ACCESSORS(bool, Uses32CharacterUnicodeDescriptions, uses32CharacterUnicodeDescriptions_)
    ORVEL_VALUE_ACCESSORS(bool, IsAutotableSupported, isAutotableSupported_)
    ORVEL_VALUE_ACCESSORS(bool, IsLeaveListenActiveSupported, isLeaveListenActiveSupported_)
    ORVEL_VALUE_ACCESSORS(bool, IsPPLKeyAssignmentSupported, isPPLKeyAssignmentSupported_)
    ORVEL_VALUE_ACCESSORS(bool, IsCallKeyAssignmentSupported, isCallKeyAssignmentSupported_)
    ORVEL_VALUE_ACCESSORS(bool, IsStageAnnounceSupported, isStageAnnounceSupported_)
    ORVEL_VALUE_ACCESSORS(bool, IsPPLIKeyAssignmentSupported, isPPLIKeyAssignmentSupported_)
    ORVEL_VALUE_ACCESSORS(bool, IsTrunkingActive, isTrunkingActive_)
    ORVEL_VALUE_ACCESSORS(bool, IsInputAlphasEnabled, isInputAlphasEnabled_)
    ORVEL_VALUE_ACCESSORS(int, FrameCount, frameCount_)
    ORVEL_VALUE_ACCESSORS(int, PortCount, portCount_)
    ORVEL_VALUE_ACCESSORS(int, KeyCountPerPage, keyCountPerPage_)
    ORVEL_VALUE_ACCESSORS(int, TalkLayerCount, talkLayerCount_)
    ORVEL_VALUE_ACCESSORS(bool, IsIntercomNameChangeSupported, isIntercomNameChangeSupported_)

    IntercomResourceCounts& GetResourceCounts() { return resourceCounts_; }
    const IntercomResourceCounts& GetResourceCounts() const { return resourceCounts_; }
    void SetResourceCounts(const IntercomResourceCounts& value) { resourceCounts_ = value; }

    std::vector<std::string>& GetCapabilityConflicts() { return capabilityConflicts_; }
    const std::vector<std::string>& GetCapabilityConflicts() const { return capabilityConflicts_; }
    void SetCapabilityConflicts(const std::vector<std::string>& value) { capabilityConflicts_ = value; }

private:
    ORVEL_RECORD_FIELDS_DECL;

    std::string intercomName_;
    std::string intercomDescription_;
    BrimbleAPI::IntercomDeviceType intercomDeviceType_ = BrimbleAPI::IntercomDeviceType::Unknown;
    std::string partnerIp_;
    std::string ipAddress_;
    bool isUnicodeSupported_ = false;
    bool usesSecondaryDescriptions_ = false;
    bool uses32CharacterUnicodeDescriptions_ = false;
    bool isAutotableSupported_ = false;
    bool isLeaveListenActiveSupported_ = false;
    bool isPPLKeyAssignmentSupported_ = false;
    bool isCallKeyAssignmentSupported_ = false;
    bool isStageAnnounceSupported_ = false;
    bool isPPLIKeyAssignmentSupported_ = false;
    bool isTrunkingActive_ = false;
    bool isInputAlphasEnabled_ = false;
    int frameCount_ = -1;
    int portCount_ = -1;
    int keyCountPerPage_ = -1;
    int talkLayerCount_ = -1;
    bool isIntercomNameChangeSupported_ = false;
    IntercomResourceCounts resourceCounts_;
    std::vector<std::string> capabilityConflicts_;
};

} // namespace Data
} // namespace BrimbleMessages
