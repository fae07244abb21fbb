#pragma once

// Network channel settings of the ports of the newer matrix family (WAN and
// media-network channels) and its frame redundancy status.

#include "messages/FrameMessages.h"
#include "messages/MessageBase.h"
#include "model/records/PortModel.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace Kelto::Message {

class SkarnWANRequest : public MessageBase<SkarnWANRequest, MT::SKARN_WAN_RQST, IUsesPortRange> {
public:
    static constexpr size_t kRecordSize = 75;
    static constexpr unsigned int kLabelWidth = 64;

    using MessageBase::MessageBase;
    SkarnWANRequest() = default;

    const std::map<uint16_t, Kelto::Model::PELKChannelConfigModel>& GetChannelConfigs() const { return configs_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::map<uint16_t, Kelto::Model::PELKChannelConfigModel> configs_;
};

class SkarnQUENZARequest : public MessageBase<SkarnQUENZARequest, MT::SKARN_QUENZA_RQST, IUsesPortRange> {
public:
    static constexpr size_t kRecordSize = 329;
    static constexpr unsigned int kNameWidth = 256;
    static constexpr unsigned int kLabelWidth = 64;

    using MessageBase::MessageBase;
    SkarnQUENZARequest() = default;

    const std::map<uint16_t, Kelto::Model::QUENZAChannelConfigModel>& GetChannelConfigs() const { return configs_; }

    std::string ToString() const override;

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::map<uint16_t, Kelto::Model::QUENZAChannelConfigModel> configs_;
};

// Sent by the matrix on its own; never requested.
class SkarnRedundancyStatus : public MessageBase<SkarnRedundancyStatus, MT::SKARN_REDUND_STATUS> {
public:
    static constexpr int kMaxFrames = 10;
    static constexpr int kEntriesPerFrame = 2;
    // The largest body the status is read from: ten frames of two entries.
    static constexpr uint16_t kMaxBodySize = 241;

    using MessageBase::MessageBase;
    SkarnRedundancyStatus() = default;

    uint16_t GetFrameCount() const { return frameCount_; }
    // Null for a frame at or beyond the frame count or an entry other than 0 and 1.
    const DynamicFrameInfo* GetFrame(int frame, int entry) const;

protected:
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    uint16_t frameCount_ = 0;
    std::array<std::array<DynamicFrameInfo, kEntriesPerFrame>, kMaxFrames> frames_{};
};

} // namespace Kelto::Message

// The classes the factory builds from a received frame (messages/MessageClassTable.h).
#define KELTO_MESSAGE_CLASSES_Skarn(X)                                                                              \
    X(SKARN_WAN_RQST, SkarnWANRequest)                                                                              \
    X(SKARN_QUENZA_RQST, SkarnQUENZARequest)                                                                        \
    X(SKARN_REDUND_STATUS, SkarnRedundancyStatus)
