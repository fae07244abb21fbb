#pragma once

#include "EntityEnums.h"

namespace zorvan_desktopclient {

class Port;

// How a keypanel model's keys sit on the device: its form factor and the
// rows and columns of its key grid. Static and pure.
class DeviceViewService {
public:
    static FormFactorType::Type GetFormFactor(KeyPanelType::Type type);
    static int getRowsFromFormFactor(FormFactorType::Type formFactor);
    static int getColumnsFromFormFactor(FormFactorType::Type formFactor);
    static bool IsDeviceViewModeSupported(KeyPanelType::Type type);
    // True when a keypanel with a setup page follows one without: the pages
    // have a gap the device view cannot show.
    static bool HasSparseSetupPageConfiguration(const Port& port);
};

} // namespace zorvan_desktopclient
