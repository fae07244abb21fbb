#pragma once

// Audio levels of ports: trims, tones, crosspoint and party-line volumes, the
// gain table, priority-call volumes, VOX settings and remote volumes.

#include "core/ISerializable.h"
#include "messages/MessageBase.h"
#include "messages/ValueRangeFamilies.h"
#include "model/definitions/IntercomDefinitions.h"
#include "model/property/Property.h"
#include "model/records/FunctionAddressModel.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kelto::Message {

// Per-port flag read and set over a port range (unset while 0xFFFF).
template <class Self, KeltoProtocol::MessageType Type, typename Value = bool>
using PortFlagsRequest = RangeItemsRequest<MessageBase<Self, Type, IUsesPortRange>, FlagItems<Value>, RangeRefusal::Unset16>;
template <class Self, KeltoProtocol::MessageType Type>
using PortFlagsSet = RangeItemsSet<MessageBase<Self, Type, IUsesPortRange>, FlagItems<>>;
template <class Self, KeltoProtocol::MessageType Type>
using PortBytesRequest =
    RangeItemsRequest<MessageBase<Self, Type, IUsesPortRange>, ByteItems<uint8_t>, RangeRefusal::Unset16>;

class TrimRequest : public MessageBase<TrimRequest, MT::TRIM_RQST, IUsesPortRange> {
public:
    using MessageBase::MessageBase;
    TrimRequest() = default;

    // Throw std::out_of_range for a port the answer did not carry.
    uint8_t GetInputTrim(uint16_t port) const { return input_.at(port); }
    uint8_t GetOutputTrim(uint16_t port) const { return output_.at(port); }
    const std::map<uint16_t, uint8_t>& GetInputTrims() const { return input_; }
    const std::map<uint16_t, uint8_t>& GetOutputTrims() const { return output_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::map<uint16_t, uint8_t> input_;
    std::map<uint16_t, uint8_t> output_;
};

// Input and output gain codes of one port (two bytes).
struct GainPairCodec {
    using Value = std::pair<IntercomDefinitions::Gain, IntercomDefinitions::Gain>;
    static bool ReadOne(BodyReader& reader, Value& value);
    static void WriteOne(uint8_t*& cursor, const Value& value);
};

class TrimSetSave
    : public RangeItemsSet<MessageBase<TrimSetSave, MT::TRIM_SET_SAVE, IUsesPortRange>, EachItem<GainPairCodec>> {
public:
    using Gains = GainPairCodec::Value;
    using RangeItemsSet::RangeItemsSet;

    void SetGains(uint16_t port, const Gains& gains) { SetItem(port, gains); }
    void SetGains(uint16_t port, IntercomDefinitions::Gain input, IntercomDefinitions::Gain output)
    {
        SetItem(port, {input, output});
    }
    Gains GetGains(uint16_t port) const { return GetItem(port); }
};

class ToneRequest : public PortFlagsRequest<ToneRequest, MT::TONE_RQST> {
public:
    using RangeItemsRequest::RangeItemsRequest;
    bool GetState(uint16_t port) const { return GetItem(port); }
    const std::map<uint16_t, bool>& GetToneEnabledStates() const { return GetItems(); }
};

class ToneSet : public PortFlagsSet<ToneSet, MT::TONE_SET> {
public:
    using RangeItemsSet::RangeItemsSet;
    void SetToneState(uint16_t port, bool enabled) { SetItem(port, enabled); }
    bool IsToneEnabled(uint16_t port) const { return GetItem(port); }
};

class ToneStatusRequest : public PortFlagsRequest<ToneStatusRequest, MT::TONE_STAT_RQST> {
public:
    using RangeItemsRequest::RangeItemsRequest;
    bool GetStatus(uint16_t port) const { return GetItem(port); }
};

class VolumeRequest
    : public MessageBase<VolumeRequest, MT::VOL_RQST, IUsesPortNumber, IUsesFunctionRange> {
public:
    using MessageBase::MessageBase;
    VolumeRequest() = default;

    IntercomDefinitions::VolumeType GetVolumeType() const { return volumeType_; }
    void SetVolumeType(IntercomDefinitions::VolumeType type) { volumeType_ = type; }
    const std::map<uint16_t, uint8_t>& GetVolumes() const { return volumes_; }
    // 0 for a function outside the requested range.
    uint8_t GetVolume(uint16_t function) const;

    void Synchronize(const KeltoMessage& request) override;
    std::string ToString() const override;

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    IntercomDefinitions::VolumeType volumeType_ = IntercomDefinitions::VolumeType::NotSet;
    std::map<uint16_t, uint8_t> volumes_;
};

// One row of the gain table.
class VolumeTableEntry : public ISerializable {
public:
    static constexpr unsigned int kAlphaWidth = 4;
    static constexpr size_t kSize = 2 + kAlphaWidth;

    explicit VolumeTableEntry(uint16_t index) : index_(index) {}

    uint16_t GetIndex() const { return index_; }
    uint16_t GetMixerMultiplier() const { return mixerMultiplier_; }
    std::string GetGainAlpha() const { return gainAlpha_; }
    void GenerateLongAlpha() const {}

    void Serialize(uint8_t*& cursor) const override;
    bool Deserialize(const uint8_t*& cursor) override;

private:
    uint16_t index_;
    uint16_t mixerMultiplier_ = 0;
    std::string gainAlpha_;
};

class VolumeTableRequest : public MessageBase<VolumeTableRequest, MT::VOL_TBL_RQST, IUsesAlphaSize> {
public:
    using MessageBase::MessageBase;
    VolumeTableRequest() = default;

    void SetAlphaSizeConfigurationCapability(bool capability) { alphaSizeConfiguration_ = capability; }
    void SetMultiAlphaSize(bool multi) { multiAlphaSize_ = multi; }
    const std::vector<VolumeTableEntry>& GetTable() const { return table_; }

    void Synchronize(const KeltoMessage& request) override;

protected:
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    Property<bool> alphaSizeConfiguration_{false};
    Property<bool> multiAlphaSize_{false};
    std::vector<VolumeTableEntry> table_;
};

class VolumePriorityEnabledRequest
    : public PortFlagsRequest<VolumePriorityEnabledRequest, MT::VOL_PRI_EN_RQST, uint8_t> {
public:
    using RangeItemsRequest::RangeItemsRequest;
    bool IsEnabled(uint16_t port) const { return GetItem(port) != 0; }
};

class VolumePriorityEnabledSet : public PortFlagsSet<VolumePriorityEnabledSet, MT::VOL_PRI_EN_SET> {
public:
    using RangeItemsSet::RangeItemsSet;
    void SetPriorityCallVolumeEnabled(uint16_t port, bool enabled) { SetItem(port, enabled); }
    bool GetPriorityCallVolumeEnabled(uint16_t port) const { return GetItem(port); }
};

class VolumePriorityMinimumRequest : public PortBytesRequest<VolumePriorityMinimumRequest, MT::VOL_PRI_MIN_RQST> {
public:
    using RangeItemsRequest::RangeItemsRequest;
    uint8_t GetVolume(uint16_t port) const { return GetItem(port); }
};

class VolumePriorityMinimumSet
    : public RangeItemsSet<MessageBase<VolumePriorityMinimumSet, MT::VOL_PRI_MIN_SET, IUsesPortRange>,
                           ByteItems<uint8_t>> {
public:
    using RangeItemsSet::RangeItemsSet;
    void SetPriorityCallMinimumVolume(uint16_t port, uint8_t volume) { SetItem(port, volume); }
    uint8_t GetPriorityCallMinimumVolume(uint16_t port) const { return GetItem(port); }
};

class VoxEnableRequest : public PortFlagsRequest<VoxEnableRequest, MT::VOX_ENABLE_RQST> {
public:
    using RangeItemsRequest::RangeItemsRequest;
    const std::map<uint16_t, bool>& GetPortVoxEnables() const { return GetItems(); }
};

class VoxHoldTimeRequest : public PortBytesRequest<VoxHoldTimeRequest, MT::VOX_HOLDTIME_RQST> {
public:
    using RangeItemsRequest::RangeItemsRequest;
    const std::map<uint16_t, uint8_t>& GetHoldTimes() const { return GetItems(); }
};

class VoxThresholdRequest : public PortBytesRequest<VoxThresholdRequest, MT::VOX_THRESHOLD_RQST> {
public:
    using RangeItemsRequest::RangeItemsRequest;
    const std::map<uint16_t, uint8_t>& GetVoxThresholds() const { return GetItems(); }
};

class RemoteVolumeEnableQuery : public PortFlagsRequest<RemoteVolumeEnableQuery, MT::REMVOL_ENABLE_QUERY> {
public:
    using RangeItemsRequest::RangeItemsRequest;
    bool IsRemoteVolumesEnabled(uint16_t port) const { return GetItem(port); }
    const std::map<uint16_t, bool>& GetRemoteVolumeEnabled() const { return GetItems(); }
};

class RemoteVolumeEnableSet : public PortFlagsSet<RemoteVolumeEnableSet, MT::REMVOL_ENABLE_SET> {
public:
    using RangeItemsSet::RangeItemsSet;
    void SetRemoteVolumeEnabled(uint16_t port, bool enabled) { SetItem(port, enabled); }
    bool IsRemoteVolumeEnabled(uint16_t port) const { return GetItem(port); }

protected:
    // The acknowledgement carries its own range and the flags as set.
    bool DeserializeBody(const uint8_t*& cursor) override;
};

class RemoteVolumeQuery : public MessageBase<RemoteVolumeQuery, MT::REMVOL_QUERY, IUsesPortNumber> {
public:
    using MessageBase::MessageBase;
    RemoteVolumeQuery() = default;

    const std::map<Kelto::Model::FunctionAddressModel, IntercomDefinitions::DIMGain>& GetRemoteGains() const
    {
        return gains_;
    }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::map<Kelto::Model::FunctionAddressModel, IntercomDefinitions::DIMGain> gains_;
};

} // namespace Kelto::Message

// The classes the factory builds from a received frame (messages/MessageClassTable.h).
#define KELTO_MESSAGE_CLASSES_AudioLevel(X)                                                                         \
    X(TRIM_RQST, TrimRequest)                                                                                       \
    X(TRIM_SET_SAVE, TrimSetSave)                                                                                   \
    X(TONE_RQST, ToneRequest)                                                                                       \
    X(TONE_SET, ToneSet)                                                                                            \
    X(TONE_STAT_RQST, ToneStatusRequest)                                                                            \
    X(VOL_RQST, VolumeRequest)                                                                                      \
    X(VOL_TBL_RQST, VolumeTableRequest)                                                                             \
    X(VOL_PRI_EN_RQST, VolumePriorityEnabledRequest)                                                                \
    X(VOL_PRI_EN_SET, VolumePriorityEnabledSet)                                                                     \
    X(VOL_PRI_MIN_RQST, VolumePriorityMinimumRequest)                                                               \
    X(VOL_PRI_MIN_SET, VolumePriorityMinimumSet)                                                                    \
    X(VOX_ENABLE_RQST, VoxEnableRequest)                                                                            \
    X(VOX_HOLDTIME_RQST, VoxHoldTimeRequest)                                                                        \
    X(VOX_THRESHOLD_RQST, VoxThresholdRequest)                                                                      \
    X(REMVOL_ENABLE_QUERY, RemoteVolumeEnableQuery)                                                                 \
    X(REMVOL_ENABLE_SET, RemoteVolumeEnableSet)                                                                     \
    X(REMVOL_QUERY, RemoteVolumeQuery)
