#pragma once

#include "model/records/FunctionModel.h"

namespace OrvelBridge {
namespace Model {

// Every alpha size a function carries, narrowest first.
inline constexpr IntercomDefinitions::AlphaSize ALL_ALPHA_SIZES[] = {
    IntercomDefinitions::AlphaSize::Four, IntercomDefinitions::AlphaSize::Six, IntercomDefinitions::AlphaSize::Eight,
    IntercomDefinitions::AlphaSize::EightWide};

// Calls visit(fieldOfA, fieldOfB) for the plain fields of two function
// records: the description, the extended description, the flags and the
// colours (not the alphas, nor the enhanced description).
template <typename A, typename B, typename Visitor>
void VisitPlainFunctionFields(A& a, B& b, Visitor&& visit)
{
    visit(a.GetDescription(), b.GetDescription());
    visit(a.GetExtendedDescription(), b.GetExtendedDescription());
    visit(a.IsLocalScrollable(), b.IsLocalScrollable());
    visit(a.IsUniversalScrollable(), b.IsUniversalScrollable());
    visit(a.IsKeltoScrollable(), b.IsKeltoScrollable());
    visit(a.IsTAVScrollable(), b.IsTAVScrollable());
    visit(a.LatchDisable(), b.LatchDisable());
    visit(a.GetBackgroundColor(), b.GetBackgroundColor());
    visit(a.GetTextColor(), b.GetTextColor());
}

} // namespace Model
} // namespace OrvelBridge
