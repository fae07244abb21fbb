#include "core/CapabilityUtility.h"

#include <algorithm>

namespace Kelto::CapabilityUtility {

namespace {

using Requirement = Model::CapabilityCheckResultItem::CapabilityRequirement;

RequirementMap BuildRequirementMap()
{
    using C = Capability;
    RequirementMap table;
    for (C c : {C::RY_INSPECT, C::ICOM_VARDO, C::LOOKUP_ALPHAS, C::LIMITED_RESIZE, C::ENHANCED_GRPS,
                C::IN_USE_TALLIES, C::BRASK_HANGUP, C::LEAVELISTENACTIVE, C::ICOM_HESTRA, C::LICENSE_DOWNLOAD,
                C::FRONT_PANEL_CFG, C::ICOM_VARDO3, C::AUTO_DIAL_J, C::ICOM_VARDO3_LITE, C::J6_STANDARD_SL}) {
        table[c] = Model::CapabilityCheckResultItem::forbidden;
    }
    for (C c : {C::VOLUME_CHGRQST, C::KEY_STATE_QUERY, C::KEY_STATE_SET, C::DESCRIPTIONS, C::UPL,
                C::MORE_RESOURCES, C::DIGI_LOCK, C::IN_OUT_ALPHAS, C::KEYPANEL_TYPES, C::AUTO_TABLE, C::KP_KEY_CLR,
                C::FAST_ALPHAS, C::ALPHA_SIZE_CFG, C::MULTI_ALPHA_SIZE, C::ALPHA_CNTRS, C::KEY_LABELS,
                C::KEYPANEL_COLORS, C::SYSTEM_COLORS, C::SEP_CWW, C::CFG_REV3, C::CFG_UNICODE_ALPHAS,
                C::ALPHA_CNTR_EX, C::TEXT_COLOR}) {
        table[c] = Model::CapabilityCheckResultItem::required;
    }
    for (C c : {C::TRUNK_INSPECT, C::UNICODE_ALPHAS, C::IFB_SL, C::LOGIN_REQUIRED, C::PORT_ALLOCATION,
                C::SKARN_INTERCOM, C::LATCH_DISABLE_PER_KA, C::ENHANCED_DESCS, C::ENHANCED_ACTIVATE,
                C::MORE_KP_TYPES, C::TARN_INTERCOM, C::NEED_AUTH, C::SA_FN}) {
        table[c] = Model::CapabilityCheckResultItem::optional;
    }
    table[C::ASGN_GRPS] = Model::CapabilityCheckResultItem::dontcare;
    return table;
}

// Built once, safely under concurrent first use, read-only afterwards.
const RequirementMap& RequirementTable()
{
    static const RequirementMap table = BuildRequirementMap();
    return table;
}

// stateOf gives an entry's state; startsCheck tells whether an entry makes
// the map worth checking at all.
template <typename Map, typename StateOf, typename StartsCheck>
CapabilityCheckOutcome Check(const Map& capabilities, bool collectAll, StateOf stateOf, StartsCheck startsCheck)
{
    CapabilityCheckOutcome outcome{CapabilityCheckResult::NothingToCheck, {}};
    const bool anyReported = std::any_of(capabilities.begin(), capabilities.end(),
                                         [&](const auto& entry) { return startsCheck(entry.second); });
    if (!anyReported) {
        return outcome;
    }
    outcome.first = CapabilityCheckResult::Passed;
    for (const auto& [capability, requirement] : RequirementTable()) {
        const auto found = capabilities.find(capability);
        if (found == capabilities.end()) {
            continue;
        }
        const CapabilityState state = stateOf(found->second);
        const bool fails = (state == CapabilityState::Present && requirement == Model::CapabilityCheckResultItem::forbidden) ||
                           (state == CapabilityState::Absent && requirement == Model::CapabilityCheckResultItem::required);
        if (!fails) {
            continue;
        }
        outcome.first = CapabilityCheckResult::Failed;
        if (!collectAll) {
            break;
        }
        outcome.second.emplace_back(capability, requirement);
    }
    return outcome;
}

} // namespace

Capability MapVESKCapabilityToKeltoCapability(uint16_t n)
{
    int result = -1;
    if (n <= 14 || (n >= 16 && n <= 20)) {
        result = n;
    } else if (n == 22) {
        result = 15;
    } else if ((n >= 23 && n <= 34) || (n >= 36 && n <= 121)) {
        result = n - 2;
    } else if (n == 123) {
        result = 120;
    } else if (n == 124) {
        result = 125;
    } else if (n >= 125 && n <= 128) {
        result = n - 4;
    } else if ((n >= 129 && n <= 171) || (n >= 173 && n <= 201)) {
        result = n - 3;
    }
    return static_cast<Capability>(result);
}

void PopulateCapabilityRequirementMap()
{
    RequirementTable();
}

const RequirementMap& GetCapabilityRequirementMap()
{
    return RequirementTable();
}

CapabilityCheckOutcome ExecuteChecks(const std::map<Capability, CapabilityState>& capabilities, bool collectAll)
{
    return Check(
        capabilities, collectAll, [](CapabilityState state) { return state; },
        [](CapabilityState state) { return state != CapabilityState::NotReported; });
}

CapabilityCheckOutcome ExecuteChecks(const std::map<Capability, bool>& capabilities, bool collectAll)
{
    return Check(
        capabilities, collectAll,
        [](bool present) { return present ? CapabilityState::Present : CapabilityState::Absent; },
        [](bool present) { return present; });
}

} // namespace Kelto::CapabilityUtility
