/*
 * Pairs a matrix index with its own FunctionModel object, copy-constructed from the one passed in,
 * so the caller's object need not outlive the event; the non-const accessor lets a handler change
 * the held record in place.
 */
#pragma once

#include "model/records/FunctionModel.h"

#include <cstdint>

namespace OrvelBridge {

// Payload of a function changed event: the matrix and the changed fields.
class ResourceChangedEventParameters {
public:
    ResourceChangedEventParameters(uint8_t matrixIndex, const Kelto::Model::FunctionModel& changed)
        : matrixIndex_(matrixIndex), changed_(changed)
    {
    }

    uint8_t GetMatrixIndex() const { return matrixIndex_; }
    Kelto::Model::FunctionModel& GetChangedParameters() { return changed_; }
    const Kelto::Model::FunctionModel& GetChangedParameters() const { return changed_; }

private:
    uint8_t matrixIndex_;
    Kelto::Model::FunctionModel changed_;
};

namespace Model {
using ::OrvelBridge::ResourceChangedEventParameters;
}

} // namespace OrvelBridge
