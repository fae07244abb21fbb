/*
 * Keeps what the matrix reported about itself as a map from capability to true or false, and
 * answers the model's feature questions from it. Update merges reported entries and Clear empties
 * the map. GetState turns an entry into one of three states, IsSupported reduces that to yes or
 * no, and the named queries combine IsSupported answers. Each access to the map takes the model
 * lock, so a query that asks twice locks twice.
 */
#include "Model/IntercomCapabilities.h"

namespace OrvelBridge {
namespace Model {

using Kelto::Capability;

void IntercomCapabilities::Update(const Kelto::Model::IntercomCapabilitiesModel& reported)
{
    ModelLockGuard hold(_lock);
    // Merges entry by entry: a later report overwrites the capabilities it names. To start from
    // nothing, as when a file is taken over, Clear has to come first.
    for (const auto& entry : reported.GetCapabilities())
        _states[entry.first] = entry.second;
}

void IntercomCapabilities::Clear()
{
    ModelLockGuard hold(_lock);
    _states.clear();
}

bool IntercomCapabilities::IsSet() const
{
    ModelLockGuard hold(_lock);
    // One entry is enough, even one reported as absent.
    return !_states.empty();
}

Kelto::Model::IntercomCapabilitiesModel::CapabilityMap IntercomCapabilities::GetStates() const
{
    ModelLockGuard hold(_lock);
    // Returned by value, so a caller can compare the states before and after an update without
    // holding the lock.
    return _states;
}

Kelto::CapabilityState IntercomCapabilities::GetState(Capability capability) const
{
    ModelLockGuard hold(_lock);
    const auto found = _states.find(capability);
    // A missing entry is kept apart from one reported false: no TRUNK_INSPECT entry gives
    // NotReported, an entry of false gives Absent. IsSupported answers false for both.
    if (found == _states.end())
        return Kelto::CapabilityState::NotReported;
    return found->second ? Kelto::CapabilityState::Present : Kelto::CapabilityState::Absent;
}

bool IntercomCapabilities::IsSupported(Capability capability) const
{
    return GetState(capability) == Kelto::CapabilityState::Present;
}

bool IntercomCapabilities::IsUnicodeSupported() const { return IsSupported(Capability::UNICODE_ALPHAS); }
bool IntercomCapabilities::IsTrunkInspectSupported() const { return IsSupported(Capability::TRUNK_INSPECT); }
bool IntercomCapabilities::UsesSecondaryDescriptions() const
{
    // An unreported TARN_INTERCOM counts as not supported here, so a present ENHANCED_DESCS alone
    // already makes this true.
    return IsSupported(Capability::ENHANCED_DESCS) && !IsSupported(Capability::TARN_INTERCOM);
}
bool IntercomCapabilities::Uses32CharacterUnicodeDescriptions() const { return IsSupported(Capability::ENHANCED_DESCS); }
bool IntercomCapabilities::IsTARNConfig() const { return IsSet() && IsSupported(Capability::TARN_INTERCOM); }
bool IntercomCapabilities::IsHalvoConfig() const { return IsSupported(Capability::SKARN_INTERCOM); }
bool IntercomCapabilities::Is2WireSupported() const { return IsSupported(Capability::_2WIRE_CFG); }
bool IntercomCapabilities::IsHalvoPortAllocationTableSupported() const
{
    return IsSupported(Capability::PORT_ALLOCATION) && IsSupported(Capability::SKARN_INTERCOM);
}
bool IntercomCapabilities::IsCloudPortAllocationTableSupported() const { return IsSupported(Capability::PORT_ALLOC_CLOUD); }
bool IntercomCapabilities::GetFunctionLevelTrunkAndKeltoScrollable() const
{
    return IsSupported(Capability::TRUNK_ENHANCEMENTS);
}
bool IntercomCapabilities::GetFunctionLevelTAVMIRELScrollable() const { return IsSupported(Capability::MIREL_6); }
bool IntercomCapabilities::GetFunctionLevelLatchDisable() const { return IsSupported(Capability::LATCH_DISABLE_PER_KA); }
bool IntercomCapabilities::IsTrunkingSupported() const { return IsSupported(Capability::TRUNK_ENHANCEMENTS); }
bool IntercomCapabilities::IsAutotableSupported() const { return IsSupported(Capability::AUTO_TABLE); }
bool IntercomCapabilities::IsLeaveListenActiveSupported() const { return IsSupported(Capability::LEAVELISTENACTIVE); }
bool IntercomCapabilities::IsPPLKeyAssignmentSupported() const
{
    // Either capability allows PPL keys, while PPLI keys need the combined one: with just PPL_ONLY
    // present this is true and IsPPLIKeyAssignmentSupported is false.
    return IsSupported(Capability::PPL_AND_PPLI) || IsSupported(Capability::PPL_ONLY);
}
bool IntercomCapabilities::IsPPLIKeyAssignmentSupported() const { return IsSupported(Capability::PPL_AND_PPLI); }
bool IntercomCapabilities::IsCallKeyAssignmentSupported() const { return IsSupported(Capability::CALL_ASSIGNMENT); }
bool IntercomCapabilities::IsStageAnnounceSupported() const { return IsSupported(Capability::SA_FN); }
bool IntercomCapabilities::IsSystemColorsSupported() const { return IsSupported(Capability::SYSTEM_COLORS); }
bool IntercomCapabilities::IsRedundancySupported() const { return IsSupported(Capability::REDUND); }
bool IntercomCapabilities::IsIntercomNameChangeSupported() const { return IsSupported(Capability::SET_ICOM_NAME); }
bool IntercomCapabilities::EnableGenerateIndefinitePartyLineTallies() const { return IsSupported(Capability::PL_TALLIES); }
bool IntercomCapabilities::SupportsIntercomConfigurationMemoryStatistics() const
{
    return IsSupported(Capability::ICOM_RESIZE);
}
bool IntercomCapabilities::SupportsMoreResources() const { return IsSupported(Capability::MORE_RESOURCES); }
bool IntercomCapabilities::SupportsMoreThan2000Resources() const { return IsSupported(Capability::MORE_THAN_2K_RSRCS); }

std::vector<IntercomDefinitions::AlphaSize> IntercomCapabilities::GetSupportedAlphaSizes() const
{
    using Size = IntercomDefinitions::AlphaSize;
    std::vector<Size> sizes{Size::Four, Size::Six, Size::Eight};
    // Before any report arrives the Unicode query is false, so the list then holds the three basic
    // sizes.
    if (IsUnicodeSupported())
        sizes.push_back(Size::EightWide);
    return sizes;
}

} // namespace Model
} // namespace OrvelBridge
