/*
 * Passes each question on to the capabilities or options at the time of the call, so an answer
 * follows later changes in them.
 */
#include "Model/ConfigurationMatrixHost.h"

#include "Model/ConfigurationOptions.h"
#include "Model/IntercomCapabilities.h"

namespace OrvelBridge {
namespace Model {

bool ConfigurationMatrixHost::IsUnicodeSupported() const { return capabilities_.IsUnicodeSupported(); }
bool ConfigurationMatrixHost::IsTrunkInspectSupported() const { return capabilities_.IsTrunkInspectSupported(); }
bool ConfigurationMatrixHost::IsTARNConfig() const { return capabilities_.IsTARNConfig(); }
bool ConfigurationMatrixHost::UsesInputAlphas() const { return options_.UseInputAlphas(); }

FunctionListSupportedFeatureModel ConfigurationMatrixHost::GetCapabilityFeatures() const
{
    // One capability drives the second and third flags: with it on and the others off, the result
    // is true, true, true, false, false.
    const bool trunkAndEditor = capabilities_.GetFunctionLevelTrunkAndKeltoScrollable();
    return {true, trunkAndEditor, trunkAndEditor, capabilities_.GetFunctionLevelTAVMIRELScrollable(),
            capabilities_.GetFunctionLevelLatchDisable()};
}

} // namespace Model
} // namespace OrvelBridge
