#pragma once

#include "Model/ModelLock.h"
#include "core/Capability.h"
#include "model/definitions/IntercomDefinitions.h"
#include "model/records/IntercomCapabilitiesModel.h"

#include <vector>

namespace OrvelBridge {
namespace Model {

// Three-valued capabilities of the matrix: unknown until the matrix reported
// its set, then present or absent. Queries answer false for unknown.
class IntercomCapabilities {
public:
    // Reads and updates take the model lock when one is given.
    void SetLock(ModelLock* lock) { _lock = lock; }

    // Takes a reported set; entries not in it stay as they were.
    void Update(const Kelto::Model::IntercomCapabilitiesModel& reported);
    void Clear();

    bool IsSet() const;
    Kelto::CapabilityState GetState(Kelto::Capability capability) const;
    bool IsSupported(Kelto::Capability capability) const;
    Kelto::Model::IntercomCapabilitiesModel::CapabilityMap GetStates() const;

    bool IsUnicodeSupported() const;
    bool IsTrunkInspectSupported() const;
    bool UsesSecondaryDescriptions() const;
    bool Uses32CharacterUnicodeDescriptions() const;
    bool IsTARNConfig() const;
    bool IsHalvoConfig() const;
    bool Is2WireSupported() const;
    bool IsHalvoPortAllocationTableSupported() const;
    bool IsCloudPortAllocationTableSupported() const;
    bool GetFunctionLevelTrunkAndKeltoScrollable() const;
    bool GetFunctionLevelTAVMIRELScrollable() const;
    bool GetFunctionLevelLatchDisable() const;
    bool IsTrunkingSupported() const;
    bool IsAutotableSupported() const;
    bool IsLeaveListenActiveSupported() const;
    bool IsPPLKeyAssignmentSupported() const;
    bool IsPPLIKeyAssignmentSupported() const;
    bool IsCallKeyAssignmentSupported() const;
    bool IsStageAnnounceSupported() const;
    bool IsSystemColorsSupported() const;
    bool IsRedundancySupported() const;
    bool IsIntercomNameChangeSupported() const;
    bool EnableGenerateIndefinitePartyLineTallies() const;
    bool SupportsIntercomConfigurationMemoryStatistics() const;
    bool SupportsMoreResources() const;
    bool SupportsMoreThan2000Resources() const;
    // Sizes 1, 2, 3 and, with Unicode, 4.
    std::vector<IntercomDefinitions::AlphaSize> GetSupportedAlphaSizes() const;

private:
    ModelLock* _lock = nullptr;
    Kelto::Model::IntercomCapabilitiesModel::CapabilityMap _states;
};

} // namespace Model
} // namespace OrvelBridge
