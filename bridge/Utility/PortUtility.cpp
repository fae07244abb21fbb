#include "Utility/PortUtility.h"

namespace OrvelBridge {

using BrimbleMessages::Data::EnabledBoolState;
using BrimbleMessages::Data::KeyActivity;
using BrimbleMessages::Data::KeyPanel;
using BrimbleMessages::Data::KeyPanelInfo;
using BrimbleMessages::Data::Port;
using Kelto::KeypanelInfoFlags;
using Kelto::Model::KeypanelModel;
using Kelto::Model::PortModel;

namespace {

void SetFlag(const Property<bool>& flag, Port& port, void (Port::*set)(const EnabledBoolState&))
{
    if (flag.IsSet())
        (port.*set)(EnabledBoolState(true, flag.GetValue()));
}

std::vector<int> Gains(const std::map<uint16_t, uint8_t>& gains)
{
    std::vector<int> list;
    list.reserve(gains.size());
    for (const auto& entry : gains)
        list.push_back(entry.second);
    return list;
}

bool Has(KeypanelInfoFlags flags, KeypanelInfoFlags bit) { return Kelto::test(flags & bit); }

void MarkPortRequestParameters(PortModel& mask)
{
    mask.crosspointGains.SetIsSet();
    mask.partyLineGains.SetIsSet();
    mask.defaultView.SetIsSet();
    mask.setupPageRestrict.SetIsSet();
    mask.toneEnabled.SetIsSet();
    mask.keypanelPrivacy.SetIsSet();
    mask.portIsBRASK.SetIsSet();
    mask.braskDialOutRestrict.SetIsSet();
    mask.keyLabels.SetIsSet();
    mask.doNotInterrupt.SetIsSet();
    mask.priorityCallMinimumVolumeEnabled.SetIsSet();
    mask.priorityCallMinimumVolume.SetIsSet();
    mask.keypanelMirroring.SetIsSet();
    mask.remoteAssignmentGains.SetIsSet();
    mask.testTone.SetIsSet();
}

void MarkGains(PortModel& mask)
{
    mask.inputGain.SetIsSet();
    mask.outputGain.SetIsSet();
}

} // namespace

std::unique_ptr<Port> PortUtility::GenerateBrimblePort(const PortModel& record)
{
    auto port = std::make_unique<Port>(record.GetFunctionIndex());
    PopulatePortParameters(*port, record);
    std::vector<KeyPanelInfo> infos;
    infos.reserve(record.keypanels.size());
    for (const auto& entry : record.keypanels)
        infos.push_back(GenerateBrimbleKeypanelInfo(entry.first, entry.second));
    port->SetKeyPanelInfo(infos);
    return port;
}

void PortUtility::PopulatePortParameters(Port& port, const PortModel& record)
{
    if (record.gpInputs.IsSet())
        port.SetGpioInputStatuses(record.gpInputs.GetReference());
    if (record.gpOutputs.IsSet())
        port.SetGpioOutputStatuses(record.gpOutputs.GetReference());
    if (record.defaultView.IsSet())
        port.SetDefaultViewMode(static_cast<BrimbleAPI::PortDefaultViewMode>(record.defaultView.GetValue()));
    SetFlag(record.setupPageRestrict, port, &Port::SetSetupPageRestrict);
    SetFlag(record.toneEnabled, port, &Port::SetToneEnabled);
    SetFlag(record.keypanelPrivacy, port, &Port::SetKeyPanelPrivacy);
    SetFlag(record.portIsBRASK, port, &Port::SetPortIsBrask);
    SetFlag(record.braskDialOutRestrict, port, &Port::SetBraskDialOutRestrict);
    SetFlag(record.keyLabels, port, &Port::SetKeyLabelsEnabled);
    SetFlag(record.doNotInterrupt, port, &Port::SetDoNotInterrupt);
    SetFlag(record.priorityCallMinimumVolumeEnabled, port, &Port::SetPriorityCallVolume);
    if (record.priorityCallMinimumVolume.IsSet())
        port.SetPriorityCallVolumeGain(record.priorityCallMinimumVolume.GetValue());
    SetFlag(record.keypanelMirroring, port, &Port::SetKeyPanelMirroring);
    SetFlag(record.remoteAssignmentGains, port, &Port::SetRemoteAssignmentGains);
    SetFlag(record.testTone, port, &Port::SetTestTone);
    if (record.crosspointGains.IsSet())
        port.SetCrossPointGains(Gains(record.crosspointGains.GetReference()));
    if (record.partyLineGains.IsSet())
        port.SetPartyLineGains(Gains(record.partyLineGains.GetReference()));
    if (record.isConnected.IsSet())
        port.SetOnlineStatus(record.isConnected.GetValue());
    if (record.version.IsSet())
        port.SetFirmwareVersion(record.version.GetValue());
}

KeyPanelInfo PortUtility::GenerateBrimbleKeypanelInfo(uint8_t keypanelIndex, const KeypanelModel& record)
{
    KeyPanelInfo info(keypanelIndex);
    if (record.setupPageIndex.IsSet())
        info.SetSetupPageIndex(record.setupPageIndex.GetValue());
    if (record.configuredType.IsSet()) {
        const auto type = record.configuredType.GetValue();
        const Kelto::KeypanelInfo& definition = Kelto::KeypanelDefinitions::GetKeypanelInfo(type);
        const KeypanelInfoProperties properties = GetBrimbleKeypanelInfoPropertiesFromFlags(definition.GetFlags());
        info.SetConfiguredKeypanelType(static_cast<BrimbleAPI::KeyPanelType>(type));
        info.SetConfiguredKeypanelTypeText(definition.GetDescription());
        info.SetConfiguredUsage(properties.usage);
        info.SetConfiguredHide(properties.hide);
        info.SetConfiguredSoftware(properties.software);
        info.SetConfiguredRightAlignment(properties.rightAlignment);
    }
    if (record.detectedType.IsSet()) {
        const auto type = record.detectedType.GetValue();
        const Kelto::KeypanelInfo& definition = Kelto::KeypanelDefinitions::GetKeypanelInfo(type);
        const KeypanelInfoProperties properties = GetBrimbleKeypanelInfoPropertiesFromFlags(definition.GetFlags());
        info.SetDetectedKeypanelType(static_cast<BrimbleAPI::KeyPanelType>(type));
        info.SetDetectedKeypanelTypeText(definition.GetDescription());
        info.SetReportedUsage(properties.usage);
        info.SetReportedHide(properties.hide);
        info.SetReportedSoftware(properties.software);
        info.SetReportedRightAlignment(properties.rightAlignment);
    }
    return info;
}

PortUtility::KeypanelInfoProperties PortUtility::GetBrimbleKeypanelInfoPropertiesFromFlags(KeypanelInfoFlags flags)
{
    KeypanelInfoProperties properties;
    if (Has(flags, KeypanelInfoFlags::Main))
        properties.usage = BrimbleAPI::PanelUsage::Main;
    else if (Has(flags, KeypanelInfoFlags::Expansion))
        properties.usage = Has(flags, KeypanelInfoFlags::Extension) ? BrimbleAPI::PanelUsage::ExpansionExtension
                                                                     : BrimbleAPI::PanelUsage::Expansion;
    properties.hide = Has(flags, KeypanelInfoFlags::Hide);
    properties.software = Has(flags, KeypanelInfoFlags::Software);
    properties.rightAlignment = Has(flags, KeypanelInfoFlags::RightAlignment);
    return properties;
}

std::unique_ptr<KeyPanel> PortUtility::GenerateBrimbleKeypanel(uint16_t portIndex, uint8_t keypanelIndex,
                                                               const KeypanelModel* record,
                                                               const KeyActivityMap& activity)
{
    if (record == nullptr)
        return nullptr;
    auto keypanel = std::make_unique<KeyPanel>(portIndex, keypanelIndex);
    if (record->configuredType.IsSet() || record->detectedType.IsSet()) {
        // An unconfigured position (type 0 or 1) shows what was detected.
        auto type = record->configuredType.GetValue();
        if (type == Kelto::KeypanelDefinitions::KP_UNKNOWN || type == Kelto::KeypanelDefinitions::KP_NONE)
            type = record->detectedType.GetValue();
        const Kelto::KeypanelInfo& definition = Kelto::KeypanelDefinitions::GetKeypanelInfo(type);
        keypanel->SetAlphaSize(static_cast<BrimbleAPI::AlphaSize>(
            static_cast<int>(Kelto::KeypanelDefinitions::GetAlphaSizeFromKeypanelType(type))));
        keypanel->SetKeyCount(definition.GetNumberOfKeys());
        keypanel->SetDisplayedStartingKeyIndex(definition.GetStartKeyIndex());
    }
    if (!activity.empty()) {
        std::vector<KeyActivity> keys;
        keys.reserve(activity.size());
        for (const auto& entry : activity) {
            KeyActivity key(entry.first);
            key.SetIsTalkActive(entry.second.first);
            key.SetIsListenActive(entry.second.second);
            keys.push_back(key);
        }
        keypanel->SetKeyActivity(keys);
    }
    return keypanel;
}

PortModel PortUtility::GeneratePortRequestParameterMask()
{
    PortModel mask;
    MarkPortRequestParameters(mask);
    return mask;
}

PortModel PortUtility::GenerateAllPortParametersMask()
{
    PortModel mask;
    MarkPortRequestParameters(mask);
    MarkGains(mask);
    return mask;
}

PortModel PortUtility::GeneratePortOutputGainMask()
{
    PortModel mask;
    MarkGains(mask);
    return mask;
}

PortModel PortUtility::GenerateHalvoPortAllocationTableMask()
{
    PortModel mask;
    mask.portAllocation.connectionType.SetIsSet();
    mask.portAllocation.channel.SetIsSet();
    mask.portAllocation.warning.SetIsSet();
    mask.isTrunk.SetIsSet();
    return mask;
}

PortModel PortUtility::GenerateCloudPortAllocationTableMask()
{
    PortModel mask;
    mask.portAllocation.cloudConnectionType.SetIsSet();
    mask.portAllocation.reserved.SetIsSet();
    return mask;
}

} // namespace OrvelBridge
