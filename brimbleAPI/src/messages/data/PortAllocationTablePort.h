#pragma once

#include "../Enumerations.h"
#include "RecordAccessors.h"

namespace BrimbleMessages {
namespace Data {

// One entry of a frame's port allocation table. Only the port index is always
// written; a change request sets just the members it changes.
class PortAllocationTablePort {
public:
    // Port index -1: the starting point of a read.
    PortAllocationTablePort() = default;
    explicit PortAllocationTablePort(int portIndex) : portIndex_(portIndex) {}
    ORVEL_RECORD_IO_DECL(PortAllocationTablePort)

    int GetPortIndex() const { return portIndex_; }
    ORVEL_PROPERTY_ACCESSORS(BrimbleAPI::ConnectionType, Connection, connection_)
    ORVEL_PROPERTY_ACCESSORS(int, AllocationIndex, allocationIndex_)
    ORVEL_PROPERTY_ACCESSORS(BrimbleAPI::CloudConnectionType, CloudConnection, cloudConnection_)
    ORVEL_PROPERTY_ACCESSORS(bool, Reserve, reserve_)
    ORVEL_PROPERTY_ACCESSORS(BrimbleAPI::PortAllocationEntryWarning, Warning, warning_)

private:
    ORVEL_RECORD_FIELDS_DECL;

    int portIndex_ = -1;
    BrimbleProperty<BrimbleAPI::ConnectionType> connection_{BrimbleAPI::ConnectionType::Unknown};
    BrimbleProperty<int> allocationIndex_{-1};
    BrimbleProperty<BrimbleAPI::CloudConnectionType> cloudConnection_{BrimbleAPI::CloudConnectionType::Unset};
    BrimbleProperty<bool> reserve_{false};
    BrimbleProperty<BrimbleAPI::PortAllocationEntryWarning> warning_{BrimbleAPI::PortAllocationEntryWarning::Unset};
};

} // namespace Data
} // namespace BrimbleMessages
