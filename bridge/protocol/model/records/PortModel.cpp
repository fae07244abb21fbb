#include "model/records/PortModel.h"

#include <algorithm>

namespace Kelto {
namespace Model {

bool PortAllocationModel::IsAnyParameterSet() const
{
    return connectionType.IsSet() || channel.IsSet() || warning.IsSet() || cloudConnectionType.IsSet() ||
           reserved.IsSet();
}

bool PELKChannelConfigModel::IsAnyParameterSet() const
{
    return address.IsSet() || deviceType.IsSet() || firstOption.IsSet() || secondOption.IsSet() || number.IsSet() ||
           label.IsSet();
}

void PELKChannelConfigModel::Update(const PELKChannelConfigModel& other)
{
    address.Set(other.address);
    deviceType.Set(other.deviceType);
    firstOption.Set(other.firstOption);
    secondOption.Set(other.secondOption);
    number.Set(other.number);
    label.Set(other.label);
}

bool QUENZAChannelConfigModel::IsAnyParameterSet() const
{
    return name.IsSet() || address.IsSet() || deviceType.IsSet() || firstNumber.IsSet() || secondNumber.IsSet() ||
           label.IsSet();
}

void QUENZAChannelConfigModel::Update(const QUENZAChannelConfigModel& other)
{
    name.Set(other.name);
    address.Set(other.address);
    deviceType.Set(other.deviceType);
    firstNumber.Set(other.firstNumber);
    secondNumber.Set(other.secondNumber);
    label.Set(other.label);
}

bool PortModel::IsAnyParameterSet() const
{
    if (gpInputs.IsSet() || gpOutputs.IsSet() || crosspointGains.IsSet() || partyLineGains.IsSet() ||
        !remoteGains.empty()) {
        return true;
    }
    const bool anyScalar = defaultView.IsSet() || setupPageRestrict.IsSet() || toneEnabled.IsSet() ||
                           keypanelPrivacy.IsSet() || portIsBRASK.IsSet() || braskDialOutRestrict.IsSet() ||
                           keyLabels.IsSet() || doNotInterrupt.IsSet() || priorityCallMinimumVolumeEnabled.IsSet() ||
                           priorityCallMinimumVolume.IsSet() || keypanelMirroring.IsSet() ||
                           remoteAssignmentGains.IsSet() || testTone.IsSet() || inputGain.IsSet() ||
                           outputGain.IsSet();
    if (anyScalar || portAllocation.IsAnyParameterSet()) {
        return true;
    }
    if (isTrunk.IsSet() || isConnected.IsSet() || version.IsSet()) {
        return true;
    }
    if (pelkChannelConfig.IsAnyParameterSet() || quenzaChannelConfig.IsAnyParameterSet()) {
        return true;
    }
    return std::any_of(keypanels.begin(), keypanels.end(),
                       [](const auto& entry) { return entry.second.IsAnyParameterSet(); }) ||
           std::any_of(pages.begin(), pages.end(), [](const auto& entry) { return entry.second.IsAnyParameterSet(); });
}

uint16_t PortModel::GetNonEmptyKeylabelCount() const
{
    uint16_t count = 0;
    for (const auto& [pageIndex, page] : pages) {
        for (const auto& [keyIndex, key] : page.GetKeys()) {
            if (!key.label.GetValue().empty()) {
                ++count;
            }
        }
    }
    return count;
}

void PortModel::Update(const PortModel& other)
{
    for (const auto& [index, keypanel] : other.keypanels) {
        keypanels.at(index).Update(keypanel);
    }
    for (const auto& [index, page] : other.pages) {
        pages.at(index).Update(page);
    }
    crosspointGains.Set(other.crosspointGains);
    partyLineGains.Set(other.partyLineGains);
    UpdateStatus(other);
}

void PortModel::UpdateStatus(const PortModel& other)
{
    gpInputs.Set(other.gpInputs);
    gpOutputs.Set(other.gpOutputs);
    for (const auto& [slot, gain] : other.remoteGains) {
        remoteGains.insert_or_assign(slot, gain);
    }

    defaultView.Set(other.defaultView);
    setupPageRestrict.Set(other.setupPageRestrict);
    toneEnabled.Set(other.toneEnabled);
    keypanelPrivacy.Set(other.keypanelPrivacy);
    portIsBRASK.Set(other.portIsBRASK);
    braskDialOutRestrict.Set(other.braskDialOutRestrict);
    keyLabels.Set(other.keyLabels);
    doNotInterrupt.Set(other.doNotInterrupt);
    priorityCallMinimumVolumeEnabled.Set(other.priorityCallMinimumVolumeEnabled);
    priorityCallMinimumVolume.Set(other.priorityCallMinimumVolume);
    keypanelMirroring.Set(other.keypanelMirroring);
    remoteAssignmentGains.Set(other.remoteAssignmentGains);
    testTone.Set(other.testTone);
    inputGain.Set(other.inputGain);
    outputGain.Set(other.outputGain);
    isTrunk.Set(other.isTrunk);
    isTAV4186.Set(other.isTAV4186);
    isConnected.Set(other.isConnected);
    version.Set(other.version);
    ifbPriority.Set(other.ifbPriority);
    trunkIFBPriority.Set(other.trunkIFBPriority);
    trunkPriority.Set(other.trunkPriority);
    ifbListenDestination.Set(other.ifbListenDestination);
    twoWireSetting1.Set(other.twoWireSetting1);
    twoWireSetting2.Set(other.twoWireSetting2);
    pollDelay.Set(other.pollDelay);
    extendedKeypanelLow.Set(other.extendedKeypanelLow);
    extendedKeypanelHigh.Set(other.extendedKeypanelHigh);

    pelkChannelConfig.Update(other.pelkChannelConfig);
    quenzaChannelConfig.Update(other.quenzaChannelConfig);
}

ORVEL_MODEL_EQUALITY_DEFINITION(PortAllocationModel)
ORVEL_MODEL_EQUALITY_DEFINITION(PELKChannelConfigModel)
ORVEL_MODEL_EQUALITY_DEFINITION(QUENZAChannelConfigModel)
ORVEL_MODEL_EQUALITY_DEFINITION(PortModel)

} // namespace Model
} // namespace Kelto
