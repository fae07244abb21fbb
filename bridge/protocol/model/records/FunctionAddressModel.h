#pragma once

#include "model/definitions/IntercomDefinitions.h"

#include <cstdint>
#include <tuple>

namespace Kelto {
namespace Model {

// Names one function anywhere in the system: matrix, type and index.
class FunctionAddressModel {
public:
    FunctionAddressModel() = default;
    FunctionAddressModel(uint8_t matrixIndex, IntercomDefinitions::FunctionType functionType,
                         uint16_t functionIndex)
        : matrixIndex(matrixIndex), functionType(functionType), functionIndex(functionIndex)
    {
    }

    uint8_t GetMatrixIndex() const { return matrixIndex; }
    IntercomDefinitions::FunctionType GetFunctionType() const { return functionType; }
    uint16_t GetFunctionIndex() const { return functionIndex; }

    friend bool operator==(const FunctionAddressModel& a, const FunctionAddressModel& b)
    {
        return a.Key() == b.Key();
    }
    friend bool operator!=(const FunctionAddressModel& a, const FunctionAddressModel& b) { return !(a == b); }
    // Matrix, then type (as an unsigned byte), then index.
    friend bool operator<(const FunctionAddressModel& a, const FunctionAddressModel& b) { return a.Key() < b.Key(); }

    uint8_t matrixIndex = 0;
    IntercomDefinitions::FunctionType functionType = IntercomDefinitions::FunctionType::NotSet;
    uint16_t functionIndex = 0;

private:
    std::tuple<uint8_t, uint8_t, uint16_t> Key() const
    {
        return {matrixIndex, static_cast<uint8_t>(functionType), functionIndex};
    }
};

} // namespace Model
} // namespace Kelto
