#pragma once

#include "model/records/FunctionModel.h"

#include <cstdint>

namespace Kelto::File {

// The function flags byte of list, resource and port records: bits 0 to 3
// scroll restrictions (local, universal, Kelto, TAV), bit 4 latch disable.
constexpr uint8_t kScrollMask3 = 0x07;
constexpr uint8_t kScrollMask4 = 0x0F;

inline void ApplyFunctionFlags(Model::FunctionModel& function, uint8_t flags, uint8_t mask)
{
    function.LatchDisable() = (flags & 0x10) != 0;
    function.SetScrollables(static_cast<IntercomDefinitions::Restriction>(flags & mask),
                            static_cast<IntercomDefinitions::Restriction>(mask));
}

// Unset scroll permissions write no restriction.
inline uint8_t FunctionFlagsOf(const Model::FunctionModel* function, uint8_t mask)
{
    if (function == nullptr) {
        return 0;
    }
    const Property<bool>* scrolls[4] = {&function->IsLocalScrollable(), &function->IsUniversalScrollable(),
                                        &function->IsKeltoScrollable(), &function->IsTAVScrollable()};
    uint8_t flags = function->LatchDisable().GetValue() ? 0x10 : 0;
    for (int bit = 0; bit < 4; ++bit) {
        if ((mask & (1U << bit)) != 0 && scrolls[bit]->IsSet() && !scrolls[bit]->GetValue()) {
            flags |= static_cast<uint8_t>(1U << bit);
        }
    }
    return flags;
}

// Assignment groups: unset permissions write a restriction, latch disable
// only when set and true.
inline uint8_t AssignmentGroupFunctionFlagsOf(const Model::FunctionModel* function, uint8_t mask)
{
    if (function == nullptr) {
        return mask;
    }
    const Property<bool>* scrolls[4] = {&function->IsLocalScrollable(), &function->IsUniversalScrollable(),
                                        &function->IsKeltoScrollable(), &function->IsTAVScrollable()};
    uint8_t flags = function->LatchDisable().IsSet() && function->LatchDisable().GetValue() ? 0x10 : 0;
    for (int bit = 0; bit < 4; ++bit) {
        if ((mask & (1U << bit)) != 0 && !(scrolls[bit]->IsSet() && scrolls[bit]->GetValue())) {
            flags |= static_cast<uint8_t>(1U << bit);
        }
    }
    return flags;
}

} // namespace Kelto::File
