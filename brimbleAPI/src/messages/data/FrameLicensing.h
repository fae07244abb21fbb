#pragma once

#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// Licensed capacities a matrix frame reports for itself; shown, never enforced.
class FrameLicensing {
public:
    FrameLicensing() = default;
    ORVEL_RECORD_IO_DECL(FrameLicensing)

    ORVEL_PROPERTY_ACCESSORS(int, PortCount, portCount_)
    ORVEL_PROPERTY_ACCESSORS(int, Pelk64PortCount, pelk64PortCount_)
    ORVEL_PROPERTY_ACCESSORS(bool, IntelligentRedundancy, intelligentRedundancy_)
    ORVEL_PROPERTY_ACCESSORS(bool, FrameSwap, frameSwap_)

private:
    ORVEL_RECORD_FIELDS_DECL;

    BrimbleProperty<int> portCount_{0};
    BrimbleProperty<int> pelk64PortCount_{0};
    BrimbleProperty<bool> intelligentRedundancy_{false};
    BrimbleProperty<bool> frameSwap_{false};
};

} // namespace Data
} // namespace BrimbleMessages
