#pragma once

#include "Model/ApplyFunctionChangeResultModel.h"

namespace OrvelBridge {
namespace Model {

// What the functions and lists of a bridge matrix ask of the configuration
// that holds them. The configuration root implements it; tests use a fake.
class IMatrixHost {
public:
    virtual ~IMatrixHost() = default;

    virtual bool IsUnicodeSupported() const = 0;
    virtual bool IsTrunkInspectSupported() const = 0;
    virtual bool IsTARNConfig() const = 0;
    virtual bool UsesInputAlphas() const = 0;
    // The per-function flags that the capabilities allow at function level;
    // a list offers those that its function type supports as well.
    virtual FunctionListSupportedFeatureModel GetCapabilityFeatures() const = 0;
};

} // namespace Model
} // namespace OrvelBridge
