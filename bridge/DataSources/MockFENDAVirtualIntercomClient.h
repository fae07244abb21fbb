#pragma once

#include "DataSources/MockVirtualIntercomClient.h"

namespace OrvelBridge {

// A simulated intercom of one FENDA cloud frame: every port is a cloud port.
class MockFENDAVirtualIntercomClient : public MockVirtualIntercomClient {
protected:
    void PopulateStructuralConfigModel() override;
    void PopulateCapabilities() override;
};

} // namespace OrvelBridge
