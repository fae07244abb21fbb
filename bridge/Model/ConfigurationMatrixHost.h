/*
 * Declares the adapter through which function code can query a configuration root without
 * depending on the root's own type.
 */
#pragma once

#include "Model/IMatrixHost.h"

namespace OrvelBridge {
namespace Model {

class IntercomCapabilities;
class ConfigurationOptions;

// Answers the functions' questions from a configuration root's capabilities
// and options.
class ConfigurationMatrixHost : public IMatrixHost {
public:
    // Stores references only, so both objects must outlive the host.
    ConfigurationMatrixHost(const IntercomCapabilities& capabilities, const ConfigurationOptions& options)
        : capabilities_(capabilities), options_(options)
    {
    }

    bool IsUnicodeSupported() const override;
    bool IsTrunkInspectSupported() const override;
    bool IsTARNConfig() const override;
    bool UsesInputAlphas() const override;
    FunctionListSupportedFeatureModel GetCapabilityFeatures() const override;

private:
    // Reference members can't be reseated, so another root needs a host of its own.
    const IntercomCapabilities& capabilities_;
    const ConfigurationOptions& options_;
};

} // namespace Model
} // namespace OrvelBridge
