#pragma once

#include "Model/IMatrixHost.h"

namespace OrvelBridge {
namespace Model {
namespace Testing {

// Capabilities of the configuration as the tests choose them.
class FakeMatrixHost : public IMatrixHost {
public:
    bool IsUnicodeSupported() const override { return unicode; }
    bool IsTrunkInspectSupported() const override { return trunkInspect; }
    bool IsTARNConfig() const override { return tarn; }
    bool UsesInputAlphas() const override { return inputAlphas; }
    FunctionListSupportedFeatureModel GetCapabilityFeatures() const override { return features; }

    bool unicode = true;
    bool trunkInspect = false;
    bool tarn = false;
    bool inputAlphas = false;
    FunctionListSupportedFeatureModel features = FunctionListSupportedFeatureModel::GetFullyEnabledFeatureSet();
};

} // namespace Testing
} // namespace Model
} // namespace OrvelBridge
