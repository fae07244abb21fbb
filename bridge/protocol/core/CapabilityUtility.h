#pragma once

#include "core/Capability.h"
#include "core/CapabilityCheckResultItem.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Kelto {

enum class CapabilityCheckResult : uint8_t {
    Passed = 0,
    NothingToCheck = 1, // no capability reported
    Failed = 2,
};

using CapabilityCheckResultItems = std::vector<Model::CapabilityCheckResultItem>;
using CapabilityCheckOutcome = std::pair<CapabilityCheckResult, CapabilityCheckResultItems>;

// Translation of the older family's capability numbers and the check of a
// capability map against the fixed table of what this system needs, cannot
// work with, and does not mind.
namespace CapabilityUtility {

using RequirementMap = std::map<Capability, Model::CapabilityCheckResultItem::CapabilityRequirement>;

// Capability::Obsolete (-1) for a number without an equivalent.
Capability MapVESKCapabilityToKeltoCapability(uint16_t capability);

// Fills the requirement table on first use; later calls do nothing.
void PopulateCapabilityRequirementMap();
const RequirementMap& GetCapabilityRequirementMap();

// Checks the map against the requirement table. With collectAll every failed
// entry is listed in capability order; without it the check stops at the
// first failure and lists nothing. A table entry missing from the map counts
// as not reported and never fails.
CapabilityCheckOutcome ExecuteChecks(const std::map<Capability, CapabilityState>& capabilities, bool collectAll);
CapabilityCheckOutcome ExecuteChecks(const std::map<Capability, bool>& capabilities, bool collectAll);

} // namespace CapabilityUtility
} // namespace Kelto
