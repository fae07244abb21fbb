#pragma once

namespace Kelto::Model {
class IntercomModel;
}

namespace OrvelBridge {

// A live or simulated intercom that can fill the parts of a configuration
// file which the bridge model does not hold (saving a matrix as a file).
class FileParameterSource {
public:
    virtual ~FileParameterSource() = default;
    // Clears the data-ready marks that the fill waits for.
    virtual void ResetUnconfigurableFileParametersDataReady() = 0;
    // Waits per area; true when every area arrived in time.
    virtual bool PopulateUnconfigurableFileParameters(Kelto::Model::IntercomModel& model) const = 0;
};

} // namespace OrvelBridge
