#pragma once

#include "core/IUsesFunctionIndex.h"
#include "core/Property.h"
#include "model/definitions/IntercomDefinitions.h"
#include "model/definitions/MachineDefinitions.h"
#include "model/records/FunctionAddressModel.h"
#include "model/records/KeypanelModels.h"
#include "model/records/GainMap.h"
#include "model/records/RecordEquality.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Kelto {
namespace Model {

// What a port is allocated to: connection type and channel.
struct PortAllocationModel {
    enum class HalvoWarning : int32_t {
        NotCalculated = -1,
        None = 0,
        UnknownConnection = 1,
        NotMapped = 2,
        TrunkNotMapped = 3,
        NoChannel = 4,
        BeyondFramePortCount = 5,
        TrunkBeyondFramePortCount = 6,
        DuplicateChannel = 7,
        TooManyOfConnectionType = 8,
    };

    Property<IntercomDefinitions::PortConnectionType> connectionType{
        IntercomDefinitions::PortConnectionType::NotMapped};
    Property<uint8_t> channel{0};
    Property<HalvoWarning> warning{HalvoWarning::NotCalculated};
    Property<IntercomDefinitions::CloudConnectionType> cloudConnectionType{
        IntercomDefinitions::CloudConnectionType::PELK};
    Property<bool> reserved{false};

    static constexpr uint8_t NO_CHANNEL = 255;

    bool IsAnyParameterSet() const;

    auto Tie() const { return std::tie(connectionType, channel, warning, cloudConnectionType, reserved); }
    ORVEL_MODEL_EQUALITY(PortAllocationModel)
};

// Network-card channel configuration; the field order is the wire order.
struct PELKChannelConfigModel {
    Property<uint32_t> address{0};
    Property<MachineDefinitions::DeviceType> deviceType{static_cast<MachineDefinitions::DeviceType>(1)};
    Property<uint8_t> firstOption{0};
    Property<uint8_t> secondOption{0};
    Property<uint16_t> number{0};
    Property<std::string> label;

    bool IsAnyParameterSet() const;
    void Update(const PELKChannelConfigModel& other);

    auto Tie() const { return std::tie(address, deviceType, firstOption, secondOption, number, label); }
    ORVEL_MODEL_EQUALITY(PELKChannelConfigModel)
};

// Media-network channel configuration; the field order is the wire order.
struct QUENZAChannelConfigModel {
    Property<std::string> name;
    Property<uint32_t> address{0};
    Property<MachineDefinitions::DeviceType> deviceType{MachineDefinitions::DeviceType::Unknown};
    Property<uint16_t> firstNumber{0};
    Property<uint16_t> secondNumber{0};
    Property<std::string> label;

    bool IsAnyParameterSet() const;
    void Update(const QUENZAChannelConfigModel& other);

    auto Tie() const { return std::tie(name, address, deviceType, firstNumber, secondNumber, label); }
    ORVEL_MODEL_EQUALITY(QUENZAChannelConfigModel)
};

// Everything known about one matrix port apart from its names.

class PortModel : public IUsesFunctionIndex {
public:
    using IUsesFunctionIndex::IUsesFunctionIndex;
    using RemoteGain = std::pair<FunctionAddressModel, IntercomDefinitions::DIMGain>;

    bool IsAnyParameterSet() const;
    // Keys with a non-empty label text over all pages, modulo 65536.
    uint16_t GetNonEmptyKeylabelCount() const;
    // Merges the set fields of other. A keypanel or page index this port
    // lacks throws std::out_of_range; the allocation and VOX fields are not
    // merged.
    void Update(const PortModel& other);
    // The same without the keypanels, pages and gain maps.
    void UpdateStatus(const PortModel& other);

    // The page of an index, created when absent.
    PageModel& GetOrCreatePage(uint8_t pageIndex) { return pages.try_emplace(pageIndex, pageIndex).first->second; }

    std::map<uint8_t, KeypanelModel> keypanels;
    std::map<uint8_t, PageModel> pages;
    Property<std::vector<bool>> gpInputs;
    Property<std::vector<bool>> gpOutputs;
    // Gains towards every other port and every party line: a byte per gain
    // behind a std::map interface, not a tree node per entry.
    Property<GainMap> crosspointGains;
    Property<GainMap> partyLineGains;
    std::map<uint16_t, RemoteGain> remoteGains;
    Property<IntercomDefinitions::PortDefaultViewMode> defaultView{IntercomDefinitions::PortDefaultViewMode::BySetupPage};
    Property<bool> setupPageRestrict{false};
    Property<bool> toneEnabled{false};
    Property<bool> keypanelPrivacy{false};
    Property<bool> portIsBRASK{false};
    Property<bool> braskDialOutRestrict{false};
    Property<bool> keyLabels{false};
    Property<bool> doNotInterrupt{false};
    Property<bool> priorityCallMinimumVolumeEnabled{false};
    Property<uint8_t> priorityCallMinimumVolume{0};
    Property<bool> keypanelMirroring{false};
    Property<bool> remoteAssignmentGains{false};
    Property<bool> testTone{false};
    Property<IntercomDefinitions::Gain> inputGain{IntercomDefinitions::Gain::NotAvailable};
    Property<IntercomDefinitions::Gain> outputGain{IntercomDefinitions::Gain::NotAvailable};
    PortAllocationModel portAllocation;
    Property<bool> isTrunk{false};
    Property<bool> isTAV4186{false};
    Property<bool> isConnected{false};
    // The online bit of the port's record in the file the port was read from.
    // A file tells nothing of what is online now, so the bit is no status of
    // the port: it is kept as the file had it and written back by a save that
    // has no online status of the port.
    Property<bool> fileOnlineBit{false};
    Property<std::string> version;
    Property<uint8_t> ifbPriority{1};
    Property<uint8_t> trunkIFBPriority{1};
    Property<uint8_t> trunkPriority{1};
    Property<uint16_t> ifbListenDestination{0};
    Property<uint8_t> twoWireSetting1{0};
    Property<int8_t> twoWireSetting2{-50};
    Property<uint16_t> pollDelay{0};
    Property<uint16_t> extendedKeypanelLow{0xFFFF};
    Property<uint8_t> extendedKeypanelHigh{0xFF};
    Property<bool> voxEnable{false};
    Property<uint8_t> voxThreshold{0};
    Property<uint8_t> voxHoldTime{0};
    PELKChannelConfigModel pelkChannelConfig;
    QUENZAChannelConfigModel quenzaChannelConfig;

    template <int N = 0> // the tuple is built only where a record is compared or walked
    auto Tie() const
    {
        return DeferredTie<N>(functionIndex_, keypanels, pages, gpInputs, gpOutputs, crosspointGains, partyLineGains,
                              remoteGains, defaultView, setupPageRestrict, toneEnabled, keypanelPrivacy, portIsBRASK,
                              braskDialOutRestrict, keyLabels, doNotInterrupt, priorityCallMinimumVolumeEnabled,
                              priorityCallMinimumVolume, keypanelMirroring, remoteAssignmentGains, testTone, inputGain,
                              outputGain, portAllocation, isTrunk, isTAV4186, isConnected, fileOnlineBit, version, ifbPriority,
                              trunkIFBPriority, trunkPriority, ifbListenDestination, twoWireSetting1, twoWireSetting2,
                              pollDelay, extendedKeypanelLow, extendedKeypanelHigh, voxEnable, voxThreshold,
                              voxHoldTime, pelkChannelConfig, quenzaChannelConfig);
    }
    ORVEL_MODEL_EQUALITY(PortModel)
};

} // namespace Model
} // namespace Kelto
