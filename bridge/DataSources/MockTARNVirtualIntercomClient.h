#pragma once

#include "DataSources/MockVirtualIntercomClient.h"

namespace OrvelBridge {

// A simulated one-frame TARN intercom: its own structure and capabilities,
// and the TARN port table (2-wire, programme, stage announce and tie-line
// ports with their interface panels).
class MockTARNVirtualIntercomClient : public MockVirtualIntercomClient {
protected:
    void PopulateStructuralConfigModel() override;
    void PopulateCapabilities() override;
    void PopulatePorts() override;
    void PopulateKeypanels() override;
};

} // namespace OrvelBridge
