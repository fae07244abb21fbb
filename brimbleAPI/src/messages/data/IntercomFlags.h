#pragma once

#include "../Enumerations.h"
#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// The intercom type and its audio flags, all always written.
class IntercomFlags {
public:
    IntercomFlags() = default;
    ORVEL_RECORD_IO_DECL(IntercomFlags)

    ORVEL_VALUE_ACCESSORS(BrimbleAPI::IntercomDeviceType, IntercomType, intercomType_)
    bool HasRedundantAudio() const { return redundantAudio_; }
    void SetRedundantAudio(bool value) { redundantAudio_ = value; }
    bool HasRingWiring() const { return ringWiring_; }
    void SetRingWiring(bool value) { ringWiring_ = value; }
    bool HasTestAudio() const { return testAudio_; }
    void SetTestAudio(bool value) { testAudio_ = value; }

private:
    ORVEL_RECORD_FIELDS_DECL;

    BrimbleAPI::IntercomDeviceType intercomType_ = BrimbleAPI::IntercomDeviceType::Unknown;
    bool redundantAudio_ = false;
    bool ringWiring_ = false;
    bool testAudio_ = false;
};

} // namespace Data
} // namespace BrimbleMessages
