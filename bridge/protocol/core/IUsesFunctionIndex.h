#pragma once

#include "core/Property.h"

#include <cstdint>

// Mix-in of the records that carry their own 16-bit index (ports, lists,
// panels, per-index resources). No virtual operations: records stay plain
// values.
class IUsesFunctionIndex {
public:
    IUsesFunctionIndex() = default;
    IUsesFunctionIndex(uint16_t index) { functionIndex_ = index; }

    uint16_t GetFunctionIndex() const { return functionIndex_.GetValue(); }
    void SetFunctionIndex(uint16_t index) { functionIndex_ = index; }
    const Property<uint16_t>& GetFunctionIndexProperty() const { return functionIndex_; }

    friend bool operator==(const IUsesFunctionIndex& a, const IUsesFunctionIndex& b)
    {
        return a.functionIndex_ == b.functionIndex_;
    }
    friend bool operator!=(const IUsesFunctionIndex& a, const IUsesFunctionIndex& b) { return !(a == b); }

protected:
    Property<uint16_t> functionIndex_;
};
