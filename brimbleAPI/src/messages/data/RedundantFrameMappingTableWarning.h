#pragma once

#include "../Enumerations.h"
#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// One problem found with a redundancy frame.
class RedundantFrameMappingTableWarning {
public:
    RedundantFrameMappingTableWarning() = default;
    ORVEL_RECORD_IO_DECL(RedundantFrameMappingTableWarning)

    ORVEL_VALUE_ACCESSORS(BrimbleAPI::RedundantFrameMappingTableWarningCode, WarningCode, warningCode_)
    // The core frame concerned, when the warning names one.
    ORVEL_PROPERTY_ACCESSORS(int, FrameIndex, frameIndex_)

private:
    ORVEL_RECORD_FIELDS_DECL;

    BrimbleAPI::RedundantFrameMappingTableWarningCode warningCode_ =
        BrimbleAPI::RedundantFrameMappingTableWarningCode::None;
    BrimbleProperty<int> frameIndex_{0};
};

} // namespace Data
} // namespace BrimbleMessages
