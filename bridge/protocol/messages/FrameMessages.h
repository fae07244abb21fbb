#pragma once

// Intercom resize and frame mapping.

#include "core/ISerializable.h"
#include "core/KeltoProtocolUtility.h"
#include "core/MACAddress.h"
#include "messages/BodyReader.h"
#include "messages/MessageBase.h"
#include "messages/ResizeRecords.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Kelto::Message {

// The two reconfigure revisions differ only in their message type.
template <class Self, KeltoProtocol::MessageType Type>
class ReconfigureIntercom : public MessageBase<Self, Type> {
public:
    ReconfigureIntercom() = default;
    ReconfigureIntercom(const uint8_t* bytes, size_t length) : MessageBase<Self, Type>(bytes, length) {}

    ResizeParameters& GetResizeParameters() { return parameters_; }
    const ResizeParameters& GetResizeParameters() const { return parameters_; }
    void SetResizeParameters(const ResizeParameters& parameters) { parameters_ = parameters; }
    const ResizeResponse& GetResizeResponse() const { return response_; }

protected:
    void SerializeBody(uint8_t*& cursor) override
    {
        KeltoProtocolUtility::WriteEscapedUInt8(cursor, static_cast<uint8_t>(parameters_.GetFlags() & 0xFF));
        parameters_.Serialize(cursor);
    }

    bool DeserializeBody(const uint8_t*& cursor) override
    {
        BodyReader reader(cursor, *this);
        response_.Deserialize(reader, this->GetBodySize());
        return true;
    }

private:
    ResizeParameters parameters_;
    ResizeResponse response_;
};

class ReconfigureIntercomRev3 : public ReconfigureIntercom<ReconfigureIntercomRev3, MT::RECONFIG_ICOM_REV3> {
public:
    using ReconfigureIntercom::ReconfigureIntercom;
};

class ReconfigureIntercomRev4 : public ReconfigureIntercom<ReconfigureIntercomRev4, MT::RECONFIG_ICOM_REV4> {
public:
    using ReconfigureIntercom::ReconfigureIntercom;
};

// One controller of a frame: MAC address and IPv4 address (10 bytes).
class ControllerInfo : public ISerializable {
public:
    static constexpr size_t kSize = 10;

    const MACAddress& GetMAC() const { return mac_; }
    void SetMAC(const MACAddress& mac) { mac_ = mac; }
    uint32_t GetIP() const { return ip_; }
    void SetIP(uint32_t ip) { ip_ = ip; }

    void Serialize(uint8_t*& cursor) const override;
    bool Deserialize(const uint8_t*& cursor) override;

private:
    MACAddress mac_;
    uint32_t ip_ = 0;
};

// One frame of the mapping: two controllers and one byte (the guard bitmap
// in the redundancy form, else base16).
class FrameInfo {
public:
    std::array<ControllerInfo, 2>& GetControllers() { return controllers_; }
    const std::array<ControllerInfo, 2>& GetControllers() const { return controllers_; }
    // Throws std::out_of_range for an index other than 0 or 1.
    ControllerInfo& GetController(size_t index) { return controllers_.at(index); }
    const ControllerInfo& GetController(size_t index) const { return controllers_.at(index); }
    uint8_t GetBase16() const { return base16_; }
    void SetBase16(uint8_t value) { base16_ = value; }
    uint8_t GetGuardBitmap() const { return guardBitmap_; }
    void SetGuardBitmap(uint8_t value) { guardBitmap_ = value; }

    void Serialize(uint8_t*& cursor, bool redundancy) const;
    bool Deserialize(BodyReader& reader, bool redundancy);

private:
    std::array<ControllerInfo, 2> controllers_;
    uint8_t base16_ = 0;
    uint8_t guardBitmap_ = 0;
};

// The dynamic address of one frame (11 bytes), carried by the redundancy status.
class DynamicFrameInfo : public ISerializable {
public:
    static constexpr size_t kSize = 11;

    uint32_t GetIP() const { return ip_; }
    const MACAddress& GetMAC() const { return mac_; }
    bool IsPresent() const { return present_ != 0; }

    // Never sent: writes nothing.
    void Serialize(uint8_t*& cursor) const override;
    bool Deserialize(const uint8_t*& cursor) override;

private:
    uint32_t ip_ = 0;
    MACAddress mac_;
    uint8_t present_ = 0;
};

class FrameMappingRequest : public MessageBase<FrameMappingRequest, MT::FRAME_MAPPING_RQST> {
public:
    using MessageBase::MessageBase;
    FrameMappingRequest() = default;

    const std::optional<bool>& GetSupportsRedundancy() const { return supportsRedundancy_; }
    void SetSupportRedundancy(bool supports) { supportsRedundancy_ = supports; }
    void SetSupportHalvoFrameIsBehindNAT(bool supports) { supportsBehindNAT_ = supports; }
    bool IsDefinitive() const { return definitive_; }
    uint8_t GetFrameID() const { return frameID_; }
    uint16_t GetFlags() const { return flags_; }
    size_t GetFrameCount() const { return frames_.size(); }
    // Null for an index at or beyond the count.
    const FrameInfo* GetFrame(size_t index) const { return index < frames_.size() ? &frames_[index] : nullptr; }

    void Synchronize(const KeltoMessage& request) override;

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    bool IsExtendedForm() const { return supportsRedundancy_.value_or(false) || supportsBehindNAT_.value_or(false); }

    std::optional<bool> supportsRedundancy_;
    std::optional<bool> supportsBehindNAT_;
    bool definitive_ = false;
    uint8_t frameID_ = 0;
    uint16_t flags_ = 0;
    std::vector<FrameInfo> frames_;
};

namespace FrameMappingDefinitions {
using FrameMappingFlags = uint16_t;
}

class FrameMappingSet : public MessageBase<FrameMappingSet, MT::FRAME_MAPPING_SET> {
public:
    using MessageBase::MessageBase;
    FrameMappingSet() = default;

    void SetApplyChanges(bool apply) { applyChanges_ = apply; }
    void SetSupportRedundancy(bool supports) { supportsRedundancy_ = supports; }
    void SetSupportHalvoFrameIsBehindNAT(bool supports) { supportsBehindNAT_ = supports; }
    void SetDefinitive(bool definitive) { definitive_ = definitive; }
    const std::optional<FrameMappingDefinitions::FrameMappingFlags>& GetFlags() const { return flags_; }
    void SetFlags(FrameMappingDefinitions::FrameMappingFlags flags) { flags_ = flags; }
    std::vector<FrameInfo>& GetFrames() { return frames_; }
    uint8_t GetResult() const { return result_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::optional<bool> applyChanges_;
    std::optional<bool> supportsRedundancy_;
    std::optional<bool> supportsBehindNAT_;
    std::optional<bool> definitive_;
    std::optional<FrameMappingDefinitions::FrameMappingFlags> flags_;
    std::vector<FrameInfo> frames_;
    uint8_t result_ = 0xFF;
};

} // namespace Kelto::Message

// The classes the factory builds from a received frame (messages/MessageClassTable.h).
#define KELTO_MESSAGE_CLASSES_Frame(X)                                                                              \
    X(RECONFIG_ICOM_REV3, ReconfigureIntercomRev3)                                                                  \
    X(RECONFIG_ICOM_REV4, ReconfigureIntercomRev4)                                                                  \
    X(FRAME_MAPPING_RQST, FrameMappingRequest)                                                                      \
    X(FRAME_MAPPING_SET, FrameMappingSet)
