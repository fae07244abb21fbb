#pragma once

#include "model/records/PortModel.h"

#include <cstdint>

namespace OrvelBridge {

// Payload of a port changed event: the port's changed fields.
class PortChangedEventParameters {
public:
    // An empty record of that port.
    explicit PortChangedEventParameters(uint16_t portIndex) : changed_(portIndex) {}
    explicit PortChangedEventParameters(const Kelto::Model::PortModel& changed) : changed_(changed) {}

    Kelto::Model::PortModel& GetChangedPortParameters() { return changed_; }
    const Kelto::Model::PortModel& GetChangedPortParameters() const { return changed_; }
    bool IsAnyParameterSet() const { return changed_.IsAnyParameterSet(); }

private:
    Kelto::Model::PortModel changed_;
};

namespace Model {
using ::OrvelBridge::PortChangedEventParameters;
}

} // namespace OrvelBridge
