#pragma once

#include "EnabledBoolState.h"
#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// One IFB. The client clears a port assignment with -1 and the DIM level with 255.
class IFB {
public:
    IFB() = default;
    explicit IFB(int index) : index_(index) {}
    ORVEL_RECORD_IO_DECL(IFB)

    int GetIndex() const { return index_; }
    ORVEL_PROPERTY_ACCESSORS(int, InputPort, inputPort_)
    ORVEL_PROPERTY_ACCESSORS(int, OutputPort, outputPort_)
    ORVEL_PROPERTY_ACCESSORS(int, ListenPort, listenPort_)
    ORVEL_PROPERTY_ACCESSORS(int, DimLevel, dimLevel_)
    ORVEL_PROPERTY_ACCESSORS(int, OutputGain, outputGain_)
    ORVEL_PROPERTY_ACCESSORS(EnabledBoolState, RemoteTally, remoteTally_)

private:
    ORVEL_RECORD_FIELDS_DECL;

    int index_ = -1;
    BrimbleProperty<int> inputPort_{-1};
    BrimbleProperty<int> outputPort_{-1};
    BrimbleProperty<int> listenPort_{-1};
    BrimbleProperty<int> dimLevel_{-1};
    BrimbleProperty<int> outputGain_{-1};
    BrimbleProperty<EnabledBoolState> remoteTally_;
};

} // namespace Data
} // namespace BrimbleMessages
