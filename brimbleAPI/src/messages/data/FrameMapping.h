#pragma once

#include "../Enumerations.h"
#include "Frame.h"
#include "RedundancyFrame.h"

namespace BrimbleMessages {
namespace Data {

// The frames of one intercom and its redundancy settings. A full picture from
// the bridge and a sparse change request from the client share this record.
class FrameMapping {
public:
    FrameMapping() = default;
    ORVEL_RECORD_IO_DECL(FrameMapping)

    std::vector<Frame>& GetFrames() { return frames_; }
    const std::vector<Frame>& GetFrames() const { return frames_; }
    void SetFrames(const std::vector<Frame>& value) { frames_ = value; }
    std::vector<RedundancyFrame>& GetRedundancyFrames() { return redundancyFrames_; }
    const std::vector<RedundancyFrame>& GetRedundancyFrames() const { return redundancyFrames_; }
    void SetRedundancyFrames(const std::vector<RedundancyFrame>& value) { redundancyFrames_ = value; }
    ORVEL_PROPERTY_ACCESSORS(BrimbleAPI::IntercomRedundancyMode, Redundancy, redundancy_)
    ORVEL_PROPERTY_ACCESSORS(BrimbleAPI::IntercomRedundancyFailoverMode, RedundancyFailover, redundancyFailover_)
    // The frame ID of the intercom's frame table, not a frame's own index.
    ORVEL_PROPERTY_ACCESSORS(int, FrameIndex, frameIndex_)
    ORVEL_PROPERTY_ACCESSORS(bool, IsBehindNat, isBehindNat_)

private:
    ORVEL_RECORD_FIELDS_DECL;

    std::vector<Frame> frames_;
    std::vector<RedundancyFrame> redundancyFrames_;
    BrimbleProperty<BrimbleAPI::IntercomRedundancyMode> redundancy_{BrimbleAPI::IntercomRedundancyMode::None};
    BrimbleProperty<BrimbleAPI::IntercomRedundancyFailoverMode> redundancyFailover_{
        BrimbleAPI::IntercomRedundancyFailoverMode::Manual};
    BrimbleProperty<int> frameIndex_{0};
    BrimbleProperty<bool> isBehindNat_{false};
};

} // namespace Data
} // namespace BrimbleMessages
