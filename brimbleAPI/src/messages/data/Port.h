#pragma once

#include "../Enumerations.h"
#include "EnabledBoolState.h"
#include "KeyPanelInfo.h"
#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// One intercom port. Apart from the index and the lists every member is
// optional, so one record serves full descriptions, updates and change requests.
class Port {
public:
    Port() = default;
    explicit Port(int portIndex) : portIndex_(portIndex) {}
    ORVEL_RECORD_IO_DECL(Port)

    ORVEL_VALUE_ACCESSORS(int, PortIndex, portIndex_)
    ORVEL_LIST_ACCESSORS(bool, GpioInputStatuses, gpioInputStatuses_)
    ORVEL_LIST_ACCESSORS(bool, GpioOutputStatuses, gpioOutputStatuses_)
    ORVEL_LIST_ACCESSORS(int, CrossPointGains, crossPointGains_)
    ORVEL_LIST_ACCESSORS(int, PartyLineGains, partyLineGains_)
    ORVEL_LIST_ACCESSORS(KeyPanelInfo, KeyPanelInfo, keyPanelInfo_)
    ORVEL_PROPERTY_ACCESSORS(int, PageCount, pageCount_)
    ORVEL_PROPERTY_ACCESSORS(EnabledBoolState, KeyLabelsEnabled, keyLabels_)
    ORVEL_PROPERTY_ACCESSORS(EnabledBoolState, SetupPageRestrict, setupPageRestrict_)
    ORVEL_PROPERTY_ACCESSORS(EnabledBoolState, ToneEnabled, toneEnabled_)
    ORVEL_PROPERTY_ACCESSORS(EnabledBoolState, KeyPanelPrivacy, keyPanelPrivacy_)
    ORVEL_PROPERTY_ACCESSORS(EnabledBoolState, PortIsBrask, portIsBrask_)
    ORVEL_PROPERTY_ACCESSORS(EnabledBoolState, BraskDialOutRestrict, braskDialOutRestrict_)
    ORVEL_PROPERTY_ACCESSORS(EnabledBoolState, DoNotInterrupt, doNotInterrupt_)
    ORVEL_PROPERTY_ACCESSORS(EnabledBoolState, KeyPanelMirroring, keyPanelMirroring_)
    ORVEL_PROPERTY_ACCESSORS(EnabledBoolState, RemoteAssignmentGains, remoteAssignmentGains_)
    ORVEL_PROPERTY_ACCESSORS(EnabledBoolState, TestTone, testTone_)
    ORVEL_PROPERTY_ACCESSORS(EnabledBoolState, PriorityCallVolume, priorityCallVolume_)
    ORVEL_PROPERTY_ACCESSORS(bool, OnlineStatus, onlineStatus_)
    ORVEL_PROPERTY_ACCESSORS(int, PriorityCallVolumeGain, priorityCallVolumeGain_)
    ORVEL_PROPERTY_ACCESSORS(BrimbleAPI::PortDefaultViewMode, DefaultViewMode, defaultViewMode_)
    ORVEL_PROPERTY_ACCESSORS(std::string, FirmwareVersion, firmwareVersion_)

private:
    ORVEL_RECORD_FIELDS_DECL;

    int portIndex_ = 0;
    std::vector<bool> gpioInputStatuses_;
    std::vector<bool> gpioOutputStatuses_;
    std::vector<int> crossPointGains_;
    std::vector<int> partyLineGains_;
    std::vector<KeyPanelInfo> keyPanelInfo_;
    BrimbleProperty<int> pageCount_{0};
    BrimbleProperty<EnabledBoolState> keyLabels_;
    BrimbleProperty<EnabledBoolState> setupPageRestrict_;
    BrimbleProperty<EnabledBoolState> toneEnabled_;
    BrimbleProperty<EnabledBoolState> keyPanelPrivacy_;
    BrimbleProperty<EnabledBoolState> portIsBrask_;
    BrimbleProperty<EnabledBoolState> braskDialOutRestrict_;
    BrimbleProperty<EnabledBoolState> doNotInterrupt_;
    BrimbleProperty<EnabledBoolState> keyPanelMirroring_;
    BrimbleProperty<EnabledBoolState> remoteAssignmentGains_;
    BrimbleProperty<EnabledBoolState> testTone_;
    BrimbleProperty<EnabledBoolState> priorityCallVolume_;
    BrimbleProperty<bool> onlineStatus_{false};
    BrimbleProperty<int> priorityCallVolumeGain_{0};
    BrimbleProperty<BrimbleAPI::PortDefaultViewMode> defaultViewMode_{BrimbleAPI::PortDefaultViewMode::BySetupPage};
    BrimbleProperty<std::string> firmwareVersion_;
};

} // namespace Data
} // namespace BrimbleMessages
