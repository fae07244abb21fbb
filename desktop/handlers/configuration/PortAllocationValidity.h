#pragma once

#include <QString>

namespace velmoclient {
class EntityContext;
}

namespace zorvan_desktopclient {

// A port allocation warning that holds the apply back: every warning but
// none (-1, 0) and "Port is unallocated." (2).
bool IsBlockingAllocationWarning(int warning);

// Whether the pending port allocation may be applied: no port of any frame
// has a blocking warning. Sets the set-up view model's flag and the text that
// tells the user which frames hold the apply back (empty when none does).
void UpdatePortAllocationValidity(velmoclient::EntityContext& context);

// Apply withdrawn while an edit waits for the intercom's answer.
void WithdrawPortAllocationApply(velmoclient::EntityContext& context);

} // namespace zorvan_desktopclient
