#pragma once

// What a matrix is and has: capability bits, versions, machine status,
// licences, MADI configuration and network adapters.

#include "core/MACAddress.h"
#include "messages/BodyReader.h"
#include "messages/MessageBase.h"
#include "model/records/ResourceModels.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Kelto::Message {

// The matrix's own capability numbers, one bit each.
class CapabilityRequest : public MessageBase<CapabilityRequest, MT::CAPABILITY_RQST> {
public:
    static constexpr uint16_t kCapabilityBits = 240;
    static constexpr uint16_t kDefaultCapabilityCount = 201;

    using MessageBase::MessageBase;
    CapabilityRequest() = default;

    bool HasVESKCapability(uint16_t number) const;
    void SetVESKCapability(uint16_t number, bool value);
    uint16_t GetCapabilityCount() const { return count_; }

protected:
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::array<uint8_t, kCapabilityBits / 8> bits_{};
    uint16_t count_ = kDefaultCapabilityCount;
};

// Software versions of one frame's components.
class HalvoVersionInspect : public MessageBase<HalvoVersionInspect, MT::HALVO_VER_INSPECT, IUsesFrameIndex> {
public:
    using MessageBase::MessageBase;
    HalvoVersionInspect() = default;

    void SetIsStandby(bool standby) { standby_ = standby; }
    const std::map<uint8_t, std::string>& GetVersions() const { return versions_; }

    void Synchronize(const KeltoMessage& request) override;

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::optional<bool> standby_;
    std::map<uint8_t, std::string> versions_;
};

class ActiveMasterControllerRequest : public MessageBase<ActiveMasterControllerRequest, MT::ACTIVE_MC_RQST> {
public:
    using MessageBase::MessageBase;
    ActiveMasterControllerRequest() = default;

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    uint8_t activeController_ = 0;
};

class MasterControllerToGantrelMapRequest
    : public MessageBase<MasterControllerToGantrelMapRequest, MT::MCGANTREL_MAP_RQST, IUsesRange<uint8_t, uint8_t>> {
public:
    MasterControllerToGantrelMapRequest() { Unset(); }
    MasterControllerToGantrelMapRequest(const uint8_t* bytes, size_t length) : MessageBase(bytes, length) { Unset(); }
    MasterControllerToGantrelMapRequest(const MasterControllerToGantrelMapRequest&) = default;

    // Master controller index to the two bytes of its map entry.
    const std::map<uint8_t, std::pair<uint8_t, uint8_t>>& GetMapEntries() const { return entries_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    void Unset()
    {
        SetRangeStart(0);
        SetRangeCount(0);
    }

    std::map<uint8_t, std::pair<uint8_t, uint8_t>> entries_;
};

// One machine status byte: bit 7 connected, bits 0-6 the status.
class MachineStatus {
public:
    explicit MachineStatus(uint8_t value = 0) : value_(value) {}
    bool IsConnected() const { return (value_ & 0x80) != 0; }
    uint8_t GetStatus() const { return value_ & 0x7F; }
    uint8_t GetValue() const { return value_; }

private:
    uint8_t value_;
};

class MachineStatusRequest : public MessageBase<MachineStatusRequest, MT::MACH_STAT_RQST, IUsesMachineType,
                                                IUsesRange<uint16_t, uint16_t>> {
public:
    MachineStatusRequest() { Unset(); }
    MachineStatusRequest(const uint8_t* bytes, size_t length) : MessageBase(bytes, length) { Unset(); }
    MachineStatusRequest(const MachineStatusRequest&) = default;

    // Throws std::out_of_range for a machine the answer did not carry.
    MachineStatus GetStatus(uint16_t index) const { return statuses_.at(index); }
    const std::map<uint16_t, MachineStatus>& GetStatuses() const { return statuses_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    bool IsSelectionSet() const;
    void Unset()
    {
        SetRangeStart(0xFFFF);
        SetRangeCount(0xFFFF);
    }

    std::map<uint16_t, MachineStatus> statuses_;
};

class MachineVersionRequest
    : public MessageBase<MachineVersionRequest, MT::MACH_VER_RQST, IUsesMachineType, IUsesFunctionIndex> {
public:
    using MessageBase::MessageBase;
    MachineVersionRequest() = default;

    const std::string& GetVersion() const { return version_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::string version_;
};

class LicenseInfoRequest : public MessageBase<LicenseInfoRequest, MT::LICENSE_INFO_RQST, IUsesFrameIndex> {
public:
    using MessageBase::MessageBase;
    LicenseInfoRequest() = default;

    const std::optional<bool>& IsStandby() const { return standby_; }
    void SetIsStandby(bool standby) { standby_ = standby; }
    const std::optional<uint16_t>& GetFeatureFlags() const { return featureFlags_; }
    const std::optional<uint16_t>& GetLicensedPorts() const { return licensedPorts_; }
    const std::optional<uint16_t>& GetLicensedPELK64Ports() const { return licensedPELK64Ports_; }
    std::optional<bool> SupportsFrameSwap() const { return FeatureBit(1); }
    std::optional<bool> SupportsIntelligentRedundancy() const { return FeatureBit(2); }

    void Synchronize(const KeltoMessage& request) override;

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::optional<bool> FeatureBit(int bit) const
    {
        if (!featureFlags_) {
            return std::nullopt;
        }
        return ((*featureFlags_ >> bit) & 1U) != 0;
    }

    std::optional<bool> standby_;
    std::optional<uint16_t> featureFlags_;
    std::optional<uint16_t> licensedPorts_;
    std::optional<uint16_t> licensedPELK64Ports_;
};

class LicensedPortRequest : public MessageBase<LicensedPortRequest, MT::LICENSED_PORT_RQST> {
public:
    using MessageBase::MessageBase;
    LicensedPortRequest() = default;

    const std::optional<bool>& IncludePELKPortCounts() const { return includePELKPortCounts_; }
    void SetIncludePELKPortCounts(bool include) { includePELKPortCounts_ = include; }
    size_t GetFrameCount() const { return portsByFrame_.size(); }
    // 0 for a frame beyond the answer.
    uint16_t GetPortsByFrame(size_t frame) const { return frame < portsByFrame_.size() ? portsByFrame_[frame] : 0; }
    uint16_t GetPELKPortsByFrame(size_t frame) const
    {
        return frame < pelkPortsByFrame_.size() ? pelkPortsByFrame_[frame] : 0;
    }

    void Synchronize(const KeltoMessage& request) override;

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::optional<bool> includePELKPortCounts_;
    std::vector<uint16_t> portsByFrame_;
    std::vector<uint16_t> pelkPortsByFrame_;
};

// Configuration of one MADI card, as tagged records.
class MADIConfigRequest : public MessageBase<MADIConfigRequest, MT::MADI_CONFIG_RQST, IUsesFunctionIndex> {
public:
    using MessageBase::MessageBase;
    MADIConfigRequest() = default;

    const Kelto::Model::MADIConfigurationModel& GetModel() const { return model_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    bool ReadRecord(BodyReader& reader);

    Kelto::Model::MADIConfigurationModel model_;
};

// One network adapter of a frame.
class IPParametersRequestAdapter {
public:
    virtual ~IPParametersRequestAdapter() = default;
    virtual bool Deserialize(BodyReader& reader);
    virtual bool UseDHCP() const { return (flags_ & 1U) != 0; }
    virtual uint32_t GetIP() const { return ip_; }
    virtual uint32_t GetSubnet() const { return subnet_; }
    virtual uint32_t GetGateway() const { return gateway_; }
    virtual uint16_t GetPort() const { return port_; }
    virtual const MACAddress& GetMAC() const { return mac_; }

private:
    uint8_t flags_ = 0;
    uint32_t ip_ = 0;
    uint32_t subnet_ = 0;
    uint32_t gateway_ = 0;
    uint16_t port_ = 0;
    MACAddress mac_;
};

class IPParametersRequest : public MessageBase<IPParametersRequest, MT::IP_PARAMS_RQST> {
public:
    using MessageBase::MessageBase;
    IPParametersRequest() = default;

    virtual bool IsLeftAdapterValid() const { return (validity_ & 1U) != 0; }
    virtual const IPParametersRequestAdapter& GetLeftOrOnlyAdapter() const { return left_; }
    virtual bool IsRightAdapterValid() const { return (validity_ & 2U) != 0; }
    virtual const IPParametersRequestAdapter& GetRightAdapter() const { return right_; }

protected:
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    uint8_t validity_ = 0;
    IPParametersRequestAdapter left_;
    IPParametersRequestAdapter right_;
};

} // namespace Kelto::Message

// The classes the factory builds from a received frame (messages/MessageClassTable.h).
#define KELTO_MESSAGE_CLASSES_DeviceInfo(X)                                                                         \
    X(CAPABILITY_RQST, CapabilityRequest)                                                                           \
    X(HALVO_VER_INSPECT, HalvoVersionInspect)                                                                       \
    X(ACTIVE_MC_RQST, ActiveMasterControllerRequest)                                                                \
    X(MCGANTREL_MAP_RQST, MasterControllerToGantrelMapRequest)                                                      \
    X(MACH_STAT_RQST, MachineStatusRequest)                                                                         \
    X(MACH_VER_RQST, MachineVersionRequest)                                                                         \
    X(LICENSE_INFO_RQST, LicenseInfoRequest)                                                                        \
    X(LICENSED_PORT_RQST, LicensedPortRequest)                                                                      \
    X(MADI_CONFIG_RQST, MADIConfigRequest)                                                                          \
    X(IP_PARAMS_RQST, IPParametersRequest)
