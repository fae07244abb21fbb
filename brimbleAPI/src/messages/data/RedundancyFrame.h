#pragma once

#include "BaseFrame.h"
#include "FrameLicensing.h"
#include "RedundantFrameMappingTableWarning.h"

namespace BrimbleMessages {
namespace Data {

// A redundancy frame: the core frames it guards, its licences, its problems.
class RedundancyFrame : public BaseFrame {
public:
    // Frame index 0: the starting point of a read.
    RedundancyFrame() = default;
    explicit RedundancyFrame(int frameIndex) : BaseFrame(frameIndex) {}
    explicit RedundancyFrame(const Json::Value* json);

    using BaseFrame::Serialize;
    void Serialize(Json::Value& out) const override;

    // Bit i set: the core frame with index i is guarded.
    ORVEL_PROPERTY_ACCESSORS(int, GuardBitmap, guardBitmap_)
    ORVEL_PROPERTY_ACCESSORS(FrameLicensing, FrameLicensing, frameLicensing_)
    ORVEL_LIST_ACCESSORS(RedundantFrameMappingTableWarning, FrameMappingWarnings, frameMappingWarnings_)

private:
    ORVEL_RECORD_FIELDS_DECL;

    BrimbleProperty<int> guardBitmap_{0};
    BrimbleProperty<FrameLicensing> frameLicensing_;
    std::vector<RedundantFrameMappingTableWarning> frameMappingWarnings_;
};

} // namespace Data
} // namespace BrimbleMessages
