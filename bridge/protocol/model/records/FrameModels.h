#pragma once

#include "core/Property.h"
#include "model/definitions/IntercomDefinitions.h"
#include "model/definitions/MachineDefinitions.h"
#include "model/property/IUsesIndex.h"
#include "model/records/RecordEquality.h"

#include "core/MACAddress.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace Kelto {
namespace Model {

// Licensed and presumed capacities and features of one frame.
struct FrameLicenseModel {
    Property<uint16_t> portCount{0};
    Property<uint16_t> presumedPortCount{0};
    Property<uint16_t> pelk64PortCount{0};
    Property<uint16_t> presumedPelkPortCount{0};
    Property<bool> frameSwap{false};
    Property<bool> intelligentRedundancy{false};

    bool IsAnyParameterSet() const;
    void Update(const FrameLicenseModel& other);

    template <int N = 0> // the tuple is built only where a record is compared or walked
    auto Tie() const
    {
        return DeferredTie<N>(portCount, presumedPortCount, pelk64PortCount, presumedPelkPortCount, frameSwap,
                              intelligentRedundancy);
    }
    ORVEL_MODEL_EQUALITY(FrameLicenseModel)
};

struct FrameVersionModel {
    Property<std::string> version;
    std::map<HalvoDefinitions::Component, std::string> componentVersions;

    bool IsAnyParameterSet() const { return version.IsSet() || !componentVersions.empty(); }

    auto Tie() const { return std::tie(version, componentVersions); }
    ORVEL_MODEL_EQUALITY(FrameVersionModel)
};

class FrameModelBase : public OrvelProtocol::IUsesIndex<uint8_t> {
public:
    explicit FrameModelBase(uint8_t frameIndex = 0) : IUsesIndex(frameIndex) {}
    virtual ~FrameModelBase() = default;
    FrameModelBase(const FrameModelBase&) = default;
    FrameModelBase(FrameModelBase&&) = default;
    FrameModelBase& operator=(const FrameModelBase&) = default;
    FrameModelBase& operator=(FrameModelBase&&) = default;

    // The controller's identity; `connected` does not count.
    virtual bool IsAnyParameterSet() const { return mac.IsSet() || ipAddress.IsSet(); }

    Property<MACAddress> mac;
    Property<uint32_t> ipAddress{0};
    Property<bool> connected{false};

protected:
    auto BaseTie() const { return std::tie(index_, mac, ipAddress, connected); }
};

class FrameModel : public FrameModelBase {
public:
    explicit FrameModel(uint8_t frameIndex = 0) : FrameModelBase(frameIndex) {}

    bool IsAnyParameterSet() const override;

    Property<uint16_t> portCount{0};
    Property<IntercomDefinitions::FrameType> frameType{IntercomDefinitions::FrameType::Default};
    Property<bool> isCloud{false};
    Property<uint8_t> base16{0};
    Property<uint16_t> slots{0};
    FrameLicenseModel license;
    FrameVersionModel versions;

    auto Tie() const
    {
        return std::tuple_cat(BaseTie(), std::tie(portCount, frameType, isCloud, base16, slots, license, versions));
    }
    ORVEL_MODEL_EQUALITY(FrameModel)
};

class RedundantFrameModel : public FrameModelBase {
public:
    struct WarningDetail {
        enum class Code : uint32_t {
            // The redundant frame guards no frame in Intelligent mode.
            GuardsNoFrame = 1,
        };

        explicit WarningDetail(Code code) : code(code) {}
        WarningDetail(Code code, uint8_t frameIndex) : code(code) { this->frameIndex = frameIndex; }

        Code code;
        Property<uint8_t> frameIndex{0};

        auto Tie() const { return std::tie(code, frameIndex); }
        ORVEL_MODEL_EQUALITY(WarningDetail)
    };

    explicit RedundantFrameModel(uint8_t frameIndex = 0) : FrameModelBase(frameIndex) {}

    bool IsAnyParameterSet() const override;

    Property<uint8_t> guardBitmap{0};
    FrameLicenseModel license;
    std::vector<WarningDetail> warnings;

    auto Tie() const { return std::tuple_cat(BaseTie(), std::tie(guardBitmap, license, warnings)); }
    ORVEL_MODEL_EQUALITY(RedundantFrameModel)
};

class FrameTableModel {
public:
    enum class RedundancyMode : uint8_t {
        None = 0,
        OneToOne = 1,
        Intelligent = 2,
    };

    enum class RedundancyFailoverMode : uint8_t {
        Manual = 0,
        Auto = 1,
    };

    // Frame count or frame records: what a structure change acts on.
    bool IsAnyStructuralParameterSet() const { return frameCount.IsSet() || !frames.empty(); }

    Property<uint16_t> frameID{0};
    Property<uint16_t> frameCount{0};
    Property<RedundancyMode> redundancy{RedundancyMode::None};
    Property<RedundancyFailoverMode> redundancyFailover{RedundancyFailoverMode::Manual};
    Property<bool> isBehindNat{false};
    Property<IntercomDefinitions::FrameTableSetResultCode> setResult{
        IntercomDefinitions::FrameTableSetResultCode::NotReceived};
    std::vector<FrameModel> frames;
    std::vector<RedundantFrameModel> redundantFrames;

    template <int N = 0> // the tuple is built only where a record is compared or walked
    auto Tie() const
    {
        return DeferredTie<N>(frameID, frameCount, redundancy, redundancyFailover, isBehindNat, setResult, frames,
                              redundantFrames);
    }
    ORVEL_MODEL_EQUALITY(FrameTableModel)
};

std::ostream& operator<<(std::ostream& os, FrameTableModel::RedundancyMode mode);
std::ostream& operator<<(std::ostream& os, FrameTableModel::RedundancyFailoverMode mode);

struct CardModel {
    struct CardGroupModel {
        Property<uint16_t> startPort{0};
        Property<uint16_t> portCount{0};

        auto Tie() const { return std::tie(startPort, portCount); }
        ORVEL_MODEL_EQUALITY(CardGroupModel)
    };
    static constexpr std::size_t GROUP_COUNT = 4;

    Property<MachineDefinitions::CardType> cardType{MachineDefinitions::CardType::None};
    Property<uint16_t> maxPorts{0};
    Property<bool> cardFlag{false};
    std::array<CardGroupModel, GROUP_COUNT> groups;

    auto Tie() const { return std::tie(cardType, maxPorts, cardFlag, groups); }
    ORVEL_MODEL_EQUALITY(CardModel)
};

// The I/O cards of all frames, in frame order; entries from cardCount on
// carry no data.
struct CardTableModel {
    static constexpr std::size_t MAX_CARDS = 170;

    // The card at an index read from outside, or null (with a log line) when
    // the index is beyond the table.
    CardModel* FindCard(std::size_t index);
    const CardModel* FindCard(std::size_t index) const;

    Property<uint16_t> cardCount{0};
    std::array<CardModel, MAX_CARDS> cards;

    auto Tie() const { return std::tie(cardCount, cards); }
    ORVEL_MODEL_EQUALITY(CardTableModel)
};

} // namespace Model
} // namespace Kelto
